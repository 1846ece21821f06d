// One user alone: a window's own write is never refused by the guard of its next write, in the same
// window (a save followed by a deletion, a deletion followed by a save).
#include "patients/commedico.h"
#include "patients/documentos/regras/documentos.h"
#include "platform/db/query.h"
#include "platform/editor/editorwidget.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

using testing_support::child;

namespace {

// Types into a field as a user does and leaves it with Tab.
void digita(QLineEdit* campo, const QString& texto)
{
    // The field is focused as by a mouse and its contents are selected and erased with Backspace.
    // The new text is then typed key by key, and Tab leaves the field so its exit handling runs as
    // it does for a user.
    campo->setFocus(Qt::MouseFocusReason);
    campo->selectAll();
    QTest::keyClick(campo, Qt::Key_Backspace);
    testing_support::typeText(campo, texto);
    QTest::keyClick(campo, Qt::Key_Tab);
}

void clica(QDialog& j, const char* nome)
{
    // This is a real mouse press on the named push button, not a call to click().
    QTest::mouseClick(child<QPushButton>(j, QString::fromLatin1(nome)), Qt::LeftButton);
}

// conta returns the single value of a scalar query, such as a count, as an int.
int conta(const QString& sql) { return db::scalar(DM().bdqhm(), sql).toInt(); }

class Sequencias : public pacientes_teste::ComMedico {};

}  // namespace

TEST_F(Sequencias, ATemplateSavedThenDeletedInTheSameWindow)
{
    // Questions the window asks, such as confirming a deletion, get the scripted default answer of
    // true.
    user.defaultAnswer = true;
    abre(QStringLiteral("Tfrmcadmodeloprontdoc"), [&](QDialog& j) {
        auto* codigo = child<QLineEdit>(j, QStringLiteral("ed_codigo"));
        digita(codigo, QStringLiteral("7"));
        digita(child<QLineEdit>(j, QStringLiteral("ed_nome")), QStringLiteral("DECLARACAO NOVA"));
        clica(j, "btgravar");
        // A save clears the code field. Retyping "7" reloads the saved template, so the deletion's
        // guard checks the row this same window has just written.
        EXPECT_TRUE(codigo->text().isEmpty());
        digita(codigo, QStringLiteral("7"));
        EXPECT_EQ(child<QLineEdit>(j, QStringLiteral("ed_nome"))->text(), QStringLiteral("DECLARACAO NOVA"));
        clica(j, "btexcluir");
        // And a new one saved after the deletion.
        digita(child<QLineEdit>(j, QStringLiteral("ed_nome")), QStringLiteral("OUTRO MODELO"));
        clica(j, "btgravar");
    });
    // An empty list means the window showed no refusal and no other message during the whole
    // sequence.
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
    EXPECT_FALSE(documentos::modelo(DM().bdqhm(), 7).has_value());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from CDPRONTDOCMODELO where md_titulo = 'OUTRO MODELO'")), 1);
}

TEST_F(Sequencias, AProfessionalSavedThenDeletedInTheSameWindow)
{
    user.defaultAnswer = true;
    abre(QStringLiteral("Tfrmresponsavel"), [&](QDialog& j) {
        auto* codigo = child<QLineEdit>(j, QStringLiteral("ed_codigo"));
        digita(codigo, QStringLiteral("6"));
        digita(child<QLineEdit>(j, QStringLiteral("ed_conta")), QStringLiteral("NOVA OBS"));
        clica(j, "btgravar");
        EXPECT_TRUE(codigo->text().isEmpty());
        digita(codigo, QStringLiteral("6"));
        EXPECT_EQ(child<QLineEdit>(j, QStringLiteral("ed_conta"))->text(), QStringLiteral("NOVA OBS"));
        clica(j, "btexcluir");
    });
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
    // The code typed as "6" is stored as "0006", so a count of zero shows the professional was
    // deleted.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cdresp where rp_codigo = '0006'")), 0);
}

TEST_F(Sequencias, ANoteSavedThenDeletedThenSavedInTheSameWindow)
{
    // The note's date is 40 days back. It is typed without slashes, so "05/03/2024" goes in as
    // "05032024".
    const QString dia = text::dateText(QDate::currentDate().addDays(-40));
    const QString sucesso = QStringLiteral("Gravação da anotação realizada com sucesso !");
    abre(
        QStringLiteral("Tfrmanotacoes"),
        [&](QDialog& j) {
            auto* data = child<QLineEdit>(j, QStringLiteral("ed_data"));
            auto* lista = child<QPlainTextEdit>(j, QStringLiteral("lista"));
            // Each pass retypes the date and consults before acting, so every write starts from
            // what the window has just read. The third pass saves again after the deletion.
            for (const char* acao : {"btgravar", "btexcluir", "btgravar"}) {
                SCOPED_TRACE(acao);
                digita(data, QString(dia).remove(QLatin1Char('/')));
                clica(j, "btconsultar");
                lista->setPlainText(QStringLiteral("NOTA ") + QString::fromLatin1(acao));
                clica(j, acao);
            }
        },
        [](QDialog& d) {
            definetexto(d, QStringLiteral("ed_medico"), QStringLiteral("0001"));
            definetexto(d, QStringLiteral("pesqmedico"), QStringLiteral("0001"));
        });
    // Each action must succeed in order, with a save, a deletion and a save, and with no refusal
    // between them.
    EXPECT_EQ(user.messages,
              (QStringList{sucesso, QStringLiteral("Exclusão da anotação realizada com sucesso !"), sucesso}));
    EXPECT_EQ(documentos::anotacao(DM().bdqhm(), QDate::currentDate().addDays(-40), QStringLiteral("0001")),
              std::optional<QString>(QStringLiteral("NOTA btgravar")));
}
