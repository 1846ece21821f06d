#include "patients/regras/pesquisapaciente.h"

#include "foundation/regras/dmbase.h"
#include "platform/db/preparada.h"
#include "platform/db/query.h"

namespace pesquisapaciente {

namespace {

int conta(db::Preparadas& preparadas, const QString& sql, const QVariantMap& parametros)
{
    QList<QVariant> r;
    preparadas(DM().bdqhm(), sql).appendRows(parametros, r);
    return r.isEmpty() ? 0 : r.first().toInt();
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

Ordem EscolhaOrdem::escolhe(const QString& prefixo, bool semindice, const std::function<int()>& amostra,
                            const std::function<int()>& ate)
{
    const bool herda = !prefixo.isEmpty() && !m_achado.prefixo.isEmpty() && prefixo.startsWith(m_achado.prefixo);
    Achado a = herda ? m_achado : Achado();
    a.prefixo = prefixo;
    m_achado = Achado();  // until the counts have answered
    Ordem ordem = Ordem::Ordena;
    if (!a.poucos && semindice && !a.esparsos && amostra() * kDensa >= kAmostra) {
        ordem = Ordem::NomeSozinho;
    } else if (!a.poucos) {
        a.esparsos = semindice;
        a.poucos = ate() < kPoucos;
        if (!a.poucos)
            ordem = Ordem::Indices;
    }
    m_achado = a;
    return ordem;
}

QString selecao(const QString& tabela, const QString& mais)
{
    static const QString campos = QStringLiteral(
        "pc_mat, pc_nome, pc_ident, pc_dtnas, pc_ultcon, pc_ultmov, pc_fone, pc_end, pc_bairro, pc_cidade, pc_uf, "
        "pc_mae, pc_conv, cv_nome, pc_medico, rp_nome, pc_usuario, pc_cpf, cv_codigo, rp_codigo");
    return QStringLiteral("select ") + campos + mais + QStringLiteral(" from ") + tabela +
           QStringLiteral(" left join cdconv on cv_codigo = pc_conv left join cdresp on rp_codigo = pc_medico");
}

Sobrenome::Sobrenome(const QString& texto, int fatia)
    : m_parametros{{QStringLiteral("pesquisa"), QLatin1Char('%') + texto + QLatin1Char('%')}}, m_fatia(qMax(1, fatia))
{
    // One read of the table in its stored order, the engine checking each name. A code ending in
    // "000" comes back whatever its name, marked, so that a read returns at least every thousand codes
    // and a step ends on time even where no name holds the text.
    m_leitura =
        std::make_unique<db::Preparada>(DM().bdqhm(),
                                        selecao(QStringLiteral("cdpac"),
                                                QStringLiteral(", iif(pc_nome like :pesquisa, 1, 0) as achado")) +
                                            QStringLiteral(" where pc_nome like :pesquisa or pc_mat like '%000'"));
    m_colunas = m_leitura->columns();
    m_colunas.removeLast();
}

Sobrenome::~Sobrenome() = default;

QStringList Sobrenome::colunas() const { return m_colunas; }

bool Sobrenome::passo(QList<QVariant>& linhas)
{
    if (m_fim)
        return false;
    if (!m_aberta) {
        m_leitura->open(m_parametros);
        m_aberta = true;
    }
    // A step: `m_fatia` codes read (one mark in a thousand codes), or as many patients found. Each row
    // is read straight into `linhas`; a row only marked is taken off again.
    const int marcas = qMax(1, m_fatia / 1000);
    const qsizetype n = m_colunas.size();
    int lidas = 0;
    int achados = 0;
    while (lidas < marcas && achados < m_fatia) {
        const qsizetype inicio = linhas.size();
        if (m_leitura->fetch(1, linhas) == 0) {
            m_fim = true;
            break;
        }
        const QString codigo = linhas.at(inicio).toString();
        if (QStringView(codigo).trimmed().endsWith(u"000"))
            ++lidas;
        if (linhas.at(inicio + n).toInt() == 1) {
            linhas.removeLast();
            ++achados;
        } else {
            linhas.resize(inicio);
        }
    }
    return true;
}

}  // namespace pesquisapaciente
