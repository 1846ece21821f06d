#pragma once
// The exam requisition of the reception: its exam list (one row per exam or consultation code, the
// values of the columns as the grid shows them), the checks of a save in their order, and the save
// itself (patient, requisition, audit, one billable line per exam, the waiting visit) in one
// transaction on the main database.
#include "platform/db/comolida.h"
#include "platform/db/linhas.h"
#include "platform/db/preparada.h"
#include "platform/text/decimal.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariantMap>
#include <array>
#include <functional>
#include <optional>

namespace requisicao {

// The grid's columns (their headers in `cabecalhos`).
enum Coluna {
    COD = 0,
    NOME,
    CV,
    NOMECONV,
    MATCONV,
    GUIA,
    DTENTREGA,
    HRENTREGA,
    VALOR,
    VLREAL,
    MEDLAUDO,
    NOMEMEDICO,
    CLASSIFEXAME,
    PRONT,
    URG,
    CLASSIF,
    TPEXM,
    PTCOLETA,
    HORA,
    NCOLUNAS
};
// A row: the cells as the grid shows them, and the values the save writes, read once when the row
// was added or adjusted.
struct Linha : std::array<QString, NCOLUNAS> {
    text::Decimal valor;
    std::optional<text::Decimal> vlreal;  // none for a group's row
    QDate entrega;
    QTime hrentrega;
    bool operator==(const Linha& o) const
    {
        return static_cast<const std::array<QString, NCOLUNAS>&>(*this) == o && valor == o.valor &&
               vlreal == o.vlreal && entrega == o.entrega && hrentrega == o.hrentrega;
    }
};
const QStringList& cabecalhos();
inline constexpr int kMaxLinhas = 499;

// The insurer row the window holds open.
struct Convenio {
    QString cv_codigo, cv_nome, cv_tabexm, cv_convenio, cv_calcdigito, cv_fone;
    text::Decimal cv_valor;
    int cv_seqr = 0;
};
std::optional<Convenio> leconvenio(const QSqlDatabase& bd, const QString& codigo);

struct Exame {
    QString ex_codigo, ex_nome, ex_classif, ex_previsao, ex_labtexto, ex_classifexame, ex_postocoleta;
};
std::optional<Exame> leexame(const QSqlDatabase& bd, const QString& codigo);

// A failed check or refusal: the message and the control that takes the focus ("" for none).
struct Falha {
    QString mensagem;
    QString campo;
};

// Whether `codigo` is one of the consultation codes of the session's `prm03` (a whole code).
bool ehconsulta(const QString& codigo);
// A value cell: right-aligned "#######0.00" with a decimal comma in `largura` characters.
QString valorcelula(const text::Decimal& v, int largura = 11);
// An amount's plain text with a decimal comma ("66,67", "0,2", "150").
QString valortexto(const text::Decimal& v);
// A cell or field read as an amount; empty or unreadable gives 0.
text::Decimal valorde(const QString& texto);

// What the entry fields hold when "&E" or "&G" is pressed.
struct Entrada {
    QString exame, nomeexame, grupo, conv, nomeconv, matconv, guia, dtentrega, hrentrega, medico, medicoreq,
        nomemedicoreq, pront, urgencia, postocoleta, hora, atclinico;
    // The exam row read when `exame` was left.
    std::optional<Exame> ex;
};

// The result of an add: the refusal (nothing added), or what was added with the messages after.
struct ResultadoInclusao {
    std::optional<Falha> falha;
    QStringList avisos;          // shown after the add ("sem valor")
    QString nomeconv;            // `lb_conv` after the insurer was read again
    bool convenioexiste = true;  // false: `ed_conv` is cleared
    QString postocoleta;         // `ed_postocoleta` after the add
};

class ListaExames {
public:
    const QList<Linha>& linhas() const { return m_linhas; }
    int quantidade() const { return m_linhas.size(); }
    // The consultation flag of the last single add ("S", "" or "N").
    const QString& flag() const { return m_flag; }
    // The list holds a consultation code (what the save's visit rows depend on).
    bool temconsulta() const;
    // The requisition total, as `ed_valor` shows it.
    text::Decimal total() const;
    QString totaltexto() const { return valorcelula(total(), 12); }

    // "&E": one exam, with the insurer read again (nullopt: the insurer code names no row).
    ResultadoInclusao adiciona(const Entrada& e, const std::optional<Convenio>& cv, const QString& emprazao);
    // "&G": the twenty slots of the group, in order, each priced from the insurer's exam table.
    std::optional<Falha> adicionagrupo(const QSqlDatabase& bd, const Entrada& e, const std::optional<Convenio>& cv);
    // Removes row `i` (0-based); the rows below move up.
    std::optional<Falha> remove(int i);
    // The administrator's adjustment of row `i`. `pergunta` asks for the percentage (maximum not
    // zero) or the new value, with the default shown; nullopt is the user's Cancel, which takes the
    // default as the answer. The audit row is written by the caller with `auditoria` when the
    // adjustment is made.
    struct Ajuste {
        std::optional<Falha> falha;
        bool feito = false;
        QString auditoria;  // the text of the "DESCONTO EXM REQ." row
    };
    Ajuste ajusta(int i, const QString& codigopac, const QString& data, const QString& nomepac, const QString& obs,
                  const std::function<std::optional<QString>(const QString& titulo, const QString& rotulo,
                                                             const QString& padrao)>& pergunta);
    void limpa();

private:
    QList<Linha> m_linhas;
    QString m_flag = QStringLiteral("N");
};

// The whole requisition as the window hands it over: texts, and the dates and times as values (a null
// date or time is a field left blank).
struct Requisicao {
    // Patient.
    QString codigo, codbarra, nome, end, bairro, cidade, uf, cep, sexo, ecivil, nat, cor, prof, fone, ident, cpf,
        medpac, resp, pai, mae, obs, cns, email;
    QDate dtnas;
    // Requisition.
    QDate data, dtentrega, regra, colheita;
    QTime hora, hrentrega;
    QString medico, conv, nomeconv, matconv, plconv, ccusto, guia, postocoleta, atclinico, senha, contato, parceria;
    // TISS.
    QString tpatend, indacidente, tpsaida, tpdoenca, regtiss, cid, guiaprincip, carater;
    QDate dtvalidconv;
    ListaExames lista;
    // A known patient's row as the window loaded it: the save writes the patient only while the row
    // still holds it. Empty when nothing was loaded.
    db::ComoLida pacientelido;
    // Written by the save.
    QString numero, codigosave;
    int visitas = 0;
    QList<int> registros;
};

// The date and time fields of the window as typed (masked texts).
struct DatasDigitadas {
    QString data, hora, dtnas, dtentrega, hrentrega, dtvalidconv, regra, colheita;
};
// Reads the typed dates and times into `r`, once: a blank field gives a null value; a typed value that
// is no date or time is refused with its field's message.
std::optional<Falha> ledatas(const DatasDigitadas& d, Requisicao& r);

// The columns of the patient's row that the requisition shows and writes back.
const QStringList& colunaspaciente();

// The checks of a save in their order (and the "CNS obrigatório" note, which lets the save go on, in
// `avisos`). `faltadadostiss` is the insurer's TISS completeness check (true: data missing, it said so).
std::optional<Falha> verifica(Requisicao& r, const std::optional<Convenio>& cv, QStringList& avisos,
                              const std::function<bool(const Requisicao&)>& faltadadostiss = {});

inline constexpr const char* MSG_SEQUENCIAL = "Sequencial da Requisição com problemas, contate suporte !";
inline constexpr const char* MSG_NAO_GRAVADA = "Impossível cadastrar, tente novamente clicando no botão Gravar !";
inline constexpr const char* MSG_ATENDIMENTO = "Foi gerado um Atendimento Clínico, encaminhe para o consultório !";
inline constexpr const char* MSG_PACIENTE_ALTERADO =
    "Paciente alterado por outro usuário, consulte o paciente novamente e tente novamente !";

// What a save writes, checked again whoever calls it: every date and time present and possible, the
// requisition date not before today, the birth and delivery dates in order, and every code as leaving its
// field leaves it (zero-filled, naming a row of its own kind). `hoje` is today's date.
std::optional<Falha> confere(const QSqlDatabase& bd, const Requisicao& r, const QDate& hoje);

// Checks what it writes (`confere`), draws the requisition number and, for a new patient, the patient
// code (each in a statement of its own, never reused), then writes everything in one transaction. A
// known patient's row starts from what is stored, with the requisition's fields laid over it, and is
// written only while it holds what the window loaded (else MSG_PACIENTE_ALTERADO, nothing written).
// Returns the refusal; `antesdalinha` runs before each line's insert (tests inject faults there).
// Throws db::DbError; nothing of the transaction is written then.
std::optional<Falha> grava(const QSqlDatabase& bd, Requisicao& r, const Convenio& cv, const QDate& hoje,
                           const std::function<void(int)>& antesdalinha = {});
// The requisition number alone (step of its own); throws db::DbError.
QString proximarequisicao(const QSqlDatabase& bd);

// The tables of the older program of the "xxx" installations, written after the commit: a new
// patient's row in Paciente.DB and one Fatura.DB row per listed exam of kind "U", whose invoice number
// is the requisition number followed by the exam code. A number beyond the table's 32-bit field is not
// written. Returns what the user must be told (nothing when every row was written).
QStringList exportaparadox(const Requisicao& r);

}  // namespace requisicao

namespace requisicao {

// The reads of the requisition window's fields.
// The patient whose bar code is `codbarra`, compared as text with its leading zeros dropped.
std::optional<QString> pacienteporcodbarra(const QSqlDatabase& bd, const QString& codbarra);
// The patient's stored row (`cdpac`).
std::optional<QVariantMap> lepacientereq(const QSqlDatabase& bd, const QString& mat);
// The last requisition number, zero-filled to 6.
QString ultimarequisicao(const QSqlDatabase& bd);
std::optional<QString> nomepostocoleta(const QSqlDatabase& bd, const QString& codigo);
std::optional<QString> nomegrupo(const QSqlDatabase& bd, const QString& codigo);
// A diagnosis; `grupo` marks a chapter or group code, which no requisition may take.
struct Diagnostico {
    QString nome;
    bool grupo = false;
};
std::optional<Diagnostico> lediagnostico(const QSqlDatabase& bd, const QString& codigo);
// A contact's name when `registro` names a `cdcontatos` row of kind `tipo` ("C" contact, "P" partner;
// empty: any kind).
std::optional<QString> nomecontato(const QSqlDatabase& bd, const QString& registro, const QString& tipo);
// A hospital stay named for an exam of the list: its text beside the field, and why it cannot take
// the exam (discharged, gone, another insurer than `conv`), in that order; nothing for no stay.
struct ProntuarioExame {
    QString rotulo;
    QStringList recusas;
};
std::optional<ProntuarioExame> prontuarioexame(const QSqlDatabase& bd, const QString& pront, const QString& conv);

// The patients whose name starts with `texto`, by name.
QList<QVariantMap> pacientespornome(const QSqlDatabase& bd, const QString& texto);
// A patient's requisitions of a period with the doctor's and insurer's names, newest day first and,
// within a day, by time: the columns the list shows, with :mat, :data1 and :data2.
QString sqlrequisicoesdopaciente();
// That list as its window keeps it: the statement prepared on the first read and run again for each
// patient and period, the rows kept by position.
class RequisicoesDoPaciente {
public:
    enum Campo { CODIGO, DATA, HORA, CONVENIO, MEDICO, USUARIO, NCAMPOS };
    // Reads the patient's requisitions of the period in place of those read before; the rows read.
    // Throws db::DbError (the rows read before are kept).
    int le(const QSqlDatabase& bd, const QString& mat, const QDate& inicio, const QDate& fim);
    void limpa() { m_linhas = db::Linhas(); }
    int quantas() const { return int(m_linhas.size()); }
    const QVariant& valor(int linha, Campo c) const { return m_linhas.valor(linha, m_posicao[c]); }

private:
    db::Preparadas m_preparadas;
    std::array<int, NCAMPOS> m_posicao{};
    db::Linhas m_linhas;
};

}  // namespace requisicao
