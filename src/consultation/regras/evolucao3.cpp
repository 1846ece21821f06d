/*
 * Loads, checks and saves the evolution editor's visit in cdhistp, along with the patient's notes,
 * the occupational-health columns and the billing account. levisitaevolucao3 reads the visit with
 * a snapshot of its editable columns, and verificaevolucao3 gives the window a refusal message
 * before the save. gravaevolucao3 checks the codes again and then, in one transaction, writes the
 * visit under the snapshot's condition, the notes, the occupational-health columns when given and
 * the account under its own snapshot. kSecoesvisita fixes the order of the eight section columns
 * for every reader and writer here, and fatiamodelo2 spreads one long text over the first four.
 */
#include "consultation/regras/evolucao3.h"

#include "consultation/regras/notaspaciente.h"
#include "foundation/regras/alterada.h"
#include "foundation/regras/dmbase.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"

namespace {

// The length of fatiamodelo2's first slice; the slices after it are 4000 characters each.
constexpr int kSecao = 3999;

// Empty codes are stored as NULL, not as empty text.
QVariant ounulo(const QString& t) { return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t); }

}  // namespace

// Fixes the order of the sections in every list here and of the eight placeholders in
// gravaevolucao3. Those placeholders drop the first three characters, so "hp_cqp" binds as :cqp.
const char* const kSecoesvisita[8] = {"hp_cqp",     "hp_chd",     "hp_cexl", "hp_cexg",
                                      "hp_cantfam", "hp_cantpes", "hp_cexc", "hp_cdt"};

// Reads from whatever row `q` stands on, so the query must select every hp_aso column: three
// risks, then five dates and five procedures kept in separate lists, each in column order.
Asovisita leasovisita(const db::Query& q)
{
    Asovisita a;
    a.tipo = q.str(QStringLiteral("hp_asotipo"));
    for (int i = 1; i <= 3; ++i)
        a.riscos << q.str(QStringLiteral("hp_asor%1").arg(i));
    for (int i = 1; i <= 5; ++i) {
        a.datas << q.str(QStringLiteral("hp_asodt%1").arg(i));
        a.procedimentos << q.str(QStringLiteral("hp_asopd%1").arg(i));
    }
    a.conclusao = q.str(QStringLiteral("hp_asocl"));
    return a;
}

// No row gives nothing, and gravaevolucao3 relies on that after a refused write. The snapshot
// holds q.value of the sections, description, codes, disease type, work flag and every
// occupational-health column, while the fields go through q.str. The physician, date and status
// are read but not checked.
std::optional<Visitaevolucao3> levisitaevolucao3(int hp_registro)
{
    db::Query q(DM().bdqhm(),
                QStringLiteral("select hp_medico, hp_data, hp_status_atend, hp_cqp, hp_chd, hp_cexl, hp_cexg, "
                               "hp_cantfam, hp_cantpes, hp_cexc, hp_cdt, hp_laboral, hp_diag1, hp_procedsus, "
                               "hp_descricao, hp_tipodoenca, hp_asotipo, hp_asor1, hp_asor2, hp_asor3, hp_asodt1, "
                               "hp_asodt2, hp_asodt3, hp_asodt4, hp_asodt5, hp_asopd1, hp_asopd2, hp_asopd3, "
                               "hp_asopd4, hp_asopd5, hp_asocl from cdhistp where hp_registro = :reg"));
    q.bind(QStringLiteral("reg"), hp_registro);
    if (!q.first())
        return std::nullopt;
    Visitaevolucao3 v;
    v.hp_medico = q.str(QStringLiteral("hp_medico"));
    v.hp_status_atend = q.str(QStringLiteral("hp_status_atend"));
    v.hp_tipodoenca = q.str(QStringLiteral("hp_tipodoenca"));
    v.hp_data = q.date(QStringLiteral("hp_data"));
    for (const char* c : kSecoesvisita)
        v.secoes << q.str(QString::fromLatin1(c));
    v.hp_laboral = q.str(QStringLiteral("hp_laboral"));
    v.hp_diag1 = q.str(QStringLiteral("hp_diag1"));
    v.hp_procedsus = q.str(QStringLiteral("hp_procedsus"));
    v.hp_descricao = q.str(QStringLiteral("hp_descricao"));
    v.aso = leasovisita(q);
    QStringList colunas;
    for (const char* c : kSecoesvisita)
        colunas << QString::fromLatin1(c);
    colunas << QStringLiteral("hp_descricao") << QStringLiteral("hp_diag1") << QStringLiteral("hp_procedsus")
            << QStringLiteral("hp_tipodoenca") << QStringLiteral("hp_laboral") << QStringLiteral("hp_asotipo")
            << QStringLiteral("hp_asocl");
    for (int i = 1; i <= 3; ++i)
        colunas << QStringLiteral("hp_asor%1").arg(i);
    for (int i = 1; i <= 5; ++i)
        colunas << QStringLiteral("hp_asodt%1").arg(i) << QStringLiteral("hp_asopd%1").arg(i);
    QVariantMap valores;
    for (const QString& c : std::as_const(colunas))
        valores.insert(c, q.value(c));
    v.lida = db::ComoLida(colunas, valores);
    return v;
}

// An exact, case-sensitive comparison with the two names.
bool modelo2(const QString& emprazao)
{
    return emprazao == QLatin1String("ORVALE") || emprazao == QLatin1String("VELMORA");
}

// Joined with no separator, so the slices of fatiamodelo2 join back into the text they came from.
QString juntamodelo2(const QStringList& secoes) { return secoes.join(QString()); }

// Always four slices, the last with no length limit. A 10000-character text gives 3999, 4000, 2001
// and 0 characters: left(3999), mid(3999, 4000), mid(7999, 4000), then mid(11999), which starts
// past the end.
QStringList fatiamodelo2(const QString& texto)
{
    return {texto.left(kSecao), texto.mid(kSecao, 4000), texto.mid(kSecao + 4000, 4000), texto.mid(kSecao + 8000)};
}

// The sections are cut or padded to eight. A non-empty `tudo` overwrites the first four with its
// slices, even empty ones, and leaves the last four as given. For example, 5000 characters give
// hp_cqp 3999, hp_chd 1001, and hp_cexl and hp_cexg empty.
QStringList secoesgravadas(const Evolucao3& e)
{
    QStringList secoes = e.secoes.mid(0, 8);
    while (secoes.size() < 8)
        secoes << QString();
    if (!e.tudo.isEmpty()) {
        const QStringList fatias = fatiamodelo2(e.tudo);
        for (int i = 0; i < fatias.size(); ++i)
            secoes[i] = fatias[i];
    }
    return secoes;
}

// Locked only when all three hold: status "4", a visit date other than today, and usadm exactly
// "N". A visit attended yesterday is locked for "N" but open for any other value, empty included;
// the same visit dated today is open.
bool evolucaobloqueada(const QString& hp_status_atend, const QDate& hp_data, const QDate& hoje, const QString& usadm)
{
    return hp_status_atend == QLatin1String("4") && hp_data != hoje && usadm == QLatin1String("N");
}

QString avisobloqueio(const QDate& hp_data)
{
    return QStringLiteral("Esta consulta não pode mais ser alterada, Data da consulta: ") + text::dateText(hp_data);
}

// A code not on file returns existe false with the refusal message in the name's place, which the
// callers pass on; cid_as equal to "S" marks a group code.
Codigoconferido conferediagnostico(const QString& codigo)
{
    db::Query q(DM().bdqhm(), QStringLiteral("select cid_nome, cid_as from cddiag where cid_codigo = :cd"));
    q.bind(QStringLiteral("cd"), codigo);
    if (!q.first())
        return {false, QStringLiteral("Diagnóstico não existe"), false};
    return {true, q.str(QStringLiteral("cid_nome")), q.str(QStringLiteral("cid_as")) == QLatin1String("S")};
}

// A procedure is never marked as a group code.
Codigoconferido confereprocedsus(const QString& codigo)
{
    db::Query q(DM().bdqhm(), QStringLiteral("select pdsus_nome from cdprocedsus where pdsus_codigo = :cd"));
    q.bind(QStringLiteral("cd"), codigo);
    if (!q.first())
        return {false, QStringLiteral("Procedimento não existe"), false};
    return {true, q.str(QStringLiteral("pdsus_nome")), false};
}

// Returns the first failing check, in this order: row number, diagnosis, procedure. Nothing means
// the save may go ahead.
std::optional<QString> verificaevolucao3(const Evolucao3& e)
{
    if (e.hp_registro <= 0)
        return QStringLiteral("Consulta não cadastrada !");
    // The window clears an unknown code when the field is left; a code that reaches the save unchecked
    // is refused with the same words. A stored group code is kept, as the window loads it.
    if (!e.hp_diag1.isEmpty()) {
        const Codigoconferido c = conferediagnostico(e.hp_diag1);
        if (!c.existe)
            return c.nome;
    }
    if (!e.hp_procedsus.isEmpty()) {
        const Codigoconferido c = confereprocedsus(e.hp_procedsus);
        if (!c.existe)
            return c.nome;
    }
    return std::nullopt;
}

// The account number is trimmed first; a blank one gives an empty snapshot without running a
// query.
db::ComoLida lecontaevolucao3(const QString& ctpc_cdatend)
{
    const QString conta = ctpc_cdatend.trimmed();
    if (conta.isEmpty())
        return db::ComoLida();
    return db::ComoLida::le(DM().bdqhm(), QStringLiteral("cdcontapc"), QStringLiteral("ctpc_cdatend"), conta,
                            {QStringLiteral("ctpc_procedsus"), QStringLiteral("ctpc_diag")});
}

namespace {

// The codes as their fields take them, whoever calls the save: each on file, and a group diagnosis
// only when it is the one the visit was loaded with.
void conferecodigos(const Evolucao3& e)
{
    // With an empty visit snapshot there is no loaded value to compare, so any group diagnosis on
    // file passes. With a snapshot, a group diagnosis passes only when it equals the loaded
    // hp_diag1.
    if (!e.hp_diag1.isEmpty()) {
        const Codigoconferido c = conferediagnostico(e.hp_diag1);
        if (!c.existe)
            throw Evolucao3recusada(c.nome);
        if (c.grupo && !e.visita.vazia() && e.visita.valor(QStringLiteral("hp_diag1")).toString() != e.hp_diag1)
            throw Evolucao3recusada(QString::fromUtf8(MSG_CODIGO_GRUPO));
    }
    if (!e.hp_procedsus.isEmpty()) {
        const Codigoconferido c = confereprocedsus(e.hp_procedsus);
        if (!c.existe)
            throw Evolucao3recusada(c.nome);
    }
}

}  // namespace

void gravaevolucao3(const Evolucao3& e)
{
    const QStringList secoes = secoesgravadas(e);
    QSqlDatabase bd = DM().bdqhm();
    // The attendance time comes from the server clock as hh:mm and is read before the transaction
    // opens.
    const QString tempo = DM().dataservidor().time().toString(QStringLiteral("hh:mm"));
    // The occupational-health columns count only when this save writes them.
    db::ComoLida guarda = e.visita;
    // When there is no occupational-health data to write, the snapshot is rebuilt without any
    // hp_aso column, so a change another window made to those columns does not refuse this save.
    if (!e.aso && !guarda.vazia()) {
        QStringList colunas;
        QVariantMap valores;
        for (const QString& c : guarda.colunas())
            if (!c.startsWith(QLatin1String("hp_aso"))) {
                colunas << c;
                valores.insert(c, guarda.valor(c));
            }
        guarda = db::ComoLida(colunas, valores);
    }
    db::Transaction t(bd);
    // The codes are checked inside the transaction but before any write of this call, so a refusal
    // writes nothing.
    conferecodigos(e);
    // Only the columns the editor edits: the occupational-health ones belong to other windows.
    db::Query alt(bd,
                  QStringLiteral("update cdhistp set hp_cqp = :cqp, hp_chd = :chd, hp_cexl = :cexl, hp_cexg = :cexg, "
                                 "hp_cantfam = :cantfam, hp_cantpes = :cantpes, hp_cexc = :cexc, hp_cdt = :cdt, "
                                 "hp_descricao = :descricao, hp_diag1 = :diag1, hp_procedsus = :procedsus, "
                                 "hp_tipodoenca = :tipodoenca, hp_status_atend = '4', hp_tempo_atend = :tempo, "
                                 "hp_senha = '', hp_laboral = :laboral where hp_registro = :reg") +
                      guarda.condicao());
    for (int i = 0; i < 8; ++i)
        alt.bind(QString::fromLatin1(kSecoesvisita[i] + 3), secoes[i]);
    // The codes bind as NULL when empty; the disease type is "C" when e.cronica is set and "A"
    // otherwise.
    alt.bind(QStringLiteral("descricao"), e.hp_descricao)
        .bind(QStringLiteral("diag1"), ounulo(e.hp_diag1))
        .bind(QStringLiteral("procedsus"), ounulo(e.hp_procedsus))
        .bind(QStringLiteral("tipodoenca"), e.cronica ? QStringLiteral("C") : QStringLiteral("A"))
        .bind(QStringLiteral("tempo"), tempo)
        .bind(QStringLiteral("laboral"), e.hp_laboral)
        .bind(QStringLiteral("reg"), e.hp_registro);
    guarda.liga(alt);
    try {
        db::gravacomolida(alt, MSG_EVOLUCAO3_ALTERADA);
    } catch (const db::LinhaAlterada&) {
        // A visit removed meanwhile is not an attended visit; one saved elsewhere meanwhile is left as saved.
        if (!levisitaevolucao3(e.hp_registro))
            throw db::DbError(QStringLiteral("Consulta não cadastrada !"));
        throw;
    }

    // A patient that is not on file writes no notes, as before.
    if (e.paciente.vazia())
        db::execute(bd,
                    QStringLiteral(
                        "update cdpac set pc_aparelho = :aparelho, pc_hfam = :hfam, pc_antecedente = :antecedente, "
                        "pc_cirurgias = :cirurgias, pc_obspac = :obspac where pc_mat = :mat"),
                    {{QStringLiteral("aparelho"), e.pc_aparelho},
                     {QStringLiteral("hfam"), e.pc_hfam},
                     {QStringLiteral("antecedente"), e.pc_antecedente},
                     {QStringLiteral("cirurgias"), e.pc_cirurgias},
                     {QStringLiteral("obspac"), e.pc_obspac},
                     {QStringLiteral("mat"), e.hp_mat}});
    else
        notas::escrevenotas(e.hp_mat, {e.pc_aparelho, e.pc_hfam, e.pc_antecedente, e.pc_cirurgias, e.pc_obspac},
                            e.paciente, MSG_EVOLUCAO3_ALTERADA);

    // This second update has no snapshot condition. Risks, dates and procedures bind as empty text
    // when the lists are shorter than three or five; only the conclusion becomes NULL when empty.
    if (e.aso) {
        const Asovisita& a = *e.aso;
        db::Query aso(bd, QStringLiteral("update cdhistp set hp_asotipo = :tipo, hp_asor1 = :r1, hp_asor2 = :r2, "
                                         "hp_asor3 = :r3, hp_asodt1 = :dt1, hp_asodt2 = :dt2, hp_asodt3 = :dt3, "
                                         "hp_asodt4 = :dt4, hp_asodt5 = :dt5, hp_asopd1 = :pd1, hp_asopd2 = :pd2, "
                                         "hp_asopd3 = :pd3, hp_asopd4 = :pd4, hp_asopd5 = :pd5, hp_asocl = :cl "
                                         "where hp_registro = :reg"));
        aso.bind(QStringLiteral("tipo"), a.tipo);
        for (int i = 0; i < 3; ++i)
            aso.bind(QStringLiteral("r%1").arg(i + 1), a.riscos.value(i));
        for (int i = 0; i < 5; ++i) {
            aso.bind(QStringLiteral("dt%1").arg(i + 1), a.datas.value(i));
            aso.bind(QStringLiteral("pd%1").arg(i + 1), a.procedimentos.value(i));
        }
        aso.bind(QStringLiteral("cl"), ounulo(a.conclusao)).bind(QStringLiteral("reg"), e.hp_registro).exec();
    }

    // The account is written only for a non-blank number, under its own snapshot. The expected row
    // count is 1, or db::QUALQUER_LINHA when the snapshot is empty.
    const QString conta = e.ctpc_cdatend.trimmed();
    if (!conta.isEmpty()) {
        // Only over the account's procedure and diagnosis as loaded: a billing change made meanwhile
        // is not undone.
        db::Query cta(bd, QStringLiteral("update cdcontapc set ctpc_procedsus = :procedsus, ctpc_diag = :diag "
                                         "where ctpc_cdatend = :conta") +
                              e.conta.condicao());
        cta.bind(QStringLiteral("procedsus"), ounulo(e.hp_procedsus))
            .bind(QStringLiteral("diag"), ounulo(e.hp_diag1))
            .bind(QStringLiteral("conta"), conta);
        e.conta.liga(cta);
        db::gravacomolida(cta, MSG_CONTA_EVOLUCAO3_ALTERADA, e.conta.vazia() ? db::QUALQUER_LINHA : 1);
    }
    // Commit comes only after the visit, notes, occupational-health and account writes; a throw
    // from any of them skips it.
    t.commit();
}
