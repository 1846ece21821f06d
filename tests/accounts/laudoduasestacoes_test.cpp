// The external attendance report of open account 000801 loaded at one desk while another desk saves
// its report: the older copy writes nothing and is told; the other desk's text stays.
#include "accounts/atendexterno/atendclinicourgencia.h"
#include "accounts/atendexterno/regras/laudoexterno.h"
#include "comum.h"
#include "platform/db/query.h"
#include "platform/ui/memo.h"
#include "support/script.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

// Extends the base fixture with session parameter prm15 set to "01", and lets the tests reread the
// account row straight from the database.
class LaudoDuasEstacoes : public BaseContas {
protected:
    void SetUp() override
    {
        BaseContas::SetUp();
        // Set after the base setup has run, so every test here starts with prm15 at "01".
        sessao().prm15 = QStringLiteral("01");
    }
    // Reads the row again on each call, so the checks after a save see what the database holds,
    // not what the window shows.
    static QVariantMap conta()
    {
        return testing_support::firstRow(DM().bdqhm(),
                                         QStringLiteral("select * from cdcontapc where ctpc_cdatend = '000801'"));
    }
};

}  // namespace

TEST_F(LaudoDuasEstacoes, AnOlderCopyDoesNotOverwriteAnotherDesksReport)
{
    // Shown and made the active window so that focus changes and the mouse clicks below reach it.
    auto d = std::make_unique<Tfrmatendclinicourgencia>();
    d->show();
    QApplication::setActiveWindow(d.get());
    auto* atend = testing_support::child<ui::Edit>(*d, QStringLiteral("ed_atend"));
    atend->setFocus();
    atend->setText(QStringLiteral("801"));
    // The exit is called directly to load the account; the short "801" typed here is the account
    // checked later as '000801'.
    d->ed_atendExit();
    ASSERT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();

    // The other desk reads the account and saves its report.
    AtendimentoExterno outra;
    // A second, separate reader of the same account: the other desk.
    ASSERT_TRUE(outra.abre(QStringLiteral("000801")));
    LaudoExterno l;
    // The report is built from what outra has just read, and this save comes first, so it must
    // succeed.
    l.carregada = l.cdatend = outra.numero();
    l.cqp = QStringLiteral("DOR ABDOMINAL");
    l.chd = QStringLiteral("ULTRASSOM SEM ALTERACOES");
    l.diag = outra.campo(QStringLiteral("ctpc_diag"));
    l.procedsus = outra.campo(QStringLiteral("ctpc_procedsus"));
    l.lida = outra.laudolido();
    ASSERT_TRUE(gravalaudo(l).gravado);

    // Window d still holds the copy it loaded before the other save.
    testing_support::child<ui::Memo>(*d, QStringLiteral("mm_qp"))->setPlainText(QStringLiteral("FEBRE"));
    QTest::mouseClick(testing_support::child<QPushButton>(*d, QStringLiteral("btgravar")), Qt::LeftButton);
    // Exactly one message is expected, and nothing else is said.
    EXPECT_EQ(user.messages, QStringList{QString::fromUtf8(MSG_LAUDO_ALTERADO)});
    EXPECT_EQ(conta().value(QStringLiteral("ctpc_cqp")).toString(), QStringLiteral("DOR ABDOMINAL"));
    EXPECT_EQ(conta().value(QStringLiteral("ctpc_chd")).toString(), QStringLiteral("ULTRASSOM SEM ALTERACOES"));

    // Loaded again, it saves.
    user.messages.clear();
    atend->setFocus();
    atend->setText(QStringLiteral("801"));
    // Loading again picks up the other desk's report, so the same edit now saves silently.
    d->ed_atendExit();
    testing_support::child<ui::Memo>(*d, QStringLiteral("mm_qp"))->setPlainText(QStringLiteral("FEBRE"));
    QTest::mouseClick(testing_support::child<QPushButton>(*d, QStringLiteral("btgravar")), Qt::LeftButton);
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(conta().value(QStringLiteral("ctpc_cqp")).toString(), QStringLiteral("FEBRE"));
}
