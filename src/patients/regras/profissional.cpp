/*
 * Reads and writes the professional rows of `cdresp` for the registry window. A read fills a
 * Profissional and records the columns as read in `lida`. The checks normalise and test its
 * fields. The save, the further-data update and the delete each run in one transaction. Updates
 * and deletes append `lida`'s condition to their statement and bind its values, so they act only
 * while the row still holds what was read. comolidaouausente turns a refusal into LinhaAlterada
 * unless no row remains under the code. The save rereads what it wrote, so the next save is
 * guarded against that state.
 */
#include "patients/regras/profissional.h"

#include "foundation/regras/alterada.h"
#include "foundation/regras/cadastros.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "platform/db/query.h"

#include <stdexcept>

namespace {

// The percentage fields in the order the checks read them.
struct Percentual {
    // Pointer to the Profissional field that holds the typed text; `coluna` is the column a failed
    // check names for the focus.
    QString Profissional::*campo;
    const char* coluna;
};
// The order here decides which bad percentage is reported first: rp_perc, then rp_percconsconv,
// then rp_percexm.
constexpr Percentual kPercentuais[] = {
    {&Profissional::rp_perc, "rp_perc"},
    {&Profissional::rp_percconsconv, "rp_percconsconv"},
    {&Profissional::rp_percexm, "rp_percexm"},
};

// The message for a percentage that is not a number, or "". A percentage has no thousands, so
// "1.250" is refused too rather than read as one thousand two hundred and fifty.
QString percentualinvalido(const QString& texto)
{
    if (!lenumerovalido(texto) || texto.contains(QLatin1Char('.')))
        return numeroinvalido(texto);
    return QString();
}

// Parses a percentage. A refused text throws std::invalid_argument carrying the same message the
// checks would show, so a save that skips verificaprofissional still refuses it.
double lepercentual(const QString& texto)
{
    const QString m = percentualinvalido(texto);
    if (!m.isEmpty())
        throw std::invalid_argument(m.toStdString());
    return lenumero(texto);
}

}  // namespace

// Only the five listed columns are read. The other fields stay empty and `lida` stays empty, so
// these entries serve lists, not a guarded save.
QList<Profissional> profissionaispornome()
{
    QList<Profissional> l;
    db::Query q(DM().bdqhm(),
                QStringLiteral("select rp_codigo,rp_nome,rp_crm,rp_cpf,rp_fone from cdresp order by rp_nome"));
    q.exec();
    while (q.next()) {
        Profissional p;
        p.rp_codigo = q.str(QStringLiteral("rp_codigo"));
        p.rp_nome = q.str(QStringLiteral("rp_nome"));
        p.rp_crm = q.str(QStringLiteral("rp_crm"));
        p.rp_cpf = q.str(QStringLiteral("rp_cpf"));
        p.rp_fone = q.str(QStringLiteral("rp_fone"));
        l << p;
    }
    return l;
}

namespace {

// The sixteen columns, all but rp_codigo, that leprofissional records as read and
// gravaprofissional rereads after a write. Both use this one list, so the guard compares the same
// columns it recorded.
const QStringList& colunasprofissional()
{
    static const QStringList c = {QStringLiteral("rp_nome"),    QStringLiteral("rp_end"),
                                  QStringLiteral("rp_bairro"),  QStringLiteral("rp_cidade"),
                                  QStringLiteral("rp_fone"),    QStringLiteral("rp_crm"),
                                  QStringLiteral("rp_cpf"),     QStringLiteral("rp_status"),
                                  QStringLiteral("rp_espec"),   QStringLiteral("rp_perc"),
                                  QStringLiteral("rp_percexm"), QStringLiteral("rp_obs"),
                                  QStringLiteral("rp_conta"),   QStringLiteral("rp_cep"),
                                  QStringLiteral("rp_uf"),      QStringLiteral("rp_percconsconv")};
    return c;
}

// A guarded statement on a professional's row: refused when another workstation changed the row
// since it was read, or holds it; one deleted meanwhile leaves nothing to keep either.
void comolidaouausente(const QSqlDatabase& bd, db::Query& q, const QString& codigo, const char* mensagem)
{
    // When gravacomolida throws LinhaAlterada, the count below decides what happens. If a row
    // remains under the code, the exception is rethrown. If none remains, it is dropped and the
    // call returns normally, so an update or delete of a row deleted elsewhere ends without error.
    try {
        db::gravacomolida(q, mensagem, db::ALGUMA_LINHA);
    } catch (const db::LinhaAlterada&) {
        if (db::scalar(bd, QStringLiteral("select count(*) from cdresp where rp_codigo = :cd"),
                       {{QStringLiteral("cd"), codigo}})
                .toInt() > 0)
            throw;
    }
}

}  // namespace

std::optional<Profissional> leprofissional(const QString& rp_codigo)
{
    // nullopt here means cadastro::medico found no row for the code.
    const std::optional<cadastro::Registro> r = cadastro::medico(rp_codigo);
    if (!r)
        return std::nullopt;
    auto t = [&](const char* c) { return r->texto(QLatin1String(c)); };
    // Numbers become text as the window shows them: up to ten significant digits with a decimal
    // comma, so 12.5 becomes "12,5". A null column becomes an empty text, which
    // verificaprofissional later turns into "0".
    auto num = [&](const char* c) {
        const QString coluna = QLatin1String(c);
        return r->nulo(coluna)
                   ? QString()
                   : QString::number(r->numero(coluna), 'g', 10).replace(QLatin1Char('.'), QLatin1Char(','));
    };
    Profissional p;
    p.rp_codigo = t("rp_codigo");
    p.rp_nome = t("rp_nome");
    p.rp_end = t("rp_end");
    p.rp_bairro = t("rp_bairro");
    p.rp_cidade = t("rp_cidade");
    p.rp_fone = t("rp_fone");
    p.rp_crm = t("rp_crm");
    p.rp_cpf = t("rp_cpf");
    p.rp_status = t("rp_status");
    p.rp_espec = t("rp_espec");
    p.rp_perc = num("rp_perc");
    p.rp_percexm = num("rp_percexm");
    p.rp_percconsconv = num("rp_percconsconv");
    p.rp_obs = t("rp_obs");
    p.rp_conta = t("rp_conta");
    p.rp_cep = t("rp_cep");
    p.rp_uf = t("rp_uf");
    // Records the sixteen columns as they stand in the row just read; a later update or delete of
    // this professional is guarded by these values.
    p.lida = db::ComoLida(colunasprofissional(), r->campos());
    return p;
}

std::optional<FalhaProfissional> verificaprofissional(Profissional& p)
{
    // A missing name points the focus at the rp_codigo column's field, not at the name.
    if (p.rp_nome.trimmed().isEmpty())
        return FalhaProfissional{QStringLiteral("Informe o nome !"), QStringLiteral("rp_codigo")};
    if (p.rp_espec.trimmed().isEmpty())
        return FalhaProfissional{QStringLiteral("Informe a especialidade !"), QString()};
    // Each empty percentage is set to "0" in `p` itself, all three before any is checked, so the
    // caller sees the zeros even when a later check fails.
    for (const Percentual& c : kPercentuais) {
        QString& v = p.*c.campo;
        if (v.trimmed().isEmpty())
            v = QStringLiteral("0");
    }
    // Returns the first invalid percentage in kPercentuais order with its column. For example, an
    // rp_percconsconv of "1.5" is reported before a bad rp_percexm.
    for (const Percentual& c : kPercentuais) {
        const QString m = percentualinvalido(p.*c.campo);
        if (!m.isEmpty())
            return FalhaProfissional{m, QLatin1String(c.coluna)};
    }
    return std::nullopt;
}

void gravaprofissional(Profissional& p, const std::function<void()>& depois)
{
    // Read before the transaction: a percentage that is not a number writes nothing.
    const double perc = lepercentual(p.rp_perc);
    const double percexm = lepercentual(p.rp_percexm);
    const double percconv = lepercentual(p.rp_percconsconv);
    const QSqlDatabase bd = DM().bdqhm();
    db::Transaction t(bd);
    // A code made only of blanks counts as none and takes the insert path.
    QString codigo = p.rp_codigo.trimmed();
    const bool novo = codigo.isEmpty();
    QString sql;
    if (!novo) {
        // lida.condicao() appends the guard to the where clause; its parameters are bound by
        // lida.liga after the column values.
        sql =
            QStringLiteral(
                "update cdresp set rp_nome = :c1,rp_end = :c2,rp_bairro = :c3,rp_cidade = :c4,rp_fone = :c5,"
                "rp_crm = :c6,rp_cpf = :c7,rp_status = :c8,rp_espec = :c9,rp_perc = :c10,rp_percexm = :c11,"
                "rp_obs = :c12,rp_conta = :c13,rp_cep = :c14,rp_uf = :c15,rp_percconsconv = :c16 where rp_codigo = :cd") +
            p.lida.condicao();
    } else {
        // An empty table starts at 0001.
        const QVariant maior = db::scalar(bd, QStringLiteral("select max(rp_codigo) from cdresp"));
        // The next code is the largest stored code read as a number, plus one, padded to four
        // digits: a largest "0041" gives 41 + 1 = 42, written "0042".
        codigo = zerosesquerda(QString::number(maior.toString().trimmed().toInt() + 1), 4);
        sql = QStringLiteral(
            "insert into cdresp (rp_codigo,rp_nome,rp_end,rp_bairro,rp_cidade,rp_fone,rp_crm,rp_cpf,rp_status,"
            "rp_espec,rp_perc,rp_percexm,rp_obs,rp_conta,rp_cep,rp_uf,rp_percconsconv) values (:cd,:c1,:c2,:c3,"
            ":c4,:c5,:c6,:c7,:c8,:c9,:c10,:c11,:c12,:c13,:c14,:c15,:c16)");
    }
    db::Query q(bd, sql);
    // Both statements use the same names :c1 to :c16 and :cd, so one list binds either. The
    // percentages go in as the numbers parsed above, the other fields as typed.
    for (const auto& [nome, valor] : std::initializer_list<std::pair<const char*, QVariant>>{{"c1", p.rp_nome},
                                                                                             {"c2", p.rp_end},
                                                                                             {"c3", p.rp_bairro},
                                                                                             {"c4", p.rp_cidade},
                                                                                             {"c5", p.rp_fone},
                                                                                             {"c6", p.rp_crm},
                                                                                             {"c7", p.rp_cpf},
                                                                                             {"c8", p.rp_status},
                                                                                             {"c9", p.rp_espec},
                                                                                             {"c10", perc},
                                                                                             {"c11", percexm},
                                                                                             {"c12", p.rp_obs},
                                                                                             {"c13", p.rp_conta},
                                                                                             {"c14", p.rp_cep},
                                                                                             {"c15", p.rp_uf},
                                                                                             {"c16", percconv},
                                                                                             {"cd", codigo}})
        q.bind(QString::fromLatin1(nome), valor);
    if (!novo) {
        // Binds the values of the condition appended to the update.
        p.lida.liga(q);
        // A row saved elsewhere since it was read is left as saved there.
        comolidaouausente(bd, q, codigo, MSG_PROFISSIONAL_ALTERADO);
    } else {
        // An insert runs without a guard, since it has no earlier read to compare with.
        q.exec();
    }
    // Rereads the row inside the same transaction, before `depois` runs, so `escrito` holds the
    // values just written.
    const db::ComoLida escrito =
        db::ComoLida::le(bd, QStringLiteral("cdresp"), QStringLiteral("rp_codigo"), codigo, colunasprofissional());
    // `depois` writes under the same transaction. If it throws, commit is not reached and `p`
    // keeps its old code and `lida`.
    if (depois)
        depois();
    t.commit();
    // `p` changes only after commit succeeds. An empty reread leaves the previous `lida` in place.
    p.rp_codigo = codigo;
    if (!escrito.vazia())
        p.lida = escrito;
}

// The fourteen further-data columns. None of them is in colunasprofissional, so this guard and the
// main record's guard compare different columns of the same row.
db::ComoLida infolida(const QVariantMap& campos)
{
    static const QStringList c = {QStringLiteral("rp_mae"),      QStringLiteral("rp_pai"),
                                  QStringLiteral("rp_ident"),    QStringLiteral("rp_conjuge"),
                                  QStringLiteral("rp_outespec"), QStringLiteral("rp_dtnascto"),
                                  QStringLiteral("rp_ecivil"),   QStringLiteral("rp_natural"),
                                  QStringLiteral("rp_celular"),  QStringLiteral("rp_texto1"),
                                  QStringLiteral("rp_texto2"),   QStringLiteral("rp_texto3"),
                                  QStringLiteral("rp_texto4"),   QStringLiteral("rp_carimbo")};
    return db::ComoLida(c, campos);
}

void gravainfoprofissional(const QString& rp_codigo, const InfoProfissional& i)
{
    const QSqlDatabase bd = DM().bdqhm();
    db::Transaction tr(bd);
    db::Query q(bd, QStringLiteral("update cdresp set rp_mae = :mae,rp_pai = :pai,rp_ident = :ident,"
                                   "rp_conjuge = :conjuge,rp_outespec = :outespec,rp_dtnascto = :dtnascto,"
                                   "rp_ecivil = :ecivil,rp_natural = :natural,rp_celular = :celular,"
                                   "rp_texto1 = :texto1,rp_texto2 = :texto2,rp_texto3 = :texto3,rp_texto4 = :texto4,"
                                   "rp_carimbo = :carimbo where rp_codigo = :codigo") +
                        i.lida.condicao());
    // An invalid date binds a typed null QDate, so the column is written as null. The stamp is cut
    // to 250 characters before binding.
    for (const auto& [nome, valor] : std::initializer_list<std::pair<const char*, QVariant>>{
             {"mae", i.rp_mae},
             {"pai", i.rp_pai},
             {"ident", i.rp_ident},
             {"conjuge", i.rp_conjuge},
             {"outespec", i.rp_outespec},
             {"dtnascto", i.rp_dtnascto.isValid() ? QVariant(i.rp_dtnascto) : QVariant(QMetaType::fromType<QDate>())},
             {"ecivil", i.rp_ecivil},
             {"natural", i.rp_natural},
             {"celular", i.rp_celular},
             {"texto1", i.rp_texto1},
             {"texto2", i.rp_texto2},
             {"texto3", i.rp_texto3},
             {"texto4", i.rp_texto4},
             {"carimbo", i.rp_carimbo.left(250)},
             {"codigo", rp_codigo}})
        q.bind(QString::fromLatin1(nome), valor);
    i.lida.liga(q);
    // A refusal throws LinhaAlterada with MSG_INFOPROFISSIONAL_ALTERADA. A professional with no
    // row left writes nothing and returns normally.
    comolidaouausente(bd, q, rp_codigo, MSG_INFOPROFISSIONAL_ALTERADA);
    tr.commit();
}

void excluiprofissional(const QString& rp_codigo, const db::ComoLida& lida)
{
    const QSqlDatabase bd = DM().bdqhm();
    db::Transaction tr(bd);
    // The guard condition lets the delete act only while the row matches `lida`. A professional
    // already deleted elsewhere ends without error through comolidaouausente.
    db::Query q(bd, QStringLiteral("delete from cdresp where rp_codigo = :cd") + lida.condicao());
    q.bind(QStringLiteral("cd"), rp_codigo);
    lida.liga(q);
    comolidaouausente(bd, q, rp_codigo, MSG_PROFISSIONAL_ALTERADO);
    tr.commit();
}
