#include "imaging/regras/realizados.h"

#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "imaging/regras/dadoslaudo.h"
#include "platform/db/query.h"

QList<ExameRealizado> listarealizados(const FiltroRealizados& filtro)
{
    // Only fixed fragments reach the text; every value is bound.
    QString sql = QStringLiteral(
        "select i.img_data, i.img_hora, i.img_requisicao, e.ex_nome, i.img_laudo, r.rp_nome, p.pc_nome, "
        "p.pc_dtnas, i.img_usuario, i.img_exame, i.img_medico "
        "from cdimagemvideo i "
        "join cdpac p on p.pc_mat = i.img_mat "
        "join cdexame e on e.ex_codigo = i.img_exame "
        "join cdresp r on r.rp_codigo = i.img_medico ");
    const bool porrequisicao = !filtro.requisicao.trimmed().isEmpty();
    if (porrequisicao) {
        sql += QStringLiteral("where i.img_requisicao = :req");
    } else {
        sql += QStringLiteral("where i.img_data between :di and :df");
        if (filtro.domedico)
            sql += QStringLiteral(" and i.img_medico = :med");
        switch (filtro.ordem) {
        case FiltroRealizados::Ordem::Nome:
            sql += QStringLiteral(" order by p.pc_nome");
            break;
        case FiltroRealizados::Ordem::Data:
            sql += QStringLiteral(" order by i.img_data, p.pc_nome");
            break;
        case FiltroRealizados::Ordem::Medico:
            sql += QStringLiteral(" order by r.rp_nome, p.pc_nome");
            break;
        }
    }
    db::Query q(DM().bdqhm(), sql);
    if (porrequisicao) {
        q.bind(QStringLiteral("req"), zerosesquerda(filtro.requisicao, 6));
    } else {
        q.bind(QStringLiteral("di"), filtro.de);
        q.bind(QStringLiteral("df"), filtro.ate);
        if (filtro.domedico)
            q.bind(QStringLiteral("med"), filtro.medico);
    }
    q.exec();
    QList<ExameRealizado> linhas;
    while (q.next()) {
        ExameRealizado l;
        l.data = q.date(QStringLiteral("img_data"));
        l.hora = q.str(QStringLiteral("img_hora"));
        l.requisicao = q.str(QStringLiteral("img_requisicao"));
        l.ex_nome = q.str(QStringLiteral("ex_nome"));
        l.lista = q.str(QStringLiteral("img_laudo"));
        l.rp_nome = q.str(QStringLiteral("rp_nome"));
        l.pc_nome = q.str(QStringLiteral("pc_nome"));
        l.pc_dtnas = q.date(QStringLiteral("pc_dtnas"));
        l.usuario = q.str(QStringLiteral("img_usuario"));
        l.exame = q.str(QStringLiteral("img_exame"));
        l.medico = q.str(QStringLiteral("img_medico"));
        linhas << l;
    }
    return linhas;
}

QStringList paginasimagens(const Imagens& imagens, const QString& lista)
{
    QStringList paginas{QStringLiteral("01")};
    for (int p = 2; p <= 4; ++p)
        if (!imagenspagina(imagens, lista, p).isEmpty())
            paginas << zerosesquerda(QString::number(p), 2);
    return paginas;
}
