/*
 * A window for keeping the clinic's medication list for prescriptions, backed by the receita
 * functions for reading, adding, changing and deleting a medication. Leaving the code box loads
 * that medication into the form, and a lookup window can pick one by code through
 * sessao().retcodigo. Every record shown is also kept in m_lido, and save and delete hand its lida
 * value back to the store, so a record changed elsewhere since it was read raises LinhaAlterada
 * instead of being overwritten. After such a conflict the form is reloaded with the record as it
 * stands now, or cleared if the record is gone.
 */
#include "prescriptions/mdreceit.h"

#include "foundation/regras/alterada.h"

#include "foundation/janelas.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/ui/botao.h"
#include "platform/ui/builders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"
#include "platform/ui/texto.h"
#include "prescriptions/caixareceita.h"
#include "prescriptions/regras/receitas.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

Tfrmmedreceituario::Tfrmmedreceituario(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmmedreceituario"));
    setWindowTitle(QStringLiteral("Cadastro dos Medicamentos do Receituário"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* lay = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    // The code box takes at most 4 characters, and sodigitos limits it to digits.
    ed_codigo = ui::linha(f, QStringLiteral("Código"), ui::edit(this, "ed_codigo", {.maximo = 4}));
    sodigitos(ed_codigo);
    ed_nome = ui::linha(f, QStringLiteral("Nome da Medicação"),
                        ui::edit(this, "ed_nome", {.maximo = 50, .maiusculas = true}));
    ed_grupo = ui::linha(f, QStringLiteral("Grupo"), ui::edit(this, "ed_grupo", {.maximo = 50, .maiusculas = true}));
    ed_quimico =
        ui::linha(f, QStringLiteral("Nome Químico"), ui::edit(this, "ed_quimico", {.maximo = 50, .maiusculas = true}));
    ed_contra = ui::linha(f, QStringLiteral("Contra Indicação"),
                          ui::edit(this, "ed_contra", {.maximo = 50, .maiusculas = true}));
    ed_efeitos = ui::linha(f, QStringLiteral("Efeitos Colaterais"),
                           ui::edit(this, "ed_efeitos", {.maximo = 50, .maiusculas = true}));
    ed_viauso =
        ui::linha(f, QStringLiteral("Via de Uso"), ui::edit(this, "ed_viauso", {.maximo = 50, .maiusculas = true}));
    ed_laborat =
        ui::linha(f, QStringLiteral("Laboratório"), ui::edit(this, "ed_laborat", {.maximo = 50, .maiusculas = true}));
    // Bulário and posologia are plain-text boxes capped at 200 and 150 characters, and Tab moves
    // focus out of them instead of typing a tab.
    ed_bulario = ui::linha(f, QStringLiteral("Bulário"),
                           ui::texto(this, "ed_bulario", {.tabMudaFoco = true, .alturaMaxima = 80, .maximo = 200}));
    ed_posologia = ui::linha(f, QStringLiteral("Posologia"),
                             ui::texto(this, "ed_posologia", {.tabMudaFoco = true, .alturaMaxima = 80, .maximo = 150}));
    lay->addLayout(f);

    auto* bl = new QHBoxLayout;
    btgravar = ui::botao(this, "btgravar", QStringLiteral("&Gravar"), bl);
    btexcluir = ui::botao(this, "btexcluir", QStringLiteral("&Excluir"), bl);
    btlimpar = ui::botao(this, "btlimpar", QStringLiteral("&Limpar"), bl);
    btconsultar = ui::botao(this, "btconsultar", QStringLiteral("&Consultar"), bl);
    bl->addStretch();
    btsair = ui::botao(this, "btsair", QStringLiteral("&Sair"), bl);
    lay->addLayout(bl);

    // Only the single-line boxes are in the navigator; the two plain-text boxes are left to Tab.
    auto* nav = new ui::Navigator(this);
    nav->add({ed_codigo, ed_nome, ed_grupo, ed_quimico, ed_contra, ed_efeitos, ed_viauso, ed_laborat});
    // A click on the code box empties it, so another code can be typed without erasing the old one
    // first.
    connect(ed_codigo, &ui::Edit::clicked, ed_codigo, &QLineEdit::clear);
    connect(ed_codigo, &ui::Edit::exited, this, &Tfrmmedreceituario::ed_codigoExit);
    connect(btgravar, &QPushButton::clicked, this, &Tfrmmedreceituario::btgravarClick);
    connect(btexcluir, &QPushButton::clicked, this, &Tfrmmedreceituario::btexcluirClick);
    connect(btlimpar, &QPushButton::clicked, this, &Tfrmmedreceituario::btlimparClick);
    connect(btconsultar, &QPushButton::clicked, this, &Tfrmmedreceituario::btconsultarClick);
    // "&Sair" closes the window without saving; Escape is swallowed in keyPressEvent.
    connect(btsair, &QPushButton::clicked, this, &QDialog::accept);
}

void Tfrmmedreceituario::abertura()
{
    // The window always opens with an empty form and nothing read.
    btlimparClick();
}

void Tfrmmedreceituario::keyPressEvent(QKeyEvent* e)
{
    // Left only through "&Sair".
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    // All other keys get the normal dialog handling.
    QDialog::keyPressEvent(e);
}

void Tfrmmedreceituario::preenche(const receita::Medicamento& m)
{
    // The record as it was read is kept so that a later save or delete can be checked against it.
    m_lido = m;
    ed_codigo->setText(m.codigo);
    ed_nome->setText(m.nome);
    ed_grupo->setText(m.grupo);
    ed_quimico->setText(m.quimico);
    ed_contra->setText(m.contra);
    ed_efeitos->setText(m.efeitos);
    ed_viauso->setText(m.viauso);
    ed_laborat->setText(m.laborat);
    ui::setPlainText(ed_bulario, m.bulario);
    ui::setPlainText(ed_posologia, m.posologia);
}

void Tfrmmedreceituario::recarrega(const QString& codigo)
{
    // Re-reads after a conflict; a medication deleted in the meantime leaves the form cleared.
    if (const auto m = receita::lemedicamento(codigo))
        preenche(*m);
    else
        btlimparClick();
}

void Tfrmmedreceituario::ed_codigoExit()
{
    // An empty code does nothing, which lets focus pass over the box.
    if (ed_codigo->text().trimmed().isEmpty())
        return;
    // Lookups use the code in its zerosesquerda width-4 form, the same form that save and delete
    // use.
    const QString codigo = zerosesquerda(ed_codigo->text().trimmed(), 4);
    try {
        if (const auto m = receita::lemedicamento(codigo)) {
            preenche(*m);
            return;
        }
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    // A new medication always takes the next code at the top.
    btlimparClick();
}

void Tfrmmedreceituario::btgravarClick()
{
    if (ed_nome->text().trimmed().isEmpty())
        return;
    // With an empty code, the medication goes in with an empty code and incluimedicamento assigns
    // one.
    receita::Medicamento m{ed_codigo->text().trimmed().isEmpty() ? QString()
                                                                 : zerosesquerda(ed_codigo->text().trimmed(), 4),
                           ed_nome->text(),
                           ed_grupo->text(),
                           ed_quimico->text(),
                           ed_contra->text(),
                           ed_efeitos->text(),
                           ed_viauso->text(),
                           ed_laborat->text(),
                           ui::plainText(ed_bulario),
                           ui::plainText(ed_posologia),
                           {}};
    try {
        // An existing code means an update; a missing or unknown code means an insert.
        if (const auto atual = m.codigo.isEmpty() ? std::nullopt : receita::lemedicamento(m.codigo)) {
            // Written over what the window shows, not over what stands now.
            m.lida = m_lido && m_lido->codigo == m.codigo ? m_lido->lida : atual->lida;
            receita::alteramedicamento(m);
            // Re-read so that the next save checks against the version just written, not against
            // the older one.
            m_lido = receita::lemedicamento(m.codigo);
            ed_codigo->setFocus();
            return;
        }
        // The code given by the insert is shown, although btlimparClick below then clears the
        // form.
        ed_codigo->setText(receita::incluimedicamento(m));
    } catch (const LinhaAlterada& e) {
        ui::mensagem(e.text(), ui::MessageKind::Warning, this);
        try {
            recarrega(m.codigo);
        } catch (const db::DbError& erro) {
            ui::mensagem(erro.text(), ui::MessageKind::Error, this);
        }
        return;
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    btlimparClick();
}

void Tfrmmedreceituario::btlimparClick()
{
    for (ui::Edit* e : {ed_codigo, ed_nome, ed_grupo, ed_quimico, ed_contra, ed_efeitos, ed_viauso, ed_laborat})
        e->clear();
    // A posology never passes on to the next medication.
    ed_bulario->clear();
    ed_posologia->clear();
    // Forgetting the read record keeps a later save from carrying an old lida over to another
    // medication.
    m_lido.reset();
    ed_codigo->setFocus();
}

void Tfrmmedreceituario::btexcluirClick()
{
    std::optional<receita::Medicamento> m;
    try {
        // Delete works from the stored row, not from the form's text, so an unknown code never
        // reaches the confirmation.
        if (!ed_codigo->text().trimmed().isEmpty())
            m = receita::lemedicamento(zerosesquerda(ed_codigo->text().trimmed(), 4));
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    if (!m) {
        ui::mensagem(QStringLiteral("Registro não cadastrado !"), ui::MessageKind::Information, this);
    } else if (ui::confirma(QStringLiteral("Confirma a Exclusão do Registro ?"), this)) {
        // The delete is checked against the version the user saw, if the form still shows that
        // code.
        if (m_lido && m_lido->codigo == m->codigo)
            m->lida = m_lido->lida;
        try {
            receita::excluimedicamento(*m);
            btlimparClick();
        } catch (const LinhaAlterada& e) {
            ui::mensagem(e.text(), ui::MessageKind::Warning, this);
            try {
                recarrega(m->codigo);
            } catch (const db::DbError& erro) {
                ui::mensagem(erro.text(), ui::MessageKind::Error, this);
            }
        } catch (const db::DbError& e) {
            ui::mensagem(e.text(), ui::MessageKind::Error, this);
        }
    }
    // Focus goes to the name box whatever the outcome.
    ed_nome->setFocus();
}

void Tfrmmedreceituario::btconsultarClick()
{
    // Cleared first, so a lookup closed without a choice leaves no code from an earlier run.
    sessao().retcodigo.clear();
    // The lookup is opened with its btincluir button set to false through mostra.
    executajanela(
        QStringLiteral("TFrmconsultamedreceituario"), [](QDialog& j) { mostra(j, QStringLiteral("btincluir"), false); },
        this);
    const QString codigo = sessao().retcodigo.trimmed();
    // An empty return means nothing was chosen, and the form stays as it was.
    if (codigo.isEmpty())
        return;
    try {
        if (const auto m = receita::lemedicamento(codigo))
            preenche(*m);
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
}
