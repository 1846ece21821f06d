/*
 * Builds named widgets from Latin-1 component names and applies only the options that are set: a
 * zero width or limit and an empty accessible name leave Qt's own value. The row builders make a
 * caption with `legenda` in the field's parent and place the field either directly or inside a
 * horizontal box from `caixaDaLinha`. Each builder returns the widget it made, so the header's
 * templates can hand the field back.
 */
#include "platform/ui/builders.h"

#include "platform/ui/edit.h"
#include "platform/ui/memo.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace ui {

namespace {

// Puts the field first, then each Junto in order with its stretch factor. Only Mola adds a
// trailing stretch; Encosta and SoCampo both let the widgets fill the width.
QHBoxLayout* caixaDaLinha(QWidget* campo, std::initializer_list<Junto> junto, FimDaLinha fim)
{
    auto* h = new QHBoxLayout;
    h->addWidget(campo);
    for (const Junto& j : junto)
        h->addWidget(j.widget, j.estica);
    if (fim == FimDaLinha::Mola)
        h->addStretch();
    return h;
}

}  // namespace

QLabel* rotulo(QWidget* pai, const char* nome, int larguraMinima)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    // A zero or negative width keeps the minimum the layout gives.
    if (larguraMinima > 0)
        l->setMinimumWidth(larguraMinima);
    return l;
}

Edit* edit(QWidget* pai, const char* nome, const OpcoesEdit& opcoes)
{
    auto* e = new Edit(pai);
    ajusta(e, nome, opcoes);
    return e;
}

void ajusta(Edit* campo, const char* nome, const OpcoesEdit& opcoes)
{
    campo->setObjectName(QString::fromLatin1(nome));
    // A zero or negative maximum never calls limitLength, so typing stays unlimited.
    if (opcoes.maximo > 0)
        limitLength(campo, opcoes.maximo);
    if (opcoes.maiusculas)
        campo->setUpperCase(true);
    if (opcoes.validador)
        campo->setValidator(opcoes.validador);
    if (opcoes.leitura)
        campo->setReadOnly(true);
    if (opcoes.larguraMaxima > 0)
        campo->setMaximumWidth(opcoes.larguraMaxima);
    if (opcoes.larguraMinima > 0)
        campo->setMinimumWidth(opcoes.larguraMinima);
    // An empty name leaves the field's current accessible name untouched.
    if (!opcoes.acessivel.isEmpty())
        campo->setAccessibleName(opcoes.acessivel);
}

QPlainTextEdit* texto(QWidget* pai, const char* nome, const OpcoesTexto& opcoes)
{
    auto* t = new QPlainTextEdit(pai);
    ajusta(t, nome, opcoes);
    return t;
}

void ajusta(QPlainTextEdit* caixa, const char* nome, const OpcoesTexto& opcoes)
{
    caixa->setObjectName(QString::fromLatin1(nome));
    if (opcoes.leitura)
        caixa->setReadOnly(true);
    if (opcoes.tabMudaFoco)
        caixa->setTabChangesFocus(true);
    if (opcoes.alturaMaxima > 0)
        caixa->setMaximumHeight(opcoes.alturaMaxima);
    // As for a line edit, only a positive maximum installs the limit.
    if (opcoes.maximo > 0) {
        limitLength(caixa, opcoes.maximo);
    }
}

QLineEdit* leitura(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    return e;
}

QLineEdit* leitura(QWidget* pai, const char* nome, const QString& acessivel, Qt::FocusPolicy foco)
{
    // Builds on the plain read-only line, then sets how it is reached and the name screen readers
    // use.
    QLineEdit* e = leitura(pai, nome);
    e->setFocusPolicy(foco);
    e->setAccessibleName(acessivel);
    return e;
}

QLineEdit* oculto(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    // Hidden as soon as it is made, so it never shows in a layout but still holds text that can be
    // found by its name.
    e->hide();
    return e;
}

QRadioButton* radio(QWidget* pai, const char* nome, const QString& legenda, QBoxLayout* layout)
{
    auto* r = new QRadioButton(legenda, pai);
    r->setObjectName(QString::fromLatin1(nome));
    if (layout)
        layout->addWidget(r);
    return r;
}

QRadioButton* radio(QWidget* pai, const char* nome, const QString& legenda, QGridLayout* grade, int r, int c)
{
    // Made with no box layout, then placed in the grid cell.
    auto* b = radio(pai, nome, legenda);
    grade->addWidget(b, r, c);
    return b;
}

QCheckBox* marca(QWidget* pai, const char* nome, const QString& legenda, QBoxLayout* layout)
{
    auto* c = new QCheckBox(legenda, pai);
    c->setObjectName(QString::fromLatin1(nome));
    if (layout)
        layout->addWidget(c);
    return c;
}

QLabel* legenda(QWidget* pai, const QString& texto, QWidget* campo)
{
    auto* l = new QLabel(texto, pai);
    rotula(l, campo);
    return l;
}

namespace detalhe {

QLabel* linha(QFormLayout* form, const QString& texto, QWidget* campo, std::initializer_list<Junto> junto,
              FimDaLinha fim)
{
    // The caption takes the field's parent widget as its own.
    auto* l = legenda(campo->parentWidget(), texto, campo);
    // Only a lone field with SoCampo goes into the form directly; any Junto, or Encosta or Mola,
    // wraps the field in a box.
    if (junto.size() == 0 && fim == FimDaLinha::SoCampo)
        form->addRow(l, campo);
    else
        form->addRow(l, caixaDaLinha(campo, junto, fim));
    return l;
}

QLabel* linha(QGridLayout* grade, int r, int c, const QString& texto, QWidget* campo,
              std::initializer_list<Junto> junto, FimDaLinha fim, int colunas)
{
    auto* l = legenda(campo->parentWidget(), texto, campo);
    grade->addWidget(l, r, c);
    if (junto.size() == 0 && fim == FimDaLinha::SoCampo)
        grade->addWidget(campo, r, c + 1, 1, colunas);
    else
        grade->addLayout(caixaDaLinha(campo, junto, fim), r, c + 1, 1, colunas);
    return l;
}

QLabel* linha(QBoxLayout* caixa, const QString& texto, QWidget* campo)
{
    auto* l = legenda(campo->parentWidget(), texto, campo);
    // Added one after the other, so the box's direction decides whether the caption is above or
    // beside the field.
    caixa->addWidget(l);
    caixa->addWidget(campo);
    return l;
}

QLabel* acima(QGridLayout* grade, int linha, int coluna, const QString& texto, QWidget* campo)
{
    auto* l = legenda(campo->parentWidget(), texto, campo);
    // Each form line uses two grid rows: linha 1 puts the caption in row 2 and the field in row 3.
    grade->addWidget(l, linha * 2, coluna);
    grade->addWidget(campo, linha * 2 + 1, coluna);
    return l;
}

}  // namespace detalhe

}  // namespace ui
