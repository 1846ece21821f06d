#pragma once
// The clinical report of an attendance billed on an ambulatory account: the account read with its
// patient, insurer, procedure and physician, the CID and SUS procedure look-ups, the save of the
// report, the patient's latest external attendances and the four layouts of the SUS guide.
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
    // A column of the account row: text as stored, dates dd/MM/yyyy (blank for no date).
    QString campo(const QString& coluna) const;
    bool paga() const;
    bool enviada() const;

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
    QString cdatend;
    QString cqp;  // reason of the attendance
    QString chd;  // description of the exam
    QString diag;
    QString procedsus;
};

struct ResultadoLaudo {
    bool gravado = false;
    QString mensagem;  // empty on success
};
// Checks and saves the report in one transaction: empty codes are stored as NULL and the account is
// marked as having a report. An account number that matches no row saves nothing and says so.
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
