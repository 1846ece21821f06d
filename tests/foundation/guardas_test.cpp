// The reminder and parameter windows save over what they read, and never refuse the user's own saves:
// saved twice from one window, saved again after the window was left and opened again, whatever the
// stored row holds by right (lines ended by CR LF or LF alone, trailing blanks, NULL or empty text, a
// second row of parameters from the older program).
#include "foundation/lembrete.h"
#include "foundation/param.h"
#include "foundation/regras/cadprm.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "support/databases.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using testing_support::child;

namespace {

// A label for SCOPED_TRACE and the value bound into the text columns.
struct Guardado {
    const char* nome;
    QVariant valor;
};

// Only the "null" entry is a null QVariant; the parameters test keys off isNull to give prm_05
// NULL as well, and every other entry sets prm_05 to "S" with a trailing blank.
const Guardado kGuardados[] = {
    {"lines ended by CR LF, trailing blanks", QStringLiteral("PRIMEIRA LINHA  \r\nSEGUNDA   \r\n")},
    {"lines ended by LF alone", QStringLiteral("PRIMEIRA\nSEGUNDA")},
    {"null", QVariant(QMetaType(QMetaType::QString))},
    {"empty", QString()},
    {"blanks only", QStringLiteral("   ")},
};

class GuardasFundacao : public ::testing::Test {
protected:
    // Each test starts from a fresh TDM over the workspace and a session reset to the ADM user
    // marked as administrator; TearDown destroys the TDM so the next SetUp can create it again.
    void SetUp() override
    {
        TDM::cria(ws.dir());
        sessao() = Sessao();
        sessao().uscodigo = QStringLiteral("ADM");
        sessao().usadm = QStringLiteral("S");
    }
    void TearDown() override { TDM::destroi(); }
    // First column of the first row as text, read through the main database connection.
    static QString coluna(const QString& sql) { return db::scalar(DM().bdqhm(), sql).toString(); }
    // Focuses the box as a click would and moves to its end before typing through typeText, so the
    // box's own input handling, its limit included, applies, unlike setText.
    static void acrescenta(QPlainTextEdit* e, const QString& texto)
    {
        e->setFocus(Qt::MouseFocusReason);
        e->moveCursor(QTextCursor::End);
        testing_support::typeText(e, texto);
    }
    testing_support::TestWorkspace ws;
    testing_support::ScriptedUser user;
};

}  // namespace

// For each stored value, one window saves twice and each save must end the column with what was
// just typed; a second window, opened on the saved text, must add TRES after DOIS. Messages are
// cleared per value, and any message fails the case.
TEST_F(GuardasFundacao, TheReminderSavesOverWhatItRead)
{
    const QString sql = QStringLiteral("select rp_lembrete from cdresp where rp_codigo = '0001'");
    for (const Guardado& g : kGuardados) {
        SCOPED_TRACE(g.nome);
        user.messages.clear();
        db::execute(DM().bdqhm(), QStringLiteral("update cdresp set rp_lembrete = :l where rp_codigo = '0001'"),
                    {{QStringLiteral("l"), g.valor}});
        {
            Tfrmlembrete l;
            child<QLineEdit>(l, QStringLiteral("ed_medico"))->setText(QStringLiteral("0001"));
            l.show();
            for (const char* texto : {" UM", " DOIS"}) {
                acrescenta(child<QPlainTextEdit>(l, QStringLiteral("texto")), QString::fromLatin1(texto));
                QTest::mouseClick(child<QPushButton>(l, QStringLiteral("btgravar")), Qt::LeftButton);
                EXPECT_TRUE(coluna(sql).endsWith(QString::fromLatin1(texto)));
            }
        }
        Tfrmlembrete l;
        child<QLineEdit>(l, QStringLiteral("ed_medico"))->setText(QStringLiteral("0001"));
        l.show();
        acrescenta(child<QPlainTextEdit>(l, QStringLiteral("texto")), QStringLiteral(" TRES"));
        QTest::mouseClick(child<QPushButton>(l, QStringLiteral("btgravar")), Qt::LeftButton);
        EXPECT_TRUE(coluna(sql).endsWith(QStringLiteral("DOIS TRES")));
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    }
}

// Each stored value is tried alone and beside an extra row with prm_01 'XX'; each time two
// windows, one after the other, append UM and DOIS to the consultation text and leave by btsair,
// which must accept.
TEST_F(GuardasFundacao, TheParametersSaveOverWhatTheyRead)
{
    const QString memo = QStringLiteral("select prm_texto_consulta from cadprm order by rdb$db_key");
    for (const bool duaslinhas : {false, true}) {
        for (const Guardado& g : kGuardados) {
            SCOPED_TRACE(std::string(g.nome) + (duaslinhas ? ", beside another row" : ""));
            user.messages.clear();
            // Every text column the window shows holds the value; a memo and a short code among them.
            db::execute(DM().bdqhm(),
                        QStringLiteral("update cadprm set prm_texto_consulta = :v, prm_texto_cancela = :v, "
                                       "prm_05 = :c"),
                        {{QStringLiteral("v"), g.valor},
                         {QStringLiteral("c"), g.valor.isNull() ? g.valor : QVariant(QStringLiteral("S "))}});
            // Inserted after the update, so the extra row carries only its own consultation text.
            if (duaslinhas)
                db::execute(DM().bdqhm(), QStringLiteral("insert into cadprm (prm_01, prm_texto_consulta) "
                                                         "values ('XX', 'DA LINHA ANTIGA')"));
            for (const char* texto : {" UM", " DOIS"}) {
                Tfrmparametros w;
                w.show();
                QApplication::setActiveWindow(&w);
                child<QTabWidget>(w, QStringLiteral("paginas"))->setCurrentIndex(3);
                acrescenta(child<QPlainTextEdit>(w, QStringLiteral("prm_texto_consulta")), QString::fromLatin1(texto));
                QTest::mouseClick(child<QPushButton>(w, QStringLiteral("btsair")), Qt::LeftButton);
                EXPECT_EQ(w.result(), QDialog::Accepted);
            }
            // The last row is the one the window shows and saves.
            const QList<QVariantMap> linhas = db::rows(DM().bdqhm(), memo);
            ASSERT_EQ(linhas.size(), duaslinhas ? 2 : 1);
            EXPECT_TRUE(linhas.last()
                            .value(QStringLiteral("prm_texto_consulta"))
                            .toString()
                            .endsWith(QStringLiteral("UM DOIS")));
            EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
            // The extra row is deleted so the next value starts from a single row.
            if (duaslinhas)
                db::execute(DM().bdqhm(), QStringLiteral("delete from cadprm where prm_01 = 'XX'"));
        }
    }
}

// The consultation and cancellation texts: a stored text longer than the box is shown and saved whole;
// typing stops at the box's 500 characters.
TEST_F(GuardasFundacao, TheParameterTextsAreSavedWholeAndTypingStopsAtTheLimit)
{
    // guardado is the stored length, digitado what is typed at the end and esperado the saved
    // length: 700 stays 700 with or without an X typed, and 490 takes only 10 of the 20 typed
    // letters, 490 + 10 = 500.
    struct Caso {
        int guardado;
        const char* digitado;
        int esperado;
    };
    const Caso casos[] = {{700, "", 700}, {700, "X", 700}, {490, "ABCDEFGHIJKLMNOPQRST", 500}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.guardado);
        // guardado - 1 T's and a final period, so a text cut at either end fails the size or
        // startsWith check.
        const QString texto = QString(c.guardado - 1, QLatin1Char('T')) + QLatin1Char('.');
        db::execute(DM().bdqhm(), QStringLiteral("update cadprm set prm_texto_consulta = :v, prm_texto_cancela = :v"),
                    {{QStringLiteral("v"), texto}});
        Tfrmparametros w;
        w.show();
        QApplication::setActiveWindow(&w);
        child<QTabWidget>(w, QStringLiteral("paginas"))->setCurrentIndex(3);
        for (const char* nome : {"prm_texto_consulta", "prm_texto_cancela"}) {
            auto* m = child<QPlainTextEdit>(w, QString::fromLatin1(nome));
            EXPECT_EQ(m->toPlainText(), texto);
            acrescenta(m, QString::fromLatin1(c.digitado));
        }
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("btsair")), Qt::LeftButton);
        for (const char* col : {"prm_texto_consulta", "prm_texto_cancela"}) {
            const QString lido = coluna(QStringLiteral("select %1 from cadprm").arg(QString::fromLatin1(col)));
            EXPECT_EQ(lido.size(), c.esperado) << col;
            // The stored text without its period must lead the saved one; in the 490 case the
            // period is followed by the ten letters that fit.
            EXPECT_TRUE(lido.startsWith(texto.left(c.guardado - 1))) << col;
        }
    }
}

// A stored text comes back byte for byte, its no-break spaces and CR LF included; the box's own menu
// pastes no more than the limit, whatever the pasted signs become.
TEST_F(GuardasFundacao, TheParameterTextsComeBackAsStoredAndTheMenuPasteKeepsTheLimit)
{
    // 449 characters, under the 500 limit: accented letters, CR LF line ends and a no-break space,
    // then 400 T's, compared exactly after the window saves.
    const QString guardado = QStringLiteral("Sua consulta está confirmada.\r\nTraga\u00a0documento.\r\n") +
                             QString(400, QLatin1Char('T'));
    db::execute(DM().bdqhm(), QStringLiteral("update cadprm set prm_texto_consulta = :v, prm_texto_cancela = :c"),
                {{QStringLiteral("v"), guardado}, {QStringLiteral("c"), QString(490, QLatin1Char('C'))}});
    {
        Tfrmparametros w;
        w.show();
        QApplication::setActiveWindow(&w);
        child<QTabWidget>(w, QStringLiteral("paginas"))->setCurrentIndex(3);
        auto* cancela = child<QPlainTextEdit>(w, QStringLiteral("prm_texto_cancela"));
        cancela->setFocus(Qt::MouseFocusReason);
        cancela->moveCursor(QTextCursor::End);
        // The cancellation box holds 490 C's, leaving 10 places; each pasted sign is saved as the
        // two characters "->", so five of the 300 fit and the saved text is 500 long.
        QApplication::clipboard()->setText(QString(300, QChar(0x2192)));
        // pasteFromMenu goes through the box's context menu, a path the limit must cover as well
        // as typing.
        ASSERT_TRUE(testing_support::pasteFromMenu(cancela));
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("btsair")), Qt::LeftButton);
    }
    EXPECT_EQ(coluna(QStringLiteral("select prm_texto_consulta from cadprm")), guardado);
    const QString cancela = coluna(QStringLiteral("select prm_texto_cancela from cadprm"));
    EXPECT_EQ(cancela, QString(490, QLatin1Char('C')) + QStringLiteral("->->->->->"));
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
}

// A stored text longer than the box takes from typing, cut or deleted in part or whole and given back by
// an undo (its keys or the box's own menu), after a redo too: saved whole.
TEST_F(GuardasFundacao, AParameterTextCutAndUndoneIsSavedWhole)
{
    using testing_support::TakeOut;
    // 600 characters, 100 over the box's 500 limit.
    const QString texto = QString(599, QLatin1Char('T')) + QLatin1Char('.');
    // Cutting everything and deleting the first ten are undone by the box's menu, cutting the last
    // ten by keys.
    for (const auto& [edicao, pelomenu] : {std::pair{TakeOut::CutAll, true}, std::pair{TakeOut::CutLastTen, false},
                                           std::pair{TakeOut::DeleteFirstTen, true}}) {
        SCOPED_TRACE(int(edicao));
        db::execute(DM().bdqhm(), QStringLiteral("update cadprm set prm_texto_consulta = :v"),
                    {{QStringLiteral("v"), texto}});
        {
            Tfrmparametros w;
            w.show();
            QApplication::setActiveWindow(&w);
            child<QTabWidget>(w, QStringLiteral("paginas"))->setCurrentIndex(3);
            auto* m = child<QPlainTextEdit>(w, QStringLiteral("prm_texto_consulta"));
            m->setFocus(Qt::MouseFocusReason);
            testing_support::takeOut(m, edicao);
            // Undo must bring back all 600 characters, and after a redo and a second undo the box
            // must still hold them; btsair then saves that text.
            ASSERT_TRUE(testing_support::undo(m, pelomenu));
            EXPECT_EQ(m->toPlainText(), texto);
            ASSERT_TRUE(testing_support::redo(m, pelomenu));
            ASSERT_TRUE(testing_support::undo(m, pelomenu));
            EXPECT_EQ(m->toPlainText(), texto);
            QTest::mouseClick(child<QPushButton>(w, QStringLiteral("btsair")), Qt::LeftButton);
        }
        EXPECT_EQ(coluna(QStringLiteral("select prm_texto_consulta from cadprm")), texto);
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    }
}

// Refused because another workstation saved meanwhile, the window says to leave: "&Sair" then leaves,
// writing nothing over the other's save.
TEST_F(GuardasFundacao, AfterARefusedSaveSairLeaves)
{
    // The window is shown, and so reads the row, before the other workstation's update, so its
    // save finds the row changed.
    Tfrmparametros w;
    w.show();
    QApplication::setActiveWindow(&w);
    db::execute(DM().bdqhm(), QStringLiteral("update cadprm set prm_07 = 'DA OUTRA ESTACAO'"));
    auto* razao = child<QLineEdit>(w, QStringLiteral("prm_07"));
    razao->setText(QStringLiteral("DESTA ESTACAO"));
    // The first btsair is refused with the single MSG_PARAMETROS_ALTERADOS message and the window
    // stays open; the second closes it with no new message and the other station's prm_07 kept.
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("btsair")), Qt::LeftButton);
    EXPECT_EQ(user.messages, QStringList{QString::fromUtf8(cadprm::MSG_PARAMETROS_ALTERADOS)});
    EXPECT_TRUE(w.isVisible());
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("btsair")), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(user.messages.size(), 1);
    EXPECT_EQ(coluna(QStringLiteral("select prm_07 from cadprm")), QStringLiteral("DA OUTRA ESTACAO"));
    // Opened again, the window saves.
    Tfrmparametros d;
    d.show();
    QApplication::setActiveWindow(&d);
    child<QLineEdit>(d, QStringLiteral("prm_07"))->setText(QStringLiteral("DESTA ESTACAO"));
    QTest::mouseClick(child<QPushButton>(d, QStringLiteral("btsair")), Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(coluna(QStringLiteral("select prm_07 from cadprm")), QStringLiteral("DESTA ESTACAO"));
}

// With no parameter row, "Salvar" has nowhere to write the logo: it does not say it was saved, and the
// row that "&Sair" inserts carries it.
TEST_F(GuardasFundacao, ALogoSavedWithNoRowGoesInWithTheRow)
{
    // Starts with no cadprm row at all; the BMP file's bytes are kept to compare with the blob
    // stored later.
    db::execute(DM().bdqhm(), QStringLiteral("delete from cadprm"));
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::blue);
    const QString arquivo = ws.dir() + QStringLiteral("/logo.bmp");
    ASSERT_TRUE(img.save(arquivo, "BMP"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray figura = f.readAll();
    Tfrmparametros w;
    w.show();
    QApplication::setActiveWindow(&w);
    // fileAnswers supplies the path that the file dialog opened by btselecione returns.
    user.fileAnswers.push_back(arquivo);
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("btselecione")), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("btsalvar")), Qt::LeftButton);
    // btsalvar shows exactly one message, and it must not be the success text, since there is no
    // row to write the image into.
    ASSERT_EQ(user.messages.size(), 1);
    EXPECT_NE(user.messages.first(), QStringLiteral("Imagem gravada com sucesso "));
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("btsair")), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    // btsair inserts a single row whose prm_imagem holds exactly the file's bytes.
    const QList<QVariantMap> linhas = db::rows(DM().bdqhm(), QStringLiteral("select prm_imagem from cadprm"));
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas.first().value(QStringLiteral("prm_imagem")).toByteArray(), figura);
}

// A reminder longer than the box, written elsewhere, is shown and saved whole; typing adds nothing to it.
TEST_F(GuardasFundacao, ALongReminderIsSavedWhole)
{
    const QString sql = QStringLiteral("select rp_lembrete from cdresp where rp_codigo = '0001'");
    // 3500 characters written straight to the column, longer than the box.
    const QString longo = QString(3499, QLatin1Char('L')) + QLatin1Char('.');
    db::execute(DM().bdqhm(), QStringLiteral("update cdresp set rp_lembrete = :l where rp_codigo = '0001'"),
                {{QStringLiteral("l"), longo}});
    // Each pass opens a new window that must show the whole text; saving with nothing typed or
    // with an X typed leaves the column equal to longo.
    for (const char* digitado : {"", "X"}) {
        SCOPED_TRACE(digitado);
        Tfrmlembrete l;
        child<QLineEdit>(l, QStringLiteral("ed_medico"))->setText(QStringLiteral("0001"));
        l.show();
        QApplication::setActiveWindow(&l);
        EXPECT_EQ(child<QPlainTextEdit>(l, QStringLiteral("texto"))->toPlainText(), longo);
        acrescenta(child<QPlainTextEdit>(l, QStringLiteral("texto")), QString::fromLatin1(digitado));
        QTest::mouseClick(child<QPushButton>(l, QStringLiteral("btgravar")), Qt::LeftButton);
        EXPECT_EQ(coluna(sql), longo);
    }
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
}

// The window's own logo save is not another workstation's: the row edited after it is saved by "&Sair".
TEST_F(GuardasFundacao, ParametersSavedAfterTheWindowsOwnLogo)
{
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::green);
    const QString arquivo = ws.dir() + QStringLiteral("/logo.bmp");
    ASSERT_TRUE(img.save(arquivo, "BMP"));
    Tfrmparametros w;
    w.show();
    QApplication::setActiveWindow(&w);
    // Two logo saves from this window, each answered with the success message; they must not count
    // as another workstation's change when btsair saves the row afterwards.
    for (int vez = 0; vez < 2; ++vez) {
        user.fileAnswers.push_back(arquivo);
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("btselecione")), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("btsalvar")), Qt::LeftButton);
    }
    child<QLineEdit>(w, QStringLiteral("prm_07"))->setText(QStringLiteral("DEPOIS DO LOGO"));
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("btsair")), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    // Exactly two messages, both the success text, so the btsair save was not refused; no row is
    // left without an image.
    EXPECT_EQ(user.messages, QStringList(2, QStringLiteral("Imagem gravada com sucesso ")));
    EXPECT_EQ(coluna(QStringLiteral("select prm_07 from cadprm")), QStringLiteral("DEPOIS DO LOGO"));
    EXPECT_FALSE(coluna(QStringLiteral("select count(*) from cadprm where prm_imagem is null")).toInt());
}
