/*
 * Helpers shared by the patient-note editors: the length cap of a note box, refreshing the boxes
 * from notes read again, and running a save with its failures turned into messages.
 */
#include "consultation/notas.h"

#include "consultation/regras/notaspaciente.h"
#include "foundation/regras/alterada.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/texto.h"

#include <QPlainTextEdit>

namespace notas {

void limita(QPlainTextEdit* caixa) { ui::limitLength(caixa, kMaximo); }

void mostranotas(QWidget& janela, const db::ComoLida& lidas)
{
    if (lidas.vazia())
        return;
    static const char* const caixas[] = {"ed_aparelho", "ed_hfam", "ed_antecedente", "ed_cirurgias", "ed_obspac"};
    // Carriage returns are ignored when comparing, so text with CRLF line ends equal to the box's
    // text does not replace it.
    auto semcr = [](QString t) { return t.remove(QLatin1Char('\r')); };
    for (int i = 0; i < 5; ++i) {
        auto* c = janela.findChild<QPlainTextEdit*>(QString::fromLatin1(caixas[i]));
        // caixas[i] is paired with colunasnotas().at(i); a box the window lacks is skipped.
        const QString v = lidas.valor(colunasnotas().at(i)).toString();
        if (c && semcr(ui::plainText(c)) != semcr(v))
            ui::setPlainText(c, v);
    }
}

bool grava(const std::function<void()>& salva, const QString& falha, QWidget* pai)
{
    try {
        salva();
        return true;
    } catch (const LinhaAlterada& e) {
        ui::mensagem(e.text(), ui::MessageKind::Warning, pai);
        return false;
    } catch (const db::DbError&) {
        ui::mensagem(falha, ui::MessageKind::Error, pai);
        return false;
    }
}

}  // namespace notas
