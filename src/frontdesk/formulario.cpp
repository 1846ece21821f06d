/*
 * Creates the front-desk dialogs' widgets and lays them out. The recepcao functions make buttons
 * and hidden fields for any parent. A Formulario fills one QGridLayout row by row: each row has a
 * caption in column 0 and a horizontal layout of widgets in column 1. m_linha is the next free
 * grid row, and linha and opcoes each move it on by one, so rows appear in the order of the calls.
 * Every widget is parented to the dialog, so it can be found by its object name.
 */
#include "frontdesk/formulario.h"
#include "platform/ui/limite.h"

#include "foundation/janelas.h"
#include "platform/ui/botao.h"
#include "platform/ui/codefield.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A named edit owned by `janela`; a width of 0 or less leaves its length unlimited.
ui::Edit* novoedit(QWidget* janela, const char* nome, int largura)
{
    auto* e = new ui::Edit(janela);
    e->setObjectName(QString::fromLatin1(nome));
    if (largura > 0)
        ui::limitLength(e, largura);
    return e;
}

}  // namespace

namespace recepcao {

// The enabled state is decided once, from janeladisponivel at creation, and is not re-checked
// later; with an empty `classe` the button keeps the state ui::botao gave it.
QPushButton* botao(QWidget* janela, const char* nome, const QString& texto, const QString& classe)
{
    QPushButton* b = ui::botao(janela, nome, texto);
    b->setAutoDefault(true);
    if (!classe.isEmpty())
        b->setEnabled(janeladisponivel(classe));
    return b;
}

// The field is hidden but stays a named child of `janela`, so the dialog can still find it with
// findChild by its name.
ui::Edit* oculto(QWidget* janela, const char* nome, int largura)
{
    ui::Edit* e = novoedit(janela, nome, largura);
    e->setVisible(false);
    return e;
}

}  // namespace recepcao

Formulario::Formulario(QDialog* janela, QGridLayout* grade) : m_janela(janela), m_grade(grade) {}

// The title bar keeps only the title: CustomizeWindowHint combined with WindowTitleHint alone
// drops the close, minimise and maximise buttons. The caller adds its grid to the returned root
// layout.
QVBoxLayout* Formulario::prepara(QDialog* janela, const char* nome, const QString& titulo, const QString& painel)
{
    janela->setObjectName(QString::fromLatin1(nome));
    janela->setWindowTitle(titulo);
    janela->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* raiz = new QVBoxLayout(janela);
    if (!painel.isEmpty()) {
        auto* l = new QLabel(painel, janela);
        l->setObjectName(QStringLiteral("lb_titulo"));
        raiz->addWidget(l);
    }
    return raiz;
}

ui::Edit* Formulario::edit(const char* nome, int largura, bool maiusculas)
{
    ui::Edit* e = novoedit(m_janela, nome, largura);
    e->setUpperCase(maiusculas);
    return e;
}

ui::CodeField* Formulario::codigo(const char* nome, int largura)
{
    auto* e = new ui::CodeField(m_janela);
    e->setObjectName(QString::fromLatin1(nome));
    if (largura > 0)
        ui::limitLength(e, largura);
    return e;
}

ui::Edit* Formulario::oculto(const char* nome, int largura) { return recepcao::oculto(m_janela, nome, largura); }

ui::DateField* Formulario::data(const char* nome)
{
    auto* d = new ui::DateField(m_janela);
    d->setObjectName(QString::fromLatin1(nome));
    return d;
}

ui::TimeField* Formulario::hora(const char* nome)
{
    auto* h = new ui::TimeField(m_janela);
    h->setObjectName(QString::fromLatin1(nome));
    return h;
}

QLabel* Formulario::rotulo(const char* nome)
{
    auto* l = new QLabel(m_janela);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

QPushButton* Formulario::botao(const char* nome, const QString& texto, const QString& classe)
{
    return recepcao::botao(m_janela, nome, texto, classe);
}

// Uses four rows in order: code (width 6), name (35, upper case), date and time. The time is the
// only one of the four left editable.
void Formulario::paciente(ui::Edit*& codigo, ui::Edit*& nome, ui::DateField*& data, ui::TimeField*& hora,
                          QWidget* junto)
{
    codigo = edit("ed_codigo", 6);
    codigo->setReadOnly(true);
    if (junto)
        linha(QStringLiteral("Código"), {codigo, junto});
    else
        linha(QStringLiteral("Código"), {codigo});
    nome = edit("ed_nome", 35, true);
    nome->setReadOnly(true);
    linha(QStringLiteral("Nome do Paciente"), {nome});
    data = this->data("ed_data");
    data->setReadOnly(true);
    linha(QStringLiteral("Data"), {data});
    hora = this->hora("ed_hora");
    linha(QStringLiteral("Hora"), {hora});
}

// At least one widget is needed, because the first one is taken as the target that ui::rotula ties
// the caption to.
void Formulario::linha(const QString& legenda, std::initializer_list<QWidget*> widgets)
{
    auto* l = new QLabel(legenda, m_janela);
    m_grade->addWidget(l, m_linha, 0);
    auto* h = new QHBoxLayout;
    for (QWidget* w : widgets)
        h->addWidget(w);
    m_grade->addLayout(h, m_linha, 1);
    ui::rotula(l, *widgets.begin());
    ++m_linha;
}

// An index outside the list, such as -1, leaves every button unchecked. The group spans both grid
// columns and uses one row; texts are read as UTF-8 and names as Latin-1.
std::vector<QRadioButton*> Formulario::opcoes(const QString& titulo,
                                              std::initializer_list<std::pair<const char*, const char*>> botoes,
                                              int marcado)
{
    auto* g = new QGroupBox(titulo, m_janela);
    auto* l = new QHBoxLayout(g);
    std::vector<QRadioButton*> r;
    for (const auto& [nome, texto] : botoes) {
        auto* b = new QRadioButton(QString::fromUtf8(texto), g);
        b->setObjectName(QString::fromLatin1(nome));
        l->addWidget(b);
        r.push_back(b);
    }
    if (marcado >= 0 && marcado < int(r.size()))
        r[size_t(marcado)]->setChecked(true);
    m_grade->addWidget(g, m_linha++, 0, 1, 2);
    return r;
}
