#pragma once
// The walk-in registration's tests start on fresh demo databases as the demo physician, in sector 002
// and cost centre 01, with the consultation procedure 1010 as the default.
#include "attendance/registro.h"
#include "comum.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "support/databases.h"
#include "support/script.h"

#include <gtest/gtest.h>

class BaseAvulsa : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDM::cria(ws.dir());
        registrajanelasatendimento();
        atendimento_teste::entracomomedico();
        sessao().ussetor = QStringLiteral("002");
        sessao().usccusto = QStringLiteral("01");
        sessao().prm03 = QStringLiteral("1010CONSULTA");
    }
    void TearDown() override { TDM::destroi(); }
    testing_support::TestWorkspace ws;
    testing_support::ScriptedUser user;
};
