/*
 * Builds the SQL text and bound parameters of the desk lists (waiting, attended, the one-list
 * queue, exam reports, a patient's history) from fixed fragments chosen by enums and by which
 * filter fields are empty. They run on the main database, either once through le or through a
 * Leitor that keeps one prepared statement and prepares it again when the text changes or the
 * statement stops being valid. Beside them sit small reads of patient and professional rows, the
 * patient's note and the cashier mark of a billable line.
 */
#include "attendance/regras/visitas.h"

#include "foundation/regras/dmbase.h"
#include "platform/db/preparada.h"
#include "platform/db/query.h"

#include <QStringList>

namespace visita {

namespace {

// Each kind gives a fixed predicate on hp_cr; SemExame is the only one that lets cancelled visits
// (X) and any other code through, because it excludes only exams.
QString condicaotipos(Tipos t)
{
    switch (t) {
    case Tipos::SemExame:
        return QStringLiteral("hp_cr <> 'E'");
    case Tipos::Todas:
        return QStringLiteral("hp_cr in ('C','R','U','A')");
    case Tipos::Urgencias:
        return QStringLiteral("hp_cr = 'U'");
    case Tipos::SemAgendadas:
        return QStringLiteral("hp_cr in ('C','R','U')");
    case Tipos::Retornos:
        return QStringLiteral("hp_cr = 'R'");
    case Tipos::Agendadas:
        return QStringLiteral("hp_cr = 'A'");
    }
    // Reached only for a value outside the enumerators; it falls back to the SemExame predicate.
    return QStringLiteral("hp_cr <> 'E'");
}

}  // namespace

QString camposespera()
{
    return QStringLiteral(
        "pc_email,pc_dtnas,pc_mat,pc_nome,hp_registro,hp_mat,hp_data,hp_hora,cv_codigo,cv_nome,cv_ans,hp_medico,"
        "hp_cr,hp_descricao,pc_medico,pc_medpac,pc_ultint,pc_horaint,pc_ultcon,pc_horacon,pc_conv,"
        "pc_usuario,hp_status_atend,hp_cdatend,hp_requisicao");
}

// The same columns as camposespera in another order, plus pc_matconv.
QString camposatendidos()
{
    return QStringLiteral(
        "pc_email,pc_matconv,pc_mat,pc_nome,pc_dtnas,hp_registro,hp_mat,hp_data,hp_hora,cv_codigo,cv_nome,cv_ans,"
        "hp_medico,hp_cr,hp_descricao,pc_medico,pc_medpac,pc_ultint,pc_horaint,pc_ultcon,pc_horacon,pc_conv,"
        "pc_usuario,hp_status_atend,hp_cdatend,hp_requisicao");
}

Consulta consultalista(const Filtro& f, const QString& camposextra)
{
    Consulta c;
    QString campos = f.lista == Lista::Espera ? camposespera() : camposatendidos();
    if (!camposextra.isEmpty())
        campos += QLatin1Char(',') + camposextra;
    // Left joins: a visit whose patient or insurer row is missing still reaches the physician.
    QString sql = QStringLiteral("select ") + campos +
                  QStringLiteral(
                      " from cdhistp left join cdpac on pc_mat = hp_mat"
                      " left join cdconv on cv_codigo = hp_conv where ");
    QStringList cond;
    // A set requisition replaces the kind, state and date conditions: its C, R, U and A visits
    // show on any day and in any state, while the professional filter below still applies.
    if (!f.requisicao.isEmpty()) {
        cond << QStringLiteral("hp_cr in ('C','R','U','A')") << QStringLiteral("hp_requisicao = :req");
        c.parametros.insert(QStringLiteral("req"), f.requisicao);
    } else {
        cond << condicaotipos(f.tipos);
        // A visit with no state at all has not been attended: it waits.
        if (f.lista == Lista::Espera)
            cond << QStringLiteral("coalesce(hp_status_atend, '') <> '4'");
        else
            cond << QStringLiteral("hp_status_atend = '4'");
        cond << QStringLiteral("hp_data = :data");
        c.parametros.insert(QStringLiteral("data"), f.data);
    }
    // An empty medico adds no condition, so the list covers every professional.
    if (!f.medico.isEmpty()) {
        cond << QStringLiteral("hp_medico = :medico");
        c.parametros.insert(QStringLiteral("medico"), f.medico);
    }
    // cond is never empty, since both branches add at least two conditions, so the trailing "where
    // " always gets a predicate. Example: Espera, Urgencias and medico "12" give "hp_cr = 'U' and
    // coalesce(hp_status_atend, '') <> '4' and hp_data = :data and hp_medico = :medico".
    sql += cond.join(QStringLiteral(" and "));
    // Attended lists always sort by hp_ordem, date and then latest time first, whatever f.ordem
    // says; only waiting lists follow f.ordem.
    if (f.lista == Lista::Atendidos)
        sql += QStringLiteral(" order by hp_ordem, hp_data, hp_hora desc");
    else if (f.ordem == Ordem::Paciente)
        sql += QStringLiteral(" order by pc_nome");
    else
        sql += QStringLiteral(" order by hp_ordem, hp_data, hp_hora");
    c.sql = sql;
    return c;
}

Consulta consultafila(const Filtro& f)
{
    Consulta c;
    QString sql = QStringLiteral(
        "select pc_mat,pc_nome,hp_registro,hp_mat,hp_data,hp_hora,cv_codigo,cv_nome,hp_medico,hp_cr,hp_descricao,"
        "pc_dtnas,pc_medico,pc_medpac,pc_ultint,pc_horaint,pc_ultcon,pc_horacon,pc_conv,pc_usuario,"
        "hp_status_atend,hp_cdatend from cdhistp left join cdpac on pc_mat = hp_mat "
        "left join cdconv on cv_codigo = hp_conv where ");
    // Unlike consultalista, a set requisition here also ignores medico, because that condition
    // sits only in the date branch.
    if (!f.requisicao.isEmpty()) {
        sql += QStringLiteral("hp_cr in ('C','R','U','A') and hp_requisicao = :req");
        c.parametros.insert(QStringLiteral("req"), f.requisicao);
    } else {
        // SemExame widens to Todas, so the queue never shows cancelled visits; no state condition
        // is added, so attended visits stay in the queue.
        sql += condicaotipos(f.tipos == Tipos::SemExame ? Tipos::Todas : f.tipos) +
               QStringLiteral(" and hp_data = :data");
        c.parametros.insert(QStringLiteral("data"), f.data);
        if (!f.medico.isEmpty()) {
            sql += QStringLiteral(" and hp_medico = :medico");
            c.parametros.insert(QStringLiteral("medico"), f.medico);
        }
    }
    c.sql = sql + QStringLiteral(" order by hp_data, hp_hora");
    return c;
}

Consulta consultalaudos(const QString& paciente, const QDate& de, const QDate& ate)
{
    Consulta c;
    // Inner joins leave out an exam line whose exam, reporting professional or insurer row is
    // missing; both day bounds are included by between.
    c.sql = QStringLiteral(
        "select ex_codigo,ex_labtexto,ex_nome,mex_medicolaudo,mex_medico,mex_data,mex_hora,mex_requisicao,"
        "rp_codigo,rp_nome,cv_codigo,cv_nome,mex_usuario,mex_mat from cdmvmex "
        "join cdexame on ex_codigo = mex_exame join cdresp on rp_codigo = mex_medicolaudo "
        "join cdconv on cv_codigo = mex_conv "
        "where mex_mat = :mat and mex_data between :data and :dtf and mex_cr = 'E' order by mex_data desc");
    c.parametros.insert(QStringLiteral("mat"), paciente);
    c.parametros.insert(QStringLiteral("data"), de);
    c.parametros.insert(QStringLiteral("dtf"), ate);
    return c;
}

Consulta consultaexamesmedico(const QString& medico, const QDate& dia)
{
    Consulta c;
    // The inner joins drop lines whose exam or patient row is missing; an empty medico matches no
    // line only if no line has an empty professional code.
    c.sql = QStringLiteral(
        "select mex_usuario,mex_requisicao,mex_hora,mex_realizado,pc_nome,mex_exame,ex_nome from cdmvmex "
        "join cdexame on ex_codigo = mex_exame join cdpac on pc_mat = mex_mat "
        "where mex_medico = :md and mex_data = :dt and ex_labtexto <> 'L' order by mex_hora");
    c.parametros.insert(QStringLiteral("md"), medico);
    c.parametros.insert(QStringLiteral("dt"), dia);
    return c;
}

QList<QVariantMap> le(const Consulta& c)
{
    // Binds each map entry by its name; each builder above inserts exactly the names its text
    // uses.
    db::Query q(DM().bdqhm(), c.sql);
    for (auto it = c.parametros.cbegin(); it != c.parametros.cend(); ++it)
        q.bind(it.key(), it.value());
    return q.rows();
}

Leitor::Leitor() = default;
Leitor::~Leitor() = default;

QList<QVariantMap> Leitor::le(const Consulta& c)
{
    // The statement is prepared again when there is none yet, when the text differs from the last
    // call's, or when it no longer reports itself valid; otherwise the same statement runs with
    // the new parameter values.
    if (!m_preparada || m_preparada->sql() != c.sql || !m_preparada->valida()) {
        // The old statement is released before the new one is prepared, so the two never exist
        // together.
        m_preparada.reset();
        m_preparada = std::make_unique<db::Preparada>(DM().bdqhm(), c.sql);
    }
    return m_preparada->rows(c.parametros);
}

Consulta consultahistorico(const QString& paciente, const QDate& de, const QDate& ate, bool semcanceladas,
                           const QString& medico)
{
    Consulta c;
    c.sql = QStringLiteral(
        "select pc_ultint,pc_ultcon,hp_cdatend,hp_mat,hp_data,hp_registro,hp_hora,hp_medico,hp_proced,hp_conv,hp_cr,"
        "hp_descricao,cv_codigo,cv_nome,cv_ans,cv_cnpj,rp_codigo,rp_nome from cdhistp "
        "left join cdpac on pc_mat = hp_mat left join cdconv on cv_codigo = hp_conv "
        "left join cdresp on rp_codigo = hp_medico where ");
    if (semcanceladas)
        c.sql += QStringLiteral("hp_cr <> 'X' and ");
    c.sql += QStringLiteral("hp_mat = :paciente and hp_data between :data1 and :data2");
    c.parametros.insert(QStringLiteral("paciente"), paciente);
    c.parametros.insert(QStringLiteral("data1"), de);
    c.parametros.insert(QStringLiteral("data2"), ate);
    if (!medico.isEmpty()) {
        c.sql += QStringLiteral(" and hp_medico = :mddd");
        c.parametros.insert(QStringLiteral("mddd"), medico);
    }
    c.sql += QStringLiteral(" order by hp_data desc, hp_hora");
    return c;
}

QList<QVariantMap> examesdia(const QDate& dia, Ordem ordem)
{
    // The sort column is one of two fixed names picked by ordem; the left join keeps exam lines
    // without a patient row.
    db::Query q(DM().bdqhm(),
                QStringLiteral("select mex_usuario, mex_requisicao, mex_hora, mex_realizado, pc_nome, mex_exame, "
                               "ex_nome from cdmvmex join cdexame on ex_codigo = mex_exame "
                               "left join cdpac on pc_mat = mex_mat "
                               "where mex_data = :data and ex_labtexto in ('T','U') order by ") +
                    (ordem == Ordem::Paciente ? QStringLiteral("pc_nome") : QStringLiteral("mex_hora")));
    q.bind(QStringLiteral("data"), dia);
    q.exec();
    QList<QVariantMap> linhas;
    while (q.next()) {
        QVariantMap m;
        // Each of the seven columns is read through q.str and stored under the same name, so every
        // value in the row is text.
        for (const char* c :
             {"mex_usuario", "mex_requisicao", "mex_hora", "mex_realizado", "pc_nome", "mex_exame", "ex_nome"})
            m.insert(QString::fromLatin1(c), q.str(QString::fromLatin1(c)));
        linhas << m;
    }
    return linhas;
}

namespace {

// The first row of a statement with one parameter; empty when there is none.
QVariantMap primeira(const QString& sql, const QString& parametro, const QVariant& valor)
{
    db::Query q(DM().bdqhm(), sql);
    q.bind(parametro, valor);
    q.exec();
    // Only the first row is returned; any further match is ignored.
    return q.next() ? q.row() : QVariantMap();
}

}  // namespace

QVariantMap profissional(const QString& codigo)
{
    db::Query q(DM().bdqhm(),
                QStringLiteral(
                    "select RP_CODIGO,RP_NOME, RP_STATUS, RP_END, RP_CIDADE, RP_BAIRRO, RP_CRM, rp_iss,RP_CPF,"
                    "rp_carimbo, RP_ESPEC, RP_FONE, rp_uf,rp_cbos,rp_cbos3, rp_conselho "
                    "from cdresp where rp_codigo = :cd"));
    q.bind(QStringLiteral("cd"), codigo);
    QVariantMap m;
    if (q.first()) {
        const QVariantMap linha = q.row();
        // Keys come from the row as read and values are read again through q.str, so each column
        // is text; a code with no row gives an empty map.
        for (auto it = linha.cbegin(); it != linha.cend(); ++it)
            m.insert(it.key(), q.str(it.key()));
    }
    return m;
}

QVariantMap fichapaciente(const QString& mat)
{
    // Every column as the driver returns it, not turned into text as in profissional.
    return primeira(QStringLiteral("select * from cdpac where pc_mat = :pc"), QStringLiteral("pc"), mat);
}

QVariantMap fichaprofissional(const QString& codigo)
{
    return primeira(QStringLiteral("select * from cdresp where rp_codigo = :cd"), QStringLiteral("cd"), codigo);
}

QVariant obspaciente(const QString& mat)
{
    return db::scalar(DM().bdqhm(), QStringLiteral("select pc_obspac from cdpac where pc_mat = :pc"),
                      {{QStringLiteral("pc"), mat}});
}

bool pagaemcaixa(qlonglong registro)
{
    // Paid means mex_caixa holds non-blank text; a blank or null column turns into empty text and
    // gives false.
    return !db::scalar(DM().bdqhm(), QStringLiteral("select mex_caixa from cdmvmex where mex_registro = :rrr"),
                       {{QStringLiteral("rrr"), registro}})
                .toString()
                .trimmed()
                .isEmpty();
}

}  // namespace visita
