/*
 * Registry window for responsible professionals: it loads a record when the code field is left,
 * and it saves, deletes and clears the form. m_lidocodigo and m_lido hold the code and the as-read
 * snapshot of the record last loaded. Save and delete pass that snapshot only while the code on
 * screen still matches it, and limpa resets both. A save therefore writes over an existing row
 * only after that row was loaded through ed_codigoExit. Percentages, digit-only fields and the
 * status letter are filtered as they are typed.
 */
#include "patients/cdresp.h"
#include "platform/ui/limite.h"

#include "foundation/funcoesestacao.h"
#include "foundation/janelas.h"
#include "foundation/pesquisacodigo.h"
#include "foundation/regras/alterada.h"
#include "foundation/regras/cadastros.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "foundation/regras/validadores.h"
#include "patients/regras/profissional.h"
#include "platform/db/query.h"
#include "platform/ui/botao.h"
#include "platform/ui/builders.h"
#include "platform/ui/codefield.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"
#include "platform/ui/texto.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

// Percentages: digits and one decimal comma, at most `largura` characters, however the text arrives
// (typed, pasted or dropped); a "." becomes the comma, so a pasted "12.5" is twelve and a half. The
// width is checked here, on the whole text, so that a pasted "1.234,5" is refused, not cut to "1,234".
class ValidadorPercentual : public QValidator {
public:
    // The width is taken from the edit's own limit before that limit is lifted, so the check in
    // validate judges the whole text rather than a truncated one.
    ValidadorPercentual(int largura, QLineEdit* campo) : QValidator(campo), m_largura(largura)
    {
        ui::limitLength(campo, 0);
    }
    State validate(QString& texto, int&) const override
    {
        // validate may change the text in place, so a typed or pasted "." is stored as ",". For
        // example, "12.5" becomes "12,5": it is 4 characters, within a width of 5, and is
        // Acceptable.
        texto.replace(QLatin1Char('.'), QLatin1Char(','));
        // The pattern is anchored and both parts are optional, so an empty field and ",5" pass.
        // "1.234,5" becomes "1,234,5", which has two commas and is Invalid.
        static const QRegularExpression numero(QRegularExpression::anchoredPattern(QStringLiteral("\\d*,?\\d*")));
        // Intermediate is never returned, so any rejected text is refused outright and the edit
        // keeps what it had.
        return texto.size() <= m_largura && numero.match(texto).hasMatch() ? Acceptable : Invalid;
    }

private:
    int m_largura;
};

}  // namespace

Tfrmresponsavel::Tfrmresponsavel(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmresponsavel"));
    setWindowTitle(QStringLiteral("Cadastro dos Responsáveis"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    lay->addLayout(form);
    // Enter moves to the next field.
    auto* navegador = new ui::Navigator(this);
    ed_codigo = ui::linha(form, QStringLiteral("Código"), ui::edit(this, "ed_codigo", {.maximo = 4}));
    ed_nome = ui::linha(form, QStringLiteral("Nome do Responsável"), ui::edit(this, "ed_nome", {.maximo = 35}));
    ed_nome->setUpperCase(true);
    ed_end = ui::linha(form, QStringLiteral("Endereço"), ui::edit(this, "ed_end", {.maximo = 35}));
    ed_bairro = ui::linha(form, QStringLiteral("Bairro"), ui::edit(this, "ed_bairro", {.maximo = 20}));
    ed_cidade = ui::linha(form, QStringLiteral("Cidade"), ui::edit(this, "ed_cidade", {.maximo = 20}));
    ed_cep = ui::linha(form, QStringLiteral("CEP"), ui::edit(this, "ed_cep", {.maximo = 8}));
    ed_uf = ui::linha(form, QStringLiteral("UF"), ui::edit(this, "ed_uf", {.maximo = 2}));
    ed_uf->setUpperCase(true);
    ed_fone = ui::linha(form, QStringLiteral("Telefone"), ui::edit(this, "ed_fone", {.maximo = 12}));
    ed_crm = ui::linha(form, QStringLiteral("C.R.M."), ui::edit(this, "ed_crm", {.maximo = 9}));
    ed_cpf = ui::linha(form, QStringLiteral("CPF/CNPJ"), ui::edit(this, "ed_cpf", {.maximo = 14}));
    ed_status = ui::linha(form, QStringLiteral("Status (M-médico / F-funcionário)"),
                          ui::edit(this, "ed_status", {.maximo = 1}));
    ed_status->setUpperCase(true);
    // The specialty code field looks up the specialty's name with cadastro::nomeespecialidade,
    // shows it in LB_ESPEC and reports the missing message when there is none.
    ed_espec = new ui::CodeField(this);
    ui::linha(form, QStringLiteral("Especialidade"), ui::edit(ed_espec, "ed_espec", {.maximo = 3}));
    LB_ESPEC = new QLabel(this);
    LB_ESPEC->setObjectName(QStringLiteral("LB_ESPEC"));
    ed_espec->setCodeWidth(3)
        .setReader(cadastro::nomeespecialidade)
        .setMissing(QStringLiteral("Especialidade não existe"))
        .setNameTarget(LB_ESPEC);
    pesqmedico = new QPushButton(QStringLiteral("&1"), this);
    pesqmedico->setObjectName(QStringLiteral("pesqmedico"));
    pesqmedico->setAccessibleName(QStringLiteral("Consultar especialidades"));
    auto* linhaesp = new QHBoxLayout;
    linhaesp->addWidget(pesqmedico);
    linhaesp->addWidget(LB_ESPEC, 1);
    form->addRow(QString(), linhaesp);
    ed_perc = ui::linha(form, QStringLiteral("% Cons.Part."), ui::edit(this, "ed_perc", {.maximo = 5}));
    ed_percconv = ui::linha(form, QStringLiteral("% Cons.Conv."), ui::edit(this, "ed_percconv", {.maximo = 6}));
    ed_percexm = ui::linha(form, QStringLiteral("% Exames"), ui::edit(this, "ed_percexm", {.maximo = 5}));
    ed_obs = ui::texto(this, "ed_obs", {.maximo = 500});
    auto* lbobs = new QLabel(QStringLiteral("Agenda Médica"), this);
    lbobs->setBuddy(ed_obs);
    ed_obs->setAccessibleName(lbobs->text());
    form->addRow(lbobs, ed_obs);
    ed_conta = ui::linha(form, QStringLiteral("Observações"), ui::edit(this, "ed_conta", {.maximo = 40}));
    // ed_obs is left out of the Enter order, so Enter does not move focus out of the multi-line
    // text.
    navegador->add({ed_codigo, ed_nome, ed_end, ed_bairro, ed_cidade, ed_cep, ed_uf, ed_fone, ed_crm, ed_cpf, ed_status,
                    ed_espec, ed_perc, ed_percconv, ed_percexm, ed_conta},
                   ui::Navigator::EnterOnly);

    // The pattern allows empty text, so code, CPF and CEP may be cleared but accept only digits.
    const QRegularExpression digitos(QStringLiteral("\\d*"));
    for (ui::Edit* e : {ed_codigo, ed_cpf, ed_cep})
        e->setValidator(new QRegularExpressionValidator(digitos, e));
    // Only M or F, in either case, or nothing; the field then shows the letter in upper case.
    ed_status->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[MFmf]?")), ed_status));
    // Each percentage gets its own field's maximum as its width: 5, 6 and 5.
    for (ui::Edit* e : {ed_perc, ed_percconv, ed_percexm})
        e->setValidator(new ValidadorPercentual(ui::lengthLimit(e), e));

    auto* botoes = new QHBoxLayout;
    btgravar = ui::botao(this, "btgravar", QStringLiteral("&Gravar"), botoes, ui::EnterNoBotao::Pressiona);
    btexcluir = ui::botao(this, "btexcluir", QStringLiteral("&Excluir"), botoes, ui::EnterNoBotao::Pressiona);
    btlimpar = ui::botao(this, "btlimpar", QStringLiteral("&Limpar"), botoes, ui::EnterNoBotao::Pressiona);
    btconsultar = ui::botao(this, "btconsultar", QStringLiteral("&Consultar"), botoes, ui::EnterNoBotao::Pressiona);
    btlembrete = ui::botao(this, "btlembrete", QStringLiteral("Lembrete"), botoes, ui::EnterNoBotao::Pressiona);
    btinf = ui::botao(this, "btinf", QStringLiteral("&Informações Adicionais"), botoes, ui::EnterNoBotao::Pressiona);
    btsair = ui::botao(this, "btsair", QStringLiteral("&Sair"), botoes, ui::EnterNoBotao::Pressiona);
    lay->addLayout(botoes);

    connect(ed_codigo, &ui::Edit::exited, this, &Tfrmresponsavel::ed_codigoExit);
    connect(ed_nome, &ui::Edit::exited, this, &Tfrmresponsavel::ed_nomeExit);
    connect(ed_cpf, &ui::Edit::exited, this, &Tfrmresponsavel::ed_cpfExit);
    connect(btgravar, &QPushButton::clicked, this, &Tfrmresponsavel::btgravarClick);
    connect(btexcluir, &QPushButton::clicked, this, &Tfrmresponsavel::btexcluirClick);
    connect(btlimpar, &QPushButton::clicked, this, &Tfrmresponsavel::btlimparClick);
    connect(btconsultar, &QPushButton::clicked, this, &Tfrmresponsavel::btconsultarClick);
    connect(pesqmedico, &QPushButton::clicked, this, &Tfrmresponsavel::pesqmedicoClick);
    connect(btlembrete, &QPushButton::clicked, this, &Tfrmresponsavel::btlembreteClick);
    connect(btinf, &QPushButton::clicked, this, &Tfrmresponsavel::btinfClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrmresponsavel::abertura()
{
    // Buttons that open other windows are enabled only when janeladisponivel reports those
    // windows.
    btconsultar->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultaresp")));
    btlembrete->setEnabled(janeladisponivel(QStringLiteral("Tfrmlembrete")));
    ed_codigo->setFocus();
    // A code set by the opener shows its record at once.
    if (!ed_codigo->text().trimmed().isEmpty())
        ed_codigoExit();
}

// Clearing the snapshot is what stops a later save from being taken as an update of the previous
// record. With codigo false the typed code stays on screen.
void Tfrmresponsavel::limpa(bool codigo)
{
    m_lidocodigo.clear();
    m_lido = db::ComoLida();
    for (ui::Edit* e : {ed_nome, ed_end, ed_bairro, ed_cidade, ed_cep, ed_uf, ed_fone, ed_crm, ed_cpf, ed_status,
                        static_cast<ui::Edit*>(ed_espec), ed_perc, ed_percconv, ed_percexm, ed_conta})
        e->clear();
    ed_obs->clear();
    LB_ESPEC->clear();
    if (codigo)
        ed_codigo->clear();
}

void Tfrmresponsavel::ed_codigoExit()
{
    const QString t = ed_codigo->text().trimmed();
    if (t.isEmpty())
        return;
    // The code is normalized with zerosesquerda to width 4 before the lookup. The same form is
    // compared with m_lidocodigo in save and delete, so "7" and a loaded "0007" are treated as one
    // code.
    ed_codigo->setText(zerosesquerda(t, 4));
    std::optional<Profissional> p;
    try {
        p = leprofissional(ed_codigo->text());
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    // With no row, the fields are emptied but the code is kept. A save under that code then writes
    // nothing and clears the form.
    if (!p) {
        limpa(false);
        return;
    }
    // This snapshot is what save and delete hand on, so a change made elsewhere since this read
    // can be told apart.
    m_lidocodigo = p->rp_codigo;
    m_lido = p->lida;
    ed_nome->setText(p->rp_nome);
    ed_end->setText(p->rp_end);
    ed_bairro->setText(p->rp_bairro);
    ed_cidade->setText(p->rp_cidade);
    ed_cep->setText(p->rp_cep);
    ed_uf->setText(p->rp_uf);
    ed_fone->setText(p->rp_fone);
    ed_crm->setText(p->rp_crm);
    ed_cpf->setText(p->rp_cpf);
    ed_status->setText(p->rp_status);
    ed_espec->setText(p->rp_espec);
    ed_perc->setText(p->rp_perc);
    ed_percconv->setText(p->rp_percconsconv);
    ed_percexm->setText(p->rp_percexm);
    ui::setPlainText(ed_obs, p->rp_obs);
    ed_conta->setText(p->rp_conta);
    LB_ESPEC->clear();
}

// The name is stored in upper case without accents.
void Tfrmresponsavel::ed_nomeExit() { ed_nome->setText(tiraacentos(ed_nome->text().toUpper())); }

void Tfrmresponsavel::ed_cpfExit()
{
    const QString t = ed_cpf->text().trimmed();
    // Up to 11 characters is checked as a CPF, longer as a CNPJ. For example, 11 digits are a CPF
    // and 14 are a CNPJ.
    const bool cpf = t.size() < 12;
    bool ok = false;
    try {
        ok = cpf ? validacpf(t) : validacnpj(t);
    } catch (const std::invalid_argument&) {
        ok = false;
    }
    if (!ok) {
        ui::mensagem(cpf ? QStringLiteral("C.P.F. Inválido ! ") : QStringLiteral("C.G.C. Inválido ! "),
                     ui::MessageKind::Warning, this);
        // An invalid document is cleared from the field, not kept for correction.
        ed_cpf->clear();
    }
}

void Tfrmresponsavel::btgravarClick()
{
    Profissional p;
    p.rp_codigo = ed_codigo->text().trimmed();
    p.rp_nome = ed_nome->text();
    p.rp_end = ed_end->text();
    p.rp_bairro = ed_bairro->text();
    p.rp_cidade = ed_cidade->text();
    p.rp_fone = ed_fone->text();
    p.rp_crm = ed_crm->text();
    p.rp_cpf = ed_cpf->text();
    p.rp_status = ed_status->text();
    p.rp_espec = ed_espec->text();
    p.rp_perc = ed_perc->text();
    p.rp_percexm = ed_percexm->text();
    p.rp_percconsconv = ed_percconv->text();
    p.rp_obs = ui::plainText(ed_obs);
    p.rp_conta = ed_conta->text();
    p.rp_cep = ed_cep->text();
    p.rp_uf = ed_uf->text();
    // verificaprofissional receives p and may change its percentages, which is why they are copied
    // back to the fields before the outcome is checked.
    const auto falha = verificaprofissional(p);
    // Empty percentages show the "0" that is stored.
    ed_perc->setText(p.rp_perc);
    ed_percexm->setText(p.rp_percexm);
    ed_percconv->setText(p.rp_percconsconv);
    if (falha) {
        ui::mensagem(falha->mensagem, ui::MessageKind::Warning, this);
        // Only these four failing fields receive focus; any other failure just shows its message.
        const QMap<QString, QWidget*> campos = {{QStringLiteral("rp_codigo"), ed_codigo},
                                                {QStringLiteral("rp_perc"), ed_perc},
                                                {QStringLiteral("rp_percexm"), ed_percexm},
                                                {QStringLiteral("rp_percconsconv"), ed_percconv}};
        if (QWidget* c = campos.value(falha->campo))
            c->setFocus();
        return;
    }
    // A code typed over the professional on screen is loaded first, never written with its fields; a
    // code with no row has nothing to update, and the form is cleared.
    if (!p.rp_codigo.isEmpty() && zerosesquerda(p.rp_codigo, 4) != m_lidocodigo) {
        std::optional<Profissional> existe;
        try {
            existe = leprofissional(zerosesquerda(p.rp_codigo, 4));
        } catch (const db::DbError& e) {
            ui::mensagem(e.text(), ui::MessageKind::Error, this);
            return;
        }
        if (existe) {
            ed_codigoExit();
            return;
        }
        limpa(true);
        ed_codigo->setFocus();
        return;
    }
    // An empty code leaves lida as default-constructed, which is passed on as a new record. A
    // matching code passes the snapshot of the row as it was read.
    if (!p.rp_codigo.isEmpty())
        p.lida = m_lido;
    try {
        gravaprofissional(p);
    } catch (const LinhaAlterada& e) {
        // Saved elsewhere meanwhile: what is stored now is shown.
        ui::mensagem(e.text(), ui::MessageKind::Warning, this);
        // The form is reloaded from the row as now stored, which also refreshes the snapshot for a
        // retried save.
        ed_codigoExit();
        return;
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    } catch (const std::invalid_argument& e) {
        ui::mensagem(QString::fromStdString(e.what()), ui::MessageKind::Error, this);
        return;
    }
    // A successful save leaves an empty form with focus on the code.
    limpa(true);
    ed_codigo->setFocus();
}

void Tfrmresponsavel::btexcluirClick()
{
    if (ed_codigo->text().trimmed().isEmpty()) {
        ui::mensagem(QStringLiteral("selecione o responsavel !"), ui::MessageKind::Warning, this);
        return;
    }
    if (!ui::confirma(QStringLiteral("Confirma a Exclusão do Registro ?"), this))
        return;
    try {
        // Only the record on screen as it was read is deleted.
        const QString codigo = ed_codigo->text().trimmed();
        // A code that differs from the one loaded, or that was never loaded, is sent with an empty
        // snapshot. The typed code is passed as typed, not padded.
        excluiprofissional(codigo, zerosesquerda(codigo, 4) == m_lidocodigo ? m_lido : db::ComoLida());
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    limpa(true);
}

void Tfrmresponsavel::btlimparClick()
{
    limpa(true);
    ed_codigo->setFocus();
}

void Tfrmresponsavel::btconsultarClick() { executajanela(QStringLiteral("TFrmconsultaresp")); }

void Tfrmresponsavel::pesqmedicoClick()
{
    // Closed without a choice, the lookup leaves the specialty as it was.
    const std::optional<QString> codigo = escolhenajanela(QStringLiteral("TFrmconsultaespec"), {}, this);
    if (!codigo)
        return;
    ed_espec->setText(*codigo);
    // The name shown comes from the session's rettexto as the lookup window left it.
    LB_ESPEC->setText(sessao().rettexto);
}

void Tfrmresponsavel::btlembreteClick()
{
    // The reminder window's ed_medico field is filled with the code before the window runs.
    executajanela(QStringLiteral("Tfrmlembrete"),
                  [this](QDialog& j) { definetexto(j, QStringLiteral("ed_medico"), ed_codigo->text()); });
}

void Tfrmresponsavel::btinfClick()
{
    // The additional-information window receives the code and name as they are on screen, saved or
    // not.
    executajanela(QStringLiteral("Tfrminfadicinaisresponsavel"), [this](QDialog& j) {
        definetexto(j, QStringLiteral("ed_codigo"), ed_codigo->text());
        definetexto(j, QStringLiteral("ed_nome"), ed_nome->text());
    });
}
