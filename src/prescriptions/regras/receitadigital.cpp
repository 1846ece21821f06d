/*
 * Stores and looks up the PDF models of digital prescriptions in cdreceitapdf, keyed by
 * professional and kind, with a default model kept under the code "0000". modelo looks for the
 * professional's own model before the default. podealterar is the session check that goes with
 * gravamodelo and excluimodelo. checanome turns a text into a file-name stem.
 */
#include "prescriptions/regras/receitadigital.h"

#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"

namespace receitadigital {

bool ehpdf(const QByteArray& dados) { return dados.startsWith("%PDF-"); }

QString checanome(const QString& texto)
{
    // NFD splits an accented letter into its base letter plus a non-spacing mark, so dropping the
    // marks keeps the base: "José M." gives "JOSE_M_".
    QString t = texto.normalized(QString::NormalizationForm_D);
    QString r;
    for (const QChar c : t) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        if (c.unicode() < 128 && (c.isLetterOrNumber()))
            r += c;
        else
            r += QLatin1Char('_');
    }
    r = r.toUpper();
    return r.isEmpty() ? QStringLiteral("_") : r;
}

std::optional<QByteArray> modelo(const QString& medico, const QString& tipo)
{
    // The professional's code is tried first; the first row found wins.
    for (const QString& m : {medico, QStringLiteral("0000")}) {
        const auto linhas = db::rows(DM().bdqhm(),
                                     QStringLiteral("select pdf_arquivo from cdreceitapdf where pdf_medico = :aa and "
                                                    "pdf_tipo = :tp"),
                                     {{QStringLiteral("aa"), m}, {QStringLiteral("tp"), tipo}});
        if (!linhas.isEmpty())
            return linhas.first().value(QStringLiteral("pdf_arquivo")).toByteArray();
    }
    return std::nullopt;
}

bool podealterar(const QString& medico)
{
    const Sessao& s = sessao();
    // usresp must be non-empty, so a session without a professional code never matches an empty
    // medico.
    return s.usadm == QLatin1String("S") || (!s.usresp.isEmpty() && s.usresp == medico);
}

void gravamodelo(const QString& medico, const QString& tipo, const QByteArray& pdf)
{
    db::Transaction t(DM().bdqhm());
    // The delete and the insert share one transaction, which keeps a single row per professional
    // and kind.
    db::execute(DM().bdqhm(), QStringLiteral("delete from cdreceitapdf where pdf_medico = :aa and pdf_tipo = :ssa"),
                {{QStringLiteral("aa"), medico}, {QStringLiteral("ssa"), tipo}});
    db::execute(DM().bdqhm(),
                QStringLiteral("insert into cdreceitapdf (pdf_medico, pdf_tipo, pdf_arquivo) values (:aa, :a2, :a4)"),
                {{QStringLiteral("aa"), medico}, {QStringLiteral("a2"), tipo}, {QStringLiteral("a4"), pdf}});
    t.commit();
}

bool excluimodelo(const QString& medico, const QString& tipo)
{
    db::Transaction t(DM().bdqhm());
    const int n =
        db::execute(DM().bdqhm(), QStringLiteral("delete from cdreceitapdf where pdf_medico = :aa and pdf_tipo = :ssa"),
                    {{QStringLiteral("aa"), medico}, {QStringLiteral("ssa"), tipo}});
    t.commit();
    // n counts the deleted rows; it is 0 when the professional had no model of that kind.
    return n > 0;
}

}  // namespace receitadigital
