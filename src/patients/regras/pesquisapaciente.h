#pragma once
// The reads of the patient lookup: the counts that let it choose how to read a search (how many rows a
// condition finds up to a limit, how many of the first patients in name order it finds) and the surname
// search read through the register in steps. The condition and column are the lookup's own fixed text;
// every typed value is bound. A typed search counts on every key: the count statements are prepared
// once, in the caller's `preparadas`, and each count is a short read-only transaction reading what is
// committed.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace db {
class Preparada;
class Preparadas;
}

namespace pesquisapaciente {

// Rows of the table meeting the condition, counted up to `limite` along the column's index.
// Throws db::DbError.
int contaate(db::Preparadas& preparadas, const QString& tabela, const QString& coluna, const QString& condicao,
             const QVariantMap& parametros, int limite);
// Of the first `amostra` patients in name order, how many meet the condition. Throws db::DbError.
int contaprimeiros(db::Preparadas& preparadas, const QString& coluna, const QString& condicao,
                   const QVariantMap& parametros, int amostra);

// How a search in name order lists its first rows, chosen by counts. Where a condition matches few
// patients, sorting the few rows found is quickest. Where its rows lie dense in the name order (the
// first names tell), walking the name index alone and checking each row is. Otherwise the engine
// marks the rows the condition's index finds and walks the name index over the marks.
enum class Ordem { Ordena, Indices, NomeSozinho };

class EscolhaOrdem {
public:
    // At most this many rows are sorted; the first names read to tell how dense the rows lie, and the
    // share of them (one in kDensa) from which the name index is walked alone.
    static constexpr int kPoucos = 2000;
    static constexpr int kAmostra = 256;
    static constexpr int kDensa = 3;

    // The order for a condition; `prefixo`, when given, is the text a `starting with` condition begins
    // with: what a shorter prefix found (few rows, or rows sparse in name order) holds for a longer
    // one, and its counts are not asked again. `amostra` counts the matches among the first kAmostra
    // patients in name order (asked only where `semindice`: the condition can be checked without its
    // index); `ate` counts the matches up to kPoucos. An exception of a count passes through and the
    // choice forgets what it had found.
    Ordem escolhe(const QString& prefixo, bool semindice, const std::function<int()>& amostra,
                  const std::function<int()>& ate);

private:
    struct Achado {
        QString prefixo;
        bool poucos = false;
        bool esparsos = false;
    } m_achado;
};

// The statement the lookup lists: one patient table with its insurer and professional, a patient whose
// insurer or professional has no row found all the same; `mais`, columns after the lookup's own.
QString selecao(const QString& tabela, const QString& mais = QString());

// Patients whose name holds a text. No index finds a word inside the names: the whole register is read
// once, in its stored order, in steps of about `fatia` codes (or as many patients found), each step a
// few calls of the engine. The statement is prepared when the search begins; the read runs in one
// read-only transaction reading what is committed, open from the first step to the last (or the
// reader's end).
class Sobrenome {
public:
    // Prepares the search for names holding `texto`. Throws db::DbError.
    Sobrenome(const QString& texto, int fatia);
    ~Sobrenome();
    Sobrenome(const Sobrenome&) = delete;
    Sobrenome& operator=(const Sobrenome&) = delete;

    // The columns of the rows, by position.
    QStringList colunas() const;
    // Reads the next step and appends its rows' values by position (colunas().size() a row) to `linhas`;
    // false, with nothing read, once the register has been read to its end. Throws db::DbError.
    bool passo(QList<QVariant>& linhas);
    // Whether the last step read the register to its end.
    bool fim() const { return m_fim; }

private:
    std::unique_ptr<db::Preparada> m_leitura;
    QStringList m_colunas;
    QVariantMap m_parametros;
    int m_fatia;
    bool m_aberta = false;
    bool m_fim = false;
};

}  // namespace pesquisapaciente
