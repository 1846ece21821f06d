#pragma once
// The stored side of prescriptions: issued texts (cdreceitaexame), templates (cdreceita) and the
// medications of the prescription registry (cdmedrec). Every function reads and writes the main
// database and throws db::DbError carrying the driver's text.
#include "platform/db/comolida.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace receita {

// A prescription issued by the prescription window.
struct Emissao {
    QString mat;      // ed_pac
    QString medico;   // the logged professional (usresp), not the physician the opener passed
    QString usuario;  // uscodigo
    QString texto;

    // The message that stops the store, in the window's order; empty when it may go on.
    // `novareceita` picks the wording of "Nova Receita" over that of "&Gravar e sair".
    QString verifica(bool novareceita) const;
    // One "R" row at the database server's clock, in one transaction.
    void grava() const;
};

// The patient as the prescription window shows it, with the name of its insurer.
struct PacienteReceita {
    QString nome, cpf, ident, celular, email, convenio;
    QDate nascimento;
};
std::optional<PacienteReceita> lepaciente(const QString& mat);

// The issued texts of a kind for a patient, newest first, with the physician's name (rp_nome).
QList<QVariantMap> emitidos(const QString& mat, const QString& tipo);
// The patient's earlier prescriptions, as the editors' F8 offers them: the visits whose prescription
// text the suite keeps on the visit row (cdhistp.hp_receita not null) and the prescriptions issued
// (cdreceitaexame rows of kind "R"), newest date first and, within a date, the earlier time first.
// Each row: "data" (date), "hora", "rp_nome", "texto" (as stored) and "hp_registro" (the visit's
// number; 0 for an issued prescription, which belongs to no visit).
QList<QVariantMap> receitasanteriores(const QString& mat);
// Deletes exactly the row of the list that `linha` is (as emitidos read it): a row of another kind,
// or of the same minute with another text, stays. True when a row went.
bool excluiemitido(const QVariantMap& linha);
inline constexpr const char* MSG_RECEITA_JA_EXCLUIDA = "Receita já excluída por outro usuário !";

// The lines a medication adds to a prescription: its name, its posology in slices of `fatia`
// characters (empty slices left out, at most `maximo` characters), then a line of five blanks.
QStringList linhasmedicamento(const QString& nome, const QString& posologia, int fatia, int maximo);

// Templates ------------------------------------------------------------------------------------

struct Modelo {
    QString codigo;
    QString nome;
    QString titulo;
    QString texto;
    QString tipo;     // "R", "E" or empty
    QString usuario;  // creator
    // Name, title and text as read (lemodelo): alteramodelo writes only while they still hold.
    db::ComoLida lida;
};

inline constexpr const char* MSG_MODELO_RECEITA_ALTERADO = "Modelo alterado por outro usuário, tente novamente !";

std::optional<Modelo> lemodelo(const QString& codigo);
// A new template under the next free code (highest + 1, zero-filled to 4; "0001" for the first).
// When another workstation takes that code first, the next one is tried. Returns the code given.
QString incluimodelo(const Modelo& m, const QDate& hoje);
// Rewrites a template read by lemodelo. Throws LinhaAlterada (MSG_MODELO_RECEITA_ALTERADO) when
// another workstation changed or deleted it since, db::DbError when it was never read; nothing is
// written then.
void alteramodelo(const Modelo& m);
// Deletes a template read by lemodelo, only while its name, title and text still hold what was read:
// otherwise throws LinhaAlterada (MSG_MODELO_RECEITA_ALTERADO) and deletes nothing.
void excluimodelo(const Modelo& m);
// A template as a renumbering reads it: its code and the columns that must still hold what was read.
struct CodigoLido {
    QString codigo;
    db::ComoLida lida;
};
// The templates from `desde`, in code order.
QList<CodigoLido> lecodigos(const QString& desde);
// Rewrites the code of every template from `desde` (in code order) zero-filled to 4 digits, in one
// transaction: a stray "12" becomes "0012". Only while the templates from `desde` are still those of
// `lidos` (lecodigos), each as read: otherwise (one changed, added or removed meanwhile) throws
// LinhaAlterada (MSG_MODELO_RECEITA_ALTERADO) and renumbers nothing.
void reescrevecodigos(const QString& desde, const QList<CodigoLido>& lidos);

// Medications ----------------------------------------------------------------------------------

struct Medicamento {
    QString codigo, nome, grupo, quimico, contra, efeitos, viauso, laborat, bulario, posologia;
    // Its columns as read (lemedicamento): alteramedicamento and excluimedicamento write only while
    // they still hold.
    db::ComoLida lida;
};

inline constexpr const char* MSG_MEDICAMENTO_ALTERADO = "Medicamento alterado por outro usuário, tente novamente !";

std::optional<Medicamento> lemedicamento(const QString& codigo);
// Every medication of the registry as its listing prints it (code, name, history), by code or by name.
QList<QStringList> listamedicamentos(bool porcodigo);
QString incluimedicamento(const Medicamento& m);
// Rewrites (deletes) a medication. Read by lemedicamento, it throws LinhaAlterada
// (MSG_MEDICAMENTO_ALTERADO) when another workstation changed or deleted it since; nothing is written then.
void alteramedicamento(const Medicamento& m);
void excluimedicamento(const Medicamento& m);

// The next code of a 4-digit code column: highest + 1 zero-filled, "0001" for an empty table.
// `tabela` and `coluna` are names fixed in the code.
QString proximocodigo(const QString& tabela, const QString& coluna);

}  // namespace receita
