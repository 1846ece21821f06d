// A button pressed by its accelerator or a click leaves the focused field first: the field's exit runs
// before the button acts, and an exit that refuses what was typed (a message, the field emptied, the
// focus kept or sent elsewhere) leaves the button unpressed. Buttons that share a letter: the save.
#include "platform/ui/atalho.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

#include "support/script.h"

namespace {

// What the field's exit does with the text typed.
enum class SaidaCampo { Aceita, Completa, Mensagem, Limpa, MantemFoco, FocoNoOutro };

// A window with the field just typed, another field, and "&Gravar"; every step logged in order.
struct JanelaAtalho {
    QWidget janela;
    ui::Edit* campo = new ui::Edit(&janela);
    ui::Edit* outro = new ui::Edit(&janela);
    QPushButton* gravar = new QPushButton(QStringLiteral("&Gravar"), &janela);
    QStringList passos;
    SaidaCampo saida = SaidaCampo::Aceita;

    JanelaAtalho()
    {
        auto* l = new QVBoxLayout(&janela);
        l->addWidget(campo);
        l->addWidget(outro);
        l->addWidget(gravar);
        gravar->setAutoDefault(false);
        QObject::connect(campo, &ui::Edit::exited, campo, [this] {
            passos << QStringLiteral("saída");
            switch (saida) {
            case SaidaCampo::Aceita:
                break;
            case SaidaCampo::Completa:
                campo->setText(campo->text().rightJustified(4, QLatin1Char('0')));
                break;
            case SaidaCampo::Mensagem:
                ui::mensagem(QStringLiteral("Hora Inválida !"), ui::MessageKind::Warning);
                break;
            case SaidaCampo::Limpa:
                campo->clear();
                break;
            case SaidaCampo::MantemFoco:
                campo->setFocus();
                break;
            case SaidaCampo::FocoNoOutro:
                outro->setFocus();
                break;
            }
        });
        QObject::connect(gravar, &QPushButton::clicked, gravar, [this] { passos << QStringLiteral("gravar"); });
        janela.show();
        QApplication::setActiveWindow(&janela);
    }
    void digita(const QString& t)
    {
        testing_support::typeInPlace(campo, t);
        passos.clear();
    }
};

struct CasoAtalho {
    const char* nome;
    SaidaCampo saida;
    bool grava;
};

const CasoAtalho kCasosAtalho[] = {
    {"aceita", SaidaCampo::Aceita, true},
    {"completa", SaidaCampo::Completa, true},
    {"mensagem", SaidaCampo::Mensagem, false},
    {"limpa", SaidaCampo::Limpa, false},
    {"mantem o foco", SaidaCampo::MantemFoco, false},
    {"foco em outro campo", SaidaCampo::FocoNoOutro, false},
};

TEST(Acelerador, RunsTheExitFirstAndPressesOnlyWhenTheExitLetsGo)
{
    for (const CasoAtalho& c : kCasosAtalho) {
        SCOPED_TRACE(c.nome);
        testing_support::ScriptedUser user;
        JanelaAtalho j;
        j.saida = c.saida;
        j.digita(QStringLiteral("12"));
        ASSERT_TRUE(testing_support::pressAccelerator(j.campo, Qt::Key_G));
        const QStringList esperado = c.grava ? QStringList{QStringLiteral("saída"), QStringLiteral("gravar")}
                                             : QStringList{QStringLiteral("saída")};
        EXPECT_EQ(j.passos, esperado);
        if (c.saida == SaidaCampo::Completa)
            EXPECT_EQ(j.campo->text(), QStringLiteral("0012"));
        if (c.grava)
            EXPECT_TRUE(j.gravar->hasFocus()) << "the focus went to the button, as a click sends it";
        EXPECT_EQ(user.messages.size(), c.saida == SaidaCampo::Mensagem ? 1 : 0);
    }
}

TEST(Acelerador, AClickFollowsTheSameRule)
{
    for (const CasoAtalho& c : kCasosAtalho) {
        SCOPED_TRACE(c.nome);
        testing_support::ScriptedUser user;
        JanelaAtalho j;
        j.saida = c.saida;
        j.digita(QStringLiteral("12"));
        QTest::mouseClick(j.gravar, Qt::LeftButton);
        const QStringList esperado = c.grava ? QStringList{QStringLiteral("saída"), QStringLiteral("gravar")}
                                             : QStringList{QStringLiteral("saída")};
        EXPECT_EQ(j.passos, esperado);
    }
}

TEST(Acelerador, AfterARefusalTheNextPressActs)
{
    testing_support::ScriptedUser user;
    JanelaAtalho j;
    j.saida = SaidaCampo::Mensagem;
    j.digita(QStringLiteral("2561"));
    ASSERT_TRUE(testing_support::pressAccelerator(j.campo, Qt::Key_G));
    EXPECT_EQ(j.passos, QStringList{QStringLiteral("saída")});
    // The message left the focus on the button: the user presses it again, knowingly.
    ASSERT_TRUE(testing_support::pressAccelerator(j.gravar, Qt::Key_G));
    EXPECT_EQ(j.passos, (QStringList{QStringLiteral("saída"), QStringLiteral("gravar")}));
}

TEST(Acelerador, AnEmptiedMaskedFieldCountsAsEmptied)
{
    testing_support::ScriptedUser user;
    JanelaAtalho j;
    j.campo->setInputMask(QStringLiteral("99:99"));
    j.saida = SaidaCampo::Limpa;
    j.digita(QStringLiteral("2561"));
    ASSERT_TRUE(testing_support::pressAccelerator(j.campo, Qt::Key_G));
    EXPECT_EQ(j.passos, QStringList{QStringLiteral("saída")});
}

// A speed button takes no focus: its click leaves the field as it is, and so does its accelerator.
TEST(Acelerador, ASpeedButtonLeavesTheFocusWhereItIs)
{
    testing_support::ScriptedUser user;
    JanelaAtalho j;
    auto* nova = new QToolButton(&j.janela);
    nova->setText(QStringLiteral("&Nova Pesquisa"));
    nova->setFocusPolicy(Qt::NoFocus);
    nova->show();
    QObject::connect(nova, &QToolButton::clicked, nova, [&j] { j.passos << QStringLiteral("nova"); });
    j.digita(QStringLiteral("12"));
    ASSERT_TRUE(testing_support::pressAccelerator(j.campo, Qt::Key_N));
    EXPECT_EQ(j.passos, QStringList{QStringLiteral("nova")});
    EXPECT_TRUE(j.campo->hasFocus());
}

// Buttons of one window that share a letter: Qt alone only moves the focus among them.
TEST(Acelerador, ASharedLetterPressesTheWindowsSave)
{
    struct ParAtalho {
        const char* nome;
        QStringList legendas;  // in the window's tab order
        int pressionado;
    };
    const ParAtalho pares[] = {
        // The requisition: the exam list's "&G" comes before the window's "&Gravar".
        {"letra só antes", {QStringLiteral("&G"), QStringLiteral("&Gravar"), QStringLiteral("&Sair")}, 1},
        // The confirmation: "&Gravar" before "&Guia TISS" in the button bar.
        {"comandos", {QStringLiteral("&Gravar"), QStringLiteral("&Imprimir"), QStringLiteral("&Guia TISS")}, 0},
    };
    for (const ParAtalho& p : pares) {
        SCOPED_TRACE(p.nome);
        testing_support::ScriptedUser user;
        JanelaAtalho j;
        j.gravar->hide();
        QList<QPushButton*> botoes;
        QStringList clicados;
        for (const QString& legenda : p.legendas) {
            auto* b = new QPushButton(legenda, &j.janela);
            b->setAutoDefault(false);
            j.janela.layout()->addWidget(b);
            b->show();
            QObject::connect(b, &QPushButton::clicked, b, [&clicados, legenda] { clicados << legenda; });
            botoes << b;
        }
        j.digita(QStringLiteral("12"));
        for (int vez = 0; vez < 2; ++vez)
            ASSERT_TRUE(testing_support::pressAccelerator(QApplication::focusWidget(), Qt::Key_G));
        // Pressed twice, the same button both times.
        EXPECT_EQ(clicados, QStringList(2, p.legendas.at(p.pressionado)));
        EXPECT_EQ(j.passos.count(QStringLiteral("saída")), 1);
        EXPECT_EQ(ui::escolhebotao({botoes.begin(), botoes.end()}), botoes.at(p.pressionado));
    }
}

// A shared letter is refused with the rest: the exit that refuses leaves the save unpressed.
TEST(Acelerador, ASharedLetterWaitsForTheExitToo)
{
    testing_support::ScriptedUser user;
    JanelaAtalho j;
    auto* guia = new QPushButton(QStringLiteral("&Guia TISS"), &j.janela);
    j.janela.layout()->addWidget(guia);
    guia->show();
    QObject::connect(guia, &QPushButton::clicked, guia, [&j] { j.passos << QStringLiteral("guia"); });
    j.saida = SaidaCampo::Mensagem;
    j.digita(QStringLiteral("2561"));
    ASSERT_TRUE(testing_support::pressAccelerator(j.campo, Qt::Key_G));
    EXPECT_EQ(j.passos, QStringList{QStringLiteral("saída")});
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Hora Inválida !")});
}

}  // namespace
