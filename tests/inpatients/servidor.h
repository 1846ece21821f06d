#pragma once
// Two workstations on one Firebird server: the program's databases live on a server started for the
// test, this process is the first workstation (REC logged in), and a test opens the second one
// itself. Without a server the tests skip.
#include "comum.h"
#include "foundation/regras/configqcf.h"
#include "support/race.h"
#include "support/servers.h"

namespace internacao_teste {

class DuasEstacoesServidor : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!servidor.available())
            return;
        ws.writeConfig(servidor.prefixFor(ws.prefix()), codificasenha(servidor.password(), tabelasenha()));
        TDM::cria(ws.dir());
        registrajanelasfundacao();
        registrajanelaspacientes();
        registrajanelasinternacao();
        entracomorecepcao();
    }
    void TearDown() override
    {
        if (TDM::existe())
            TDM::destroi();
    }
    testing_support::FirebirdServer servidor;
    testing_support::TestWorkspace ws;
    testing_support::ScriptedUser user;
};

}  // namespace internacao_teste
