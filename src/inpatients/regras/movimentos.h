#pragma once
// A stay's moves after the admission: the transfer to another bed and the exit (discharge or death).
// Several workstations move beds at once, so each move changes a bed only while it still is as the
// window saw it, and re-reads the stay inside its transaction.
#include <QString>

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
// The move in one transaction: "" when done, else the message after the rollback. A stay that left or
// was moved meanwhile, a bed taken meanwhile or a row held by another workstation refuse it.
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
// True when the exit date differs from today's text (a warning only).
bool saidaforadadata(const Saida& s, const QString& hoje);
// The death date typed without its time: the refusal; "" otherwise.
QString verificaobito(const Saida& s);
inline constexpr const char* MSG_DATA_DIFERENTE = "Data da saída diferente ao atual, não impede a saída";
inline constexpr const char* MSG_SAIDA_NAO_REALIZADA = "Atualização NÃO Realizada !";
// The exit in one transaction: "" when done, else the message after the rollback. A stay that left
// meanwhile, or a bed no longer holding it, refuse it.
QString gravasaida(const Saida& s);
