#include "consultation/impevolucao.h"

#include "foundation/funcoes.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "foundation/relatorio.h"
#include "platform/db/query.h"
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
        for (int i = 0; i < 7; ++i) {
            const QString& texto = v.secoes[i];
            if (texto.isEmpty())
                continue;
            c.newLine();
            c.print(QString::fromUtf8(kSecoes[i].second));
            c.newLines(2);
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
    const Sessao& ses = sessao();
    const bool restrito = ses.histrestrito == QLatin1String("S");
    QString sql = QStringLiteral(
        "select hp_data, hp_hora, hp_cr, hp_descricao, hp_medico, hp_cqp, hp_chd, hp_cantfam, "
        "hp_cantpes, hp_cexg, hp_cexl, hp_cdt, rp_nome, cv_nome from cdhistp "
        "left join cdresp on hp_medico = rp_codigo left join cdconv on hp_conv = cv_codigo "
        "where hp_mat = :mat and hp_data between :inicio and :fim");
    if (restrito)
        sql += QStringLiteral(" and hp_medico = :md");
    sql += QStringLiteral(" order by hp_data desc, hp_hora");
    db::Query q(DM().bdqhm(), sql);
    q.bind(QStringLiteral("mat"), o.mat);
    q.bind(QStringLiteral("inicio"), o.inicio);
    q.bind(QStringLiteral("fim"), o.periodo ? o.fim : o.inicio);
    if (restrito)
        q.bind(QStringLiteral("md"), ses.usresp);
    q.exec();
    QList<VisitaEvolucao> visitas;
    while (q.next()) {
        VisitaEvolucao v;
        v.data = q.date(QStringLiteral("hp_data"));
        v.hora = q.str(QStringLiteral("hp_hora"));
        v.nomemedico = q.str(QStringLiteral("rp_nome"));
        v.cr = q.str(QStringLiteral("hp_cr"));
        v.convenio = q.str(QStringLiteral("cv_nome"));
        v.descricao = q.str(QStringLiteral("hp_descricao"));
        for (int i = 0; i < 7; ++i)
            v.secoes[i] = richtext::storedPlainText(q.str(QString::fromLatin1(kSecoes[i].first)));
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
