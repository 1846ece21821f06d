/*
 * Edits the observations of one stay in a dialog with a read-only header box, a memo capped at
 * 1000 characters and a hidden stay field. Setting the hidden field's text makes the memo's
 * current text the baseline. A save passes the stay, the new text and that baseline to
 * gravaobservacoes, then shows either a changed-row exception or a failed write. On success the
 * saved text becomes the new baseline.
 */
#include "inpatients/cdobs.h"
#include "platform/ui/limite.h"

#include "foundation/regras/alterada.h"
#include "inpatients/regras/censo.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/memo.h"
#include "platform/ui/texto.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfmatualizaobservacoespront::Tfmatualizaobservacoespront(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmatualizaobservacoespront"));
    setWindowTitle(QStringLiteral("Observações do Prontuário"));
    auto* raiz = new QVBoxLayout(this);
    mm = new QPlainTextEdit(this);
    mm->setObjectName(QStringLiteral("mm"));
    mm->setReadOnly(true);
    mm->setAccessibleName(QStringLiteral("Paciente"));
    mm->setMaximumHeight(80);
    raiz->addWidget(mm);
    auto* rotulo = new QLabel(QStringLiteral("Observações"), this);
    raiz->addWidget(rotulo);
    tx = new ui::Memo(this);
    tx->setObjectName(QStringLiteral("tx"));
    ui::limitLength(tx, 1000);
    rotulo->setBuddy(tx);
    tx->setAccessibleName(QStringLiteral("Observações"));
    raiz->addWidget(tx);
    ed_pront = new QLineEdit(this);
    ed_pront->setObjectName(QStringLiteral("ed_pront"));
    // Hidden, yet its text is both the key of every save and the signal that captures the
    // baseline, so it must be set after the memo is filled.
    ed_pront->setVisible(false);
    auto* botoes = new QHBoxLayout;
    btgravar = new QPushButton(QStringLiteral("&Gravar"), this);
    btgravar->setObjectName(QStringLiteral("btgravar"));
    btsair = new QPushButton(QStringLiteral("&Sair"), this);
    btsair->setObjectName(QStringLiteral("btsair"));
    botoes->addStretch();
    botoes->addWidget(btgravar);
    botoes->addWidget(btsair);
    raiz->addLayout(botoes);
    resize(520, 380);
    connect(btgravar, &QPushButton::clicked, this, &Tfmatualizaobservacoespront::btgravarClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::accept);
    // The census fills the observations it read, then names the stay: from then on they are the
    // text as read, which a save must still find.
    connect(ed_pront, &QLineEdit::textChanged, this, [this] { m_lido = ui::plainText(tx); });
}

void Tfmatualizaobservacoespront::btgravarClick()
{
    // No stay named yet, so there is nothing to write against.
    if (ed_pront->text().isEmpty())
        return;
    bool gravou = false;
    try {
        // The baseline goes with the new text; a LinhaAlterada thrown here returns before m_lido
        // is touched, so the baseline stays the text first read.
        gravou = gravaobservacoes(ed_pront->text(), ui::plainText(tx), m_lido);
    } catch (const LinhaAlterada& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    // A plain failed write also keeps the old baseline.
    if (!gravou) {
        ui::mensagem(QString::fromUtf8(MSG_OBS_NAO_GRAVADA), ui::MessageKind::Error, this);
        return;
    }
    // The next save goes on from what this one wrote.
    m_lido = ui::plainText(tx);
}
