#pragma once
// A stay's moves: the checks the admission repeats before it is saved, the transfer to another bed and
// the exit (discharge or death). Several workstations move beds at once, so each move changes a bed only
// while it still is as the window saw it, and re-reads the stay inside its transaction. A key that saves
// ("Alt+G") leaves no field, so each save checks again what leaving its fields checks.
#include "inpatients/regras/ocupacaoleito.h"

#include <QString>
#include <optional>

// A catalogue code typed into a move's window: its width, the look-up of its row, the name column and
// what the name field says when there is no row.
struct CodigoCatalogo {
    int largura;
    const char* sql;
    const char* coluna;
    const char* naoexiste;
};
inline constexpr CodigoCatalogo kCodigoMedico{4, "select * from cdresp where rp_codigo = :cd", "rp_nome",
                                              "Médico não existe"};
inline constexpr CodigoCatalogo kCodigoAnestesista{4, kCodigoMedico.sql, "rp_nome", "anestesista não existe"};
inline constexpr CodigoCatalogo kCodigoConvenio{2, "select * from cdconv where cv_codigo = :cd", "cv_nome",
                                                "Convênio não existe"};
inline constexpr CodigoCatalogo kCodigoCentroCusto{2, "select cc_codigo,cc_nome from cdccusto where cc_codigo = :cd",
                                                   "cc_nome", "Centro de Custo não existe"};
inline constexpr CodigoCatalogo kCodigoProcedimento{4, "select * from cdproced where pd_codigo = :cd", "pd_nome",
                                                    "Procedimento não existe"};
inline constexpr CodigoCatalogo kCodigoAcomodacao{3, "select * from cdacomd where lt_codigo = :cd", "lt_nome",
                                                  "Acomodação não existe"};
inline constexpr CodigoCatalogo kCodigoSetor{3, "select st_nome from cdsetor where st_codigo = :cd", "st_nome",
                                             "Setor/Centro de custo não existe"};
// Zero-fills the code (trimmed) in place and reads its name; nothing when there is no row. Throws
// db::DbError.
std::optional<QString> lecodigo(const CodigoCatalogo& c, QString& codigo);

// How many beds are free (no state, or "V"). Throws db::DbError.
int leitoslivres();

// The name of a TISS exit type ("SAIDA" table), or nothing. Throws db::DbError.
std::optional<QString> nometiposaida(const QString& codigo);
inline constexpr const char* MSG_TIPO_SAIDA = "Não exite na tabela";
// A CID-10 row: its name and whether it is a group code (not a leaf diagnosis). Throws db::DbError.
struct Cid {
    QString nome;
    bool grupo = false;
};
std::optional<Cid> lecid(const QString& codigo);
inline constexpr const char* MSG_CID_NAO_EXISTE = "Diagnóstico não existe";
inline constexpr const char* MSG_CID_GRUPO = "Código de Grupo, selecione novamente !";

// What leaving the admission's fields checks, asked again of what the save is to write, in the order
// of the fields, after the required fields (`verificainternacao`) and before any number is drawn:
// dates and time that are real ("hh:mm" written), a valid state, CPF, birth date, card validity and
// card number, and catalogue codes zero-filled that exist, in an accommodation that takes an
// admission. The first refusal with its field; nothing when all pass. Throws db::DbError.
std::optional<FalhaInternacao> confereinternacao(Internacao& i, const QString& hoje);

// The stay as the transfer window loads it.
struct EstadaTransferencia {
    QString recusa;  // the message that stops the load and clears the window; "" when loaded
    QString pc_pront, pc_nome, dtadm, pc_hradm, cv_nome;
    QString lt_codigo, descricao;  // the bed holding the stay, described as a transfer does
};
EstadaTransferencia leestadatransferencia(const QString& pront);

// The new bed as its field is left: the refusal (the field is emptied), the name and the description.
struct NovaAcomodacao {
    QString mensagem;  // shown when not empty
    QString lb_acomod;
    QString ed_novo;
    bool aceita = false;
};
NovaAcomodacao leacomodacaonova(const QString& codigo, const QString& atual);

inline constexpr const char* MSG_MESMA_ACOMODACAO = "Não pode ser a mesma acomodação";
inline constexpr const char* MSG_JA_OCUPADA = "Acomodação já ocupada !";
inline constexpr const char* MSG_NAO_ATUALIZADO = "Prontuário não atualizado !";

// The transfer as the window holds it (date and time as typed).
struct Transferencia {
    QString ed_pront, lb_dtadm, lb_hradm;
    QString ed_acomd, ed_leito;             // the current bed
    QString ed_acomod, lb_acomod, ed_novo;  // the new one
    QString ed_setor, ed_data, ed_hora;
};
// The two checks asked before the save; "" when both pass.
QString verificatransferencia(const Transferencia& t);
// The move in one transaction: "" when done, else the message after the rollback. The new bed, the
// sector, the date and the time are checked first as leaving their fields checks them (the new bed's
// name and description read again). A stay that left or was moved meanwhile, a bed taken meanwhile
// or a row held by another workstation refuse it.
QString gravatransferencia(const Transferencia& t);

// The exit as the window holds it (masked fields as displayed).
struct Saida {
    QString ed_codigo, ed_pront, ed_nome, ed_adm;
    QString ed_setor, ed_dtsaida, ed_hora;
    QString ed_tpalta, lb_tpalta;
    QString ed_dtob, ed_hrob, ed_doc, ed_cidobito;
};
// The confirm's checks: the first refusal; "" when all pass.
QString verificasaida(const Saida& s);
// What leaving the exit's fields checks, asked again of what the confirm is to write: the sector
// zero-filled and existing, real dates and times, an exit type of the table (its name is what is
// written) and a CID-10 leaf code. "" when all pass. Throws db::DbError.
QString conferesaida(Saida& s);
// True when the exit date differs from today's text (a warning only).
bool saidaforadadata(const Saida& s, const QString& hoje);
// The death date typed without its time: the refusal; "" otherwise.
QString verificaobito(const Saida& s);
inline constexpr const char* MSG_DATA_DIFERENTE = "Data da saída diferente ao atual, não impede a saída";
inline constexpr const char* MSG_SAIDA_NAO_REALIZADA = "Atualização NÃO Realizada !";
// The exit in one transaction, after `conferesaida`: "" when done, else the message (after the
// rollback). A stay that left meanwhile, or a bed no longer holding it, refuse it.
QString gravasaida(const Saida& s);
