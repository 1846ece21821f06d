/*
 * A window that shows and saves one professional's reminder, keyed by the hidden ed_medico field.
 * FormShow reads the record and remembers how the reminder stood in m_lido; btgravarClick saves
 * against that snapshot and then re-reads it, so each later save is compared with what this window
 * last wrote. Clearing only empties the screen; nothing is stored until Gravar.
 */
#include "foundation/lembrete.h"

#include "foundation/regras/alterada.h"
#include "foundation/regras/cadastros.h"
#include "foundation/regras/dmbase.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/texto.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Upper bound on the reminder's characters, applied to the editor.
static constexpr int kMaxLembrete = 3000;

Tfrmlembrete::Tfrmlembrete(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmlembrete"));
    setWindowTitle(QStringLiteral("Lembrete"));
    texto = new QPlainTextEdit(this);
    texto->setObjectName(QStringLiteral("texto"));
    texto->setAccessibleName(QStringLiteral("Lembrete"));
    ui::limitLength(texto, kMaxLembrete);
    ed_medico = new QLineEdit(this);
    ed_medico->setObjectName(QStringLiteral("ed_medico"));
    // Never shown: the user cannot type the professional's code, and an empty code makes Gravar
    // refuse with a warning.
    ed_medico->hide();
    btgravar = new QPushButton(QStringLiteral("&Gravar"), this);
    btgravar->setObjectName(QStringLiteral("btgravar"));
    btlimpar = new QPushButton(QStringLiteral("&Limpar"), this);
    btlimpar->setObjectName(QStringLiteral("btlimpar"));
    btsair = new QPushButton(QStringLiteral("&Sair"), this);
    btsair->setObjectName(QStringLiteral("btsair"));
    // No button is a default one, so Enter does not press Gravar or Sair.
    for (QPushButton* b : {btgravar, btlimpar, btsair})
        b->setAutoDefault(false);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btgravar);
    botoes->addWidget(btlimpar);
    botoes->addWidget(btsair);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(texto);
    lay->addWidget(ed_medico);
    lay->addLayout(botoes);
    resize(520, 360);
    connect(btgravar, &QPushButton::clicked, this, &Tfrmlembrete::btgravarClick);
    connect(btlimpar, &QPushButton::clicked, texto, &QPlainTextEdit::clear);
    connect(btsair, &QPushButton::clicked, this, &QDialog::accept);
}

void Tfrmlembrete::abertura()
{
    FormShow();
}

void Tfrmlembrete::FormShow()
{
    try {
        const std::optional<cadastro::Registro> rp = cadastro::medico(ed_medico->text());
        ui::setPlainText(texto, rp ? rp->texto(QStringLiteral("rp_lembrete")) : QString());
        // No record found gives an empty text and a blank snapshot.
        m_lido = rp ? cadastro::lembretelido(*rp) : db::ComoLida();
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
}

void Tfrmlembrete::btgravarClick()
{
    if (ed_medico->text().isEmpty()) {
        ui::mensagem(QStringLiteral("lembrete direcionado para medico"), ui::MessageKind::Warning, this);
        return;
    }
    try {
        cadastro::gravalembrete(ed_medico->text(), ui::plainText(texto), m_lido);
        // Only reached when the save succeeded; re-reading the row stores the new state as the
        // base for the next save.
        m_lido = db::ComoLida::le(DM().bdqhm(), QStringLiteral("cdresp"), QStringLiteral("rp_codigo"),
                                  ed_medico->text(), {QStringLiteral("rp_lembrete")});
    } catch (const LinhaAlterada& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    } catch (const db::DbError&) {
        ui::mensagem(QStringLiteral("Lembrete nao atualizado !"), ui::MessageKind::Error, this);
    }
}
