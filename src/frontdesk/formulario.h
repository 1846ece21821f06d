#pragma once
// Builds the front-desk dialogs' forms: captioned rows of fields, hidden state fields, buttons whose
// window another work may not have registered yet, and groups of radio buttons.
#include <QString>
#include <initializer_list>
#include <utility>
#include <vector>

class QDialog;
class QGridLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class QWidget;
namespace ui {
class DateField;
class CodeField;
class Edit;
class TimeField;
}  // namespace ui

namespace recepcao {
// A button of a desk dialog under its name. Unlike ui::botao it stays the dialog's auto-default button
// (Enter on it presses it), as the desk's buttons always were; with `classe`, enabled only while a
// window of that class is registered.
QPushButton* botao(QWidget* janela, const char* nome, const QString& texto, const QString& classe = QString());
// A hidden field that holds the dialog's state under its name.
ui::Edit* oculto(QWidget* janela, const char* nome, int largura = 0);
}  // namespace recepcao

class Formulario {
public:
    Formulario(QDialog* janela, QGridLayout* grade);
    // Names and titles a dialog without title-bar buttons; its layout, with the panel title `painel`
    // (a label "lb_titulo") on top when given.
    static QVBoxLayout* prepara(QDialog* janela, const char* nome, const QString& titulo,
                                const QString& painel = QString());

    ui::Edit* edit(const char* nome, int largura = 0, bool maiusculas = false);
    ui::Edit* oculto(const char* nome, int largura = 0);
    // A code with its name beside it (see frontdesk/campocodigo.h for its set-up).
    ui::CodeField* codigo(const char* nome, int largura);
    ui::DateField* data(const char* nome);
    ui::TimeField* hora(const char* nome);
    QLabel* rotulo(const char* nome);
    // A button; with `classe`, enabled only while a window of that class is registered.
    QPushButton* botao(const char* nome, const QString& texto, const QString& classe = QString());
    // The patient and the visit's day and time on their rows: code and name read-only, the day
    // read-only; `junto` (a button) beside the code.
    void paciente(ui::Edit*& codigo, ui::Edit*& nome, ui::DateField*& data, ui::TimeField*& hora,
                  QWidget* junto = nullptr);
    // A row: the caption (buddy of the first widget) and the widgets side by side.
    void linha(const QString& legenda, std::initializer_list<QWidget*> widgets);
    // A titled group of radio buttons on a row of its own; the first one checked unless `marcado`
    // names another (its index).
    std::vector<QRadioButton*> opcoes(const QString& titulo,
                                      std::initializer_list<std::pair<const char*, const char*>> botoes,
                                      int marcado = 0);

private:
    QDialog* m_janela;
    QGridLayout* m_grade;
    int m_linha = 0;
};
