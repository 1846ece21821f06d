#pragma once
// The prenatal card (`cdprenatal`): gestations and their consultations in one row type. A gestation
// is the rows of one patient with one gestation number; its first row carries no consultation date;
// each consultation is one more row that repeats the gestation's data. Each write below runs in a
// transaction of its own and throws db::DbError, leaving nothing written.
#include "platform/db/comolida.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

struct Semanas {
    int semanas = 0;
    int dias = 0;
};

// The whole weeks and the remaining days from the earlier date `b` to the later date `a`; both come
// out negative when `a` is before `b`.
Semanas SemanasDias(const QDate& a, const QDate& b);

// The gestation's data as typed (masked dates as shown, blanks included).
struct Gestacao {
    QString p_ciclo, p_alt, p_sangue, p_dum, p_ig, p_sem1, p_dpp, p_dppeco, p_igeco1, p_sem2, p_dteco, p_igeco2,
        p_parto, p_tipo, p_rg, p_rn, p_sexo, p_sem3;
};

// One consultation of a gestation.
struct Consultaprenatal {
    QDate p_c_dt;
    QString p_c_ig, p_c_peso, p_c_pressao, p_c_au, p_c_bcp, p_c_mf, p_c_edema, p_c_ca, p_c_toque, p_c_obs;
};

// A new row number, unique over the table however many workstations draw at once.
int proximoregistroprenatal(const QSqlDatabase& bd);

// A write over a gestation or a consultation that another workstation changed since it was loaded.
inline constexpr const char* MSG_GESTACAO_ALTERADA = "Gestação alterada por outro usuário, tente novamente !";
inline constexpr const char* MSG_CONSULTAPRENATAL_ALTERADA = "Consulta alterada por outro usuário, tente novamente !";

// The gestation as loaded: its first row's number and data (a row of `dadosgestacao`).
db::ComoLida lidagestacao(const QVariantMap& primeira);
// The consultation as loaded: its date and own columns (a row of `consultasprenatal`).
db::ComoLida lidaconsultaprenatal(const QVariantMap& consulta);

// Every call below works on `bd`, the main database when none is given. Given what the window loaded
// (`lida`), an update or delete writes only while the row still holds it; otherwise nothing is written
// and LinhaAlterada is thrown.
// A new gestation of the patient, numbered after her highest as it stands when her row is locked, tried
// again while another workstation is adding one to her; returns its number. A patient missing from
// cdpac gets none.
int incluigestacao(const QString& mat, QSqlDatabase bd = {});
// Writes the gestation's data into all its rows; false when it has none.
bool atualizagestacao(const QString& mat, int gestacao, const Gestacao& g, QSqlDatabase bd = {},
                      const db::ComoLida& lida = {});
void excluigestacao(const QString& mat, int gestacao, QSqlDatabase bd = {}, const db::ComoLida& lida = {});
// A consultation of the gestation, with its data repeated; returns the row number.
int incluiconsultaprenatal(const QString& mat, int gestacao, const Consultaprenatal& c, const Gestacao& g,
                           QSqlDatabase bd = {});
// Rewrites the consultation's own columns; false when the row is not the patient's or is gone.
bool atualizaconsultaprenatal(int registro, const QString& mat, const Consultaprenatal& c, QSqlDatabase bd = {},
                              const db::ComoLida& lida = {});
void excluiconsultaprenatal(int registro, QSqlDatabase bd = {}, const db::ComoLida& lida = {});

// The numbers of the patient's gestations, in order. Throws db::DbError.
QStringList gestacoes(const QString& mat);
// The patient's consultations (of one gestation when given), by gestation, date and row. Throws
// db::DbError.
QList<QVariantMap> consultasprenatal(const QString& mat, std::optional<int> gestacao);
// The gestation's first row (its data); empty when it has none. Throws db::DbError.
QVariantMap dadosgestacao(const QString& mat, int gestacao);
