/*
 * Shows one patient's observation note in a plain-text editor and lets the user save it. The
 * hidden ed_reg holds the patient code, and both steps need it. abertura reads the current notes
 * into m_lidas. btgravarClick hands the edited text, with m_lidas, to notas::gravaobservacoes
 * through notas::grava. It then closes the dialog as accepted or rejected, depending on the
 * result. An empty code makes both steps return without doing anything.
 */
#include "consultation/editaconsobs.h"
#include "platform/ui/texto.h"

#include "consultation/notas.h"
#include "consultation/regras/notaspaciente.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

Tfrmeditaconsultaobs::Tfrmeditaconsultaobs(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmeditaconsultaobs"));
    setWindowTitle(QStringLiteral("Observações sobre o Paciente"));
    lb_nome = new QLabel(this);
    lb_nome->setObjectName(QStringLiteral("lb_nome"));
    QFont negrito = lb_nome->font();
    negrito.setBold(true);
    lb_nome->setFont(negrito);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // Wrapping is off and both scroll bars always show, so a long line scrolls sideways and is not
    // broken.
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The patient's name names the note for screen readers.
    lb_nome->setBuddy(Memo1);
    Memo1->setAccessibleName(QStringLiteral("Observações sobre o Paciente"));
    ed_reg = new QLineEdit(this);
    ed_reg->setObjectName(QStringLiteral("ed_reg"));
    ed_reg->setAccessibleName(QStringLiteral("ed_reg"));
    // Never shown; the caller puts the patient code here, and abertura and btgravarClick read it.
    ed_reg->hide();
    btgravar = new QPushButton(QStringLiteral("&Gravar Alterações"), this);
    btgravar->setObjectName(QStringLiteral("btgravar"));
    btsair = new QPushButton(QStringLiteral("&Continuar Atendimento"), this);
    btsair->setObjectName(QStringLiteral("btsair"));
    // With autoDefault off, neither button becomes the dialog's default, so Enter does not press
    // one of them.
    for (QPushButton* b : {btgravar, btsair})
        b->setAutoDefault(false);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btgravar);
    botoes->addWidget(btsair);
    botoes->addStretch();
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(botoes);
    lay->addWidget(lb_nome);
    lay->addWidget(Memo1, 1);
    lay->addWidget(ed_reg);
    resize(640, 420);

    connect(btgravar, &QPushButton::clicked, this, &Tfrmeditaconsultaobs::btgravarClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrmeditaconsultaobs::abertura()
{
    // With no patient code nothing is read, and m_lidas keeps whatever it held before.
    if (ed_reg->text().isEmpty())
        return;
    try {
        m_lidas = notas::lenotas(ed_reg->text());
    } catch (const db::DbError&) {
        m_lidas = db::ComoLida();
    }
}

void Tfrmeditaconsultaobs::btgravarClick()
{
    if (ed_reg->text().isEmpty())
        return;
    // notas::grava gets the write as a lambda, the failure text and this window, and reports
    // through its bool whether the write went through.
    const bool gravou = notas::grava([this] { notas::gravaobservacoes(ed_reg->text(), ui::plainText(Memo1), m_lidas); },
                                     QStringLiteral("Observações não atualizado !"), this);
    // Both outcomes close the window; the caller tells them apart by accepted versus rejected.
    if (gravou)
        accept();
    else
        reject();
}
