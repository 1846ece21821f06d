// Every window the program opens by its class name, opened empty on the demo databases: with the focus
// in each of its line fields, each accelerator of the window runs that field's exit before its button
// is pressed (or the exit refuses and the button stays up). The buttons' own work never runs here:
// their signals are blocked, so only the order of leaving and pressing is seen.
#include "programa.h"
#include "support/databases.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimerEvent>
#include <iostream>
#include <map>
#include <set>

namespace {

// Sees the field leave: whether it did, and whether a button of the key was already down then.
class Sonda : public QObject {
public:
    Sonda(QLineEdit* campo, const QList<QPointer<QAbstractButton>>& botoes) : m_botoes(botoes)
    {
        campo->installEventFilter(this);
    }
    bool saiu = false;
    bool apertadoantes = false;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut && !saiu) {
            const auto motivo = static_cast<QFocusEvent*>(e)->reason();
            if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) {
                saiu = true;
                apertadoantes = algumapertado(m_botoes);
            }
        }
        return false;
    }

public:
    static bool algumapertado(const QList<QPointer<QAbstractButton>>& botoes)
    {
        for (const auto& b : botoes)
            if (b && b->isDown())
                return true;
        return false;
    }

private:
    QList<QPointer<QAbstractButton>> m_botoes;
};

// Ends a button's animated press at once (its signals are blocked: nothing runs), so that the next
// accelerator presses it again.
void terminapressao(QAbstractButton* b)
{
    if (!b)
        return;
    for (const auto& t : QAbstractEventDispatcher::instance()->registeredTimers(b)) {
        QTimerEvent e(t.timerId);
        QCoreApplication::sendEvent(b, &e);
    }
}

bool campodelinha(const QLineEdit* e, const QWidget* janela)
{
    return e->window() == janela && e->isVisible() && e->isEnabled() && !e->isReadOnly() &&
           (e->focusPolicy() & Qt::ClickFocus) && !qobject_cast<QAbstractSpinBox*>(e->parentWidget()) &&
           !qobject_cast<QComboBox*>(e->parentWidget());
}

struct Contagem {
    int janelas = 0, campos = 0, pares = 0, apertados = 0, recusados = 0, rapidos = 0;
    QStringList naoabertas, falhas;
};

void percorre(const QString& classe, Contagem& c)
{
    std::unique_ptr<QDialog> j;
    try {
        j = criajanela(classe);
    } catch (const std::exception& e) {
        c.naoabertas << classe + QStringLiteral(": ") + QString::fromUtf8(e.what());
        return;
    }
    if (!j) {
        c.naoabertas << classe + QStringLiteral(": not created");
        return;
    }
    QPointer<QDialog> guarda = j.get();
    j->show();
    QApplication::setActiveWindow(j.get());
    QCoreApplication::processEvents();
    if (!guarda) {
        (void)j.release();  // it deleted itself
        c.naoabertas << classe + QStringLiteral(": closes itself when opened empty");
        return;
    }
    if (!j->isVisible()) {
        c.naoabertas << classe + QStringLiteral(": closes itself when opened empty");
        return;
    }
    ++c.janelas;
    // Every button of the window pressed for nothing: only the order is looked at.
    for (QAbstractButton* b : j->findChildren<QAbstractButton*>())
        b->blockSignals(true);
    std::map<QString, QList<QPointer<QAbstractButton>>> teclas;
    for (QAbstractButton* b : j->findChildren<QAbstractButton*>()) {
        if (b->window() != j.get() || !b->isVisible() || !b->isEnabled() || b->shortcut().isEmpty())
            continue;
        if (b->focusPolicy() == Qt::NoFocus) {
            ++c.rapidos;  // a speed button leaves the focus where it is, click or key
            continue;
        }
        teclas[b->shortcut().toString()] << b;
    }
    QList<QPointer<QLineEdit>> campos;
    for (QLineEdit* e : j->findChildren<QLineEdit*>())
        if (campodelinha(e, j.get()))
            campos << e;
    for (const QPointer<QLineEdit>& campo : campos) {
        if (!guarda || !guarda->isVisible())
            break;
        if (!campo || !campodelinha(campo, j.get()))
            continue;
        ++c.campos;
        for (const auto& [tecla, botoes] : teclas) {
            if (!guarda || !guarda->isVisible() || !campo)
                break;
            for (const auto& b : botoes)
                terminapressao(b);
            QApplication::setActiveWindow(j.get());
            campo->setFocus(Qt::MouseFocusReason);
            if (!campo->hasFocus())
                continue;  // an exit sent the focus elsewhere
            Sonda sonda(campo, botoes);
            const QKeyCombination k = QKeySequence::fromString(tecla)[0];
            QTest::keyClick(campo, k.key(), k.keyboardModifiers());
            if (campo)
                campo->removeEventFilter(&sonda);
            ++c.pares;
            const bool apertado = Sonda::algumapertado(botoes);
            const QString onde = classe + QLatin1Char(' ') + (campo ? campo->objectName() : QStringLiteral("?")) +
                                 QLatin1Char(' ') + tecla;
            if (apertado && (!sonda.saiu || sonda.apertadoantes))
                c.falhas << onde;
            else if (apertado)
                ++c.apertados;
            else if (sonda.saiu)
                ++c.recusados;
        }
    }
    if (guarda)
        for (QAbstractButton* b : guarda->findChildren<QAbstractButton*>())
            terminapressao(b);
    if (guarda)
        guarda->hide();
    if (!guarda)
        (void)j.release();
}

}  // namespace

TEST(Aceleradores, EveryWindowLeavesTheFocusedFieldBeforeAButtonActs)
{
    testing_support::TestWorkspace ws;
    testing_support::ScriptedUser user;
    programa::entracomoadministrador(ws.dir());
    const std::set<QString> classes = programa::registradas();
    ASSERT_GT(classes.size(), 100u);
    Contagem c;
    for (const QString& classe : classes) {
        if (!janeladisponivel(classe))
            continue;  // a stand-in of a test, or a window of another program
        SCOPED_TRACE(classe.toStdString());
        percorre(classe, c);
    }
    std::cout << "windows walked " << c.janelas << ", line fields " << c.campos << ", field x accelerator " << c.pares
              << " (pressed after the exit " << c.apertados << ", refused by the exit " << c.recusados
              << "), speed buttons left as clicked " << c.rapidos << "\n";
    for (const QString& n : c.naoabertas)
        std::cout << "not walked: " << n.toStdString() << "\n";
    EXPECT_TRUE(c.falhas.isEmpty()) << "pressed without leaving the field: "
                                    << c.falhas.join(QStringLiteral(", ")).toStdString();
    EXPECT_GT(c.janelas, 100);
    EXPECT_GT(c.apertados, 500);
    TDM::destroi();
}
