#pragma once
// Workstations on one Firebird server: the program's databases live on a server started for the
// test, this process is the first workstation (MED logged in at sector 005), and a test opens the
// others itself. Without a server the tests skip.
#include "comum.h"
#include "foundation/regras/configqcf.h"
#include "orders/registro.h"
#include "support/databases.h"
#include "support/servers.h"

#include <gtest/gtest.h>

namespace pedidos_teste {

class DuasEstacoesPedidos : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!servidor.available())
            return;
        ws.writeConfig(servidor.prefixFor(ws.prefix()), codificasenha(servidor.password(), tabelasenha()));
        ws.writeFile(QStringLiteral("quenor.txt"), "005\r\n");
        TDM::cria(ws.dir());
        registrajanelaspedidos();
        entracomo(QStringLiteral("MED"));
    }
    void TearDown() override
    {
        if (servidor.available())
            TDM::destroi();
    }

    testing_support::FirebirdServer servidor;
    testing_support::TestWorkspace ws;
    testing_support::ScriptedUser user;
};

}  // namespace pedidos_teste
