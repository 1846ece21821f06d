#pragma once
// Hospital stays (`cdprt`), accommodations (`cdacomd`) and the route log (`cdpercusopront`): the
// texts every move writes, the two changes of a bed, and the admission save.
#include <QDate>
#include <QString>
#include <optional>

// The columns of an accommodation that a move reads.
struct Acomodacao {
    QString lt_codigo, lt_nome, LT_STATUS, lt_numero, lt_leito, lt_estado, lt_pront, lt_ativo;
};

std::optional<Acomodacao> leacomodacao(const QString& lt_codigo);

// The accommodation as an admission describes it ("APARTAMENTO 2 No: 12 Lt: 01").
QString descricaoadmissao(const Acomodacao& a);
// The same as a transfer describes it ("APARTAMENTO 2 No.: 12 Lto: 01").
QString descricaotransferencia(const Acomodacao& a);

// Route-log texts, each within the 60 characters of `pcpc_obs`.
inline constexpr int LARGURA_PERCURSO = 60;
QString percursoadmissao(const Acomodacao& a);
QString percursotransferencia(const QString& ltantigo, const QString& descantiga, const QString& ltnovo,
                              const QString& nomenovo);
QString percursosaida(const QString& tiposaida);
QString percursoobito(const QString& dtobito, const QString& hrobito, const QString& documento);
// Appends a route-log row inside the caller's transaction.
void gravapercurso(const QString& setor, const QString& pront, const QDate& data, const QString& hora,
                   const QString& obs);

// Audit texts of the moves.
QString auditoriaincpac(const QString& pc_mat, const QString& nome);
QString auditoriaincpront(const QString& pront, const QString& dtadm, const QString& hradm, const QString& nome,
                          const QString& pc_mat);
QString auditoriatransferencia(const QString& pront, const QString& dtadm, const QString& hradm,
                               const QString& ltantigo, const QString& descantiga, const QString& ltnovo,
                               const QString& nomenovo);
QString auditoriasaida(const QString& pront, const QString& dtsaida, const QString& hrsaida, const QString& nome);

// What an accommodation's state means to an admission: the message to show and whether the field
// is emptied (occupied, maintenance) or kept (supplied, reserved warn only).
struct EstadoAdmissao {
    QString mensagem;
    bool recusa = false;
};
EstadoAdmissao estadoparaadmissao(const QString& lt_estado);
inline constexpr const char* MSG_OCUPADA = "Esta acomodação está Ocupada !";
inline constexpr const char* MSG_MANUTENCAO = "Esta acomodação está em manutenção !";

// The bed changes, inside the caller's transaction. Occupying takes the bed only while no stay holds
// it and it is not in maintenance, whichever workstation got there first (one that saved the bed
// meanwhile, or holds it, included): it returns the refusal to show after the rollback ("" when taken
// here). Any other database error is thrown: the caller rolls back and reads the state anew.
QString ocupaacomodacao(const QString& lt_codigo, const QString& pront);
// The accommodation's state as stored (lt_estado, trimmed).
QString estadoacomodacao(const QString& lt_codigo);
void liberaacomodacao(const QString& lt_codigo);

// The admission as the window fills it (masked dates and time as typed).
struct Internacao {
    QString pc_mat;  // empty: a new patient, registered by the save
    QString pc_nome, pc_end, pc_bairro, pc_cidade, pc_uf, pc_cep, pc_ecivil, pc_sexo, pc_nat, pc_cor, pc_prof, pc_fone,
        pc_loctrab, pc_ident, pc_cpf, pc_email, pc_resp, pc_pai, pc_mae, pc_medpac, pc_medico, pc_conv, pc_matconv,
        pc_plconv;
    QString pc_dtnas;      // "dd/MM/yyyy" or the empty mask
    QString pc_validconv;  // the same
    QString pc_segurad, pc_condpc, pc_guia, pc_autorizacao, pc_escola, pc_ccusto, pc_acomod;
    QString pc_dtadm, pc_hradm;
    QString pc_proced, pc_proced2, pc_proced3, pc_proced4;
    QString pc_vlcaucao;  // decimal comma; empty is 0
    QString pc_texto;
};

// A refusal: the message and the window's field to go back to ("" keeps the focus).
struct FalhaInternacao {
    QString mensagem;
    QString campo;
};

// The required fields, in the order they are asked for.
std::optional<FalhaInternacao> verificainternacao(const Internacao& i);

inline constexpr const char* MSG_SEQUENCIAL = "Sequencial do Prontuário com problemas !";
inline constexpr const char* MSG_NAO_CADASTRADO = "Impossível cadastrar, tente novamente clicando no botão Gravar !";

// The save. First, whoever calls it, the window's checks again (`verificainternacao`, then
// `confereinternacao`: the refusal's own message) and the deposit as users type amounts (anything
// else: MSG_NAO_CADASTRADO), before any number is drawn. Then the stay number and, for a new patient,
// the patient number, each drawn at once; then one transaction with the bed, the patient, the stay,
// the audit rows and the route log. `pc_pront` holds the number drawn even when the save then failed
// (it is never reused).
struct ResultadoInternacao {
    QString mensagem;  // "" when saved
    QString pc_pront;
    QString pc_mat;
    bool gravada() const { return mensagem.isEmpty(); }
};
ResultadoInternacao gravainternacao(const Internacao& i);

// The expected days of a procedure; 0 when there is none.
int diasprocedimento(const QString& pd_codigo);
