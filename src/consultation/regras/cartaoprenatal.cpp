/*
 * Reads and writes the prenatal card in cdprenatal, where a patient's gestation is the set of rows
 * sharing p_mat and p_gestacao. That set holds a bare row made when the gestation is opened, plus
 * one row per consultation that carries its own copy of the gestation fields, the consultation
 * fields and the date. Every row draws its p_registro from a database generator. Writes run in
 * their own transactions. When handed a ComoLida from lidagestacao or lidaconsultaprenatal, they
 * go on only while the row still holds those loaded values. An invalid connection argument means
 * the shared DM connection.
 */
#include "consultation/regras/cartaoprenatal.h"

#include "foundation/regras/alterada.h"
#include "foundation/regras/dmbase.h"
#include "platform/db/query.h"

#include <QList>
#include <QStringList>
#include <utility>

// Counts from b to a: a date 45 days after b gives 6 weeks and 3 days. With a before b both parts
// are negative, because the division truncates toward zero: -10 days gives -1 and -3.
Semanas SemanasDias(const QDate& a, const QDate& b)
{
    const qint64 d = b.daysTo(a);
    const int semanas = static_cast<int>(d / 7);
    return {semanas, static_cast<int>(d - 7 * semanas)};
}

int proximoregistroprenatal(const QSqlDatabase& bd)
{
    // A generator hands every workstation its own number at once, outside any transaction, so two
    // overlapping saves never draw the same one.
    const QString sql = QStringLiteral("select gen_id(contador_prenatal, %1) from rdb$database");
    qlonglong n = db::scalar(bd, sql.arg(1)).toLongLong();
    // Rows numbered before the generator existed may lie above it: it jumps past the highest.
    const qlonglong maior =
        db::scalar(bd, QStringLiteral("select coalesce(max(p_registro), 0) from cdprenatal")).toLongLong();
    // If the drawn number is not above the table's highest, a second draw adds exactly the gap.
    // Drawn 5 with a highest of 9 adds 5 and returns 10, one past the highest.
    if (n <= maior)
        n = db::scalar(bd, sql.arg(maior - n + 1)).toLongLong();
    return static_cast<int>(n);
}

namespace {

QSqlDatabase banco(const QSqlDatabase& bd) { return bd.isValid() ? bd : DM().bdqhm(); }

using Campos = QList<std::pair<QString, QString>>;

// The pair order sets the column order of every statement built from it; callers pass a default
// Gestacao when they want only the names.
Campos camposgestacao(const Gestacao& g)
{
    return {{QStringLiteral("p_ciclo"), g.p_ciclo},   {QStringLiteral("p_alt"), g.p_alt},
            {QStringLiteral("p_sangue"), g.p_sangue}, {QStringLiteral("p_dum"), g.p_dum},
            {QStringLiteral("p_ig"), g.p_ig},         {QStringLiteral("p_sem1"), g.p_sem1},
            {QStringLiteral("p_dpp"), g.p_dpp},       {QStringLiteral("p_dppeco"), g.p_dppeco},
            {QStringLiteral("p_igeco1"), g.p_igeco1}, {QStringLiteral("p_sem2"), g.p_sem2},
            {QStringLiteral("p_dteco"), g.p_dteco},   {QStringLiteral("p_igeco2"), g.p_igeco2},
            {QStringLiteral("p_parto"), g.p_parto},   {QStringLiteral("p_tipo"), g.p_tipo},
            {QStringLiteral("p_rg"), g.p_rg},         {QStringLiteral("p_rn"), g.p_rn},
            {QStringLiteral("p_sexo"), g.p_sexo},     {QStringLiteral("p_sem3"), g.p_sem3}};
}

// The consultation's text columns (the date apart).
Campos camposconsulta(const Consultaprenatal& c)
{
    return {{QStringLiteral("p_c_ig"), c.p_c_ig},           {QStringLiteral("p_c_peso"), c.p_c_peso},
            {QStringLiteral("p_c_pressao"), c.p_c_pressao}, {QStringLiteral("p_c_au"), c.p_c_au},
            {QStringLiteral("p_c_bcp"), c.p_c_bcp},         {QStringLiteral("p_c_mf"), c.p_c_mf},
            {QStringLiteral("p_c_edema"), c.p_c_edema},     {QStringLiteral("p_c_ca"), c.p_c_ca},
            {QStringLiteral("p_c_toque"), c.p_c_toque},     {QStringLiteral("p_c_obs"), c.p_c_obs}};
}

QStringList colunas(const Campos& campos)
{
    QStringList c;
    for (const auto& par : campos)
        c << par.first;
    return c;
}

// {"p_alt","p_rg"} gives "p_alt = :p_alt, p_rg = :p_rg". Each placeholder is named after its
// column, which is how liga binds by column name.
QString atribuicoes(const QStringList& colunas)
{
    QStringList a;
    for (const QString& c : colunas)
        a << c + QStringLiteral(" = :") + c;
    return a.join(QStringLiteral(", "));
}

void liga(db::Query& q, const Campos& campos)
{
    for (const auto& [coluna, valor] : campos)
        q.bind(coluna, valor);
}

// The gestation's first row as loaded, locked by an update that names it: the gestation's writes go
// on only while it still holds what the window loaded.
void guardagestacao(const QSqlDatabase& bd, const QString& mat, int gestacao, const db::ComoLida& lida)
{
    // An empty record means nothing was loaded, so no check is made.
    if (lida.vazia())
        return;
    // The self-assignment changes no data. It only selects the gestation's rows that still match
    // the loaded values, and a gestation may span several rows.
    db::Query q(bd, QStringLiteral("update cdprenatal set p_mat = p_mat where p_mat = :mt and p_gestacao = :ges") +
                        lida.condicao());
    q.bind(QStringLiteral("mt"), mat);
    q.bind(QStringLiteral("ges"), gestacao);
    lida.liga(q);
    db::gravacomolida(q, MSG_GESTACAO_ALTERADA, db::ALGUMA_LINHA);
}

}  // namespace

db::ComoLida lidagestacao(const QVariantMap& primeira)
{
    if (primeira.isEmpty())
        return {};
    // p_registro joins the gestation columns, so the check also pins the first row itself.
    return db::ComoLida(QStringList{QStringLiteral("p_registro")} + colunas(camposgestacao(Gestacao())), primeira);
}

db::ComoLida lidaconsultaprenatal(const QVariantMap& consulta)
{
    if (consulta.isEmpty())
        return {};
    return db::ComoLida(colunas(camposconsulta(Consultaprenatal())) << QStringLiteral("p_c_dt"), consulta);
}

// The whole lambda, transaction included, runs again on an update conflict, so the number is
// recounted on each try. A patient with no gestation gets 1, and one with gestations up to 3 gets
// 4; an unknown patient throws.
int incluigestacao(const QString& mat, QSqlDatabase bd)
{
    bd = banco(bd);
    // Locking the patient's row keeps two workstations from giving her the same gestation number: the
    // one that waited gets an update conflict, and its next try reads the other's gestation.
    return db::retryOnConflict([&] {
        db::Transaction t(bd);
        db::Query trava(bd, QStringLiteral("select pc_mat from cdpac where pc_mat = :mt with lock"));
        trava.bind(QStringLiteral("mt"), mat);
        if (!trava.first())
            throw db::DbError(QStringLiteral("cdpac: paciente %1 inexistente").arg(mat));
        // Closed before the next statements run on the same connection; the lock lasts until the
        // transaction ends.
        trava.close();
        const int gestacao =
            db::scalar(bd, QStringLiteral("select coalesce(max(p_gestacao), 0) + 1 from cdprenatal where p_mat = :mt"),
                       {{QStringLiteral("mt"), mat}})
                .toInt();
        db::execute(bd,
                    QStringLiteral("insert into cdprenatal (p_registro, p_gestacao, p_mat) values (:reg, :ges, :mt)"),
                    {{QStringLiteral("reg"), proximoregistroprenatal(bd)},
                     {QStringLiteral("ges"), gestacao},
                     {QStringLiteral("mt"), mat}});
        t.commit();
        return gestacao;
    });
}

// Rewrites the gestation fields on every row of the gestation, consultation rows included, so
// their copies stay equal. When no row matches, it gives false and the transaction is not
// committed.
bool atualizagestacao(const QString& mat, int gestacao, const Gestacao& g, QSqlDatabase bd, const db::ComoLida& lida)
{
    bd = banco(bd);
    const Campos campos = camposgestacao(g);
    db::Transaction t(bd);
    guardagestacao(bd, mat, gestacao, lida);
    db::Query q(bd, QStringLiteral("update cdprenatal set ") + atribuicoes(colunas(campos)) +
                        QStringLiteral(" where p_mat = :mt and p_gestacao = :ges"));
    liga(q, campos);
    q.bind(QStringLiteral("mt"), mat);
    q.bind(QStringLiteral("ges"), gestacao);
    if (q.exec().rowsAffected() <= 0)
        return false;
    t.commit();
    return true;
}

// Deletes every row of the gestation, its consultations with it.
void excluigestacao(const QString& mat, int gestacao, QSqlDatabase bd, const db::ComoLida& lida)
{
    bd = banco(bd);
    db::Transaction t(bd);
    guardagestacao(bd, mat, gestacao, lida);
    db::execute(bd, QStringLiteral("delete from cdprenatal where p_mat = :mt and p_gestacao = :ges"),
                {{QStringLiteral("mt"), mat}, {QStringLiteral("ges"), gestacao}});
    t.commit();
}

// No guard here, since the row is new. The consultation takes a fresh p_registro and copies of the
// gestation fields as handed over.
int incluiconsultaprenatal(const QString& mat, int gestacao, const Consultaprenatal& c, const Gestacao& g,
                           QSqlDatabase bd)
{
    bd = banco(bd);
    const Campos campos = camposconsulta(c) + camposgestacao(g);
    const QStringList todas = colunas(campos) << QStringLiteral("p_c_dt");
    db::Transaction t(bd);
    const int registro = proximoregistroprenatal(bd);
    // The names and the placeholders come from the same list: "(p_registro, p_gestacao, p_mat,
    // p_c_ig, ..., p_c_dt) values (:reg, :ges, :mt, :p_c_ig, ..., :p_c_dt)".
    db::Query q(bd, QStringLiteral("insert into cdprenatal (p_registro, p_gestacao, p_mat, ") +
                        todas.join(QStringLiteral(", ")) + QStringLiteral(") values (:reg, :ges, :mt, :") +
                        todas.join(QStringLiteral(", :")) + QStringLiteral(")"));
    liga(q, campos);
    q.bind(QStringLiteral("p_c_dt"), c.p_c_dt);
    q.bind(QStringLiteral("reg"), registro);
    q.bind(QStringLiteral("ges"), gestacao);
    q.bind(QStringLiteral("mt"), mat);
    q.exec();
    t.commit();
    return registro;
}

bool atualizaconsultaprenatal(int registro, const QString& mat, const Consultaprenatal& c, QSqlDatabase bd,
                              const db::ComoLida& lida)
{
    bd = banco(bd);
    const Campos campos = camposconsulta(c);
    db::Transaction t(bd);
    db::Query q(bd, QStringLiteral("update cdprenatal set ") +
                        atribuicoes(colunas(campos) << QStringLiteral("p_c_dt")) +
                        QStringLiteral(" where p_registro = :reg and p_mat = :mt") + lida.condicao());
    liga(q, campos);
    q.bind(QStringLiteral("p_c_dt"), c.p_c_dt);
    q.bind(QStringLiteral("reg"), registro);
    q.bind(QStringLiteral("mt"), mat);
    lida.liga(q);
    // Without a loaded record the update may match no row. With one, a match failure means the row
    // changed, and gravacomolida reports it.
    db::gravacomolida(q, MSG_CONSULTAPRENATAL_ALTERADA, lida.vazia() ? db::QUALQUER_LINHA : db::ALGUMA_LINHA);
    // Read without a row: a consultation that is not there is not saved.
    if (q.rowsAffected() <= 0)
        return false;
    t.commit();
    return true;
}

void excluiconsultaprenatal(int registro, QSqlDatabase bd, const db::ComoLida& lida)
{
    bd = banco(bd);
    db::Transaction t(bd);
    db::Query q(bd, QStringLiteral("delete from cdprenatal where p_registro = :reg") + lida.condicao());
    q.bind(QStringLiteral("reg"), registro);
    lida.liga(q);
    db::gravacomolida(q, MSG_CONSULTAPRENATAL_ALTERADA, lida.vazia() ? db::QUALQUER_LINHA : db::ALGUMA_LINHA);
    t.commit();
}

QStringList gestacoes(const QString& mat)
{
    // Lists the gestation numbers as text in ascending order, bare gestations without
    // consultations included.
    db::Query q(DM().bdqhm(),
                QStringLiteral("select distinct p_gestacao from cdprenatal where p_mat = :mat order by p_gestacao"));
    q.bind(QStringLiteral("mat"), mat);
    q.exec();
    QStringList r;
    while (q.next())
        r << q.str(QStringLiteral("p_gestacao"));
    return r;
}

QList<QVariantMap> consultasprenatal(const QString& mat, std::optional<int> gestacao)
{
    // Only rows with a consultation date count, which leaves out a bare row whose date is unset.
    // Without `gestacao` every gestation of the patient comes back, ordered by gestation, date and
    // registro.
    QString sql = QStringLiteral("select * from cdprenatal where p_mat = :mt and p_c_dt is not null");
    if (gestacao)
        sql += QStringLiteral(" and p_gestacao = :xx");
    sql += QStringLiteral(" order by p_gestacao, p_c_dt, p_registro");
    db::Query q(DM().bdqhm(), sql);
    q.bind(QStringLiteral("mt"), mat);
    if (gestacao)
        q.bind(QStringLiteral("xx"), *gestacao);
    return q.rows();
}

QVariantMap dadosgestacao(const QString& mat, int gestacao)
{
    db::Query q(DM().bdqhm(), QStringLiteral("select * from cdprenatal where p_mat = :mt and p_gestacao = :xx "
                                             "order by p_c_dt, p_registro"));
    q.bind(QStringLiteral("mt"), mat);
    q.bind(QStringLiteral("xx"), gestacao);
    // Gives the first row in date-then-registro order, or an empty map when the gestation has no
    // row.
    return q.first() ? q.row() : QVariantMap();
}
