/*
 * Gathers what an image report prints, in three reads. The first reads the report row from the
 * main database, joined to the patient, exam, reporting physician, insurer, and either the
 * requisition or the attendance account. The second reads the requesting professional's name, and
 * the third reads the image row from the image database. The file also picks which stored images a
 * layout or a picture page prints, from the report's list of marked places.
 */
#include "imaging/regras/dadoslaudo.h"

#include "foundation/regras/dmbase.h"
#include "platform/db/query.h"

Dadoslaudo ledadoslaudo(const QString& requisicao, const QString& exame, bool conta)
{
    Dadoslaudo d;
    // Both sources alias their columns to datareq, horareq, usu and medpac, so the row is read the
    // same way whichever one is used.
    const QString origem =
        conta ? QStringLiteral(
                    "ctpc_data as datareq, ctpc_hora as horareq, ctpc_usuario as usu, ctpc_obs as medpac "
                    "from cdimagemvideo img join cdcontapc on img.img_requisicao = ctpc_cdatend "
                    "join cdconv on ctpc_conv = cv_codigo ")
              : QStringLiteral(
                    "rq_data as datareq, rq_hora as horareq, rq_usuario as usu, rq_medpac as medpac "
                    "from cdimagemvideo img join cdrequisicao on img.img_requisicao = rq_codigo "
                    "join cdconv on rq_conv = cv_codigo ");
    // The joins are inner joins. A missing patient, exam, physician, insurer, or requisition or
    // account row gives no row, and the data comes back with existe false.
    db::Query q(DM().bdqhm(),
                QStringLiteral("select img.img_requisicao, img.img_exame, img.img_medico, img.img_data, img.img_hora, "
                               "img.img_laudo, img.img_texto, pc_nome, pc_dtnas, ex_nome, ex_titulo, rp_nome, "
                               "rp_carimbo, rp_assinatura, cv_nome, ") +
                    origem +
                    QStringLiteral("join cdpac on img.img_mat = pc_mat join cdexame on ex_codigo = img.img_exame "
                                   "join cdresp on rp_codigo = img.img_medico "
                                   "where img.img_requisicao = :rq and img.img_exame = :exm"));
    q.bind(QStringLiteral("rq"), requisicao).bind(QStringLiteral("exm"), exame);
    // Without the report row nothing else is read, and the requester and the images stay empty.
    if (!q.first())
        return d;
    d.existe = true;
    d.requisicao = q.str(QStringLiteral("img_requisicao"));
    d.exame = q.str(QStringLiteral("img_exame"));
    d.medico = q.str(QStringLiteral("img_medico"));
    d.data = q.date(QStringLiteral("img_data"));
    d.hora = q.str(QStringLiteral("img_hora"));
    d.lista = q.str(QStringLiteral("img_laudo"));
    d.texto = q.value(QStringLiteral("img_texto")).toByteArray();
    d.pc_nome = q.str(QStringLiteral("pc_nome"));
    d.pc_dtnas = q.date(QStringLiteral("pc_dtnas"));
    d.datareq = q.date(QStringLiteral("datareq"));
    d.horareq = q.str(QStringLiteral("horareq"));
    d.usu = q.str(QStringLiteral("usu"));
    d.medpac = q.str(QStringLiteral("medpac"));
    d.ex_nome = q.str(QStringLiteral("ex_nome"));
    d.ex_titulo = q.str(QStringLiteral("ex_titulo"));
    d.rp_nome = q.str(QStringLiteral("rp_nome"));
    d.rp_carimbo = q.str(QStringLiteral("rp_carimbo"));
    d.assinatura = q.value(QStringLiteral("rp_assinatura")).toByteArray();
    d.cv_nome = q.str(QStringLiteral("cv_nome"));
    q.close();

    // The requester is found through the physician code on the requisition or account named by the
    // row just read.
    db::Query md(DM().bdqhm(),
                 conta ? QStringLiteral("select rp_nome from cdcontapc join cdresp on rp_codigo = ctpc_medico "
                                        "where ctpc_cdatend = :cd")
                       : QStringLiteral("select rp_nome from cdrequisicao join cdresp on rp_codigo = rq_medico "
                                        "where rq_codigo = :cd"));
    md.bind(QStringLiteral("cd"), d.requisicao);
    if (md.first())
        d.solicitante = md.str(QStringLiteral("rp_nome"));

    // Images come from the image database under the same key; temimagens stays false when that
    // database has no row.
    db::Query im(DM().bdqhmimg(), QStringLiteral("select * from cdimagemvideo where img_requisicao = :dd and "
                                                 "img_exame = :ee"));
    im.bind(QStringLiteral("dd"), requisicao).bind(QStringLiteral("ee"), exame);
    if (im.first()) {
        d.temimagens = true;
        d.dataimg = im.date(QStringLiteral("img_data"));
        d.horaimg = im.str(QStringLiteral("img_hora"));
        d.listaimg = im.str(QStringLiteral("img_laudo"));
        // Places 1 to QTD_IMAGENS are read from columns img_imagem1 onward into imagens[0] onward.
        for (int n = 1; n <= QTD_IMAGENS; ++n)
            d.imagens[n - 1] = im.value(QStringLiteral("img_imagem%1").arg(n)).toByteArray();
    }
    return d;
}

QList<int> imagenslaudo(const Imagens& imagens, const QString& lista, int de, int ate, int vagas)
{
    QList<int> out;
    // The range is clamped to 1..QTD_IMAGENS, and the walk stops once `vagas` numbers are taken.
    // Example: de 7, ate 12, vagas 6, list "07-09-" and picture 9 empty give [7].
    for (int n = qMax(de, 1); n <= qMin(ate, QTD_IMAGENS) && out.size() < vagas; ++n)
        if (listada(lista, n) && !imagens[n - 1].isEmpty())
            out << n;
    return out;
}

QList<int> imagenspagina(const Imagens& imagens, const QString& lista, int pagina)
{
    // Each page asks for up to 6 images: page 3 walks places 13 to 19, and page 4 only place 20.
    switch (pagina) {
    case 1:
        return imagenslaudo(imagens, lista, 1, 6, 6);
    case 2:
        return imagenslaudo(imagens, lista, 7, 12, 6);
    case 3:
        return imagenslaudo(imagens, lista, 13, 19, 6);
    case 4:
        return imagenslaudo(imagens, lista, 20, 20, 6);
    default:
        return {};
    }
}
