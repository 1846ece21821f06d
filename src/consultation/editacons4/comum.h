#pragma once
// What the attendance editor's tabs share: the values the desk hands over, the patient's personal
// data as the printouts need them, and small builders that give every control its name.
#include "platform/ui/edit.h"
#include "platform/ui/tab.h"
#include "prescriptions/caixareceita.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <initializer_list>
#include <optional>

class QFormLayout;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;
class QWidget;
struct Atendimento;
struct Documentotelemedicina;

namespace consulta4 {

// A tab shows the visit read from cdhistp and writes its part into the visit to save.
using Aba = ui::Tab<QVariantMap, Atendimento>;

// The hidden fields of the window the desk fills by name before showing it.
struct Entregues {
    QLineEdit* lb_reg = nullptr;
    QLineEdit* lb_mat = nullptr;
    QLineEdit* lb_nomepac = nullptr;
    QLineEdit* lb_conv = nullptr;
    QLineEdit* lb_rg = nullptr;
    QLineEdit* ed_medico = nullptr;
    QLineEdit* ed_nomemedico = nullptr;
    QLineEdit* ed_cidade = nullptr;
    QLineEdit* ed_dt = nullptr;
    QLineEdit* ed_codbarra = nullptr;
    QLineEdit* ed_titulo = nullptr;
    QLineEdit* ed_mat = nullptr;
    QPlainTextEdit* ed_carimbo = nullptr;
    // Shown in the patient strip.
    QLineEdit* lb_nome = nullptr;
    ui::Edit* lb_email = nullptr;
    QLabel* ed_end = nullptr;
    QLabel* ed_fone = nullptr;

    QString mat() const;
    QString nomepac() const;
    QString medico() const;
    // The physician's stamp, one line per stamp line.
    QStringList carimbo() const;
};

// The patient's personal data as the "&Dados Pessoais" tab shows them.
struct Dadospessoais {
    QString end1, bairro, cdd, uf, cep, sexo, dtnas, cpf, ident, celular, mae;
};

QPushButton* botao(QWidget* pai, const char* nome, const QString& legenda, const QString& dica = QString());
QTextEdit* caixatexto(QWidget* pai, const char* nome, const QString& legenda, bool somenteleitura);
// A note box that takes at most `maximo` characters, however the text arrives.
QPlainTextEdit* nota(QWidget* pai, const char* nome, const QString& legenda, int maximo);
// A labelled line of a form layout; the label names the control for screen readers.
QLineEdit* campo(QFormLayout* f, QWidget* pai, const char* nome, const QString& legenda);
// The thin bar over a text box that marks where typed lines break.
QFrame* barraguia(QTextEdit* caixa, const char* nome);
// A tab's buttons in two columns, in the order given.
struct Botao {
    QPushButton** alvo;
    const char* nome;
    const char* legenda;
};
QGridLayout* colunabotoes(QWidget* aba, std::initializer_list<Botao> botoes);
// Shows a stored text: RTF written by other programs of the suite, or plain text.
void mostratexto(QTextEdit* caixa, const QString& texto);
// A column of a row read by db::Query::row(), blobs as UTF-8.
QString texto(const QVariantMap& m, const char* coluna);

// The typing rule of the prescription and request boxes is the prescription window's own.
using ::Limitelinhas;

// Stores a new prescription ("R") or exam request ("E") of the box; false (after its message) when
// it could not be stored. `data` and `hora` get the server's moment of the issue.
bool emitetexto(const Entregues& ent, const QString& tipo, QTextEdit* caixa, QWidget* janela, QDate* data,
                QString* hora);
// Deletes exactly the issued text of a grid row, when the user is the one the installation allows
// and confirms; true when it was deleted.
bool excluitexto(const QVariantMap& linha, QWidget* janela);
// Opens the template lookup for a kind and puts the chosen template into the box; its title back.
// A lookup that found no template leaves the box as it was and gives nothing.
std::optional<QString> lemodelo(const QString& tipo, QTextEdit* caixa);
// Opens the CID lookup; true only when a row was confirmed, which leaves its code and name in
// retcodigo/rettexto. A lookup closed without a choice leaves whatever an earlier window put there.
bool escolhecid();
// The line goes after the box's last line, whatever the caret.
void acrescentalinha(QTextEdit* caixa, const QString& linha);
// The issued texts of a kind for the patient, newest first.
QList<QVariantMap> textosemitidos(const QString& mat, const QString& tipo);

// The prescription, or the exam request, of the attendance as a telemedicine document.
Documentotelemedicina documentoatendimento(const Entregues& ent, const QString& texto, bool exames);

}  // namespace consulta4
