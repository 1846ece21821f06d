/*
 * Lays out the read-only detail dialog. The caller's form goes on top, then the captioned
 * observations box, which stretches, and then a right-aligned Sair button. The new widgets are
 * returned through the reference parameters.
 */
#include "foundation/detalhe.h"

#include "platform/ui/edit.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace detalhe {

void monta(QDialog* janela, QFormLayout* form, const QString& observacoes, QPlainTextEdit*& mm_obs,
           QPushButton*& btsair)
{
    auto* lobs = new QLabel(observacoes, janela);
    mm_obs = new QPlainTextEdit(janela);
    mm_obs->setObjectName(QStringLiteral("mm_obs"));
    mm_obs->setReadOnly(true);
    ui::rotula(lobs, mm_obs);
    btsair = new QPushButton(QStringLiteral("&Sair"), janela);
    btsair->setObjectName(QStringLiteral("btsair"));
    btsair->setDefault(true);
    auto* lay = new QVBoxLayout(janela);
    lay->addLayout(form);
    lay->addWidget(lobs);
    lay->addWidget(mm_obs, 1);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btsair);
    lay->addLayout(b);
    // Sair accepts the dialog. Because it is the default button, Enter does the same.
    QObject::connect(btsair, &QPushButton::clicked, janela, &QDialog::accept);
}

}  // namespace detalhe
