/*
 * Builds the text lines of the attendance summary for a period, optionally for one physician. The
 * input is checked first, then the server counts the visits per physician and insurer. The rows
 * are then walked in order: one line per insurer, a total line and a blank line each time the
 * physician changes, and a final period total. When no rows come back, a notice of no attendance
 * replaces the detail.
 */
#include "frontdesk/regras/resumoatend.h"

#include "foundation/regras/funcoes.h"
#include "platform/db/query.h"

#include <stdexcept>

QStringList linhasresumoatendimento(const QSqlDatabase& bd, const QString& medicodado, const QDate& inicio,
                                    const QDate& fim)
{
    if (!inicio.isValid() || !fim.isValid())
        throw std::invalid_argument("the period's days are not dates");
    QString medico = medicodado.trimmed();
    // Every character must be a digit; an empty code passes and leaves the physician filter out. A
    // code such as "12" becomes "0012".
    for (QChar c : medico)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            throw std::invalid_argument("the physician's code is not a number");
    if (!medico.isEmpty())
        medico = zerosesquerda(medico, 4);
    // Counted by the server: a busy period holds far more visits than lines.
    QString sql = QStringLiteral(
        "select rp_codigo, rp_nome, cv_codigo, cv_nome, count(*) as qtde from cdhistp, cdresp, cdconv "
        "where hp_medico = rp_codigo and hp_conv = cv_codigo and ");
    // Parameters are collected alongside the text, so the physician's placeholder is bound only
    // when the filter was added.
    QList<std::pair<QString, QVariant>> p;
    if (!medico.isEmpty()) {
        sql += QStringLiteral("hp_medico = :md and ");
        p.append({QStringLiteral("md"), medico});
    }
    // The period includes both end days. Ordering by name then code keeps each physician's rows
    // adjacent, which the loop's change test depends on.
    sql += QStringLiteral(
        "hp_cr in ('C', 'U', 'R') and hp_data between :di and :df "
        "group by rp_nome, rp_codigo, cv_nome, cv_codigo order by rp_nome, rp_codigo, cv_nome, cv_codigo");
    p.append({QStringLiteral("di"), inicio});
    p.append({QStringLiteral("df"), fim});
    db::Query q(bd, sql);
    for (const auto& [nome, v] : p)
        q.bind(nome, v);
    q.exec();

    // Counts are zero-filled to five digits, so 9 prints as "00009".
    auto qtde = [](qint64 n) { return zerosesquerda(QString::number(n), 5); };
    QStringList linhas;
    qint64 total = 0, domedico = 0;
    QString codigo, nome;
    bool algum = false;
    // The total line uses `nome` before the next row overwrites it, so it names the physician just
    // finished.
    auto fechamedico = [&] {
        linhas << espacosdireita(nome, 25) + QStringLiteral(" ") + QStringLiteral("total:       ") +
                      QStringLiteral(" ") + qtde(domedico)
               << QStringLiteral(" ");
    };
    while (q.next()) {
        const QString cod = q.value(QStringLiteral("rp_codigo")).toString();
        // A new physician code closes the previous physician's block and restarts the
        // per-physician count.
        if (algum && cod != codigo) {
            fechamedico();
            domedico = 0;
        }
        algum = true;
        codigo = cod;
        nome = q.value(QStringLiteral("rp_nome")).toString();
        const qint64 n = q.value(QStringLiteral("qtde")).toLongLong();
        linhas << espacosdireita(nome, 25) + QStringLiteral(" ") +
                      espacosdireita(q.value(QStringLiteral("cv_nome")).toString(), 13) + QStringLiteral(" ") + qtde(n);
        domedico += n;
        total += n;
    }
    // Example: one physician with 3 and 2 visits under two insurers, and another with 4, give five
    // detail and total lines. These are followed by a blank line and a period total of 00009.
    if (algum)
        fechamedico();
    else
        linhas << QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral(" ")
               << QString::fromUtf8("       NÃO HOUVE ATENDIMENTO NESTE PERÍODO ");
    linhas << QStringLiteral(" ")
           << espacosdireita(QStringLiteral("Total do Período:"), 25) + QStringLiteral(" ") +
                  QString(13, QLatin1Char(' ')) + QStringLiteral(" ") + qtde(total);
    return linhas;
}
