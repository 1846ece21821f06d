/*
 * Reads and writes prescription records: issued texts in cdreceitaexame, templates in cdreceita
 * and the medication catalogue in cdmedrec, plus the patient data a prescription prints. New
 * templates and medications take the next code through incluicomcodigo, which retries when another
 * workstation took that code first. Changes and deletions of templates and medications carry the
 * values recorded at read time (db::ComoLida), so they must be read before they are written. The
 * SQL then only matches while those values still hold. Each write runs in its own transaction and
 * commits only after every statement succeeded.
 */
#include "prescriptions/regras/receitas.h"

#include "foundation/regras/alterada.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "platform/db/query.h"
#include "platform/text/quebras.h"

#include <QDateTime>

#include <algorithm>

namespace receita {

namespace {

// Text columns may arrive as bytes; those are decoded as UTF-8.
QString textodb(const QVariant& v)
{
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

// tabela and coluna go into the SQL text as given; only codigo is bound.
bool existe(const QString& tabela, const QString& coluna, const QString& codigo)
{
    return db::scalar(DM().bdqhm(),
                      QStringLiteral("select count(*) from ") + tabela + QStringLiteral(" where ") + coluna +
                          QStringLiteral(" = :cd"),
                      {{QStringLiteral("cd"), codigo}})
               .toInt() > 0;
}

// Inserts under the next code; a code taken meanwhile by another workstation moves to the next.
template <typename Insere>
QString incluicomcodigo(const QString& tabela, const QString& coluna, Insere insere)
{
    // Example: with a max of "0041" the first try is 42 in zerosesquerda form; if that insert
    // throws and the code now exists, the next try is 43.
    QString codigo = proximocodigo(tabela, coluna);
    for (int tentativa = 0;; ++tentativa) {
        try {
            insere(codigo);
            return codigo;
        } catch (const db::DbError&) {
            // An error while the code is still free is not a code clash, so it is rethrown at
            // once; after 51 failed attempts the last error is rethrown as well.
            if (tentativa >= 50 || !existe(tabela, coluna, codigo))
                throw;
            // Steps on from the code just tried rather than reading a fresh max, so each retry
            // moves by one.
            codigo = zerosesquerda(QString::number(codigo.toInt() + 1), 4);
        }
    }
}

}  // namespace

// Returns the first message that blocks saving, or empty when patient and professional are both
// set; novareceita only changes the wording.
QString Emissao::verifica(bool novareceita) const
{
    if (mat.trimmed().isEmpty())
        return QStringLiteral("Para gravar a receita é necessário selecionar o paciente");
    if (medico.trimmed().isEmpty())
        return novareceita ? QStringLiteral("Para gravar a receita é necessário o usuário deve ser médico")
                           : QStringLiteral("Para gravar a receita é necessário o usuário ser médico");
    return QString();
}

void Emissao::grava() const
{
    // Date and hour come from one reading, so they always belong to the same moment; the hour is
    // kept as "hh:mm" text, dropping seconds.
    const QDateTime agora = DM().dataservidor();
    db::Transaction t(DM().bdqhm());
    // rc_tipo is fixed to 'R' here; emitidos and receitasanteriores select rows by that column.
    db::execute(DM().bdqhm(),
                QStringLiteral("insert into cdreceitaexame (rc_mat, rc_medico, rc_data, rc_hora, rc_texto, rc_tipo, "
                               "rc_usuario) values (:mat, :medico, :data, :hora, :texto, 'R', :usuario)"),
                {{QStringLiteral("mat"), mat},
                 {QStringLiteral("medico"), medico},
                 {QStringLiteral("data"), agora.date()},
                 {QStringLiteral("hora"), agora.time().toString(QStringLiteral("hh:mm"))},
                 // Issued texts separate lines with CR LF, as the suite's other programs write them.
                 {QStringLiteral("texto"), text::withCrLf(texto)},
                 {QStringLiteral("usuario"), usuario}});
    t.commit();
}

std::optional<PacienteReceita> lepaciente(const QString& mat)
{
    // The left join keeps a patient with no match in cdconv, whose cv_nome then reads empty.
    db::Query q(DM().bdqhm(),
                QStringLiteral("select pc_nome, pc_dtnas, pc_cpf, pc_ident, pc_celular, pc_email, cv_nome "
                               "from cdpac left join cdconv on pc_conv = cv_codigo where pc_mat = :mat"));
    q.bind(QStringLiteral("mat"), mat);
    // An unknown patient code gives nothing.
    if (!q.first())
        return std::nullopt;
    const QVariantMap p = q.row();
    auto c = [&p](const char* n) { return p.value(QString::fromLatin1(n)).toString(); };
    // pc_dtnas is the only field kept as a date; a null value gives an invalid QDate.
    return PacienteReceita{c("pc_nome"),
                           c("pc_cpf"),
                           c("pc_ident"),
                           c("pc_celular"),
                           c("pc_email"),
                           c("cv_nome"),
                           p.value(QStringLiteral("pc_dtnas")).toDate()};
}

QList<QVariantMap> emitidos(const QString& mat, const QString& tipo)
{
    // Newest first by date, then hour; hora is text, so its order relies on the "hh:mm" form that
    // grava writes.
    db::Query q(DM().bdqhm(),
                QStringLiteral("select rc_tipo, rc_mat, rc_medico, rc_data, rc_hora, rc_usuario, rc_texto, rp_nome "
                               "from cdreceitaexame left join cdresp on rc_medico = rp_codigo "
                               "where rc_mat = :mat and rc_tipo = :tipo order by rc_data desc, rc_hora desc"));
    q.bind(QStringLiteral("mat"), mat);
    q.bind(QStringLiteral("tipo"), tipo);
    return q.rows();
}

QList<QVariantMap> receitasanteriores(const QString& mat)
{
    // Merges prescriptions kept in the history (hp_receita) with issued 'R' rows into maps with
    // the same keys: hp_registro, data, hora, rp_nome and texto.
    QList<QVariantMap> r;
    const auto junta = [&r](const QList<QVariantMap>& linhas, const char* registro, const char* data, const char* hora,
                            const char* texto) {
        // Issued rows pass a null registro, so their hp_registro is 0.
        for (const QVariantMap& l : linhas)
            r << QVariantMap{{QStringLiteral("hp_registro"),
                              registro ? l.value(QString::fromLatin1(registro)).toInt() : 0},
                             {QStringLiteral("data"), l.value(QString::fromLatin1(data)).toDate()},
                             {QStringLiteral("hora"), l.value(QString::fromLatin1(hora)).toString()},
                             {QStringLiteral("rp_nome"), l.value(QStringLiteral("rp_nome")).toString()},
                             {QStringLiteral("texto"), textodb(l.value(QString::fromLatin1(texto)))}};
    };
    junta(db::rows(DM().bdqhm(),
                   QStringLiteral("select hp_registro, hp_data, hp_hora, hp_receita, rp_nome from cdhistp "
                                  "left join cdresp on hp_medico = rp_codigo "
                                  "where hp_mat = :mat and hp_receita is not null"),
                   {{QStringLiteral("mat"), mat}}),
          "hp_registro", "hp_data", "hp_hora", "hp_receita");
    junta(db::rows(DM().bdqhm(),
                   QStringLiteral("select rc_data, rc_hora, rc_texto, rp_nome from cdreceitaexame "
                                  "left join cdresp on rc_medico = rp_codigo where rc_mat = :mat and rc_tipo = 'R'"),
                   {{QStringLiteral("mat"), mat}}),
          nullptr, "rc_data", "rc_hora", "rc_texto");
    // Newest date first; within a date the hour text sorts ascending, and stable_sort keeps
    // history rows ahead of issued rows when date and hour are equal.
    std::stable_sort(r.begin(), r.end(), [](const QVariantMap& a, const QVariantMap& b) {
        const QDate da = a.value(QStringLiteral("data")).toDate(), outra = b.value(QStringLiteral("data")).toDate();
        if (da != outra)
            return da > outra;
        return a.value(QStringLiteral("hora")).toString() < b.value(QStringLiteral("hora")).toString();
    });
    return r;
}

bool excluiemitido(const QVariantMap& m)
{
    // An empty map means no row was chosen, and no statement runs.
    if (m.isEmpty())
        return false;
    // The table has no key: the row is the one with all these values; of two identical rows one goes.
    db::Transaction t(DM().bdqhm());
    // coalesce lets a NULL column match an empty value from the map, and the cast compares the
    // date alone; rc_usuario plays no part in the match.
    const int n =
        db::execute(DM().bdqhm(),
                    QStringLiteral(
                        "delete from cdreceitaexame where rc_mat = :mat and coalesce(rc_medico, '') = :medico "
                        "and cast(rc_data as date) = :data and coalesce(rc_hora, '') = :hora "
                        "and coalesce(rc_tipo, '') = :tipo "
                        "and coalesce(rc_texto, '') = :texto rows 1"),
                    {{QStringLiteral("mat"), m.value(QStringLiteral("rc_mat")).toString()},
                     {QStringLiteral("medico"), m.value(QStringLiteral("rc_medico")).toString()},
                     {QStringLiteral("data"), m.value(QStringLiteral("rc_data")).toDate()},
                     {QStringLiteral("hora"), m.value(QStringLiteral("rc_hora")).toString()},
                     {QStringLiteral("tipo"), m.value(QStringLiteral("rc_tipo")).toString()},
                     {QStringLiteral("texto"), textodb(m.value(QStringLiteral("rc_texto")))}});
    t.commit();
    // False when no row had all the values, so nothing was removed.
    return n > 0;
}

QStringList linhasmedicamento(const QString& nome, const QString& posologia, int fatia, int maximo)
{
    QStringList linhas{nome};
    // Cuts the posology into pieces of fatia characters, up to maximo characters. Example: 100
    // characters with fatia 40 and maximo 120 give pieces of 40, 40 and 20, while maximo 80 drops
    // the last 20. fatia must be positive for the loop to advance.
    for (int i = 0; i < maximo; i += fatia) {
        const QString f = posologia.mid(i, fatia);
        // Slices past the end are empty and skipped, so a short posology gives few lines.
        if (!f.isEmpty())
            linhas << f;
    }
    // Every block ends with a line of five spaces.
    linhas << QString(5, QLatin1Char(' '));
    return linhas;
}

QString proximocodigo(const QString& tabela, const QString& coluna)
{
    const QVariant v =
        db::scalar(DM().bdqhm(), QStringLiteral("select max(") + coluna + QStringLiteral(") from ") + tabela);
    // The max is read as text and trimmed. An empty table gives null, which reads as 0, so the
    // first code is 1 in zerosesquerda form; a max of "0041" gives 42.
    return zerosesquerda(QString::number(v.toString().trimmed().toInt() + 1), 4);
}

// Templates ------------------------------------------------------------------------------------

std::optional<Modelo> lemodelo(const QString& codigo)
{
    db::Query q(DM().bdqhm(), QStringLiteral("select rc_codigo, rc_nome, rc_titulo, rc_texto, rc_tipo, rc_usuario "
                                             "from cdreceita where rc_codigo = :cd"));
    q.bind(QStringLiteral("cd"), codigo);
    if (!q.first())
        return std::nullopt;
    Modelo m{q.str(QStringLiteral("rc_codigo")),
             q.str(QStringLiteral("rc_nome")),
             q.str(QStringLiteral("rc_titulo")),
             q.str(QStringLiteral("rc_texto")),
             q.str(QStringLiteral("rc_tipo")),
             q.str(QStringLiteral("rc_usuario")),
             {}};
    // lida records name, title and text as read; rc_tipo and rc_usuario are not in it, so
    // alteramodelo and excluimodelo do not check them.
    m.lida = db::ComoLida({QStringLiteral("rc_nome"), QStringLiteral("rc_titulo"), QStringLiteral("rc_texto")},
                          {{QStringLiteral("rc_nome"), q.value(QStringLiteral("rc_nome"))},
                           {QStringLiteral("rc_titulo"), q.value(QStringLiteral("rc_titulo"))},
                           {QStringLiteral("rc_texto"), q.value(QStringLiteral("rc_texto"))}});
    return m;
}

QString incluimodelo(const Modelo& m, const QDate& hoje)
{
    // Returns the code actually used, which is past proximocodigo's after a retry; rc_dtcad takes
    // `hoje` from the caller.
    return incluicomcodigo(QStringLiteral("cdreceita"), QStringLiteral("rc_codigo"), [&](const QString& codigo) {
        db::execute(DM().bdqhm(),
                    QStringLiteral("insert into cdreceita (rc_codigo, rc_nome, rc_titulo, rc_texto, rc_tipo, rc_dtcad, "
                                   "rc_usuario) values (:cd, :nome, :titulo, :texto, :tipo, :dt, :us)"),
                    {{QStringLiteral("cd"), codigo},
                     {QStringLiteral("nome"), m.nome},
                     {QStringLiteral("titulo"), m.titulo},
                     {QStringLiteral("texto"), m.texto},
                     {QStringLiteral("tipo"), m.tipo},
                     {QStringLiteral("dt"), hoje},
                     {QStringLiteral("us"), m.usuario}});
    });
}

void alteramodelo(const Modelo& m)
{
    // A template not read through lemodelo has an empty lida and is refused with a DbError naming
    // cdreceita and the code, before any transaction starts.
    if (m.lida.vazia())
        throw db::DbError(QStringLiteral("cdreceita ") + m.codigo);
    db::Transaction t(DM().bdqhm());
    // condicao() extends the WHERE and liga binds the values read, so the statement matches only
    // the row as it was read; gravacomolida runs it with MSG_MODELO_RECEITA_ALTERADO as the
    // message.
    db::Query q(DM().bdqhm(), QStringLiteral("update cdreceita set rc_texto = :texto, rc_nome = :nome, "
                                             "rc_titulo = :titulo where rc_codigo = :cd") +
                                  m.lida.condicao());
    q.bind(QStringLiteral("texto"), m.texto)
        .bind(QStringLiteral("nome"), m.nome)
        .bind(QStringLiteral("titulo"), m.titulo)
        .bind(QStringLiteral("cd"), m.codigo);
    m.lida.liga(q);
    db::gravacomolida(q, MSG_MODELO_RECEITA_ALTERADO);
    t.commit();
}

void excluimodelo(const Modelo& m)
{
    if (m.lida.vazia())
        throw db::DbError(QStringLiteral("cdreceita ") + m.codigo);
    db::Transaction t(DM().bdqhm());
    // Same guard as alteramodelo: the condition and the bound values come from lida.
    db::Query q(DM().bdqhm(), QStringLiteral("delete from cdreceita where rc_codigo = :cd") + m.lida.condicao());
    q.bind(QStringLiteral("cd"), m.codigo);
    m.lida.liga(q);
    db::gravacomolida(q, MSG_MODELO_RECEITA_ALTERADO);
    t.commit();
}

namespace {

// The columns a renumbering requires to be as read.
const QStringList& colunasrenumeracao()
{
    // Also holds rc_tipo, which lemodelo's lida does not, so a renumbering also stops on a changed
    // kind.
    static const QStringList c = {QStringLiteral("rc_nome"), QStringLiteral("rc_titulo"), QStringLiteral("rc_texto"),
                                  QStringLiteral("rc_tipo")};
    return c;
}

QStringList codigosdesde(const QString& desde)
{
    // Codes compare as text, so ">= desde" follows string order and "10" sorts before "9".
    db::Query q(DM().bdqhm(),
                QStringLiteral("select rc_codigo from cdreceita where rc_codigo >= :cd order by rc_codigo"));
    q.bind(QStringLiteral("cd"), desde);
    q.exec();
    QStringList codigos;
    while (q.next())
        codigos << q.str(QStringLiteral("rc_codigo"));
    return codigos;
}

}  // namespace

QList<CodigoLido> lecodigos(const QString& desde)
{
    // Same filter and order as codigosdesde, so reescrevecodigos can compare the two code lists
    // entry by entry.
    db::Query q(DM().bdqhm(), QStringLiteral("select rc_codigo, ") + colunasrenumeracao().join(QLatin1Char(',')) +
                                  QStringLiteral(" from cdreceita where rc_codigo >= :cd order by rc_codigo"));
    q.bind(QStringLiteral("cd"), desde);
    q.exec();
    QList<CodigoLido> r;
    while (q.next())
        r << CodigoLido{q.str(QStringLiteral("rc_codigo")), db::ComoLida(colunasrenumeracao(), q.row())};
    return r;
}

void reescrevecodigos(const QString& desde, const QList<CodigoLido>& lidos)
{
    db::Transaction t(DM().bdqhm());
    // A template added or removed meanwhile changes the list itself.
    QStringList codigos;
    for (const CodigoLido& l : lidos)
        codigos << l.codigo;
    // Checked inside the transaction before any update; a code added, removed or already
    // renumbered since lecodigos makes the lists differ, and LinhaAlterada is thrown with nothing
    // written.
    if (codigosdesde(desde) != codigos)
        throw LinhaAlterada(MSG_MODELO_RECEITA_ALTERADO);
    for (const CodigoLido& l : lidos) {
        // Only codes that zerosesquerda with width 4 changes are written; the others are skipped.
        const QString novo = zerosesquerda(l.codigo, 4);
        if (novo == l.codigo)
            continue;
        // Each update also requires the four columns as read, so one edited template stops the
        // whole renumbering before commit.
        db::Query q(DM().bdqhm(),
                    QStringLiteral("update cdreceita set rc_codigo = :novo where rc_codigo = :cd") + l.lida.condicao());
        q.bind(QStringLiteral("novo"), novo).bind(QStringLiteral("cd"), l.codigo);
        l.lida.liga(q);
        db::gravacomolida(q, MSG_MODELO_RECEITA_ALTERADO);
    }
    t.commit();
}

// Medications ----------------------------------------------------------------------------------

namespace {

// The medication's columns a save or a delete rests on.
QStringList colunasmedicamento()
{
    // Every column but the code, which goes in the WHERE on its own.
    return {QStringLiteral("mdrc_nome"),    QStringLiteral("mdrc_grupo"),   QStringLiteral("mdrc_quimico"),
            QStringLiteral("mdrc_contra"),  QStringLiteral("mdrc_efeitos"), QStringLiteral("mdrc_viauso"),
            QStringLiteral("mdrc_laborat"), QStringLiteral("mdrc_bulario"), QStringLiteral("mdrc_posologia")};
}

// Runs the update or delete of a medication as read; no row left as read means another workstation
// changed it.
void comolidamedicamento(db::Query& q, const Medicamento& m)
{
    m.lida.liga(q);
    // A medication with a recorded read passes 1 as the expected count; with an empty lida any
    // count is accepted.
    db::gravacomolida(q, MSG_MEDICAMENTO_ALTERADO, m.lida.vazia() ? db::QUALQUER_LINHA : 1);
}

}  // namespace

std::optional<Medicamento> lemedicamento(const QString& codigo)
{
    // select * feeds both the fields and the values lida records.
    db::Query q(DM().bdqhm(), QStringLiteral("select * from cdmedrec where mdrc_codigo = :cd"));
    q.bind(QStringLiteral("cd"), codigo);
    if (!q.first())
        return std::nullopt;
    auto c = [&q](const char* n) { return q.str(QString::fromLatin1(n)); };
    Medicamento m{c("mdrc_codigo"),
                  c("mdrc_nome"),
                  c("mdrc_grupo"),
                  c("mdrc_quimico"),
                  c("mdrc_contra"),
                  c("mdrc_efeitos"),
                  c("mdrc_viauso"),
                  c("mdrc_laborat"),
                  c("mdrc_bulario"),
                  c("mdrc_posologia"),
                  {}};
    QVariantMap valores;
    // lida keeps every listed column; mdrc_historico is read neither into Medicamento nor into
    // lida.
    for (const QString& coluna : colunasmedicamento())
        valores.insert(coluna, q.value(coluna));
    m.lida = db::ComoLida(colunasmedicamento(), valores);
    return m;
}

QList<QStringList> listamedicamentos(bool porcodigo)
{
    // porcodigo picks the order; each row comes back as code, name and historico, in that order.
    db::Query q(DM().bdqhm(), QStringLiteral("select mdrc_codigo, mdrc_nome, mdrc_historico from cdmedrec order by ") +
                                  (porcodigo ? QStringLiteral("mdrc_codigo") : QStringLiteral("mdrc_nome")));
    q.exec();
    QList<QStringList> linhas;
    while (q.next())
        linhas << QStringList{q.str(QStringLiteral("mdrc_codigo")), q.str(QStringLiteral("mdrc_nome")),
                              q.str(QStringLiteral("mdrc_historico"))};
    return linhas;
}

QString incluimedicamento(const Medicamento& m)
{
    // Same retry on a taken code as incluimodelo; mdrc_historico is not set on insert.
    return incluicomcodigo(QStringLiteral("cdmedrec"), QStringLiteral("mdrc_codigo"), [&](const QString& codigo) {
        db::execute(DM().bdqhm(),
                    QStringLiteral("insert into cdmedrec (mdrc_codigo, mdrc_nome, mdrc_grupo, mdrc_quimico, "
                                   "mdrc_contra, mdrc_efeitos, mdrc_viauso, mdrc_laborat, mdrc_bulario, "
                                   "mdrc_posologia) values (:cd, :nome, :grupo, :quimico, :contra, :efeitos, :via, "
                                   ":lab, :bul, :pos)"),
                    {{QStringLiteral("cd"), codigo},
                     {QStringLiteral("nome"), m.nome},
                     {QStringLiteral("grupo"), m.grupo},
                     {QStringLiteral("quimico"), m.quimico},
                     {QStringLiteral("contra"), m.contra},
                     {QStringLiteral("efeitos"), m.efeitos},
                     {QStringLiteral("via"), m.viauso},
                     {QStringLiteral("lab"), m.laborat},
                     {QStringLiteral("bul"), m.bulario},
                     {QStringLiteral("pos"), m.posologia}});
    });
}

void alteramedicamento(const Medicamento& m)
{
    db::Transaction t(DM().bdqhm());
    // condicao() narrows the WHERE to the values read, and comolidamedicamento binds them before
    // the statement runs.
    db::Query q(DM().bdqhm(),
                QStringLiteral("update cdmedrec set mdrc_nome = :nome, mdrc_grupo = :grupo, mdrc_quimico = :quimico, "
                               "mdrc_contra = :contra, mdrc_efeitos = :efeitos, mdrc_viauso = :via, "
                               "mdrc_laborat = :lab, mdrc_bulario = :bul, mdrc_posologia = :pos "
                               "where mdrc_codigo = :cd") +
                    m.lida.condicao());
    q.bind(QStringLiteral("cd"), m.codigo)
        .bind(QStringLiteral("nome"), m.nome)
        .bind(QStringLiteral("grupo"), m.grupo)
        .bind(QStringLiteral("quimico"), m.quimico)
        .bind(QStringLiteral("contra"), m.contra)
        .bind(QStringLiteral("efeitos"), m.efeitos)
        .bind(QStringLiteral("via"), m.viauso)
        .bind(QStringLiteral("lab"), m.laborat)
        .bind(QStringLiteral("bul"), m.bulario)
        .bind(QStringLiteral("pos"), m.posologia);
    comolidamedicamento(q, m);
    t.commit();
}

void excluimedicamento(const Medicamento& m)
{
    db::Transaction t(DM().bdqhm());
    // Unlike excluimodelo, an empty lida is not refused here; comolidamedicamento then accepts any
    // row count.
    db::Query q(DM().bdqhm(), QStringLiteral("delete from cdmedrec where mdrc_codigo = :cd") + m.lida.condicao());
    q.bind(QStringLiteral("cd"), m.codigo);
    comolidamedicamento(q, m);
    t.commit();
}

}  // namespace receita
