/*
 * Lets the user choose alphabetical or numerical order and previews the medication list built by
 * Tfrmconmedrecrpt. Printing reads the list, hands the report to print::preview and then clears
 * the lines, with a waiting message shown meanwhile.
 */
#include "prescriptions/conmdrec.h"

#include "platform/db/query.h"
#include "platform/print/preview.h"
#include "platform/ui/dialogs.h"
#include "prescriptions/conmrrpt.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

Tfrmconmedreceituario::Tfrmconmedreceituario(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmconmedreceituario"));
    setWindowTitle(QString::fromUtf8("Medicação do Receituário"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* lay = new QVBoxLayout(this);
    auto* ordem = new QGroupBox(QStringLiteral("Ordem"), this);
    ordem->setObjectName(QStringLiteral("rgordem"));
    auto* lo = new QVBoxLayout(ordem);
    op_alfabetica = new QRadioButton(QString::fromUtf8("Alfabética"), ordem);
    op_alfabetica->setObjectName(QStringLiteral("op_alfabetica"));
    // Alphabetical is the default. When printing, only op_numerica's state is read.
    op_alfabetica->setChecked(true);
    op_numerica = new QRadioButton(QString::fromUtf8("Numérica"), ordem);
    op_numerica->setObjectName(QStringLiteral("op_numerica"));
    lo->addWidget(op_alfabetica);
    lo->addWidget(op_numerica);
    lay->addWidget(ordem);
    lb_mensagem = new QLabel(this);
    lb_mensagem->setObjectName(QStringLiteral("lb_mensagem"));
    lay->addWidget(lb_mensagem);
    auto* bl = new QHBoxLayout;
    btimprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    btimprimir->setObjectName(QStringLiteral("btimprimir"));
    btsair = new QPushButton(QStringLiteral("&Sair"), this);
    btsair->setObjectName(QStringLiteral("btsair"));
    for (QPushButton* b : {btimprimir, btsair}) {
        b->setAutoDefault(false);
        bl->addWidget(b);
    }
    lay->addLayout(bl);
    connect(btimprimir, &QPushButton::clicked, this, &Tfrmconmedreceituario::btimprimirClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::accept);
}

void Tfrmconmedreceituario::abertura()
{
    lb_mensagem->clear();
}

void Tfrmconmedreceituario::keyPressEvent(QKeyEvent* e)
{
    // Left only through "&Sair".
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void Tfrmconmedreceituario::btimprimirClick()
{
    lb_mensagem->setText(QStringLiteral("Aguarde Processamento da Consulta..."));
    // Lets the waiting message be painted before the read, which holds the event loop until it
    // ends.
    QApplication::processEvents();
    // true asks for numerical order. The report lives only for this click.
    Tfrmconmedrecrpt rpt(op_numerica->isChecked());
    try {
        rpt.abre();
    } catch (const db::DbError& e) {
        // On a read error the message is removed and no preview opens.
        lb_mensagem->clear();
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    print::preview(rpt.relatorio(), QString::fromUtf8("Medicação do Receituário"), 100, false, this);
    // The lines are cleared once print::preview returns.
    rpt.fecha();
    lb_mensagem->clear();
}
