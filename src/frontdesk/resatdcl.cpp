/*
 * Builds and runs the clinical attendance summary window: an optional physician code, a start and
 * end date, and a read-only text area that shows the summary lines. Opening clears the physician
 * name and sets both dates to today. "Consultar" checks both dates and their order, then checks
 * any typed physician code. It then asks linhasresumoatendimento for the lines from the main
 * database and joins them with newlines into the text area. Nothing is kept between queries except
 * what the widgets hold.
 */
#include "frontdesk/resatdcl.h"

#include "foundation/regras/dmbase.h"
#include "frontdesk/campocodigo.h"
#include "frontdesk/formulario.h"
#include "frontdesk/regras/resumoatend.h"
#include "platform/ui/codefield.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/fields.h"
#include "platform/ui/texto.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

Tfrmresumoatendclinico::Tfrmresumoatendclinico(QWidget* parent) : ui::Janela(parent)
{
    QVBoxLayout* raiz =
        Formulario::prepara(this, "frmresumoatendclinico", QString::fromUtf8("Resumo do Atendimento Clínico"));
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    Formulario f(this, g);
    ed_medico = f.codigo("ed_medico", 4);
    pesqmedico = f.botao("pesqmedico", QStringLiteral("&1"), QStringLiteral("TFrmconsultaresp"));
    lb_medico = f.rotulo("lb_medico");
    f.linha(QString::fromUtf8("Médico ou Branco para Todos"), {ed_medico, pesqmedico, lb_medico});
    recepcao::campomedico(ed_medico, lb_medico, pesqmedico);
    ed_dtinicio = f.data("ed_dtinicio");
    ed_dtfinal = f.data("ed_dtfinal");
    f.linha(QString::fromUtf8("Informe o Período"), {ed_dtinicio, new QLabel(QStringLiteral("a"), this), ed_dtfinal});
    lista = new QPlainTextEdit(this);
    lista->setObjectName(QStringLiteral("lista"));
    lista->setAccessibleName(QStringLiteral("lista"));
    lista->setReadOnly(true);
    // An always-on scrollbar and no wrapping keep each summary line on one row, so its columns
    // stay aligned.
    lista->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lista->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The TypeWriter hint lets Qt choose another monospaced font if Courier New is missing;
    // fixed-pitch text is what keeps the columns aligned.
    QFont fonte(QStringLiteral("Courier New"));
    fonte.setStyleHint(QFont::TypeWriter);
    fonte.setBold(true);
    lista->setFont(fonte);
    QPalette cores = lista->palette();
    // The text area takes the tooltip background colour so it stands apart from the editable
    // fields.
    cores.setColor(QPalette::Base, QToolTip::palette().color(QPalette::ToolTipBase));
    lista->setPalette(cores);
    lista->setMinimumSize(520, 300);
    raiz->addWidget(lista);
    auto* botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    btgravar = f.botao("btgravar", QStringLiteral("&Consultar"));
    btsair = f.botao("btsair", QStringLiteral("&Sair"));
    botoes->addWidget(btgravar);
    botoes->addWidget(btsair);
    connect(btgravar, &QPushButton::clicked, this, &Tfrmresumoatendclinico::btgravarClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrmresumoatendclinico::abertura()
{
    // The label would otherwise still show the name left from an earlier opening.
    lb_medico->clear();
    // This window counts by the workstation's own day.
    ed_dtinicio->setValue(QDate::currentDate());
    ed_dtfinal->setValue(QDate::currentDate());
    // Focus starts on Consultar, so Enter at once queries today's period for all physicians.
    btgravar->setFocus();
}

void Tfrmresumoatendclinico::btgravarClick()
{
    // The area is cleared before any check, so a rejected query leaves it empty and no stale
    // summary can be read as this one.
    lista->clear();
    // An emptied or impossible day would count nothing while visits exist.
    for (ui::DateField* d : {ed_dtinicio, ed_dtfinal})
        if (!d->value().isValid()) {
            ui::mensagem(QStringLiteral("Data Inválida !"), ui::MessageKind::Warning, this);
            d->setFocus();
            return;
        }
    // Equal dates pass and count a single day; only an end date earlier than the start date is
    // refused.
    if (ed_dtfinal->value() < ed_dtinicio->value()) {
        ui::mensagem(QStringLiteral("Data Inicial Superior a data final !"), ui::MessageKind::Warning, this);
        ed_dtinicio->setFocus();
        return;
    }
    // A code typed and saved by an accelerator key is read as its exit would.
    if (!ed_medico->text().trimmed().isEmpty() && !ed_medico->check())
        return;
    // The physician code is trimmed, so a code of blanks reaches linhasresumoatendimento as an
    // empty string, the same as leaving the field blank.
    ui::setPlainText(lista, 
        linhasresumoatendimento(DM().bdqhm(), ed_medico->text().trimmed(), ed_dtinicio->value(), ed_dtfinal->value())
            .join(QLatin1Char('\n')));
}
