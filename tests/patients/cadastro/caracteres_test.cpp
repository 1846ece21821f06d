// Signs typed or pasted into the patient registry are saved in the form the database holds.
#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "patients/cadpac.h"
#include "patients/conscd.h"
#include "patients/registro.h"
#include "platform/db/query.h"
#include "platform/ui/edit.h"
#include "support/databases.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QPushButton>
#include <QTest>

using namespace testing_support;

namespace {

class CadastroCaracteres : public ::testing::Test {
protected:
    void SetUp() override
    {
        // TDM::cria runs with the workspace directory before anything else, and TearDown pairs it
        // with TDM::destroi.
        TDM::cria(ws.dir());
        // The session is replaced whole, so nothing set by an earlier test carries over; the
        // fields it needs are then set one by one.
        sessao() = Sessao();
        sessao().uscodigo = QStringLiteral("REC");
        sessao().empcodcid = QStringLiteral("3509502");
        // The system date as dd/MM/yyyy, so 5 June 1990 would read 05/06/1990.
        sessao().datasis = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        registrajanelaspacientes();
        registrajanela(QStringLiteral("TFrmconsultacidade"), [] { return std::make_unique<TFrmconsultacidade>(); });
        w = std::make_unique<Tfrmcadpaciente>();
        w->show();
        // Activating the window lets the focus set by digita and cola take effect, so the key
        // clicks reach the intended field.
        QApplication::setActiveWindow(w.get());
    }
    void TearDown() override
    {
        // The window goes before TDM::destroi, the reverse of SetUp's order.
        w.reset();
        TDM::destroi();
    }
    ui::Edit* campo(const char* nome) { return child<ui::Edit>(*w, QString::fromLatin1(nome)); }
    // Selecting all makes the typed text replace the field's content, and the Tab leaves the field
    // so anything done on leaving it happens before the next field.
    void digita(const char* nome, const QString& texto)
    {
        ui::Edit* e = campo(nome);
        e->setFocus(Qt::MouseFocusReason);
        e->selectAll();
        typeText(e, texto);
        QTest::keyClick(e, Qt::Key_Tab);
    }
    // Same steps as digita, but the text arrives in one paste instead of key by key.
    void cola(const char* nome, const QString& texto)
    {
        ui::Edit* e = campo(nome);
        e->setFocus(Qt::MouseFocusReason);
        e->selectAll();
        pasteText(e, texto);
        QTest::keyClick(e, Qt::Key_Tab);
    }
    TestWorkspace ws;
    ScriptedUser user;
    std::unique_ptr<Tfrmcadpaciente> w;
};

TEST_F(CadastroCaracteres, SignsAreSavedAsShown)
{
    // Lowercase with a Greek letter: the check below expects uppercase with β written as BETA.
    digita("ed_nome", QStringLiteral("maria β"));
    // The pasted minus sign and ≥ must become the ASCII "-" and ">=".
    cola("ed_end", QStringLiteral("RUA 7 − LOTE ≥ 12"));
    cola("ed_prof", QStringLiteral("DOSE − 1 CP"));
    digita("ed_fone", QStringLiteral("(19)3232-1111"));
    digita("ed_sexo", QStringLiteral("F"));
    // The date is typed as eight digits with no separators.
    digita("ed_dtnas", QStringLiteral("05061990"));
    digita("ed_medico", QStringLiteral("1"));
    digita("ed_conv", QStringLiteral("1"));
    digita("ed_cdcidade", QStringLiteral("3509502"));
    EXPECT_EQ(campo("ed_nome")->text(), QStringLiteral("MARIA BETA"));
    EXPECT_EQ(campo("ed_end")->text(), QStringLiteral("RUA 7 - LOTE >= 12"));

    child<QPushButton>(*w, QStringLiteral("btgravar"))->click();

    // On failure, every message shown to the user is printed, joined by "|".
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
    // The saved row is found by the code the save left in the session's retcodigo.
    const QVariantMap p = firstRow(DM().bdqhm(), QStringLiteral("select * from cdpac where pc_mat = :m"),
                                   {{QStringLiteral("m"), sessao().retcodigo}});
    EXPECT_EQ(p.value(QStringLiteral("pc_nome")).toString(), QStringLiteral("MARIA BETA"));
    EXPECT_EQ(p.value(QStringLiteral("pc_end")).toString(), QStringLiteral("RUA 7 - LOTE >= 12"));
    EXPECT_EQ(p.value(QStringLiteral("pc_prof")).toString(), QStringLiteral("DOSE - 1 CP"));
}

}  // namespace
