// The reminder and parameter windows save over what they read, and never refuse the user's own saves:
// saved twice from one window, saved again after the window was left and opened again, whatever the
// stored row holds by right (lines ended by CR LF or LF alone, trailing blanks, NULL or empty text, a
// second row of parameters from the older program).
#include "foundation/lembrete.h"
#include "foundation/param.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "support/databases.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using testing_support::child;

namespace {

struct Guardado {
    const char* nome;
    QVariant valor;
};

const Guardado kGuardados[] = {
    {"lines ended by CR LF, trailing blanks", QStringLiteral("PRIMEIRA LINHA  \r\nSEGUNDA   \r\n")},
    {"lines ended by LF alone", QStringLiteral("PRIMEIRA\nSEGUNDA")},
    {"null", QVariant(QMetaType(QMetaType::QString))},
    {"empty", QString()},
    {"blanks only", QStringLiteral("   ")},
};

class GuardasFundacao : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDM::cria(ws.dir());
        sessao() = Sessao();
        sessao().uscodigo = QStringLiteral("ADM");
        sessao().usadm = QStringLiteral("S");
    }
    void TearDown() override { TDM::destroi(); }
    static QString coluna(const QString& sql) { return db::scalar(DM().bdqhm(), sql).toString(); }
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
            if (duaslinhas)
                db::execute(DM().bdqhm(), QStringLiteral("delete from cadprm where prm_01 = 'XX'"));
        }
    }
}
