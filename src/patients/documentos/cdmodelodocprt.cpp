/*
 * Holds two windows: one that registers document templates and one that lists them for choosing.
 * The registration window keeps the template it last read in m_lido and hands its ComoLida to the
 * save and delete calls, so they write only while the stored row still matches what was read. When
 * they raise LinhaAlterada, it rereads the row through ed_codigoExit. The lookup lists templates,
 * all of them or only the session physician's, and reports the choice through sessao().retcodigo
 * and rettexto, with "0" meaning no choice.
 */
#include "patients/documentos/cdmodelodocprt.h"
#include "platform/ui/limite.h"
#include "patients/documentos/consmodeloprontdoc.h"

#include "foundation/janelas.h"
#include "foundation/pesquisacodigo.h"
#include "foundation/regras/alterada.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "patients/documentos/regras/documentos.h"
#include "platform/db/query.h"
#include "platform/editor/editorwidget.h"
#include "platform/ui/botao.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/grid.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

}  // namespace

Tfrmcadmodeloprontdoc::Tfrmcadmodeloprontdoc(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("Tfrmcadmodeloprontdoc"));
    setWindowTitle(QStringLiteral("Cadastro de Modelos de Documentos"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* l = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    ed_codigo = new ui::Edit(this);
    ed_codigo->setObjectName(QStringLiteral("ed_codigo"));
    // Together with the validator the code accepts at most three digits, so codes run from empty
    // to 999.
    ui::limitLength(ed_codigo, 3);
    ed_codigo->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), ed_codigo));
    ed_codigo->setMaximumWidth(60);
    ed_nome = new ui::Edit(this);
    ed_nome->setObjectName(QStringLiteral("ed_nome"));
    ui::limitLength(ed_nome, 80);
    ed_nome->setUpperCase(true);
    auto* rcod = new QLabel(QStringLiteral("Código"), this);
    ui::rotula(rcod, ed_codigo);
    auto* rnome = new QLabel(QStringLiteral("Título"), this);
    ui::rotula(rnome, ed_nome);
    f->addRow(rcod, ed_codigo);
    f->addRow(rnome, ed_nome);
    l->addLayout(f);
    wp = new richtext::EditorWidget(this);
    wp->setObjectName(QStringLiteral("wp"));
    l->addWidget(wp, 1);
    btgravar = ui::botao(this, "btgravar", QStringLiteral("&Gravar"));
    btexcluir = ui::botao(this, "btexcluir", QStringLiteral("&Excluir"));
    btlimpar = ui::botao(this, "btlimpar", QStringLiteral("&Limpar"));
    btconsultar = ui::botao(this, "btconsultar", QStringLiteral("&Consultar"));
    btsair = ui::botao(this, "btsair", QStringLiteral("&Sair"));
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {btgravar, btexcluir, btlimpar, btconsultar, btsair})
        botoes->addWidget(b);
    l->addLayout(botoes);

    // Enter moves from code to title and from title to Gravar instead of reaching the dialog.
    ed_codigo->setSwallowEnter(true);
    connect(ed_codigo, &ui::Edit::enterPressed, this, [this] { ed_nome->setFocus(); });
    connect(ed_codigo, &ui::Edit::exited, this, &Tfrmcadmodeloprontdoc::ed_codigoExit);
    ed_nome->setSwallowEnter(true);
    connect(ed_nome, &ui::Edit::enterPressed, this, [this] { btgravar->setFocus(); });
    // The editor's own save action goes through the same path as the Gravar button.
    connect(wp, &richtext::EditorWidget::saveRequested, this, &Tfrmcadmodeloprontdoc::btgravarClick);
    connect(btgravar, &QPushButton::clicked, this, &Tfrmcadmodeloprontdoc::btgravarClick);
    connect(btexcluir, &QPushButton::clicked, this, &Tfrmcadmodeloprontdoc::btexcluirClick);
    connect(btlimpar, &QPushButton::clicked, this, &Tfrmcadmodeloprontdoc::btlimparClick);
    connect(btconsultar, &QPushButton::clicked, this, &Tfrmcadmodeloprontdoc::btconsultarClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::close);
    resize(900, 640);
}

void Tfrmcadmodeloprontdoc::abertura()
{
    wp->clear();
}

// Runs when the code field is left; a code with no template warns and clears only the code,
// leaving title and text on screen.
void Tfrmcadmodeloprontdoc::ed_codigoExit()
{
    if (ed_codigo->text().isEmpty())
        return;
    try {
        const auto m = documentos::modelo(DM().bdqhm(), ed_codigo->text().toInt());
        if (!m) {
            ui::mensagem(QStringLiteral("Modelo não existe"), ui::MessageKind::Warning, this);
            ed_codigo->clear();
            return;
        }
        // The whole row is kept, including its ComoLida, for the later save or delete checks.
        m_lido = *m;
        ed_nome->setText(m->titulo);
        wp->setRtf(m->texto);
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
}

void Tfrmcadmodeloprontdoc::btgravarClick()
{
    // Saving is refused only when both code and title are empty; an empty code with a title makes
    // a new template, and a code alone updates that template.
    if (ed_codigo->text().trimmed().isEmpty() && ed_nome->text().trimmed().isEmpty()) {
        ui::mensagem(QStringLiteral("Informe o titulo"), ui::MessageKind::Warning, this);
        ed_nome->setFocus();
        return;
    }
    documentos::Modelo m;
    // An empty or "000" code gives 0, which documentos::gravamodelo treats as a new template with
    // a freshly allocated number.
    m.registro = ed_codigo->text().toInt();
    m.medico = sessao().usresp;
    m.titulo = ed_nome->text();
    m.texto = wp->rtf();
    try {
        db::ComoLida lida;
        // For an existing code the guard is the row as last shown when it is the same code,
        // otherwise the row as it stands now; a code with no row leaves lida empty.
        if (m.registro != 0) {
            // Written over what the window shows, not over what stands now.
            if (m_lido.registro == m.registro)
                lida = m_lido.lida;
            else if (const auto atual = documentos::modelo(DM().bdqhm(), m.registro))
                lida = atual->lida;
        }
        documentos::gravamodelo(DM().bdqhm(), m, lida);
    } catch (const LinhaAlterada& e) {
        ui::mensagem(e.text(), ui::MessageKind::Warning, this);
        ed_codigoExit();
        return;
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    // Fields are cleared only after a successful save.
    ed_codigo->clear();
    ed_nome->clear();
    wp->clear();
}

// The row is read first so a missing template is reported before the confirmation is asked.
void Tfrmcadmodeloprontdoc::btexcluirClick()
{
    if (ed_codigo->text().isEmpty())
        return;
    try {
        const int n = ed_codigo->text().toInt();
        const auto atual = documentos::modelo(DM().bdqhm(), n);
        if (!atual) {
            ui::mensagem(QStringLiteral("Modelo não existe"), ui::MessageKind::Warning, this);
            ed_codigo->clear();
            return;
        }
        if (!ui::confirma(QStringLiteral("Confirma a Exclusão do Registro ?"), this))
            return;
        // The guard is the row as shown when the code matches m_lido, else the row just read.
        documentos::excluimodelo(DM().bdqhm(), n, m_lido.registro == n ? m_lido.lida : atual->lida);
    } catch (const LinhaAlterada& e) {
        ui::mensagem(e.text(), ui::MessageKind::Warning, this);
        ed_codigoExit();
        return;
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    ed_codigo->clear();
    ed_nome->clear();
}

void Tfrmcadmodeloprontdoc::btlimparClick()
{
    // Resetting m_lido to registro 0 stops a later save or delete from using the guard of the
    // template that was on screen; the editor text is kept.
    m_lido = documentos::Modelo();
    ed_codigo->clear();
    ed_nome->clear();
}

// The lookup returns "0" when no row was chosen, which here clears the code.
void Tfrmcadmodeloprontdoc::btconsultarClick()
{
    // Closed without a choice, the lookup leaves the code on screen as it is.
    if (const std::optional<QString> escolha = escolhenajanela(QStringLiteral("TFrmconsultamodeloprontdoc"), {}, this))
        ed_codigo->setText(*escolha == QStringLiteral("0") ? QString() : *escolha);
    // Focus returns to the code so that leaving it runs ed_codigoExit, connected to the field's
    // exited signal, and loads the chosen template.
    ed_codigo->setFocus();
}

TFrmconsultamodeloprontdoc::TFrmconsultamodeloprontdoc(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("TFrmconsultamodeloprontdoc"));
    setWindowTitle(QStringLiteral("Consultar Modelos de Documentos"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* l = new QHBoxLayout(this);
    auto* esquerda = new QVBoxLayout;
    DBGrid1 = ui::rowGrid(this, QStringLiteral("DBGrid1"), {QStringLiteral("Código"), QStringLiteral("Descrição")},
                          QStringLiteral("Modelos"));
    CheckBox1 = new QCheckBox(QStringLiteral("Somente modelos do médico "), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    BitBtn1 = ui::botao(this, "BitBtn1", QStringLiteral("Cadastro de modelos"));
    btsair = ui::botao(this, "btsair", QStringLiteral("&Sair"));
    esquerda->addWidget(DBGrid1, 1);
    esquerda->addWidget(CheckBox1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BitBtn1);
    botoes->addWidget(btsair);
    esquerda->addLayout(botoes);
    l->addLayout(esquerda, 2);
    wp = new richtext::EditorWidget(this);
    wp->setObjectName(QStringLiteral("wp"));
    wp->setReadOnly(true);
    wp->saveAction->setVisible(false);
    l->addWidget(wp, 3);
    BitBtn1->setEnabled(janeladisponivel(QStringLiteral("Tfrmcadmodeloprontdoc")));
    // Toggling the filter reruns lista, switching between all templates and only the session
    // physician's.
    connect(CheckBox1, &QCheckBox::toggled, this, &TFrmconsultamodeloprontdoc::lista);
    // The list has no template text, so each click reads the whole template by its number to show
    // it.
    connect(DBGrid1, &QTableWidget::cellClicked, this, [this](int r, int) {
        if (r < 0 || r >= m_registros.size())
            return;
        if (const auto m = documentos::modelo(DM().bdqhm(), m_registros.at(r)))
            wp->setRtf(m->texto);
    });
    // After the registration window closes the list is rebuilt, since templates may have been
    // added, renamed or deleted there.
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        executajanela(QStringLiteral("Tfrmcadmodeloprontdoc"), {}, this);
        lista();
    });
    // Sair is also how a choice is returned: btsairClick stores the current row before closing.
    connect(btsair, &QPushButton::clicked, this, &TFrmconsultamodeloprontdoc::btsairClick);
    resize(900, 560);
}

void TFrmconsultamodeloprontdoc::abertura()
{
    lista();
}

// m_registros and m_titulos are rebuilt in the same loop as the grid rows, so row r maps to index
// r in both.
void TFrmconsultamodeloprontdoc::lista()
{
    const QList<documentos::Modelo> ms =
        documentos::modelos(DM().bdqhm(), CheckBox1->isChecked() ? sessao().usresp : QString());
    m_registros.clear();
    m_titulos.clear();
    QList<QVariantMap> linhas;
    for (const documentos::Modelo& m : ms) {
        m_registros << m.registro;
        m_titulos << m.titulo;
        linhas << QVariantMap{{QStringLiteral("md_registro"), m.registro}, {QStringLiteral("md_titulo"), m.titulo}};
    }
    ui::fillGrid(DBGrid1, linhas, {QStringLiteral("md_registro"), QStringLiteral("md_titulo")});
    // The first row is selected when there is one, so a row is selected from the start.
    if (!linhas.isEmpty())
        DBGrid1->selectRow(0);
}

// A row with a template returns its number and title; otherwise the session gets "0" and an empty
// title, which the callers read as no choice. The dialog is always accepted.
void TFrmconsultamodeloprontdoc::btsairClick()
{
    const int r = DBGrid1->currentRow();
    if (r >= 0 && r < m_registros.size()) {
        sessao().retcodigo = QString::number(m_registros.at(r));
        sessao().rettexto = m_titulos.at(r);
    } else {
        sessao().retcodigo = QStringLiteral("0");
        sessao().rettexto.clear();
    }
    accept();
}
