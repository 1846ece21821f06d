/*
 * Stores column names trimmed and in lower case. A name's position is found by scanning from the
 * last column down, and one row's map is rebuilt from the flat list of values.
 */
#include "platform/db/linhas.h"

#include "platform/db/query.h"

namespace db {

Linhas::Linhas(const QStringList& nomes)
{
    m_nomes.reserve(nomes.size());
    for (const QString& n : nomes)
        m_nomes << n.trimmed().toLower();
}

int Linhas::posicao(QStringView nome) const
{
    // Scanning from the end makes a repeated name give its last position: names [id, nome, id]
    // give 2 for "ID".
    for (int i = colunas() - 1; i >= 0; --i)
        if (QStringView(m_nomes.at(i)).compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int Linhas::coluna(const QString& nome) const
{
    const int i = posicao(nome);
    if (i < 0)
        throw DbError(QStringLiteral("Coluna inexistente: ") + nome);
    return i;
}

QVariantMap Linhas::mapa(qsizetype linha) const
{
    QVariantMap m;
    for (int i = 0; i < colunas(); ++i)
        m.insert(m_nomes.at(i), valor(linha, i));
    return m;
}

}  // namespace db
