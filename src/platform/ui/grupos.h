#pragma once
// A window's groups: a group box of radio buttons, a group box of caption-and-field rows, and the
// placing of options down a grid column by column or of caption-and-field rows across it.
#include "platform/ui/builders.h"

#include <QString>

#include <initializer_list>

class QBoxLayout;
class QGridLayout;
class QGroupBox;
class QRadioButton;
class QWidget;

namespace ui {

// One radio button of a group: its name, its text and, when the window keeps it, where it goes.
struct OpcaoRadio {
    const char* nome;
    QString legenda;
    QRadioButton** alvo = nullptr;
};

// A group box titled `titulo` in `pai` with its radio buttons one after another, across (Horizontal)
// or down (Vertical), in a box layout the window may add to.
QGroupBox* grupoDeRadios(QWidget* pai, const QString& titulo, Qt::Orientation direcao,
                         std::initializer_list<OpcaoRadio> opcoes);
// The same, the group under its component name.
QGroupBox* grupoDeRadios(QWidget* pai, const char* nome, const QString& titulo, Qt::Orientation direcao,
                         std::initializer_list<OpcaoRadio> opcoes);

// A group box titled `titulo` in `pai`, put at the end of `onde` when given; returns the grid its rows
// go in.
QGridLayout* gradeEmGrupo(QWidget* pai, const QString& titulo, QBoxLayout* onde = nullptr);

// Caption-and-field rows (ui::linha) across a grid, `porLinha` of them on each line, in the order given.
class LinhasEmGrade {
public:
    LinhasEmGrade(QGridLayout* grade, int porLinha) : m_grade(grade), m_porLinha(porLinha) {}
    // Puts the caption and `campo`, with `junto` beside it, in the next place and returns the field.
    template <std::derived_from<QWidget> Campo>
    Campo* poe(const QString& texto, Campo* campo, std::initializer_list<Junto> junto = {},
               FimDaLinha fim = FimDaLinha::Encosta)
    {
        linha(m_grade, m_n / m_porLinha, (m_n % m_porLinha) * 2, texto, campo, junto, fim);
        ++m_n;
        return campo;
    }

private:
    QGridLayout* m_grade;
    int m_porLinha;
    int m_n = 0;
};

// Places widgets down a grid column by column, `porColuna` in each, in the order given.
class Colunas {
public:
    Colunas(QGridLayout* grade, int porColuna) : m_grade(grade), m_porColuna(porColuna) {}
    // Puts `w` in the next cell and returns it.
    template <class W>
    W* poe(W* w)
    {
        poeWidget(w);
        return w;
    }

private:
    void poeWidget(QWidget* w);
    QGridLayout* m_grade;
    int m_porColuna;
    int m_n = 0;
};

}  // namespace ui
