#include "foundation/escritorio/escala.h"
#include "platform/ui/limite.h"

#include "foundation/regras/alterada.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/escala.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/texto.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

Tfrmescala::Tfrmescala(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmescala"));
    setWindowTitle(QStringLiteral("Escala de Plantões"));

    btsair = new QPushButton(QStringLiteral("&Sair"), this);
    btsair->setObjectName(QStringLiteral("btsair"));
    btgravar = new QPushButton(QStringLiteral("&Gravar"), this);
    btgravar->setObjectName(QStringLiteral("btgravar"));
    auto* barra = new QHBoxLayout;
    for (QPushButton* b : {btsair, btgravar}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        barra->addWidget(b);
    }
    barra->addStretch();

    memo = new ui::Memo(this);
    ui::limitLength(memo, kMaximo);
    memo->setObjectName(QStringLiteral("memo"));
    memo->setAccessibleName(QStringLiteral("Escala de Plantões"));
    // Lines stay whole on screen: a dated line is read by its character positions.
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setTabChangesFocus(true);
    // The suite's other programs read the scale too: a line typed into an empty scale ends in CR LF.
    ui::setLineBreak(memo, QStringLiteral("\r\n"));

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(barra);
    lay->addWidget(memo, 1);
    resize(800, 560);

    connect(btsair, &QPushButton::clicked, this, &QDialog::accept);
    connect(btgravar, &QPushButton::clicked, this, &Tfrmescala::btgravarClick);
}

void Tfrmescala::abertura()
{
    FormShow();
}

void Tfrmescala::FormShow()
{
    modo = sessao().rettexto;
    const bool conhecido = modo == QLatin1String("ESCALA");
    lido = true;
    btgravar->setVisible(conhecido && escala::podegravar(sessao().usadm));
    memo->clear();
    m_lida = db::ComoLida();
    if (conhecido) {
        try {
            ui::setPlainText(memo, escala::le(DM().bdqhm(), &m_lida));
        } catch (const db::DbError& e) {
            // A scale that could not be read is not saved over from an empty box.
            lido = false;
            btgravar->setVisible(false);
            ui::mensagem(e.text(), ui::MessageKind::Error, this);
        }
    }
    memo->moveCursor(QTextCursor::Start);
    memo->setFocus();
}

void Tfrmescala::btgravarClick()
{
    // The button is hidden from others, but the right is checked where the scale is written.
    if (!lido || modo != QLatin1String("ESCALA") || !escala::podegravar(sessao().usadm))
        return;
    try {
        m_lida = escala::grava(ui::plainText(memo), m_lida);
    } catch (const LinhaAlterada& e) {
        // Another administrator saved the scale meanwhile: the text typed here stays on screen.
        ui::mensagem(e.text(), ui::MessageKind::Warning, this);
    } catch (const std::exception&) {
        ui::mensagem(QStringLiteral("Escala nao atualizada !"), ui::MessageKind::Warning, this);
    }
}
