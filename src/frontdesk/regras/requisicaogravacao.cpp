// The requisition's save: what it writes checked again, the numbers drawn, the one transaction, and the
// rows the older program's tables receive after the commit.
#include "frontdesk/regras/requisicao.h"

#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "foundation/regras/tabelapreco.h"
#include "patients/regras/paciente.h"
#include "patients/regras/paradoxpaciente.h"
#include "platform/db/comolida.h"
#include "platform/db/paradox.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"

#include <QDir>
#include <limits>

namespace requisicao {

using text::Decimal;

namespace {

// Builds a QString from UTF-8 bytes, so the accented messages below keep their letters.
QString texg(const char* s) { return QString::fromUtf8(s); }

// An invalid date becomes a null QVariant typed as a date, so the bound column receives NULL
// rather than an invalid date.
QVariant datavariante(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }

// A time as the masked field shows it; the blank mask when none.
QString horatexto(const QTime& t) { return t.isValid() ? text::timeText(t) : text::kEmptyTime; }

QVariant textoounulo(const QString& t)
{
    // Blank or all-space text binds as a typed null string; otherwise the trimmed text is bound,
    // so "  12 " is written as "12".
    return t.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t.trimmed());
}

QVariant numeroounulo(const std::optional<Decimal>& d)
{
    return d ? QVariant(d->toDouble()) : QVariant(QMetaType(QMetaType::Double));
}

// Blank or non-numeric text yields 0: "" and "abc" give 0, and " 15 " gives 15. Callers then treat
// 0 as no contact or partner.
int inteiro(const QString& t)
{
    bool ok = false;
    const int v = t.trimmed().toInt(&ok);
    return ok ? v : 0;
}

// A code as leaving its field leaves it: zero-filled to `largura` and naming a row of `sql` (":cd").
bool codigovalido(const QSqlDatabase& bd, const QString& codigo, int largura, const char* sql)
{
    // A code of the wrong length is refused before any query. For example, "12" with width 4 fails
    // here and never reaches the database.
    if (codigo.size() != largura || codigo != zerosesquerda(codigo, largura))
        return false;
    db::Query q(bd, QString::fromLatin1(sql));
    q.bind(QStringLiteral("cd"), codigo);
    // True only when the lookup returns at least one row.
    return q.first();
}

// A contact field's number: "0" for none, else a row of the field's own kind.
bool contatovalido(const QSqlDatabase& bd, const QString& registro, const QString& tipo)
{
    const QString t = registro.trimmed();
    // An empty number or "0" passes without any lookup. Any other number must name a row of the
    // given kind.
    return t.isEmpty() || t == QLatin1String("0") || nomecontato(bd, t, tipo).has_value();
}

}  // namespace

// The checks run in a fixed order and only the first failure is returned, with its message and the
// name of the field to focus. The date fields come first, then the codes, then each line of the
// list. When every check passes the result is nullopt.
std::optional<Falha> confere(const QSqlDatabase& bd, const Requisicao& r, const QDate& hoje)
{
    if (!r.dtnas.isValid())
        return Falha{QStringLiteral("Informe a data de nascimento !"), QStringLiteral("ed_dtnas")};
    if (!r.data.isValid())
        return Falha{QStringLiteral("Informe a data  !"), QStringLiteral("ed_data")};
    if (!r.hora.isValid())
        return Falha{QStringLiteral("Informe a hora !"), QStringLiteral("ed_hora")};
    // The session's system date is used when it reads as a date, otherwise the caller's `hoje`.
    // For example, with datasis unreadable and hoje on the 10th, a requisition dated the 9th is
    // refused.
    const QDate atual = text::readDate(sessao().datasis).isValid() ? text::readDate(sessao().datasis) : hoje;
    if (r.data < atual)
        return Falha{texg("Data inferior a data atual !"), QStringLiteral("ed_data")};
    // A birth date after the requisition's date is refused; a birth on the same day passes.
    if (r.dtnas > r.data)
        return Falha{texg("Data de Nascimento inferior a data do cadastro !"), QStringLiteral("ed_dtnas")};
    // The delivery date is optional and is compared only when it is valid.
    if (r.dtentrega.isValid() && r.dtentrega < r.data)
        return Falha{texg("Data de Entrega inferior a data do cadastro !"), QStringLiteral("ed_dtentrega")};
    if (!codigovalido(bd, r.medico.trimmed(), 4, "select rp_codigo from cdresp where rp_codigo = :cd"))
        return Falha{texg("Médico não existe"), QStringLiteral("ed_medico")};
    if (!codigovalido(bd, r.conv.trimmed(), 2, "select cv_codigo from cdconv where cv_codigo = :cd"))
        return Falha{texg("Convênio não existe"), QStringLiteral("ed_conv")};
    if (!codigovalido(bd, r.ccusto.trimmed(), 2, "select cc_codigo from cdccusto where cc_codigo = :cd"))
        return Falha{texg("Centro de Custo não existe"), QStringLiteral("ed_ccusto")};
    if (!codigovalido(bd, r.postocoleta.trimmed(), 3,
                      "select ptcol_codigo from cdpostocoleta where ptcol_codigo = :cd"))
        return Falha{texg("Posto de Coleta não existe"), QStringLiteral("ed_postocoleta")};
    if (!contatovalido(bd, r.contato, QStringLiteral("C")))
        return Falha{texg("Contato não existe"), QStringLiteral("ed_contato")};
    if (!contatovalido(bd, r.parceria, QStringLiteral("P")))
        return Falha{texg("Parceria não existe"), QStringLiteral("ed_parceria")};
    // The diagnosis is optional. A code that is found but flagged as a group is still refused.
    if (const QString cid = r.cid.trimmed(); !cid.isEmpty()) {
        const auto d = lediagnostico(bd, cid);
        if (!d)
            return Falha{texg("Diagnóstico não existe"), QStringLiteral("ed_cid")};
        if (d->grupo)
            return Falha{texg("Código de Grupo, selecione novamente !"), QStringLiteral("ed_cid")};
    }
    // Each line the list yields is checked in order. A line with a blank code fails the exam
    // check, since codigovalido refuses any code that is not exactly four characters.
    for (const Linha& l : r.lista.linhas()) {
        if (!codigovalido(bd, l[COD], 4, "select ex_codigo from cdexame where ex_codigo = :cd"))
            return Falha{texg("Exame não existe"), QStringLiteral("ed_exame")};
        if (!l.entrega.isValid())
            return Falha{texg("Data de entrega Inválida !"), QStringLiteral("ed_dtentrega")};
        if (!l.hrentrega.isValid())
            return Falha{texg("Hora Inválida !"), QStringLiteral("ed_hrentrega")};
        // The report doctor and the record number are optional per line and are looked up only
        // when filled; a record number is seven characters wide.
        if (const QString md = l[MEDLAUDO].trimmed();
            !md.isEmpty() && !codigovalido(bd, md, 4, "select rp_codigo from cdresp where rp_codigo = :cd"))
            return Falha{texg("Médico não existe"), QStringLiteral("ed_medicoreq")};
        if (const QString pr = l[PRONT].trimmed();
            !pr.isEmpty() && !codigovalido(bd, pr, 7, "select pc_pront from cdprt where pc_pront = :cd"))
            return Falha{texg("Este prontuário não existe !"), QStringLiteral("ed_pront")};
    }
    return std::nullopt;
}

// Draws the next value of the contador_requisicao generator and zero-fills it to six digits, so 42
// becomes "000042". Each call consumes a value, so the caller draws once per requisition.
QString proximarequisicao(const QSqlDatabase& bd)
{
    const QVariant v = db::scalar(bd, QStringLiteral("select gen_id(contador_requisicao,1) from rdb$database"));
    return zerosesquerda(QString::number(v.toLongLong()), 6);
}

namespace {

// Result of partemedica. When no rule matched it keeps a zero percentage, an empty status and
// achou false.
struct Parte {
    Decimal perc;
    QString status;
    bool achou = false;
};

// The report doctor's share row: the first in code order for the doctor, of kind "T" or the line's
// kind, with no classification or the exam's.
Parte partemedica(const QList<QVariantMap>& regras, const QString& medico, const QString& tipo, const QString& classif)
{
    // The rules arrive sorted by pdmd_codigo, so the first match in this loop is the lowest-coded
    // one.
    for (const auto& l : regras) {
        const QString tcp = l.value(QStringLiteral("pdmd_tcp")).toString().trimmed();
        const QString cl = l.value(QStringLiteral("pdmd_classif")).toString().trimmed();
        if (l.value(QStringLiteral("pdmd_medico")).toString().trimmed() != medico)
            continue;
        // When `tipo` is empty (the insurer flag is neither "S" nor "N"), rows of kind "T" and
        // rows with an empty kind both match.
        if (tcp != QLatin1String("T") && tcp != tipo)
            continue;
        // A rule with an empty classification matches any exam.
        if (!cl.isEmpty() && cl != classif.trimmed())
            continue;
        return Parte{Decimal::fromVariant(l.value(QStringLiteral("pdmd_perc"))),
                     l.value(QStringLiteral("pdmd_status")).toString().trimmed(), true};
    }
    // With no match the caller computes a share of zero and writes zero as both share and
    // percentage.
    return Parte{};
}

// A contact's or partner's commission on one line: the table's amount, or that percentage of the value.
Decimal comissao(const QSqlDatabase& bd, const QString& tabela, const QString& exame, const Decimal& valor)
{
    const PrecoTabela t = abretabelapreco(bd, tabela, exame);
    // Example: for a value of 80 and a percentage table of 10, the commission is 80 × 10 × 0.01 =
    // 8.00. A fixed table amount of 5 gives 5.00 whatever the value. Results are rounded to two
    // places.
    const Decimal c = t.percentual ? valor * t.valor * Decimal::fromDouble(0.01) : t.valor;
    return c.rounded(2);
}

// Returns an empty string for registro 0 or when no contact row exists; otherwise the named
// column, trimmed.
QString tabelacontato(const QSqlDatabase& bd, int registro, const char* coluna)
{
    if (registro == 0)
        return QString();
    db::Query q(bd, QStringLiteral("select * from cdcontatos where ct_registro = :reg "));
    q.bind(QStringLiteral("reg"), registro);
    return q.first() ? q.str(QString::fromLatin1(coluna)).trimmed() : QString();
}

// Writes the patient, the requisition, one movement row per exam line and the visit rows, all
// inside one transaction that commits only at the end. It expects r.numero and r.codigosave to be
// set already. It first resets visitas and registros, so a repeated attempt counts only its own
// rows.
void escreve(const QSqlDatabase& bd, Requisicao& r, const Convenio& cv, const QDate& hoje,
             const std::function<void(int)>& antesdalinha)
{
    // "New" is judged by the typed code, not by codigosave, which grava has already filled for a
    // new patient.
    const bool novo = r.codigo.trimmed().isEmpty();
    const QDate data = r.data;
    r.visitas = 0;
    r.registros.clear();
    db::Transaction t(bd);
    if (!novo && !r.pacientelido.vazia()) {
        // The patient is written only onto the row the window loaded; the statement also holds the row
        // until the commit.
        db::Query guarda(bd, QStringLiteral("update cdpac set pc_mat = pc_mat where pc_mat = :mat") +
                                 r.pacientelido.condicao());
        // The match is on codigosave; pacientelido binds the parameters of the condition it
        // appended to the statement.
        guarda.bind(QStringLiteral("mat"), r.codigosave);
        r.pacientelido.liga(guarda);
        db::gravacomolida(guarda, MSG_PACIENTE_ALTERADO);
    }
    // The patient: a known one's row starts from what is stored, so that the columns this window has no
    // field for keep their values.
    Paciente pc;
    // A patient that cannot be read starts from an empty record, and the assignments below fill it
    // in.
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
    // The patient's column is wider than the requisition's: a longer stored name is written back whole.
    QVariantMap adicionais{{QStringLiteral("pc_medpac"), r.medpac.left(larguracampo(QStringLiteral("pc_medpac")))}};
    // The last-movement column is set to the requisition's date only for a patient who already
    // existed.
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
    // The order here must follow the column list: the value at index i binds :c(i+1), 34 values
    // for 34 columns. An invalid delivery date becomes NULL, while the rule and collection dates
    // fall back to the empty date text.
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
                                // The patient's column is wider: the requisition keeps what its column holds.
                                r.cns.trimmed().left(15),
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
    // The audit row is written inside the same transaction, right after the requisition row.
    gravaauditoria(bd, sessao().uscodigo, QStringLiteral("INC. REQUISICAO"),
                   QStringLiteral("Req: ") + r.numero + QLatin1Char(' ') + text::dateText(r.data) + QLatin1Char(' ') +
                       r.nome.left(30));

    // The share rules are read once per attempt, sorted by code as partemedica expects.
    const QList<QVariantMap> regras =
        db::rows(bd, QStringLiteral("select * from cdpercprodmedico order by pdmd_codigo"));
    // A contact or partner of 0 (blank, non-numeric or "0") has no table lookup and no commission.
    const int contato = inteiro(r.contato), parceria = inteiro(r.parceria);
    const QString tbcontato = tabelacontato(bd, contato, "ct_tbcontato");
    const QString tbparceria = tabelacontato(bd, parceria, "ct_tbparceria");
    // The insurer flag "S" selects rules of kind "C" and "N" selects kind "P"; any other flag
    // gives an empty kind.
    const QString tipo = cv.cv_convenio == QLatin1String("S")   ? QStringLiteral("C")
                         : cv.cv_convenio == QLatin1String("N") ? QStringLiteral("P")
                                                                : QString();
    // The visit rows follow what the list holds, not which code was added last.
    const bool geravisita =
        r.lista.temconsulta() && (r.atclinico == QLatin1String("C") || r.atclinico == QLatin1String("R"));
    // The quantity column is the literal 1, so there is no :c23 placeholder, and the value at
    // index 22 below is skipped when binding.
    db::Query mex(
        bd,
        QStringLiteral(
            "insert into cdmvmex (mex_mat,mex_data,mex_conv,mex_medico,mex_matconv,mex_guia,mex_valor,mex_usuario,"
            "mex_requisicao,mex_hora,mex_exame,mex_dtentrega,mex_hrentrega,mex_vloriginal,mex_medicolaudo,"
            "mex_partemedica,mex_percmedica,mex_valorpago,mex_registro,mex_cr,mex_pront,mex_cobconv,mex_qtde,"
            "mex_consurgencia,mex_ccusto,mex_senha,mex_postocoleta,mex_contato,mex_vlcontato,mex_vlparceria,"
            "mex_parceria) values (:c1,:c2,:c3,:c4,:c5,:c6,:c7,:c8,:c9,:c10,:c11,:c12,:c13,:c14,:c15,:c16,:c17,:c18,"
            ":c19,:c20,:c21,:c22,1,:c24,:c25,:c26,:c27,:c28,:c29,:c30,:c31)"));
    // :c4 feeds both hp_dtconsulta and hp_data. The procedure '0001', the value 0 and the status
    // '2' are literals, so only the placeholders listed in vh are bound.
    db::Query hp(
        bd, QStringLiteral(
                "insert into cdhistp (hp_mat,hp_conv,hp_medico,hp_dtconsulta,hp_data,hp_proced,hp_hora,hp_valor,hp_cr,"
                "hp_descricao,hp_usuario,hp_status_atend,hp_matconv,hp_plconv,hp_guia,hp_registro,hp_requisicao) "
                "values (:c1,:c2,:c3,:c4,:c4,'0001',:c7,0,:c9,:c10,:c11,'2',:c13,:c14,:c15,:c16,:c17)"));
    int n = 0;
    for (const Linha& l : r.lista.linhas()) {
        // The first blank code ends the loop. Lines after it are not written, not counted and get
        // no callback.
        if (l[COD].trimmed().isEmpty())
            break;
        // The callback receives the zero-based index of the line about to be written, so three
        // lines give 0, 1 and 2.
        if (antesdalinha)
            antesdalinha(n);
        ++n;
        const Decimal valor = l.valor;
        const QString medlaudo = l[MEDLAUDO].trimmed();
        std::optional<Decimal> parte, perc;
        if (!medlaudo.isEmpty()) {
            const Parte pm = partemedica(regras, medlaudo, tipo, l[CLASSIFEXAME]);
            perc = pm.perc;
            // With status "V" the rule's number is the share itself. Otherwise it is a percentage
            // of the value: a value of 120 and a rule of 25 give 30.00.
            parte =
                pm.status == QLatin1String("V") ? pm.perc : (valor * pm.perc * Decimal::fromDouble(0.01)).rounded(2);
        }
        const Decimal vlcontato = contato ? comissao(bd, tbcontato, l[COD], valor) : Decimal();
        const Decimal vlparceria = parceria ? comissao(bd, tbparceria, l[COD], valor) : Decimal();
        // Each line draws its own number from contador_MOVMEX inside the attempt. A retried
        // attempt draws new numbers, and r.registros, cleared at the start, keeps only those of
        // the last attempt.
        const int registro =
            db::scalar(bd, QStringLiteral("select gen_id(contador_MOVMEX,1) from rdb$database")).toInt();
        const bool consulta = ehconsulta(l[COD]);
        const QDate entrega = l.entrega;
        const QString pront = l[PRONT].trimmed();
        // Values follow the movement columns in order. Index 22 fills the quantity's slot, and the
        // original value is always written as NULL. Consultation lines carry the clinical kind,
        // while other lines carry "E". The insurer-billing column is NULL without a record number;
        // otherwise it is "P" for insurer flag "N" and "C" for any other flag.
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
        // A visit row is written only for a consultation line, and only when the list holds a
        // consultation and the clinical kind is "C" or "R".
        if (geravisita && consulta) {
            // Each pair is a placeholder number and its value. The description is the first 15
            // characters of the line's NOME column, then " Req.: " and the requisition number.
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
            for (const auto& [i, v] : vh)
                hp.bind(QStringLiteral("c%1").arg(i), v);
            hp.exec();
            ++r.visitas;
        }
    }
    // The commit comes only after every line is written; an exception earlier leaves it unreached.
    t.commit();
}

}  // namespace

// Checks first, then draws any missing numbers, then writes with retries. A check failure or a
// changed row comes back as a Falha; any other exception reaches the caller.
std::optional<Falha> grava(const QSqlDatabase& bd, Requisicao& r, const Convenio& cv, const QDate& hoje,
                           const std::function<void(int)>& antesdalinha)
{
    if (auto f = confere(bd, r, hoje))
        return f;
    // The number is drawn only when missing, so a requisition that already carries one keeps it.
    if (r.numero.isEmpty())
        r.numero = proximarequisicao(bd);
    r.codigosave = r.codigo.trimmed();
    // A new patient gets the next contador_paciente value, zero-filled to six digits; an existing
    // patient keeps the typed code.
    if (r.codigosave.isEmpty())
        r.codigosave = zerosesquerda(
            db::scalar(bd, QStringLiteral("select gen_id(contador_paciente,1) from rdb$database")).toString(), 6);
    // Another workstation's save of the same patient may meet this one: start again in a fresh
    // transaction with the numbers already drawn.
    try {
        db::retryOnConflict([&] { escreve(bd, r, cv, hoje, antesdalinha); });
    } catch (const db::LinhaAlterada& x) {
        // After a changed row, both counts are emptied, so the caller sees that no movement or
        // visit rows were kept.
        r.visitas = 0;
        r.registros.clear();
        // The Falha names no field, because the conflict belongs to no single field.
        return Falha{x.text(), QString()};
    }
    return std::nullopt;
}

// Copies the saved requisition into the older program's tables. Each failure becomes a warning in
// the returned list, and copying goes on with the next item.
QStringList exportaparadox(const Requisicao& r)
{
    QStringList avisos;
    // Only a patient without a typed code, that is a new one, is added to Paciente.DB, and only
    // with these six fields.
    if (r.codigo.trimmed().isEmpty()) {
        Paciente pc;
        pc.pc_mat = r.codigosave;
        pc.pc_nome = r.nome;
        pc.pc_dtnas = text::dateText(r.dtnas);
        pc.pc_sexo = r.sexo;
        pc.pc_conv = r.conv.trimmed();
        pc.pc_fone = r.fone;
        if (const QString erro = ::exportaparadox(pc); !erro.isEmpty())
            avisos
                << texg("O paciente %1 foi gravado, mas não foi incluído em Paciente.DB. %2").arg(r.codigosave, erro);
    }
    // The values passed to appendParadox below must follow this field order.
    const QList<db::ParadoxField> campos = {
        {QStringLiteral("paciente"), 'I', 4},   {QStringLiteral("fatura"), 'I', 4}, {QStringLiteral("medsol"), 'A', 4},
        {QStringLiteral("mnemonico"), 'A', 20}, {QStringLiteral("guia"), 'A', 15},  {QStringLiteral("data"), 'A', 10},
        {QStringLiteral("convenio"), 'A', 3},
    };
    const QString tabela = QDir(pastaparadox()).absoluteFilePath(QStringLiteral("Fatura.DB"));
    for (const Linha& l : r.lista.linhas()) {
        if (l[COD].trimmed().isEmpty())
            break;
        // Only lines of kind "U" produce an invoice row, and a blank code ends the loop, as in the
        // save.
        if (l[TPEXM].trimmed() != QLatin1String("U"))
            continue;
        // Example: requisition "000042" with exam code "123" gives "0000420123", which reads as
        // 420123.
        const QString numero = r.numero + zerosesquerda(l[COD].trimmed(), 4);
        const qlonglong fatura = numero.toLongLong();
        // The older program reads the invoice as a 32-bit number: a larger one would come back wrong.
        if (fatura > std::numeric_limits<qint32>::max()) {
            avisos << texg("A fatura %1 não cabe em Fatura.DB e não foi incluída; a requisição %2 está gravada.")
                          .arg(numero, r.numero);
            continue;
        }
        // A failing append adds a warning for that invoice only; the remaining lines are still
        // tried.
        try {
            db::appendParadox(tabela, campos,
                              {r.codigosave.toLongLong(), fatura, r.medico.trimmed(), l[CLASSIF].trimmed(),
                               r.guia.trimmed(), text::dateText(r.data), r.conv.trimmed()},
                              esperaparadox());
        } catch (const db::DbError& e) {
            avisos << texg("A requisição %1 foi gravada, mas a fatura %2 não foi incluída em Fatura.DB. %3")
                          .arg(r.numero, numero, e.text());
        }
    }
    return avisos;
}

}  // namespace requisicao
