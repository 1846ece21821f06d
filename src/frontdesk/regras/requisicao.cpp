/*
 * Builds and saves an exam requisition: the list of exam lines being requested, its checks, and
 * the rows written for it. ListaExames holds each line as grid cells plus typed values and a
 * consultation flag; adiciona, adicionagrupo, remove, ajusta and limpa change it. ledatas reads
 * the typed dates and verifica the required fields. grava runs confere against the catalogues,
 * draws the requisition and patient numbers, and calls escreve inside a retry-on-conflict loop.
 * escreve writes the patient, the requisition, one movement row per line and one visit row per
 * consultation line in one transaction, and exportaparadox copies the new patient and the "U"
 * lines to the Paradox tables.
 */
#include "frontdesk/regras/requisicao.h"

#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "foundation/regras/tabelapreco.h"
#include "patients/regras/paciente.h"
#include "patients/regras/paradoxpaciente.h"
#include "platform/db/paradox.h"
#include "platform/db/preparada.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"

#include <QDir>
#include <QRegularExpression>
#include <algorithm>
#include <limits>

namespace requisicao {

using text::Decimal;

namespace {

// Builds a QString from a UTF-8 literal; used for the texts that carry accented letters.
QString p(const char* s) { return QString::fromUtf8(s); }

// An invalid date is bound as a typed null date instead of an invalid value.
QVariant datavariante(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }

// A time as the masked field shows it; the blank mask when none.
QString horatexto(const QTime& t) { return t.isValid() ? text::timeText(t) : text::kEmptyTime; }

// A blank text is stored as a typed null string; any other text is stored trimmed.
QVariant textoounulo(const QString& t)
{
    return t.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t.trimmed());
}

// No value becomes a null double, so the column stays null rather than zero.
QVariant numeroounulo(const std::optional<Decimal>& d)
{
    return d ? QVariant(d->toDouble()) : QVariant(QMetaType(QMetaType::Double));
}

// Any text that is not a whole number, the empty text included, counts as 0.
int inteiro(const QString& t)
{
    bool ok = false;
    const int v = t.trimmed().toInt(&ok);
    return ok ? v : 0;
}

}  // namespace

// The nineteen headings of the exam grid, built once on first use.
const QStringList& cabecalhos()
{
    static const QStringList c = {p("Cód."),         p("Nome do Exame"), p("Cv"),         p("Nome do Convênio"),
                                  p("Mat.convênio"), p("Guia"),          p("Dt.Entrega"), p("Hora"),
                                  p("Valor"),        p("Vl.Real."),      p("Med.Laudo"),  p("Nome do Médico"),
                                  p("Classif"),      p("Pront."),        p("Urg"),        p("classif"),
                                  p("tp.exm"),       p("pt.coleta"),     p("hora")};
    return c;
}

// A blank code or a missing row gives no value. The code is trimmed for the lookup, but cv_codigo,
// cv_nome and cv_fone are kept as stored.
std::optional<Convenio> leconvenio(const QSqlDatabase& bd, const QString& codigo)
{
    if (codigo.trimmed().isEmpty())
        return std::nullopt;
    db::Query q(bd, QStringLiteral("select * from cdconv where cv_codigo = :cd"));
    q.bind(QStringLiteral("cd"), codigo.trimmed());
    if (!q.first())
        return std::nullopt;
    Convenio c;
    c.cv_codigo = q.str(QStringLiteral("cv_codigo"));
    c.cv_nome = q.str(QStringLiteral("cv_nome"));
    c.cv_tabexm = q.str(QStringLiteral("cv_tabexm")).trimmed();
    c.cv_convenio = q.str(QStringLiteral("cv_convenio")).trimmed();
    c.cv_calcdigito = q.str(QStringLiteral("cv_calcdigito")).trimmed();
    c.cv_fone = q.str(QStringLiteral("cv_fone"));
    c.cv_valor = Decimal::fromVariant(q.value(QStringLiteral("cv_valor")));
    c.cv_seqr = q.integer(QStringLiteral("cv_seqr"));
    return c;
}

// ex_codigo is trimmed so that adiciona can compare it with a zero-filled typed code.
std::optional<Exame> leexame(const QSqlDatabase& bd, const QString& codigo)
{
    if (codigo.trimmed().isEmpty())
        return std::nullopt;
    db::Query q(bd, QStringLiteral("select * from cdexame where ex_codigo = :cd"));
    q.bind(QStringLiteral("cd"), codigo.trimmed());
    if (!q.first())
        return std::nullopt;
    Exame e;
    e.ex_codigo = q.str(QStringLiteral("ex_codigo")).trimmed();
    e.ex_nome = q.str(QStringLiteral("ex_nome"));
    e.ex_classif = q.str(QStringLiteral("ex_classif"));
    e.ex_previsao = q.str(QStringLiteral("ex_previsao")).trimmed();
    e.ex_labtexto = q.str(QStringLiteral("ex_labtexto"));
    e.ex_classifexame = q.str(QStringLiteral("ex_classifexame"));
    e.ex_postocoleta = q.str(QStringLiteral("ex_postocoleta")).trimmed();
    return e;
}

// Example: with prm03 "0001,00020003", code "0001" matches a whole part, and "0003" matches the
// second four-place piece of "00020003". A part whose length is not a multiple of four matches
// only as a whole.
bool ehconsulta(const QString& codigo)
{
    const QString c = codigo.trimmed();
    if (c.isEmpty())
        return false;
    // The parameter lists four-place codes, with or without separators between them.
    static const QRegularExpression separador(QStringLiteral("[^0-9A-Za-z]+"));
    for (const QString& parte : sessao().prm03.split(separador, Qt::SkipEmptyParts)) {
        if (parte == c)
            return true;
        if (parte.size() > 4 && parte.size() % 4 == 0)
            for (int i = 0; i < parte.size(); i += 4)
                if (parte.mid(i, 4) == c)
                    return true;
    }
    return false;
}

// Two decimals, right-aligned to largura characters for the grid cell.
QString valorcelula(const Decimal& v, int largura) { return v.format(2, false).rightJustified(largura); }

// Writes the amount with a decimal comma, as ajusta shows it in its question dialogs.
QString valortexto(const Decimal& v) { return v.toString().replace(QLatin1Char('.'), QLatin1Char(',')); }

// Unreadable or empty text counts as zero.
Decimal valorde(const QString& texto) { return Decimal::parse(texto.trimmed()).value_or(Decimal()); }

// Looks at every line, so the answer does not depend on which line was added last.
bool ListaExames::temconsulta() const
{
    for (const auto& l : m_linhas)
        if (ehconsulta(l[COD]))
            return true;
    return false;
}

// Sum of the typed values of all lines; escreve stores it as rq_valor.
Decimal ListaExames::total() const
{
    Decimal t;
    for (const auto& l : m_linhas)
        t += l.valor;
    return t;
}

// The checks follow the field order, and the first failure names the field to focus. After them, a
// repeated code or a full list refuses the exam. Otherwise the line is always appended, even when
// the insurer does not exist, and only its value depends on cv.
ResultadoInclusao ListaExames::adiciona(const Entrada& e, const std::optional<Convenio>& cv, const QString& emprazao)
{
    ResultadoInclusao r;
    r.postocoleta = e.postocoleta;
    r.nomeconv = e.nomeconv;
    const QDate entrega = text::readDate(e.dtentrega);
    const QTime hrentrega = text::readTime(e.hrentrega);
    if (e.exame.trimmed().isEmpty())
        r.falha = Falha{QStringLiteral("Informe o exame !"), QStringLiteral("ed_exame")};
    else if (text::dateIsEmpty(e.dtentrega))
        r.falha = Falha{QStringLiteral("Informe a data de entrega !"), QStringLiteral("ed_dtentrega")};
    else if (text::timeIsEmpty(e.hrentrega))
        r.falha = Falha{QStringLiteral("Informe a hora de entrega !"), QStringLiteral("ed_hrentrega")};
    else if (e.conv.trimmed().isEmpty())
        r.falha = Falha{p("Informe o convênio !"), QStringLiteral("ed_conv")};
    // What leaving the exam and delivery fields refuses is refused here too, whatever pressed the button.
    else if (!e.ex || e.ex->ex_codigo != zerosesquerda(e.exame.trimmed(), 4))
        r.falha = Falha{p("Exame não existe"), QStringLiteral("ed_exame")};
    else if (!entrega.isValid())
        r.falha = Falha{p("Data de entrega Inválida !"), QStringLiteral("ed_dtentrega")};
    else if (!hrentrega.isValid())
        r.falha = Falha{p("Hora Inválida !"), QStringLiteral("ed_hrentrega")};
    if (r.falha)
        return r;
    // From here on the exam row's own code is used, so the repeat check compares zero-filled
    // codes.
    const QString codigo = e.ex->ex_codigo;
    for (const auto& l : m_linhas)
        if (l[COD] == codigo) {
            r.falha = Falha{p("Exame já incluído "), QString()};
            return r;
        }
    // At kMaxLinhas lines nothing more is added.
    if (m_linhas.size() >= kMaxLinhas) {
        r.falha = Falha{p("Exame já incluído "), QString()};
        return r;
    }
    const bool consulta = ehconsulta(codigo);
    // The flag follows the last line added: "S" for a consultation, empty otherwise. remove and
    // limpa set it to "N".
    m_flag = consulta ? QStringLiteral("S") : QString();
    // For a company name starting with "MQRT", every exam other than a consultation needs a report
    // physician.
    if (emprazao.startsWith(QLatin1String("MQRT")) && !consulta && e.medicoreq.trimmed().isEmpty()) {
        r.falha = Falha{p("Informe o médico que realizará o laudo"), QStringLiteral("ed_medicoreq")};
        return r;
    }
    Linha l;
    l[COD] = codigo;
    // The name of the exam row read, not the label beside the field (which may hold a message).
    l[NOME] = e.ex->ex_nome;
    l[CV] = e.conv;
    l[NOMECONV] = e.nomeconv;
    l[MATCONV] = e.matconv;
    l[GUIA] = e.guia;
    l[DTENTREGA] = text::dateText(entrega);
    l[HRENTREGA] = text::timeText(hrentrega);
    l.entrega = entrega;
    l.hrentrega = hrentrega;
    // The report physician is the one typed for the line; failing that, a consultation takes the
    // requisition's physician, and any other exam has none.
    l[MEDLAUDO] = !e.medicoreq.trimmed().isEmpty() ? e.medicoreq.trimmed() : consulta ? e.medico.trimmed() : QString();
    l[NOMEMEDICO] = e.nomemedicoreq;
    l[CLASSIFEXAME] = e.ex->ex_classifexame;
    l[CLASSIF] = e.ex->ex_classif;
    l[TPEXM] = e.ex->ex_labtexto;
    l[PRONT] = e.pront.trimmed();
    l[URG] = e.urgencia;
    // An exam bound to a collection point overrides the typed one, and the new point is handed
    // back through r.postocoleta.
    if (!e.ex->ex_postocoleta.isEmpty()) {
        l[PTCOLETA] = e.ex->ex_postocoleta;
        r.postocoleta = e.ex->ex_postocoleta;
    } else
        l[PTCOLETA] = e.postocoleta;
    l[HORA] = e.hora;
    if (!cv) {
        // The row stays without a value, which the save stores as zero.
        r.convenioexiste = false;
        r.nomeconv = p("Convênio não existe");
        m_linhas.append(l);
        return r;
    }
    r.nomeconv = cv->cv_nome;
    Decimal valor;
    // The cell starts at zero, 11 wide without a price table and 12 wide with one.
    l[VALOR] = valorcelula(valor, cv->cv_tabexm.isEmpty() ? 11 : 12);
    // Only a consultation in a clinical ("C") requisition takes the insurer's consultation price.
    // Every other line stays at zero and raises the warning below. Example: a cv_valor of 85.456
    // is stored as 85.46.
    if (e.atclinico == QLatin1String("C") && consulta && !cv->cv_valor.isZero()) {
        // Money is whole cents: the price is stored as the row shows it.
        valor = cv->cv_valor.rounded(2);
        l[VALOR] = valortexto(valor);
    }
    l.valor = valor;
    // The real value starts equal to the value; ajusta later discounts from it, so the two can
    // differ only after an adjustment.
    l[VLREAL] = l[VALOR];
    l.vlreal = valor;
    m_linhas.append(l);
    if (valor.isZero())
        r.avisos << p("Este Exame está sem valor, informe ao administrador ");
    return r;
}

// Runs none of adiciona's exam, repeat or insurer checks. A group code that names no row adds
// nothing and reports no failure.
std::optional<Falha> ListaExames::adicionagrupo(const QSqlDatabase& bd, const Entrada& e,
                                                const std::optional<Convenio>& cv)
{
    if (e.grupo.trimmed().isEmpty())
        return Falha{QStringLiteral("Informe o grupo de exames !"), QStringLiteral("ed_grupo")};
    if (text::dateIsEmpty(e.dtentrega))
        return Falha{QStringLiteral("Informe a data de entrega !"), QStringLiteral("ed_dtentrega")};
    if (text::timeIsEmpty(e.hrentrega))
        return Falha{QStringLiteral("Informe a hora de entrega !"), QStringLiteral("ed_hrentrega")};
    const QDate entrega = text::readDate(e.dtentrega);
    const QTime hrentrega = text::readTime(e.hrentrega);
    if (!entrega.isValid())
        return Falha{p("Data de entrega Inválida !"), QStringLiteral("ed_dtentrega")};
    if (!hrentrega.isValid())
        return Falha{p("Hora Inválida !"), QStringLiteral("ed_hrentrega")};
    db::Query g(bd, QStringLiteral("select * from cdgrupoexames where gex_codigo = :cd"));
    g.bind(QStringLiteral("cd"), zerosesquerda(e.grupo.trimmed(), 3));
    if (!g.first())
        return std::nullopt;
    const QString tabela = cv ? cv->cv_tabexm : QString();
    // Reads slots gex_exame1 to gex_exame20 and stops early once the list is full.
    for (int s = 1; s <= 20 && m_linhas.size() < kMaxLinhas; ++s) {
        const QString codigo = zerosesquerda(g.str(QStringLiteral("gex_exame%1").arg(s)).trimmed(), 4);
        // A slot that reads 0000 after zero-filling is skipped.
        if (codigo == QLatin1String("0000"))
            continue;
        const auto ex = leexame(bd, codigo);
        // Without the insurer's price table, every line of the group is priced at zero.
        const Decimal valor = tabela.isEmpty() ? Decimal() : abretabelapreco(bd, tabela, codigo).valor.rounded(2);
        Linha l;
        l[COD] = codigo;
        l[NOME] = ex ? ex->ex_nome : QString();
        l[CV] = e.conv;
        l[NOMECONV] = e.nomeconv;
        l[MATCONV] = e.matconv;
        l[GUIA] = e.guia;
        l[DTENTREGA] = text::dateText(entrega);
        l[HRENTREGA] = text::timeText(hrentrega);
        l.entrega = entrega;
        l.hrentrega = hrentrega;
        l[VALOR] = valorcelula(valor);
        l.valor = valor;
        m_linhas.append(l);
    }
    return std::nullopt;
}

// An index out of range asks the user to select an exam. Removing a consultation sets the flag to
// "N".
std::optional<Falha> ListaExames::remove(int i)
{
    if (i < 0 || i >= m_linhas.size())
        return Falha{QStringLiteral("Selecione o Exame !"), QString()};
    if (ehconsulta(m_linhas.at(i)[COD]))
        m_flag = QStringLiteral("N");
    m_linhas.removeAt(i);
    return std::nullopt;
}

// Refusals come in this order: selection, a reason in obs, then administrator rights. With a
// maximum discount set, the answer is a percentage taken off the real value; without one, the
// answer is the new value itself. A cancelled, unreadable or empty answer returns with feito false
// and no failure.
ListaExames::Ajuste ListaExames::ajusta(
    int i, const QString& codigopac, const QString& data, const QString& nomepac, const QString& obs,
    const std::function<std::optional<QString>(const QString&, const QString&, const QString&)>& pergunta)
{
    Ajuste r;
    if (i < 0 || i >= m_linhas.size()) {
        r.falha = Falha{QStringLiteral("Selecione o Exame !"), QString()};
        return r;
    }
    if (obs.trimmed().isEmpty()) {
        r.falha = Falha{p("Informe o motivo do ajuste no campo observações "), QStringLiteral("ed_obs")};
        return r;
    }
    if (sessao().usadm != QLatin1String("S")) {
        r.falha = Falha{p("Para ajuste no preço, deverá ser por intermédio do administrador"), QString()};
        return r;
    }
    Linha& l = m_linhas[i];
    const Decimal a = l.valor;
    // The real value is zero when the line has none, as for a line added without an insurer.
    const Decimal b = l.vlreal.value_or(Decimal());
    const Decimal m = Decimal::fromDouble(sessao().descontomax);
    // Answers are read as amounts are written (digits, one comma, two decimals at most): anything else,
    // an empty answer too, keeps the price.
    Decimal novo;
    if (!m.isZero()) {
        const auto t =
            pergunta(QStringLiteral("Informe o percentual de desconto"), QStringLiteral("Percentual:"), valortexto(m));
        if (!t)
            return r;  // Cancel changes nothing
        const auto pc = text::readAmount(t->trimmed());
        if (!pc)
            return r;
        if (m < *pc) {
            r.falha = Falha{p("Percentual maior que o permitido "), QString()};
            return r;
        }
        // Example: a real value of 200.00 at 15 % gives 200 − 30 = 170.00. The percentage is taken
        // from the real value, so a second adjustment does not compound on the first.
        novo = (b - *pc * b * Decimal::fromDouble(0.01)).rounded(2);
        // A result below zero changes nothing.
        if (novo < Decimal())
            return r;
    } else {
        const auto t =
            pergunta(QStringLiteral("Informe o valor de desconto"), QStringLiteral("Novo valor:"), valortexto(a));
        if (!t)
            return r;
        const auto v = text::readAmount(t->trimmed());
        if (!v)
            return r;
        // The typed value is taken as it is, with no limit.
        novo = *v;
    }
    l[VALOR] = valorcelula(novo);
    l.valor = novo;
    r.feito = true;
    // The audit text is only handed back in r.auditoria; nothing is written to the database here.
    r.auditoria = QStringLiteral("requisicao: ") + codigopac + QStringLiteral(" dt: ") + data +
                  QStringLiteral(" exm: ") + l[COD] + QLatin1Char(' ') + nomepac.left(15) +
                  QStringLiteral("vl orig: ") + valortexto(b) + QStringLiteral(" vl atual ") + valortexto(novo) +
                  QLatin1Char(' ') + obs.left(20);
    return r;
}

void ListaExames::limpa()
{
    m_linhas.clear();
    m_flag = QStringLiteral("N");
}

// Required fields are checked in screen order, and the first blank one names the field. Blank
// contato and parceria are set to "0" in r. The TISS callback runs only when an insurer was read;
// when it reports missing data, the failure has an empty message and field.
std::optional<Falha> verifica(Requisicao& r, const std::optional<Convenio>& cv, QStringList& avisos,
                              const std::function<bool(const Requisicao&)>& faltadadostiss)
{
    auto vazio = [](const QString& t) { return t.trimmed().isEmpty(); };
    if (vazio(r.atclinico))
        return Falha{p("Informe se Gera atendimento clínico !"), QStringLiteral("ed_atclinico")};
    if (r.lista.quantidade() == 0)
        return Falha{QStringLiteral("Falta informar os Exames !"), QString()};
    if (vazio(r.nome))
        return Falha{QStringLiteral("Informe o Nome do Paciente !"), QStringLiteral("ed_nome")};
    if (!r.dtnas.isValid())
        return Falha{QStringLiteral("Informe a data de nascimento !"), QStringLiteral("ed_dtnas")};
    if (!r.data.isValid())
        return Falha{QStringLiteral("Informe a data  !"), QStringLiteral("ed_data")};
    if (!r.hora.isValid())
        return Falha{QStringLiteral("Informe a hora !"), QStringLiteral("ed_hora")};
    if (vazio(r.medico))
        return Falha{p("Informe o Médico !"), QStringLiteral("ed_medico")};
    if (vazio(r.sexo))
        return Falha{QStringLiteral("Informe o Sexo !"), QStringLiteral("ed_sexo")};
    if (vazio(r.conv))
        return Falha{QStringLiteral("Informe o Convenio !"), QStringLiteral("ed_conv")};
    if (vazio(r.end))
        return Falha{p("Informe o Endereço !"), QStringLiteral("ed_end")};
    if (vazio(r.ccusto))
        return Falha{QStringLiteral("Informe o Centro de Custo !"), QStringLiteral("ed_ccusto")};
    if (vazio(r.postocoleta))
        return Falha{QStringLiteral("Informe o Posto de Coleta !"), QStringLiteral("ed_postocoleta")};
    // An SUS insurer is recognised by the first three letters of its name, and it needs both the
    // CNS and the mother's name.
    const bool sus = r.nomeconv.left(3) == QLatin1String("SUS");
    if (sus && vazio(r.cns))
        return Falha{QStringLiteral("Informe o CNS"), QStringLiteral("ed_cns")};
    if (vazio(r.contato))
        r.contato = QStringLiteral("0");
    if (vazio(r.parceria))
        r.parceria = QStringLiteral("0");
    if (sus && vazio(r.mae))
        return Falha{p("Informe o nome da mãe"), QStringLiteral("ed_mae")};
    // For the insurer named in prm02, a missing CNS is only a warning and does not stop the save.
    if (!vazio(sessao().prm02) && r.conv.trimmed() == sessao().prm02.trimmed() && vazio(r.cns))
        avisos << p("CNS obrigatório");
    if (faltadadostiss && cv && faltadadostiss(r))
        return Falha{QString(), QString()};
    return std::nullopt;
}

// Every target is reset first, so a blank field leaves an invalid date or time, which verifica and
// confere then report as missing.
std::optional<Falha> ledatas(const DatasDigitadas& d, Requisicao& r)
{
    // Each field as leaving it reads it: an unfinished year is a blank field.
    const auto data = [](const QString& t, QDate& destino, const char* mensagem,
                         const char* campo) -> std::optional<Falha> {
        destino = QDate();
        if (text::dateIsEmpty(t))
            return std::nullopt;
        destino = text::readDate(t);
        if (!destino.isValid())
            return Falha{p(mensagem), QString::fromLatin1(campo)};
        return std::nullopt;
    };
    const auto hora = [](const QString& t, QTime& destino, const char* campo) -> std::optional<Falha> {
        destino = QTime();
        if (text::timeIsEmpty(t))
            return std::nullopt;
        destino = text::readTime(t);
        if (!destino.isValid())
            return Falha{p("Hora Inválida !"), QString::fromLatin1(campo)};
        return std::nullopt;
    };
    if (auto f = data(d.dtnas, r.dtnas, "Data de nascimento Inválida !", "ed_dtnas"))
        return f;
    if (auto f = data(d.data, r.data, "Data Inválida !", "ed_data"))
        return f;
    if (auto f = hora(d.hora, r.hora, "ed_hora"))
        return f;
    if (auto f = data(d.dtentrega, r.dtentrega, "Data de entrega Inválida !", "ed_dtentrega"))
        return f;
    if (auto f = hora(d.hrentrega, r.hrentrega, "ed_hrentrega"))
        return f;
    // regra and colheita are optional dates; each is refused only when it was typed and is
    // invalid.
    if (auto f = data(d.regra, r.regra, "Data Inválida !", "ed_regra"))
        return f;
    if (auto f = data(d.colheita, r.colheita, "Data Inválida !", "ed_colheita"))
        return f;
    // The card validity is refused as soon as a digit was typed.
    r.dtvalidconv = QDate();
    const QString v = d.dtvalidconv;
    if (std::any_of(v.begin(), v.end(), [](QChar c) { return c.isDigit(); })) {
        r.dtvalidconv = text::readDate(v);
        if (!r.dtvalidconv.isValid())
            return Falha{p("Data Inválida !"), QStringLiteral("ed_dtvalidconv")};
    }
    return std::nullopt;
}

// The cdpac columns the window reads for a patient, in a fixed order.
const QStringList& colunaspaciente()
{
    static const QStringList c = {
        QStringLiteral("pc_codbarra"), QStringLiteral("pc_nome"),    QStringLiteral("pc_end"),
        QStringLiteral("pc_bairro"),   QStringLiteral("pc_cidade"),  QStringLiteral("pc_uf"),
        QStringLiteral("pc_cep"),      QStringLiteral("pc_ecivil"),  QStringLiteral("pc_nat"),
        QStringLiteral("pc_cor"),      QStringLiteral("pc_prof"),    QStringLiteral("pc_fone"),
        QStringLiteral("pc_ident"),    QStringLiteral("pc_cpf"),     QStringLiteral("pc_sexo"),
        QStringLiteral("pc_dtnas"),    QStringLiteral("pc_resp"),    QStringLiteral("pc_pai"),
        QStringLiteral("pc_mae"),      QStringLiteral("pc_medpac"),  QStringLiteral("pc_medico"),
        QStringLiteral("pc_conv"),     QStringLiteral("pc_matconv"), QStringLiteral("pc_plconv"),
        QStringLiteral("pc_email"),    QStringLiteral("pc_cns")};
    return c;
}

namespace {

// A code as leaving its field leaves it: zero-filled to `largura` and naming a row of `sql` (":cd").
bool codigovalido(const QSqlDatabase& bd, const QString& codigo, int largura, const char* sql)
{
    // The code must have exactly the given width and already be zero-filled. "12" for a 4-place
    // code fails even when row 0012 exists.
    if (codigo.size() != largura || codigo != zerosesquerda(codigo, largura))
        return false;
    db::Query q(bd, QString::fromLatin1(sql));
    q.bind(QStringLiteral("cd"), codigo);
    return q.first();
}

// A contact field's number: "0" for none, else a row of the field's own kind.
bool contatovalido(const QSqlDatabase& bd, const QString& registro, const QString& tipo)
{
    // Blank or "0" means none and is accepted. Otherwise a cdcontatos row of that register with
    // ct_tipo equal to tipo must exist.
    const QString t = registro.trimmed();
    return t.isEmpty() || t == QLatin1String("0") || nomecontato(bd, t, tipo).has_value();
}

}  // namespace

// Rechecks against the catalogues what the fields check on leaving, so a save started by any path
// meets the same rules. Each list line is rechecked as well: exam code, delivery date and time,
// report physician and medical record.
std::optional<Falha> confere(const QSqlDatabase& bd, const Requisicao& r, const QDate& hoje)
{
    if (!r.dtnas.isValid())
        return Falha{QStringLiteral("Informe a data de nascimento !"), QStringLiteral("ed_dtnas")};
    if (!r.data.isValid())
        return Falha{QStringLiteral("Informe a data  !"), QStringLiteral("ed_data")};
    if (!r.hora.isValid())
        return Falha{QStringLiteral("Informe a hora !"), QStringLiteral("ed_hora")};
    // The session date counts as today when it reads as a date, else hoje; a requisition dated
    // before it is refused.
    const QDate atual = text::readDate(sessao().datasis).isValid() ? text::readDate(sessao().datasis) : hoje;
    if (r.data < atual)
        return Falha{p("Data inferior a data atual !"), QStringLiteral("ed_data")};
    if (r.dtnas > r.data)
        return Falha{p("Data de Nascimento inferior a data do cadastro !"), QStringLiteral("ed_dtnas")};
    if (r.dtentrega.isValid() && r.dtentrega < r.data)
        return Falha{p("Data de Entrega inferior a data do cadastro !"), QStringLiteral("ed_dtentrega")};
    if (!codigovalido(bd, r.medico.trimmed(), 4, "select rp_codigo from cdresp where rp_codigo = :cd"))
        return Falha{p("Médico não existe"), QStringLiteral("ed_medico")};
    if (!codigovalido(bd, r.conv.trimmed(), 2, "select cv_codigo from cdconv where cv_codigo = :cd"))
        return Falha{p("Convênio não existe"), QStringLiteral("ed_conv")};
    if (!codigovalido(bd, r.ccusto.trimmed(), 2, "select cc_codigo from cdccusto where cc_codigo = :cd"))
        return Falha{p("Centro de Custo não existe"), QStringLiteral("ed_ccusto")};
    if (!codigovalido(bd, r.postocoleta.trimmed(), 3,
                      "select ptcol_codigo from cdpostocoleta where ptcol_codigo = :cd"))
        return Falha{p("Posto de Coleta não existe"), QStringLiteral("ed_postocoleta")};
    if (!contatovalido(bd, r.contato, QStringLiteral("C")))
        return Falha{p("Contato não existe"), QStringLiteral("ed_contato")};
    if (!contatovalido(bd, r.parceria, QStringLiteral("P")))
        return Falha{p("Parceria não existe"), QStringLiteral("ed_parceria")};
    if (const QString cid = r.cid.trimmed(); !cid.isEmpty()) {
        const auto d = lediagnostico(bd, cid);
        if (!d)
            return Falha{p("Diagnóstico não existe"), QStringLiteral("ed_cid")};
        // A diagnosis marked as a group (cid_as "S") cannot be chosen.
        if (d->grupo)
            return Falha{p("Código de Grupo, selecione novamente !"), QStringLiteral("ed_cid")};
    }
    for (const Linha& l : r.lista.linhas()) {
        if (!codigovalido(bd, l[COD], 4, "select ex_codigo from cdexame where ex_codigo = :cd"))
            return Falha{p("Exame não existe"), QStringLiteral("ed_exame")};
        if (!l.entrega.isValid())
            return Falha{p("Data de entrega Inválida !"), QStringLiteral("ed_dtentrega")};
        if (!l.hrentrega.isValid())
            return Falha{p("Hora Inválida !"), QStringLiteral("ed_hrentrega")};
        if (const QString md = l[MEDLAUDO].trimmed();
            !md.isEmpty() && !codigovalido(bd, md, 4, "select rp_codigo from cdresp where rp_codigo = :cd"))
            return Falha{p("Médico não existe"), QStringLiteral("ed_medicoreq")};
        if (const QString pr = l[PRONT].trimmed();
            !pr.isEmpty() && !codigovalido(bd, pr, 7, "select pc_pront from cdprt where pc_pront = :cd"))
            return Falha{p("Este prontuário não existe !"), QStringLiteral("ed_pront")};
    }
    return std::nullopt;
}

// Each call consumes the next value of contador_requisicao, zero-filled to 6 places; for example,
// 123 gives "000123".
QString proximarequisicao(const QSqlDatabase& bd)
{
    const QVariant v = db::scalar(bd, QStringLiteral("select gen_id(contador_requisicao,1) from rdb$database"));
    return zerosesquerda(QString::number(v.toLongLong()), 6);
}

namespace {

// perc is a percentage, or an amount when status is "V"; achou tells whether a rule matched.
struct Parte {
    Decimal perc;
    QString status;
    bool achou = false;
};

// The report doctor's share row: the first in code order for the doctor, of kind "T" or the line's
// kind, with no classification or the exam's.
Parte partemedica(const QList<QVariantMap>& regras, const QString& medico, const QString& tipo, const QString& classif)
{
    for (const auto& l : regras) {
        const QString tcp = l.value(QStringLiteral("pdmd_tcp")).toString().trimmed();
        const QString cl = l.value(QStringLiteral("pdmd_classif")).toString().trimmed();
        if (l.value(QStringLiteral("pdmd_medico")).toString().trimmed() != medico)
            continue;
        // A rule of kind "T" fits any line. A blank pdmd_tcp fits only when tipo is blank too.
        if (tcp != QLatin1String("T") && tcp != tipo)
            continue;
        if (!cl.isEmpty() && cl != classif.trimmed())
            continue;
        // The rules arrive ordered by pdmd_codigo, so the first match wins.
        return Parte{Decimal::fromVariant(l.value(QStringLiteral("pdmd_perc"))),
                     l.value(QStringLiteral("pdmd_status")).toString().trimmed(), true};
    }
    // With no matching rule, the percentage is zero and the status empty, so the share computes to
    // zero.
    return Parte{};
}

// A contact's or partner's commission on one line: the table's amount, or that percentage of the value.
Decimal comissao(const QSqlDatabase& bd, const QString& tabela, const QString& exame, const Decimal& valor)
{
    // Example: a percentage entry of 10 on a line of 150.00 gives 15.00; a fixed entry of 12.50
    // gives 12.50 whatever the line's value.
    const PrecoTabela t = abretabelapreco(bd, tabela, exame);
    const Decimal c = t.percentual ? valor * t.valor * Decimal::fromDouble(0.01) : t.valor;
    return c.rounded(2);
}

// Register 0 or a missing contact row gives an empty table name.
QString tabelacontato(const QSqlDatabase& bd, int registro, const char* coluna)
{
    if (registro == 0)
        return QString();
    db::Query q(bd, QStringLiteral("select * from cdcontatos where ct_registro = :reg "));
    q.bind(QStringLiteral("reg"), registro);
    return q.first() ? q.str(QString::fromLatin1(coluna)).trimmed() : QString();
}

// Runs once per attempt of grava's retry loop, so it resets visitas and registros first and reuses
// the numbers already in r. It writes in this order: patient guard, patient, requisition, audit
// row, then each line's movement and visit rows. antesdalinha receives the zero-based index before
// each line.
void escreve(const QSqlDatabase& bd, Requisicao& r, const Convenio& cv, const QDate& hoje,
             const std::function<void(int)>& antesdalinha)
{
    const bool novo = r.codigo.trimmed().isEmpty();
    const QDate data = r.data;
    r.visitas = 0;
    r.registros.clear();
    db::Transaction t(bd);
    // Only an existing patient that the window loaded with a ComoLida is guarded. The no-op update
    // must match the row as loaded; otherwise gravacomolida refuses, and grava turns that into a
    // failure.
    if (!novo && !r.pacientelido.vazia()) {
        // The patient is written only onto the row the window loaded; the statement also holds the row
        // until the commit.
        db::Query guarda(bd, QStringLiteral("update cdpac set pc_mat = pc_mat where pc_mat = :mat") +
                                 r.pacientelido.condicao());
        guarda.bind(QStringLiteral("mat"), r.codigosave);
        r.pacientelido.liga(guarda);
        db::gravacomolida(guarda, MSG_PACIENTE_ALTERADO);
    }
    // The patient: a known one's row starts from what is stored, so that the columns this window has no
    // field for keep their values.
    Paciente pc;
    // A known patient that cannot be read starts from an empty Paciente.
    if (!novo)
        pc = lepaciente(r.codigosave).value_or(Paciente{});
    pc.pc_mat = r.codigosave;
    pc.pc_nome = r.nome;
    pc.pc_end = r.end;
    pc.pc_bairro = r.bairro;
    pc.pc_cidade = r.cidade;
    pc.pc_uf = r.uf;
    pc.pc_cep = r.cep;
    pc.pc_ecivil = r.ecivil;
    pc.pc_sexo = r.sexo;
    pc.pc_nat = r.nat;
    pc.pc_cor = r.cor;
    pc.pc_prof = r.prof;
    pc.pc_fone = r.fone;
    pc.pc_ident = r.ident;
    pc.pc_cpf = r.cpf;
    pc.pc_resp = r.resp;
    pc.pc_pai = r.pai;
    pc.pc_mae = r.mae;
    pc.pc_email = r.email;
    pc.pc_medico = r.medico;
    pc.pc_conv = r.conv;
    pc.pc_matconv = r.matconv;
    pc.pc_plconv = r.plconv;
    pc.pc_codbarra = r.codbarra;
    pc.pc_cns = r.cns;
    pc.pc_dtnas = text::dateText(r.dtnas);
    // pc_medpac is cut to 30 characters, and pc_ultmov is set only for a returning patient.
    QVariantMap adicionais{{QStringLiteral("pc_medpac"), r.medpac.left(30)}};
    if (!novo)
        adicionais.insert(QStringLiteral("pc_ultmov"), data);
    escrevepaciente(pc, novo, adicionais);

    db::Query rq(
        bd,
        QStringLiteral(
            "insert into cdrequisicao (rq_codigo,rq_mat,rq_data,rq_conv,rq_hora,rq_ccusto,rq_atclinico,rq_dtentrega,"
            "rq_hrentrega,rq_medico,rq_postocoleta,rq_guia,rq_matconv,rq_valor,rq_usuario,rq_dtcad,rq_medpac,rq_obs,"
            "rq_senha,rq_cns,rq_contato,rq_cid,rq_tissreg,rq_tissregprincip,rq_tiss_indacidente,rq_tiss_tpatend,"
            "rq_TISS_tipodoenca,rq_TISS_tiposaida,rq_dtvalidconv,rq_plconv,rq_parceria,rq_tiss_carater,rq_ULTregra,"
            "rq_colheita) values (:c1,:c2,:c3,:c4,:c5,:c6,:c7,:c8,:c9,:c10,:c11,:c12,:c13,:c14,:c15,:c16,:c17,:c18,"
            ":c19,:c20,:c21,:c22,:c23,:c24,:c25,:c26,:c27,:c28,:c29,:c30,:c31,:c32,:c33,:c34)"));
    // Bound by position to c1..c34, so this list must stay in the column order of the insert
    // above.
    const QList<QVariant> vr = {r.numero,
                                r.codigosave,
                                data,
                                r.conv.trimmed(),
                                text::timeText(r.hora),
                                r.ccusto.trimmed(),
                                r.atclinico,
                                datavariante(r.dtentrega),
                                horatexto(r.hrentrega),
                                r.medico.trimmed(),
                                r.postocoleta.trimmed(),
                                r.guia.trimmed(),
                                r.matconv.trimmed(),
                                r.lista.total().toDouble(),
                                sessao().uscodigo,
                                text::readDate(sessao().datasis).isValid() ? text::readDate(sessao().datasis) : hoje,
                                r.medpac.left(30),
                                r.obs.left(60),
                                r.senha.trimmed(),
                                r.cns.trimmed(),
                                inteiro(r.contato),
                                r.cid.trimmed(),
                                r.regtiss.trimmed(),
                                r.guiaprincip.trimmed(),
                                r.indacidente,
                                r.tpatend,
                                r.tpdoenca,
                                r.tpsaida,
                                datavariante(r.dtvalidconv),
                                r.plconv.trimmed(),
                                inteiro(r.parceria),
                                r.carater,
                                r.regra.isValid() ? text::dateText(r.regra) : text::kEmptyDate,
                                r.colheita.isValid() ? text::dateText(r.colheita) : text::kEmptyDate};
    for (int i = 0; i < vr.size(); ++i)
        rq.bind(QStringLiteral("c%1").arg(i + 1), vr.at(i));
    rq.exec();
    // The audit row is part of the same transaction as the requisition.
    gravaauditoria(bd, sessao().uscodigo, QStringLiteral("INC. REQUISICAO"),
                   QStringLiteral("Req: ") + r.numero + QLatin1Char(' ') + text::dateText(r.data) + QLatin1Char(' ') +
                       r.nome.left(30));

    // Loaded once per save and searched for each line.
    const QList<QVariantMap> regras =
        db::rows(bd, QStringLiteral("select * from cdpercprodmedico order by pdmd_codigo"));
    const int contato = inteiro(r.contato), parceria = inteiro(r.parceria);
    const QString tbcontato = tabelacontato(bd, contato, "ct_tbcontato");
    const QString tbparceria = tabelacontato(bd, parceria, "ct_tbparceria");
    // The insurer's kind: cv_convenio "S" gives "C", "N" gives "P", and anything else a blank
    // kind.
    const QString tipo = cv.cv_convenio == QLatin1String("S")   ? QStringLiteral("C")
                         : cv.cv_convenio == QLatin1String("N") ? QStringLiteral("P")
                                                                : QString();
    // The visit rows follow what the list holds, not which code was added last.
    const bool geravisita =
        r.lista.temconsulta() && (r.atclinico == QLatin1String("C") || r.atclinico == QLatin1String("R"));
    // mex_qtde is the literal 1, so there is no :c23.
    db::Query mex(
        bd,
        QStringLiteral(
            "insert into cdmvmex (mex_mat,mex_data,mex_conv,mex_medico,mex_matconv,mex_guia,mex_valor,mex_usuario,"
            "mex_requisicao,mex_hora,mex_exame,mex_dtentrega,mex_hrentrega,mex_vloriginal,mex_medicolaudo,"
            "mex_partemedica,mex_percmedica,mex_valorpago,mex_registro,mex_cr,mex_pront,mex_cobconv,mex_qtde,"
            "mex_consurgencia,mex_ccusto,mex_senha,mex_postocoleta,mex_contato,mex_vlcontato,mex_vlparceria,"
            "mex_parceria) values (:c1,:c2,:c3,:c4,:c5,:c6,:c7,:c8,:c9,:c10,:c11,:c12,:c13,:c14,:c15,:c16,:c17,:c18,"
            ":c19,:c20,:c21,:c22,1,:c24,:c25,:c26,:c27,:c28,:c29,:c30,:c31)"));
    // hp_dtconsulta and hp_data both take :c4. hp_proced, hp_valor and hp_status_atend are
    // literals, which leaves the gaps in the numbering.
    db::Query hp(
        bd, QStringLiteral(
                "insert into cdhistp (hp_mat,hp_conv,hp_medico,hp_dtconsulta,hp_data,hp_proced,hp_hora,hp_valor,hp_cr,"
                "hp_descricao,hp_usuario,hp_status_atend,hp_matconv,hp_plconv,hp_guia,hp_registro,hp_requisicao) "
                "values (:c1,:c2,:c3,:c4,:c4,'0001',:c7,0,:c9,:c10,:c11,'2',:c13,:c14,:c15,:c16,:c17)"));
    int n = 0;
    for (const Linha& l : r.lista.linhas()) {
        // A line with a blank code ends the loop; any later lines are not written.
        if (l[COD].trimmed().isEmpty())
            break;
        if (antesdalinha)
            antesdalinha(n);
        ++n;
        const Decimal valor = l.valor;
        const QString medlaudo = l[MEDLAUDO].trimmed();
        std::optional<Decimal> parte, perc;
        // A share is computed only when a report physician is set; otherwise both columns stay
        // null. Example: a value of 150.00 with a 40 % rule gives 60.00, while with status "V" the
        // 40 itself is the amount.
        if (!medlaudo.isEmpty()) {
            const Parte pm = partemedica(regras, medlaudo, tipo, l[CLASSIFEXAME]);
            perc = pm.perc;
            parte =
                pm.status == QLatin1String("V") ? pm.perc : (valor * pm.perc * Decimal::fromDouble(0.01)).rounded(2);
        }
        // A commission is looked up only when the requisition names that contact or partner;
        // otherwise it is zero.
        const Decimal vlcontato = contato ? comissao(bd, tbcontato, l[COD], valor) : Decimal();
        const Decimal vlparceria = parceria ? comissao(bd, tbparceria, l[COD], valor) : Decimal();
        // Each line draws its own register, stored as mex_registro, as the visit's hp_registro and
        // in r.registros.
        const int registro =
            db::scalar(bd, QStringLiteral("select gen_id(contador_MOVMEX,1) from rdb$database")).toInt();
        const bool consulta = ehconsulta(l[COD]);
        const QDate entrega = l.entrega;
        const QString pront = l[PRONT].trimmed();
        // Bound by position to c1..c31, skipping index 22 for the literal mex_qtde; keep this list
        // in the insert's column order.
        const QList<QVariant> vm = {r.codigosave,
                                    data,
                                    r.conv.trimmed(),
                                    r.medico.trimmed(),
                                    r.matconv.trimmed(),
                                    r.guia.trimmed(),
                                    valor.toDouble(),
                                    sessao().uscodigo,
                                    r.numero,
                                    text::timeText(r.hora),
                                    l[COD].trimmed(),
                                    entrega.isValid() ? entrega : data,
                                    horatexto(l.hrentrega),
                                    QVariant(QMetaType(QMetaType::Double)),
                                    textoounulo(medlaudo),
                                    numeroounulo(parte),
                                    numeroounulo(perc),
                                    l.vlreal ? QVariant(l.vlreal->toDouble()) : QVariant(QMetaType(QMetaType::Double)),
                                    registro,
                                    consulta ? r.atclinico : QStringLiteral("E"),
                                    textoounulo(pront),
                                    pront.isEmpty()
                                        ? QVariant(QMetaType(QMetaType::QString))
                                        : QVariant(cv.cv_convenio == QLatin1String("N") ? QStringLiteral("P")
                                                                                        : QStringLiteral("C")),
                                    QVariant(),
                                    l[URG],
                                    r.ccusto.trimmed(),
                                    r.senha.trimmed(),
                                    l[PTCOLETA].trimmed(),
                                    contato,
                                    vlcontato.toDouble(),
                                    vlparceria.toDouble(),
                                    parceria};
        for (int i = 0; i < vm.size(); ++i)
            if (i != 22)
                mex.bind(QStringLiteral("c%1").arg(i + 1), vm.at(i));
        mex.exec();
        r.registros << registro;
        // geravisita is decided for the whole list; within it, only consultation lines get a visit
        // row.
        if (geravisita && consulta) {
            const std::pair<int, QVariant> vh[] = {{1, r.codigosave},
                                                   {2, r.conv.trimmed()},
                                                   {3, r.medico.trimmed()},
                                                   {4, data},
                                                   {7, text::timeText(r.hora)},
                                                   {9, r.atclinico},
                                                   {10, l[NOME].left(15) + QStringLiteral(" Req.: ") + r.numero},
                                                   {11, sessao().uscodigo},
                                                   {13, r.matconv.trimmed()},
                                                   {14, r.plconv.trimmed()},
                                                   {15, r.guia.trimmed()},
                                                   {16, registro},
                                                   {17, r.numero}};
            // The statement is reused across lines, and every placeholder is bound again each
            // time.
            for (const auto& [i, v] : vh)
                hp.bind(QStringLiteral("c%1").arg(i), v);
            hp.exec();
            ++r.visitas;
        }
    }
    // Nothing is committed until the requisition and every line have been written.
    t.commit();
}

}  // namespace

// confere runs first. The requisition number is drawn only when r has none, and a new patient gets
// a 6-place code from contador_paciente. Both are set on r before the retry loop, so a retried
// attempt reuses them.
std::optional<Falha> grava(const QSqlDatabase& bd, Requisicao& r, const Convenio& cv, const QDate& hoje,
                           const std::function<void(int)>& antesdalinha)
{
    if (auto f = confere(bd, r, hoje))
        return f;
    if (r.numero.isEmpty())
        r.numero = proximarequisicao(bd);
    r.codigosave = r.codigo.trimmed();
    if (r.codigosave.isEmpty())
        r.codigosave = zerosesquerda(
            db::scalar(bd, QStringLiteral("select gen_id(contador_paciente,1) from rdb$database")).toString(), 6);
    // Another workstation's save of the same patient may meet this one: start again in a fresh
    // transaction with the numbers already drawn.
    try {
        db::retryOnConflict([&] { escreve(bd, r, cv, hoje, antesdalinha); });
    } catch (const db::LinhaAlterada& x) {
        // The counts are cleared so that r reports no written rows after a refusal.
        r.visitas = 0;
        r.registros.clear();
        return Falha{x.text(), QString()};
    }
    return std::nullopt;
}

// Only a new patient (blank codigo) goes to Paciente.DB, and only lines of kind "U" go to
// Fatura.DB. An export error, or a DbError from Fatura.DB, becomes a warning and the loop goes on.
QStringList exportaparadox(const Requisicao& r)
{
    QStringList avisos;
    if (r.codigo.trimmed().isEmpty()) {
        Paciente pc;
        pc.pc_mat = r.codigosave;
        pc.pc_nome = r.nome;
        pc.pc_dtnas = text::dateText(r.dtnas);
        pc.pc_sexo = r.sexo;
        pc.pc_conv = r.conv.trimmed();
        pc.pc_fone = r.fone;
        if (const QString erro = ::exportaparadox(pc); !erro.isEmpty())
            avisos << p("O paciente %1 foi gravado, mas não foi incluído em Paciente.DB. %2").arg(r.codigosave, erro);
    }
    const QList<db::ParadoxField> campos = {
        {QStringLiteral("paciente"), 'I', 4},   {QStringLiteral("fatura"), 'I', 4}, {QStringLiteral("medsol"), 'A', 4},
        {QStringLiteral("mnemonico"), 'A', 20}, {QStringLiteral("guia"), 'A', 15},  {QStringLiteral("data"), 'A', 10},
        {QStringLiteral("convenio"), 'A', 3},
    };
    const QString tabela = QDir(pastaparadox()).absoluteFilePath(QStringLiteral("Fatura.DB"));
    for (const Linha& l : r.lista.linhas()) {
        if (l[COD].trimmed().isEmpty())
            break;
        if (l[TPEXM].trimmed() != QLatin1String("U"))
            continue;
        // Example: requisition "000123" and exam "45" give "0001230045", read as 1230045.
        const QString numero = r.numero + zerosesquerda(l[COD].trimmed(), 4);
        const qlonglong fatura = numero.toLongLong();
        // The older program reads the invoice as a 32-bit number: a larger one would come back wrong.
        if (fatura > std::numeric_limits<qint32>::max()) {
            avisos << p("A fatura %1 não cabe em Fatura.DB e não foi incluída; a requisição %2 está gravada.")
                          .arg(numero, r.numero);
            continue;
        }
        try {
            db::appendParadox(tabela, campos,
                              {r.codigosave.toLongLong(), fatura, r.medico.trimmed(), l[CLASSIF].trimmed(),
                               r.guia.trimmed(), text::dateText(r.data), r.conv.trimmed()},
                              esperaparadox());
        } catch (const db::DbError& e) {
            avisos << p("A requisição %1 foi gravada, mas a fatura %2 não foi incluída em Fatura.DB. %3")
                          .arg(r.numero, numero, e.text());
        }
    }
    return avisos;
}

}  // namespace requisicao

namespace requisicao {

namespace {

// The first row of a query with one parameter, or no value when there are no rows.
std::optional<QVariantMap> primeira(const QSqlDatabase& bd, const QString& sql, const QString& parametro,
                                    const QVariant& valor)
{
    const QList<QVariantMap> l = db::rows(bd, sql, {{parametro, valor}});
    if (l.isEmpty())
        return std::nullopt;
    return l.first();
}

// The named column of the first row, trimmed; no value when no row matches.
std::optional<QString> nome(const QSqlDatabase& bd, const QString& sql, const QString& codigo, const char* coluna)
{
    const auto l = primeira(bd, sql, QStringLiteral("cd"), codigo);
    if (!l)
        return std::nullopt;
    return l->value(QString::fromLatin1(coluna)).toString().trimmed();
}

}  // namespace

// Leading zeros are dropped, but one character is always kept, so "00120" looks up "120" and "000"
// looks up "0". Returns the patient's pc_mat.
std::optional<QString> pacienteporcodbarra(const QSqlDatabase& bd, const QString& codbarra)
{
    QString t = codbarra.trimmed();
    while (t.size() > 1 && t.startsWith(QLatin1Char('0')))
        t.remove(0, 1);
    if (t.isEmpty())
        return std::nullopt;
    const auto l =
        primeira(bd, QStringLiteral("select * from cdpac where pc_codbarra = :mat"), QStringLiteral("mat"), t);
    if (!l)
        return std::nullopt;
    return l->value(QStringLiteral("pc_mat")).toString().trimmed();
}

std::optional<QVariantMap> lepacientereq(const QSqlDatabase& bd, const QString& mat)
{
    return primeira(bd, QStringLiteral("select * from cdpac where pc_mat = :mat"), QStringLiteral("mat"), mat);
}

// max() over an empty table yields a null, which reaches zerosesquerda as empty text.
QString ultimarequisicao(const QSqlDatabase& bd)
{
    // A read of its own, read-only: no write transaction to commit on every opening.
    db::Preparada q(bd, QStringLiteral("select max(rq_codigo) as ultima from cdrequisicao"));
    const QList<QVariantMap> l = q.rows({});
    return zerosesquerda(l.isEmpty() ? QString() : l.first().value(QStringLiteral("ultima")).toString(), 6);
}

std::optional<QString> nomepostocoleta(const QSqlDatabase& bd, const QString& codigo)
{
    return nome(bd, QStringLiteral("select * from cdpostocoleta where ptcol_codigo = :cd"), codigo, "ptcol_nome");
}

std::optional<QString> nomegrupo(const QSqlDatabase& bd, const QString& codigo)
{
    return nome(bd, QStringLiteral("select * from cdgrupoexames where gex_codigo = :cd"), codigo, "gex_nome");
}

// grupo is true only when cid_as is "S".
std::optional<Diagnostico> lediagnostico(const QSqlDatabase& bd, const QString& codigo)
{
    const auto l = primeira(bd, QStringLiteral("select * from cddiag where cid_codigo = :cd"), QStringLiteral("cd"),
                            codigo.trimmed());
    if (!l)
        return std::nullopt;
    return Diagnostico{l->value(QStringLiteral("cid_nome")).toString().trimmed(),
                       l->value(QStringLiteral("cid_as")).toString().trimmed() == QLatin1String("S")};
}

// A register that is not a whole number gives no name; an empty tipo accepts any kind.
std::optional<QString> nomecontato(const QSqlDatabase& bd, const QString& registro, const QString& tipo)
{
    bool ok = false;
    const int n = registro.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    db::Query q(bd, tipo.isEmpty() ? QStringLiteral("select ct_nome from cdcontatos where ct_registro = :reg")
                                   : QStringLiteral("select ct_nome from cdcontatos where ct_registro = :reg and "
                                                    "ct_tipo = :tp"));
    q.bind(QStringLiteral("reg"), n);
    if (!tipo.isEmpty())
        q.bind(QStringLiteral("tp"), tipo);
    if (!q.first())
        return std::nullopt;
    return q.str(QStringLiteral("ct_nome")).trimmed();
}

// The label shows the name and the admission date and time. Every reason to refuse is collected,
// not just the first, and a date equal to text::kNoDate counts as unset.
std::optional<ProntuarioExame> prontuarioexame(const QSqlDatabase& bd, const QString& pront, const QString& conv)
{
    db::Query q(bd, QStringLiteral("select * from cdprt where pc_pront = :pc"));
    q.bind(QStringLiteral("pc"), pront);
    if (!q.first())
        return std::nullopt;
    ProntuarioExame r;
    r.rotulo = q.str(QStringLiteral("pc_nome")) + QStringLiteral(" Adm: ") +
               text::dateText(q.date(QStringLiteral("pc_dtadm"))) + QLatin1Char(' ') +
               q.str(QStringLiteral("pc_hradm"));
    const auto datapreenchida = [&](const char* c) {
        const QDate d = q.date(QString::fromLatin1(c));
        return d.isValid() && d != text::kNoDate;
    };
    if (datapreenchida("pc_dtalta"))
        r.recusas << p("Este Prontuário teve alta \rImpossível o registro do exame para este prontuário");
    if (datapreenchida("pc_dtsaida"))
        r.recusas << p("Este Prontuário teve saiu do hospital \rImpossível o registro do exame para este prontuário");
    if (conv.trimmed() != q.str(QStringLiteral("pc_conv")).trimmed())
        r.recusas << p(
            "Convênio selecionado diferente do convênio do prontuário\rimpossível o registro do exame para "
            "este prontuário");
    return r;
}

// Prefix match on pc_nome ("starting with"), in name order.
QList<QVariantMap> pacientespornome(const QSqlDatabase& bd, const QString& texto)
{
    return db::rows(bd, QStringLiteral("select * from cdpac where pc_nome starting with  :pesquisa order by pc_nome"),
                    {{QStringLiteral("pesquisa"), texto}});
}

// The patient's requisitions between two dates inclusive, newest date first. The inner joins keep
// only rows whose physician and insurer exist in their catalogues.
QString sqlrequisicoesdopaciente()
{
    return QStringLiteral(
        "select rq_codigo, rq_data, rq_hora, cv_nome, rp_nome, rq_usuario from cdrequisicao, cdresp, cdconv\n"
        "where rq_codigo is not null and rq_medico = rp_codigo and rq_conv = cv_codigo and "
        "rq_mat = :mat\n"
        "and rq_data between :data1 and :data2 \n"
        "order by rq_data desc,rq_hora ");
}

// Column positions are looked up again on each read and kept in m_posicao, so rows can be read by
// index. Returns the number of rows.
int RequisicoesDoPaciente::le(const QSqlDatabase& bd, const QString& mat, const QDate& inicio, const QDate& fim)
{
    static constexpr const char* kNomes[NCAMPOS] = {"rq_codigo", "rq_data", "rq_hora",
                                                    "cv_nome",   "rp_nome", "rq_usuario"};
    db::Linhas linhas =
        m_preparadas(bd, sqlrequisicoesdopaciente())
            .linhas({{QStringLiteral("mat"), mat}, {QStringLiteral("data1"), inicio}, {QStringLiteral("data2"), fim}});
    // The fields by their names, once a read: the rows are read by position.
    for (int c = 0; c < NCAMPOS; ++c)
        m_posicao[c] = linhas.coluna(QString::fromLatin1(kNomes[c]));
    m_linhas = std::move(linhas);
    return int(m_linhas.size());
}

}  // namespace requisicao
