// The professional registry and its additional information are never refused to their one user:
// saved twice from one window, saved again from the window opened anew, over rows whose texts hold
// CR LF, trailing blanks, empty texts or NULLs.
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "patients/cdresp.h"
#include "patients/inforesp.h"
#include "patients/registro.h"
#include "platform/db/query.h"
#include "platform/ui/edit.h"
#include "support/databases.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QPlainTextEdit>

using testing_support::child;

namespace {

// Every statement in both tests reads or writes only the cdresp row with this code.
const QString kCodigoGuarda = QStringLiteral("0002");

// One stored shape for the row: texto goes to the short text columns, memo to the note columns,
// numero to the percentage columns, and nome labels the trace of each pass.
struct FormaGuarda {
    const char* nome;
    QVariant texto, memo, numero;
};

// The four shapes in order are notes with CR LF line ends and a fractional percentage, trailing
// blanks, empty texts with zero, and a null QVariant in every column, which the NULL shape relies
// on being written as NULL.
const FormaGuarda kFormasGuarda[] = {
    {"CR LF", QStringLiteral("RUA A"), QStringLiteral("L1\r\nL2\r\n"), 10.5},
    {"trailing blanks", QStringLiteral("RUA A   "), QStringLiteral("NOTA   "), 0.0},
    {"empty", QStringLiteral(""), QStringLiteral(""), 0.0},
    {"NULL", QVariant(), QVariant(), QVariant()},
};

// The column name is spliced into the SQL text rather than bound, so only literal column names
// from these tests go here. A NULL column comes back as an empty string through toString.
QString colunaguarda(const char* coluna)
{
    return db::scalar(DM().bdqhm(),
                      QStringLiteral("select %1 from cdresp where rp_codigo = :c").arg(QString::fromLatin1(coluna)),
                      {{QStringLiteral("c"), kCodigoGuarda}})
        .toString();
}

class GuardasProfissional : public ::testing::Test {
protected:
    // The database is created in the workspace before the windows are registered. The session is
    // then replaced by a fresh one, so no field from an earlier test leaks in, and only the user
    // code is set.
    void SetUp() override
    {
        TDM::cria(ws.dir());
        registrajanelaspacientes();
        sessao() = Sessao();
        sessao().uscodigo = QStringLiteral("ADM");
    }
    // The database is destroyed after every test, so the next SetUp starts from a newly created
    // one.
    void TearDown() override { TDM::destroi(); }
    testing_support::TestWorkspace ws;
    testing_support::ScriptedUser user;
};

}  // namespace

TEST_F(GuardasProfissional, TheRegistrySavesTwiceAndAfterReopeningOverAnyStoredShape)
{
    for (const FormaGuarda& f : kFormasGuarda) {
        SCOPED_TRACE(f.nome);
        // The messages are cleared for each shape, so the check after both windows covers only
        // this shape.
        user.messages.clear();
        // The row is overwritten with the shape before any window opens. rp_uf and rp_status are
        // NULL in every shape.
        db::execute(DM().bdqhm(),
                    QStringLiteral("update cdresp set rp_end = :t, rp_bairro = :t, rp_cidade = :t, rp_fone = :t, "
                                   "rp_conta = :t, rp_cep = :t, rp_uf = null, rp_status = null, rp_obs = :m, "
                                   "rp_perc = :n, rp_percexm = :n, rp_percconsconv = :n where rp_codigo = :c"),
                    {{QStringLiteral("t"), f.texto},
                     {QStringLiteral("m"), f.memo},
                     {QStringLiteral("n"), f.numero},
                     {QStringLiteral("c"), kCodigoGuarda}});
        // Typing the code and calling ed_codigoExit loads the row. One letter is appended to the
        // notes, then the row is saved. An empty ed_nome afterwards is taken as the sign that the
        // save went through and the window was cleared.
        auto salva = [&](Tfrmresponsavel& j, const QString& mais) {
            child<ui::Edit>(j, QStringLiteral("ed_codigo"))->setText(kCodigoGuarda);
            j.ed_codigoExit();
            auto* obs = child<QPlainTextEdit>(j, QStringLiteral("ed_obs"));
            obs->setPlainText(obs->toPlainText() + mais);
            j.btgravarClick();
            EXPECT_TRUE(child<ui::Edit>(j, QStringLiteral("ed_nome"))->text().isEmpty()) << "saved";
        };
        {
            // The second save in this window runs over the row exactly as the first save left it.
            Tfrmresponsavel j;
            j.show();
            salva(j, QStringLiteral("A"));
            salva(j, QStringLiteral("B"));
        }
        {
            // A new window loads the row as the earlier window stored it and saves it once more.
            Tfrmresponsavel j;
            j.show();
            salva(j, QStringLiteral("C"));
        }
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
        // Each of the three saves appends one letter. For the NULL shape the notes start empty and
        // end as "ABC"; for CR LF they end as "L1\r\nL2\r\nABC" only if the earlier line ends
        // survive.
        EXPECT_TRUE(colunaguarda("rp_obs").endsWith(QStringLiteral("ABC"))) << colunaguarda("rp_obs").toStdString();
    }
    // The last shape, NULLs, stored again and the professional deleted from the window that shows it.
    db::execute(DM().bdqhm(),
                QStringLiteral("update cdresp set rp_end = null, rp_obs = null, rp_perc = null where rp_codigo = :c"),
                {{QStringLiteral("c"), kCodigoGuarda}});
    // The row was last stored by a window, so it is reset to NULLs here before the delete runs
    // over them.
    Tfrmresponsavel j;
    j.show();
    child<ui::Edit>(j, QStringLiteral("ed_codigo"))->setText(kCodigoGuarda);
    j.ed_codigoExit();
    // The confirmation that the delete asks for is answered yes.
    user.answers = {true};
    j.btexcluirClick();
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(db::scalar(DM().bdqhm(), QStringLiteral("select count(*) from cdresp where rp_codigo = :c"),
                         {{QStringLiteral("c"), kCodigoGuarda}})
                  .toInt(),
              0);
}

TEST_F(GuardasProfissional, AdditionalInformationSavesAgainAfterReopeningOverAnyStoredShape)
{
    for (const FormaGuarda& f : kFormasGuarda) {
        SCOPED_TRACE(f.nome);
        user.messages.clear();
        // rp_ecivil and rp_dtnascto are NULL in every shape, while the texts and memos take the
        // shape's values.
        db::execute(DM().bdqhm(),
                    QStringLiteral("update cdresp set rp_mae = :t, rp_pai = :t, rp_ident = :t, rp_conjuge = :t, "
                                   "rp_outespec = :t, rp_natural = :t, rp_celular = :t, rp_ecivil = null, "
                                   "rp_dtnascto = null, rp_texto1 = :m, rp_texto2 = :m, rp_texto3 = :m, "
                                   "rp_texto4 = :m, rp_carimbo = :m where rp_codigo = :c"),
                    {{QStringLiteral("t"), f.texto}, {QStringLiteral("m"), f.memo}, {QStringLiteral("c"), kCodigoGuarda}});
        // Each letter gets its own window, so the second save reads back what the first one
        // stored. The code is set before show, and the letter is appended to whatever ed_texto1
        // holds after show.
        for (const char* mais : {"A", "B"}) {
            Tfrminfadicinaisresponsavel j;
            child<QLineEdit>(j, QStringLiteral("ed_codigo"))->setText(kCodigoGuarda);
            j.show();
            auto* texto = child<QPlainTextEdit>(j, QStringLiteral("ed_texto1"));
            texto->setPlainText(texto->toPlainText() + QString::fromLatin1(mais));
            j.btgravarClick();
            // An accepted dialog is taken as the sign that the save went through.
            EXPECT_EQ(j.result(), QDialog::Accepted) << mais;
        }
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(colunaguarda("rp_texto1").endsWith(QStringLiteral("AB")));
    }
}
