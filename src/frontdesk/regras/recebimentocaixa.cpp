/*
 * Loads an item for the till to receive (a requisition, a consultation, a stay record or an
 * urgency account), checks what the operator typed, and writes the receipt. carrega picks a loader
 * by type. Each loader fills an Item with its summary lines, total, contact earnings and a
 * snapshot of the columns the final update rests on, or sets a refusal on the Carga.
 * verificarecebimento turns the typed fields into a Recebimento. gravarecebimento re-checks it
 * and, in one transaction, inserts the till movements and commission rows, then marks the item
 * received only while the row still matches its snapshot. The account-closing hook is held in a
 * function-local static.
 */
#include "frontdesk/regras/recebimentocaixa.h"

#include "foundation/regras/funcoes.h"
#include "foundation/regras/tabelapreco.h"
#include "frontdesk/regras/fechamentoconta.h"
#include "frontdesk/regras/requisicao.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"

#include <memory>

namespace caixa {

namespace {

// Holds the hook set by definefechamentoconta. While none is set it tests false, and leconta then
// skips the automatic closing.
FechamentoConta& fechamento()
{
    static FechamentoConta f;
    return f;
}

text::Decimal dec(const db::Query& q, const QString& coluna) { return text::Decimal::fromVariant(q.value(coluna)); }

// A null or impossible date shows as the text of text::kNoDate, so every summary line that uses
// this still holds a date text.
QString data(const db::Query& q, const QString& coluna)
{
    const QDate d = q.date(coluna);
    return d.isValid() ? text::dateText(d) : text::dateText(text::kNoDate);
}

// Text made only of whitespace counts as empty, which is how the marks "received by" are tested.
bool vazio(const QString& s) { return s.trimmed().isEmpty(); }

// The columns of the loaded row an update's decision rests on, as the load read them.
db::ComoLida comolida(const db::Query& q, const QStringList& colunas)
{
    // Keys are lowercased column names, and the values are those of the row the query currently
    // stands on.
    QVariantMap v;
    for (const QString& c : colunas)
        v.insert(c.toLower(), q.value(c));
    return db::ComoLida(colunas, v);
}

// A referral contact or partner (`cdcontatos`).
struct Contato {
    QString nome, tabela;
    text::Decimal percentual;
};

// `parceria` chooses the partner table and percentage over the contact ones. With no row the
// Contato stays empty: no name, no table, and a zero percentage, which adds nothing in
// ganhocontato.
Contato lecontato(const QSqlDatabase& bd, int registro, bool parceria)
{
    db::Query q(bd, QStringLiteral("select * from cdcontatos where ct_registro = :ct"));
    q.bind(QStringLiteral("ct"), registro);
    Contato c;
    if (q.first()) {
        c.nome = q.str(QStringLiteral("ct_nome")).trimmed();
        c.tabela = q.str(parceria ? QStringLiteral("ct_tbparceria") : QStringLiteral("ct_tbcontato")).trimmed();
        c.percentual = dec(q, parceria ? QStringLiteral("ct_percparceria") : QStringLiteral("ct_perccontato"));
    }
    return c;
}

// What a contact earns on one exam line: its percentage of the value, and the row of its price table
// (an amount, or a percentage of the value when the row says "PERC"). Not rounded.
text::Decimal ganhocontato(const QSqlDatabase& bd, const Contato& c, const QString& exame, const text::Decimal& valor)
{
    // Example: value 200 with a 10% contact gives 200·10·0.01 = 20. A table row marked PERC with 5
    // adds 200·5·0.01 = 10, giving 30; any other row adds its amount as is.
    static const text::Decimal centesimo = *text::Decimal::parse(QStringLiteral("0.01"));
    text::Decimal g = valor * c.percentual * centesimo;
    if (!c.tabela.isEmpty()) {
        const PrecoTabela p = abretabelapreco(bd, c.tabela, exame);
        g += p.percentual ? valor * p.valor * centesimo : p.valor;
    }
    return g;
}

// Used when the item is already received. It adds who received it and when, asks for the number
// field to be emptied, and sets the refusal. c.item stays unset, so nothing can be received.
void recebido(Carga& c, const QString& dtpagto, const QString& usuario, const QString& mensagem)
{
    c.resumo << QStringLiteral("Dt.Pagto: ") + dtpagto + QStringLiteral(" por ") + usuario;
    c.esvaziareq = true;
    c.recusa = mensagem;
}

// The loaders share one pattern: write the refusal and return early, or finish by setting c.item.
// carrega has already put the prefixed typed text in it.docto, which this loader overwrites with
// the padded number.
void lerequisicao(const QSqlDatabase& bd, Carga& c, Item& it, const QString& digitado)
{
    it.numero = zerosesquerda(digitado.trimmed(), 6);
    // One row per exam line: a requisition without lines is no requisition to receive.
    db::Query q(
        bd, QStringLiteral(
                "select r.*, p.pc_nome, v.cv_nome, v.cv_convenio, m.mex_exame, m.mex_valor, e.ex_nome, e.ex_classif "
                "from cdrequisicao r join cdmvmex m on m.mex_requisicao = r.rq_codigo "
                "left join cdresp rp on rp.rp_codigo = r.rq_medico left join cdconv v on v.cv_codigo = r.rq_conv "
                "left join cdpac p on p.pc_mat = r.rq_mat left join cdccusto cc on cc.cc_codigo = r.rq_ccusto "
                "left join cdexame e on e.ex_codigo = m.mex_exame "
                "where r.rq_codigo = :n order by m.mex_registro"));
    q.bind(QStringLiteral("n"), it.numero);
    // The first row is also the first exam line, ordered by mex_registro. A missing requisition
    // sets `limpa`, while the other kinds set `esvaziareq`.
    if (!q.first()) {
        c.recusa = QStringLiteral("Requisição não Cadastrada !");
        c.limpa = true;
        return;
    }
    it.mat = q.str(QStringLiteral("rq_mat"));
    it.medico = q.str(QStringLiteral("rq_medico"));
    // These values are compared again at save time, so a change to the requisition's value, marks,
    // contact, partner, patient or physician after this load makes the save refuse.
    it.lida = comolida(q, {QStringLiteral("rq_codigo"), QStringLiteral("rq_valor"), QStringLiteral("rq_baixausuario"),
                           QStringLiteral("rq_contato"), QStringLiteral("rq_parceria"), QStringLiteral("rq_mat"),
                           QStringLiteral("rq_medico")});
    const QString nome = q.str(QStringLiteral("pc_nome")).trimmed();
    it.resumo << QStringLiteral("Pac: ") + nome << QStringLiteral("conv: ") + q.str(QStringLiteral("cv_nome")).trimmed()
              << QStringLiteral("Data: ") + data(q, QStringLiteral("rq_data")) + QLatin1Char(' ') +
                     q.str(QStringLiteral("rq_hora")) + QStringLiteral(" por: ") + q.str(QStringLiteral("rq_usuario"));
    it.hist = QStringLiteral("rq: ") + it.numero + QLatin1Char(' ') + nome.left(35);
    it.docto = it.numero;
    // Both stay empty Contatos when their code is zero, and their earnings then stay zero.
    Contato contato, parceria;
    it.contato = q.integer(QStringLiteral("rq_contato"));
    if (it.contato != 0) {
        contato = lecontato(bd, it.contato, false);
        it.resumo << QStringLiteral("Contato:  ") + contato.nome;
    }
    it.parceria = q.integer(QStringLiteral("rq_parceria"));
    if (it.parceria != 0) {
        parceria = lecontato(bd, it.parceria, true);
        it.resumo << QStringLiteral("Parceria: ") + parceria.nome;
    }
    const text::Decimal valor = dec(q, QStringLiteral("rq_valor"));
    const bool convenio = q.str(QStringLiteral("cv_convenio")).trimmed() == QLatin1String("S");
    const QString baixa = q.str(QStringLiteral("rq_baixausuario")).trimmed();
    const QString dtbaixa = data(q, QStringLiteral("rq_dtbaixa"));
    QString classif;
    text::Decimal ganho;
    // A do/while because first() already stands on the first line. Each line adds a summary line
    // and its classification, ';'-terminated, and, with a contact, its unrounded earnings. The sum
    // is rounded once, at 375, instead of per line.
    do {
        const QString exame = q.str(QStringLiteral("mex_exame"));
        const text::Decimal vl = dec(q, QStringLiteral("mex_valor"));
        it.resumo << exame + QLatin1Char(' ') + espacosdireita(q.str(QStringLiteral("ex_nome")), 20) +
                         formatanumero(vl, 9);
        classif += q.str(QStringLiteral("ex_classif")).trimmed() + QLatin1Char(';');
        if (it.contato != 0)
            ganho += ganhocontato(bd, contato, exame, vl);
    } while (q.next());
    it.vlcontato = ganho.rounded(2);
    // Unlike the contact, the partner's share is taken from the requisition total rq_valor and its
    // percentage only, and comissao rounds it to cents.
    if (it.parceria != 0)
        it.vlparceria = comissao(valor, parceria.percentual);
    it.hist += QLatin1Char(' ') + classif;
    it.resumo << QStringLiteral("Total da requisição: ") + formatanumero(valor, 12);
    it.total = valor;
    // A contact or partner locks the value field; carrega lifts the lock for an administrator
    // ("S").
    it.valorbloqueado = it.contato + it.parceria != 0;
    // Already received: only the summary reaches the Carga, with the date and user of the receipt,
    // and c.item is not set.
    if (!baixa.isEmpty()) {
        c.resumo = it.resumo;
        recebido(c, dtbaixa, baixa, QStringLiteral("Requisição já baixada"));
        return;
    }
    // Only a warning; the item is still set and can be received.
    if (convenio)
        c.avisos << QStringLiteral("Este Convênio não permite recebimento via caixa, não impede de receber ");
    c.item = it;
}

void leconsulta(const QSqlDatabase& bd, Carga& c, Item& it, const QString& digitado)
{
    // Text that is not a number builds no query and gets the same refusal as a missing row.
    bool ok = false;
    const int registro = digitado.trimmed().toInt(&ok);
    std::optional<db::Query> q;
    if (ok) {
        q.emplace(bd, QStringLiteral(
                          "select m.*, p.pc_nome, v.cv_nome, v.cv_convenio from cdmvmex m "
                          "left join cdpac p on p.pc_mat = m.mex_mat left join cdconv v on v.cv_codigo = m.mex_conv "
                          "where m.mex_registro = :r"));
        q->bind(QStringLiteral("r"), registro);
    }
    if (!q || !q->first()) {
        c.recusa = QStringLiteral("Consulta não existe ");
        c.limpa = true;
        return;
    }
    // Built from the parsed number, so leading zeros typed are dropped here, while the history at
    // 424 keeps the text as typed.
    it.numero = QString::number(registro);
    it.lida = comolida(*q, {QStringLiteral("mex_registro"), QStringLiteral("mex_valor"),
                            QStringLiteral("mex_baixausuario"), QStringLiteral("mex_contato"),
                            QStringLiteral("mex_mat"), QStringLiteral("mex_medico"), QStringLiteral("mex_exame")});
    it.contato = q->integer(QStringLiteral("mex_contato"));
    it.mat = q->str(QStringLiteral("mex_mat"));
    it.medico = q->str(QStringLiteral("mex_medico"));
    const QString nome = q->str(QStringLiteral("pc_nome")).trimmed();
    const text::Decimal valor = dec(*q, QStringLiteral("mex_valor"));
    it.resumo << QStringLiteral("Pac: ") + nome
              << QStringLiteral("conv: ") + q->str(QStringLiteral("cv_nome")).trimmed()
              << QStringLiteral("Data: ") + data(*q, QStringLiteral("mex_data")) + QLatin1Char(' ') +
                     q->str(QStringLiteral("mex_hora")) + QStringLiteral(" por: ") +
                     q->str(QStringLiteral("mex_usuario"))
              << QStringLiteral("Valor: ") + formatanumero(valor, 12);
    it.hist = QStringLiteral("cs: ") + digitado.trimmed() + QLatin1Char(' ') + nome.left(35);
    if (it.contato != 0) {
        const Contato ct = lecontato(bd, it.contato, false);
        it.resumo << QStringLiteral("Contato:  ") + ct.nome;
        // A consultation is a single line, so its earnings are rounded at once. It carries no
        // partner, and vlparceria stays zero.
        it.vlcontato = ganhocontato(bd, ct, q->str(QStringLiteral("mex_exame")), valor).rounded(2);
    }
    it.total = valor;
    const QString baixa = q->str(QStringLiteral("mex_baixausuario")).trimmed();
    if (!baixa.isEmpty()) {
        c.resumo = it.resumo;
        recebido(c, data(*q, QStringLiteral("mex_dtbaixa")), baixa, QStringLiteral("Consulta já baixada"));
        return;
    }
    if (q->str(QStringLiteral("cv_convenio")).trimmed() == QLatin1String("S"))
        c.avisos << QStringLiteral("Este Convênio não permite recebimento via caixa, não impede de receber ");
    c.item = it;
}

// Returns the insurer's cv_convenio flag and the procedure's name, both trimmed. The callers
// compare the flag with "S" to warn.
std::pair<QString, QString> convenioeprocedimento(const QSqlDatabase& bd, const QString& conv, const QString& proced)
{
    const QString flag = db::scalar(bd, QStringLiteral("select cv_convenio from cdconv where cv_codigo = :cd"),
                                    {{QStringLiteral("cd"), conv}})
                             .toString()
                             .trimmed();
    const QString nome = db::scalar(bd, QStringLiteral("select pd_nome from cdproced where pd_codigo = :cd"),
                                    {{QStringLiteral("cd"), proced}})
                             .toString()
                             .trimmed();
    return {flag, nome};
}

void leprontuario(const QSqlDatabase& bd, Carga& c, Item& it, const QString& digitado)
{
    // Stay records are padded to 7 digits, while the other kinds use 6.
    it.numero = zerosesquerda(digitado.trimmed(), 7);
    db::Query q(bd, QStringLiteral("select * from cdprt where pc_pront = :pt"));
    q.bind(QStringLiteral("pt"), it.numero);
    if (!q.first()) {
        c.esvaziareq = true;
        c.recusa = QStringLiteral("prontuário não existe ");
        return;
    }
    // A stay is received once, as every other kind.
    if (!vazio(q.str(QStringLiteral("pc_caixausuario")))) {
        c.esvaziareq = true;
        c.recusa = QStringLiteral("Prontuário já baixado");
        return;
    }
    it.mat = q.str(QStringLiteral("pc_mat"));
    it.medico = q.str(QStringLiteral("pc_medico"));
    it.lida = comolida(q, {QStringLiteral("pc_pront"), QStringLiteral("pc_caixausuario"), QStringLiteral("pc_vltaxa"),
                           QStringLiteral("pc_vlexame"), QStringLiteral("pc_vltaxacx"), QStringLiteral("pc_vlexamecx"),
                           QStringLiteral("pc_vlmedico"), QStringLiteral("pc_vlmedicocx"),
                           QStringLiteral("pc_vlmedicacao"), QStringLiteral("pc_vlmedicacaocx"),
                           QStringLiteral("pc_vlfrigo"), QStringLiteral("pc_mat"), QStringLiteral("pc_medico")});
    const QDate alta = q.date(QStringLiteral("pc_dtalta"));
    // A null discharge date, or one in 1899, counts as no discharge. It only warns and does not
    // refuse.
    if (!alta.isValid() || alta.year() == 1899)
        c.avisos << QStringLiteral("Paciente não teve alta, não impede de receber no caixa ");
    const auto [flag, procedimento] =
        convenioeprocedimento(bd, q.str(QStringLiteral("pc_conv")), q.str(QStringLiteral("pc_proced")));
    // Sums the listed value columns of the current row. Each group adds its own till ("cx")
    // column, for example taxa, exame, taxacx and examecx into `proc`. The total at 505 is the
    // four groups added.
    const auto soma = [&](std::initializer_list<const char*> colunas) {
        text::Decimal s;
        for (const char* col : colunas)
            s += dec(q, QString::fromLatin1(col));
        return s;
    };
    const text::Decimal proc = soma({"pc_vltaxa", "pc_vlexame", "pc_vltaxacx", "pc_vlexamecx"});
    const text::Decimal prof = soma({"pc_vlmedico", "pc_vlmedicocx"});
    const text::Decimal med = soma({"pc_vlmedicacao", "pc_vlmedicacaocx"});
    const text::Decimal frigo = soma({"pc_vlfrigo"});
    const QString dtadm = data(q, QStringLiteral("pc_dtadm"));
    it.resumo << QStringLiteral("Pront: ") + q.str(QStringLiteral("pc_pront")) + QLatin1Char(' ') +
                     q.str(QStringLiteral("pc_nome")).trimmed()
              << QStringLiteral("Adm:  ") + dtadm + QLatin1Char(' ') + q.str(QStringLiteral("pc_hradm"))
              << QStringLiteral("Alta: ") + data(q, QStringLiteral("pc_dtalta")) + QLatin1Char(' ') +
                     q.str(QStringLiteral("pc_hralta"))
              << QStringLiteral("procedimento      : ") + formatanumero(proc, 14)
              << QStringLiteral("Profissional      : ") + formatanumero(prof, 14)
              << QStringLiteral("Mat/Med e nutrição: ") + formatanumero(med, 14)
              << QStringLiteral("Frigobar          : ") + formatanumero(frigo, 14);
    it.hist = QStringLiteral("prt: ") + q.str(QStringLiteral("pc_pront")) + QStringLiteral(" adm: ") + dtadm +
              QLatin1Char(' ') + procedimento.left(40);
    it.total = proc + prof + med + frigo;
    it.resumo << QString() << QStringLiteral("Valor Total       : ") + formatanumero(it.total, 14);
    if (flag == QLatin1String("S"))
        c.avisos << QStringLiteral("Este Convênio não permite recebimento via caixa, não impede de receber ");
    c.item = it;
}

void leconta(const QSqlDatabase& bd, Carga& c, Item& it, const QString& digitado)
{
    it.numero = zerosesquerda(digitado.trimmed(), 6);
    // Held by pointer only so it can be destroyed at 538, before the closing hook is handed the
    // database.
    auto q = std::make_unique<db::Query>(
        bd, QStringLiteral(
                "select c.*, p.pc_nome, v.cv_convenio from cdcontapc c left join cdpac p on p.pc_mat = c.ctpc_mat "
                "left join cdconv v on v.cv_codigo = c.ctpc_conv where c.ctpc_cdatend = :n"));
    q->bind(QStringLiteral("n"), it.numero);
    if (!q->first()) {
        c.esvaziareq = true;
        c.recusa = QStringLiteral("Conta de urgência não existe ");
        return;
    }
    if (!vazio(q->str(QStringLiteral("ctpc_caixa")))) {
        c.esvaziareq = true;
        c.recusa = QStringLiteral("Conta já Baixada");
        return;
    }
    // Nothing paid means the account is not closed yet. Every path of this branch refuses the
    // load, so even after an automatic closing the number must be typed again, as the warning at
    // 542 asks.
    if (dec(*q, QStringLiteral("ctpc_vlpago")).isZero()) {
        // The automatic closing refuses an account of a closed insurer batch, as the closing window
        // does; a closed account of such a batch is received as any other.
        if (fechamento::remessafechada(bd, q->str(QStringLiteral("ctpc_remessa")))) {
            c.esvaziareq = true;
            c.recusa = QString::fromUtf8(fechamento::MSG_BLOQUEADA);
            return;
        }
        q.reset();
        // With no hook set, this goes straight to the refusal, with no warning and no
        // `contafechada`.
        if (fechamento()) {
            try {
                fechamento()(bd, it.numero);
                c.avisos << QStringLiteral(
                    "Conta fechada automaticamente, informe novamente a conta, se não aceitar "
                    "é devido estar zerada");
                c.contafechada = true;
            } catch (...) {  // the closing's own failures are silent; the account stays unclosed
            }
        }
        // Reached whether or not the hook ran or succeeded, so an open account is never received
        // in this load.
        c.esvaziareq = true;
        c.recusa = QStringLiteral("Antes da baixa deverá ser fechado a conta ou fechada sem movimentação ");
        return;
    }
    it.lida =
        comolida(*q, {QStringLiteral("ctpc_cdatend"), QStringLiteral("ctpc_caixa"), QStringLiteral("ctpc_caixausuario"),
                      QStringLiteral("ctpc_vlpago"), QStringLiteral("ctpc_dtpago"), QStringLiteral("ctpc_vltxsv"),
                      QStringLiteral("ctpc_vlmedico"), QStringLiteral("ctpc_vlmedicacao"),
                      QStringLiteral("ctpc_vlconsulta"), QStringLiteral("ctpc_vlexame"), QStringLiteral("ctpc_remessa"),
                      QStringLiteral("ctpc_mat"), QStringLiteral("ctpc_medico")});
    // An account is loaded only when already paid (ctpc_vlpago non-zero) and not yet received.
    const auto [flag, procedimento] =
        convenioeprocedimento(bd, q->str(QStringLiteral("ctpc_conv")), q->str(QStringLiteral("ctpc_proced")));
    const QString nome = q->str(QStringLiteral("pc_nome")).trimmed();
    const QString dt = data(*q, QStringLiteral("ctpc_data"));
    const text::Decimal txsv = dec(*q, QStringLiteral("ctpc_vltxsv")),
                        medico = dec(*q, QStringLiteral("ctpc_vlmedico")),
                        med = dec(*q, QStringLiteral("ctpc_vlmedicacao")),
                        cons = dec(*q, QStringLiteral("ctpc_vlconsulta")),
                        exame = dec(*q, QStringLiteral("ctpc_vlexame"));
    it.resumo << QStringLiteral("Conta: ") + q->str(QStringLiteral("ctpc_cdatend")) + QLatin1Char(' ') + nome
              << QStringLiteral("Data:  ") + dt + QLatin1Char(' ') + q->str(QStringLiteral("ctpc_hora"))
              << QStringLiteral("Taxas/Serviços : ") + formatanumero(txsv, 14)
              << QStringLiteral("Parte Médica   : ") + formatanumero(medico, 14)
              << QStringLiteral("Mat/Med.       : ") + formatanumero(med, 14)
              << QStringLiteral("Consulta       : ") + formatanumero(cons, 14)
              << QStringLiteral("Exames         : ") + formatanumero(exame, 14) << QStringLiteral(" ");
    it.hist = QStringLiteral("ct: ") + it.numero + QStringLiteral(" dt: ") + dt + QLatin1Char(' ') + nome.left(20) +
              QLatin1Char(' ') + procedimento.left(20);
    // Example: fees 10, physician 50, materials 5.50, consultation 0 and exams 34.50 add up to
    // 100.00.
    it.total = txsv + medico + med + cons + exame;
    it.resumo << QStringLiteral("Valor Total    : ") + formatanumero(it.total, 14);
    it.mat = q->str(QStringLiteral("ctpc_mat"));
    it.medico = q->str(QStringLiteral("ctpc_medico"));
    if (flag == QLatin1String("S"))
        c.avisos << QStringLiteral("Este Convênio não permite recebimento via caixa, não impede de receber ");
    c.item = it;
}

}  // namespace

std::optional<Caixa> lecaixa(const QSqlDatabase& bd, const QString& codigo)
{
    db::Query q(bd, QStringLiteral("select * from cdcaixa where cdcx_codigo = :cd"));
    // The code is padded to 6, as grava compares it, and a missing till gives nothing.
    q.bind(QStringLiteral("cd"), zerosesquerda(codigo, 6));
    if (!q.first())
        return std::nullopt;
    Caixa c;
    c.codigo = q.str(QStringLiteral("cdcx_codigo"));
    c.usuario = q.str(QStringLiteral("cdcx_usuario"));
    c.data = q.date(QStringLiteral("cdcx_data"));
    c.hora = q.str(QStringLiteral("cdcx_hora"));
    c.usuariofecha = q.str(QStringLiteral("cdcx_usuariofecha"));
    c.obs = q.str(QStringLiteral("cdcx_obs"));
    return c;
}

QString descricaocaixa(const Caixa& c)
{
    // An invalid till date shows as empty text between the labels.
    return QStringLiteral("Usu: ") + c.usuario + QStringLiteral(" Dt.: ") +
           (c.data.isValid() ? text::dateText(c.data) : QString()) + QStringLiteral(" Hr: ") + c.hora;
}

// `obs` is read as a run of three-character user codes. Empty obs lets anyone in. Example: obs
// "ANABETCAR" and user " bet " compare "BET" with "ANA", "BET" and "CAR", and match the second.
bool usuariopermitido(const QString& obs, const QString& usuario)
{
    const QString lista = obs.trimmed();
    if (lista.isEmpty())
        return true;
    const QString u = usuario.trimmed().toUpper();
    for (qsizetype i = 0; i < lista.size(); i += 3)
        if (lista.mid(i, 3).toUpper() == u)
            return true;
    return false;
}

// A closed till is refused first, even for an administrator. The user list is then checked for
// everyone but "S".
std::optional<QString> recusacaixa(const Caixa& c, const QString& usuario, const QString& usadm)
{
    if (c.fechado())
        return QStringLiteral("Caixa já Fechado !");
    if (usadm != QLatin1String("S") && !usuariopermitido(c.obs, usuario))
        return QStringLiteral("Usuário sem permissão de acesso a este caixa, somente usuários: ") + c.obs;
    return std::nullopt;
}

std::optional<TipoMovimento> letipomovimento(const QSqlDatabase& bd, const QString& codigo)
{
    db::Query q(bd, QStringLiteral("select * from cdtpmvcx where tpmvcx_codigo = :cd"));
    // Padded to 3, as the code typed is in verificarecebimento and grava, so grava's comparison of
    // the returned code holds.
    q.bind(QStringLiteral("cd"), zerosesquerda(codigo, 3));
    if (!q.first())
        return std::nullopt;
    return TipoMovimento{q.str(QStringLiteral("tpmvcx_codigo")), q.str(QStringLiteral("tpmvcx_nome")).trimmed(),
                         q.str(QStringLiteral("tpmvcx_dc")).trimmed()};
}

// The two letters before the number in each movement's document field; an unlisted value gives
// empty text.
QString prefixo(Tipo t)
{
    switch (t) {
    case Tipo::Requisicao:
        return QStringLiteral("RQ");
    case Tipo::Consulta:
        return QStringLiteral("CS");
    case Tipo::Prontuario:
        return QStringLiteral("PT");
    case Tipo::Conta:
        return QStringLiteral("CT");
    }
    return QString();
}

void definefechamentoconta(FechamentoConta f) { fechamento() = std::move(f); }

// An empty number returns a Carga with no item and no refusal. Over 6 characters forces a stay
// record whatever type was chosen. From 8 on, the number is refused, still with that type.
// Example: "1234567" loads as a stay record, and "12345678" is "Numeração errada".
Carga carrega(const QSqlDatabase& bd, Tipo tipo, const QString& numero, const QString& usadm)
{
    Carga c;
    c.tipo = tipo;
    const QString n = numero.trimmed();
    if (n.isEmpty())
        return c;
    if (n.size() > 6)
        c.tipo = Tipo::Prontuario;
    if (n.size() >= 8) {
        c.recusa = QStringLiteral("Numeração errada");
        return c;
    }
    Item it;
    it.tipo = c.tipo;
    it.docto = prefixo(c.tipo) + n;
    try {
        switch (c.tipo) {
        case Tipo::Requisicao:
            lerequisicao(bd, c, it, n);
            break;
        case Tipo::Consulta:
            leconsulta(bd, c, it, n);
            break;
        case Tipo::Prontuario:
            leprontuario(bd, c, it, n);
            break;
        case Tipo::Conta:
            leconta(bd, c, it, n);
            break;
        }
    } catch (const text::UnreadableAmount& e) {
        // An amount that cannot be read is never received as zero.
        Carga recusada;
        recusada.tipo = c.tipo;
        recusada.esvaziareq = true;
        recusada.recusa = e.message();
        return recusada;
    }
    // Every loaded item ends with its contact and partner lines, showing zero when it has neither.
    if (c.item) {
        Item& i = *c.item;
        if (usadm == QLatin1String("S"))
            i.valorbloqueado = false;
        i.resumo << QString() << QStringLiteral("Vl contato:  ") + formatanumero(i.vlcontato, 12)
                 << QStringLiteral("Vl parceria: ") + formatanumero(i.vlparceria, 12);
    }
    return c;
}

// Blank means zero. Anything else goes to text::readAmount, which gives nothing for text that is
// no amount.
std::optional<text::Decimal> levalor(const QString& texto)
{
    if (vazio(texto))
        return text::Decimal(0);
    return text::readAmount(texto);
}

bool valorvalido(const text::Decimal& v)
{
    // Accepts 0 up to just under 10¹², in whole cents: 999999999999.99 passes, while 12.345 and
    // -0.01 are refused.
    static const text::Decimal limite = *text::Decimal::parse(QStringLiteral("1000000000000"));
    return !(v < text::Decimal(0)) && v < limite && v.rounded(2) == v;
}

// Checks run in a fixed order, and the first failure returns its message with the field to focus.
// Side effects: `ultcaixa` takes the till once the required fields are present, even if a later
// check fails, and a blank value becomes "0" in `d`. `r` is reset and filled only when every check
// passes.
std::optional<Falha> verificarecebimento(Digitado& d, QString& ultcaixa, const QString& prm36, Recebimento& r)
{
    if (vazio(d.req))
        return Falha{QStringLiteral("Informe 0 registro"), QStringLiteral("ed_req")};
    if (vazio(d.caixa))
        return Falha{QStringLiteral("Informe o Caixa !"), QStringLiteral("ed_caixa")};
    if (vazio(d.tpmov))
        return Falha{QStringLiteral("Informe o Tipo do Movimento !"), QStringLiteral("ED_TPMOV")};
    if (vazio(d.tpdoc))
        return Falha{QString::fromUtf8(MSG_TPDOC), QStringLiteral("ed_tpdoc")};
    if (vazio(QString(d.hora).remove(QLatin1Char(':'))))
        return Falha{QStringLiteral("Informe a Hora !"), QStringLiteral("ed_hora")};
    ultcaixa = d.caixa;
    if (vazio(d.valor))
        d.valor = QStringLiteral("0");
    if (vazio(d.valor2))
        d.valor2 = QStringLiteral("0");
    const std::optional<text::Decimal> v1 = levalor(d.valor), v2 = levalor(d.valor2);
    if (!v1)
        return Falha{QString::fromUtf8(MSG_VALOR_INVALIDO), QStringLiteral("ed_valor")};
    if (!v2)
        return Falha{QString::fromUtf8(MSG_VALOR_INVALIDO), QStringLiteral("ed_valor2")};
    // With parameter 36 at "S", the two parts must cover the item total: total 100 with 60 and 30
    // typed is refused.
    if (prm36 == QLatin1String("S") && *v1 + *v2 < d.item.total)
        return Falha{QStringLiteral("Somatório menor que o total "), QStringLiteral("ed_valor")};
    // The second document type is needed only when a positive second value is typed.
    if (text::Decimal(0) < *v2 && vazio(d.tpdoc2))
        return Falha{QStringLiteral("informe o tipo de docto 2 "), QStringLiteral("ed_tpdoc2")};
    if (vazio(d.dc))
        return Falha{QStringLiteral("Selecione o tipo de movimento"), QStringLiteral("ED_TPMOV")};
    // What the field exits refuse (a date emptied as earlier than the till's, an impossible one, an
    // impossible time) is refused here too: an accelerator leaves no field.
    const QDate data = text::readDate(d.data);
    if (!data.isValid())
        return Falha{QString::fromUtf8(MSG_DATA_INVALIDA), QStringLiteral("ed_data")};
    const QTime hora = text::readTime(d.hora);
    if (!hora.isValid())
        return Falha{QString::fromUtf8(MSG_HORA_INVALIDA), QStringLiteral("ed_hora")};
    r = Recebimento();
    r.caixa = zerosesquerda(d.caixa.trimmed(), 6);
    r.tpmov = zerosesquerda(d.tpmov.trimmed(), 3);
    r.tpdoc = d.tpdoc.trimmed();
    // With no second value, no second document type is carried.
    r.tpdoc2 = v2->isZero() ? QString() : d.tpdoc2.trimmed();
    r.valor = *v1;
    r.valor2 = *v2;
    r.data = data;
    r.hora = hora;
    r.hist = d.hist;
    r.item = d.item;
    return std::nullopt;
}

// For callers that only need the verdict; the built Recebimento is discarded.
std::optional<Falha> verificarecebimento(Digitado& d, QString& ultcaixa, const QString& prm36)
{
    Recebimento r;
    return verificarecebimento(d, ultcaixa, prm36, r);
}

Recusa::Recusa(const QString& mensagem, const QString& campo)
    : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem), m_campo(campo)
{
}

namespace {

// An invalid date is bound as a null of date type, not as an untyped null.
QVariant dataounula(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }

// Draws the next value of the named Firebird generator with gen_id(…,1), as decimal text. The name
// is spliced into the SQL, and every caller passes a literal. Generator steps are not undone by a
// rollback, so a retried or refused save consumes the codes it drew.
QString gera(const QSqlDatabase& bd, const char* gerador)
{
    const QVariant v =
        db::scalar(bd, QStringLiteral("select gen_id(%1,1) from rdb$database").arg(QString::fromLatin1(gerador)));
    return QString::number(v.toLongLong());
}

// Exactly one character, from '1' to '5'.
bool tpdocvalido(const QString& t) { return t.size() == 1 && t.at(0) >= u'1' && t.at(0) <= u'5'; }

// True only for exactly `n` characters, all digits; "00012" fails for n = 6.
bool digitos(const QString& s, int n)
{
    if (s.size() != n)
        return false;
    for (QChar c : s)
        if (!c.isDigit())
            return false;
    return true;
}

// The checks of a receipt that need no database, whoever built it.
void verificavalores(const Recebimento& r)
{
    if (!r.data.isValid())
        throw Recusa(QString::fromUtf8(MSG_DATA_INVALIDA), QStringLiteral("ed_data"));
    if (!r.hora.isValid())
        throw Recusa(QString::fromUtf8(MSG_HORA_INVALIDA), QStringLiteral("ed_hora"));
    if (!valorvalido(r.valor))
        throw Recusa(QString::fromUtf8(MSG_VALOR_INVALIDO), QStringLiteral("ed_valor"));
    if (!valorvalido(r.valor2))
        throw Recusa(QString::fromUtf8(MSG_VALOR_INVALIDO), QStringLiteral("ed_valor2"));
    if (!tpdocvalido(r.tpdoc))
        throw Recusa(QString::fromUtf8(MSG_TPDOC), QStringLiteral("ed_tpdoc"));
    if (!r.valor2.isZero() && !tpdocvalido(r.tpdoc2))
        throw Recusa(QStringLiteral("informe o tipo de docto 2 "), QStringLiteral("ed_tpdoc2"));
    if (!digitos(r.caixa, 6))
        throw Recusa(QStringLiteral("Caixa não existe"), QStringLiteral("ed_caixa"));
    if (!digitos(r.tpmov, 3))
        throw Recusa(QString::fromUtf8(MSG_TIPO_NAO_EXISTE), QStringLiteral("ED_TPMOV"));
    // An empty snapshot means the item was never loaded through carrega, so the final update would
    // rest on nothing.
    if (r.item.lida.vazia())
        throw Recusa(QString::fromUtf8(MSG_ALTERADA), QStringLiteral("ed_req"));
}

// Order matters: the value checks come before the transaction, the till and movement type are
// re-read inside it, then come the movement rows and the commissions, and last the conditional
// mark. Failing the mark rolls everything back, so no movement is left for an item not marked
// received.
QStringList grava(const QSqlDatabase& bd, const Recebimento& r, const QString& usuario, const QString& usadm,
                  const QDate& hoje, const QDate& hojeestacao)
{
    verificavalores(r);
    const Item& it = r.item;
    const QDate dtmov = r.data;
    const QString hora = text::timeText(r.hora);
    const QString caixa = r.caixa;
    db::Transaction t(bd);
    // The till as it is now: another module may have closed it since it was typed.
    const std::optional<Caixa> cx = lecaixa(bd, caixa);
    if (!cx)
        throw Recusa(QStringLiteral("Caixa não existe"), QStringLiteral("ed_caixa"));
    if (const auto recusa = recusacaixa(*cx, usuario, usadm))
        throw Recusa(*recusa, QStringLiteral("ed_caixa"));
    // A movement dated before the till's own date is refused; a till without a date accepts any.
    if (cx->data.isValid() && dtmov < cx->data)
        throw Recusa(QString::fromUtf8(MSG_DATA_CAIXA), QStringLiteral("ed_data"));
    // The debit/credit flag of the type as it stands.
    const std::optional<TipoMovimento> tipo = letipomovimento(bd, r.tpmov);
    // The code read back must equal the padded code typed, or the type counts as missing.
    if (!tipo || tipo->codigo != r.tpmov)
        throw Recusa(QString::fromUtf8(MSG_TIPO_NAO_EXISTE), QStringLiteral("ED_TPMOV"));
    // Only a requisition fills the requisition column, and only a consultation fills the
    // consultation register. The other kinds bind empty text and 0.
    const QString req = it.tipo == Tipo::Requisicao ? it.numero : QString();
    const int rgconsulta = it.tipo == Tipo::Consulta ? it.numero.toInt() : 0;
    QStringList codigos;
    // Each part draws its own code, padded to 7 and collected in order for the caller. The first
    // part is dated `hoje` and the second `hojeestacao`, both as given by the caller. Values are
    // bound as double.
    const auto parte = [&](const text::Decimal& valor, const QString& tpdoc, const QDate& dtcad) {
        const QString codigo = zerosesquerda(gera(bd, "contador_movcaixa"), 7);
        db::Query q(
            bd, QStringLiteral(
                    "insert into cdmvcaixa (mvcx_codigo, mvcx_caixa, mvcx_mat, mvcx_medico, mvcx_tpmov, mvcx_valor, "
                    "mvcx_dtcad, mvcx_data, mvcx_hora, mvcx_usuario, mvcx_hist, mvcx_docto, mvcx_dc, "
                    "mvcx_partemedica, mvcx_tpdoc, mvcx_contato, mvcx_parceria, mvcx_requisicao, mvcx_rgconsulta, "
                    "mvcx_rps) values (:codigo, :caixa, :mat, :medico, :tpmov, :valor, :dtcad, :data, :hora, "
                    ":usuario, :hist, :docto, :dc, null, :tpdoc, :contato, :parceria, :req, :rgconsulta, 0)"));
        q.bind(QStringLiteral("codigo"), codigo)
            .bind(QStringLiteral("caixa"), caixa)
            .bind(QStringLiteral("mat"), it.mat)
            .bind(QStringLiteral("medico"), it.medico)
            .bind(QStringLiteral("tpmov"), r.tpmov)
            .bind(QStringLiteral("valor"), valor.toDouble())
            .bind(QStringLiteral("dtcad"), dataounula(dtcad))
            .bind(QStringLiteral("data"), dtmov)
            .bind(QStringLiteral("hora"), hora)
            .bind(QStringLiteral("usuario"), usuario)
            .bind(QStringLiteral("hist"), r.hist)
            .bind(QStringLiteral("docto"), it.docto)
            .bind(QStringLiteral("dc"), tipo->dc)
            .bind(QStringLiteral("tpdoc"), tpdoc)
            .bind(QStringLiteral("contato"), it.contato)
            .bind(QStringLiteral("parceria"), it.parceria)
            .bind(QStringLiteral("req"), req)
            .bind(QStringLiteral("rgconsulta"), rgconsulta)
            .exec();
        codigos << codigo;
    };
    parte(r.valor, r.tpdoc, hoje);
    // A second movement is written only for a non-zero second value.
    if (!r.valor2.isZero())
        parte(r.valor2, r.tpdoc2, hojeestacao);
    // One cdmvcontato row, with "C" for the contact and "D" for the partner, a history cut to 70
    // characters and an empty mv_atend. It is written whenever the code is set, even when the
    // amount is zero.
    const auto lancacomissao = [&](int contparc, const char* dc, const text::Decimal& valor) {
        db::Query q(bd, QStringLiteral(
                            "insert into cdmvcontato (mv_registro, mv_contparc, mv_dc, mv_valor, mv_data, mv_hora, "
                            "mv_requisicao, mv_consulta, mv_atend, mv_usuario, mv_historico, mv_caixa, mv_mat) "
                            "values (:registro, :contparc, :dc, :valor, :data, :hora, :req, :consulta, '', "
                            ":usuario, :hist, :caixa, :mat)"));
        q.bind(QStringLiteral("registro"), gera(bd, "contador_movcontato").toInt())
            .bind(QStringLiteral("contparc"), contparc)
            .bind(QStringLiteral("dc"), QString::fromLatin1(dc))
            .bind(QStringLiteral("valor"), valor.toDouble())
            .bind(QStringLiteral("data"), dtmov)
            .bind(QStringLiteral("hora"), hora)
            .bind(QStringLiteral("req"), req)
            .bind(QStringLiteral("consulta"), rgconsulta)
            .bind(QStringLiteral("usuario"), usuario)
            .bind(QStringLiteral("hist"), r.hist.left(70))
            .bind(QStringLiteral("caixa"), caixa)
            .bind(QStringLiteral("mat"), it.mat)
            .exec();
    };
    if (it.contato != 0)
        lancacomissao(it.contato, "C", it.vlcontato);
    if (it.parceria != 0)
        lancacomissao(it.parceria, "D", it.vlparceria);
    // The received mark, only where it is still unset and the row still holds what was loaded: a
    // second workstation that loaded the same item, or a load older than the item's last change,
    // writes nothing.
    QString sql, tabela, chave, marca, recebida;
    QVariant numero;
    QVariantMap valores{{QStringLiteral("u"), usuario}, {QStringLiteral("cx"), caixa}};
    switch (it.tipo) {
    case Tipo::Requisicao:
        sql = QStringLiteral(
            "update cdrequisicao set rq_baixausuario = :u, rq_dtbaixa = :d, rq_caixa = :cx "
            "where rq_codigo = :n and coalesce(trim(rq_baixausuario), '') = ''");
        tabela = QStringLiteral("cdrequisicao");
        chave = QStringLiteral("rq_codigo");
        marca = QStringLiteral("rq_baixausuario");
        numero = it.numero;
        valores.insert(QStringLiteral("d"), dtmov);
        recebida = QStringLiteral("Requisição já baixada");
        break;
    case Tipo::Consulta:
        sql = QStringLiteral(
            "update cdmvmex set mex_baixausuario = :u, mex_dtbaixa = :d, mex_caixa = :cx, "
            "mex_caixausuario = :u, mex_vlcontato = :vl where mex_registro = :n "
            "and coalesce(trim(mex_baixausuario), '') = ''");
        tabela = QStringLiteral("cdmvmex");
        chave = QStringLiteral("mex_registro");
        marca = QStringLiteral("mex_baixausuario");
        numero = rgconsulta;
        valores.insert(QStringLiteral("d"), dtmov);
        valores.insert(QStringLiteral("vl"), it.vlcontato.toDouble());
        recebida = QStringLiteral("Consulta já baixada");
        break;
    case Tipo::Prontuario:
        sql = QStringLiteral(
            "update cdprt set pc_caixa = :cx, pc_caixausuario = :u where pc_pront = :n "
            "and coalesce(trim(pc_caixausuario), '') = ''");
        tabela = QStringLiteral("cdprt");
        chave = QStringLiteral("pc_pront");
        marca = QStringLiteral("pc_caixausuario");
        numero = it.numero;
        recebida = QStringLiteral("Prontuário já baixado");
        break;
    case Tipo::Conta:
        sql = QStringLiteral(
            "update cdcontapc set ctpc_caixausuario = :u, ctpc_caixa = :cx "
            "where ctpc_cdatend = :n and coalesce(trim(ctpc_caixa), '') = ''");
        tabela = QStringLiteral("cdcontapc");
        chave = QStringLiteral("ctpc_cdatend");
        marca = QStringLiteral("ctpc_caixa");
        numero = it.numero;
        recebida = QStringLiteral("Conta já Baixada");
        break;
    }
    // The snapshot's condition is appended to the WHERE clause, and its values are bound after the
    // fixed parameters.
    db::Query q(bd, sql + it.lida.condicao());
    for (auto v = valores.cbegin(); v != valores.cend(); ++v)
        q.bind(v.key(), v.value());
    q.bind(QStringLiteral("n"), numero);
    it.lida.liga(q);
    try {
        db::gravacomolida(q, MSG_ALTERADA);
    } catch (const db::LinhaAlterada&) {
        // The item as it is now, past this transaction: received at another workstation, or changed.
        t.rollback();
        // After the rollback the mark decides the message: filled means received elsewhere, and
        // gives the kind's own message; blank means some other snapshot column changed, and gives
        // MSG_ALTERADA.
        const QString agora =
            db::scalar(bd, QStringLiteral("select %1 from %2 where %3 = :n").arg(marca, tabela, chave),
                       {{QStringLiteral("n"), numero}})
                .toString()
                .trimmed();
        throw Recusa(agora.isEmpty() ? QString::fromUtf8(MSG_ALTERADA) : recebida, QStringLiteral("ed_req"));
    }
    // The commit comes only after both movements, the commissions and the mark have all been
    // written.
    t.commit();
    return codigos;
}

}  // namespace

QStringList gravarecebimento(const QSqlDatabase& bd, const Recebimento& r, const QString& usuario, const QString& usadm,
                             const QDate& hoje, const QDate& hojeestacao)
{
    // Each attempt reruns the whole of grava: the till and type are re-read and fresh codes are
    // drawn.
    return db::retryOnConflict([&] { return grava(bd, r, usuario, usadm, hoje, hojeestacao); });
}

// Splits a total into `n` parts in whole cents, with the remainder on the last part; fewer than
// one part gives none. Example: 100.00 in 3 is 10000 cents, so 3333 for the first two and 10000 −
// 6666 = 3334 last, giving 33.33, 33.33 and 33.34.
std::vector<text::Decimal> parcelas(const text::Decimal& total, int n)
{
    std::vector<text::Decimal> r;
    if (n < 1)
        return r;
    // Formats with two decimals and drops the point, so "100.00" becomes 10000 cents.
    const qlonglong centavos = total.toString(2).remove(QLatin1Char('.')).toLongLong();
    const qlonglong parte = centavos / n;
    static const text::Decimal centesimo = *text::Decimal::parse(QStringLiteral("0.01"));
    for (int k = 1; k <= n; ++k) {
        const qlonglong c = k < n ? parte : centavos - parte * (n - 1);
        r.push_back(*text::Decimal::parse(QString::number(c)) * centesimo);
    }
    return r;
}

text::Decimal comissao(const text::Decimal& base, const text::Decimal& percentual)
{
    static const text::Decimal centesimo = *text::Decimal::parse(QStringLiteral("0.01"));
    // Rounded to cents: a base of 150.00 at 7.5% gives 150·7.5·0.01 = 11.25.
    return (base * percentual * centesimo).rounded(2);
}

QString formatavalor(const text::Decimal& v, int largura)
{
    // Padded on the left with spaces to `largura`; a longer text is kept whole, not cut.
    // formatanumero below differs only in the second argument to format.
    return v.format(2, false).rightJustified(largura, QLatin1Char(' '));
}

QString formatanumero(const text::Decimal& v, int largura)
{
    return v.format(2, true).rightJustified(largura, QLatin1Char(' '));
}

}  // namespace caixa
