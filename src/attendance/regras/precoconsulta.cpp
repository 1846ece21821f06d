/*
 * Prices a consultation from the insurer row and the physician's own price for that insurer, and
 * counts the insurer's return period from the patient's last consultation to a given day;
 * mensagemretorno words the warning from the days left.
 */
#include "attendance/regras/precoconsulta.h"

#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"

#include <algorithm>

std::optional<int> diasretorno(const QString& periodo, const QDate& ultcon, const QDate& hoje)
{
    if (!ultcon.isValid() || ultcon == text::kNoDate || periodo.trimmed().isEmpty())
        return std::nullopt;
    bool ok = false;
    const int dias = periodo.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    // A last consultation dated after today counts as today's.
    const int passados = int(std::max<qint64>(0, ultcon.daysTo(hoje)));
    // Example: with a period of "30" and a last consultation 10 days before hoje, the result is 30
    // - 10 = 20; at 30 days before it is 0, the last day; at 31 days before there is nothing.
    if (passados > dias)
        return std::nullopt;
    return dias - passados;
}

std::optional<PrecoConsulta> precoconsulta(const QString& conv, const QString& medico, const QDate& ultcon,
                                           const QDate& hoje)
{
    db::Query cv(DM().bdqhm(), QStringLiteral("select CV_VALOR, CV_VALIDCONS from cdconv where cv_codigo = :cd"));
    cv.bind(QStringLiteral("cd"), conv);
    if (!cv.first())
        return std::nullopt;
    PrecoConsulta r;
    const text::Decimal valorconv = text::Decimal::fromVariant(cv.value(QStringLiteral("CV_VALOR")));
    r.preco = valorconv;
    db::Query pr(DM().bdqhm(),
                 QStringLiteral("select prc_conv,prc_medico,prc_valor,cv_nome,rp_nome "
                                " from cdprecoconsulta,cdconv,cdresp where prc_conv = cv_codigo and  prc_medico = rp_codigo "
                                " and prc_conv = :cv and prc_medico = :md"));
    pr.bind(QStringLiteral("cv"), conv).bind(QStringLiteral("md"), medico);
    if (pr.first())
        r.preco = text::Decimal::fromVariant(pr.value(QStringLiteral("prc_valor")));
    // A physician row priced at 0 falls back to the insurer's value, the same as when there is no
    // row.
    if (r.preco.isZero())
        r.preco = valorconv;
    const QString periodo = cv.str(QStringLiteral("CV_VALIDCONS"));
    r.diasretorno = diasretorno(periodo, ultcon, hoje);
    bool inteiro = false;
    // The period is parsed again only to tell a period that is not a whole number from one already
    // past, since diasretorno returns nothing for both.
    periodo.trimmed().toInt(&inteiro);
    r.contouperiodo = inteiro && ultcon.isValid() && ultcon != text::kNoDate;
    return r;
}

QString mensagemretorno(int diasrestantes)
{
    return QStringLiteral("Esta consulta deverá ser RETORNO") + QLatin1Char('\n') + QStringLiteral("Falta(m) ") +
           zerosesquerda(QString::number(diasrestantes), 3) +
           QStringLiteral(" dia(s) para terminar a validade da consulta !");
}
