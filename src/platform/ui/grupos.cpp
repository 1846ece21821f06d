/*
 * Builds group boxes for windows: a box of radio buttons laid out across or down, a box holding a
 * grid, and Colunas, which places widgets down a grid column by column.
 */
#include "platform/ui/grupos.h"

#include "platform/ui/builders.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>

namespace ui {

QGroupBox* grupoDeRadios(QWidget* pai, const QString& titulo, Qt::Orientation direcao,
                         std::initializer_list<OpcaoRadio> opcoes)
{
    auto* g = new QGroupBox(titulo, pai);
    QBoxLayout* l = direcao == Qt::Horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(g)) : new QVBoxLayout(g);
    for (const OpcaoRadio& o : opcoes) {
        QRadioButton* r = radio(g, o.nome, o.legenda, l);
        // The button is stored only for options that give a target; the others are created just
        // the same.
        if (o.alvo)
            *o.alvo = r;
    }
    return g;
}

QGroupBox* grupoDeRadios(QWidget* pai, const char* nome, const QString& titulo, Qt::Orientation direcao,
                         std::initializer_list<OpcaoRadio> opcoes)
{
    QGroupBox* g = grupoDeRadios(pai, titulo, direcao, opcoes);
    g->setObjectName(QString::fromLatin1(nome));
    return g;
}

QGridLayout* gradeEmGrupo(QWidget* pai, const QString& titulo, QBoxLayout* onde)
{
    auto* g = new QGroupBox(titulo, pai);
    if (onde)
        onde->addWidget(g);
    return new QGridLayout(g);
}

void Colunas::poeWidget(QWidget* w)
{
    // The row is the count modulo porColuna and the column is the count divided by it. With
    // porColuna 3, the fourth widget (m_n 3) goes to row 0, column 1.
    m_grade->addWidget(w, m_n % m_porColuna, m_n / m_porColuna);
    ++m_n;
}

}  // namespace ui
