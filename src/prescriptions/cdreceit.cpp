/*
 * Edits prescription and exam-request templates one code at a time. Leaving the code field,
 * picking a code in the lookup window or saving a code looks the template up through acha, which
 * hides another user's template when rpinss is "S". preenche then puts the template on screen, and
 * m_lidocodigo and m_lido keep the code and the read state it was loaded with. Saving and deleting
 * hand that read state to receita::alteramodelo and receita::excluimodelo, and a LinhaAlterada
 * from either reloads the stored template through ed_codigoExit. Clearing, a successful save and a
 * successful delete forget the read state, so a later save of an existing code must reload it
 * first.
 */
#include "prescriptions/cdreceit.h"

#include "foundation/janelas.h"
#include "foundation/regras/alterada.h"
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
#include <QTextEdit>
#include <QVBoxLayout>

Tfrmcadreceitas::Tfrmcadreceitas(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmcadreceitas"));
    setWindowTitle(QStringLiteral("Cadastro de Receitas / exames solicitados"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* lay = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    // At most four characters, and sodigitos lets only digits in; ed_codigoExit then passes the
    // text through zerosesquerda with width 4.
    ed_codigo = ui::linha(f, QStringLiteral("Código"), ui::edit(this, "ed_codigo", {.maximo = 4}));
    sodigitos(ed_codigo);
    ED_NOME = ui::linha(f, QStringLiteral("Nome da Receita"), ui::edit(this, "ED_NOME", {.maximo = 40}));
    ED_NOME->setUpperCase(true);
    ed_doc = ui::linha(f, QStringLiteral("Título Docto"), ui::edit(this, "ed_doc", {.maximo = 90}));
    f->addRow(new QLabel(QStringLiteral("(se for receita não preeencher o título)"), this));
    lay->addLayout(f);
    // This hidden label carries the template type: btgravarClick stores its text as Modelo::tipo,
    // and btconsultarClick hands it to the lookup window, so both work on "R" unless the text is
    // changed.
    tipo = new QLabel(QStringLiteral("R"), this);
    tipo->setObjectName(QStringLiteral("tipo"));
    tipo->hide();

    auto* meio = new QHBoxLayout;
    texto = new QTextEdit(this);
    texto->setObjectName(QStringLiteral("texto"));
    // Pasted or dropped rich text comes in as plain text. A stored RTF template still keeps its
    // form, because Formaarmazenada reads and writes the box.
    texto->setAcceptRichText(false);
    texto->setTabChangesFocus(true);
    ui::limitLength(texto, 5000);
    m_forma = new Formaarmazenada(texto);
    // The suite's other programs read the templates too: a line typed into an empty one ends in CR LF.
    ui::setLineBreak(texto, QStringLiteral("\r\n"));
    auto* lt = new QLabel(QStringLiteral("Descrição da Receita/exames"), this);
    ui::rotula(lt, texto);
    auto* col = new QVBoxLayout;
    col->addWidget(lt);
    col->addWidget(texto, 1);
    meio->addLayout(col, 1);
    // The words a template may hold, as a reminder.
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setAccessibleName(QStringLiteral("variáveis"));
    Memo1->setReadOnly(true);
    ui::setPlainText(Memo1, QStringLiteral("variáveis\n@nome\n@cpf\n@RG\n@celular\n@dataextenso"));
    Memo1->setMaximumWidth(160);
    meio->addWidget(Memo1);
    lay->addLayout(meio, 1);

    auto* bl = new QHBoxLayout;
    btgravar = ui::botao(this, "btgravar", QStringLiteral("&Gravar"), bl);
    btexcluir = ui::botao(this, "btexcluir", QStringLiteral("&Excluir"), bl);
    btlimpar = ui::botao(this, "btlimpar", QStringLiteral("&Limpar"), bl);
    btconsultar = ui::botao(this, "btconsultar", QStringLiteral("&Consultar"), bl);
    btcodigos = ui::botao(this, "btcodigos", QString(), bl);
    btcodigos->setAccessibleName(QStringLiteral("Reescrever códigos"));
    btcodigos->setToolTip(QStringLiteral("Reescrever códigos com 4 dígitos"));
    bl->addStretch();
    btsair = ui::botao(this, "btsair", QStringLiteral("&Sair"), bl);
    lay->addLayout(bl);

    auto* nav = new ui::Navigator(this);
    nav->add({ed_codigo, ED_NOME, ed_doc}, ui::Navigator::EnterOnly);
    connect(ed_codigo, &ui::Edit::exited, this, &Tfrmcadreceitas::ed_codigoExit);
    connect(btgravar, &QPushButton::clicked, this, &Tfrmcadreceitas::btgravarClick);
    connect(btexcluir, &QPushButton::clicked, this, &Tfrmcadreceitas::btexcluirClick);
    connect(btlimpar, &QPushButton::clicked, this, &Tfrmcadreceitas::btlimparClick);
    connect(btconsultar, &QPushButton::clicked, this, &Tfrmcadreceitas::btconsultarClick);
    connect(btcodigos, &QPushButton::clicked, this, &Tfrmcadreceitas::btcodigosClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::accept);
    resize(760, 520);
    ed_codigo->setFocus();
}

void Tfrmcadreceitas::keyPressEvent(QKeyEvent* e)
{
    // Left only through "&Sair".
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

std::optional<receita::Modelo> Tfrmcadreceitas::acha(const QString& codigo)
{
    // lemodelo may throw db::DbError, and every caller wraps acha in a try for it.
    std::optional<receita::Modelo> m = receita::lemodelo(codigo);
    // With the owner filter on, another user's template is out of reach here as in the lookup.
    if (m && sessao().rpinss == QLatin1String("S") && m->usuario != sessao().uscodigo)
        return std::nullopt;
    return m;
}

void Tfrmcadreceitas::preenche(const receita::Modelo& m)
{
    // The code and read state are remembered so that saving rewrites, and deleting removes, this
    // template only under the state it was shown with.
    m_lidocodigo = m.codigo;
    m_lido = m.lida;
    ed_codigo->setText(m.codigo);
    ED_NOME->setText(m.nome);
    ed_doc->setText(m.titulo);
    m_forma->mostra(m.texto);
}

void Tfrmcadreceitas::ed_codigoExit()
{
    if (ed_codigo->text().trimmed().isEmpty())
        return;
    const QString codigo = zerosesquerda(ed_codigo->text().trimmed(), 4);
    ed_codigo->setText(codigo);
    // An all-zero code such as "0000" has toInt 0, so it stays in the field and nothing is looked
    // up. btgravarClick treats such a code as a request to clear.
    if (codigo.toInt() == 0)
        return;
    try {
        if (const auto m = acha(codigo)) {
            preenche(*m);
            return;
        }
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    // A code that does not exist is never typed into a new template: it takes the next free one.
    ed_codigo->clear();
    m_forma->mostra(QString());
    ED_NOME->clear();
}

void Tfrmcadreceitas::btgravarClick()
{
    const QString codigo = ed_codigo->text().trimmed();
    // A zero code clears the screen and saves nothing. For example, "0000" typed and then Gravar
    // pressed.
    if (!codigo.isEmpty() && codigo.toInt() == 0) {
        ed_codigo->clear();
        m_forma->mostra(QString());
        texto->setFocus();
        return;
    }
    if (ED_NOME->text().trimmed().isEmpty()) {
        ed_codigo->setFocus();
        return;
    }
    receita::Modelo m;
    m.codigo = codigo.isEmpty() ? QString() : zerosesquerda(codigo, 4);
    m.nome = ED_NOME->text();
    m.titulo = ed_doc->text();
    m.texto = m_forma->texto();
    m.tipo = tipo->text();
    m.usuario = sessao().uscodigo;
    try {
        // acha also yields nothing for a code that does not exist, or for another user's code when
        // rpinss is "S". Both cases reach incluimodelo with that code set.
        if (!m.codigo.isEmpty() && acha(m.codigo)) {
            // A code typed over the template on screen is loaded first, never written with its text.
            if (m_lidocodigo != m.codigo) {
                ed_codigoExit();
                return;
            }
            // The read state taken by preenche goes along, so a change made elsewhere since the
            // read comes back as LinhaAlterada.
            m.lida = m_lido;
            receita::alteramodelo(m);
        } else {
            ed_codigo->setText(receita::incluimodelo(m, QDate::currentDate()));
            m_forma->mostra(QString());
            ed_codigo->clear();
            ED_NOME->clear();
        }
    } catch (const LinhaAlterada& e) {
        // Another workstation saved or deleted it meanwhile: what is stored now is shown.
        ui::mensagem(e.text(), ui::MessageKind::Warning, this);
        // When the template still exists, reloading replaces m_lidocodigo and m_lido, so the next
        // save works on the current state.
        ed_codigoExit();
        return;
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    btlimparClick();
}

void Tfrmcadreceitas::btlimparClick()
{
    m_lidocodigo.clear();
    m_lido = db::ComoLida();
    ed_codigo->clear();
    ED_NOME->clear();
    m_forma->mostra(QString());
    ed_codigo->setFocus();
}

void Tfrmcadreceitas::btexcluirClick()
{
    // The code is normalised as ed_codigoExit does it. A blank field skips the lookup and ends in
    // "Registro não cadastrado".
    const QString codigo = zerosesquerda(ed_codigo->text().trimmed(), 4);
    std::optional<receita::Modelo> m;
    try {
        if (!ed_codigo->text().trimmed().isEmpty())
            m = acha(codigo);
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    if (!m) {
        ui::mensagem(QStringLiteral("Registro não cadastrado !"), ui::MessageKind::Information, this);
    } else if (ui::confirma(QStringLiteral("Confirma a Exclusão do Registro ?"), this)) {
        // The template on screen is the one confirmed: deleted only while it is still as it was shown.
        if (m_lidocodigo == m->codigo)
            m->lida = m_lido;
        try {
            receita::excluimodelo(*m);
            m_lidocodigo.clear();
            m_lido = db::ComoLida();
            ed_codigo->clear();
            m_forma->mostra(QString());
        } catch (const LinhaAlterada& e) {
            // Another workstation saved or deleted it meanwhile: what is stored now is shown.
            ui::mensagem(e.text(), ui::MessageKind::Warning, this);
            ed_codigoExit();
            return;
        } catch (const db::DbError& e) {
            ui::mensagem(e.text(), ui::MessageKind::Error, this);
        }
    }
    // Focus reaches the text box after every outcome except a read error before the question and a
    // LinhaAlterada.
    texto->setFocus();
}

void Tfrmcadreceitas::btconsultarClick()
{
    // Cleared first, so a lookup closed without a choice leaves it empty and nothing is loaded.
    sessao().retcodigo.clear();
    executajanela(
        QStringLiteral("TFrmconsultareceita"),
        [this](QDialog& j) {
            // The lookup lists only the type this window saves, and its btincluir is hidden.
            definetexto(j, QStringLiteral("tipo"), tipo->text());
            mostra(j, QStringLiteral("btincluir"), false);
        },
        this);
    const QString codigo = sessao().retcodigo.trimmed();
    if (codigo.isEmpty())
        return;
    try {
        if (const auto m = acha(codigo))
            preenche(*m);
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
}

void Tfrmcadreceitas::btcodigosClick()
{
    try {
        const QString desde = ed_codigo->text().trimmed();
        // The code in the field, blank included, is the starting point both for reading the codes
        // and for rewriting them. The codes are read first and then passed to the rewrite.
        receita::reescrevecodigos(desde, receita::lecodigos(desde));
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    accept();
}
