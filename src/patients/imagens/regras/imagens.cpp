/*
 * Holds the data rules behind the picture dialogs: reading and writing patient pictures in
 * cdimagem, the patient and stay queries, the patient text blocks, and the scanned-file lookup.
 * Each read Imagem carries a ComoLida snapshot of the imgcolunas values, and exclui builds its
 * where-condition from that snapshot, so only a row listed earlier and still unchanged can be
 * deleted. grava takes a new code from the contador_imagem generator and inserts within one
 * transaction.
 */
#include "patients/imagens/regras/imagens.h"

#include "foundation/regras/alterada.h"
#include "foundation/regras/extenso.h"
#include "platform/db/query.h"
#include "platform/os/settings.h"
#include "platform/text/dates.h"

#include <QDir>

namespace imagens {

namespace {

// The columns a deletion requires unchanged.
const QStringList& imgcolunas()
{
    // One static list serves both the snapshot taken when reading and the condition used when
    // deleting, so the two always name the same columns.
    static const QStringList c = {QStringLiteral("img_mat"),  QStringLiteral("img_tipo"),   QStringLiteral("img_data"),
                                  QStringLiteral("img_hora"), QStringLiteral("img_titulo"), QStringLiteral("img_obs")};
    return c;
}

// Runs a query with the :mt parameter bound to the patient code and turns each row into an Imagem
// with its snapshot.
QList<Imagem> imgleimagens(const QSqlDatabase& db, const QString& sql, const QString& mat)
{
    QList<Imagem> r;
    db::Query q(db, sql);
    q.bind(QStringLiteral("mt"), mat).exec();
    while (q.next()) {
        Imagem i;
        i.codigo = q.integer(QStringLiteral("img_codigo"));
        i.data = q.date(QStringLiteral("img_data"));
        i.hora = q.str(QStringLiteral("img_hora"));
        i.titulo = q.str(QStringLiteral("img_titulo"));
        i.obs = q.str(QStringLiteral("img_obs"));
        QVariantMap lida;
        for (const QString& col : imgcolunas())
            lida.insert(col, q.value(col));
        // The snapshot stays with each listed row; exclui refuses a row whose snapshot is empty.
        i.lida = db::ComoLida(imgcolunas(), lida);
        r << i;
    }
    return r;
}

// Empty text becomes a null value, so optional columns store NULL rather than an empty string.
QVariant imgnulo(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// A null value becomes empty text; any other value is formatted as a date.
QString imgdata(const QVariant& v) { return v.isNull() ? QString() : text::dateText(v.toDate()); }

// 30/12/1899 is the other modules' "no date".
bool imgsemdata(const QVariant& v) { return v.isNull() || !v.toDate().isValid() || v.toDate() == QDate(1899, 12, 30); }

// An invalid birth date or an exception from idadecompleta gives an empty age instead of failing
// the whole text block.
QString imgidade(const QVariantMap& pac, const QString& hoje)
{
    const QDate nasc = pac.value(QStringLiteral("pc_dtnas")).toDate();
    if (!nasc.isValid())
        return QString();
    try {
        return idadecompleta(hoje, nasc);
    } catch (const std::exception&) {
        return QString();
    }
}

// A key missing from the map reads as empty text.
QString imgcampo(const QVariantMap& pac, const char* nome) { return pac.value(QString::fromLatin1(nome)).toString(); }

}  // namespace

QList<Imagem> fotos(const QSqlDatabase& db, const QString& mat)
{
    // Only rows of kind 'F' are returned, in no set order.
    return imgleimagens(db,
                        QStringLiteral(
                            "select img_codigo,img_mat,img_tipo,img_data,img_hora,img_titulo,img_obs from cdimagem "
                            "where img_mat = :mt and img_tipo = 'F'"),
                        mat);
}

QList<Imagem> lista(const QSqlDatabase& db, const QString& mat)
{
    // Every kind is returned, ordered by date and then hour; rows with the same date and hour have
    // no set order.
    return imgleimagens(db,
                        QStringLiteral(
                            "select img_codigo,img_mat,img_tipo,img_data,img_hora,img_titulo,img_obs from cdimagem "
                            "where img_mat = :mt order by img_data,img_hora"),
                        mat);
}

QByteArray bytes(const QSqlDatabase& db, int codigo)
{
    // Callers treat an empty result as a row with no picture.
    return db::scalar(db, QStringLiteral("select img_imagem from cdimagem where img_codigo = :reg"),
                      {{QStringLiteral("reg"), codigo}})
        .toByteArray();
}

QString checagravar(const QString& mat, bool databranca, bool horabranca, const QString& titulo)
{
    // A code made only of spaces counts as no patient; an empty return means every check passed.
    if (mat.trimmed().isEmpty())
        return QStringLiteral("Selecione o Paciente !");
    if (databranca)
        return QStringLiteral("Informe a data !");
    if (horabranca)
        return QStringLiteral("Informe a Hora !");
    if (titulo.trimmed().isEmpty())
        return QStringLiteral("Informe o titulo !");
    return QString();
}

int grava(const QSqlDatabase& db, const Nova& n)
{
    // An empty picture is refused before any transaction is opened.
    if (n.imagem.isEmpty())
        throw db::DbError(QStringLiteral("no picture"));
    // commit is reached only when both the code was taken and the insert ran without throwing.
    db::Transaction t(db);
    // gen_id raises the generator by one and returns the new value, and rdb$database has a single
    // row, so this yields one new code.
    const int codigo = db::scalar(db, QStringLiteral("select gen_id(contador_imagem,1) from rdb$database")).toInt();
    db::Query q(db, QStringLiteral("insert into cdimagem (img_codigo,img_mat,img_data,img_hora,img_titulo,img_obs,"
                                   "img_imagem,img_pront,img_exame,img_consulta,img_tipo) values (:cod,:mat,:dt,:hr,"
                                   ":tit,:obs,:img,:pront,:exame,:consulta,:tipo)"));
    q.bind(QStringLiteral("cod"), codigo)
        .bind(QStringLiteral("mat"), n.mat)
        .bind(QStringLiteral("dt"), n.data)
        .bind(QStringLiteral("hr"), n.hora)
        .bind(QStringLiteral("tit"), n.titulo)
        .bind(QStringLiteral("obs"), n.obs)
        .bind(QStringLiteral("img"), n.imagem)
        .bind(QStringLiteral("pront"), imgnulo(n.pront))
        .bind(QStringLiteral("exame"), imgnulo(n.exame))
        .bind(QStringLiteral("consulta"),
              n.consulta.trimmed().isEmpty() ? QVariant() : QVariant(n.consulta.trimmed().toInt()))
        .bind(QStringLiteral("tipo"), imgnulo(n.tipo))
        .exec();
    t.commit();
    return codigo;
}

void exclui(const QSqlDatabase& db, const Imagem& imagem)
{
    // A row built by hand or cleared has no snapshot to compare against and is refused.
    if (imagem.lida.vazia())
        throw db::DbError(QStringLiteral("cdimagem %1 was not read").arg(imagem.codigo));
    db::Transaction t(db);
    // The snapshot's condition is appended to the code test and its values bound, so the delete
    // also requires the listed columns to still hold what was read.
    db::Query q(db, QStringLiteral("delete from cdimagem where img_codigo = :reg") + imagem.lida.condicao());
    q.bind(QStringLiteral("reg"), imagem.codigo);
    imagem.lida.liga(q);
    db::gravacomolida(q, MSG_IMAGEM_ALTERADA);
    t.commit();
}

QVariantMap paciente(const QSqlDatabase& db, const QString& mat)
{
    const QList<QVariantMap> r =
        db::rows(db,
                 QStringLiteral(
                     "select p.*,cv_nome from cdpac p left join cdconv on pc_conv = cv_codigo where pc_mat = :pc"),
                 {{QStringLiteral("pc"), mat}});
    // No matching patient yields an empty map, and the text blocks then show empty fields.
    return r.value(0);
}

QString ultimaconsulta(const QVariant& data)
{
    // A null, invalid or 30/12/1899 date prints "Não Houve".
    return QStringLiteral("Última Consulta: ") + (imgsemdata(data) ? QStringLiteral("Não Houve") : imgdata(data));
}

QString ultimainternacao(const QVariant& data)
{
    return QStringLiteral("Última Internação: ") + (imgsemdata(data) ? QStringLiteral("Não Houve") : imgdata(data));
}

QStringList linhasimagens(const QVariantMap& p, const QString& hoje)
{
    return {QStringLiteral("Nome....: ") + imgcampo(p, "pc_nome"),
            QStringLiteral("Idade...: ") + imgidade(p, hoje),
            QStringLiteral("Endereço: ") + imgcampo(p, "pc_end") + QLatin1Char(' ') + imgcampo(p, "pc_bairro") +
                QLatin1Char(' ') + imgcampo(p, "pc_uf"),
            QStringLiteral("Dt.Nasc.: ") + imgdata(p.value(QStringLiteral("pc_dtnas"))) +
                QStringLiteral(" Local Trab.: ") + imgcampo(p, "pc_loctrab"),
            QStringLiteral("Med.Pac.: ") + imgcampo(p, "pc_medpac"),
            QStringLiteral("Convênio: ") + imgcampo(p, "cv_nome") + QStringLiteral(" Mt.: ") +
                imgcampo(p, "pc_matconv"),
            ultimaconsulta(p.value(QStringLiteral("pc_ultcon"))),
            ultimainternacao(p.value(QStringLiteral("pc_ultint")))};
}

QStringList linhasprontuario(const QVariantMap& p, const QString& hoje)
{
    // Unlike linhasimagens, this adds the phone, puts doctor and plan on one line and joins the
    // last consultation and stay into one line.
    return {QStringLiteral("Nome....: ") + imgcampo(p, "pc_nome") + QStringLiteral(" Fone: ") + imgcampo(p, "pc_fone"),
            QStringLiteral("Idade...: ") + imgidade(p, hoje),
            QStringLiteral("Endereço: ") + imgcampo(p, "pc_end") + QLatin1Char(' ') + imgcampo(p, "pc_bairro") +
                QLatin1Char(' ') + imgcampo(p, "pc_uf"),
            QStringLiteral("Dt.Nasc.: ") + imgdata(p.value(QStringLiteral("pc_dtnas"))) +
                QStringLiteral(" Local Trab.: ") + imgcampo(p, "pc_loctrab"),
            QStringLiteral("Med.Pac.: ") + imgcampo(p, "pc_medpac") + QStringLiteral("  Convênio: ") +
                imgcampo(p, "cv_nome") + QStringLiteral(" Mt.: ") + imgcampo(p, "pc_matconv"),
            ultimaconsulta(p.value(QStringLiteral("pc_ultcon"))) +
                ultimainternacao(p.value(QStringLiteral("pc_ultint")))};
}

QList<QVariantMap> internacoes(const QSqlDatabase& db, const QString& mat)
{
    // Left joins keep stays that have no plan, doctor or procedure, with those names null.
    return db::rows(db,
                    QStringLiteral("select p.pc_mat,p.pc_pront,p.pc_dtadm,p.pc_hradm,p.pc_dtalta,p.pc_hralta,cv_nome,"
                                   "pd_nome,p.pc_usuario,rp_nome from cdprt p left join cdconv on p.pc_conv = "
                                   "cv_codigo left join cdresp on p.pc_medico = rp_codigo left join cdproced on "
                                   "p.pc_proced = pd_codigo where p.pc_mat = :mt order by p.pc_dtadm desc"),
                    {{QStringLiteral("mt"), mat}});
}

QStringList digitalizados(const QString& pasta, const QString& numero)
{
    bool ok = false;
    // Text that is not a whole number or is negative lists nothing; parsing also drops leading
    // zeros, so "0012" looks for names starting with "12".
    const qlonglong n = numero.trimmed().toLongLong(&ok);
    if (!ok || n < 0)
        return {};
    const QString prefixo = QString::number(n);
    QStringList r;
    const QStringList nomes =
        QDir(pasta).entryList({prefixo + QStringLiteral("*")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& nome : nomes) {
        // The number must end where the name's digits end: stay 12 is not stay 120.
        if (nome.size() > prefixo.size() && nome.at(prefixo.size()).isDigit())
            continue;
        r << nome;
    }
    return r;
}

QString pastadigitalizados()
{
    // The folder is a per-workstation setting; a blank value falls back to "prontuarios", which as
    // a relative path resolves against the current directory.
    const QString p =
        os::workstationSetting(QStringLiteral("prontuarios/pasta"), QStringLiteral("prontuarios")).toString().trimmed();
    return p.isEmpty() ? QStringLiteral("prontuarios") : p;
}

}  // namespace imagens
