// Every window of the reception opened, typed into, minimised and restored, left for another program
// and come back to: what it shows stays as the user left it.
#include "balcao.h"
#include "foundation/janelas.h"
#include "support/ciclo.h"

#include <QLineEdit>
#include <QPlainTextEdit>

using namespace recepcao_teste;

TEST_F(Balcao, EveryWindowKeepsItsFieldsWhenRestoredOrComeBackTo)
{
    const char* const classes[] = {
        "Tfrmacertomovtocaixa",          "Tfrmagendaconsulta",       "Tfrmalterardescricaoconsulta",
        "Tfrmatendpaciente",             "Tfrmcadlaudovideoagenda",  "Tfrmcadmovtocaixareceb",
        "Tfrmcadrequisicao",             "Tfrmconfirmaconsulta",     "Tfrmcadconsultaagendada",
        "Tfrmagendaexameconsulta",       "Tfrmemissaocomprovanterequisicao",
        "Tfrmfechacontaambulatorio",     "Tfrmorcamentoexames",      "TFrmemissaoorcamento",
        "Tfrmpreconsulta",               "Tfrmreceitavisualizar2",   "Tfrmemissaorecibocaixa",
        "Tfrmremarcarconsulta",          "Tfrmresumoatendclinico",   "Tfrmrelmovexameconsulta",
    };
    for (const char* classe : classes) {
        SCOPED_TRACE(classe);
        std::unique_ptr<QDialog> w = criajanela(QString::fromLatin1(classe));
        ASSERT_NE(w, nullptr);
        w->show();
        QApplication::setActiveWindow(w.get());
        // Whatever the user typed into a free text box.
        for (QLineEdit* e : w->findChildren<QLineEdit*>())
            if (e->isVisible() && e->isEnabled() && !e->isReadOnly() && e->inputMask().isEmpty() &&
                e->text().isEmpty()) {
                e->setText(QStringLiteral("X"));
                break;
            }
        const QStringList antes = testing_support::retrato(*w);
        testing_support::restauraevolta(*w);
        EXPECT_EQ(testing_support::retrato(*w), antes);
        w.reset();
        user.messages.clear();
    }
}
