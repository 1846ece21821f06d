// The calling-panel dialog writes the codes that the waiting room's panel display reads.
#include "attendance/alteraordematend.h"
#include "attendance/registro.h"
#include "comum.h"
#include "support/databases.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace atendimento_teste;
using testing_support::ScriptedUser;
using testing_support::TestWorkspace;

class Painel : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDM::cria(ws.dir());
        entracomomedico();
        Tfrmalteraordematend::pausachamada = 0;
    }
    void TearDown() override { TDM::destroi(); }
    // Confirms choice `escolha` for visit `reg`; returns whether the dialog closed.
    bool confirma(int reg, const char* escolha, const QString& hora = QStringLiteral("09:00"))
    {
        Tfrmalteraordematend d;
        testing_support::child<QLineEdit>(d, QStringLiteral("ed_reg"))->setText(reg ? QString::number(reg) : QString());
        testing_support::child<ui::TimeField>(d, QStringLiteral("ed_hora"))->setText(hora);
        d.show();
        testing_support::child<QRadioButton>(d, QString::fromLatin1(escolha))->click();
        testing_support::child<QPushButton>(d, QStringLiteral("btconfirmar"))->click();
        return d.result() == QDialog::Accepted;
    }
    TestWorkspace ws;
    ScriptedUser user;
};

TEST_F(Painel, EachChoiceWritesItsCode)
{
    const struct {
        const char* escolha;
        const char* codigo;
        const char* status;
    } casos[] = {
        {"rbchamar", "1", "1"},
        {"rbematendimento", "2", "2"},
        {"rbaguardar", "3", "3"},
        {"rbtirar", "", "4"},
    };
    for (const auto& c : casos) {
        EXPECT_TRUE(confirma(5, c.escolha));
        EXPECT_EQ(senha(5), QString::fromLatin1(c.codigo));
        EXPECT_EQ(sessao().regpainel, QStringLiteral("5"));
        EXPECT_EQ(sessao().statuspainel, QString::fromLatin1(c.status));
        EXPECT_EQ(estado(5), QStringLiteral("2"));
    }
    // Off the panel is the empty text, not a null.
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from cdhistp where hp_registro = 5 and hp_senha = ''")),
              QStringLiteral("1"));
}

TEST_F(Painel, CallingAnotherVisitClearsThePreviousOne)
{
    EXPECT_TRUE(confirma(3, "rbchamar"));
    EXPECT_TRUE(user.messages.isEmpty());
    EXPECT_TRUE(confirma(3, "rbchamar"));
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Status já está ativo no painel")});
    EXPECT_EQ(senha(3), QStringLiteral("1"));
    EXPECT_TRUE(confirma(5, "rbchamar"));
    EXPECT_EQ(senha(3), QString());
    EXPECT_EQ(senha(5), QStringLiteral("1"));
    EXPECT_EQ(sessao().regpainel, QStringLiteral("5"));
}

TEST_F(Painel, CallAgainLeavesAndReturnsWithoutHoldingTheProgram)
{
    EXPECT_TRUE(confirma(8, "rbchamar"));
    EXPECT_EQ(estado(8), QStringLiteral("1"));
    EXPECT_TRUE(confirma(8, "rbchamarnovamente"));
    EXPECT_EQ(senha(8), QString()) << "off the panel during the pause";
    EXPECT_EQ(estado(8), QStringLiteral("2"));
    EXPECT_TRUE(user.messages.isEmpty()) << "said by the second call, after the pause";
    QCoreApplication::processEvents();
    EXPECT_EQ(senha(8), QStringLiteral("1"));
    EXPECT_EQ(sessao().statuspainel, QStringLiteral("1"));
    // The visit was already called from here: the second call says so, as a second "Chamar paciente".
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Status já está ativo no painel")});
    user.messages.clear();
    // Called again once more: the same.
    EXPECT_TRUE(confirma(8, "rbchamarnovamente"));
    QCoreApplication::processEvents();
    EXPECT_EQ(senha(8), QStringLiteral("1"));
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Status já está ativo no painel")});
}

// Calling again puts the visit back to waiting whatever its state: an attended one returns to the
// desk's waiting list.
TEST_F(Painel, CallAgainSendsAnAttendedVisitBackToWaiting)
{
    ASSERT_EQ(estado(1), QStringLiteral("4"));
    Tfrmalteraordematend d;
    testing_support::child<QLineEdit>(d, QStringLiteral("ed_reg"))->setText(QStringLiteral("1"));
    d.show();
    testing_support::child<QRadioButton>(d, QStringLiteral("rbchamarnovamente"))->click();
    testing_support::child<QPushButton>(d, QStringLiteral("btconfirmar"))->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(estado(1), QStringLiteral("2"));
    EXPECT_EQ(senha(1), QString());
    QCoreApplication::processEvents();
    EXPECT_EQ(estado(1), QStringLiteral("2"));
    EXPECT_EQ(senha(1), QStringLiteral("1"));
    EXPECT_TRUE(user.messages.isEmpty()) << "not on the panel before";
}

TEST_F(Painel, FailuresAndExits)
{
    // A desk with no clicked visit hands over an empty register.
    EXPECT_TRUE(confirma(0, "rbchamar"));
    EXPECT_EQ(user.messages.value(0), QStringLiteral("Atualização NÃO realizada !"));
    EXPECT_FALSE(confirma(0, "rbchamarnovamente")) << "stays open";
    EXPECT_EQ(user.messages.size(), 2);

    // A register left by another window that is not a number rolls the whole call back.
    sessao().regpainel = QStringLiteral("ABC");
    EXPECT_TRUE(confirma(5, "rbchamar"));
    EXPECT_EQ(senha(5), QString());
    EXPECT_EQ(sessao().regpainel, QStringLiteral("ABC"));

    // "Sair" changes nothing.
    {
        Tfrmalteraordematend d;
        testing_support::child<QLineEdit>(d, QStringLiteral("ed_reg"))->setText(QStringLiteral("5"));
        d.show();
        testing_support::child<QPushButton>(d, QStringLiteral("btsair"))->click();
        EXPECT_EQ(senha(5), QString());
    }
    // A blank time takes the server's; an empty mask at confirmation is refused.
    {
        Tfrmalteraordematend d;
        testing_support::child<QLineEdit>(d, QStringLiteral("ed_reg"))->setText(QStringLiteral("5"));
        d.show();
        EXPECT_EQ(testing_support::child<ui::TimeField>(d, QStringLiteral("ed_hora"))->text().size(), 5);
        testing_support::child<ui::TimeField>(d, QStringLiteral("ed_hora"))->clear();
        d.btconfirmarClick();
        EXPECT_EQ(user.messages.last(), QStringLiteral("Informe a hora"));
        EXPECT_EQ(d.result(), 0);
    }
}

// The second call of "Chamar novamente" writes only its own visit; calling another visit before the
// pause is over cancels it, so the visit now on the panel keeps its code.
TEST_F(Painel, NewCallCancelsTheWaitingSecondCall)
{
    EXPECT_TRUE(confirma(3, "rbchamar"));
    EXPECT_TRUE(confirma(8, "rbchamarnovamente"));
    EXPECT_TRUE(chamadapendenteativa());
    EXPECT_TRUE(confirma(5, "rbchamar"));
    EXPECT_FALSE(chamadapendenteativa());
    QCoreApplication::processEvents();
    EXPECT_EQ(senha(5), QStringLiteral("1")) << "the visit called last stays on the panel";
    EXPECT_EQ(senha(8), QString()) << "the cancelled second call wrote nothing";
    EXPECT_EQ(senha(3), QString());
    EXPECT_EQ(sessao().regpainel, QStringLiteral("5"));

    // Left alone, the second call puts its visit back and takes off the one called before it.
    EXPECT_TRUE(confirma(8, "rbchamarnovamente"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(chamadapendenteativa());
    EXPECT_EQ(senha(8), QStringLiteral("1"));
    EXPECT_EQ(senha(5), QString());
    EXPECT_EQ(sessao().regpainel, QStringLiteral("8"));
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
}
