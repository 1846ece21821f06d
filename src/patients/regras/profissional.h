#pragma once
// The professional record (`cdresp`) as the registry window writes it: the checks of a save in
// their order, the next code, and the save, update and delete.
#include "platform/db/comolida.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

struct Profissional {
    QString rp_codigo;  // empty for a new professional: the save gives it the next code
    QString rp_nome, rp_end, rp_bairro, rp_cidade, rp_fone, rp_crm, rp_cpf, rp_status, rp_espec;
    // The percentages as typed (decimal comma); the checks turn an empty one into "0".
    QString rp_perc, rp_percexm, rp_percconsconv;
    QString rp_obs;  // the attendance hours ("Agenda Médica")
    QString rp_conta, rp_cep, rp_uf;
    // The registry's columns as read (leprofissional) or last written: an update writes only while
    // the row still holds them. Empty: not checked.
    db::ComoLida lida;
};

inline constexpr const char* MSG_PROFISSIONAL_ALTERADO =
    "Ficha do profissional alterada por outro usuário, tente novamente !";

// A failed check: the message and the column whose field takes the focus ("" keeps it).
struct FalhaProfissional {
    QString mensagem;
    QString campo;
};

// Reads a professional by code; nullopt when there is none. Throws db::DbError.
std::optional<Profissional> leprofissional(const QString& rp_codigo);

// Every professional by name, with code, name, CRM, CPF and phone filled. Throws db::DbError.
QList<Profissional> profissionaispornome();

// The checks of a save, in order: name, specialty, then each percentage must be a number.
std::optional<FalhaProfissional> verificaprofissional(Profissional& p);

// Writes the professional in one transaction: an update when it has a code (a code with no row
// changes nothing), else an insert under the largest code plus one, which `p` then holds.
// `depois` runs inside the transaction after the row. Throws db::DbError (nothing written then)
// or std::invalid_argument for a percentage that is not a number; an update of a row changed since
// `p.lida` throws LinhaAlterada (MSG_PROFISSIONAL_ALTERADO).
void gravaprofissional(Profissional& p, const std::function<void()>& depois = {});

// The professional's further data, as the "additional information" window edits it.
struct InfoProfissional {
    QString rp_mae, rp_pai, rp_ident, rp_conjuge, rp_outespec, rp_ecivil, rp_natural, rp_celular;
    QDate rp_dtnascto;  // null for none
    QString rp_texto1, rp_texto2, rp_texto3, rp_texto4;
    QString rp_carimbo;  // the column keeps its first 250 characters
    // These columns as the window read them (`infolida`): the update writes only while the row still
    // holds them. Empty: not checked.
    db::ComoLida lida;
};
inline constexpr const char* MSG_INFOPROFISSIONAL_ALTERADA =
    "Informação adicional alterada por outro usuário, tente novamente !";
// The further data's columns of a row read with every column (cadastro::medico).
db::ComoLida infolida(const QVariantMap& campos);
// Writes the further data of the professional in one transaction. Throws db::DbError; a row changed
// since `i.lida` throws LinhaAlterada (MSG_INFOPROFISSIONAL_ALTERADA), nothing written.
void gravainfoprofissional(const QString& rp_codigo, const InfoProfissional& i);

// Deletes the row; rows that refer to the professional stay as they are. Throws db::DbError; a row
// changed since `lida` (leprofissional's, when not empty) throws LinhaAlterada
// (MSG_PROFISSIONAL_ALTERADO) and is kept.
void excluiprofissional(const QString& rp_codigo, const db::ComoLida& lida = {});
