#pragma once
// One physician at the workstation, with the windows of the registry and of the patient documents:
// a window opened by its class name is handed to the test to drive, then closed.
#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "patients/documentos/registrodocumentos.h"
#include "patients/registro.h"
#include "platform/text/dates.h"
#include "support/databases.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <functional>

namespace pacientes_teste {

class ComMedico : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDM::cria(ws.dir());
        registrajanelaspacientes();
        registrajanelasdocumentos();
        Sessao& s = sessao();
        s = Sessao();
        s.uscodigo = QStringLiteral("MED");
        s.usresp = QStringLiteral("0001");
        s.datasis = text::dateText(QDate::currentDate());
    }
    void TearDown() override { TDM::destroi(); }

    // Opens `classe`, lets `usa` drive it, and closes it.
    void abre(const QString& classe, const std::function<void(QDialog&)>& usa,
              const std::function<void(QDialog&)>& prepara = {})
    {
        const std::optional<int> r = executajanela(classe, [&](QDialog& d) {
            if (prepara)
                prepara(d);
            user.onDialog[d.objectName()] = [&](QDialog& j) {
                QApplication::setActiveWindow(&j);
                usa(j);
                return j.result();
            };
        });
        ASSERT_TRUE(r.has_value()) << classe.toStdString();
    }

    testing_support::TestWorkspace ws;
    testing_support::ScriptedUser user;
};

}  // namespace pacientes_teste
