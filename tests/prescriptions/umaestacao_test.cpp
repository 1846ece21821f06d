// One user alone never has a guarded save of a prescription template or a medication refused: saved
// twice from one window, saved after the window was closed and opened again, over stored rows with
// CR LF, trailing blanks, empty texts and NULLs, and rows that differ in one column only.
#include "comum.h"
#include "foundation/janelas.h"
#include "platform/ui/edit.h"
#include "prescriptions/registro.h"
#include "support/script.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

using testing_support::child;

namespace {

// Clears the named box, types the code key by key and then emits exited(), as the window sees it
// when the user leaves the box; clearing first keeps the new code from being added to what was
// there.
void saiguarda(QDialog& j, const char* campo, const QString& texto)
{
    auto* e = child<ui::Edit>(j, QString::fromLatin1(campo));
    e->clear();
    QTest::keyClicks(e, texto);
    emit e->exited();
}

// Runs the statement against the bdqhm database with only :c bound to `codigo`, and returns an
// empty map when no row comes back.
QVariantMap linhaguarda(const QString& sql, const QString& codigo)
{
    return testing_support::firstRow(DM().bdqhm(), sql, {{QStringLiteral("c"), codigo}});
}

class GuardasReceitas : public receita_teste::Base {
protected:
    // Base::SetUp runs first so that the prescription windows are registered on a ready base
    // before any test opens one by its class name.
    void SetUp() override
    {
        Base::SetUp();
        registrajanelasreceitas();
    }
    // The window opened, used and closed.
    void usa(const char* classe, const std::function<void(QDialog&)>& f)
    {
        // A fatal ASSERT here returns only from usa, so a window that cannot be made fails the
        // test while the calling test body goes on.
        auto j = criajanela(QString::fromLatin1(classe));
        ASSERT_TRUE(j);
        j->show();
        f(*j);
    }
    // Checked after each group of saves: `messages` must stay empty, and `answers` is filled just
    // before a deletion so that its confirmation is answered yes.
    testing_support::ScriptedUser user;
};

}  // namespace

TEST_F(GuardasReceitas, ATemplateSavesTwiceAndAfterReopeningOverAnyStoredRow)
{
    struct Caso {
        const char* nome;
        QVariant rc_nome, rc_titulo, rc_texto;
    };
    const Caso casos[] = {
        {"text with CR LF", QStringLiteral("CR LF"), QStringLiteral("USO ORAL"),
         QStringLiteral("LINHA 1\r\nLINHA 2\r\n")},
        {"trailing blanks", QStringLiteral("BRANCOS   "), QStringLiteral("USO ORAL   "), QStringLiteral("TEXTO   ")},
        {"title and text NULL", QStringLiteral("NULOS"), QVariant(), QVariant()},
        {"title and text empty", QStringLiteral("VAZIOS"), QStringLiteral(""), QStringLiteral("")},
    };
    // Each case takes the next code, so the cases use "0021" through "0024" and never meet each
    // other's rows.
    int n = 20;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString codigo = QStringLiteral("00%1").arg(++n);
        // The stored row is written straight into the table, so the window has to load values it
        // could never have saved itself.
        grava(QStringLiteral("insert into cdreceita (rc_codigo, rc_nome, rc_titulo, rc_texto, rc_tipo, rc_usuario) "
                             "values (:c, :n, :t, :x, 'R', 'MED')"),
              {{QStringLiteral("c"), codigo},
               {QStringLiteral("n"), c.rc_nome},
               {QStringLiteral("t"), c.rc_titulo},
               {QStringLiteral("x"), c.rc_texto}});
        // Loads the template by code, adds one letter to its text and saves; an emptied code box
        // is taken as the sign that the save went through.
        auto salva = [&](QDialog& j, const QString& linha) {
            saiguarda(j, "ed_codigo", codigo);
            auto* texto = child<QTextEdit>(j, QStringLiteral("texto"));
            texto->setPlainText(texto->toPlainText() + linha);
            child<QPushButton>(j, QStringLiteral("btgravar"))->click();
            EXPECT_TRUE(child<QLineEdit>(j, QStringLiteral("ed_codigo"))->text().isEmpty()) << "saved";
        };
        // The first two saves come from one window and the third from a reopened one, so a correct
        // text ends in "ABC" whatever the stored row held.
        usa("Tfrmcadreceitas", [&](QDialog& j) {
            salva(j, QStringLiteral("A"));
            salva(j, QStringLiteral("B"));
        });
        usa("Tfrmcadreceitas", [&](QDialog& j) { salva(j, QStringLiteral("C")); });
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(receita::lemodelo(codigo)->texto.endsWith(QStringLiteral("ABC")))
            << receita::lemodelo(codigo)->texto.toStdString();
        // And deleted from the window that shows it.
        user.answers = {true};
        // The confirmation was answered yes, so after this window the template must be gone and no
        // message may have been shown.
        usa("Tfrmcadreceitas", [&](QDialog& j) {
            saiguarda(j, "ed_codigo", codigo);
            child<QPushButton>(j, QStringLiteral("btexcluir"))->click();
        });
        EXPECT_FALSE(receita::lemodelo(codigo).has_value());
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
        // Messages are cleared so that a failing case does not also fail the cases after it.
        user.messages.clear();
    }

    // Templates that differ only in their type, with codes written without zeros, are rewritten.
    for (const auto& [cd, tipo] : {std::pair{"8", "R"}, std::pair{"9", "E"}, std::pair{"10 ", "R"}})
        grava(QStringLiteral("insert into cdreceita (rc_codigo, rc_nome, rc_titulo, rc_texto, rc_tipo) values "
                             "(:c, 'IGUAL   ', NULL, 'A\r\nB', :t)"),
              {{QStringLiteral("c"), QString::fromLatin1(cd)}, {QStringLiteral("t"), QString::fromLatin1(tipo)}});
    // The codes "8", "9" and "10 " are rewritten; the window closes itself when the rewrite
    // succeeds, which is why it must no longer be visible.
    usa("Tfrmcadreceitas", [&](QDialog& j) {
        child<QPushButton>(j, QStringLiteral("btcodigos"))->click();
        EXPECT_FALSE(j.isVisible()) << "rewritten";
    });
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    // Code "9" comes back as "0009" and still has type E, so the row that differed only in its
    // type kept its own values.
    EXPECT_EQ(linhaguarda(QStringLiteral("select rc_tipo from cdreceita where rc_codigo = :c"), QStringLiteral("0009"))
                  .value(QStringLiteral("rc_tipo")),
              QVariant(QStringLiteral("E")));
    // All three rows are still present: none was merged into another, even though name, title and
    // text are the same.
    EXPECT_EQ(linhaguarda(QStringLiteral("select count(*) n from cdreceita where rc_nome = :c"), QStringLiteral("IGUAL"))
                  .value(QStringLiteral("n"))
                  .toInt(),
              3);
}

TEST_F(GuardasReceitas, AMedicationSavesTwiceAndAfterReopeningOverAnyStoredRow)
{
    struct Caso {
        const char* nome;
        QVariant grupo, contra, bulario, posologia;
    };
    const Caso casos[] = {
        {"CR LF", QStringLiteral("ANALGESICO"), QStringLiteral("NENHUMA"), QStringLiteral("LINHA 1\r\nLINHA 2"),
         QStringLiteral("1 cp\r\n6/6h")},
        {"trailing blanks", QStringLiteral("ANALGESICO   "), QStringLiteral("NENHUMA  "), QStringLiteral("BULA   "),
         QStringLiteral("1 cp   ")},
        {"NULL", QVariant(), QVariant(), QVariant(), QVariant()},
        {"empty", QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral("")},
    };
    // Each case uses the code "00" + n and a twin "01" + n, so the first case uses "0041" and
    // "0141".
    int n = 40;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString codigo = QStringLiteral("00%1").arg(++n);
        // Two medications alike but for their code: each saves over its own row.
        for (const QString& cd : {codigo, QStringLiteral("01%1").arg(n)})
            grava(QStringLiteral("insert into cdmedrec (mdrc_codigo, mdrc_nome, mdrc_grupo, mdrc_contra, "
                                 "mdrc_bulario, mdrc_posologia) values (:c, 'DIPIRONA', :g, :k, :b, :p)"),
                  {{QStringLiteral("c"), cd},
                   {QStringLiteral("g"), c.grupo},
                   {QStringLiteral("k"), c.contra},
                   {QStringLiteral("b"), c.bulario},
                   {QStringLiteral("p"), c.posologia}});
        // No check that the code box is emptied here, because this window stays on the saved
        // medication and the next save is made from there.
        auto muda = [&](QDialog& j, const QString& mais) {
            auto* p = child<QPlainTextEdit>(j, QStringLiteral("ed_posologia"));
            p->setPlainText(p->toPlainText() + mais);
            child<QPushButton>(j, QStringLiteral("btgravar"))->click();
        };
        usa("Tfrmmedreceituario", [&](QDialog& j) {
            saiguarda(j, "ed_codigo", codigo);
            muda(j, QStringLiteral("A"));
            // The window stays on the medication it saved: saved again from there.
            EXPECT_EQ(child<QLineEdit>(j, QStringLiteral("ed_codigo"))->text(), codigo);
            muda(j, QStringLiteral("B"));
        });
        usa("Tfrmmedreceituario", [&](QDialog& j) {
            saiguarda(j, "ed_codigo", codigo);
            muda(j, QStringLiteral("C"));
        });
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(receita::lemedicamento(codigo)->posologia.endsWith(QStringLiteral("ABC")));
        // The twin must still hold exactly its stored posologia; for the NULL case toString()
        // gives an empty string, and that is what is expected.
        EXPECT_EQ(receita::lemedicamento(QStringLiteral("01%1").arg(n))->posologia, c.posologia.toString())
            << "the twin is left as it was";
        // And deleted from the window that shows it.
        user.answers = {true};
        // As with templates, the deletion is confirmed by the queued yes, and then the medication
        // must be gone with no message shown.
        usa("Tfrmmedreceituario", [&](QDialog& j) {
            saiguarda(j, "ed_codigo", codigo);
            child<QPushButton>(j, QStringLiteral("btexcluir"))->click();
        });
        EXPECT_FALSE(receita::lemedicamento(codigo).has_value());
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
        user.messages.clear();
    }
}
