#pragma once
// The evolution editor's visit without its window: loading, the lock of an attended visit, the
// Model II text, the code checks and the save (visit, patient history texts and the visit's
// ambulatory account in one transaction).
#include "platform/db/comolida.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// What the save writes. The sections are the columns hp_cqp, hp_chd, hp_cexl, hp_cexg, hp_cantfam,
// hp_cantpes, hp_cexc and hp_cdt, in this order.
// The occupational-health columns of a visit, kept with it by the procedure editor. The dates are
// the text of their boxes ("  /  /    " when untouched); an empty conclusion is stored as NULL.
struct Asovisita {
    QString tipo = QStringLiteral("1");  // hp_asotipo "1" to "5"
    QStringList riscos;                  // hp_asor1 to hp_asor3
    QStringList datas;                   // hp_asodt1 to hp_asodt5
    QStringList procedimentos;           // hp_asopd1 to hp_asopd5
    QString conclusao;                   // hp_asocl "1", "2" or empty
};

// The occupational-health columns of the current row of `q`, which selects hp_asotipo, hp_asor1 to
// hp_asor3, hp_asodt1 to hp_asodt5, hp_asopd1 to hp_asopd5 and hp_asocl.
Asovisita leasovisita(const db::Query& q);

// The eight section columns of a visit, in the order of its texts.
extern const char* const kSecoesvisita[8];

struct Evolucao3 {
    int hp_registro = 0;
    QString hp_mat;
    QStringList secoes;  // eight texts; missing ones are stored empty
    QString tudo;        // the Model II text: when not empty it is stored over the first four sections
    QString hp_descricao, hp_diag1, hp_procedsus, hp_laboral;
    bool cronica = false;  // hp_tipodoenca "C", else "A"
    QString pc_aparelho, pc_hfam, pc_antecedente, pc_cirurgias, pc_obspac;
    QString ctpc_cdatend;          // the visit's ambulatory account; empty when it has none
    std::optional<Asovisita> aso;  // written with the visit when present
    // The visit's and the patient's notes as the editor loaded them (Visitaevolucao3::lida,
    // notas::lenotas): the visit is written only while it still holds them, the notes as
    // notas::escrevenotas says. Empty: not checked.
    db::ComoLida visita, paciente;
    // The account's procedure and diagnosis as the editor loaded them (lecontaevolucao3): the account
    // is written only while it still holds them. Empty: not checked.
    db::ComoLida conta;
};

// The stored visit as the editor shows it.
struct Visitaevolucao3 {
    QString hp_medico, hp_status_atend, hp_tipodoenca;
    QDate hp_data;
    QStringList secoes;  // the eight section columns
    QString hp_laboral, hp_diag1, hp_procedsus, hp_descricao;
    Asovisita aso;      // as stored, empty texts for NULL
    db::ComoLida lida;  // the columns the save writes, as read
};

// The visit by registration; nullopt when there is none. Throws db::DbError.
std::optional<Visitaevolucao3> levisitaevolucao3(int hp_registro);

// The installations that write the evolution as one text.
bool modelo2(const QString& emprazao);
// The eight sections joined as the Model II text shows them (no separators).
QString juntamodelo2(const QStringList& secoes);
// A Model II text in the four columns that hold it: 3,999 characters, 4,000, 4,000 and the rest
// (the last takes whatever follows, so no part of a long text is lost).
QStringList fatiamodelo2(const QString& texto);
// The eight section columns as the save writes them.
QStringList secoesgravadas(const Evolucao3& e);

// An attended visit of another day is locked for a user who is not an administrator (usadm "N").
bool evolucaobloqueada(const QString& hp_status_atend, const QDate& hp_data, const QDate& hoje, const QString& usadm);
QString avisobloqueio(const QDate& hp_data);

// A diagnosis (cddiag) or SUS procedure (cdprocedsus) code looked up. Throws db::DbError.
struct Codigoconferido {
    bool existe = false;
    QString nome;        // its name, or the "does not exist" text to show in its place
    bool grupo = false;  // a CID group code (cid_as "S"), not a final diagnosis
};
Codigoconferido conferediagnostico(const QString& codigo);
Codigoconferido confereprocedsus(const QString& codigo);

// The account's columns the save writes, as read now; empty when there is no such account.
db::ComoLida lecontaevolucao3(const QString& ctpc_cdatend);

// A save refused for a code its field would refuse; nothing was written and text() says why.
class Evolucao3recusada : public db::DbError {
public:
    explicit Evolucao3recusada(const QString& mensagem) : db::DbError(mensagem) {}
};

// The checks of a save, in order: the message to show, or nullopt. Throws db::DbError.
std::optional<QString> verificaevolucao3(const Evolucao3& e);

// Writes the visit as attended (state "4", the server's time, the call-panel state emptied), the
// patient's history texts and, when there is one, the account's diagnosis and procedure, in one
// transaction. Throws db::DbError (also when the visit is gone); nothing is written then.
// Throws LinhaAlterada (MSG_EVOLUCAO3_ALTERADA) when the visit or a note changed since it was loaded,
// (MSG_CONTA_EVOLUCAO3_ALTERADA) when the account did; Evolucao3recusada for a diagnosis or procedure
// that is not on file, or a group diagnosis other than the one loaded.
void gravaevolucao3(const Evolucao3& e);
inline constexpr const char* MSG_EVOLUCAO3_NAO_GRAVADA = "Histórico não cadastrado !";
inline constexpr const char* MSG_EVOLUCAO3_ALTERADA = "Consulta alterada por outro usuário, saia e abra-a novamente !";
inline constexpr const char* MSG_CONTA_EVOLUCAO3_ALTERADA =
    "Conta alterada por outro usuário, saia e abra a consulta novamente !";
inline constexpr const char* MSG_CODIGO_GRUPO = "Código de Grupo, selecione novamente !";
