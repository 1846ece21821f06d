// One user alone never has a guarded save of a note or a template refused: saved twice from one
// window, saved again after the window was closed and opened, over stored texts with CR LF, trailing
// blanks, an empty text or none (NULL).
#include "patients/commedico.h"
#include "patients/documentos/regras/documentos.h"
#include "platform/db/query.h"
#include "platform/editor/editorwidget.h"
#include "platform/richtext/richtext.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

using testing_support::child;

namespace {

// A stored text as the suite's other programs may leave it.
struct Guardado {
    const char* nome;
    QVariant valor;  // null: NULL
};

const Guardado kGuardados[] = {
    {"CR LF", QStringLiteral("LINHA 1\r\nLINHA 2\r\n")},
    {"trailing blanks", QStringLiteral("TEXTO COM BRANCOS   ")},
    {"empty", QStringLiteral("")},
    {"NULL", QVariant()},
};

void clicaguarda(QDialog& j, const char* nome) { child<QPushButton>(j, QString::fromLatin1(nome))->click(); }

void digitaguarda(QLineEdit* campo, const QString& texto)
{
    campo->setFocus();
    campo->selectAll();
    QTest::keyClick(campo, Qt::Key_Backspace);
    testing_support::typeText(campo, texto);
    QTest::keyClick(campo, Qt::Key_Tab);
}

class GuardasDocumentos : public pacientes_teste::ComMedico {};

}  // namespace

// The physician's note of a day: consulted and saved, consulted and saved again in the same window,
// then in a window opened anew; each over a note stored with CR LF, trailing blanks, empty or NULL.
TEST_F(GuardasDocumentos, ANoteSavesTwiceAndAfterReopeningOverAnyStoredText)
{
    const QString medico = QStringLiteral("0001");
    const QString sucesso = QStringLiteral("Gravação da anotação realizada com sucesso !");
    int dia = 0;
    for (const Guardado& g : kGuardados) {
        SCOPED_TRACE(g.nome);
        const QDate data = QDate::currentDate().addDays(-10 - ++dia);
        db::execute(DM().bdqhm(),
                    QStringLiteral("insert into cdanotacoes (an_data, an_medico, an_texto) values (:d, :m, :t)"),
                    {{QStringLiteral("d"), data}, {QStringLiteral("m"), medico}, {QStringLiteral("t"), g.valor}});
        auto prepara = [&](QDialog& d) {
            definetexto(d, QStringLiteral("ed_data"), text::dateText(data));
            definetexto(d, QStringLiteral("ed_medico"), medico);
            definetexto(d, QStringLiteral("pesqmedico"), medico);
        };
        // Consult, save; consult again in the same window, save again.
        abre(
            QStringLiteral("Tfrmanotacoes"),
            [&](QDialog& j) {
                auto* lista = child<QPlainTextEdit>(j, QStringLiteral("lista"));
                for (const char* texto : {"PRIMEIRA", "SEGUNDA"}) {
                    definetexto(j, QStringLiteral("ed_data"), text::dateText(data));
                    clicaguarda(j, "btconsultar");
                    lista->setPlainText(lista->toPlainText() + QString::fromLatin1(texto));
                    clicaguarda(j, "btgravar");
                }
            },
            prepara);
        // Opened again: saved once more, unchanged.
        abre(
            QStringLiteral("Tfrmanotacoes"),
            [&](QDialog& j) {
                definetexto(j, QStringLiteral("ed_data"), text::dateText(data));
                clicaguarda(j, "btconsultar");
                clicaguarda(j, "btgravar");
            },
            prepara);
        EXPECT_EQ(user.messages, (QStringList{sucesso, sucesso, sucesso}));
        const QString antes = g.valor.toString();
        const std::optional<QString> nota = documentos::anotacao(DM().bdqhm(), data, medico);
        ASSERT_TRUE(nota.has_value());
        EXPECT_EQ(QString(*nota).remove(QLatin1Char('\r')),
                  QString(antes + QStringLiteral("PRIMEIRASEGUNDA")).remove(QLatin1Char('\r')));
        user.messages.clear();
        // Stored again as the other programs leave it, then consulted and deleted.
        db::execute(DM().bdqhm(), QStringLiteral("update cdanotacoes set an_texto = :t where an_data = :d and an_medico = :m"),
                    {{QStringLiteral("d"), data}, {QStringLiteral("m"), medico}, {QStringLiteral("t"), g.valor}});
        abre(
            QStringLiteral("Tfrmanotacoes"),
            [&](QDialog& j) {
                definetexto(j, QStringLiteral("ed_data"), text::dateText(data));
                clicaguarda(j, "btconsultar");
                clicaguarda(j, "btexcluir");
            },
            prepara);
        EXPECT_EQ(user.messages, QStringList{QStringLiteral("Exclusão da anotação realizada com sucesso !")});
        EXPECT_FALSE(documentos::anotacao(DM().bdqhm(), data, medico).has_value());
        user.messages.clear();
    }
}

// A template of patient documents: loaded by its code and saved, loaded again in the same window and
// saved, then in a window opened anew; its title with trailing blanks, its text empty or NULL, its
// author NULL.
TEST_F(GuardasDocumentos, ATemplateSavesTwiceAndAfterReopeningOverAnyStoredRow)
{
    struct Linha {
        const char* nome;
        QVariant medico, titulo, texto;
    };
    const Linha linhas[] = {
        {"title with trailing blanks", QStringLiteral("0001"), QStringLiteral("TITULO COM BRANCOS   "),
         QByteArray("{\\rtf1\\ansi linha 1\\par linha 2}")},
        {"text NULL, author NULL", QVariant(), QStringLiteral("SEM TEXTO"), QVariant()},
        {"text empty", QStringLiteral(""), QStringLiteral("TEXTO VAZIO"), QByteArray("")},
        {"text with CR LF", QStringLiteral("0002"), QStringLiteral("CR LF"),
         QByteArray("{\\rtf1\\ansi\r\n{\\fonttbl{\\f0 Arial;}}\r\n\\f0 texto\\par\r\n}")},
    };
    for (const Linha& l : linhas) {
        SCOPED_TRACE(l.nome);
        const int registro =
            db::scalar(DM().bdqhm(), QStringLiteral("select gen_id(contador_CDPRONTDOCMODELO, 1) from rdb$database"))
                .toInt();
        db::execute(DM().bdqhm(),
                    QStringLiteral("insert into CDPRONTDOCMODELO (md_registro, md_medico, md_titulo, md_texto) "
                                   "values (:r, :m, :t, :x)"),
                    {{QStringLiteral("r"), registro},
                     {QStringLiteral("m"), l.medico},
                     {QStringLiteral("t"), l.titulo},
                     {QStringLiteral("x"), l.texto}});
        auto salva = [&](QDialog& j, const QString& acrescimo) {
            auto* codigo = child<QLineEdit>(j, QStringLiteral("ed_codigo"));
            auto* titulo = child<QLineEdit>(j, QStringLiteral("ed_nome"));
            digitaguarda(codigo, QString::number(registro));
            ASSERT_FALSE(titulo->text().isEmpty());
            titulo->setText(titulo->text().trimmed() + acrescimo);
            clicaguarda(j, "btgravar");
            EXPECT_TRUE(codigo->text().isEmpty()) << "saved";
        };
        abre(QStringLiteral("Tfrmcadmodeloprontdoc"), [&](QDialog& j) {
            salva(j, QStringLiteral(" A"));
            salva(j, QStringLiteral(" B"));
        });
        abre(QStringLiteral("Tfrmcadmodeloprontdoc"), [&](QDialog& j) { salva(j, QStringLiteral(" C")); });
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(documentos::modelo(DM().bdqhm(), registro)->titulo,
                  l.titulo.toString().trimmed() + QStringLiteral(" A B C"));
        // Stored again as it was, then loaded and deleted.
        db::execute(DM().bdqhm(),
                    QStringLiteral("update CDPRONTDOCMODELO set md_medico = :m, md_titulo = :t, md_texto = :x "
                                   "where md_registro = :r"),
                    {{QStringLiteral("r"), registro},
                     {QStringLiteral("m"), l.medico},
                     {QStringLiteral("t"), l.titulo},
                     {QStringLiteral("x"), l.texto}});
        user.answers = {true};
        abre(QStringLiteral("Tfrmcadmodeloprontdoc"), [&](QDialog& j) {
            digitaguarda(child<QLineEdit>(j, QStringLiteral("ed_codigo")), QString::number(registro));
            clicaguarda(j, "btexcluir");
        });
        EXPECT_FALSE(documentos::modelo(DM().bdqhm(), registro).has_value());
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
        user.messages.clear();
    }
}
