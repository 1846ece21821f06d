/*
 * Corrects or deletes one cash-till movement, chosen by its register number. Leaving the register
 * field loads the row through movtocaixa::lemovimento and checks the user's access. It then fills
 * every field, keeps the row in m_movimento and keeps its till's opening day in m_datacaixa.
 * Saving and deleting first call carregado, so they act only on the row whose code the field
 * holds. A save gathers the fields into a movtocaixa::Acerto, validates it and writes it together
 * with the row as read; a refusal equal to MSG_ALTERADO reloads the row. limpa resets the fields
 * and forgets the loaded row.
 */
#include "frontdesk/acertocaixa.h"

#include "attendance/camposconsulta.h"
#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "frontdesk/campocodigo.h"
#include "frontdesk/formulario.h"
#include "frontdesk/regras/movtocaixa.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"
#include "platform/ui/codefield.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"
#include "platform/ui/keyfilter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using text::Decimal;

namespace {

// An amount as the till's fields show it ("#######0.00"; the field aligns it right).
QString valorcaixa(const Decimal& d) { return d.format(2, false); }

// Blank or unreadable text gives a default Decimal instead of failing. It is used only for the
// hidden medical-share field, which this form fills itself.
Decimal levalorcaixa(const QString& t) { return Decimal::parse(t.trimmed()).value_or(Decimal()); }

// The reader runs the given query with the code bound to `:cd` on the bdqhm connection. An invalid
// result gives nullopt, which the field reports as a missing code; a found name comes back
// trimmed.
ui::CodeField::Reader leitorcadastro(const QString& sql)
{
    return [sql](const QString& codigo) -> std::optional<QString> {
        const QVariant nome = db::scalar(DM().bdqhm(), sql, {{QStringLiteral("cd"), codigo}});
        if (!nome.isValid())
            return std::nullopt;
        return nome.toString().trimmed();
    };
}

// Wires a code field to one register table: its code width, its lookup query, its missing-code
// message, the label that shows the name (emptied when the code is emptied), and the search window
// that its button opens.
void campocadastro(ui::CodeField* f, int largura, const QString& sql, const QString& naoexiste, QLabel* nome,
                   const QString& consulta, QPushButton* botao, QWidget* pai)
{
    f->setCodeWidth(largura)
        .setReader(leitorcadastro(sql))
        .setMissing(naoexiste)
        .setNameTarget(nome)
        .setClearsNameWhenEmpty(true)
        .setLookup(recepcao::abridor(consulta, pai), botao);
}

}  // namespace

Tfrmacertomovtocaixa::Tfrmacertomovtocaixa(QWidget* parent) : ui::Janela(parent)
{
    QVBoxLayout* raiz =
        Formulario::prepara(this, "frmacertomovtocaixa", QStringLiteral("Acerto nos Lançamentos do Caixa"));
    auto* botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    Formulario f(this, g);
    ed_reg = f.edit("ed_reg", 7);
    f.linha(QStringLiteral("Número do Registro"), {ed_reg});
    ED_TPMOV = f.codigo("ED_TPMOV", 3);
    pesqtpmov = f.botao("pesqtpmov", QStringLiteral("&2"), QStringLiteral("TFrmconsultatipomovtocaixa"));
    lb_tpmov = f.rotulo("lb_tpmov");
    f.linha(QStringLiteral("Tipo do Movimento do Caixa"), {ED_TPMOV, pesqtpmov, lb_tpmov});
    ed_doc = f.edit("ed_doc", 10, true);
    f.linha(QStringLiteral("Documento"), {ed_doc});
    ed_hist = f.edit("ed_hist", 170, true);
    f.linha(QStringLiteral("Histórico"), {ed_hist});
    ed_valor = f.edit("ed_valor", 13);
    ed_valor->setAlignment(Qt::AlignRight);
    f.linha(QStringLiteral("Valor"), {ed_valor});
    ed_pac = f.codigo("ed_pac", 6);
    pesqpac = f.botao("pesqpac", QStringLiteral("&3"), QStringLiteral("TFrmconsultapac"));
    lb_pac = f.rotulo("lb_pac");
    f.linha(QStringLiteral("Paciente"), {ed_pac, pesqpac, lb_pac});
    ed_medico = f.codigo("ed_medico", 4);
    pesqmedico = f.botao("pesqmedico", QStringLiteral("&4"), QStringLiteral("TFrmconsultaresp"));
    lb_medico = f.rotulo("lb_medico");
    f.linha(QStringLiteral("Médico"), {ed_medico, pesqmedico, lb_medico});
    ed_data = f.data("ed_data");
    f.linha(QStringLiteral("Data"), {ed_data});
    ed_hora = f.hora("ed_hora");
    f.linha(QStringLiteral("Hora "), {ed_hora});
    ed_tpdoc = f.edit("ed_tpdoc", 1);
    // The one-character field takes a document type from 1 to 5, and the legend beside it names
    // the five types.
    f.linha(QStringLiteral("Tp.Docto."),
            {ed_tpdoc,
             new QLabel(QStringLiteral("1. Dinheiro  2. Cheque  3. Cartão  4. Dup./Nt.promissória  5. Outros"), this)});
    // The medical share lives in a hidden field. It is loaded with the movement, reset to 0,00 by
    // abertura and limpa, and read back into the Acerto on save.
    ed_partemedica = f.oculto("ed_partemedica");

    btgravar = f.botao("btgravar", QStringLiteral("&Gravar"));
    btlimpar = f.botao("btlimpar", QStringLiteral("&Limpar"));
    btsair = f.botao("btsair", QStringLiteral("&Sair"));
    btconsultar = f.botao("btconsultar", QStringLiteral("&Consultar"), QStringLiteral("TFrmconsultamovtocaixa"));
    btexcluir = f.botao("btexcluir", QStringLiteral("&Excluir"));
    for (QPushButton* b : {btgravar, btlimpar, btsair, btconsultar, btexcluir})
        botoes->addWidget(b);
    // Tab from the last button wraps back to the register field.
    setTabOrder(btexcluir, ed_reg);

    campocadastro(ED_TPMOV, 3, QStringLiteral("select tpmvcx_nome from cdtpmvcx where tpmvcx_codigo = :cd"),
                  QStringLiteral("Tipo do Movimento não existe"), lb_tpmov,
                  QStringLiteral("TFrmconsultatipomovtocaixa"), pesqtpmov, this);
    campocadastro(ed_pac, 6, QStringLiteral("select pc_nome from cdpac where pc_mat = :cd"),
                  QStringLiteral("Paciente não existe"), lb_pac, QStringLiteral("TFrmconsultapac"), pesqpac, this);
    // The physician field is wired by a shared helper rather than by campocadastro.
    recepcao::campomedico(ed_medico, lb_medico, pesqmedico);

    // The register number takes digits only. The document type takes only the characters '1' to
    // '5'.
    campos::aceitasomente(ed_reg, campos::digito);
    campos::aceitasomente(ed_tpdoc, [](QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('5'); });
    // Digits and one decimal separator.
    // The amount's keys: digits, Backspace and one decimal separator.
    new ui::KeyFilter(ed_valor, ui::KeyFilter::Amount);
    // A click on the amount empties it, so a new value is typed in place of the old one, not mixed
    // into it.
    connect(ed_valor, &ui::Edit::clicked, ed_valor, &QLineEdit::clear);

    auto* navegador = new ui::Navigator(this);
    navegador->add({ed_reg, ED_TPMOV, ed_doc, ed_hist, ed_pac, ed_medico, ed_data, ed_hora, ed_tpdoc});
    navegador->add(ed_valor, ui::Navigator::EnterOnly).jump(ed_valor, btgravar);

    connect(ed_reg, &ui::Edit::exited, this, &Tfrmacertomovtocaixa::ed_regExit);
    connect(ed_data, &ui::Edit::exited, this, &Tfrmacertomovtocaixa::ed_dataExit);
    connect(ed_hora, &ui::Edit::exited, this, &Tfrmacertomovtocaixa::ed_horaExit);
    connect(ed_valor, &ui::Edit::exited, this, &Tfrmacertomovtocaixa::ed_valorExit);
    connect(btgravar, &QPushButton::clicked, this, &Tfrmacertomovtocaixa::btgravarClick);
    connect(btexcluir, &QPushButton::clicked, this, &Tfrmacertomovtocaixa::btexcluirClick);
    connect(btlimpar, &QPushButton::clicked, this, &Tfrmacertomovtocaixa::btlimparClick);
    connect(btconsultar, &QPushButton::clicked, this, &Tfrmacertomovtocaixa::btconsultarClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrmacertomovtocaixa::abertura()
{
    // Runs once per window, however often the window is shown again.
    if (m_mostrada)
        return;
    m_mostrada = true;
    // Setting the hidden share to 0,00 at once means it always holds an amount.
    ed_partemedica->setText(QStringLiteral("0,00"));
    ed_reg->setFocus();
    // An opener that named the movement has it loaded at once.
    if (!ed_reg->text().trimmed().isEmpty())
        ed_regExit();
}

void Tfrmacertomovtocaixa::limpa()
{
    for (ui::Edit* e :
         std::initializer_list<ui::Edit*>{ED_TPMOV, ed_doc, ed_hist, ed_valor, ed_pac, ed_medico, ed_tpdoc})
        e->clear();
    for (QLabel* l : {lb_tpmov, lb_pac, lb_medico})
        l->clear();
    // Date and time restart at today and the server's time. The register number is left as it is,
    // so the same movement can be loaded again.
    ed_data->setValue(QDate::currentDate());
    ed_hora->setText(horaservidor());
    ed_partemedica->setText(QStringLiteral("0,00"));
    // Forgetting the loaded row makes carregado reload before any later save or delete.
    m_datacaixa = QDate();
    m_movimento.reset();
}

void Tfrmacertomovtocaixa::btlimparClick() { limpa(); }

void Tfrmacertomovtocaixa::ed_regExit()
{
    // An empty register does nothing, so tabbing through the field without a number leaves the
    // form as it is.
    if (ed_reg->text().trimmed().isEmpty())
        return;
    // The code is passed through zerosesquerda to seven places and written back, so the field and
    // the lookup use the same form of the code.
    const QString codigo = zerosesquerda(ed_reg->text().trimmed(), 7);
    ed_reg->setText(codigo);
    // The previous row is dropped before the lookup, so a missing or refused code leaves nothing
    // loaded for a save or delete to act on.
    m_movimento.reset();
    const std::optional<movtocaixa::Movimento> m = movtocaixa::lemovimento(DM().bdqhm(), codigo);
    QString recusa;
    // A missing row and a row the user may not touch both end in one warning. verificaacesso
    // returns either the refusal text or nothing.
    if (!m)
        recusa = QString::fromUtf8(movtocaixa::MSG_NAO_EXISTE);
    else if (auto r = movtocaixa::verificaacesso(*m, sessao().uscodigo, sessao().usadm))
        recusa = *r;
    if (!recusa.isEmpty()) {
        ui::mensagem(recusa, ui::MessageKind::Warning, this);
        // A register field made read-only by an opener keeps its number; an editable one is
        // emptied for a new try.
        if (!ed_reg->isReadOnly())
            ed_reg->clear();
        ed_reg->setFocus();
        return;
    }
    ED_TPMOV->setText(m->tpmov);
    lb_tpmov->setText(m->nometpmov);
    ed_pac->setText(m->mat);
    lb_pac->setText(m->nomepac);
    ed_medico->setText(m->medico);
    lb_medico->setText(m->nomemedico);
    ed_data->setValue(m->data);
    ed_hora->setText(m->hora);
    ed_doc->setText(m->docto);
    ed_tpdoc->setText(m->tpdoc);
    ed_hist->setText(m->hist);
    ed_valor->setText(valorcaixa(m->valor));
    ed_partemedica->setText(m->partemedica.format(2, false));
    // m_datacaixa lets ed_dataExit refuse a date earlier than this till's opening day.
    m_datacaixa = m->datacaixa;
    // The row is kept only after every field shows it.
    m_movimento = m;
}

bool Tfrmacertomovtocaixa::carregado()
{
    // A code typed since the load and never left is loaded first: the fields shown are another row's.
    if (m_movimento && m_movimento->codigo == zerosesquerda(ed_reg->text().trimmed(), 7))
        return true;
    // When the fields are stale, the typed code is loaded now and false is returned. The caller
    // then stops, and the user sees the row before acting on it.
    ed_regExit();
    return false;
}

void Tfrmacertomovtocaixa::ed_dataExit()
{
    // An empty date is not checked when the field is left.
    if (ed_data->isEmpty())
        return;
    if (!ed_data->isValid()) {
        ui::mensagem(QStringLiteral("Data Inválida !"), ui::MessageKind::Warning, this);
        ed_data->setFocus();
        return;
    }
    // This check runs only while a movement is loaded. A date earlier than that movement's till
    // opening day is emptied after the warning: for example, a till opened on 10/03 with 09/03
    // typed leaves the field empty.
    if (m_datacaixa.isValid() && ed_data->value() < m_datacaixa) {
        ui::mensagem(QStringLiteral("Data inferior ao do caixa !"), ui::MessageKind::Warning, this);
        ed_data->setValue(QDate());
    }
}

void Tfrmacertomovtocaixa::ed_horaExit()
{
    // An invalid time is cleared rather than kept. A save then sends an empty time, since
    // btgravarClick takes the time only when it is valid.
    if (!ed_hora->isEmpty() && !ed_hora->isValid()) {
        ui::mensagem(QStringLiteral("Hora Inválida !"), ui::MessageKind::Warning, this);
        ed_hora->clear();
    }
}

void Tfrmacertomovtocaixa::ed_valorExit()
{
    // A blank amount becomes 0,00 before it is read, so leaving the field empty means zero, not an
    // error.
    if (ed_valor->text().trimmed().isEmpty())
        ed_valor->setText(QStringLiteral("0,00"));
    const std::optional<Decimal> v = text::readAmount(ed_valor->text());
    if (!v) {
        ui::mensagem(QString::fromUtf8(movtocaixa::MSG_VALOR_INVALIDO), ui::MessageKind::Warning, this);
        ed_valor->setFocus();
        return;
    }
    // A readable amount is rewritten in the till's two-decimal form, and the focus moves to
    // Gravar. An unreadable one keeps the focus in the field.
    ed_valor->setText(valorcaixa(*v));
    btgravar->setFocus();
}

void Tfrmacertomovtocaixa::btgravarClick()
{
    movtocaixa::Acerto a;
    // Only emptiness is checked here. After carregado succeeds, the code used is the loaded row's,
    // not the text as typed.
    a.codigo = ed_reg->text().trimmed();
    if (a.codigo.isEmpty()) {
        ui::mensagem(QStringLiteral("Informe o Registro !"), ui::MessageKind::Warning, this);
        ed_reg->setFocus();
        return;
    }
    // With stale fields, carregado reloads and returns false, so this click only loads the row and
    // the user must press Gravar again.
    if (!carregado())
        return;
    // The fields as they stand, also when one was not left before the button.
    a.codigo = m_movimento->codigo;
    // The row as it was read travels with the change. A refusal equal to MSG_ALTERADO then reloads
    // the row.
    a.lida = m_movimento->lida;
    // Codes go through zerosesquerda to widths 3, 6 and 4 only when something was typed. An empty
    // code stays empty instead of becoming a padded value.
    a.tpmov = ED_TPMOV->text().trimmed().isEmpty() ? QString() : zerosesquerda(ED_TPMOV->text().trimmed(), 3);
    a.mat = ed_pac->text().trimmed().isEmpty() ? QString() : zerosesquerda(ed_pac->text().trimmed(), 6);
    a.medico = ed_medico->text().trimmed().isEmpty() ? QString() : zerosesquerda(ed_medico->text().trimmed(), 4);
    a.docto = ed_doc->text().trimmed();
    a.tpdoc = ed_tpdoc->text().trimmed();
    a.hist = ed_hist->text().trimmed();
    // A time that does not pass isValid is sent as empty text.
    a.hora = ed_hora->isValid() ? ed_hora->valueText() : QString();
    a.data = ed_data->value();
    // A blank amount means zero, as when the field is left. Any other text must read as an amount,
    // or the save stops at the field.
    const std::optional<Decimal> valor =
        ed_valor->text().trimmed().isEmpty() ? Decimal(0) : text::readAmount(ed_valor->text());
    if (!valor) {
        ui::mensagem(QString::fromUtf8(movtocaixa::MSG_VALOR_INVALIDO), ui::MessageKind::Warning, this);
        ed_valor->setFocus();
        return;
    }
    a.valor = *valor;
    a.partemedica = levalorcaixa(ed_partemedica->text());
    // verificaacerto returns a message when the change cannot be saved. The focus then goes to the
    // date when there is a movement type but no valid date, or else to the time when there is a
    // type. With no type, the focus stays where it is.
    if (auto falta = movtocaixa::verificaacerto(a)) {
        ui::mensagem(*falta, ui::MessageKind::Warning, this);
        if (!a.data.isValid() && !a.tpmov.isEmpty())
            ed_data->setFocus();
        else if (!a.tpmov.isEmpty())
            ed_hora->setFocus();
        return;
    }
    std::optional<QString> recusa;
    // A database error ends in the generic not-saved message. A refusal comes back as text instead
    // and is shown as a warning.
    try {
        recusa = movtocaixa::gravaacerto(DM().bdqhm(), a, sessao().uscodigo, sessao().usadm);
    } catch (const db::DbError&) {
        ui::mensagem(QString::fromUtf8(movtocaixa::MSG_NAO_GRAVADO), ui::MessageKind::Error, this);
        return;
    }
    if (recusa) {
        ui::mensagem(*recusa, ui::MessageKind::Warning, this);
        // The row changed after it was read. Reloading shows its current state before the user
        // tries again.
        if (*recusa == QString::fromUtf8(movtocaixa::MSG_ALTERADO))
            ed_regExit();
        return;
    }
    // After a save the fields reset, but the register number stays and takes the focus.
    limpa();
    ed_reg->setFocus();
}

void Tfrmacertomovtocaixa::btexcluirClick()
{
    // Deleting checks the same things as saving: a number is given, and the fields show that
    // number's row.
    if (ed_reg->text().trimmed().isEmpty()) {
        ui::mensagem(QStringLiteral("Informe o Registro !"), ui::MessageKind::Warning, this);
        return;
    }
    if (!carregado())
        return;
    const QString codigo = m_movimento->codigo;
    std::optional<QString> recusa;
    try {
        // The row as read is passed to the delete too, so a MSG_ALTERADO refusal reloads it
        // instead of deleting it.
        recusa =
            movtocaixa::excluimovimento(DM().bdqhm(), codigo, m_movimento->lida, sessao().uscodigo, sessao().usadm);
    } catch (const db::DbError&) {
        ui::mensagem(QString::fromUtf8(movtocaixa::MSG_NAO_EXCLUIDO), ui::MessageKind::Error, this);
        return;
    }
    if (recusa) {
        ui::mensagem(*recusa, ui::MessageKind::Warning, this);
        if (*recusa == QString::fromUtf8(movtocaixa::MSG_ALTERADO))
            ed_regExit();
        return;
    }
    // A read-only register keeps the opener's number. limpa then forgets the deleted row.
    if (!ed_reg->isReadOnly())
        ed_reg->clear();
    limpa();
}

// The movement query window opens with no preset fields, and its result is not used here.
void Tfrmacertomovtocaixa::btconsultarClick() { executajanela(QStringLiteral("TFrmconsultamovtocaixa"), {}, this); }
