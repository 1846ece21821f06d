#pragma once
// The office windows opened on a fresh copy of the demo databases, driven as a user would.
#include "foundation/abertura.h"
#include "foundation/janelas.h"
#include "foundation/princip.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "support/databases.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

using testing_support::child;

class Escritorio : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDM::cria(ws.dir());
        registrajanelasfundacao();
        sessao() = Sessao();
    }
    void TearDown() override { TDM::destroi(); }

    void entra(const QString& usuario, const QString& adm)
    {
        sessao().uscodigo = usuario;
        sessao().usadm = adm;
    }

    // Opens a window by class name and drives it while shown; returns its result.
    int abre(const QString& classe, const std::function<void(QDialog&)>& usa)
    {
        std::unique_ptr<QDialog> d = criajanela(classe);
        if (!d) {
            ADD_FAILURE() << "no window " << classe.toStdString();
            return -1;
        }
        user.onDialog[d->objectName()] = [&](QDialog& j) {
            QApplication::setActiveWindow(&j);
            if (usa)
                usa(j);
            return j.result();
        };
        return ui::executa(*d);
    }

    // Clicks into a field, replaces its text by typing, and leaves it with Tab.
    static void digita(QLineEdit* campo, const QString& texto)
    {
        campo->setFocus(Qt::MouseFocusReason);
        campo->selectAll();
        if (!campo->text().isEmpty())
            QTest::keyClick(campo, Qt::Key_Backspace);
        testing_support::typeText(campo, texto);
        QTest::keyClick(campo, Qt::Key_Tab);
    }

    // Logs in through the login window and works in the main window while it is shown.
    void loga(const QString& usuario, const QString& senha, const std::function<void(Tfrmprincipal&)>& usa)
    {
        sessao() = Sessao();
        auto abertura = std::make_unique<Tfrmabertura>();
        auto principal = std::make_unique<Tfrmprincipal>();
        abertura->frmprincipal = principal.get();
        bool entrou = false;
        user.onDialog[QStringLiteral("frmprincipal")] = [&](QDialog& d) {
            entrou = true;
            QApplication::setActiveWindow(&d);
            usa(static_cast<Tfrmprincipal&>(d));
            return int(QDialog::Accepted);
        };
        abertura->show();
        QApplication::setActiveWindow(abertura.get());
        digita(child<ui::Edit>(*abertura, QStringLiteral("edusuario")), usuario);
        digita(child<ui::Edit>(*abertura, QStringLiteral("edsenha")), senha);
        QTest::mouseClick(child<QPushButton>(*abertura, QStringLiteral("btentrar")), Qt::LeftButton);
        EXPECT_TRUE(entrou) << usuario.toStdString() << " did not reach the main window";
        user.onDialog.erase(QStringLiteral("frmprincipal"));
    }

    QString coluna(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p = {})
    {
        return db::scalar(DM().bdqhm(), sql, p).toString();
    }

    testing_support::TestWorkspace ws;
    testing_support::ScriptedUser user;
};
