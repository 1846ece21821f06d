/*
 * Prints a patient's evolution: the stored visits of one day or of a period, each as a bold date
 * line, its description and its non-empty sections under their headings. visitasevolucao reads the
 * rows into VisitaEvolucao values. montaimpevolucao puts the page header and the body into report
 * callbacks that capture copies of the options and visits. imprimeevolucao chains both, sets the
 * session's orientation and hands the report to the A4 set-up.
 */
#include "consultation/impevolucao.h"

#include "consultation/regras/evolucoes.h"
#include "foundation/funcoesestacao.h"
#include "foundation/regras/sessao.h"
#include "foundation/relatorio.h"
#include "platform/db/textof.h"
#include "platform/print/report.h"
#include "platform/richtext/richtext.h"
#include "platform/text/dates.h"

#include <utility>

namespace {

// The sections in the order they print; hp_cexc is not printed.
const std::pair<const char*, const char*> kSecoes[7] = {{"hp_cqp", "** QUEIXA PRINCIPAL **"},
                                                        {"hp_chd", ""},
                                                        {"hp_cantfam", "** ANTECEDENTES FAMILIARES **"},
                                                        {"hp_cantpes", "** ANTECEDENTES PESSOAIS **"},
                                                        {"hp_cexg", "** EXAME GERAL **"},
                                                        {"hp_cexl", "** EXAME COMPLEMENTAR **"},
                                                        {"hp_cdt", "** DIGNÓSTICO E TRATAMENTO **"}};

// Turns the one-letter attendance type into a fixed-length label placed before the insurer's name;
// any other code, empty included, gives an empty label.
QString rotulotipo(const QString& cr)
{
    if (cr == QLatin1String("C"))
        return QStringLiteral("  * CONSULTA    ");
    if (cr == QLatin1String("R"))
        return QStringLiteral("  * RETORNO     ");
    if (cr == QLatin1String("U"))
        return QStringLiteral("  * URGÊNCIA    ");
    if (cr == QLatin1String("A"))
        return QStringLiteral("  * AGENDADA    ");
    return QString();
}

void cabecalho(print::Canvas& c, const OpcoesEvolucao& o)
{
    cabecalhorelatorioendereco(c, QStringLiteral("ATENDIMENTO CLÍNICO"), QString(), QString());
    c.setBold(true);
    c.print(QStringLiteral("Paciente: ") + o.nomepac);
    c.setBold(false);
    c.newLine();
    c.setFont(QStringLiteral("Tahoma"), 9);
    QString linha = o.endereco + QLatin1Char(' ') + o.fone + QStringLiteral(" Ident.: ") + o.ident;
    if (o.periodo)
        linha +=
            QStringLiteral("  Período: ") + text::dateText(o.inicio) + QStringLiteral(" a ") + text::dateText(o.fim);
    c.print(linha);
    c.setFont(QStringLiteral("Courier New"), 8);
    c.newLines(2);
}

// newLine() ends the page by itself when no line is left on it.
void corpo(print::Canvas& c, const OpcoesEvolucao& o, const QList<VisitaEvolucao>& visitas)
{
    for (const VisitaEvolucao& v : visitas) {
        c.setBold(true);
        c.print(QStringLiteral("Data: ") + text::dateText(v.data) + QLatin1Char(' ') + v.hora + QLatin1Char(' ') +
                espacosdireita(v.nomemedico, 25) + QStringLiteral("   ") + rotulotipo(v.cr) + v.convenio);
        c.setBold(false);
        c.newLine();
        c.print(v.descricao);
        c.newLine();
        // v.secoes[i] is matched to kSecoes[i] by index. hp_chd has an empty heading, so its text
        // follows a blank line instead of a title.
        for (int i = 0; i < 7; ++i) {
            const QString& texto = v.secoes[i];
            if (texto.isEmpty())
                continue;
            c.newLine();
            c.print(QString::fromUtf8(kSecoes[i].second));
            c.newLines(2);
            // Each section is rewrapped with the editor's font and pixel width, so the printed
            // lines break where the on-screen box broke them.
            for (const QString& linha : print::wrapLines(texto, o.fonte, o.largura)) {
                c.print(linha);
                c.newLine();
            }
        }
        c.newLine();
    }
}

}  // namespace

QList<VisitaEvolucao> visitasevolucao(const OpcoesEvolucao& o)
{
    // No day chosen (an empty history): nothing to list.
    if (!o.inicio.isValid())
        return {};
    QList<VisitaEvolucao> visitas;
    for (const QVariantMap& r :
         evolucoes::visitasperiodo(o.mat, o.inicio, o.periodo ? o.fim : o.inicio, evolucoes::medicorestrito())) {
        const auto str = [&r](const char* c) { return db::textOf(r.value(QString::fromLatin1(c))); };
        const QVariant data = r.value(QStringLiteral("hp_data"));
        VisitaEvolucao v;
        // hp_data may arrive as a date-time or as a plain date; in either case only the date is
        // kept.
        v.data = data.typeId() == QMetaType::QDateTime ? data.toDateTime().date() : data.toDate();
        v.hora = str("hp_hora");
        v.nomemedico = str("rp_nome");
        v.cr = str("hp_cr");
        v.convenio = str("cv_nome");
        v.descricao = str("hp_descricao");
        for (int i = 0; i < 7; ++i)
            v.secoes[i] = richtext::storedPlainText(str(kSecoes[i].first));
        visitas << v;
    }
    return visitas;
}

void montaimpevolucao(print::Report& rel, const OpcoesEvolucao& opcoes, const QList<VisitaEvolucao>& visitas)
{
    rel.onPageHeader = [opcoes](print::Canvas& c) { cabecalho(c, opcoes); };
    rel.onPrint = [opcoes, visitas](print::Canvas& c) { corpo(c, opcoes, visitas); };
}

void imprimeevolucao(const OpcoesEvolucao& opcoes, QWidget* parent)
{
    const QList<VisitaEvolucao> visitas = visitasevolucao(opcoes);
    sessao().orientacao = QStringLiteral("P");
    print::Report rel;
    montaimpevolucao(rel, opcoes, visitas);
    configurarelatorioa4(rel, parent);
}
