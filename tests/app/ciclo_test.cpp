// Every window the program opens by its class name, opened empty on the demo databases, with text in
// its boxes as if typed: minimised and restored from the task bar, left for another program and
// returned to, it shows what it showed, and says and opens nothing new. Its opening ran once.
#include "programa.h"
#include "support/ciclo.h"
#include "support/databases.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <iostream>
#include <set>

namespace ciclo {

bool editavel(const QWidget* w, const QWidget* janela)
{
    return w->window() == janela && w->isEnabled() && !qobject_cast<QAbstractSpinBox*>(w->parentWidget()) &&
           !qobject_cast<QComboBox*>(w->parentWidget());
}

// Text in every editable box, as a user would leave it (the window's own reactions to a change are
// not what is looked at here: signals stay quiet).
void preenche(QDialog& j)
{
    for (QLineEdit* e : j.findChildren<QLineEdit*>()) {
        if (!editavel(e, &j) || e->isReadOnly() || !e->inputMask().isEmpty())
            continue;
        const QSignalBlocker b(e);
        e->setText(e->text() + QStringLiteral("7"));
    }
    for (QPlainTextEdit* e : j.findChildren<QPlainTextEdit*>()) {
        if (!editavel(e, &j) || e->isReadOnly())
            continue;
        const QSignalBlocker b(e);
        e->setPlainText(e->toPlainText() + QStringLiteral("TEXTO DIGITADO"));
    }
    for (QTextEdit* e : j.findChildren<QTextEdit*>()) {
        if (!editavel(e, &j) || e->isReadOnly())
            continue;
        const QSignalBlocker b(e);
        e->setPlainText(e->toPlainText() + QStringLiteral("TEXTO DIGITADO"));
    }
}

}  // namespace ciclo

using namespace ciclo;

TEST(Ciclo, EveryWindowKeepsWhatItShowsWhenRestoredOrReturnedTo)
{
    testing_support::TestWorkspace ws;
    testing_support::ScriptedUser user;
    programa::entracomoadministrador(ws.dir());
    const std::set<QString> classes = programa::registradas();
    ASSERT_GT(classes.size(), 100u);
    int percorridas = 0;
    QStringList falhas;
    for (const QString& classe : classes) {
        if (!janeladisponivel(classe))
            continue;
        SCOPED_TRACE(classe.toStdString());
        std::unique_ptr<QDialog> j;
        try {
            j = criajanela(classe);
        } catch (const std::exception&) {
            continue;
        }
        if (!j)
            continue;
        QPointer<QDialog> guarda = j.get();
        j->show();
        QApplication::setActiveWindow(j.get());
        QCoreApplication::processEvents();
        if (!guarda) {
            (void)j.release();
            continue;
        }
        if (!j->isVisible())
            continue;
        ++percorridas;
        preenche(*j);
        QCoreApplication::processEvents();
        const QStringList antes = testing_support::retrato(*j);
        const qsizetype mensagens = user.messages.size(), perguntas = user.questions.size(),
                        janelas = user.dialogsShown.size();

        testing_support::restauraevolta(*j);

        if (!guarda) {
            (void)j.release();
            falhas << classe + QStringLiteral(": closed");
            continue;
        }
        const QStringList depois = testing_support::retrato(*j);
        if (depois != antes) {
            QStringList mudou;
            for (qsizetype i = 0; i < qMin(antes.size(), depois.size()); ++i)
                if (antes[i] != depois[i])
                    mudou << antes[i] + QStringLiteral(" -> ") + depois[i];
            falhas << classe + QStringLiteral(": ") + mudou.join(QStringLiteral("; "));
        }
        if (user.messages.size() != mensagens || user.questions.size() != perguntas ||
            user.dialogsShown.size() != janelas)
            falhas << classe + QStringLiteral(": said or opened something: ") +
                          (user.messages.mid(mensagens) + user.questions.mid(perguntas) +
                           user.dialogsShown.mid(janelas))
                              .join(QLatin1Char('|'));
        j->hide();
    }
    std::cout << "windows minimised, restored and returned to: " << percorridas << "\n";
    EXPECT_GT(percorridas, 100);
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QLatin1Char('\n')).toStdString();
    TDM::destroi();
}
