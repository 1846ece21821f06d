#pragma once
// Reception workstations on one Firebird server started for the test: this process is the first
// (a receptionist logged in), a test runs the others as threads or processes. Without a server the
// tests skip.
#include "foundation/regras/configqcf.h"
#include "frontdesk/comum.h"
#include "support/servers.h"

namespace recepcao_teste {

class BaseServidor : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!servidor.available())
            return;
        ws.writeConfig(servidor.prefixFor(ws.prefix()), codificasenha(servidor.password(), tabelasenha()));
        TDM::cria(ws.dir());
        entracomorecepcao();
        dia = DM().dataservidor().date().addDays(400);
    }
    void TearDown() override
    {
        if (servidor.available())
            TDM::destroi();
    }
    testing_support::FirebirdServer servidor;
    testing_support::TestWorkspace ws;
    QDate dia;  // a day of the test's own rows
};

}  // namespace recepcao_teste
