#pragma once
// A window's groups of options: a group box of radio buttons, and the placing of options down a grid
// column by column.
#include <QString>

#include <initializer_list>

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
