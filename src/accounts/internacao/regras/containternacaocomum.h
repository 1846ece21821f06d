#pragma once
// What the stay statement's sheets share: the columns their statements read, how they read a row's
// columns and label a stock group.
#include "foundation/regras/funcoes.h"
#include "platform/db/linhas.h"
#include "platform/text/dates.h"
#include "platform/text/decimal.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

#include <iterator>

namespace containt {

// The select list of a statement from its columns' names, in the order their positions are named.
template <std::size_t N>
QString listacolunas(const char* const (&nomes)[N])
{
    QString r;
    for (const char* n : nomes) {
        if (!r.isEmpty())
            r += QStringLiteral(", ");
        r += QString::fromLatin1(n);
    }
    return r;
}

// A stay's movement rows (cdmvfinc with its service, professional and insurer), by position.
namespace mov {
enum : int {
    mv_serv,
    mv_data,
    mv_qtde,
    mv_valor,
    mv_medico,
    mv_proced,
    mv_cobconv,
    mv_usuario,
    mv_ccusto,
    mv_medicocredenciado,
    sv_tpe,
    sv_nome,
    sv_classif,
    rp_nome,
    rp_conta,
    rp_espec,
    rp_crm,
    rp_cpf,
    rp_cidade,
    rp_end,
    rp_fone,
    cv_tabtax,
    cv_tabprf,
    colunas
};
// The professional's row holds blobs that every line would carry: only these columns are read.
inline const char* const nomes[] = {"mv_serv",   "mv_data",    "mv_qtde",    "mv_valor",  "mv_medico",
                                    "mv_proced", "mv_cobconv", "mv_usuario", "mv_ccusto", "mv_medicocredenciado",
                                    "sv_tpe",    "sv_nome",    "sv_classif", "rp_nome",   "rp_conta",
                                    "rp_espec",  "rp_crm",     "rp_cpf",     "rp_cidade", "rp_end",
                                    "rp_fone",   "cv_tabtax",  "cv_tabprf"};
static_assert(std::size(nomes) == colunas);
}  // namespace mov

// A stay's stock exits (cdmvitem with its item), by position.
namespace sai {
enum : int {
    mv_item,
    mv_ccusto,
    mv_tiposip,
    mv_laborat,
    mv_qtde,
    mv_vlpv,
    mv_dtlanc,
    mv_usuario,
    it_referencia,
    it_nome,
    it_unid,
    colunas
};
inline const char* const nomes[] = {"mv_item",   "mv_ccusto",  "mv_tiposip",    "mv_laborat", "mv_qtde", "mv_vlpv",
                                    "mv_dtlanc", "mv_usuario", "it_referencia", "it_nome",    "it_unid"};
static_assert(std::size(nomes) == colunas);
}  // namespace sai

// A stay's exams (cdmvmex with the exam's name), by position.
namespace exm {
enum : int {
    mex_exame,
    mex_qtde,
    mex_valor,
    mex_cobconv,
    mex_ccusto,
    mex_postocoleta,
    mex_data,
    mex_usuario,
    ex_nome,
    colunas
};
inline const char* const nomes[] = {"mex_exame",       "mex_qtde", "mex_valor",   "mex_cobconv", "mex_ccusto",
                                    "mex_postocoleta", "mex_data", "mex_usuario", "ex_nome"};
static_assert(std::size(nomes) == colunas);
}  // namespace exm

inline QString txt(const db::Linha& r, int c) { return r[c].toString().trimmed(); }

inline text::Decimal num(const db::Linha& r, int c) { return text::Decimal::fromVariant(r[c]); }

inline QString dir(const QString& t, int n) { return espacosdireita(t, n); }

// A column of the stay row.
inline QString txt(const QVariantMap& r, const char* c) { return r.value(QString::fromLatin1(c)).toString().trimmed(); }

inline QString data(const QVariant& v)
{
    const QDate d = v.toDate();
    if (!d.isValid() || d == text::kNoDate)
        return QString();
    return text::dateText(d);
}

// The subtotal label of a stock group; a group outside "1".."9" is labelled with its own code.
inline QString rotulogrupo(const QString& grupo)
{
    static const char* const rotulos[] = {
        "MEDICAMENTOS ALOJAMENTO....:", "MATERIAIS ALOJAMENTO.......:", "MEDICAMENTOS SALA..........:",
        "MATERIAIS SALA.............:", "MEDICAMENTOS UTI...........:", "MATERIAIS UTI..............:",
        "MEDICAMENTOS PARENTERAL....:", "MATERIAIS PARENTERAL.......:", "MATERIAIS ESPECIAIS........:"};
    if (grupo.size() == 1 && grupo.at(0) >= QLatin1Char('1') && grupo.at(0) <= QLatin1Char('9'))
        return QString::fromLatin1(rotulos[grupo.at(0).unicode() - '1']);
    QString r = QStringLiteral("GRUPO ") + grupo;
    while (r.size() < 27)
        r += QLatin1Char('.');
    return r.left(27) + QLatin1Char(':');
}

}  // namespace containt
