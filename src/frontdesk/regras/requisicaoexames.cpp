// The requisition's exam list: single exams, groups, removal and the administrator's price adjustment.
#include "frontdesk/regras/requisicao.h"

#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "foundation/regras/tabelapreco.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"

namespace requisicao {

using text::Decimal;

namespace {

// Maintains the exam rows of one requisition, each row holding its grid cells and the values the
// save writes. Single exams pass through `adiciona`'s ordered checks and take a price only as a
// clinical consultation. Groups expand their numbered slots and are priced from the insurer's
// table. `ajusta` lets an administrator rewrite one row's value and returns the audit text for the
// caller to store. `m_flag` records the consultation state of the last single add and is reset by
// `remove` and `limpa`, while `total` sums `valor` over the rows.
QString texe(const char* s) { return QString::fromUtf8(s); }

// A new line of exam `codigo` with what the entry gives every exam it adds: insurer, guide, delivery.
Linha linhanova(const Entrada& e, const QString& codigo, const QString& nome, const QDate& entrega,
                const QTime& hrentrega)
{
    // The delivery cells and `entrega`/`hrentrega` come from the same values, so the grid text and
    // what the save writes cannot differ.
    Linha l;
    l[COD] = codigo;
    l[NOME] = nome;
    l[CV] = e.conv;
    l[NOMECONV] = e.nomeconv;
    l[MATCONV] = e.matconv;
    l[GUIA] = e.guia;
    l[DTENTREGA] = text::dateText(entrega);
    l[HRENTREGA] = text::timeText(hrentrega);
    l.entrega = entrega;
    l.hrentrega = hrentrega;
    return l;
}

}  // namespace

bool ListaExames::temconsulta() const
{
    for (const auto& l : m_linhas)
        if (ehconsulta(l[COD]))
            return true;
    return false;
}

// Sums `valor` only. A row added without an insurer keeps the default value and adds nothing.
Decimal ListaExames::total() const
{
    Decimal t;
    for (const auto& l : m_linhas)
        t += l.valor;
    return t;
}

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
        r.falha = Falha{texe("Informe o convênio !"), QStringLiteral("ed_conv")};
    // What leaving the exam and delivery fields refuses is refused here too, whatever pressed the button.
    else if (!e.ex || e.ex->ex_codigo != zerosesquerda(e.exame.trimmed(), 4))
        r.falha = Falha{texe("Exame não existe"), QStringLiteral("ed_exame")};
    else if (!entrega.isValid())
        r.falha = Falha{texe("Data de entrega Inválida !"), QStringLiteral("ed_dtentrega")};
    else if (!hrentrega.isValid())
        r.falha = Falha{texe("Hora Inválida !"), QStringLiteral("ed_hrentrega")};
    if (r.falha)
        return r;
    const QString codigo = e.ex->ex_codigo;
    // Duplicates are found by the zero-filled code, so "12" and "0012" count as the same exam.
    for (const auto& l : m_linhas)
        if (l[COD] == codigo) {
            r.falha = Falha{texe("Exame já incluído "), QString()};
            return r;
        }
    if (m_linhas.size() >= kMaxLinhas) {
        r.falha = Falha{texe("Exame já incluído "), QString()};
        return r;
    }
    const bool consulta = ehconsulta(codigo);
    // Set before the check below, so an add refused for the missing report doctor still leaves the
    // flag changed.
    m_flag = consulta ? QStringLiteral("S") : QString();
    if (emprazao.startsWith(QLatin1String("MQRT")) && !consulta && e.medicoreq.trimmed().isEmpty()) {
        r.falha = Falha{texe("Informe o médico que realizará o laudo"), QStringLiteral("ed_medicoreq")};
        return r;
    }
    // The name of the exam row read, not the label beside the field (which may hold a message).
    Linha l = linhanova(e, codigo, e.ex->ex_nome, entrega, hrentrega);
    // The report doctor is the typed requesting doctor when there is one. A consultation falls
    // back to the requisition's doctor, and any other exam gets empty.
    l[MEDLAUDO] = !e.medicoreq.trimmed().isEmpty() ? e.medicoreq.trimmed() : consulta ? e.medico.trimmed() : QString();
    l[NOMEMEDICO] = e.nomemedicoreq;
    l[CLASSIFEXAME] = e.ex->ex_classifexame;
    l[CLASSIF] = e.ex->ex_classif;
    l[TPEXM] = e.ex->ex_labtexto;
    l[PRONT] = e.pront.trimmed();
    l[URG] = e.urgencia;
    // An exam bound to a collection point overrides the typed one and is handed back so the field
    // shows it.
    if (!e.ex->ex_postocoleta.isEmpty()) {
        l[PTCOLETA] = e.ex->ex_postocoleta;
        r.postocoleta = e.ex->ex_postocoleta;
    } else
        l[PTCOLETA] = e.postocoleta;
    l[HORA] = e.hora;
    if (!cv) {
        // The row stays without a value, which the save stores as zero.
        r.convenioexiste = false;
        r.nomeconv = texe("Convênio não existe");
        m_linhas.append(l);
        return r;
    }
    r.nomeconv = cv->cv_nome;
    Decimal valor;
    // The zero value is shown 12 characters wide when the insurer has a price table, 11 otherwise.
    l[VALOR] = valorcelula(valor, cv->cv_tabexm.isEmpty() ? 11 : 12);
    // Only a consultation under clinical attendance "C" takes the insurer's fixed value. For
    // example, 66.666 is stored as 66.67 and shown "66,67". Every other exam stays at zero and
    // triggers the warning below.
    if (e.atclinico == QLatin1String("C") && consulta && !cv->cv_valor.isZero()) {
        // Money is whole cents: the price is stored as the row shows it.
        valor = cv->cv_valor.rounded(2);
        l[VALOR] = valortexto(valor);
    }
    l.valor = valor;
    // `vlreal` keeps the price as added. `ajusta` reads it as the original, so a second adjustment
    // starts from this price, not from the last adjusted one.
    l[VLREAL] = l[VALOR];
    l.vlreal = valor;
    m_linhas.append(l);
    if (valor.isZero())
        r.avisos << texe("Este Exame está sem valor, informe ao administrador ");
    return r;
}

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
        return Falha{texe("Data de entrega Inválida !"), QStringLiteral("ed_dtentrega")};
    if (!hrentrega.isValid())
        return Falha{texe("Hora Inválida !"), QStringLiteral("ed_hrentrega")};
    db::Query g(bd, QStringLiteral("select * from cdgrupoexames where gex_codigo = :cd"));
    // The group code is zero-filled to 3 before the lookup. A code naming no group adds nothing
    // and returns no refusal.
    g.bind(QStringLiteral("cd"), zerosesquerda(e.grupo.trimmed(), 3));
    if (!g.first())
        return std::nullopt;
    const QString tabela = cv ? cv->cv_tabexm : QString();
    // At most the twenty slots, and the loop stops as soon as the list reaches `kMaxLinhas`, even
    // mid-group.
    for (int s = 1; s <= 20 && m_linhas.size() < kMaxLinhas; ++s) {
        const QString codigo = zerosesquerda(g.str(QStringLiteral("gex_exame%1").arg(s)).trimmed(), 4);
        // An empty slot zero-fills to "0000" and is skipped.
        if (codigo == QLatin1String("0000"))
            continue;
        const auto ex = leexame(bd, codigo);
        // Without an insurer or price table the value is zero. Otherwise it is the table price for
        // the code, rounded to cents.
        const Decimal valor = tabela.isEmpty() ? Decimal() : abretabelapreco(bd, tabela, codigo).valor.rounded(2);
        // A slot naming no exam row is still added, with an empty name.
        Linha l = linhanova(e, codigo, ex ? ex->ex_nome : QString(), entrega, hrentrega);
        l[VALOR] = valorcelula(valor);
        l.valor = valor;
        m_linhas.append(l);
    }
    return std::nullopt;
}

std::optional<Falha> ListaExames::remove(int i)
{
    if (i < 0 || i >= m_linhas.size())
        return Falha{QStringLiteral("Selecione o Exame !"), QString()};
    // Removing any consultation row resets the flag to "N", whichever row set it.
    if (ehconsulta(m_linhas.at(i)[COD]))
        m_flag = QStringLiteral("N");
    m_linhas.removeAt(i);
    return std::nullopt;
}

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
        r.falha = Falha{texe("Informe o motivo do ajuste no campo observações "), QStringLiteral("ed_obs")};
        return r;
    }
    // Only an administrator session may change a price, and this is checked after the reason is
    // given.
    if (sessao().usadm != QLatin1String("S")) {
        r.falha = Falha{texe("Para ajuste no preço, deverá ser por intermédio do administrador"), QString()};
        return r;
    }
    Linha& l = m_linhas[i];
    const Decimal a = l.valor;
    const Decimal b = l.vlreal.value_or(Decimal());
    const Decimal m = Decimal::fromDouble(sessao().descontomax);
    // Answers are read as amounts are written (digits, one comma, two decimals at most): anything else,
    // an empty answer too, keeps the price. Cancel answers the box's default, as the box always did.
    const auto resposta = [&pergunta](const QString& titulo, const QString& rotulo, const QString& padrao) {
        return pergunta(titulo, rotulo, padrao).value_or(padrao);
    };
    Decimal novo;
    if (!m.isZero()) {
        const QString t =
            resposta(QStringLiteral("Informe o percentual de desconto"), QStringLiteral("Percentual:"), valortexto(m));
        const auto pc = text::readAmount(t.trimmed());
        // An unreadable answer returns with no failure and nothing changed (`feito` false).
        if (!pc)
            return r;
        // Equal to the maximum is allowed, only above it is refused.
        if (m < *pc) {
            r.falha = Falha{texe("Percentual maior que o permitido "), QString()};
            return r;
        }
        // The discount applies to the original price: b = 150,00 at 10% gives 150 − 15 = 135,00. A
        // row without `vlreal` has b = 0 and ends at 0,00.
        novo = (b - *pc * b * Decimal::fromDouble(0.01)).rounded(2);
        // A result below zero, possible only with a percentage over 100, keeps the price.
        if (novo < Decimal())
            return r;
    } else {
        const QString t =
            resposta(QStringLiteral("Informe o valor de desconto"), QStringLiteral("Novo valor:"), valortexto(a));
        const auto v = text::readAmount(t.trimmed());
        if (!v)
            return r;
        novo = *v;
    }
    l[VALOR] = valorcelula(novo);
    l.valor = novo;
    r.feito = true;
    // The patient name is cut to 15 characters and the reason to 20. Both the original and the new
    // value are written as plain amounts.
    r.auditoria = QStringLiteral("requisicao: ") + codigopac + QStringLiteral(" dt: ") + data +
                  QStringLiteral(" exm: ") + l[COD] + QLatin1Char(' ') + nomepac.left(15) +
                  QStringLiteral("vl orig: ") + valortexto(b) + QStringLiteral(" vl atual ") + valortexto(novo) +
                  QLatin1Char(' ') + obs.left(20);
    return r;
}

void ListaExames::limpa()
{
    // Returns to the same state as a new list: no rows and flag "N".
    m_linhas.clear();
    m_flag = QStringLiteral("N");
}

}  // namespace requisicao
