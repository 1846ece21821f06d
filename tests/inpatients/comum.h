/*
 * Sets up a session as the reception user, and gives shortcuts that run SQL on the main database
 * from DM().bdqhm(). Other helpers find a window's named child controls and drive them with
 * simulated keystrokes and clicks. The Internacoes fixture builds the databases in its workspace
 * folder, registers the windows and then logs in, so each test body starts from that state, and
 * TearDown drops the databases afterwards. preencheadmissao chains clica and digita to fill the
 * admission window field by field, in the order a user would tab through it.
 */
#pragma once
// The inpatient tests start on fresh demo databases with the receptionist REC logged in, the
// default cost centre 03 (INTERNACAO) and every window of the program registered that these open.
#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "inpatients/registro.h"
#include "patients/prontuario/registroprontuario.h"
#include "patients/registro.h"
#include "platform/db/query.h"
#include "support/databases.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <stdexcept>
#include <string>

namespace internacao_teste {

inline void entracomorecepcao()
{
    Sessao& s = sessao();
    // Resetting to a default Sessao first clears any field a previous test left set, so only the
    // fields assigned here carry over.
    s = Sessao();
    s.uscodigo = QStringLiteral("REC");
    s.usnome = QStringLiteral("RECEPCAO");
    s.emprazao = QStringLiteral("CLINICA TESTE");
    s.prm11 = QStringLiteral("03");
    // The system date comes from DM().dataservidor() and is kept as dd/MM/yyyy text; hoje parses
    // that text back, so this must run before hoje is called.
    s.datasis = DM().dataservidor().date().toString(QStringLiteral("dd/MM/yyyy"));
}

// Gives an invalid QDate when datasis does not hold a dd/MM/yyyy date.
inline QDate hoje() { return QDate::fromString(sessao().datasis, QStringLiteral("dd/MM/yyyy")); }

inline QVariant valor(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p = {})
{
    return db::scalar(DM().bdqhm(), sql, p);
}

inline void executa(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p = {})
{
    db::execute(DM().bdqhm(), sql, p);
}

// The table name is pasted into the SQL, so callers can append a where clause to it, as in
// conta("cdprt where pc_pront = ...").
inline int conta(const QString& tabela)
{
    return db::scalar(DM().bdqhm(), QStringLiteral("select count(*) from ") + tabela).toInt();
}

inline QVariantMap linha(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p = {})
{
    return testing_support::firstRow(DM().bdqhm(), sql, p);
}

template <class T>
T* controle(const QWidget& janela, const char* nome)
{
    // findChild searches all descendants by objectName; throwing here turns a renamed or missing
    // control into a failure naming it, instead of a null dereference.
    T* c = janela.findChild<T*>(QString::fromLatin1(nome));
    if (!c)
        throw std::runtime_error(std::string("the window has no control ") + nome);
    return c;
}

// Types into a field of a window as the user does, and leaves it with Tab.
inline void digita(QWidget& janela, const char* campo, const QString& texto)
{
    auto* e = controle<QLineEdit>(janela, campo);
    // The window is made active and the field focused first, so the key events reach it as they
    // would from a user; selectAll makes the typed text replace the old contents.
    QApplication::setActiveWindow(&janela);
    e->setFocus(Qt::MouseFocusReason);
    e->selectAll();
    // Typing nothing would leave the old selected text in place, so Delete erases it.
    if (texto.isEmpty())
        QTest::keyClick(e, Qt::Key_Delete);
    testing_support::typeText(e, texto);
    QTest::keyClick(e, Qt::Key_Tab);
}

inline QString texto(const QWidget& janela, const char* campo) { return controle<QLineEdit>(janela, campo)->text(); }

inline void clica(const QWidget& janela, const char* botao)
{
    auto* b = controle<QAbstractButton>(janela, botao);
    // click() on a disabled button does nothing, so the check reports the button by name; the
    // click is still attempted.
    EXPECT_TRUE(b->isEnabled()) << botao;
    b->click();
}

// A new patient typed into the admission window after "&Cadastrar", into the accommodation `leito`.
inline void preencheadmissao(QWidget& janela, const QString& leito)
{
    clica(janela, "btcad");
    digita(janela, "ed_nome", QStringLiteral("márcia de oliveira"));
    digita(janela, "ed_end", QStringLiteral("RUA DAS FLORES, 10"));
    digita(janela, "ed_cidade", QStringLiteral("CAMPINAS"));
    digita(janela, "ed_uf", QStringLiteral("sp"));
    digita(janela, "ed_sexo", QStringLiteral("F"));
    // The date of birth is typed as bare digits, day, month, year, the way a user keys it into the
    // field.
    digita(janela, "ed_dtnas", QStringLiteral("10051975"));
    digita(janela, "ed_medico", QStringLiteral("1"));
    digita(janela, "ed_conv", QStringLiteral("1"));
    digita(janela, "ed_acomod", leito);
    digita(janela, "ed_proced", QStringLiteral("4"));
}

}  // namespace internacao_teste

class Internacoes : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Creates the demo databases inside this test's own workspace folder; the windows are
        // registered before the login.
        TDM::cria(ws.dir());
        registrajanelasfundacao();
        registrajanelaspacientes();
        registrajanelasprontuario();
        registrajanelasinternacao();
        internacao_teste::entracomorecepcao();
    }
    void TearDown() override { TDM::destroi(); }
    // The scripted user answers dialogs through onDialog handlers and collects the messages shown,
    // which the tests then check.
    testing_support::TestWorkspace ws;
    testing_support::ScriptedUser user;
};
