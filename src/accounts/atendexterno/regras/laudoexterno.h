#pragma once
// The clinical report of an attendance billed on an ambulatory account: the account read with its
// patient, insurer, procedure and physician, the CID and SUS procedure look-ups, the save of the
// report, the patient's latest external attendances and the four layouts of the SUS guide.
#include "platform/db/comolida.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// Width at which the report memos and the stamp wrap, on screen and on paper alike.
inline constexpr int kLarguraLaudo = 60;

// The lines of a memo as the window shows them: its paragraphs wrapped at `largura` columns, at the
// last blank that fits, or cut where a word is longer than the line.
QStringList linhasmemo(const QString& texto, int largura = kLarguraLaudo);

class AtendimentoExterno {
public:
    // Reads the account (number zero-filled to 6). A missing patient, insurer, procedure or
    // physician row leaves its names blank. False when there is no account. Throws db::DbError.
    bool abre(const QString& numero);
    bool aberta() const { return !m_linha.isEmpty(); }
    void fecha() { m_linha.clear(); }
    // The report's columns as read: a save writes only while the account still holds them.
    db::ComoLida laudolido() const;
    // A column of the account row: text as stored, dates dd/MM/yyyy (blank for no date).
    QString campo(const QString& coluna) const;
    // The account number as stored ("" when none is loaded).
    QString numero() const { return campo(QStringLiteral("ctpc_cdatend")).trimmed(); }
    bool paga() const;
    bool enviada() const;
    // Why a report cannot be recorded on the loaded account ("" when it can): missing, paid or sent.
    QString recusa() const;

private:
    QVariantMap m_linha;
};

struct ItemCodigo {
    QString nome;
    bool grupo = false;  // a CID group code (cid_as "S")
};
// The CID-10 row of a code; nothing when there is none. Throws db::DbError.
std::optional<ItemCodigo> buscadiagnostico(const QString& codigo);
// The SUS procedure row of a code; nothing when there is none. Throws db::DbError.
std::optional<ItemCodigo> buscaprocedsus(const QString& codigo);

struct LaudoExterno {
    QString carregada;  // the account the window loaded, "" when none
    QString cdatend;    // the number now in the field
    QString cqp;        // reason of the attendance
    QString chd;        // description of the exam
    QString diag;
    QString procedsus;
    db::ComoLida lida;  // the report as loaded (AtendimentoExterno::laudolido); empty: not checked
};
inline constexpr const char* MSG_LAUDO_ALTERADO = "Laudo alterado por outro usuário, carregue a conta novamente !";

struct ResultadoLaudo {
    bool gravado = false;
    QString mensagem;  // empty on success
    // The number in the field is not the account loaded: nothing is written, and the number is to be
    // read as leaving its field reads it (`mensagem` is what that would say).
    bool outraconta = false;
    QString campo;  // the field whose value was refused
};
// What a save or print of the report checks, as leaving each field would and as loading the account
// does, on what is there now (a key that saves leaves no field): the number still names the loaded
// account, that account is still neither paid nor sent, and the CID and SUS codes exist (a group CID
// only when it is the one stored on the account). Nothing refused: `gravado` false, empty message.
ResultadoLaudo conferelaudo(const LaudoExterno& l);
// Checks as above and saves the report of the loaded account in one transaction: empty codes are
// stored as NULL and the account is marked as having a report. An account paid or sent meanwhile is
// not written, nor one whose report changed since `l.lida` (MSG_LAUDO_ALTERADO).
ResultadoLaudo gravalaudo(const LaudoExterno& l);

// The patient's accounts from `hoje` - 380 days to `hoje`, by date, with insurer, physician and
// procedure names. Throws db::DbError.
QList<QVariantMap> ultimosatendimentos(const QString& paciente, const QDate& hoje);
inline constexpr int kDiasUltimos = 380;

// What a SUS guide prints: the values of the window and of the loaded account.
struct DadosGuia {
    QString usuario, conta, nome, endereco, bairro, cidade, uf, cep, data, hora;
    QString motivo, descricao;  // memo texts
    QString nomecid, cid, nomesus, procedsus;
    QString carimbo;
    bool matricial = true;
};

enum class LayoutGuia { A, B, C, D };
// The layout of a guide by the session's parameter ("01", "02", "08", "10"); nothing for others.
std::optional<LayoutGuia> layoutguia(const QString& prm15);
// The guide's lines from the first of the page; layout A begins with character 15 when matricial.
QStringList linhasguia(LayoutGuia layout, const DadosGuia& d);
// The memo cut into six pieces of 35 characters for layout A, its line breaks read as blanks.
QStringList pedacosguia(const QString& texto);
