#include "foundation/regras/cadprm.h"

#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "platform/db/query.h"

#include <QRegularExpression>

namespace cadprm {

namespace {

// A column name goes into the statement's text, so only a plain name passes.
const QString& coluna(const QString& nome)
{
    static const QRegularExpression simples(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    if (!simples.match(nome).hasMatch())
        throw db::DbError(QStringLiteral("cadprm: ") + nome);
    return nome;
}

}  // namespace

std::optional<QVariantMap> le(const QStringList& colunas)
{
    QStringList nomes;
    for (const QString& c : colunas)
        nomes << coluna(c);
    db::Query q(DM().bdqhm(), QStringLiteral("select ") + nomes.join(QLatin1Char(',')) +
                                  QStringLiteral(" from cadprm order by rdb$db_key"));
    q.exec();
    std::optional<QVariantMap> ultima;
    while (q.next())
        ultima = q.row();
    return ultima;
}

void grava(const QList<QPair<QString, QVariant>>& valores, bool novo)
{
    QStringList nomes, marcas, atribuicoes;
    for (int i = 0; i < valores.size(); ++i) {
        const QString& col = coluna(valores[i].first);
        const QString p = QStringLiteral("p%1").arg(i);
        nomes << col;
        marcas << QLatin1Char(':') + p;
        atribuicoes << col + QStringLiteral(" = :") + p;
    }
    db::Transaction t(DM().bdqhm());
    db::Query q(DM().bdqhm());
    if (novo)
        q.sql(QStringLiteral("insert into cadprm (") + nomes.join(QLatin1Char(',')) + QStringLiteral(") values (") +
              marcas.join(QLatin1Char(',')) + QLatin1Char(')'));
    else
        q.sql(QStringLiteral("update cadprm set ") + atribuicoes.join(QLatin1Char(',')) +
              QStringLiteral(" order by rdb$db_key desc rows 1"));
    for (int i = 0; i < valores.size(); ++i)
        q.bind(QStringLiteral("p%1").arg(i), valores[i].second);
    q.exec();
    if (q.rowsAffected() != 1)
        throw db::DbError(QStringLiteral("cadprm"));
    gravaauditoria(QStringLiteral("ALT PARAMETRO"), QStringLiteral("alteracao no cad de parametros "));
    t.commit();
}

QByteArray logomarca()
{
    return db::scalar(DM().bdqhm(),
                      QStringLiteral("select first 1 prm_imagem from cadprm where prm_imagem is not null"))
        .toByteArray();
}

void gravalogomarca(const QByteArray& figura)
{
    db::execute(DM().bdqhm(), QStringLiteral("Update cadprm set prm_imagem = :ass "),
                {{QStringLiteral("ass"), figura}});
}

}  // namespace cadprm
