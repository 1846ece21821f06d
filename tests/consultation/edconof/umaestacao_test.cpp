// The ophthalmic editor's save is never refused to its one user: saved, then saved again from the
// editor opened anew, over a visit whose examination columns and notes hold CR LF, trailing blanks,
// empty texts or NULLs.
#include "attendance/comum.h"
#include "attendance/registro.h"
#include "consultation/edconof/edconof.h"
#include "consultation/registro.h"
#include "consultation/regras/consultaof.h"
#include "foundation/janelas.h"
#include "imaging/impressaolaudo.h"
#include "prescriptions/registro.h"
#include "support/databases.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using testing_support::child;

namespace {

// The visit row that every update of the loop and the final check address by hp_registro;
// kPacienteGuarda is the patient whose cdpac notes are overwritten and then handed to the editor.
constexpr int kVisitaGuarda = 9521;
const QString kPacienteGuarda = QStringLiteral("000008");

// A stored value of one shape for a column of `tipo`, as long as the column takes.
QVariant formaguarda(int forma, const consultaof::Coluna& c)
{
    using consultaof::Tipo;
    // Shapes 0 to 2 give a value; any other shape, including the test's 3, falls to default and
    // returns a null QVariant, which the update binds as NULL.
    switch (forma) {
    case 0:  // CR LF in the boxes, the ordinary value elsewhere
        // Only Texto columns get the CR LF text; Hora columns get a time, Marca columns "X" and
        // every other type "1".
        if (c.tipo == Tipo::Texto)
            return QStringLiteral("L1\r\nL2");
        return c.tipo == Tipo::Hora ? QStringLiteral("08:00") : c.tipo == Tipo::Marca ? QStringLiteral("X")
                                                                                        : QStringLiteral("1");
    case 1:  // trailing blanks
        // Hora columns get the blank time mask; the rest get "X" and four blanks cut to the
        // column's size, e.g. tamanho 3 gives "X  " and tamanho 1 leaves "X" with no blank.
        return c.tipo == Tipo::Hora ? QStringLiteral("  :  ") : QStringLiteral("X    ").left(c.tamanho);
    case 2:
        // An empty text, kept apart from the NULL of the default case.
        return QStringLiteral("");
    default:
        return QVariant();
    }
}

class GuardasOftalmo : public ::testing::Test {
protected:
    // The database is created in the workspace first, because the window registrations and the
    // physician's login that follow work on it.
    void SetUp() override
    {
        TDM::cria(ws.dir());
        registrajanelasfundacao();
        registrajanelasatendimento();
        registrajanelasconsulta();
        registrajanelasreceitas();
        registrajanelaslaudo();
        atendimento_teste::entracomomedico();
        Sessao& s = sessao();
        // Set after entracomomedico, so these session values, not the ones the login leaves, are
        // in force while the editor saves.
        s.uscodigo = QStringLiteral("HV");
        s.usresp = QStringLiteral("0021");
        s.prm39 = QStringLiteral("OF");
    }
    // Drops the database SetUp created, so each test starts from fresh data.
    void TearDown() override { TDM::destroi(); }

    // The editor as the desk opens it, the notes handed over as the patient's row holds them.
    std::unique_ptr<Tfrmeditaconsultaof> abre()
    {
        // Built directly rather than through the window registry, then filled by control name
        // before it is shown.
        auto j = std::make_unique<Tfrmeditaconsultaof>();
        definetexto(*j, QStringLiteral("lb_reg"), QString::number(kVisitaGuarda));
        definetexto(*j, QStringLiteral("lb_mat"), kPacienteGuarda);
        definetexto(*j, QStringLiteral("ed_medico"), QStringLiteral("0021"));
        // The notes are read at each opening, so the editor gets whatever shape the loop last
        // wrote to cdpac.
        const QVariantMap p = testing_support::firstRow(
            DM().bdqhm(), QStringLiteral("select pc_hfam, pc_obspac from cdpac where pc_mat = :m"),
            {{QStringLiteral("m"), kPacienteGuarda}});
        // A NULL column's toString() is an empty string, so the NULL shape reaches the editor as
        // empty text.
        definetexto(*j, QStringLiteral("ed_hfam"), p.value(QStringLiteral("pc_hfam")).toString());
        definetexto(*j, QStringLiteral("ed_obspac"), p.value(QStringLiteral("pc_obspac")).toString());
        // Shown and made the active window before the caller sets ed_dp and clicks the save
        // button.
        j->show();
        QApplication::setActiveWindow(j.get());
        return j;
    }

    testing_support::TestWorkspace ws;
    testing_support::ScriptedUser user;
};

}  // namespace

// For each of the four shapes, two saves in a row must both be accepted, with no message, and the
// later value must be the one stored.
TEST_F(GuardasOftalmo, SavesAndSavesAgainAfterReopeningOverAnyStoredShape)
{
    // Indexed by forma, in the order of formaguarda's cases and of memos below.
    const char* const nomes[] = {"CR LF", "trailing blanks", "empty", "NULL"};
    for (int forma = 0; forma < 4; ++forma) {
        SCOPED_TRACE(nomes[forma]);
        // Cleared for each shape, so the check at the end of a pass sees only that shape's
        // messages.
        user.messages.clear();
        for (const consultaof::Coluna& c : consultaof::colunas())
            atendimento_teste::executa(QStringLiteral("update cdhistp set %1 = :v where hp_registro = :r")
                                           .arg(QString::fromLatin1(c.coluna)),
                                       {{QStringLiteral("v"), formaguarda(forma, c)},
                                        {QStringLiteral("r"), kVisitaGuarda}});
        // The notes take the same four shapes, index for index: CR LF, a trailing blank, empty,
        // NULL.
        const QVariant memos[] = {QStringLiteral("L1\r\nL2"), QStringLiteral("NOTA   "), QStringLiteral(""), QVariant()};
        const QVariant memo = memos[forma];
        atendimento_teste::executa(
            QStringLiteral("update cdpac set pc_aparelho = :m, pc_hfam = :m, pc_antecedente = :m, pc_cirurgias = :m, "
                           "pc_obspac = :m where pc_mat = :p"),
            {{QStringLiteral("m"), memo}, {QStringLiteral("p"), kPacienteGuarda}});
        // Two passes, each from a freshly opened editor: the second reads what the first saved and
        // writes "62" over "61".
        for (const char* dp : {"61", "62"}) {
            auto j = abre();
            child<QLineEdit>(*j, QStringLiteral("ed_dp"))->setText(QString::fromLatin1(dp));
            child<QPushButton>(*j, QStringLiteral("btgravar"))->click();
            EXPECT_EQ(j->result(), QDialog::Accepted) << dp;
        }
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
        // "62" in hp_of_dp shows the second save really wrote, not just returned Accepted.
        EXPECT_EQ(atendimento_teste::coluna(QStringLiteral("select hp_of_dp from cdhistp where hp_registro = :r"),
                                            {{QStringLiteral("r"), kVisitaGuarda}}),
                  QStringLiteral("62"));
    }
}
