// The clinical history and the observation note are never refused to their one user: saved, then
// saved again from the window opened anew, over notes stored with CR LF, trailing blanks, empty or
// NULL.
#include "consultation/editaconsobs.h"
#include "consultation/histclinica.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "support/databases.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using testing_support::child;

namespace {

// Every save in this file goes to this one patient row.
const QString kPacienteGuarda = QStringLiteral("000001");

// %1 takes the column name into the statement text, while the patient code is bound as :m.
QString notaguarda(const char* coluna)
{
    return db::scalar(DM().bdqhm(),
                      QStringLiteral("select %1 from cdpac where pc_mat = :m").arg(QString::fromLatin1(coluna)),
                      {{QStringLiteral("m"), kPacienteGuarda}})
        .toString();
}

}  // namespace

// For each stored shape, all five notes of the row are set to it. The history window and the
// observation window then each save twice. Each save must be accepted with no message, the edited
// notes must end with "AB", and an unedited note must stay as it was.
TEST(GuardasNotas, HistoryAndObservationsSaveTwiceOverAnyStoredShape)
{
    testing_support::TestWorkspace ws;
    TDM::cria(ws.dir());
    sessao() = Sessao();
    testing_support::ScriptedUser user;
    // nome labels the SCOPED_TRACE output. nota is bound to all five note columns, and the NULL
    // shape is a default-constructed QVariant.
    struct Forma {
        const char* nome;
        QVariant nota;
    };
    const Forma formas[] = {{"CR LF", QStringLiteral("L1\r\nL2\r\n")},
                            {"trailing blanks", QStringLiteral("NOTA   ")},
                            {"empty", QStringLiteral("")},
                            {"NULL", QVariant()}};
    for (const Forma& f : formas) {
        SCOPED_TRACE(f.nome);
        // The messages are cleared for each shape, so the check after the passes sees only that
        // shape's warnings.
        user.messages.clear();
        db::execute(DM().bdqhm(),
                    QStringLiteral("update cdpac set pc_aparelho = :n, pc_hfam = :n, pc_antecedente = :n, "
                                   "pc_cirurgias = :n, pc_obspac = :n where pc_mat = :m"),
                    {{QStringLiteral("n"), f.nota}, {QStringLiteral("m"), kPacienteGuarda}});
        // The second pass opens fresh windows over the text the first pass saved, so a note this
        // same user just wrote must also be accepted.
        for (const char* mais : {"A", "B"}) {
            Tfrmhistoriaclinica h;
            child<QLineEdit>(h, QStringLiteral("ed_pac"))->setText(kPacienteGuarda);
            h.show();
            auto* hfam = child<QPlainTextEdit>(h, QStringLiteral("ed_hfam"));
            hfam->setPlainText(hfam->toPlainText() + QString::fromLatin1(mais));
            child<QPushButton>(h, QStringLiteral("btgravar"))->click();
            // A save that was refused would leave the result other than Accepted, named by the
            // letter of the pass.
            EXPECT_EQ(h.result(), QDialog::Accepted) << mais;

            // The observation note as an editor hands it over: the text the patient's row holds.
            Tfrmeditaconsultaobs o;
            child<QLineEdit>(o, QStringLiteral("ed_reg"))->setText(kPacienteGuarda);
            // Memo1 is filled before show with the note as the row holds it, CR LF and trailing
            // blanks included, as an editor hands it over.
            child<QPlainTextEdit>(o, QStringLiteral("Memo1"))->setPlainText(notaguarda("pc_obspac"));
            o.show();
            auto* memo = child<QPlainTextEdit>(o, QStringLiteral("Memo1"));
            memo->setPlainText(memo->toPlainText() + QString::fromLatin1(mais));
            child<QPushButton>(o, QStringLiteral("btgravar"))->click();
            EXPECT_EQ(o.result(), QDialog::Accepted) << mais;
        }
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(notaguarda("pc_hfam").endsWith(QStringLiteral("AB")));
        EXPECT_TRUE(notaguarda("pc_obspac").endsWith(QStringLiteral("AB")));
        // For the NULL shape, f.nota.toString() is an empty string, so both sides are compared as
        // empty strings.
        EXPECT_EQ(notaguarda("pc_cirurgias"), f.nota.toString()) << "a note left alone is not written";
    }
    TDM::destroi();
}

// Notes longer than their boxes take, opened and saved with nothing edited, are stored whole.
TEST(GuardasNotas, LongNotesOpenedAndSavedUneditedStayWhole)
{
    testing_support::TestWorkspace ws;
    TDM::cria(ws.dir());
    sessao() = Sessao();
    testing_support::ScriptedUser user;
    // Each repeated piece is 24 characters, so 24 × 188 + 3 = 4515 characters. This is above the
    // 3999 a note box takes.
    const QString longa = QString(QStringLiteral("NOTA LONGA DO PACIENTE\r\n")).repeated(188) + QStringLiteral("FIM");
    // Guards the premise: the note must be longer than the boxes take for this test to mean
    // anything.
    ASSERT_GT(longa.size(), 4500);
    db::execute(DM().bdqhm(),
                QStringLiteral("update cdpac set pc_aparelho = :n, pc_hfam = :n, pc_antecedente = :n, "
                               "pc_cirurgias = :n, pc_obspac = :n where pc_mat = :m"),
                {{QStringLiteral("n"), longa}, {QStringLiteral("m"), kPacienteGuarda}});
    {
        // Each window lives in its own block, so it is destroyed before the stored notes are
        // checked.
        Tfrmhistoriaclinica h;
        child<QLineEdit>(h, QStringLiteral("ed_pac"))->setText(kPacienteGuarda);
        h.show();
        child<QPushButton>(h, QStringLiteral("btgravar"))->click();
        EXPECT_EQ(h.result(), QDialog::Accepted);
    }
    {
        Tfrmeditaconsultaobs o;
        child<QLineEdit>(o, QStringLiteral("ed_reg"))->setText(kPacienteGuarda);
        child<QPlainTextEdit>(o, QStringLiteral("Memo1"))->setPlainText(notaguarda("pc_obspac"));
        o.show();
        child<QPushButton>(o, QStringLiteral("btgravar"))->click();
        EXPECT_EQ(o.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    // '\r' is removed on both sides before comparing, so only the line-break form may differ.
    // Every character of text up to "FIM" must survive a save with nothing edited.
    for (const char* c : {"pc_aparelho", "pc_hfam", "pc_antecedente", "pc_cirurgias", "pc_obspac"})
        EXPECT_EQ(notaguarda(c).remove(QLatin1Char('\r')), QString(longa).remove(QLatin1Char('\r'))) << c;
    TDM::destroi();
}
