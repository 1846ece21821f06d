// The reads behind the requisition window's fields and the lists of a patient's requisitions.
#include "frontdesk/regras/requisicao.h"

#include "foundation/regras/funcoes.h"
#include "platform/db/preparada.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"

namespace requisicao {

namespace {

// Each function runs one parameterized select on the given database and turns what it finds into
// the value a requisition field shows, or nullopt when no row matches. `primeira` reduces a select
// to its first row and `nome` to the trimmed name column of that row. Most lookups go through
// these two, while `nomecontato` and `prontuarioexame` bind their own query.
// `RequisicoesDoPaciente` keeps its statement prepared across reads and finds the column positions
// again on each read, so `valor` always indexes the rows it holds.
QString texc(const char* s) { return QString::fromUtf8(s); }

// Binds one named parameter and keeps only the first row of the result. Any further rows are
// ignored, and an empty result gives nullopt.
std::optional<QVariantMap> primeira(const QSqlDatabase& bd, const QString& sql, const QString& parametro,
                                    const QVariant& valor)
{
    const QList<QVariantMap> l = db::rows(bd, sql, {{parametro, valor}});
    if (l.isEmpty())
        return std::nullopt;
    return l.first();
}

// The code is bound to `:cd` as given, so each caller's statement must use that name. The value of
// `coluna` is returned trimmed.
std::optional<QString> nome(const QSqlDatabase& bd, const QString& sql, const QString& codigo, const char* coluna)
{
    const auto l = primeira(bd, sql, QStringLiteral("cd"), codigo);
    if (!l)
        return std::nullopt;
    return l->value(QString::fromLatin1(coluna)).toString().trimmed();
}

}  // namespace

std::optional<QString> pacienteporcodbarra(const QSqlDatabase& bd, const QString& codbarra)
{
    QString t = codbarra.trimmed();
    // Leading zeros are dropped but one character is always kept: "000120" becomes "120" and "000"
    // becomes "0", matching how `pc_codbarra` is compared as text.
    while (t.size() > 1 && t.startsWith(QLatin1Char('0')))
        t.remove(0, 1);
    // A blank code gives nullopt without reaching the database.
    if (t.isEmpty())
        return std::nullopt;
    const auto l =
        primeira(bd, QStringLiteral("select * from cdpac where pc_codbarra = :mat"), QStringLiteral("mat"), t);
    if (!l)
        return std::nullopt;
    return l->value(QStringLiteral("pc_mat")).toString().trimmed();
}

std::optional<QVariantMap> lepacientereq(const QSqlDatabase& bd, const QString& mat)
{
    return primeira(bd, QStringLiteral("select * from cdpac where pc_mat = :mat"), QStringLiteral("mat"), mat);
}

QString ultimarequisicao(const QSqlDatabase& bd)
{
    // A read of its own, read-only: no write transaction to commit on every opening.
    db::Preparada q(bd, QStringLiteral("select max(rq_codigo) as ultima from cdrequisicao"));
    const QList<QVariantMap> l = q.rows({});
    return zerosesquerda(l.isEmpty() ? QString() : l.first().value(QStringLiteral("ultima")).toString(), 6);
}

std::optional<QString> nomepostocoleta(const QSqlDatabase& bd, const QString& codigo)
{
    return nome(bd, QStringLiteral("select * from cdpostocoleta where ptcol_codigo = :cd"), codigo, "ptcol_nome");
}

std::optional<QString> nomegrupo(const QSqlDatabase& bd, const QString& codigo)
{
    return nome(bd, QStringLiteral("select * from cdgrupoexames where gex_codigo = :cd"), codigo, "gex_nome");
}

// The code is trimmed before binding. `grupo` is true only when `cid_as` reads exactly "S" after
// trimming.
std::optional<Diagnostico> lediagnostico(const QSqlDatabase& bd, const QString& codigo)
{
    const auto l = primeira(bd, QStringLiteral("select * from cddiag where cid_codigo = :cd"), QStringLiteral("cd"),
                            codigo.trimmed());
    if (!l)
        return std::nullopt;
    return Diagnostico{l->value(QStringLiteral("cid_nome")).toString().trimmed(),
                       l->value(QStringLiteral("cid_as")).toString().trimmed() == QLatin1String("S")};
}

std::optional<QString> nomecontato(const QSqlDatabase& bd, const QString& registro, const QString& tipo)
{
    bool ok = false;
    // The register must read as a whole number (" 42 " gives 42). Blank or non-numeric text gives
    // nullopt without a query.
    const int n = registro.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    // An empty `tipo` drops the kind filter, so a register of any kind matches.
    db::Query q(bd, tipo.isEmpty() ? QStringLiteral("select ct_nome from cdcontatos where ct_registro = :reg")
                                   : QStringLiteral("select ct_nome from cdcontatos where ct_registro = :reg and "
                                                    "ct_tipo = :tp"));
    q.bind(QStringLiteral("reg"), n);
    if (!tipo.isEmpty())
        q.bind(QStringLiteral("tp"), tipo);
    if (!q.first())
        return std::nullopt;
    return q.str(QStringLiteral("ct_nome")).trimmed();
}

std::optional<ProntuarioExame> prontuarioexame(const QSqlDatabase& bd, const QString& pront, const QString& conv)
{
    db::Query q(bd, QStringLiteral("select * from cdprt where pc_pront = :pc"));
    q.bind(QStringLiteral("pc"), pront);
    if (!q.first())
        return std::nullopt;
    ProntuarioExame r;
    // Name, " Adm: ", admission date and admission hour, as the label beside the field shows them.
    r.rotulo = q.str(QStringLiteral("pc_nome")) + QStringLiteral(" Adm: ") +
               text::dateText(q.date(QStringLiteral("pc_dtadm"))) + QLatin1Char(' ') +
               q.str(QStringLiteral("pc_hradm"));
    // A date counts as filled only when it is valid and differs from `text::kNoDate`, the value a
    // blank date column reads as.
    const auto datapreenchida = [&](const char* c) {
        const QDate d = q.date(QString::fromLatin1(c));
        return d.isValid() && d != text::kNoDate;
    };
    if (datapreenchida("pc_dtalta"))
        r.recusas << texc("Este Prontuário teve alta \rImpossível o registro do exame para este prontuário");
    if (datapreenchida("pc_dtsaida"))
        r.recusas << texc(
            "Este Prontuário teve saiu do hospital \rImpossível o registro do exame para este prontuário");
    // Both insurer codes are compared trimmed. Every refusal that applies is collected, so a
    // discharged stay under another insurer yields two messages.
    if (conv.trimmed() != q.str(QStringLiteral("pc_conv")).trimmed())
        r.recusas << texc(
            "Convênio selecionado diferente do convênio do prontuário\rimpossível o registro do exame para "
            "este prontuário");
    return r;
}

QList<QVariantMap> pacientespornome(const QSqlDatabase& bd, const QString& texto)
{
    // A prefix match on the name, so an empty text matches every patient, ordered by name.
    return db::rows(bd, QStringLiteral("select * from cdpac where pc_nome starting with  :pesquisa order by pc_nome"),
                    {{QStringLiteral("pesquisa"), texto}});
}

QString sqlrequisicoesdopaciente()
{
    // The doctor and insurer are joined in the where clause, so a requisition whose doctor or
    // insurer row is missing is left out. Rows run by date descending and, within a day, by time
    // ascending.
    return QStringLiteral(
        "select rq_codigo, rq_data, rq_hora, cv_nome, rp_nome, rq_usuario from cdrequisicao, cdresp, cdconv\n"
        "where rq_codigo is not null and rq_medico = rp_codigo and rq_conv = cv_codigo and "
        "rq_mat = :mat\n"
        "and rq_data between :data1 and :data2 \n"
        "order by rq_data desc,rq_hora ");
}

int RequisicoesDoPaciente::le(const QSqlDatabase& bd, const QString& mat, const QDate& inicio, const QDate& fim)
{
    // Kept in the order of `Campo`, since `m_posicao[c]` is filled from `kNomes[c]`.
    static constexpr const char* kNomes[NCAMPOS] = {"rq_codigo", "rq_data", "rq_hora",
                                                    "cv_nome",   "rp_nome", "rq_usuario"};
    db::Linhas linhas =
        m_preparadas(bd, sqlrequisicoesdopaciente())
            .linhas({{QStringLiteral("mat"), mat}, {QStringLiteral("data1"), inicio}, {QStringLiteral("data2"), fim}});
    // The fields by their names, once a read: the rows are read by position.
    for (int c = 0; c < NCAMPOS; ++c)
        m_posicao[c] = linhas.coluna(QString::fromLatin1(kNomes[c]));
    // The held rows are replaced only after the read has returned, so a thrown `db::DbError`
    // leaves the previous rows and positions as they were.
    m_linhas = std::move(linhas);
    return int(m_linhas.size());
}

}  // namespace requisicao
