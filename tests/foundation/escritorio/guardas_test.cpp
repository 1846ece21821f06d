// The office windows' saves over what they read never refuse the user's own saves: saved twice from one
// window, saved again after the window was left and opened again, whatever the stored row holds by
// right (lines ended by CR LF or by LF alone, trailing blanks, NULL or empty text).
#include "fixture.h"
#include "foundation/escritorio/agtelef.h"
#include "foundation/escritorio/escala.h"
#include "foundation/escritorio/planilha.h"
#include "platform/editor/editorwidget.h"
#include "platform/ui/edit.h"
#include "platform/ui/memo.h"

#include <QTableWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <functional>

namespace {

// The values a stored row may hold by right, for a text column.
struct Guardado {
    // Used as the SCOPED_TRACE label, so a failure names the stored value that caused it.
    const char* nome;
    QVariant valor;
};

QList<Guardado> textosguardados()
{
    // "null" is a typed null QVariant of string type, so binding it carries a type along with the
    // missing value.
    return {
        {"lines ended by CR LF, trailing blanks", QStringLiteral("PRIMEIRA LINHA  \r\nSEGUNDA   \r\n")},
        {"lines ended by LF alone", QStringLiteral("PRIMEIRA\nSEGUNDA")},
        {"null", QVariant(QMetaType(QMetaType::QString))},
        {"empty", QString()},
        {"blanks only", QStringLiteral("   ")},
    };
}

class GuardasEscritorio : public Escritorio {
protected:
    // Opens the window `classe` three times... twice saved in the first opening, once in the second;
    // `edita` types `texto` and saves. The user is told nothing, and what is stored is the last save.
    void salvaduasvezeseoutra(const QString& classe, const std::function<void(QDialog&, const QString&)>& edita,
                              const std::function<QString()> gravado)
    {
        // Cleared so the final check sees only the messages shown during these three saves.
        user.messages.clear();
        abre(classe, [&](QDialog& j) {
            // The second save in the same opening must be accepted even though the window read the
            // row before its own first save.
            edita(j, QStringLiteral("UM"));
            // Checked with contains because the typed text is appended to whatever was stored
            // before.
            EXPECT_TRUE(gravado().contains(QStringLiteral("UM")));
            edita(j, QStringLiteral("DOIS"));
            EXPECT_TRUE(gravado().contains(QStringLiteral("DOIS")));
        });
        // The second opening reads the row again and saves once more over its own earlier saves.
        abre(classe, [&](QDialog& j) { edita(j, QStringLiteral("TRES")); });
        EXPECT_TRUE(gravado().contains(QStringLiteral("TRES")));
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    }
};

}  // namespace

TEST_F(GuardasEscritorio, TheScaleSavesOverWhatItRead)
{
    entra(QStringLiteral("ADM"), QStringLiteral("S"));
    sessao().rettexto = QStringLiteral("ESCALA");
    for (const Guardado& g : textosguardados()) {
        SCOPED_TRACE(g.nome);
        // With no where clause, every cadprm row takes the value before the window opens.
        db::execute(DM().bdqhm(), QStringLiteral("update cadprm set prm_escala = :e"),
                    {{QStringLiteral("e"), g.valor}});
        salvaduasvezeseoutra(
            QStringLiteral("Tfrmescala"),
            [](QDialog& j, const QString& texto) {
                auto* memo = child<ui::Memo>(j, QStringLiteral("memo"));
                // Focus and an end-of-text cursor make the typed text go after the stored text.
                // This is why the checks use contains.
                memo->setFocus(Qt::MouseFocusReason);
                memo->moveCursor(QTextCursor::End);
                testing_support::typeText(memo, texto);
                QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btgravar")), Qt::LeftButton);
            },
            [this] { return coluna(QStringLiteral("select prm_escala from cadprm")); });
    }
}

TEST_F(GuardasEscritorio, EachSheetSavesOverWhatItRead)
{
    entra(QStringLiteral("ADM"), QStringLiteral("S"));
    // Each mode pairs the column its sheet saves with the other column. The other column is set to
    // null before each run and must still be null afterwards.
    const struct {
        const char* modo;
        const char* coluna;
        const char* outra;
    } planilhas[] = {{"PART", "dc_particular", "dc_consultorio"}, {"CONS", "dc_consultorio", "dc_particular"}};
    // These are byte values because the sheet columns are read back as byte arrays.
    const QList<QPair<const char*, QVariant>> guardadas = {
        {"null", QVariant(QMetaType(QMetaType::QByteArray))},
        {"empty", QByteArray("")},
        {"a plain text", QByteArray("TABELA ANTIGA\r\nLINHA  \r\n")},
    };
    for (const auto& p : planilhas) {
        for (const auto& [nome, valor] : guardadas) {
            SCOPED_TRACE(std::string(p.modo) + ": " + nome);
            sessao().retcodigo = QString::fromLatin1(p.modo);
            db::execute(DM().bdqhm(),
                        QStringLiteral("update cdplanilha set %1 = :v, %2 = null")
                            .arg(QString::fromLatin1(p.coluna), QString::fromLatin1(p.outra)),
                        {{QStringLiteral("v"), valor}});
            salvaduasvezeseoutra(
                QStringLiteral("Tfrmplanilha"),
                [](QDialog& j, const QString& texto) {
                    QTextEdit* e = child<richtext::EditorWidget>(j, QStringLiteral("editor"))->textEdit();
                    e->setFocus(Qt::MouseFocusReason);
                    e->moveCursor(QTextCursor::End);
                    testing_support::typeText(e, texto);
                    QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btgravar")), Qt::LeftButton);
                },
                [this, &p] {
                    // The stored bytes are decoded as Latin-1 so the typed ASCII markers can be
                    // found with contains.
                    return QString::fromLatin1(
                        db::scalar(DM().bdqhm(),
                                   QStringLiteral("select %1 from cdplanilha").arg(QString::fromLatin1(p.coluna)))
                            .toByteArray());
                });
            EXPECT_TRUE(
                db::scalar(DM().bdqhm(), QStringLiteral("select %1 from cdplanilha").arg(QString::fromLatin1(p.outra)))
                    .isNull())
                << "the other sheet is left as it was";
        }
    }
}

TEST_F(GuardasEscritorio, APhoneBookEntrySavesOverWhatItRead)
{
    entra(QStringLiteral("REC"), QStringLiteral("N"));
    // Incremented before each use, so the five stored values go to entries 9101 to 9105, each
    // created and deleted within its own pass.
    int codigo = 9100;
    const Guardado guardados[] = {
        {"lines ended by CR LF, trailing blanks", QStringLiteral("A  \r\nB  ")},
        {"lines ended by LF alone", QStringLiteral("A\nB")},
        {"null", QVariant(QMetaType(QMetaType::QString))},
        {"empty", QString()},
        {"blanks only", QStringLiteral("   ")},
    };
    for (const Guardado& g : guardados) {
        SCOPED_TRACE(g.nome);
        ++codigo;
        const QString nome = QStringLiteral("ENTRADA %1").arg(codigo);
        // Every text column of the entry holds the value; the date of birth the older program's blank.
        db::execute(DM().bdqhm(),
                    QStringLiteral("insert into cdagendatelef (agtl_codigo, agtl_nome, agtl_end, agtl_bairro, "
                                   "agtl_cidade, agtl_cep, agtl_uf, agtl_contato, agtl_email, agtl_trab, agtl_obs, "
                                   "agtl_fone, agtl_fone1, agtl_fax, agtl_dtnasc, agtl_dtcad, agtl_medico) values "
                                   "(:c, :n, :v, :v, :v, null, null, :v, :v, :v, :v, '3232-0000', :v, :v, :d, "
                                   "current_date, null)"),
                    {{QStringLiteral("c"), codigo},
                     {QStringLiteral("n"), nome},
                     {QStringLiteral("v"), g.valor},
                     {QStringLiteral("d"), g.valor.isNull() ? g.valor : QVariant(QStringLiteral("  /  "))}});
        // Reads the observation column of this pass's entry only.
        const auto obs = [this, codigo] {
            return coluna(QStringLiteral("select agtl_obs from cdagendatelef where agtl_codigo = :c"),
                          {{QStringLiteral("c"), codigo}});
        };
        salvaduasvezeseoutra(
            QStringLiteral("Tfrmagendatelefonica"),
            [&nome](QDialog& j, const QString& texto) {
                // The entry chosen from the list, as the list shows it after every save.
                auto* lista = child<QTableWidget>(j, QStringLiteral("DBGrid1"));
                // The entry must appear exactly once. A failed ASSERT here leaves only this
                // lambda, and the following checks then report the failure.
                const QList<QTableWidgetItem*> achados = lista->findItems(nome, Qt::MatchExactly);
                ASSERT_EQ(achados.size(), 1);
                const QPoint p = lista->visualItemRect(achados[0]).center();
                // A click and a double click at the item's centre, as a user picks the entry from
                // the list.
                QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, p);
                QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, p);
                auto* campo = child<ui::Edit>(j, QStringLiteral("ed_obs"));
                campo->setFocus(Qt::MouseFocusReason);
                // The leading blank separates the typed marker from whatever observation text was
                // already stored.
                campo->end(false);
                QTest::keyClicks(campo, QLatin1Char(' ') + texto);
                QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btgravar")), Qt::LeftButton);
            },
            obs);
        // And deleted, from a window opened afresh, as it is listed.
        user.answers = {true};
        abre(QStringLiteral("Tfrmagendatelefonica"), [&](QDialog& j) {
            auto* lista = child<QTableWidget>(j, QStringLiteral("DBGrid1"));
            const QList<QTableWidgetItem*> achados = lista->findItems(nome, Qt::MatchExactly);
            ASSERT_EQ(achados.size(), 1);
            const QPoint p = lista->visualItemRect(achados[0]).center();
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, p);
            QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, p);
            QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btexcluir")), Qt::LeftButton);
        });
        // The count comes back as text, and "0" shows the entry was deleted from the freshly
        // opened window.
        EXPECT_EQ(coluna(QStringLiteral("select count(*) from cdagendatelef where agtl_codigo = :c"),
                         {{QStringLiteral("c"), codigo}}),
                  QStringLiteral("0"));
        // This is checked after the delete as well, so neither the saves nor the delete showed a
        // message.
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    }
}
