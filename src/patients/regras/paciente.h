#pragma once
// The patient record (`cdpac`) as the registry, admission and requisition windows write it: the
// save checks in their order, the field checks, the code from its generator and the duplicate test.
#include "platform/db/comolida.h"

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

struct Paciente {
    QString pc_mat, pc_nome, pc_end, pc_bairro, pc_cidade, pc_uf, pc_cep, pc_ecivil, pc_sexo, pc_nat, pc_cor, pc_prof,
        pc_fone, pc_loctrab, pc_ident, pc_cpf;
    QString pc_dtnas;  // dd/MM/yyyy as typed ("  /  /    " when blank)
    QString pc_resp, pc_pai, pc_mae, pc_email, pc_medpac, pc_medico, pc_conv, pc_matconv, pc_plconv;
    QString pc_validconv;  // dd/MM/yyyy, or blank for no validity
    QString pc_cns, pc_conjuge, pc_codbarra, pc_cdcidade;
    // Read only: kept by updates.
    QDate pc_dtcad, pc_ultmov;
    QString pc_usuario;
    // The register's columns as read (lepaciente) or last written: an update writes only while the
    // row still holds them.
    db::ComoLida lida;
};

// The columns a register edit writes and its update requires unchanged.
const QStringList& colunasregistro();

// The widths of the columns the registry writes (edits take no more).
int larguracampo(const QString& coluna);

// A failed check: the message and the field to go back to ("" keeps the focus where it is).
struct FalhaPaciente {
    QString mensagem;
    QString campo;
};

// Reads a patient by code; nullopt when there is none.
std::optional<Paciente> lepaciente(const QString& pc_mat);

// The checks of a save, in order. A new patient (empty code) gets its code from the generator at
// the step the system draws it, so a refusal after that leaves a gap.
std::optional<FalhaPaciente> verificapaciente(Paciente& p);

// Writes the patient (insert when new, else update) in one transaction; the caller's `antes`
// runs inside it after the row (e.g. an audit row). Throws db::DbError; nothing is written then.
// An update of a row another workstation changed since `p.lida` throws LinhaAlterada
// (MSG_PACIENTE_ALTERADO); one without `p.lida` is refused as a failure. After a write `p.lida`
// holds the row as written.
void gravapaciente(Paciente& p, bool novo, const std::function<void()>& depois = {});
// The same row written inside the caller's transaction; `adicionais` are further columns (or values
// in place of the fixed ones: pc_medpac, pc_ultmov of a new row) that the caller writes with it.
// With `comolida` an update writes only over the row as `p.lida` holds it (as gravapaciente does); a
// caller that reads the patient inside its own transaction leaves it false.
void escrevepaciente(Paciente& p, bool novo, const QVariantMap& adicionais = {}, bool comolida = false);
inline constexpr const char* MSG_PACIENTE_ALTERADO = "Ficha do paciente alterada por outro usuário, tente novamente !";
inline constexpr const char* MSG_PACIENTE_NAO_GRAVADO =
    "Impossível cadastrar, tente novamente clicando no botão Gravar !";

// ---- checks run when the user leaves a field; each returns the message to show, or "" ----

// CPF (or CNPJ from 12 characters): a failure empties the field.
QString checacpf(QString& texto);
// State: a failure empties the field.
QString checauf(QString& texto);
// Birth date against today ("dd/MM/yyyy"): `valida` false sends the focus back; `idade` gets the
// age label when the date is a date.
struct ChecaNascimento {
    QString mensagem;
    bool valida = false;
    QString idade;
};
ChecaNascimento checanascimento(const QString& texto, const QString& hoje);
// Card validity: blank year empties silently; an unreadable date sends the focus back; a past
// validity is emptied with a message.
struct ChecaValidade {
    QString mensagem;
    bool voltafoco = false;
};
ChecaValidade checavalidade(QString& texto, const QString& hoje);
// Insurer card by the insurer's check-digit scheme; scheme "04" zero-fills to 17 first. A wrong
// number empties the field.
QString checacartao(QString& numero, const QString& esquema);
// CNS: "8..." provisional, else definitive; the number stays.
QString checacns(const QString& texto);
// The insurer's check-digit scheme (`CV_CALCDIGITO`).
QString esquemaconvenio(const QString& cv_codigo);

// Possible duplicates of a new patient: the patients with the same initials and birth date.
int semelhantes(const QString& nome, const QDate& dtnas);
// The same count for initials already worked out (`pc_iniciais`).
int semelhantesiniciais(const QString& iniciais, const QDate& dtnas);
