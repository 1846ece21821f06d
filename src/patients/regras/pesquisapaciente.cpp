#include "patients/regras/pesquisapaciente.h"

#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "platform/db/preparada.h"
#include "platform/db/query.h"

namespace pesquisapaciente {

namespace {

// The code `passo` codes after `codigo` in the register's six digits; empty past the last code, or
// when the code is not a number (the rest of the register is then read in one step).
QString codigoadiante(const QString& codigo, int passo)
{
    bool numero = false;
    const qint64 n = codigo.toLongLong(&numero);
    if (!numero || n < 0 || n + qMax(1, passo) > 999999)
        return QString();
    return zerosesquerda(QString::number(n + qMax(1, passo)), 6);
}

int conta(db::Preparadas& preparadas, const QString& sql, const QVariantMap& parametros)
{
    const QList<QVariantMap> r = preparadas(DM().bdqhm(), sql).rows(parametros);
    return r.isEmpty() ? 0 : r.first().cbegin().value().toInt();
}

}  // namespace

int contaate(db::Preparadas& preparadas, const QString& tabela, const QString& coluna, const QString& condicao,
             const QVariantMap& parametros, int limite)
{
    // Walks the condition column's own index and stops at `limite`: a few milliseconds however many
    // rows match. A derived table's columns need names.
    return conta(preparadas,
                 QStringLiteral("select count(*) from (select first ") + QString::number(limite) +
                     QStringLiteral(" 1 as um from ") + tabela + QStringLiteral(" where ") + condicao +
                     QStringLiteral(" order by ") + coluna + QStringLiteral(")"),
                 parametros);
}

int contaprimeiros(db::Preparadas& preparadas, const QString& coluna, const QString& condicao,
                   const QVariantMap& parametros, int amostra)
{
    // The name index walked alone, `amostra` rows, the condition checked on each.
    return conta(preparadas,
                 QStringLiteral("select count(*) from (select first ") + QString::number(amostra) + QLatin1Char(' ') +
                     coluna + QStringLiteral(" from cdpac order by pc_nome) primeiros where ") + condicao,
                 parametros);
}

QString selecao(const QString& tabela)
{
    static const QString campos = QStringLiteral(
        "pc_mat, pc_nome, pc_ident, pc_dtnas, pc_ultcon, pc_ultmov, pc_fone, pc_end, pc_bairro, pc_cidade, pc_uf, "
        "pc_mae, pc_conv, cv_nome, pc_medico, rp_nome, pc_usuario, pc_cpf, cv_codigo, rp_codigo");
    return QStringLiteral("select ") + campos + QStringLiteral(" from ") + tabela +
           QStringLiteral(" left join cdconv on cv_codigo = pc_conv left join cdresp on rp_codigo = pc_medico");
}

Sobrenome::Sobrenome(const QString& texto, int fatia)
    : m_parametros{{QStringLiteral("pesquisa"), QLatin1Char('%') + texto + QLatin1Char('%')}}, m_fatia(fatia)
{
    // The first code from a point on: a gap in the register costs no step.
    m_proximo = std::make_unique<db::Preparada>(
        DM().bdqhm(), QStringLiteral("select first 1 pc_mat from cdpac where pc_mat >= :de order by pc_mat"));
    const QString inicio = selecao(QStringLiteral("cdpac")) + QStringLiteral(" where pc_mat >= :de");
    const QString nome = QStringLiteral(" and pc_nome like :pesquisa");
    m_faixa = std::make_unique<db::Preparada>(DM().bdqhm(), inicio + QStringLiteral(" and pc_mat < :ate") + nome);
    m_resto = std::make_unique<db::Preparada>(DM().bdqhm(), inicio + nome);
}

Sobrenome::~Sobrenome() = default;

QStringList Sobrenome::colunas() const { return m_faixa->columns(); }

bool Sobrenome::passo(QList<QVariant>& linhas)
{
    if (m_fim)
        return false;
    const QList<QVariantMap> primeiro = m_proximo->rows({{QStringLiteral("de"), m_de}});
    if (primeiro.isEmpty()) {
        m_fim = true;
        return false;
    }
    m_de = primeiro.first().value(QStringLiteral("pc_mat")).toString().trimmed();
    const QString ate = codigoadiante(m_de, m_fatia);
    m_parametros.insert(QStringLiteral("de"), m_de);
    m_parametros.insert(QStringLiteral("ate"), ate);
    (ate.isEmpty() ? *m_resto : *m_faixa).appendRows(m_parametros, linhas);
    m_fim = ate.isEmpty();
    m_de = ate;
    return true;
}

}  // namespace pesquisapaciente
