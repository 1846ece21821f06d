#include "imaging/regras/editorlaudo.h"

#include "foundation/regras/dmbase.h"
#include "platform/db/query.h"

Chavedocumento lechave(const QString& chaveeditor)
{
    Chavedocumento c;
    if (chaveeditor.startsWith(QLatin1Char('M'))) {
        c.tipo = Chavedocumento::Tipo::Modelo;
        c.modelo = chaveeditor.mid(1, 3);
    } else if (chaveeditor.startsWith(QLatin1Char('L'))) {
        c.tipo = Chavedocumento::Tipo::Laudo;
        c.requisicao = chaveeditor.mid(1, 6);
        c.exame = chaveeditor.mid(7, 4);
    }
    return c;
}

QString gravadocumento(const QString& chaveeditor, const QByteArray& rtf)
{
    const Chavedocumento c = lechave(chaveeditor);
    if (c.tipo == Chavedocumento::Tipo::Nenhum)
        return QString();
    const bool modelo = c.tipo == Chavedocumento::Tipo::Modelo;
    const QString falha = QString::fromUtf8(modelo ? MSG_MODELO_NAO_ATUALIZADO : MSG_LAUDO_NAO_ATUALIZADO);
    try {
        db::Transaction t(DM().bdqhm());
        db::Query q(DM().bdqhm());
        if (modelo) {
            q.sql(QStringLiteral("update cdmodelovideo set md_tem = :xx, md_texto = :md where md_codigo = :cd"))
                .bind(QStringLiteral("xx"), QStringLiteral("S"))
                .bind(QStringLiteral("md"), rtf)
                .bind(QStringLiteral("cd"), c.modelo);
        } else {
            q.sql(QStringLiteral(
                      "update cdimagemvideo set img_texto = :xx where img_requisicao = :cd and img_exame = :ex"))
                .bind(QStringLiteral("xx"), rtf)
                .bind(QStringLiteral("cd"), c.requisicao)
                .bind(QStringLiteral("ex"), c.exame);
        }
        q.exec();
        // A key that matches no row stores nothing: the user is told, so the report is not lost.
        if (q.rowsAffected() < 1)
            return falha;
        t.commit();
    } catch (const db::DbError&) {
        return falha;
    }
    return QString();
}

QString classeimpressaolaudo(const QString& reqlaudo)
{
    if (reqlaudo == QLatin1String("TBN"))
        return QStringLiteral("Tfrmimpressaolaudovideo12");
    if (reqlaudo == QLatin1String("VEK") || reqlaudo == QLatin1String("BRV"))
        return QStringLiteral("Tfrmimpressaolaudovideo11");
    if (reqlaudo == QLatin1String("LUM"))
        return QStringLiteral("Tfrmimpressaolaudovideo10");
    if (reqlaudo == QLatin1String("XOV"))
        return QStringLiteral("Tfrmimpressaolaudovideomqrtlaudo");
    if (reqlaudo == QLatin1String("KUJ"))
        return QStringLiteral("Tfrmimpressaolaudovideo07");
    return QStringLiteral("Tfrmimpressaolaudovideo03");
}
