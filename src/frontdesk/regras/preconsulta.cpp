/*
 * Composes the pre-consultation text from the typed fields and the risk-factor boxes, and stores
 * it as one row keyed by patient, physician and day. textopreconsulta builds the text with no
 * database access. gravapreconsulta checks its arguments, inserts inside a transaction, and after
 * a failed insert looks the key up again: a row stored meanwhile is reported as JaRealizada, and
 * any other failure is rethrown.
 */
#include "frontdesk/regras/preconsulta.h"

#include "platform/db/query.h"
#include "platform/text/windows1252.h"

#include <QStringList>
#include <stdexcept>

QString textopreconsulta(const Preconsulta& p)
{
    const auto& a = p.campos;
    QStringList linhas;
    // A line is added only when field `i` is filled; the other fields in the same line go in as
    // typed. An empty "Peso" therefore also drops "Altura", even when Altura is filled.
    auto item = [&](int i, const QString& linha) {
        if (!a[size_t(i)].isEmpty())
            linhas << linha;
    };
    item(0, QStringLiteral("Peso: ") + a[0] + QStringLiteral(" Altura: ") + a[1]);
    item(2, QStringLiteral("P.A.: ") + a[2] + QStringLiteral(" x ") + a[3] + QStringLiteral(" mmHg"));
    item(4, QStringLiteral("FC: ") + a[4] + QStringLiteral(" bpm"));
    item(5, QStringLiteral("Temp.: ") + a[5]);
    item(6, QStringLiteral("Pressão: ") + a[6]);
    // Indexed in step with p.fatores, and both have six entries. Each checked box appends its
    // name, trailing comma included, with no space: b1 and b3 checked give "Fatores de risco:
    // Diabetes,Obesidade,".
    static const char* const kFatores[] = {"Diabetes,",     "Tabagismo,", "Obesidade,",
                                           "Sedentarismo,", "Stress,",    "Hipertensão,"};
    QString fatores;
    for (size_t i = 0; i < p.fatores.size(); ++i)
        if (p.fatores[i])
            fatores += QString::fromUtf8(kFatores[i]);
    if (!fatores.isEmpty())
        linhas << QStringLiteral("Fatores de risco: ") + fatores;
    item(7, QStringLiteral("Exames Ant.: ") + a[7]);
    item(8, QStringLiteral("Cirurgias: ") + a[8]);
    item(9, QStringLiteral("Alergias: ") + a[9]);
    item(10, QStringLiteral("Medicação: ") + a[10]);
    item(11, QStringLiteral("Observações: ") + a[11]);
    // The lines are joined before the single text::toWindows1252 call, so nothing filled gives an
    // empty text.
    return text::toWindows1252(linhas.join(QStringLiteral("\r\n")));
}

namespace {

bool existe(const QSqlDatabase& bd, const QString& mat, const QDate& data, const QString& medico)
{
    // True when at least one row has this patient, day and physician; `first 1` stops after one.
    return !db::rows(bd,
                     QStringLiteral("select first 1 pre_mat from cdpreconsulta where pre_mat = :mt and pre_data = :dt "
                                    "and pre_medico = :md"),
                     {{QStringLiteral("mt"), mat}, {QStringLiteral("dt"), data}, {QStringLiteral("md"), medico}})
                .isEmpty();
}

}  // namespace

ResultadoPreconsulta gravapreconsulta(const QSqlDatabase& bd, const QString& mat, const QDate& data,
                                      const QString& medico, const QString& usuario, const QString& texto)
{
    // Checked before any transaction is opened, so a bad argument writes nothing and never reaches
    // the database.
    if (!data.isValid() || mat.trimmed().isEmpty() || medico.trimmed().isEmpty())
        throw std::invalid_argument("a pre-consultation needs its patient, physician and day");
    try {
        db::Transaction t(bd);
        db::execute(bd,
                    QStringLiteral("insert into cdpreconsulta (pre_mat,pre_data,pre_medico,pre_usuario,pre_texto) "
                                   " values (:c1,:c2,:c3,:c4,:c5)"),
                    {{QStringLiteral("c1"), mat},
                     {QStringLiteral("c2"), data},
                     {QStringLiteral("c3"), medico},
                     {QStringLiteral("c4"), usuario},
                     {QStringLiteral("c5"), texto}});
        // The commit is reached only when the insert succeeded.
        t.commit();
    } catch (const db::DbError&) {
        // The unique key refused a row that another workstation stored after the desk's check.
        if (data.isValid() && existe(bd, mat, data, medico))
            return ResultadoPreconsulta::JaRealizada;
        // With no matching row, the failure was something other than the duplicate key, so it
        // propagates unchanged.
        throw;
    }
    return ResultadoPreconsulta::Gravada;
}
