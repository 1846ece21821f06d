// Every imaging window restored from the task bar, or left for another program and come back to, keeps
// what the user has in its fields: its opening runs only when it opens.
#include "foundation/janelas.h"
#include "imaging/registro.h"
#include "laudofixture.h"
#include "support/ciclo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

using testing_support::child;

class RestauracaoImagem : public laudoteste::Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        registrajanelasimagem();
    }
};

TEST_F(RestauracaoImagem, EveryWindowKeepsItsFieldsWhenRestoredOrReactivated)
{
    sessao().reqlaudo = laudoteste::kReq;
    sessao().exlaudo = laudoteste::kExm;
    for (const char* classe : {"Tfrmlaudarexamesrealizados", "Tfrmcadmodelolaudovideo", "Tfrmlaudoexamevideo",
                               "Tfrmcadlaudovideo", "Tfrmanexardoctorequisicao", "Tfrmexclaudovideo",
                               "Tfrmemissaolaudo1"}) {
        SCOPED_TRACE(classe);
        std::unique_ptr<QDialog> w = criajanela(QString::fromLatin1(classe));
        ASSERT_NE(w, nullptr);
        w->show();
        QApplication::setActiveWindow(w.get());
        // What the user has on screen: every editable field holds something of his, every tick flipped.
        for (QLineEdit* e : w->findChildren<QLineEdit*>())
            if (!e->isReadOnly())
                e->setText(e->inputMask().isEmpty() ? QStringLiteral("7") : QStringLiteral("02/03/2025"));
        for (QTextEdit* t : w->findChildren<QTextEdit*>())
            if (!t->isReadOnly())
                t->setPlainText(QStringLiteral("texto do usuario"));
        for (QPlainTextEdit* t : w->findChildren<QPlainTextEdit*>())
            if (!t->isReadOnly())
                t->setPlainText(QStringLiteral("texto do usuario"));
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
            if (b->isCheckable() && b->isVisible() && !b->autoExclusive()) {
                const QSignalBlocker calado(b);
                b->setChecked(!b->isChecked());
            }
        const QStringList antes = testing_support::retrato(*w);
        testing_support::restauraevolta(*w);
        EXPECT_EQ(testing_support::retrato(*w), antes);
    }
}

}  // namespace
