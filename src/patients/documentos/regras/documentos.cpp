/*
 * Holds the database rules behind the document windows: per-physician daily notes, stored patient
 * documents, document templates, and the placeholder values that fill a template. Writes to notes
 * and templates can carry the row as it was read, either an AnotacaoLida or a db::ComoLida. Each
 * such write is an update or delete with an extra condition that reaches the row only while it is
 * unchanged, and a change made elsewhere surfaces as LinhaAlterada with its message. Patient
 * documents are only inserted and read. Most writes run inside a db::Transaction that commits only
 * after every statement succeeded.
 */
#include "patients/documentos/regras/documentos.h"

#include "foundation/regras/alterada.h"
#include "foundation/regras/cpfmodelo.h"
#include "foundation/regras/extenso.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"

#include <QStringList>

namespace documentos {

namespace {

// One query serves both the note read and the existence check in gravaanotacao, keyed by date and
// physician.
const QString kDocAnotacao = QStringLiteral("select an_texto from cdanotacoes where an_data = :dt and an_medico = :md");

// An invalid birth date, or a failure inside idadecompleta, gives an empty field rather than
// aborting the whole template.
QString docidade(const QDate& nasc, const QString& hoje)
{
    if (!nasc.isValid())
        return QString();
    try {
        return idadecompleta(hoje, nasc);
    } catch (const std::exception&) {
        return QString();
    }
}

// Whole years completed by the reference date. For example, born on day 10 of month 5 with the
// reference on day 9 of month 5 and years differing by 24, the count drops to 23; a birth after
// the reference date gives 0, not a negative number.
QString docanos(const QDate& nasc, const QString& hoje)
{
    const QDate ref = text::readDate(hoje);
    if (!nasc.isValid() || !ref.isValid())
        return QString();
    int anos = ref.year() - nasc.year();
    if (ref.month() < nasc.month() || (ref.month() == nasc.month() && ref.day() < nasc.day()))
        --anos;
    return QString::number(std::max(0, anos));
}

}  // namespace

// nullopt means no row at all, which is kept distinct from a row whose text is empty.
std::optional<QString> anotacao(const QSqlDatabase& db, const QDate& data, const QString& medico)
{
    db::Query q(db, kDocAnotacao);
    q.bind(QStringLiteral("dt"), data).bind(QStringLiteral("md"), medico);
    if (!q.first())
        return std::nullopt;
    return q.str(QStringLiteral("an_texto"));
}

namespace {

// The note's row as read, when `lida` is of that date and physician; none otherwise.
std::optional<AnotacaoLida> damesma(const std::optional<AnotacaoLida>& lida, const QDate& data, const QString& medico)
{
    // A note read for another date or physician, for example after the user changed the date
    // without consulting again, gives no guard.
    if (lida && lida->data == data && lida->medico == medico)
        return lida;
    return std::nullopt;
}

// The update or delete of a note read with a text: it reaches the row only while its text holds.
void escreveanotacao(const QSqlDatabase& db, const QString& sql, const AnotacaoLida& lida,
                     std::initializer_list<std::pair<QString, QVariant>> valores)
{
    // The condition requires an_texto to still equal the text that was read, with the read text
    // bound as its value.
    const db::ComoLida comolida({QStringLiteral("an_texto")}, {{QStringLiteral("an_texto"), *lida.texto}});
    db::Query q(db, sql + comolida.condicao());
    for (const auto& [nome, valor] : valores)
        q.bind(nome, valor);
    // The key comes from the read note, which damesma has already matched to the requested date
    // and physician.
    q.bind(QStringLiteral("dt"), lida.data).bind(QStringLiteral("md"), lida.medico);
    comolida.liga(q);
    db::gravacomolida(q, MSG_ANOTACAO_ALTERADA);
}

}  // namespace

// Three cases: a note read with text gets an update guarded by that text; a note read as absent is
// written only if it is still absent; with no matching read, it is an insert or a plain update
// depending on whether the row exists now.
void gravaanotacao(const QSqlDatabase& db, const QDate& data, const QString& medico, const QString& texto,
                   const std::optional<AnotacaoLida>& lida)
{
    const std::optional<AnotacaoLida> comolida = damesma(lida, data, medico);
    db::Transaction t(db);
    if (comolida && comolida->texto) {
        escreveanotacao(db,
                        QStringLiteral(
                            "update cdanotacoes set an_texto = :txt where an_data = :dt and an_medico = :md"),
                        *comolida, {{QStringLiteral("txt"), texto}});
        t.commit();
        return;
    }
    db::Query q(db, kDocAnotacao);
    q.bind(QStringLiteral("dt"), data).bind(QStringLiteral("md"), medico);
    const bool existe = q.first();
    // The lookup is closed before the insert or update runs in the same transaction.
    q.close();
    // Read as absent, a note another workstation wrote meanwhile is not written over.
    if (existe && comolida)
        throw LinhaAlterada(MSG_ANOTACAO_ALTERADA);
    if (!existe)
        db::execute(db, QStringLiteral("insert into cdanotacoes (AN_DATA,AN_TEXTO,an_medico) VALUES (:DT,:TXT,:med)"),
                    {{QStringLiteral("DT"), data}, {QStringLiteral("TXT"), texto}, {QStringLiteral("med"), medico}});
    else
        db::execute(db,
                    QStringLiteral("update cdanotacoes set an_texto = :txt where an_data = :dt and an_medico = :md"),
                    {{QStringLiteral("txt"), texto}, {QStringLiteral("dt"), data}, {QStringLiteral("md"), medico}});
    t.commit();
}

// Same three cases as gravaanotacao: guarded delete, refusal if a note read as absent now exists,
// or an unconditional delete when there is no matching read.
void excluianotacao(const QSqlDatabase& db, const QDate& data, const QString& medico,
                    const std::optional<AnotacaoLida>& lida)
{
    const std::optional<AnotacaoLida> comolida = damesma(lida, data, medico);
    db::Transaction t(db);
    if (comolida && comolida->texto)
        escreveanotacao(db, QStringLiteral("delete from cdanotacoes where an_data = :dt and an_medico = :md"),
                        *comolida, {});
    else if (comolida && anotacao(db, data, medico))
        throw LinhaAlterada(MSG_ANOTACAO_ALTERADA);  // read as absent: another workstation's note stays
    else
        db::execute(db, QStringLiteral("delete from cdanotacoes where an_data = :dt and an_medico = :md"),
                    {{QStringLiteral("dt"), data}, {QStringLiteral("md"), medico}});
    t.commit();
}

// Newest first by date, then time, then registro so equal timestamps still have a fixed order; the
// left join keeps documents whose physician has no cdresp row, with an empty name.
QList<Documento> lista(const QSqlDatabase& db, const QString& mat)
{
    QList<Documento> r;
    db::Query q(db,
                QStringLiteral("select dc.dc_registro,dc.dc_data,dc.dc_hora,dc.dc_medico,rp_nome from cdprontdoc dc "
                               "left join cdresp on dc.dc_medico = rp_codigo where dc.dc_pront = :pt "
                               "order by dc.dc_data desc,dc.dc_hora desc,dc.dc_registro desc"));
    q.bind(QStringLiteral("pt"), mat).exec();
    while (q.next()) {
        Documento d;
        d.registro = q.integer(QStringLiteral("dc_registro"));
        d.data = q.date(QStringLiteral("dc_data"));
        d.hora = q.str(QStringLiteral("dc_hora"));
        d.medico = q.str(QStringLiteral("dc_medico"));
        d.nomemedico = q.str(QStringLiteral("rp_nome"));
        r << d;
    }
    return r;
}

// A missing document gives an invalid value whose toByteArray is empty, so the viewer is simply
// cleared.
QByteArray texto(const QSqlDatabase& db, int registro)
{
    return db::scalar(db, QStringLiteral("select dc_texto from cdprontdoc where dc_registro = :r"),
                      {{QStringLiteral("r"), registro}})
        .toByteArray();
}

// dc_tipo is always written as an empty string; the insert commits on its own transaction.
void grava(const QSqlDatabase& db, const Novo& n)
{
    db::Transaction t(db);
    db::execute(db,
                QStringLiteral(
                    "insert into cdprontdoc (dc_pront,dc_data,dc_hora,dc_medico,dc_tipo,dc_usuario,dc_texto) "
                    "values (:c1,:c2,:c3,:c4,:c5,:c6,:c7)"),
                {{QStringLiteral("c1"), n.pront},
                 {QStringLiteral("c2"), n.data},
                 {QStringLiteral("c3"), n.hora},
                 {QStringLiteral("c4"), n.medico},
                 {QStringLiteral("c5"), QString()},
                 {QStringLiteral("c6"), n.usuario},
                 {QStringLiteral("c7"), n.texto}});
    t.commit();
}

// An empty physician lists every template. Text and lida stay empty here, so callers needing the
// text or a write guard must read the template through modelo.
QList<Modelo> modelos(const QSqlDatabase& db, const QString& medico)
{
    QList<Modelo> r;
    db::Query q(db);
    if (medico.isEmpty())
        q.sql(QStringLiteral("select md_registro,md_medico,md_titulo from CDPRONTDOCMODELO order by md_titulo"));
    else
        q.sql(QStringLiteral("select md_registro,md_medico,md_titulo from CDPRONTDOCMODELO where md_medico = :mm "
                             "order by md_titulo"))
            .bind(QStringLiteral("mm"), medico);
    q.exec();
    while (q.next())
        r << Modelo{q.integer(QStringLiteral("md_registro")),
                    q.str(QStringLiteral("md_medico")),
                    q.str(QStringLiteral("md_titulo")),
                    {},
                    {}};
    return r;
}

// The guard snapshots physician, title and text, so a later save or delete fails if any of the
// three changed.
std::optional<Modelo> modelo(const QSqlDatabase& db, int registro)
{
    db::Query q(db, QStringLiteral("select * from CDPRONTDOCMODELO where md_registro = :aa"));
    q.bind(QStringLiteral("aa"), registro);
    if (!q.first())
        return std::nullopt;
    Modelo m{q.integer(QStringLiteral("md_registro")),
             q.str(QStringLiteral("md_medico")),
             q.str(QStringLiteral("md_titulo")),
             q.value(QStringLiteral("md_texto")).toByteArray(),
             {}};
    const QStringList colunas{QStringLiteral("md_medico"), QStringLiteral("md_titulo"), QStringLiteral("md_texto")};
    QVariantMap valores;
    for (const QString& c : colunas)
        valores.insert(c, q.value(c));
    m.lida = db::ComoLida(colunas, valores);
    return m;
}

// Registro 0 takes a new number from the contador_CDPRONTDOCMODELO generator, inserts, and returns
// that number; otherwise it updates that registro with the guard and returns it unchanged.
int gravamodelo(const QSqlDatabase& db, const Modelo& m, const db::ComoLida& lida)
{
    if (m.registro == 0) {
        const int n =
            db::scalar(db, QStringLiteral("select gen_id(contador_CDPRONTDOCMODELO,1) from rdb$database")).toInt();
        db::execute(db,
                    QStringLiteral("insert into CDPRONTDOCMODELO (md_medico,md_titulo,md_texto,md_registro) values "
                                   "(:c0,:c1,:c2,:c3)"),
                    {{QStringLiteral("c0"), m.medico},
                     {QStringLiteral("c1"), m.titulo},
                     {QStringLiteral("c2"), m.texto},
                     {QStringLiteral("c3"), n}});
        return n;
    }
    db::Transaction t(db);
    db::Query q(db, QStringLiteral("update CDPRONTDOCMODELO set md_medico = :md ,md_titulo = :tt,md_texto = :ss where "
                                   "md_registro = :asss") +
                        lida.condicao());
    q.bind(QStringLiteral("md"), m.medico)
        .bind(QStringLiteral("tt"), m.titulo)
        .bind(QStringLiteral("ss"), m.texto)
        .bind(QStringLiteral("asss"), m.registro);
    lida.liga(q);
    // With a guard exactly one row must be hit; an empty guard passes db::QUALQUER_LINHA instead.
    db::gravacomolida(q, MSG_MODELO_DOCUMENTO_ALTERADO, lida.vazia() ? db::QUALQUER_LINHA : 1);
    t.commit();
    return m.registro;
}

// Same row-count rule as gravamodelo: 1 with a guard, db::QUALQUER_LINHA when it is empty.
void excluimodelo(const QSqlDatabase& db, int registro, const db::ComoLida& lida)
{
    db::Transaction t(db);
    db::Query q(db, QStringLiteral("delete from CDPRONTDOCMODELO where md_registro = :saa ") + lida.condicao());
    q.bind(QStringLiteral("saa"), registro);
    lida.liga(q);
    db::gravacomolida(q, MSG_MODELO_DOCUMENTO_ALTERADO, lida.vazia() ? db::QUALQUER_LINHA : 1);
    t.commit();
}

// p holds patient columns and m physician columns, either possibly empty; a missing key gives an
// empty value.
QList<QPair<QString, QString>> campos(const QVariantMap& p, const QVariantMap& m, const QString& hoje)
{
    auto c = [&p](const char* n) { return p.value(QString::fromLatin1(n)).toString(); };
    const QDate nasc = p.value(QStringLiteral("pc_dtnas")).toDate();
    QString extenso;
    try {
        // If the date cannot be written out in words, {dataextenso} stays empty instead of failing
        // the whole template.
        extenso = dataextenso(hoje);
    } catch (const std::exception&) {
    }
    // For example rp_crm "1234" and rp_uf "SP" give "1234-SP"; with neither present the result is
    // "-".
    const QString crm =
        m.value(QStringLiteral("rp_crm")).toString() + QLatin1Char('-') + m.value(QStringLiteral("rp_uf")).toString();
    return {{QStringLiteral("{pacnome}"), c("pc_nome")},
            {QStringLiteral("{pacend}"), c("pc_end")},
            {QStringLiteral("{pac_idade}"), docidade(nasc, hoje)},
            {QStringLiteral("{paccidade}"), c("pc_cidade")},
            {QStringLiteral("{pacuf}"), c("pc_uf")},
            {QStringLiteral("{pacbairro}"), c("pc_bairro")},
            {QStringLiteral("{paccep}"), c("pc_cep")},
            {QStringLiteral("{paccelular}"), c("pc_celular")},
            {QStringLiteral("{paccpf}"), cpfmodelo(c("pc_cpf"))},
            {QStringLiteral("{pacrg}"), c("pc_ident")},
            {QStringLiteral("{nomemedico}"), m.value(QStringLiteral("rp_nome")).toString()},
            {QStringLiteral("{crmuf}"), crm},
            {QStringLiteral("{dataextenso}"), extenso},
            {QStringLiteral("{pacidade}"), docanos(nasc, hoje)}};
}

// The same fourteen placeholders that campos fills, in the order shown to the user in the fields
// list.
QStringList listacampos()
{
    return {QStringLiteral("{pacnome}"),     QStringLiteral("{pacend}"),     QStringLiteral("{paccidade}"),
            QStringLiteral("{pacbairro}"),   QStringLiteral("{pacuf}"),      QStringLiteral("{paccep}"),
            QStringLiteral("{paccelular}"),  QStringLiteral("{paccpf}"),     QStringLiteral("{pacrg}"),
            QStringLiteral("{pacidade}"),    QStringLiteral("{nomemedico}"), QStringLiteral("{crmuf}"),
            QStringLiteral("{dataextenso}"), QStringLiteral("{pac_idade}")};
}

}  // namespace documentos
