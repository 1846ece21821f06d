/*
 * A dialog that shows and saves a professional's further personal data, keyed by the code in the
 * read-only ed_codigo. abertura calls carrega, which reads the row through cadastro::medico, fills
 * the fields and keeps the row as read in m_lida. btgravarClick collects the fields into an
 * InfoProfissional carrying that m_lida and hands it to gravainfoprofissional. The dialog is
 * accepted only when that save completes. When loading fails, the dialog closes itself before it
 * can be used.
 */
#include "patients/inforesp.h"

#include "foundation/regras/alterada.h"
#include "foundation/regras/cadastros.h"
#include "foundation/regras/dmbase.h"
#include "patients/regras/profissional.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"
#include "platform/ui/builders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"
#include "platform/ui/texto.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

Tfrminfadicinaisresponsavel::Tfrminfadicinaisresponsavel(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frminfadicinaisresponsavel"));
    setWindowTitle(QStringLiteral("Informações Adicionais do Profissional"));
    // The title bar is shown without its close or other title buttons, so the dialog is left
    // through Gravar or Voltar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    lay->addLayout(form);
    ed_codigo = new QLineEdit(this);
    ed_codigo->setObjectName(QStringLiteral("ed_codigo"));
    // The code is never typed here. carrega and btgravarClick both read it, trimmed, as the
    // professional's key.
    ed_codigo->setReadOnly(true);
    ed_nome = new QLineEdit(this);
    ed_nome->setObjectName(QStringLiteral("ed_nome"));
    ed_nome->setReadOnly(true);
    ui::linha(form, QStringLiteral("Código"), ed_codigo);
    ui::linha(form, QStringLiteral("Nome"), ed_nome);
    auto* navegador = new ui::Navigator(this);
    ed_pai = ui::linha(form, QStringLiteral("Pai:"), ui::edit(this, "ed_pai", {.maximo = 30}));
    ed_mae = ui::linha(form, QStringLiteral("Mãe:"), ui::edit(this, "ed_mae", {.maximo = 30}));
    ed_ident = ui::linha(form, QStringLiteral("C.I.:"), ui::edit(this, "ed_ident", {.maximo = 20}));
    ed_conjuge = ui::linha(form, QStringLiteral("Cônjuge:"), ui::edit(this, "ed_conjuge", {.maximo = 30}));
    ed_outespec =
        ui::linha(form, QStringLiteral("Outras Especialidades:"), ui::edit(this, "ed_outespec", {.maximo = 60}));
    ed_dtnascto = new ui::DateField(this);
    ui::linha(form, QStringLiteral("Dt.Nascimento:"), ui::edit(ed_dtnascto, "ed_dtnascto", {.maximo = 10}));
    ed_ecivil = ui::linha(form, QStringLiteral("Est.Civil:"), ui::edit(this, "ed_ecivil", {.maximo = 1}));
    ed_celular = ui::linha(form, QStringLiteral("Celular:"), ui::edit(this, "ed_celular", {.maximo = 20}));
    ed_natural = ui::linha(form, QStringLiteral("Natural.:"), ui::edit(this, "ed_natural", {.maximo = 20}));
    // The single-line fields are added with the birth date first, which is not their order in the
    // form.
    navegador->add({ed_dtnascto, ed_pai, ed_mae, ed_ident, ed_conjuge, ed_outespec, ed_ecivil, ed_celular, ed_natural});
    ed_texto1 = ui::linha(form, QStringLiteral("Outros Locais de Trabalho/Credenciamentos:"),
                          ui::texto(this, "ed_texto1", {.maximo = 500}));
    ed_texto2 = ui::linha(form, QStringLiteral("Outros Cursos/Pós-Graduações etc.."),
                          ui::texto(this, "ed_texto2", {.maximo = 500}));
    ed_texto3 = ui::linha(form, QStringLiteral("Outros Cursos/Pós-Graduações etc.."),
                          ui::texto(this, "ed_texto3", {.maximo = 500}));
    ed_texto4 = ui::linha(form, QStringLiteral("Outras Informações Adicionais:"),
                          ui::texto(this, "ed_texto4", {.maximo = 500}));
    ed_carimbo = ui::linha(form, QStringLiteral("Carimbo:"), ui::texto(this, "ed_carimbo", {.maximo = 250}));

    auto* botoes = new QHBoxLayout;
    btgravar = new QPushButton(QStringLiteral("&Gravar"), this);
    btgravar->setObjectName(QStringLiteral("btgravar"));
    btvoltar = new QPushButton(QStringLiteral("&Voltar"), this);
    btvoltar->setObjectName(QStringLiteral("btvoltar"));
    botoes->addWidget(btgravar);
    botoes->addWidget(btvoltar);
    lay->addLayout(botoes);
    // Enter after the place of birth goes to the first memo; in the memos it writes a line break,
    // but in the last one it goes to "Gravar".
    navegador->jump(ed_natural, ed_texto1);
    navegador->add(ed_carimbo, ui::Navigator::EnterOnly).jump(ed_carimbo, btgravar);
    connect(btgravar, &QPushButton::clicked, this, &Tfrminfadicinaisresponsavel::btgravarClick);
    // Voltar rejects without saving anything.
    connect(btvoltar, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrminfadicinaisresponsavel::abertura()
{
    // The reject is queued on a zero timer. It runs from the event loop after the opening has
    // returned, instead of closing the dialog while it is still being shown.
    if (!carrega())
        QTimer::singleShot(0, this, &QDialog::reject);
}

bool Tfrminfadicinaisresponsavel::carrega()
{
    try {
        // A blank code is not looked up. It gets the same "does not exist" message as a code
        // without a row.
        const std::optional<cadastro::Registro> r =
            ed_codigo->text().trimmed().isEmpty() ? std::nullopt : cadastro::medico(ed_codigo->text().trimmed());
        if (!r) {
            ui::mensagem(QStringLiteral("Responável não existe !"), ui::MessageKind::Warning, this);
            return false;
        }
        ed_pai->setText(r->texto(QStringLiteral("rp_pai")));
        ed_mae->setText(r->texto(QStringLiteral("rp_mae")));
        ed_ident->setText(r->texto(QStringLiteral("rp_ident")));
        ed_conjuge->setText(r->texto(QStringLiteral("rp_conjuge")));
        ed_outespec->setText(r->texto(QStringLiteral("rp_outespec")));
        const QDate d = r->data(QStringLiteral("rp_dtnascto"));
        // A stored date equal to text::kNoDate is shown as an empty field, not as that date.
        ed_dtnascto->setValue(d != text::kNoDate ? d : QDate());
        ed_ecivil->setText(r->texto(QStringLiteral("rp_ecivil")));
        ed_natural->setText(r->texto(QStringLiteral("rp_natural")));
        ed_celular->setText(r->texto(QStringLiteral("rp_celular")));
        ui::setPlainText(ed_texto1, r->texto(QStringLiteral("rp_texto1")));
        ui::setPlainText(ed_texto2, r->texto(QStringLiteral("rp_texto2")));
        ui::setPlainText(ed_texto3, r->texto(QStringLiteral("rp_texto3")));
        ui::setPlainText(ed_texto4, r->texto(QStringLiteral("rp_texto4")));
        ui::setPlainText(ed_carimbo, r->texto(QStringLiteral("rp_carimbo")));
        // m_lida is built from the row's fields as read, before any edit. It is set only when
        // loading succeeds.
        m_lida = infolida(r->campos());
        return true;
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return false;
    }
}

void Tfrminfadicinaisresponsavel::btgravarClick()
{
    // Only the untouched mask stores no date; whatever was typed must be a date.
    InfoProfissional i;
    if (ed_dtnascto->displayText() != text::kEmptyDate) {
        // A typed date that does not parse refuses the whole save and keeps the dialog open. An
        // untouched mask leaves rp_dtnascto unset.
        if (!ed_dtnascto->isValid()) {
            ui::mensagem(QStringLiteral("Atualização não Realizada !"), ui::MessageKind::Error, this);
            return;
        }
        i.rp_dtnascto = ed_dtnascto->value();
    }
    i.rp_mae = ed_mae->text();
    i.rp_pai = ed_pai->text();
    i.rp_ident = ed_ident->text();
    i.rp_conjuge = ed_conjuge->text();
    i.rp_outespec = ed_outespec->text();
    i.rp_ecivil = ed_ecivil->text();
    i.rp_natural = ed_natural->text();
    i.rp_celular = ed_celular->text();
    i.rp_texto1 = ui::plainText(ed_texto1);
    i.rp_texto2 = ui::plainText(ed_texto2);
    i.rp_texto3 = ui::plainText(ed_texto3);
    i.rp_texto4 = ui::plainText(ed_texto4);
    i.rp_carimbo = ui::plainText(ed_carimbo);
    // The save receives what carrega read, so it can refuse a row that changed since.
    i.lida = m_lida;
    try {
        // The key is trimmed here the same way as in carrega, so the row read is the row written.
        gravainfoprofissional(ed_codigo->text().trimmed(), i);
    } catch (const LinhaAlterada& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    } catch (const db::DbError&) {
        ui::mensagem(QStringLiteral("Atualização não Realizada !"), ui::MessageKind::Error, this);
        return;
    }
    // Only a completed save accepts. Every failure returns with the dialog open and the typed
    // values kept.
    accept();
}
