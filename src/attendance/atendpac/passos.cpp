/*
 * Steps shared by the attendance desks, each working on a visit's row map or an open window
 * through the window helpers. pedeintervalo converts a millisecond proposal into seconds and
 * checks the answer. preenchereceita and retomatextos fill a window's fields. visitaatendivel and
 * mostraobservacoes run before an editor is opened. aplicabloqueios applies a type's locks to an
 * editor that shows a past visit.
 */
#include "attendance/atendpac/passos.h"

#include "attendance/atendpac/cabecalho.h"
#include "attendance/regras/visitas.h"
#include "foundation/funcoesestacao.h"
#include "foundation/janelas.h"
#include "foundation/regras/sessao.h"
#include "platform/text/dates.h"
#include "platform/ui/dialogs.h"

#include <QDialog>

namespace {

// A key that is missing from the map gives an invalid QVariant, which converts to an empty string.
// Each check here reads "no visit" as an empty hp_mat.
QString texto(const QVariantMap& m, const char* c) { return m.value(QString::fromLatin1(c)).toString(); }

}  // namespace

std::optional<int> pedeintervalo(const QString& tempo, QWidget* pai)
{
    // The proposal is shown in whole seconds. For example "30000" becomes 30 and "1500" (1.5)
    // rounds to 2. A `tempo` that is not a number converts to 0.
    const QString padrao = QString::number(qRound(tempo.toDouble() / 1000.0));
    const auto r = ui::entrada(QStringLiteral("Informe o Tempo para atualizar a tela "), QStringLiteral("Em Segundos:"),
                               padrao, pai);
    // A cancelled box gives no value, so the proposal stands unchanged. An answer of only blanks
    // trims to empty and is read as 0 just below.
    const QString t = r ? r->trimmed() : padrao;
    bool ok = true;
    const int seg = t.isEmpty() ? 0 : t.toInt(&ok);
    // Both "abc" (toInt fails) and "-5" (negative) are reported and give nullopt. The caller can
    // then leave its timer and stored time as they were.
    if (!ok || seg < 0) {
        ui::mensagem(inteiroinvalido(t), ui::MessageKind::Error, pai);
        return std::nullopt;
    }
    return seg;
}

void preenchereceita(QDialog& j, const QVariantMap& v, const CabecalhoAtend& c)
{
    definetexto(j, QStringLiteral("ed_pac"), texto(v, "hp_mat"));
    definetexto(j, QStringLiteral("ed_data"), text::dateText(v.value(QStringLiteral("hp_data")).toDate()));
    definetexto(j, QStringLiteral("ed_hora"), texto(v, "hp_hora"));
    definetexto(j, QStringLiteral("ed_nome"), texto(v, "pc_nome"));
    definetexto(j, QStringLiteral("ed_medico"), QStringLiteral("Dr(a). ") + c.nome());
    definetexto(j, QStringLiteral("ed_crm"), c.crm());
    definetexto(j, QStringLiteral("ed_carimbo"), c.carimbo());
}

bool visitaatendivel(const QVariantMap& v, QWidget* pai)
{
    // An out-of-range row gives an empty map, so a click on no visit ends here too.
    if (texto(v, "hp_mat").isEmpty()) {
        ui::mensagem(QStringLiteral("Consulta não cadastrada !"), ui::MessageKind::Information, pai);
        return false;
    }
    // A visit whose hp_cr is the booked code has not arrived yet and is refused.
    if (texto(v, "hp_cr") == visita::kAgendada) {
        ui::mensagem(QStringLiteral("Consulta Agendada, impossível atendimento !"), ui::MessageKind::Information, pai);
        return false;
    }
    return true;
}

void mostraobservacoes(const QVariantMap& v, QVariantMap& paciente, QWidget* pai)
{
    const QString obs = texto(paciente, "pc_obspac");
    // Without an observation no window is shown and `paciente` is left as it is.
    if (obs.isEmpty())
        return;
    // When the observations window was not run, the stored note is not read again.
    if (!executajanela(
            QStringLiteral("Tfrmeditaconsultaobs"),
            [&](QDialog& j) {
                definetexto(j, QStringLiteral("Memo1"), obs);
                definetexto(j, QStringLiteral("ed_reg"), texto(v, "hp_mat"));
                definetexto(j, QStringLiteral("lb_nome"), texto(v, "pc_nome"));
            },
            pai))
        return;
    // The note is read again by the visit's patient code and replaces the copy in `paciente`.
    paciente.insert(QStringLiteral("pc_obspac"), visita::obspaciente(texto(v, "hp_mat")));
}

void retomatextos(QDialog& j, const QVariantMap& v)
{
    const Sessao& s = sessao();
    // The parked record is compared as decimal text of hp_registro. A visit with registro 12345
    // matches only the text "12345".
    if (s.retomar != QStringLiteral("S") ||
        s.retomareg != QString::number(v.value(QStringLiteral("hp_registro")).toLongLong()))
        return;
    definetexto(j, QStringLiteral("rc2"), s.retomarc);
    definetexto(j, QStringLiteral("ev2"), s.retomaev);
    definetexto(j, QStringLiteral("ex2"), s.retomaex);
}

void aplicabloqueios(QDialog& j, const entrega::Bloqueios& b)
{
    for (const QString& c : b.desabilitados)
        habilita(j, c, false);
    for (const QString& c : b.somenteleitura)
        somenteleitura(j, c);
    for (const QString& c : b.ocultos)
        mostra(j, c, false);
}
