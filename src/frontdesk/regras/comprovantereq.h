#pragma once
// What a registered exam requisition prints for the patient: the sample label and the receipt on a
// text port, and the pages of the report (standard receipt, attendance sheet, the pathology
// laboratory's forecast page and request forms, the DUV installation's pages per collection post),
// as lines that the window draws. Reads only; nothing here is written.
#include "accounts/regras/textoconta.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <vector>

namespace comprovantereq {

// A requisition as the receipt reads it: the requisition with its patient, insurer and professional,
// its exam lines ordered by collection post, the referral contact and partner, the names of the user
// and of the collection posts.
class Requisicao {
public:
    // Reads the requisition `numero` (6 digits); false when there is none. Throws db::DbError.
    bool carrega(const QSqlDatabase& bd, const QString& numero);

    QString numero;
    QVariantMap rq;
    QList<QVariantMap> linhas;
    QVariantMap contato, parceria;
    QString nomeusuario;
    QString nomeposto;  // of rq_postocoleta

    // A column of the requisition (dates as dd/MM/yyyy, the empty date as nothing), trimmed.
    QString campo(const char* coluna) const;
    // The collection post's name of a post code.
    QString posto(const QString& codigo) const;
    // One list entry per exam line: code, a blank, the exam's name.
    QStringList entradas() const;
    // The exam line of the code `exame`; the first line when it names none.
    const QVariantMap& linhade(const QString& exame) const;

private:
    QList<QPair<QString, QString>> m_postos;
};

// A column of a row as the printouts write it.
QString campo(const QVariantMap& r, const char* coluna);
// Whole years of a patient born on `nascimento` on `hoje`.
int anos(const QVariant& nascimento, const QDate& hoje);

// The sample label, written twice when prm47 is "xx"; `exame` names the list's chosen exam.
void etiqueta(const Requisicao& r, const QString& exame, TextoConta& s);
// The receipt on a text port in `copias` copies; `hoje` and `hora` are the emission's date and time.
// The receipts' age counts to the main window's date (the session's datasis).
void recibotexto(const Requisicao& r, int copias, const QDate& hoje, const QString& hora, TextoConta& s);

// The requisition's consultation line (an exam among prm03's codes): its register, when there is one.
std::optional<int> registroconsulta(const QSqlDatabase& bd, const QString& numero);

// The report as steps the window draws on a page report. Positions in cm from the paper's left edge.
struct Passo {
    enum class Tipo { Fonte, Tamanho, Negrito, Texto, Em, Centro, Linha, Pagina, LinhaCaixa };
    Tipo tipo;
    QString texto;
    double valor = 0;
};

class Roteiro {
public:
    // Family and size, plain weight. The family "checklist" is the narrow face of the checklists.
    void fonte(const QString& familia, double tamanho);
    void tamanho(double pontos);
    void negrito(bool sim);
    void texto(const QString& t);
    // Text at `xcm` on the current line.
    void em(double xcm, const QString& t);
    // Text centred on the page's middle.
    void centro(const QString& t);
    // Text, then a new line.
    void linha(const QString& t = QString());
    void linhas(int n);
    void pagina();
    // A cashier line of the DUV page: when it fills the page, the next page begins with `continuacao`.
    void linhacaixa(const QString& t);

    std::vector<Passo> passos;
    std::vector<Passo> continuacao;

    // The text of each line (text at a position after a tab; page ends as "\f").
    QStringList textos() const;
};

inline constexpr const char* kFonteLista = "checklist";

struct Opcoes {
    bool comprovante = true;  // "Comprovante" (not "Sem Comprovante", "Etiqueta", "Ficha de Atend.")
    bool ficha = false;       // "Ficha de Atend."
    bool citologia = false, colposcopia = false;
    // "Histopatológico" and "Citologia Geral" print the one histopathology form, but only the first
    // ends the forecast page before the forms.
    bool histopatologia = false, citologiageral = false;
    int vias = 2;  // below 2 the standard receipt, once, ends the report
    QDate hoje;  // the workstation's date: emission, and the ages of the sheet and the forms
    QString hora;
    // Client layouts ([clientes] of the workstation settings) and the laboratory's four lines.
    QString grenovix, duv;
    QStringList laboratorio;
};

// The layouts of the report in their order, as the options and the company name choose them.
Roteiro relatorio(const Requisicao& r, const Opcoes& o);

// The layouts one by one.
void recibo(Roteiro& p, const Requisicao& r, const Opcoes& o, bool segunda);
void ficha(Roteiro& p, const Requisicao& r, const Opcoes& o);
void previsao(Roteiro& p, const Requisicao& r, const Opcoes& o);
// The request forms name the exam line `exame`.
void citologia(Roteiro& p, const Requisicao& r, const Opcoes& o, const QVariantMap& exame);
void colposcopia(Roteiro& p, const Requisicao& r, const Opcoes& o, const QVariantMap& exame);
void histopatologia(Roteiro& p, const Requisicao& r, const Opcoes& o, const QVariantMap& exame);
void duv(Roteiro& p, const Requisicao& r, const Opcoes& o);

// The checklists' rows: the left text and the right text, each with its weight (section headings bold).
struct LinhaLista {
    const char* esquerda;
    bool negritoesquerda;
    const char* direita;
    bool negritodireita;
};
const std::vector<LinhaLista>& listacitologia();
const std::vector<LinhaLista>& listacolposcopia();
// Where the checklists' right column stands, in cm.
inline constexpr double kColunaDireita = 11.0;

}  // namespace comprovantereq
