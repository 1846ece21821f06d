#include "foundation/princip.h"

#include "foundation/dmbase.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
Tfrmprincipal* g_frmprincipal = nullptr;
}

Tfrmprincipal* frmprincipal() { return g_frmprincipal; }

Tfrmprincipal::Tfrmprincipal(QWidget* parent) : QDialog(parent)
{
    g_frmprincipal = this;
    setObjectName(QStringLiteral("frmprincipal"));
    setWindowTitle(QStringLiteral("Tarvelo  QUENOR  (Módulo de Atendimento Clínico)"));
    btsair = new QPushButton(QStringLiteral("&Sair"), this);
    btsair->setObjectName(QStringLiteral("btsair"));
    btsair->setAutoDefault(false);
    auto* lay = new QVBoxLayout(this);
    lay->addStretch();
    lay->addWidget(btsair, 0, Qt::AlignRight);
    connect(btsair, &QPushButton::clicked, this, &Tfrmprincipal::btsairClick);
}

void Tfrmprincipal::btsairClick()
{
    if (TDM::existe())
        DM().desconecta();
    QCoreApplication::exit(0);
    done(QDialog::Accepted);
}

void Tfrmprincipal::closeEvent(QCloseEvent* e)
{
    if (TDM::existe())
        DM().desconecta();
    QCoreApplication::exit(0);
    QDialog::closeEvent(e);
}
