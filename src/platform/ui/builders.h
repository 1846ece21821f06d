#pragma once
// Small builders for a window's widgets, each made under its component name (the name tests and the
// hand-over between windows find it by), and the caption rows that put a field on a form.
#include <QString>
#include <QWidget>

#include <concepts>
#include <initializer_list>

class QBoxLayout;
class QCheckBox;
class QFormLayout;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QValidator;

namespace ui {

class Edit;

// A label that shows a value the window fills in (a name looked up, a total), empty at first.
QLabel* rotulo(QWidget* pai, const char* nome, int larguraMinima = 0);

struct OpcoesEdit {
    int maximo = 0;  // most characters typed; 0: no limit
    bool maiusculas = false;
    bool leitura = false;
    int larguraMaxima = 0;  // in pixels; 0: as wide as the layout makes it
    const QValidator* validador = nullptr;
    int larguraMinima = 0;          // in pixels; 0: as narrow as the layout lets it
    QString acessivel = QString();  // the name screen readers give a field without a caption
};
// Gives `campo` its name and settings.
void ajusta(Edit* campo, const char* nome, const OpcoesEdit& opcoes);
// A line edit in `pai`.
Edit* edit(QWidget* pai, const char* nome, const OpcoesEdit& opcoes = {});
// The same name and settings for a field the window made itself (a date, time or code field).
template <std::derived_from<Edit> Campo>
Campo* edit(Campo* campo, const char* nome, const OpcoesEdit& opcoes = {})
{
    ajusta(campo, nome, opcoes);
    return campo;
}

struct OpcoesTexto {
    bool leitura = false;
    bool tabMudaFoco = false;  // Tab moves to the next field instead of being typed
    int alturaMaxima = 0;      // in pixels; 0: as tall as the layout makes it
    // Most characters; 0: no limit. A Memo takes it as its own maximum (Memo::setMaxLength); any
    // other box cuts whatever goes over it, however it comes (limitLength).
    int maximo = 0;
};
// Gives `caixa` its name and settings.
void ajusta(QPlainTextEdit* caixa, const char* nome, const OpcoesTexto& opcoes);
// A multi-line plain text box in `pai`.
QPlainTextEdit* texto(QWidget* pai, const char* nome, const OpcoesTexto& opcoes = {});
// The same name and settings for a box the window made itself (a Memo, with its own maximum).
template <std::derived_from<QPlainTextEdit> Caixa>
Caixa* texto(Caixa* caixa, const char* nome, const OpcoesTexto& opcoes = {})
{
    ajusta(caixa, nome, opcoes);
    return caixa;
}

// A radio button or a check box in `pai`, put at the end of `layout` when one is given.
QRadioButton* radio(QWidget* pai, const char* nome, const QString& legenda, QBoxLayout* layout = nullptr);
QCheckBox* marca(QWidget* pai, const char* nome, const QString& legenda, QBoxLayout* layout = nullptr);
// A read-only line edit that shows a value.
QLineEdit* leitura(QWidget* pai, const char* nome);
// The same, named `acessivel` for screen readers and reached as `foco` tells (Qt::ClickFocus: by a
// click, never by Tab; Qt::NoFocus: never).
QLineEdit* leitura(QWidget* pai, const char* nome, const QString& acessivel, Qt::FocusPolicy foco);
// A hidden line edit: a value the window keeps, or one another window hands over by the field's name.
QLineEdit* oculto(QWidget* pai, const char* nome);

// A radio button in `pai` at (`r`, `c`) of `grade`.
QRadioButton* radio(QWidget* pai, const char* nome, const QString& legenda, QGridLayout* grade, int r, int c);

// The caption of `campo`: its buddy, whose text (without "&") is the field's accessible name.
QLabel* legenda(QWidget* pai, const QString& texto, QWidget* campo);

// A widget beside the field on its row, with its stretch factor in the row.
struct Junto {
    Junto(QWidget* w, int fator = 0) : widget(w), estica(fator) {}
    QWidget* widget;
    int estica;
};
// How a row built from a field and the widgets beside it ends.
enum class FimDaLinha {
    Encosta,  // in a box, the row's widgets take the whole width
    Mola,     // in a box, a stretch after the last widget keeps them at their own widths on the left
    SoCampo   // with nothing beside it, no box: the field itself takes the place (else as Encosta)
};

namespace detalhe {
QLabel* linha(QFormLayout* form, const QString& texto, QWidget* campo, std::initializer_list<Junto> junto,
              FimDaLinha fim);
QLabel* linha(QGridLayout* grade, int r, int c, const QString& texto, QWidget* campo,
              std::initializer_list<Junto> junto, FimDaLinha fim, int colunas);
QLabel* linha(QBoxLayout* caixa, const QString& texto, QWidget* campo);
QLabel* acima(QGridLayout* grade, int linha, int coluna, const QString& texto, QWidget* campo);
}  // namespace detalhe

// Each row returns its field, so that a window makes, names and places a field in one statement.

// A caption and its field as a row of `form`; the field and `junto` go in a horizontal box unless the
// field is alone and SoCampo is asked.
template <std::derived_from<QWidget> Campo>
Campo* linha(QFormLayout* form, const QString& texto, Campo* campo, std::initializer_list<Junto> junto = {},
             FimDaLinha fim = FimDaLinha::SoCampo)
{
    detalhe::linha(form, texto, campo, junto, fim);
    return campo;
}
// A caption at (`r`, `c`) of `grade` and, in the next column, spanning `colunas` columns, a horizontal
// box with the field and `junto` (or the field itself, alone and with SoCampo).
template <std::derived_from<QWidget> Campo>
Campo* linha(QGridLayout* grade, int r, int c, const QString& texto, Campo* campo,
             std::initializer_list<Junto> junto = {}, FimDaLinha fim = FimDaLinha::Encosta, int colunas = 1)
{
    detalhe::linha(grade, r, c, texto, campo, junto, fim, colunas);
    return campo;
}
// A caption and then its field at the end of `caixa` (one above the other, or side by side).
template <std::derived_from<QWidget> Campo>
Campo* linha(QBoxLayout* caixa, const QString& texto, Campo* campo)
{
    detalhe::linha(caixa, texto, campo);
    return campo;
}

// A caption above its field in column `coluna` of `grade`: form line `linha` takes two rows of the
// grid, the caption in row 2 × `linha` and the field under it.
template <std::derived_from<QWidget> Campo>
Campo* acima(QGridLayout* grade, int linha, int coluna, const QString& texto, Campo* campo)
{
    detalhe::acima(grade, linha, coluna, texto, campo);
    return campo;
}

}  // namespace ui
