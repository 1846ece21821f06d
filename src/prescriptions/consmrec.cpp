/*
 * Shows one medication of the registry in a dialog whose fields cannot be edited. The constructor
 * lays out eight single-line fields and two multi-line boxes in a form, with a Sair button that
 * accepts the dialog. carrega is called after construction; it fetches the record through
 * receita::lemedicamento and copies each member into its widget. Nothing the dialog shows is
 * written back.
 */
#include "prescriptions/consmrec.h"

#include "foundation/consulta.h"
#include "platform/ui/builders.h"
#include "platform/ui/edit.h"
#include "platform/ui/texto.h"
#include "prescriptions/regras/receitas.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfrmconsultamedreceituariomed::Tfrmconsultamedreceituariomed(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmconsultamedreceituariomed"));
    setWindowTitle(QString::fromUtf8("Consulta da Medicação para uso no Receituário"));
    // CustomizeWindowHint with only WindowTitleHint asks Qt for a title bar without the system
    // buttons, so Sair is the intended way to close it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* lay = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    ed_codigo = ui::linha(f, QStringLiteral("Código"), ui::leitura(this, "ed_codigo"));
    ed_nome = ui::linha(f, QStringLiteral("Nome da Medicação"), ui::leitura(this, "ed_nome"));
    ed_grupo = ui::linha(f, QStringLiteral("Grupo"), ui::leitura(this, "ed_grupo"));
    ed_quimico = ui::linha(f, QStringLiteral("Nome Químico"), ui::leitura(this, "ed_quimico"));
    ed_contra = ui::linha(f, QStringLiteral("Contra Indicação"), ui::leitura(this, "ed_contra"));
    ed_efeitos = ui::linha(f, QStringLiteral("Efeitos Colaterais"), ui::leitura(this, "ed_efeitos"));
    ed_viauso = ui::linha(f, QStringLiteral("Via de Uso"), ui::leitura(this, "ed_viauso"));
    ed_laborat = ui::linha(f, QStringLiteral("Laboratório"), ui::leitura(this, "ed_laborat"));
    // The two long texts use plain-text boxes capped at alturaMaxima 80, so a long text does not
    // stretch the form.
    ed_bulario =
        ui::linha(f, QStringLiteral("Bulário"), ui::texto(this, "ed_bulario", {.leitura = true, .alturaMaxima = 80}));
    ed_posologia = ui::linha(f, QStringLiteral("Posologia"),
                             ui::texto(this, "ed_posologia", {.leitura = true, .alturaMaxima = 80}));
    lay->addLayout(f);
    btsair = new QPushButton(QStringLiteral("&Sair"), this);
    btsair->setObjectName(QStringLiteral("btsair"));
    auto* bl = new QHBoxLayout;
    bl->addStretch();
    bl->addWidget(btsair);
    lay->addLayout(bl);
    // Sair accepts rather than rejects, so a caller testing exec() sees Accepted when the button
    // closes it.
    connect(btsair, &QPushButton::clicked, this, &QDialog::accept);
}

void Tfrmconsultamedreceituariomed::carrega(const QString& codigo)
{
    const auto m = receita::lemedicamento(codigo);
    // When no medication has the code, the result is empty and the method returns without touching
    // any field; a new dialog then stays blank.
    if (!m)
        return;
    ed_codigo->setText(m->codigo);
    ed_nome->setText(m->nome);
    ed_grupo->setText(m->grupo);
    ed_quimico->setText(m->quimico);
    ed_contra->setText(m->contra);
    ed_efeitos->setText(m->efeitos);
    ed_viauso->setText(m->viauso);
    ed_laborat->setText(m->laborat);
    // The multi-line boxes go through ui::setPlainText, because QPlainTextEdit has setPlainText
    // but no setText.
    ui::setPlainText(ed_bulario, m->bulario);
    ui::setPlainText(ed_posologia, m->posologia);
}
