#include "imaging/regras/imagemvideo.h"

#include "foundation/regras/dmbase.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"

#include <QDate>
#include <QStringList>

namespace {

QString nomeimagem(int n) { return QStringLiteral("img_imagem") + QString::number(n); }

bool existelinha(const QSqlDatabase& banco, const ChaveImagem& chave)
{
    return db::scalar(banco,
                      QStringLiteral(
                          "select count(*) from cdimagemvideo where img_requisicao = :rq and img_exame = :ex"),
                      {{QStringLiteral("rq"), chave.requisicao}, {QStringLiteral("ex"), chave.exame}})
               .toInt() > 0;
}

// The row's columns common to both databases, bound for an insert or an update.
void ligacomuns(db::Query& q, const GravacaoImagens& g, const QString& usuario, const QString& laudo)
{
    q.bind(QStringLiteral("rq"), g.chave.requisicao)
        .bind(QStringLiteral("ex"), g.chave.exame)
        .bind(QStringLiteral("mat"), g.mat)
        .bind(QStringLiteral("data"), QDate::fromString(g.data, text::kDateFormat))
        .bind(QStringLiteral("hora"), g.hora)
        .bind(QStringLiteral("medico"), g.medico)
        .bind(QStringLiteral("usuario"), usuario)
        .bind(QStringLiteral("laudo"), laudo);
}

}  // namespace

QString listalaudo(const MarcasImagem& marcas)
{
    QString lista;
    for (int n = 1; n <= QTD_IMAGENS; ++n)
        if (marcas[n - 1])
            lista += QStringLiteral("%1-").arg(n, 2, 10, QLatin1Char('0'));
    return lista;
}

bool listada(const QString& lista, int lugar)
{
    if (lugar < 1 || lugar > QTD_IMAGENS)
        return false;
    const QString procurado = QStringLiteral("%1").arg(lugar, 2, 10, QLatin1Char('0'));
    // Entries are "NN-"; comparing whole entries keeps a malformed list from matching across them.
    const QStringList entradas = lista.split(QLatin1Char('-'));
    for (const QString& e : entradas)
        if (e.trimmed() == procurado)
            return true;
    return false;
}

MarcasImagem marcasdalista(const QString& lista)
{
    MarcasImagem marcas{};
    for (int n = 1; n <= QTD_IMAGENS; ++n)
        marcas[n - 1] = listada(lista, n);
    return marcas;
}

QString arquivoquadro(const QString& requisicao, const QString& exame, int n)
{
    return QStringLiteral("videos/img") + requisicao + QLatin1Char('_') + exame + QLatin1Char('_') +
           QString::number(n) + QStringLiteral(".jpg");
}

QString arquivoexportado(int n, const QString& exame)
{
    return QStringLiteral("imagem") + QString::number(n) + QLatin1Char('_') + exame + QStringLiteral(".jpg");
}

bool temcabecalho(const ChaveImagem& chave) { return existelinha(DM().bdqhm(), chave); }

bool temlinhaimagens(const ChaveImagem& chave) { return existelinha(DM().bdqhmimg(), chave); }

ImagensGravadas leimagens(const ChaveImagem& chave)
{
    ImagensGravadas r;
    QString colunas = QStringLiteral("img_laudo");
    for (int n = 1; n <= QTD_IMAGENS; ++n)
        colunas += QStringLiteral(", ") + nomeimagem(n);
    db::Query q(DM().bdqhmimg(),
                QStringLiteral("select ") + colunas +
                    QStringLiteral(" from cdimagemvideo where img_requisicao = :rq and img_exame = :ex"));
    q.bind(QStringLiteral("rq"), chave.requisicao).bind(QStringLiteral("ex"), chave.exame);
    if (!q.first())
        return r;
    r.existe = true;
    r.laudo = q.str(QStringLiteral("img_laudo"));
    for (int n = 1; n <= QTD_IMAGENS; ++n)
        r.imagens[n - 1] = q.value(nomeimagem(n)).toByteArray();
    return r;
}

PlanoGravacao planejagravacao(const ChaveImagem& chave)
{
    PlanoGravacao p;
    p.inserecabecalho = !temcabecalho(chave);
    p.insereimagens = !temlinhaimagens(chave);
    return p;
}

QString gravaimagens(const GravacaoImagens& g, const QString& uscodigo)
{
    return gravaimagens(g, planejagravacao(g.chave), uscodigo);
}

QString gravaimagens(const GravacaoImagens& g, const PlanoGravacao& plano, const QString& uscodigo)
{
    // The capture date must read as a date; a text that does not writes nothing.
    if (!QDate::fromString(g.data, text::kDateFormat).isValid())
        return QString::fromUtf8(MSG_IMAGENS_NAO_GRAVADAS);
    const QString laudo = listalaudo(g.laudo);
    const QString zero = QStringLiteral("000");
    const QString onde = QStringLiteral(" where img_requisicao = :rq and img_exame = :ex");
    try {
        // Both transactions stay open until every statement has run, so a failure on either side
        // leaves both databases as they were.
        db::Transaction principal(DM().bdqhm());
        db::Transaction imagens(DM().bdqhmimg());

        db::execute(DM().bdqhm(),
                    QStringLiteral("update cdmvmex set mex_medicolaudo = :medico "
                                   "where mex_requisicao = :rq and mex_exame = :ex"),
                    {{QStringLiteral("medico"), g.medico},
                     {QStringLiteral("rq"), g.chave.requisicao},
                     {QStringLiteral("ex"), g.chave.exame}});

        db::Query cab(DM().bdqhm());
        if (plano.inserecabecalho)
            cab.sql(
                QStringLiteral("insert into cdimagemvideo (img_mat, img_exame, img_requisicao, img_data, img_hora, "
                               "img_medico, img_usuario, img_laudo) "
                               "values (:mat, :ex, :rq, :data, :hora, :medico, :usuario, :laudo)"));
        else
            cab.sql(QStringLiteral("update cdimagemvideo set img_mat = :mat, img_data = :data, img_hora = :hora, "
                                   "img_medico = :medico, img_usuario = :usuario, img_laudo = :laudo") +
                    onde);
        ligacomuns(cab, g, plano.inserecabecalho ? zero : uscodigo, laudo);
        cab.exec();

        QString colunas, valores, atribuicoes;
        for (int n = 1; n <= QTD_IMAGENS; ++n) {
            colunas += QStringLiteral(", ") + nomeimagem(n);
            valores += QStringLiteral(", :i") + QString::number(n);
            atribuicoes += QStringLiteral(", ") + nomeimagem(n) + QStringLiteral(" = :i") + QString::number(n);
        }
        db::Query img(DM().bdqhmimg());
        if (plano.insereimagens)
            img.sql(QStringLiteral("insert into cdimagemvideo (img_mat, img_exame, img_requisicao, img_data, img_hora, "
                                   "img_medico, img_usuario, img_laudo") +
                    colunas + QStringLiteral(") values (:mat, :ex, :rq, :data, :hora, :medico, :usuario, :laudo") +
                    valores + QLatin1Char(')'));
        else
            img.sql(QStringLiteral("update cdimagemvideo set img_mat = :mat, img_data = :data, img_hora = :hora, "
                                   "img_medico = :medico, img_usuario = :usuario, img_laudo = :laudo") +
                    atribuicoes + onde);
        ligacomuns(img, g, plano.insereimagens ? zero : uscodigo, laudo);
        // Every place is written: an empty one clears what an earlier store left there.
        for (int n = 1; n <= QTD_IMAGENS; ++n)
            img.bind(QStringLiteral("i") + QString::number(n), g.imagens[n - 1]);
        img.exec();

        imagens.commit();
        principal.commit();
    } catch (const db::DbError&) {
        return QString::fromUtf8(MSG_IMAGENS_NAO_GRAVADAS);
    }
    return QString::fromUtf8(MSG_IMAGENS_GRAVADAS);
}
