#pragma once
// The office windows opened on a fresh copy of the demo databases, driven as a user would.
#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "support/databases.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>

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
        QTest::keyClicks(campo, texto);
        QTest::keyClick(campo, Qt::Key_Tab);
    }

    QString coluna(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p = {})
    {
        return db::scalar(DM().bdqhm(), sql, p).toString();
    }

    testing_support::TestWorkspace ws;
    testing_support::ScriptedUser user;
};
