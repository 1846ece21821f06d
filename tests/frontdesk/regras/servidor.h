#pragma once
// Reception workstations on one Firebird server: the program's databases live on a server started for
// the test, this process is logged in as the receptionist, and a test runs the other workstations as
// threads with connections of their own (support/race.h). `dia` is a day of the test's own, far from
// the demo rows. Without a server the tests skip.
#include "foundation/regras/configqcf.h"
#include "frontdesk/comum.h"
#include "support/race.h"
#include "support/servers.h"

namespace recepcao_teste {

class ServidorRecepcao : public ::testing::Test {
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
    QDate dia;
};

}  // namespace recepcao_teste
