// Every office window keeps what the user typed when it is restored from the task bar or the user
// comes back to it from another program: its opening runs once.
#include "fixture.h"

#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

QStringList textos(QDialog& d)
{
    QStringList r;
    for (QLineEdit* e : d.findChildren<QLineEdit*>())
        r << e->objectName() + QLatin1Char('=') + e->text();
    for (QPlainTextEdit* e : d.findChildren<QPlainTextEdit*>())
        r << e->objectName() + QLatin1Char('=') + e->toPlainText();
    for (QTextEdit* e : d.findChildren<QTextEdit*>())
        r << e->objectName() + QLatin1Char('=') + e->toPlainText();
    return r;
}

// Types into the first box that takes the text, as a user would; false when none does.
bool digitaemalguma(QDialog& d)
{
    QList<QWidget*> caixas;
    for (QPlainTextEdit* e : d.findChildren<QPlainTextEdit*>())
        if (!e->isReadOnly())
            caixas << e;
    for (QTextEdit* e : d.findChildren<QTextEdit*>())
        if (!e->isReadOnly())
            caixas << e;
    for (QLineEdit* e : d.findChildren<QLineEdit*>())
        if (!e->isReadOnly())
            caixas << e;
    const QStringList antes = textos(d);
    for (QWidget* c : caixas) {
        if (!c->isVisible() || !c->isEnabled())
            continue;
        c->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(c, QStringLiteral("7Q"));
        if (textos(d) != antes)
            return true;
    }
    return false;
}

}  // namespace

TEST_F(Escritorio, EveryWindowKeepsItsFieldsWhenRestoredOrReactivated)
{
    entra(QStringLiteral("ADM"), QStringLiteral("S"));
    sessao().usresp = QStringLiteral("0001");
    for (const char* classe : {"Tfrmparametros", "Tfrmlembrete", "Tfrmalterasenhausuario", "Tfrmchamadotecnico",
                               "Tfrmplanilha", "Tfrmescala", "Tfrmcadformulario", "Tfrmcadagendalimite",
                               "Tfrmagendatelefonica", "Tfrmagendamedica", "Tfrmagendacompromisso",
                               "Tfrmagendacompromissonovo"}) {
        SCOPED_TRACE(classe);
        sessao().rettexto = QStringLiteral("ESCALA");
        abre(QString::fromLatin1(classe), [&](QDialog& d) {
            const bool digitou = digitaemalguma(d);
            // Two windows have nothing to type into: a list of forms, a calendar with its list.
            if (QLatin1String(classe) != QLatin1String("Tfrmcadformulario") &&
                QLatin1String(classe) != QLatin1String("Tfrmagendacompromisso"))
                EXPECT_TRUE(digitou) << "typed into the window";
            const QStringList antes = textos(d);
            d.setWindowState(Qt::WindowMinimized);
            d.setWindowState(Qt::WindowNoState);
            EXPECT_EQ(textos(d), antes) << "restored from the task bar";
            QApplication::setActiveWindow(nullptr);
            QApplication::setActiveWindow(&d);
            EXPECT_EQ(textos(d), antes) << "back from another program";
            d.reject();
        });
    }
}
