/*
 * Builds a fixed waiting dialog: a large bold product label above a notice, stacked in a vertical
 * layout, with a minimum size of 360 by 160.
 */
#include "foundation/splash.h"

#include <QLabel>
#include <QVBoxLayout>

Tfrmsplash::Tfrmsplash(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmsplash"));
    setWindowTitle(QStringLiteral("Acessando Base de Dados"));
    // The labels and the layout are children of this dialog, which deletes them with itself.
    auto* marca = new QLabel(QStringLiteral("Quenor"), this);
    QFont f = marca->font();
    f.setPointSize(28);
    f.setBold(true);
    marca->setFont(f);
    marca->setAlignment(Qt::AlignCenter);
    auto* aviso = new QLabel(QStringLiteral("Aguarde Acesso ao Aplicativo......"), this);
    aviso->setAlignment(Qt::AlignCenter);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(marca);
    lay->addWidget(aviso);
    setMinimumSize(360, 160);
}
