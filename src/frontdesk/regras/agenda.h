#pragma once
// The reception's day list of one physician: its statement, its rows with the patient's age, the
// colours of a row, the agenda rules as text and the printed line of a visit.
#include "foundation/regras/cadastros.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace db {
class Preparadas;
}

namespace agenda {

// A physician the desk offers: code and name.
struct MedicoAgenda {
    QString codigo, nome;
};
// The physicians not marked inactive ("I"), by name. Throws db::DbError.
QList<MedicoAgenda> medicosativos();
// The physician's row when marked active (rp_inativo set and other than "I"), else nothing. Throws
// db::DbError.
std::optional<cadastro::Registro> medicoativo(const QString& rp_codigo);
// The quantity limits recorded for the physician, latest date first (aglm_data, aglm_qtde). Throws
// db::DbError.
QList<QVariantMap> limitesdaagenda(const QString& rp_codigo);
// Whether the patient's pre-consultation with the physician on `dia` is already recorded. Throws
// db::DbError.
bool preconsultafeita(const QString& mat, const QString& medico, const QDate& dia);

// The day list's statement: urgencies ("U") are listed unless `prm09` is "N". Parameters :medico
// (text) and :data (date).
QString sqldia(const QString& prm09);
// The visits of a physician's day in time order (columns of sqldia in lower case) with "idade", the
// patient's age on `hoje`. Throws db::DbError.
QList<QVariantMap> visitasdodia(const QString& medico, const QDate& dia, const QString& prm09, const QDate& hoje);
// The day list as a window reads it on every refresh: sqldia prepared once in the window's
// `preparadas`, each row's values appended by position to `valores`; `colunas`, when given, receives
// the statement's columns in lower case. Returns the rows read. Throws db::DbError.
int leiadia(db::Preparadas& preparadas, const QString& medico, const QDate& dia, const QString& prm09,
            QList<QVariant>& valores, QStringList* colunas = nullptr);
// The "idade" of a visit: the age on `hoje` of a patient born on `nascimento`, empty without a date.
QString idadenodia(const QVariant& nascimento, const QDate& hoje);
// The day's exams other than the consultation code and laboratory exams, by time. Throws db::DbError.
QList<QVariantMap> examesdodia(const QString& medico, const QDate& dia);

// How a row of the list is painted.
enum class CorTexto { Padrao, Verde, Teal, Vermelho, Marinho, Roxo };
struct CorLinha {
    bool fundoamarelo = false;
    CorTexto texto = CorTexto::Padrao;
    // Drawn as the grid draws itself (a monitor user): nothing above applies.
    bool padrao = false;
};
// `status` is hp_status_atend, `cr` hp_cr; `monitor` is the session's usmonitor.
CorLinha cordalinha(const QString& status, const QString& cr, bool selecionada, const QString& monitor);

// The physician's agenda rules as the panel shows them, one item a line; `convenios` are the names of
// the insurers of RP_AG_CONV (conveniosdaagenda). `rp` holds the cdresp row (any case of names).
QString textoregras(const QVariantMap& rp, const QStringList& convenios);
// The insurer codes of RP_AG_CONV: separated by commas, with or without quotes and blanks.
QStringList codigosconvenio(const QString& rp_ag_conv);
// The names of the active insurers of those codes, one bound parameter per code. Throws db::DbError.
QStringList conveniosdaagenda(const QString& rp_ag_conv);

// The kind as the printed list names it ("Consulta", "Agendada", "Retorno", "Urgência"; else empty).
QString nomedotipo(const QString& cr);
// The printed line of a visit of sqldia (with its "idade").
QString linhaimpressa(const QVariantMap& visita);
// The printed list's title and column line.
QString tituloimpresso(const QString& dia, const QString& quantidade);
QString colunasimpressas();

}  // namespace agenda
