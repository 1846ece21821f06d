#pragma once
// Lookups opened on a fresh copy of the demo databases, driven as a caller and a user would.
#include "foundation/consulta.h"
#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "support/databases.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>
#include <functional>

using testing_support::child;

class Consultas : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDM::cria(ws.dir());
        registrajanelasfundacao();
        sessao() = Sessao();
    }
    void TearDown() override { TDM::destroi(); }

    // Opens a window by class name as a caller does: `prepara` sets its inputs before it is shown,
    // `usa` drives it while shown and leaves it (or not). Returns the window's result.
    int abre(const QString& classe, const std::function<void(QDialog&)>& prepara,
             const std::function<void(QDialog&)>& usa)
    {
        std::unique_ptr<QDialog> d = criajanela(classe);
        if (!d) {
            ADD_FAILURE() << "no window " << classe.toStdString();
            return -1;
        }
        if (prepara)
            prepara(*d);
        user.onDialog[d->objectName()] = [&](QDialog& j) {
            QApplication::setActiveWindow(&j);
            if (usa)
                usa(j);
            return j.result();
        };
        return ui::executa(*d);
    }

    // Types as a user does; letters outside ASCII arrive as text with no key code.
    static void digita(QLineEdit* campo, const QString& texto)
    {
        for (const QChar ch : texto) {
            if (ch.unicode() < 128) {
                QTest::keyClick(campo, ch.toLatin1());
            } else {
                QTest::sendKeyEvent(QTest::Press, campo, Qt::Key_unknown, QString(ch), Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, campo, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            }
        }
    }
    static void apaga(QLineEdit* campo)
    {
        campo->selectAll();
        QTest::keyClick(campo, Qt::Key_Backspace);
    }
    static void enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }

    QString coluna(const QString& sql) { return db::scalar(DM().bdqhm(), sql).toString(); }

    testing_support::TestWorkspace ws;
    testing_support::ScriptedUser user;
};
