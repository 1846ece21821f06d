/*
 * Shows the user the details of the remittance batch a document belongs to and, when the batch is
 * closed, marks the session as locked. verificaremessa first empties the session's rettexto and
 * bloqueado. It then parses the batch number, reads the batch with leremessa, and builds a message
 * whose wording changes between open and closed batches. It shows that message, and only a closed
 * batch refills the two session fields.
 */
#include "foundation/contas.h"

#include "foundation/regras/sessao.h"
#include "platform/text/dates.h"
#include "platform/ui/dialogs.h"

#include <stdexcept>

namespace {

// Every date in the message is printed through text::dateText.
QString data(const QDate& d) { return text::dateText(d); }

}  // namespace

void verificaremessa(const QString& remessa)
{
    Sessao& s = sessao();
    // The fields are cleared before parsing, so a call that throws still leaves both of them
    // empty.
    s.rettexto.clear();
    s.bloqueado.clear();
    bool ok = false;
    // The text is trimmed first, so " 12 " parses as 12, while "12a" fails and throws.
    const int numero = remessa.trimmed().toInt(&ok);
    if (!ok)
        throw std::invalid_argument(("'" + remessa + "' is not a valid integer").toStdString());
    // A batch whose insurer has no row still locks its documents.
    const std::optional<Remessa> r = leremessa(numero);
    // When leremessa finds no batch, nothing is shown and both session fields stay empty.
    if (!r)
        return;
    const bool fechada = r->fechada();
    const QString n = QString::number(numero);
    // This line is built once and used twice: in the message and, for a closed batch, as the value
    // stored in rettexto.
    const QString linhafecham =
        QStringLiteral("Dt. Fechamento: ") + data(r->dtfecham) + QStringLiteral(" Por: ") + r->usuariofecham;
    QStringList l;
    l << QStringLiteral(">>>>   PERTENCE A REMESSA   <<<<<<");
    if (fechada)
        l << QStringLiteral("Remessa: ") + n + QStringLiteral("     gerado em Data: ") + data(r->data);
    else
        l << QStringLiteral("Remessa: ") + n + QStringLiteral(" Data: ") + data(r->data);
    l << QStringLiteral("Período: ") + data(r->dtinicio) + QStringLiteral(" a ") + data(r->dtfinal);
    l << QStringLiteral("Convênio: ") + r->convenio;
    l << (fechada ? QStringLiteral("usuário que gerou: ") : QStringLiteral("usuário: ")) + r->usuario;
    l << (fechada ? linhafecham : QStringLiteral("Dt. Fechamento: NÃO FECHADO"));
    l << QStringLiteral("Conteúdo da remessa ");
    l << QStringLiteral("Prontuário.: ") + r->op_pt;
    l << QStringLiteral("Consutas...: ") + r->op_cs;
    l << (fechada ? QStringLiteral("Requisiçõe: ") : QStringLiteral("Requisição: ")) + r->op_rq;
    l << QStringLiteral("Ct.Ambulat.: ") + r->op_ct;
    l << QStringLiteral("Ex.eletivos: ") + r->op_ex;
    QString texto;
    for (const QString& linha : l)
        texto += linha + QLatin1Char('\n');
    ui::mensagem(texto);
    if (fechada) {
        s.rettexto = linhafecham;
        s.bloqueado = QStringLiteral("S");
    }
}
