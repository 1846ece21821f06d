// Stored texts keep their form through the windows: an RTF template or prescription (as the suite's
// other programs write them) is stored back as RTF with its formatting; a plain one stays plain.
#include "comum.h"
#include "foundation/janelas.h"
#include "platform/richtext/richtext.h"
#include "platform/ui/edit.h"
#include "prescriptions/receita.h"
#include "prescriptions/registro.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

using namespace receita_teste;
using atendimento_teste::coluna;
using atendimento_teste::executa;
using testing_support::child;
using testing_support::ScriptedUser;

namespace formaarmazenada_teste {

template <typename T>
T* ctl(QObject& j, const char* nome)
{
    return child<T>(j, QString::fromLatin1(nome));
}

void digita(QDialog& j, const char* campo, const QString& texto)
{
    auto* e = ctl<ui::Edit>(j, campo);
    e->clear();
    QTest::keyClicks(e, texto);
    emit e->exited();
}

// As WordPad writes it: a word in bold on the first line, a placeholder on the second.
const char* const kRtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\r\n"
                         "\\viewkind4\\uc1\\pard\\f0\\fs20 Tomar \\b AMOXICILINA\\b0  500 mg\\par\r\n"
                         "@nome 8/8h\\par\r\n}\r\n";

// Whether `palavra` is bold in the stored text.
bool negrito(const QString& armazenado, const QString& palavra)
{
    const auto doc = richtext::read(armazenado.toUtf8());
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().text().contains(palavra))
                return it.fragment().charFormat().fontWeight() >= QFont::Bold;
    ADD_FAILURE() << "not in the text: " << palavra.toStdString();
    return false;
}

class FormaArmazenada : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        sessao().datasis = DM().dataservidor().date().toString(QStringLiteral("dd/MM/yyyy"));
        registrajanelasreceitas();
    }
    static void modelo(const QString& codigo, const QString& texto)
    {
        executa(QStringLiteral("insert into cdreceita (rc_codigo, rc_nome, rc_titulo, rc_texto, rc_tipo, rc_usuario) "
                               "values (:cd, 'MODELO', '', :t, 'R', 'MED')"),
                {{QStringLiteral("cd"), codigo}, {QStringLiteral("t"), texto}});
    }
    ScriptedUser user;
};

TEST_F(FormaArmazenada, TemplateOpenedAndSavedKeepsItsForm)
{
    const struct {
        const char* caso;
        const char* armazenado;
        bool rtf;
        const char* texto;  // the plain text stored back, after " tomar" is typed at its end
    } casos[] = {
        {"RTF", kRtf, true, "Tomar AMOXICILINA 500 mg\n@nome 8/8h tomar"},
        {"plain", "LINHA 1\r\nLINHA 2", false, "LINHA 1\r\nLINHA 2 tomar"},
    };
    auto j = criajanela(QStringLiteral("Tfrmcadreceitas"));
    j->show();
    auto* texto = ctl<QTextEdit>(*j, "texto");
    int n = 50;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString codigo = QStringLiteral("00") + QString::number(++n);
        modelo(codigo, QString::fromUtf8(c.armazenado));
        digita(*j, "ed_codigo", codigo);
        ASSERT_EQ(ctl<QLineEdit>(*j, "ED_NOME")->text(), QStringLiteral("MODELO"));
        texto->setFocus();
        texto->moveCursor(QTextCursor::End);
        QTest::keyClicks(texto, QStringLiteral(" tomar"));
        ctl<QPushButton>(*j, "btgravar")->click();
        const QString salvo =
            coluna(QStringLiteral("select rc_texto from cdreceita where rc_codigo = :cd"), {{QStringLiteral("cd"), codigo}});
        EXPECT_EQ(richtext::looksLikeRtf(salvo.toUtf8()), c.rtf) << salvo.toStdString();
        if (c.rtf) {
            EXPECT_EQ(richtext::toPlainText(salvo.toUtf8()), QString::fromUtf8(c.texto));
            EXPECT_TRUE(negrito(salvo, QStringLiteral("AMOXICILINA")));
            EXPECT_FALSE(negrito(salvo, QStringLiteral("Tomar")));
        } else {
            EXPECT_EQ(salvo, QString::fromUtf8(c.texto));
        }
    }

    // After an RTF template, a new one typed into the emptied box is plain.
    digita(*j, "ed_codigo", QStringLiteral("0051"));
    ctl<QPushButton>(*j, "btlimpar")->click();
    ctl<QLineEdit>(*j, "ED_NOME")->setText(QStringLiteral("NOVO"));
    texto->setFocus();
    QTest::keyClicks(texto, QStringLiteral("DIGITADO"));
    ctl<QPushButton>(*j, "btgravar")->click();
    EXPECT_EQ(coluna(QStringLiteral("select rc_texto from cdreceita where rc_nome = 'NOVO'")),
              QStringLiteral("DIGITADO"));
}

// A template opened and saved with nothing edited is stored byte for byte, whatever its line breaks
// and whatever RTF another program wrote; edited, the breaks the user left alone keep their form.
TEST_F(FormaArmazenada, TemplateSavedUneditedIsStoredByteForByte)
{
    // As WordPad writes it, with its language and a font table the writer here would write otherwise.
    const QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1046{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}}\r\n"
        "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
        "\\pard\\sa200\\sl276\\slmult1\\f0\\fs22\\lang22 Tomar \\b AMOXICILINA\\b0  500 mg\\par\r\n"
        "@nome 8/8h\\par\r\n}\r\n");
    const struct {
        const char* caso;
        QString armazenado;
        QString editado;  // after " tomar" is typed at the end of the first line
    } casos[] = {
        {"LF", QStringLiteral("LINHA 1\nLINHA 2\n"), QStringLiteral("LINHA 1 tomar\nLINHA 2\n")},
        {"CR", QStringLiteral("LINHA 1\rLINHA 2"), QStringLiteral("LINHA 1 tomar\rLINHA 2")},
        {"mixed", QStringLiteral("LINHA 1\r\nLINHA 2\nLINHA 3\rLINHA 4"),
         QStringLiteral("LINHA 1 tomar\r\nLINHA 2\nLINHA 3\rLINHA 4")},
        {"RTF", rtf, QString()},
    };
    auto j = criajanela(QStringLiteral("Tfrmcadreceitas"));
    j->show();
    auto* texto = ctl<QTextEdit>(*j, "texto");
    int n = 60;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString codigo = QStringLiteral("00") + QString::number(++n);
        modelo(codigo, c.armazenado);
        const auto salvo = [&] {
            return coluna(QStringLiteral("select rc_texto from cdreceita where rc_codigo = :cd"),
                          {{QStringLiteral("cd"), codigo}});
        };
        digita(*j, "ed_codigo", codigo);
        ctl<QPushButton>(*j, "btgravar")->click();
        EXPECT_EQ(salvo(), c.armazenado);
        EXPECT_EQ(salvo().size(), c.armazenado.size());
        if (c.editado.isEmpty())
            continue;
        digita(*j, "ed_codigo", codigo);
        texto->setFocus();
        texto->moveCursor(QTextCursor::Start);
        texto->moveCursor(QTextCursor::EndOfLine);
        QTest::keyClicks(texto, QStringLiteral(" tomar"));
        ctl<QPushButton>(*j, "btgravar")->click();
        EXPECT_EQ(salvo(), c.editado);
    }

    // A template typed into the emptied box takes CR LF, as the suite's other programs write them.
    ctl<QPushButton>(*j, "btlimpar")->click();
    ctl<QLineEdit>(*j, "ED_NOME")->setText(QStringLiteral("DIGITADO"));
    texto->setFocus();
    QTest::keyClicks(texto, QStringLiteral("UM"));
    QTest::keyClick(texto, Qt::Key_Return);
    QTest::keyClicks(texto, QStringLiteral("DOIS"));
    ctl<QPushButton>(*j, "btgravar")->click();
    EXPECT_EQ(coluna(QStringLiteral("select rc_texto from cdreceita where rc_nome = 'DIGITADO'")),
              QStringLiteral("UM\r\nDOIS"));
}

TEST_F(FormaArmazenada, PrescriptionFromAnRtfTextIsStoredAsRtf)
{
    const QString nome = coluna(QStringLiteral("select pc_nome from cdpac where pc_mat = '000001'"));
    ASSERT_FALSE(nome.isEmpty());
    // An earlier prescription written as RTF.
    executa(QStringLiteral("insert into cdreceitaexame (rc_mat, rc_medico, rc_data, rc_hora, rc_texto, rc_tipo, "
                           "rc_usuario) values ('000001', '0002', current_date - 3, '10:00', :t, 'R', 'ADM')"),
            {{QStringLiteral("t"), QString::fromUtf8(kRtf)}});
    modelo(QStringLiteral("0051"), QString::fromUtf8(kRtf));
    modelo(QStringLiteral("0052"), QStringLiteral("LINHA 1\r\n@nome"));
    Tfrmreceita j;
    ctl<QLineEdit>(j, "ed_pac")->setText(QStringLiteral("000001"));
    j.show();
    const auto armazenado = [&] {
        const QString t = coluna(QStringLiteral("select rc_texto from cdreceitaexame where rc_usuario = 'MED'"));
        executa(QStringLiteral("delete from cdreceitaexame where rc_usuario = 'MED'"));
        return t;
    };

    // The earlier RTF prescription used as the current one, with a line typed at its end.
    auto* g = ctl<QTableWidget>(j, "DBGrid2");
    ASSERT_EQ(g->rowCount(), 1);
    emit g->cellDoubleClicked(0, 0);
    auto* memo = ctl<QTextEdit>(j, "memo");
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("USO ORAL"));
    ctl<QPushButton>(j, "BitBtn8")->click();
    QString t = armazenado();
    ASSERT_TRUE(richtext::looksLikeRtf(t.toUtf8())) << t.toStdString();
    EXPECT_EQ(richtext::toPlainText(t.toUtf8()), QStringLiteral("Tomar AMOXICILINA 500 mg\n@nome 8/8h\nUSO ORAL"));
    EXPECT_TRUE(negrito(t, QStringLiteral("AMOXICILINA")));

    // An RTF template, placeholders filled: RTF with its bold; a plain template: plain.
    digita(j, "ed_cdreceita", QStringLiteral("51"));
    ctl<QPushButton>(j, "BitBtn8")->click();
    t = armazenado();
    ASSERT_TRUE(richtext::looksLikeRtf(t.toUtf8())) << t.toStdString();
    EXPECT_EQ(richtext::toPlainText(t.toUtf8()), QStringLiteral("Tomar AMOXICILINA 500 mg\n") + nome + " 8/8h");
    EXPECT_TRUE(negrito(t, QStringLiteral("AMOXICILINA")));
    EXPECT_FALSE(negrito(t, nome));

    digita(j, "ed_cdreceita", QStringLiteral("52"));
    ctl<QPushButton>(j, "btgravar")->click();
    EXPECT_EQ(armazenado(), QStringLiteral("LINHA 1\r\n") + nome);
}

}  // namespace formaarmazenada_teste
