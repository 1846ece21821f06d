/*
 * Implements the phone book's search dialog and its entry window. The search dialog is built from
 * the settings in agtlconsulta and gets a Cadastro button that opens the entry window. The entry
 * window opens through abertura, which runs FormShow: the fields are cleared and the list is read
 * into m_lista and DBGrid1. A double-click copies one listed row into the fields and keeps it in
 * m_lido. Gravar and Excluir pass m_lido along, so a row changed elsewhere in the meantime raises
 * LinhaAlterada instead of being overwritten. After a successful write the fields are cleared and
 * the list is read again.
 */
#include "foundation/escritorio/agtelef.h"
#include "foundation/escritorio/conagtlf.h"

#include "foundation/janelas.h"
#include "foundation/princip.h"
#include "foundation/regras/agendatelefonica.h"
#include "foundation/regras/alterada.h"
#include "foundation/regras/dmbase.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"
#include "platform/ui/grid.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QShowEvent>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Qt input mask: two digit pairs around a slash, as in 25/12, with the part after the semicolon
// making unfilled positions show as spaces.
const QString kAgtlMascaraAniversario = QStringLiteral("99/99; ");

// Each column pair gives a database column and its header text; campocodigo and camponome name the
// columns the search works with for the chosen entry.
ConfigConsulta agtlconsulta()
{
    ConfigConsulta c;
    c.classe = QStringLiteral("TFrmconsultaagendatelefonica");
    c.titulo = QStringLiteral("Consultar Agenda Telefônica");
    c.tabelas = QStringLiteral("cdagendatelef");
    c.ordem = QStringLiteral("agtl_nome");
    c.colunas = {{"AGTL_NOME", "Nome"},          {"AGTL_FONE", "Telefone 01"},
                 {"AGTL_FONE1", "Telefone 02"},  {"AGTL_EMAIL", "Email"},
                 {"AGTL_END", "Endereço"},       {"AGTL_BAIRRO", "Bairro"},
                 {"AGTL_CIDADE", "Cidade"},      {"AGTL_CEP", "CEP"},
                 {"AGTL_CONTATO", "Contato"},    {"AGTL_UF", "UF"},
                 {"AGTL_TRAB", "Local trabalho"}};
    // Names that contain the text, anywhere; the pattern is a bound value.
    c.buscas = {{QString(), QString(), QStringLiteral("agtl_nome"), Comparacao::Contem}};
    c.campocodigo = QStringLiteral("AGTL_CODIGO");
    c.camponome = QStringLiteral("AGTL_NOME");
    c.vazio = TextoVazio::Tudo;
    c.limpaaoativar = true;
    c.novapesquisa = NovaPesquisa::Ausente;
    return c;
}

}  // namespace

// The button is inserted at index 0, so it comes before the buttons the base dialog already placed
// in its bar.
TFrmconsultaagendatelefonica::TFrmconsultaagendatelefonica(QWidget* parent) : TFrmconsulta(agtlconsulta(), parent)
{
    btcadastro = new QPushButton(QStringLiteral("&Cadastro"), this);
    btcadastro->setObjectName(QStringLiteral("btcadastro"));
    btcadastro->setAutoDefault(false);
    barrabotoes()->insertWidget(0, btcadastro);
    connect(btcadastro, &QPushButton::clicked, this, &TFrmconsultaagendatelefonica::btcadastroClick);
    // Room for the whole name; the header forgets its sizes with each new list.
    connect(&modelo(), &QAbstractItemModel::modelReset, this, [this] { DBGrid1->setColumnWidth(0, 260); });
}

void TFrmconsultaagendatelefonica::btcadastroClick()
{
    // Back from the entry window the dialog is activated again, which lists every entry anew.
    abrejanela(QStringLiteral("Tfrmagendatelefonica"));
}

Tfrmagendatelefonica::Tfrmagendatelefonica(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmagendatelefonica"));
    setWindowTitle(QStringLiteral("Agenda Telefônica"));

    // Empty until a row is chosen from the list; Excluir refuses to run while it is empty.
    ed_codigo = new QLineEdit(this);
    ed_codigo->setObjectName(QStringLiteral("ed_codigo"));
    ed_codigo->hide();
    ed_medico = new QLineEdit(this);
    ed_medico->setObjectName(QStringLiteral("ed_medico"));
    ed_medico->hide();

    auto* campos = new QGridLayout;
    int linha = 0;
    // Label and field pairs start at grid column 0 or 2, so two of them share a row; Nome and
    // Endereço pass 3 as the last argument where every other field passes 1.
    ed_nome = ui::linha(campos, linha, 0, QStringLiteral("Nome"),
                        ui::edit(this, "ed_nome", {.maximo = 40, .maiusculas = true}), {}, ui::FimDaLinha::SoCampo, 3);
    ++linha;
    ed_end = ui::linha(campos, linha, 0, QStringLiteral("Endereço"), ui::edit(this, "ed_end", {.maximo = 40}), {},
                       ui::FimDaLinha::SoCampo, 3);
    ++linha;
    ed_bairro = ui::linha(campos, linha, 0, QStringLiteral("Bairro"), ui::edit(this, "ed_bairro", {.maximo = 20}), {},
                          ui::FimDaLinha::SoCampo, 1);
    ed_cid = ui::linha(campos, linha, 2, QStringLiteral("Cidade"), ui::edit(this, "ed_cid", {.maximo = 20}), {},
                       ui::FimDaLinha::SoCampo, 1);
    ++linha;
    ed_cep = ui::linha(campos, linha, 0, QStringLiteral("CEP"), ui::edit(this, "ed_cep", {.maximo = 8}), {},
                       ui::FimDaLinha::SoCampo, 1);
    // Digits only; Backspace and Delete still edit.
    ed_cep->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), ed_cep));
    ed_uf = ui::linha(campos, linha, 2, QStringLiteral("UF"),
                      ui::edit(this, "ed_uf", {.maximo = 2, .maiusculas = true}), {}, ui::FimDaLinha::SoCampo, 1);
    ++linha;
    ed_contato =
        ui::linha(campos, linha, 0, QStringLiteral("Contato"),
                  ui::edit(this, "ed_contato", {.maximo = 20, .maiusculas = true}), {}, ui::FimDaLinha::SoCampo, 1);
    ed_trab = ui::linha(campos, linha, 2, QStringLiteral("Local de Trabalho"),
                        ui::edit(this, "ed_trab", {.maximo = 30}), {}, ui::FimDaLinha::SoCampo, 1);
    ++linha;
    ed_fone1 = ui::linha(campos, linha, 0, QStringLiteral("Telefone 01"), ui::edit(this, "ed_fone1", {.maximo = 15}),
                         {}, ui::FimDaLinha::SoCampo, 1);
    ed_fone2 = ui::linha(campos, linha, 2, QStringLiteral("Telefone 02"), ui::edit(this, "ed_fone2", {.maximo = 15}),
                         {}, ui::FimDaLinha::SoCampo, 1);
    ++linha;
    ed_fax = ui::linha(campos, linha, 0, QStringLiteral("F.A.X 01"), ui::edit(this, "ed_fax", {.maximo = 15}), {},
                       ui::FimDaLinha::SoCampo, 1);
    ed_email = ui::linha(campos, linha, 2, QStringLiteral("E-Mail"), ui::edit(this, "ed_email", {.maximo = 50}), {},
                         ui::FimDaLinha::SoCampo, 1);
    ++linha;
    ed_dtnasc = ui::linha(campos, linha, 0, QStringLiteral("Aniversário."),
                          ui::edit(this, "ed_dtnasc", {.maiusculas = true}), {}, ui::FimDaLinha::SoCampo, 1);
    ed_dtnasc->setInputMask(kAgtlMascaraAniversario);
    ed_obs = ui::linha(campos, linha, 2, QStringLiteral("Observações"), ui::edit(this, "ed_obs", {.maximo = 30}), {},
                       ui::FimDaLinha::SoCampo, 1);
    ++linha;
    // Read-only and outside the tab order: it is filled only from a listed row, so a new entry
    // shows it blank.
    ed_dtcad = new QLineEdit(this);
    ed_dtcad->setObjectName(QStringLiteral("ed_dtcad"));
    ed_dtcad->setReadOnly(true);
    ed_dtcad->setFocusPolicy(Qt::NoFocus);
    auto* ldt = new QLabel(QStringLiteral("Data Cadastro"), this);
    ui::rotula(ldt, ed_dtcad);
    campos->addWidget(ldt, linha, 0);
    campos->addWidget(ed_dtcad, linha, 1);

    btlimpar = new QPushButton(QStringLiteral("&Limpar"), this);
    btlimpar->setObjectName(QStringLiteral("btlimpar"));
    btsair = new QPushButton(QStringLiteral("&Sair"), this);
    btsair->setObjectName(QStringLiteral("btsair"));
    btexcluir = new QPushButton(QStringLiteral("&Excluir"), this);
    btexcluir->setObjectName(QStringLiteral("btexcluir"));
    btgravar = new QPushButton(QStringLiteral("&Gravar"), this);
    btgravar->setObjectName(QStringLiteral("btgravar"));
    auto* painel = new QVBoxLayout;
    for (QPushButton* b : {btlimpar, btsair, btexcluir, btgravar}) {
        b->setAutoDefault(false);
        painel->addWidget(b);
    }
    painel->addStretch();

    // Hidden until F5; alternacalendario sets it to the system date each time it is shown.
    calendario = new QCalendarWidget(this);
    calendario->setObjectName(QStringLiteral("calendario"));
    calendario->setAccessibleName(QStringLiteral("Calendário"));
    calendario->setGridVisible(true);
    calendario->setToolTip(QStringLiteral("F5 Calendário"));
    calendario->hide();

    auto* lista = new QGroupBox(QStringLiteral("Lista Telefônica"), this);
    DBGrid1 = ui::rowGrid(lista, QStringLiteral("DBGrid1"),
                          {QStringLiteral("Nome"), QStringLiteral("Telefone 01"), QStringLiteral("Telefone 02"),
                           QStringLiteral("Endereço"), QStringLiteral("Bairro"), QStringLiteral("Cidade"),
                           QStringLiteral("FAX")},
                          QStringLiteral("Lista Telefônica"));
    DBGrid1->setWordWrap(false);
    for (int c = 0; c < 6; ++c)
        DBGrid1->setColumnWidth(c, c == 0 || c == 3 ? 230 : 110);
    auto* ll = new QVBoxLayout(lista);
    ll->addWidget(DBGrid1);

    auto* topo = new QHBoxLayout;
    topo->addLayout(campos, 1);
    topo->addWidget(calendario);
    topo->addLayout(painel);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(topo);
    lay->addWidget(lista, 1);
    lay->addWidget(new QLabel(QStringLiteral("F5 Calendário"), this));
    resize(860, 560);

    // Enter and the arrows walk the fields in the tab order; Enter in the last one goes to the save.
    auto* navega = new ui::Navigator(this);
    for (ui::Edit* e : {ed_nome, ed_end, ed_bairro, ed_cid, ed_cep, ed_uf, ed_contato, ed_trab, ed_fone1, ed_fone2,
                        ed_fax, ed_email, ed_dtnasc})
        navega->add(e);
    // The last field reacts to Enter only, and Enter there moves focus to Gravar rather than
    // wrapping back to Nome.
    navega->add(ed_obs, ui::Navigator::EnterOnly).jump(ed_obs, btgravar);

    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    // A window-wide context, so F5 works whichever field has focus.
    f5->setContext(Qt::WindowShortcut);
    connect(f5, &QShortcut::activated, this, &Tfrmagendatelefonica::alternacalendario);
    connect(btlimpar, &QPushButton::clicked, this, &Tfrmagendatelefonica::btlimparClick);
    connect(btgravar, &QPushButton::clicked, this, &Tfrmagendatelefonica::btgravarClick);
    connect(btexcluir, &QPushButton::clicked, this, &Tfrmagendatelefonica::btexcluirClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::accept);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int l, int) { DBGrid1DblClick(l); });
}

void Tfrmagendatelefonica::abertura()
{
    FormShow();
}

// Clearing comes before reading, so the window opens with empty fields even when the list cannot
// be read.
void Tfrmagendatelefonica::FormShow()
{
    btlimparClick();
    calendario->setSelectedDate(hojesistema());
    abrelista();
}

// setVisible(isHidden()) flips the state: the first F5 shows the calendar at today's date, the
// second hides it.
void Tfrmagendatelefonica::alternacalendario()
{
    if (calendario->isHidden())
        calendario->setSelectedDate(hojesistema());
    calendario->setVisible(calendario->isHidden());
}

// Double-clicks index m_lista by grid row, so the grid must always show exactly m_lista; on a read
// error both are emptied together.
void Tfrmagendatelefonica::abrelista()
{
    try {
        m_lista = agendatelefonica::lista(DM().bdqhm());
    } catch (const db::DbError& e) {
        m_lista.clear();
        ui::fillGrid(DBGrid1, m_lista, {});
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    // The key order matches the header order given in the constructor, column by column.
    ui::fillGrid(DBGrid1, m_lista,
                 {QStringLiteral("agtl_nome"), QStringLiteral("agtl_fone"), QStringLiteral("agtl_fone1"),
                  QStringLiteral("agtl_end"), QStringLiteral("agtl_bairro"), QStringLiteral("agtl_cidade"),
                  QStringLiteral("agtl_fax")});
}

void Tfrmagendatelefonica::btlimparClick()
{
    // An empty ComoLida marks that no listed row is loaded; Excluir checks this through vazia().
    m_lido = db::ComoLida();
    for (QLineEdit* e : {ed_codigo, ed_medico, ed_dtcad})
        e->clear();
    for (ui::Edit* e : {ed_nome, ed_end, ed_bairro, ed_cid, ed_cep, ed_uf, ed_contato, ed_trab, ed_fone1, ed_fone2,
                        ed_fax, ed_email, ed_dtnasc, ed_obs})
        e->clear();
    ed_nome->setFocus(Qt::OtherFocusReason);
}

void Tfrmagendatelefonica::DBGrid1DblClick(int linha)
{
    // Skips a row outside the list, such as -1, or a row index passed after a reread left fewer
    // rows.
    if (linha < 0 || linha >= m_lista.size())
        return;
    const QVariantMap& r = m_lista.at(linha);
    // Keeps the row as it was read, so a later save or delete can detect a change made elsewhere
    // since then.
    m_lido = agendatelefonica::lida(r);
    auto texto = [&r](const char* coluna) { return r.value(QString::fromLatin1(coluna)).toString(); };
    ed_codigo->setText(texto("agtl_codigo"));
    // The date goes through ui::cellText instead of toString, so it is formatted rather than shown
    // as the raw stored value.
    ed_dtcad->setText(ui::cellText(r.value(QStringLiteral("agtl_dtcad"))));
    ed_nome->setText(texto("agtl_nome"));
    ed_end->setText(texto("agtl_end"));
    ed_bairro->setText(texto("agtl_bairro"));
    ed_cid->setText(texto("agtl_cidade"));
    ed_cep->setText(texto("agtl_cep"));
    ed_uf->setText(texto("agtl_uf"));
    ed_contato->setText(texto("agtl_contato"));
    ed_trab->setText(texto("agtl_trab"));
    ed_fone1->setText(texto("agtl_fone"));
    // The screen numbers phones 01 and 02 while the columns are agtl_fone and agtl_fone1, so
    // Telefone 02 reads agtl_fone1.
    ed_fone2->setText(texto("agtl_fone1"));
    ed_fax->setText(texto("agtl_fax"));
    ed_email->setText(texto("agtl_email"));
    ed_dtnasc->setText(texto("agtl_dtnasc"));
    ed_obs->setText(texto("agtl_obs"));
    ed_medico->setText(texto("agtl_medico"));
    ed_nome->setFocus(Qt::OtherFocusReason);
}

void Tfrmagendatelefonica::btgravarClick()
{
    agendatelefonica::Telefone t;
    t.codigo = ed_codigo->text();
    t.nome = ed_nome->text();
    t.end = ed_end->text();
    t.bairro = ed_bairro->text();
    t.cidade = ed_cid->text();
    t.cep = ed_cep->text();
    t.uf = ed_uf->text();
    t.contato = ed_contato->text();
    t.trab = ed_trab->text();
    t.fone = ed_fone1->text();
    t.fone1 = ed_fone2->text();
    t.fax = ed_fax->text();
    t.email = ed_email->text();
    t.obs = ed_obs->text();
    // displayText keeps the mask's slash and any space-filled positions, so a blank birthday is
    // sent as the mask's empty layout, not as an empty string.
    t.dtnasc = ed_dtnasc->displayText();
    t.medico = ed_medico->text();
    // confere returns nothing when the entry is acceptable; otherwise it gives a message and an
    // objectName, such as "ed_nome" from the constructor, whose widget then receives focus.
    if (const auto falta = agendatelefonica::confere(t)) {
        ui::mensagem(falta->mensagem, ui::MessageKind::Warning, this);
        if (auto* w = findChild<QWidget*>(falta->campo))
            w->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The read row is attached only after validation passes; it is what grava compares the stored
    // row against.
    t.lida = m_lido;
    bool gravou = true;
    try {
        // The system date is passed along with the entry to the write.
        agendatelefonica::grava(DM().bdqhm(), t, hojesistema());
    } catch (const LinhaAlterada& e) {
        // Another workstation saved the entry meanwhile: the list and the entry show what it saved.
        ui::mensagem(e.text(), ui::MessageKind::Warning, this);
        abrelista();
        // The row whose code matches the one on screen is loaded again; when no listed row has
        // that code, the fields keep what was typed.
        for (int i = 0; i < m_lista.size(); ++i)
            if (m_lista.at(i).value(QStringLiteral("agtl_codigo")).toString() == t.codigo.trimmed())
                DBGrid1DblClick(i);
        return;
    } catch (const db::DbError&) {
        // A database error only sets the flag: the fields stay filled so the save can be retried,
        // and the list is read again either way.
        gravou = false;
    }
    if (gravou)
        btlimparClick();
    else
        ui::mensagem(QStringLiteral("Atualização/Inclusão não Realizada !"), ui::MessageKind::Error, this);
    abrelista();
}

void Tfrmagendatelefonica::btexcluirClick()
{
    // Both checks are needed: a code on screen and a row read from the list.
    if (ed_codigo->text().trimmed().isEmpty() || m_lido.vazia()) {
        ui::mensagem(QStringLiteral("Selecione o Registro !"), ui::MessageKind::Warning, this);
        return;
    }
    if (!ui::confirma(QStringLiteral("Confirma Exclusão do Registro?"), this))
        return;
    const QString codigo = ed_codigo->text().trimmed();
    try {
        // Only the entry as it is on screen: one another workstation changed since is kept.
        agendatelefonica::exclui(DM().bdqhm(), codigo.toInt(), m_lido);
    } catch (const LinhaAlterada& e) {
        ui::mensagem(e.text(), ui::MessageKind::Warning, this);
        // The list and the entry show what is stored now (nothing, when it was removed).
        btlimparClick();
        abrelista();
        for (int i = 0; i < m_lista.size(); ++i)
            if (m_lista.at(i).value(QStringLiteral("agtl_codigo")).toString() == codigo)
                DBGrid1DblClick(i);
        return;
    } catch (const db::DbError&) {
        // Fields and list are left as they were, so the user can try again.
        ui::mensagem(QStringLiteral("Exclusão NÃO realizada !"), ui::MessageKind::Error, this);
        return;
    }
    btlimparClick();
    abrelista();
}
