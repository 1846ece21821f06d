// A window's opening runs when the program shows it, and its return runs when the user comes to it
// from another window of the program: never when it comes back from the task bar or another program.
#include "platform/ui/janela.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QShowEvent>

namespace {

class Contada : public ui::Janela {
public:
    int aberturas = 0, ativacoes = 0;

protected:
    void abertura() override { ++aberturas; }
    void ativacao() override { ++ativacoes; }
};

void processa() { QCoreApplication::processEvents(); }

}  // namespace

TEST(CicloJanela, OpensWhenShownByTheProgramOnly)
{
    Contada j;
    j.show();
    processa();
    EXPECT_EQ(j.aberturas, 1);
    j.setWindowState(Qt::WindowMinimized);
    processa();
    j.setWindowState(Qt::WindowNoState);
    processa();
    EXPECT_EQ(j.aberturas, 1) << "restored from the task bar";
    QShowEvent outra;
    QApplication::sendEvent(&j, &outra);
    EXPECT_EQ(j.aberturas, 1) << "a show while it stands open";
    j.hide();
    j.show();
    processa();
    EXPECT_EQ(j.aberturas, 2) << "shown again by the program";
}

TEST(CicloJanela, ReturnsOnlyFromAnotherWindowOfTheProgram)
{
    Contada j;
    j.show();
    QApplication::setActiveWindow(&j);
    processa();
    EXPECT_EQ(j.ativacoes, 1) << "its first activation";

    // The user goes to another program and comes back, however the system tells it.
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(&j);
    processa();
    EXPECT_EQ(j.ativacoes, 1);
    QEvent sai(QEvent::WindowDeactivate), volta(QEvent::WindowActivate);
    QApplication::sendEvent(&j, &sai);
    QApplication::sendEvent(&j, &volta);
    EXPECT_EQ(j.ativacoes, 1);
    j.setWindowState(Qt::WindowMinimized);
    processa();
    j.setWindowState(Qt::WindowNoState);
    QApplication::setActiveWindow(&j);
    processa();
    EXPECT_EQ(j.ativacoes, 1) << "back from the task bar";

    // Another window of the program took the activation and gave it back.
    {
        Contada outra;
        outra.show();
        QApplication::setActiveWindow(&outra);
        processa();
        QApplication::setActiveWindow(&j);
        processa();
        EXPECT_EQ(j.ativacoes, 2);
    }
    // Even when that window is gone by then.
    {
        auto outra = std::make_unique<Contada>();
        outra->show();
        QApplication::setActiveWindow(outra.get());
        processa();
        outra.reset();
        QApplication::setActiveWindow(&j);
        processa();
        EXPECT_EQ(j.ativacoes, 3);
    }
}
