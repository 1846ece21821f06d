/*
 * Stores and reads a capture's images for one requisition and exam. They are kept as a header row
 * in the main database and as an image row with QTD_IMAGENS picture columns in the image database.
 * The marked places travel as a text of "NN-" entries, built by listalaudo and read back by
 * listada and marcasdalista. leimagens reads the image row with a snapshot of the colunaslidas
 * columns. gravaimagens plans an insert or an update for each database, then writes the exam line,
 * the header row and the image row in one distributed transaction, guarding the image update with
 * that snapshot.
 */
#include "imaging/regras/imagemvideo.h"

#include "foundation/regras/dmbase.h"
#include "platform/db/distributed.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"

#include <QDate>
#include <QStringList>

namespace {

QString nomeimagem(int n) { return QStringLiteral("img_imagem") + QString::number(n); }

// True when at least one row has the key; the same test serves both databases.
bool existelinha(const QSqlDatabase& banco, const ChaveImagem& chave)
{
    return db::scalar(banco,
                      QStringLiteral(
                          "select count(*) from cdimagemvideo where img_requisicao = :rq and img_exame = :ex"),
                      {{QStringLiteral("rq"), chave.requisicao}, {QStringLiteral("ex"), chave.exame}})
               .toInt() > 0;
}

// The row's columns common to both databases, as parameters of an insert or an update.
db::DistributedTransaction::Params comuns(const GravacaoImagens& g, const QString& usuario, const QString& laudo)
{
    // The capture date is sent as a QDate parsed with text::kDateFormat; gravaimagens rejects a
    // text that does not parse before any write.
    return {{QStringLiteral("rq"), g.chave.requisicao},
            {QStringLiteral("ex"), g.chave.exame},
            {QStringLiteral("mat"), g.mat},
            {QStringLiteral("data"), QDate::fromString(g.data, text::kDateFormat)},
            {QStringLiteral("hora"), g.hora},
            {QStringLiteral("medico"), g.medico},
            {QStringLiteral("usuario"), usuario},
            {QStringLiteral("laudo"), laudo}};
}

}  // namespace

QString listalaudo(const MarcasImagem& marcas)
{
    QString lista;
    // Places are written in order as two digits and a dash: marks on places 1 and 12 give
    // "01-12-", and no marks give an empty text.
    for (int n = 1; n <= QTD_IMAGENS; ++n)
        if (marcas[n - 1])
            lista += QStringLiteral("%1-").arg(n, 2, 10, QLatin1Char('0'));
    return lista;
}

bool listada(const QString& lista, int lugar)
{
    // Places outside 1..QTD_IMAGENS are never listed.
    if (lugar < 1 || lugar > QTD_IMAGENS)
        return false;
    const QString procurado = QStringLiteral("%1").arg(lugar, 2, 10, QLatin1Char('0'));
    // Entries are "NN-"; comparing whole entries keeps a malformed list from matching across them.
    const QStringList entradas = lista.split(QLatin1Char('-'));
    // Example: "01-03-" splits into "01", "03" and an empty last entry, so place 3 finds "03" and
    // place 2 finds nothing.
    for (const QString& e : entradas)
        if (e.trimmed() == procurado)
            return true;
    return false;
}

MarcasImagem marcasdalista(const QString& lista)
{
    // Every place starts unmarked, so for any list listalaudo builds, the result gives back the
    // marks it came from.
    MarcasImagem marcas{};
    for (int n = 1; n <= QTD_IMAGENS; ++n)
        marcas[n - 1] = listada(lista, n);
    return marcas;
}

QString arquivoquadro(const QString& requisicao, const QString& exame, int n)
{
    // Example: requisition "123456", exam "0012" and place 3 give "videos/img123456_0012_3.jpg";
    // the place is not padded.
    return QStringLiteral("videos/img") + requisicao + QLatin1Char('_') + exame + QLatin1Char('_') +
           QString::number(n) + QStringLiteral(".jpg");
}

QString arquivoexportado(int n, const QString& exame)
{
    // Example: place 3 and exam "0012" give "imagem3_0012.jpg".
    return QStringLiteral("imagem") + QString::number(n) + QLatin1Char('_') + exame + QStringLiteral(".jpg");
}

// The image row's columns a store rests on.
const QStringList& colunaslidas()
{
    // These columns are both selected and snapshotted, so a column added here also widens the
    // guard on the image update.
    static const QStringList c = {QStringLiteral("img_data"), QStringLiteral("img_hora"), QStringLiteral("img_medico"),
                                  QStringLiteral("img_usuario"), QStringLiteral("img_laudo")};
    return c;
}

bool temcabecalho(const ChaveImagem& chave) { return existelinha(DM().bdqhm(), chave); }

bool temlinhaimagens(const ChaveImagem& chave) { return existelinha(DM().bdqhmimg(), chave); }

ImagensGravadas leimagens(const ChaveImagem& chave)
{
    ImagensGravadas r;
    // The picture columns come after the snapshot columns in the select.
    QString colunas = colunaslidas().join(QStringLiteral(", "));
    for (int n = 1; n <= QTD_IMAGENS; ++n)
        colunas += QStringLiteral(", ") + nomeimagem(n);
    db::Query q(DM().bdqhmimg(),
                QStringLiteral("select ") + colunas +
                    QStringLiteral(" from cdimagemvideo where img_requisicao = :rq and img_exame = :ex"));
    q.bind(QStringLiteral("rq"), chave.requisicao).bind(QStringLiteral("ex"), chave.exame);
    // With no row, existe stays false and the snapshot stays empty, which the two-argument
    // gravaimagens turns into an insert of the image row.
    if (!q.first())
        return r;
    r.existe = true;
    r.laudo = q.str(QStringLiteral("img_laudo"));
    QVariantMap lidos;
    for (const QString& col : colunaslidas())
        lidos.insert(col, q.value(col));
    r.lido = db::ComoLida(colunaslidas(), lidos);
    for (int n = 1; n <= QTD_IMAGENS; ++n)
        r.imagens[n - 1] = q.value(nomeimagem(n)).toByteArray();
    return r;
}

PlanoGravacao planejagravacao(const ChaveImagem& chave)
{
    PlanoGravacao p;
    // Each database is checked on its own, so a header without an image row, or the reverse, gets
    // an insert on one side and an update on the other.
    p.inserecabecalho = !temcabecalho(chave);
    p.insereimagens = !temlinhaimagens(chave);
    return p;
}

QString gravaimagens(const GravacaoImagens& g, const QString& uscodigo)
{
    PlanoGravacao p = planejagravacao(g.chave);
    // A capture that read the image row writes as it read it: a row stored meanwhile by another
    // workstation is not overwritten (the insert meets it, the update finds it changed).
    if (g.lido)
        p.insereimagens = g.lido->vazia();
    return gravaimagens(g, p, uscodigo);
}

QString gravaimagens(const GravacaoImagens& g, const PlanoGravacao& plano, const QString& uscodigo)
{
    // The capture date must read as a date; a text that does not writes nothing.
    if (!QDate::fromString(g.data, text::kDateFormat).isValid())
        return QString::fromUtf8(MSG_IMAGENS_NAO_GRAVADAS);
    const QString laudo = listalaudo(g.laudo);
    // A row being inserted gets "000" as its user; an updated row gets `uscodigo`.
    const QString zero = QStringLiteral("000");
    const QString onde = QStringLiteral(" where img_requisicao = :rq and img_exame = :ex");
    try {
        // One transaction over both databases, committed in two phases: either both rows and the exam
        // line are stored or nothing is.
        db::DistributedTransaction t({DM().bdqhm(), DM().bdqhmimg()});
        // The exam line takes the capture's physician as its reporting physician. It is only
        // updated, so an exam line that does not exist stays absent.
        t.execute(DM().bdqhm(),
                  QStringLiteral("update cdmvmex set mex_medicolaudo = :medico "
                                 "where mex_requisicao = :rq and mex_exame = :ex"),
                  {{QStringLiteral("medico"), g.medico},
                   {QStringLiteral("rq"), g.chave.requisicao},
                   {QStringLiteral("ex"), g.chave.exame}});

        t.execute(DM().bdqhm(),
                  plano.inserecabecalho
                      ? QStringLiteral("insert into cdimagemvideo (img_mat, img_exame, img_requisicao, img_data, "
                                       "img_hora, img_medico, img_usuario, img_laudo) "
                                       "values (:mat, :ex, :rq, :data, :hora, :medico, :usuario, :laudo)")
                      : QStringLiteral("update cdimagemvideo set img_mat = :mat, img_data = :data, img_hora = :hora, "
                                       "img_medico = :medico, img_usuario = :usuario, img_laudo = :laudo") +
                            onde,
                  comuns(g, plano.inserecabecalho ? zero : uscodigo, laudo));

        QString colunas, valores, atribuicoes;
        // The image row's user follows its own plan, so it can be "000" while the header got
        // `uscodigo`.
        db::DistributedTransaction::Params parametros = comuns(g, plano.insereimagens ? zero : uscodigo, laudo);
        for (int n = 1; n <= QTD_IMAGENS; ++n) {
            colunas += QStringLiteral(", ") + nomeimagem(n);
            valores += QStringLiteral(", :i") + QString::number(n);
            atribuicoes += QStringLiteral(", ") + nomeimagem(n) + QStringLiteral(" = :i") + QString::number(n);
            // Every place is written: an empty one clears what an earlier store left there.
            parametros.append({QStringLiteral("i") + QString::number(n), g.imagens[n - 1]});
        }
        // No snapshot values are bound for an insert, which has no condition. For an update, each
        // snapshot column is bound under a name with the "l_" prefix.
        const db::ComoLida guarda = g.lido ? *g.lido : db::ComoLida();
        for (const QString& col : plano.insereimagens ? QStringList() : guarda.colunas())
            parametros.append({QStringLiteral("l_") + col, guarda.valor(col)});
        const int escritas = t.execute(
            DM().bdqhmimg(),
            plano.insereimagens
                ? QStringLiteral("insert into cdimagemvideo (img_mat, img_exame, img_requisicao, img_data, "
                                 "img_hora, img_medico, img_usuario, img_laudo") +
                      colunas + QStringLiteral(") values (:mat, :ex, :rq, :data, :hora, :medico, :usuario, :laudo") +
                      valores + QLatin1Char(')')
                : QStringLiteral("update cdimagemvideo set img_mat = :mat, img_data = :data, img_hora = :hora, "
                                 "img_medico = :medico, img_usuario = :usuario, img_laudo = :laudo") +
                      atribuicoes + onde + guarda.condicao(),
            parametros);
        // A guarded update that writes no row means the row changed since it was read; returning
        // before commit leaves the whole transaction uncommitted.
        if (!plano.insereimagens && !guarda.vazia() && escritas < 1)
            return QString::fromUtf8(MSG_IMAGENS_ALTERADAS);
        t.commit();
    } catch (const db::DbError&) {
        // Any database error gives the not-stored message, with nothing committed.
        return QString::fromUtf8(MSG_IMAGENS_NAO_GRAVADAS);
    }
    return QString::fromUtf8(MSG_IMAGENS_GRAVADAS);
}
