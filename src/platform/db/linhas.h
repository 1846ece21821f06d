#pragma once
// The rows of one statement kept by position, with the columns' names resolved once for all of them:
// a loop over many rows finds each column's position before it starts and reads every row by it,
// with no map of names built per row.
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>
#include <QVariantMap>

namespace db {

class Linhas;

// One row of Linhas; valid while they are.
class Linha {
public:
    Linha(const Linhas& linhas, qsizetype indice) : m_linhas(&linhas), m_indice(indice) {}
    const QVariant& operator[](int coluna) const;
    qsizetype indice() const { return m_indice; }
    // The row as Query::row() gives it, for a caller that takes a map (one row of many, not each).
    QVariantMap mapa() const;

private:
    const Linhas* m_linhas;
    qsizetype m_indice;
};

class Linhas {
public:
    Linhas() = default;
    // Columns named as the engine gives them, by position; values are appended to valores().
    explicit Linhas(const QStringList& nomes);

    // The columns' names in lower case, by position.
    const QStringList& nomes() const { return m_nomes; }
    int colunas() const { return int(m_nomes.size()); }
    qsizetype size() const { return m_nomes.isEmpty() ? 0 : m_valores.size() / m_nomes.size(); }
    bool isEmpty() const { return size() == 0; }

    // The position of a column (any case), -1 when there is none; a repeated name gives its last
    // position, as Query::row() keeps it.
    int posicao(QStringView nome) const;
    // The position of a column; throws DbError when there is none.
    int coluna(const QString& nome) const;

    const QVariant& valor(qsizetype linha, int coluna) const { return m_valores.at(linha * m_nomes.size() + coluna); }
    Linha at(qsizetype linha) const { return Linha(*this, linha); }
    Linha operator[](qsizetype linha) const { return at(linha); }
    Linha first() const { return at(0); }
    // A row as Query::row() gives it: lower-case names to their values.
    QVariantMap mapa(qsizetype linha) const;

    // Every row's values, colunas() a row, for the reader that fills them.
    QList<QVariant>& valores() { return m_valores; }

    class const_iterator {
    public:
        const_iterator(const Linhas& l, qsizetype i) : m_l(&l), m_i(i) {}
        Linha operator*() const { return m_l->at(m_i); }
        const_iterator& operator++()
        {
            ++m_i;
            return *this;
        }
        bool operator!=(const const_iterator& o) const { return m_i != o.m_i; }
        bool operator==(const const_iterator& o) const { return m_i == o.m_i; }

    private:
        const Linhas* m_l;
        qsizetype m_i;
    };
    const_iterator begin() const { return const_iterator(*this, 0); }
    const_iterator end() const { return const_iterator(*this, size()); }

private:
    QStringList m_nomes;
    QList<QVariant> m_valores;
};

inline const QVariant& Linha::operator[](int coluna) const { return m_linhas->valor(m_indice, coluna); }
inline QVariantMap Linha::mapa() const { return m_linhas->mapa(m_indice); }

}  // namespace db
