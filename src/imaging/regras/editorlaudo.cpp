/*
 * Turns a report editor key into the row and text column it names, reads that text with a snapshot
 * of it, and stores edited RTF back under a guard built from the snapshot. lechave cuts the key,
 * and linhadocumento maps it to a table, a column and a condition. lidocumento reads the
 * one-column snapshot that ledocumento, ledocumentocomtexto and gravadocumento all rely on.
 */
#include "imaging/regras/editorlaudo.h"

#include "foundation/regras/alterada.h"
#include "foundation/regras/dmbase.h"
#include "platform/db/query.h"

Chavedocumento lechave(const QString& chaveeditor)
{
    Chavedocumento c;
    // The key is cut by position with no length check: "M007" gives template "007", and
    // "L1234560012" gives requisition "123456" and exam "0012". Any other first letter leaves the
    // type as Nenhum.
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

namespace {

// The document's row and text column, as a key, its condition and its parameters.
struct Linhadocumento {
    QString tabela, coluna, onde;
    QList<std::pair<QString, QString>> chave;
};

// Nenhum falls into the report branch, so each caller turns Nenhum away before reaching here.
Linhadocumento linhadocumento(const Chavedocumento& c)
{
    if (c.tipo == Chavedocumento::Tipo::Modelo)
        return {QStringLiteral("cdmodelovideo"),
                QStringLiteral("md_texto"),
                QStringLiteral(" where md_codigo = :cd"),
                {{QStringLiteral("cd"), c.modelo}}};
    return {QStringLiteral("cdimagemvideo"),
            QStringLiteral("img_texto"),
            QStringLiteral(" where img_requisicao = :cd and img_exame = :ex"),
            {{QStringLiteral("cd"), c.requisicao}, {QStringLiteral("ex"), c.exame}}};
}

db::ComoLida lidocumento(const Chavedocumento& c)
{
    if (c.tipo == Chavedocumento::Tipo::Nenhum)
        return db::ComoLida();
    const Linhadocumento l = linhadocumento(c);
    db::Query q(DM().bdqhm(), QStringLiteral("select %1 from %2").arg(l.coluna, l.tabela) + l.onde);
    for (const auto& [nome, valor] : l.chave)
        q.bind(nome, valor);
    if (!q.first())
        return db::ComoLida();
    // The snapshot holds only the text column, so the guard compares the stored text alone; an
    // absent row gives an empty snapshot.
    return db::ComoLida({l.coluna}, {{l.coluna, q.value(0)}});
}

}  // namespace

db::ComoLida ledocumento(const QString& chaveeditor) { return lidocumento(lechave(chaveeditor)); }

std::optional<Documentolido> ledocumentocomtexto(const QString& chaveeditor)
{
    const Chavedocumento c = lechave(chaveeditor);
    const db::ComoLida l = lidocumento(c);
    if (l.vazia())
        return std::nullopt;
    // The text and the snapshot come from one read, so the text the editor shows is the one its
    // save is checked against.
    return Documentolido{l.valor(linhadocumento(c).coluna).toByteArray(), l};
}

QString gravadocumento(const QString& chaveeditor, const QByteArray& rtf, db::ComoLida* lido)
{
    const Chavedocumento c = lechave(chaveeditor);
    if (c.tipo == Chavedocumento::Tipo::Nenhum)
        return QString();
    const bool modelo = c.tipo == Chavedocumento::Tipo::Modelo;
    const QString falha = QString::fromUtf8(modelo ? MSG_MODELO_NAO_ATUALIZADO : MSG_LAUDO_NAO_ATUALIZADO);
    // Without a snapshot the guard is empty, and the update is written as the row stands.
    const db::ComoLida guarda = lido ? *lido : db::ComoLida();
    const Linhadocumento l = linhadocumento(c);
    try {
        db::Transaction t(DM().bdqhm());
        db::Query q(DM().bdqhm());
        // A template update also sets md_tem to "S", which the registry reads as the template
        // having stored text.
        if (modelo)
            q.sql(QStringLiteral("update cdmodelovideo set md_tem = :xx, md_texto = :tx") + l.onde + guarda.condicao())
                .bind(QStringLiteral("xx"), QStringLiteral("S"));
        else
            q.sql(QStringLiteral("update cdimagemvideo set img_texto = :tx") + l.onde + guarda.condicao());
        q.bind(QStringLiteral("tx"), rtf);
        for (const auto& [nome, valor] : l.chave)
            q.bind(nome, valor);
        guarda.liga(q);
        try {
            db::gravacomolida(q, modelo ? MSG_MODELO_ALTERADO : MSG_LAUDO_ALTERADO, db::ALGUMA_LINHA);
        } catch (const db::LinhaAlterada&) {
            // A key that matches no row stores nothing: the user is told, so the report is not lost. A
            // row another workstation saved since this editor opened is left as that one saved it.
            if (lidocumento(c).vazia())
                return falha;
            throw;
        }
        // The stored text is read back inside the transaction before commit, so the new snapshot
        // is exactly what was written. `lido` changes only after commit returns.
        const db::ComoLida escrito = lidocumento(c);
        t.commit();
        if (lido)
            *lido = escrito;
    } catch (const LinhaAlterada& e) {
        return e.text();
    } catch (const db::DbError&) {
        // Any other database failure returns the key's not-updated message and leaves `lido`
        // untouched.
        return falha;
    }
    return QString();
}

QString classeimpressaolaudo(const QString& reqlaudo)
{
    // A few fixed layout codes each map to their layout by whole-string comparison, and two codes
    // share one layout. Anything else, the empty string included, gets the default layout.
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
