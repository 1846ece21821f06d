/*
 * Lets a user open a patient by record code, see the documents already stored for that patient,
 * and write a new one, usually starting from a template. ed_prtExit reads the patient and the
 * session physician into m_paciente and m_medico and fills the grid through lista. carregamodelo
 * needs both maps filled first, because it swaps the template's placeholders for their data. The
 * grid rows and m_documentos share one index, so a click shows that stored document in the
 * read-only wp1, while wp holds the text being written that btgravarClick saves.
 */
#include "patients/documentos/cddocprt.h"

#include "foundation/janelas.h"
#include "foundation/pesquisacodigo.h"
#include "foundation/princip.h"
#include "foundation/regras/cadastros.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/editor/editorwidget.h"
#include "platform/editor/impressao.h"
#include "platform/print/preview.h"
#include "platform/richtext/richtext.h"
#include "platform/text/dates.h"
#include "platform/ui/botao.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/grid.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

Tfrmdocpront::Tfrmdocpront(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("Tfrmdocpront"));
    setWindowTitle(QStringLiteral("Documentos do Paciente"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* l = new QGridLayout(this);
    auto* topo = new QHBoxLayout;
    ed_prt = new ui::Edit(this);
    ed_prt->setObjectName(QStringLiteral("ed_prt"));
    ed_prt->setReadOnly(true);
    ed_prt->setMaximumWidth(90);
    ed_pac = new QLineEdit(this);
    ed_pac->setObjectName(QStringLiteral("ed_pac"));
    ed_pac->setReadOnly(true);
    auto* rprt = new QLabel(QStringLiteral("Paciente"), this);
    ui::rotula(rprt, ed_prt);
    ed_pac->setAccessibleName(QStringLiteral("Nome do paciente"));
    topo->addWidget(rprt);
    topo->addWidget(ed_prt);
    topo->addWidget(ed_pac, 1);
    l->addLayout(topo, 0, 0, 1, 2);

    // The three columns are fed by lista from the dc_data, dc_hora and rp_nome keys, in the same
    // row order as m_documentos.
    DBGrid1 = ui::rowGrid(this, QStringLiteral("DBGrid1"),
                          {QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Profissional")},
                          QStringLiteral("Documentos do paciente"));
    // wp is the editable new document and wp1 only displays a stored one; both hide the editor's
    // save action because saving goes through btgravar, which also records patient, date and
    // physician.
    wp = new richtext::EditorWidget(this);
    wp->setObjectName(QStringLiteral("wp"));
    wp->saveAction->setVisible(false);
    wp1 = new richtext::EditorWidget(this);
    wp1->setObjectName(QStringLiteral("wp1"));
    wp1->setReadOnly(true);
    wp1->saveAction->setVisible(false);
    // Starts hidden; it lists the placeholder names from documentos::listacampos that a template
    // may contain, and btcampos and btsaircampos show and hide it.
    gbcampos = new QGroupBox(QStringLiteral("Campos a serem usados no docto"), this);
    gbcampos->setObjectName(QStringLiteral("gbcampos"));
    auto* lc = new QVBoxLayout(gbcampos);
    lbcampos = new QListWidget(gbcampos);
    lbcampos->setObjectName(QStringLiteral("lbcampos"));
    lbcampos->setAccessibleName(QStringLiteral("Campos a serem usados no docto"));
    lbcampos->addItems(documentos::listacampos());
    btsaircampos = ui::botao(gbcampos, "btsaircampos", QStringLiteral("Sair"));
    lc->addWidget(lbcampos);
    lc->addWidget(btsaircampos);
    gbcampos->hide();

    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(DBGrid1, 1);
    esquerda->addWidget(wp1, 2);
    l->addLayout(esquerda, 1, 0);
    l->addWidget(wp, 1, 1);
    l->addWidget(gbcampos, 1, 2);
    l->setColumnStretch(0, 2);
    l->setColumnStretch(1, 3);

    btmodelos = ui::botao(this, "btmodelos", QStringLiteral("Modelos"));
    btgravar = ui::botao(this, "btgravar", QStringLiteral("&Gravar"));
    btimprimir = ui::botao(this, "btimprimir", QStringLiteral("&Imprimir"));
    btimprimegrava = ui::botao(this, "btimprimegrava", QStringLiteral("Imprime e grava"));
    btlimpar = ui::botao(this, "btlimpar", QStringLiteral("&Limpar"));
    btcampos = ui::botao(this, "btcampos", QStringLiteral("Ver campos"));
    btsair = ui::botao(this, "btsair", QStringLiteral("&Sair"));
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {btmodelos, btgravar, btimprimir, btimprimegrava, btlimpar, btcampos, btsair})
        botoes->addWidget(b);
    l->addLayout(botoes, 2, 0, 1, 3);

    // Modelos works only when janeladisponivel reports the template lookup window; otherwise
    // templates can still arrive through sessao().retcodigo at opening.
    btmodelos->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultamodeloprontdoc")));
    connect(ed_prt, &ui::Edit::enterPressed, this, [this] { wp->textEdit()->setFocus(); });
    ed_prt->setSwallowEnter(true);
    connect(ed_prt, &ui::Edit::exited, this, &Tfrmdocpront::ed_prtExit);
    // Grid row r is m_documentos[r] because lista builds both in one loop; the bounds check
    // ignores clicks outside the filled rows.
    connect(DBGrid1, &QTableWidget::cellClicked, this, [this](int r, int) {
        if (r >= 0 && r < m_documentos.size())
            wp1->setRtf(documentos::texto(DM().bdqhm(), m_documentos.at(r).registro));
    });
    connect(wp, &richtext::EditorWidget::printRequested, this, &Tfrmdocpront::btimprimirClick);
    connect(btmodelos, &QPushButton::clicked, this, &Tfrmdocpront::btmodelosClick);
    connect(btgravar, &QPushButton::clicked, this, &Tfrmdocpront::btgravarClick);
    connect(btimprimir, &QPushButton::clicked, this, &Tfrmdocpront::btimprimirClick);
    // Printing comes first and saving follows whatever happens in the preview, since
    // btimprimirClick reports nothing back.
    connect(btimprimegrava, &QPushButton::clicked, this, [this] {
        btimprimirClick();
        btgravarClick();
    });
    connect(btlimpar, &QPushButton::clicked, this, &Tfrmdocpront::btlimparClick);
    connect(btcampos, &QPushButton::clicked, gbcampos, &QWidget::show);
    connect(btsaircampos, &QPushButton::clicked, gbcampos, &QWidget::hide);
    connect(btsair, &QPushButton::clicked, this, &QDialog::close);
    resize(1100, 700);
}

// Both editors start empty on each opening, so no text from an earlier patient is carried over.
void Tfrmdocpront::abertura()
{
    wp->clear();
    wp1->clear();
    ed_prt->setFocus();
    // A patient code already in the field when the window opens is loaded at once, and this must
    // come before carregamodelo so the placeholders get that patient's data.
    if (!ed_prt->text().trimmed().isEmpty())
        ed_prtExit();
    // A template number left in the session by the lookup window is applied on opening; "0", the
    // lookup's value for no choice, loads nothing.
    const QString modelo = sessao().retcodigo;
    if (!modelo.isEmpty())
        carregamodelo(modelo);
}

// Leaving an empty field changes nothing; otherwise the patient, the physician and the document
// list are all reloaded for the normalized code.
void Tfrmdocpront::ed_prtExit()
{
    if (ed_prt->text().trimmed().isEmpty())
        return;
    // The code is rewritten through zerosesquerda with 6 before any lookup, so the patient read,
    // the list query and a later save all use the same form of the code.
    ed_prt->setText(zerosesquerda(ed_prt->text().trimmed(), 6));
    try {
        // An unknown patient or physician becomes an empty map, so the name field is cleared and
        // those placeholders are later replaced by empty text.
        m_paciente = cadastro::paciente(ed_prt->text()).value_or(cadastro::Registro()).campos();
        m_medico = cadastro::medico(sessao().usresp).value_or(cadastro::Registro()).campos();
        ed_pac->setText(m_paciente.value(QStringLiteral("pc_nome")).toString());
        lista();
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
}

// Replaces m_documentos and the grid together; documentos::lista returns them newest first, which
// is the order the grid shows.
void Tfrmdocpront::lista()
{
    m_documentos = documentos::lista(DM().bdqhm(), ed_prt->text());
    QList<QVariantMap> linhas;
    for (const documentos::Documento& d : m_documentos)
        linhas << QVariantMap{{QStringLiteral("dc_data"), d.data},
                              {QStringLiteral("dc_hora"), d.hora},
                              {QStringLiteral("rp_nome"), d.nomemedico}};
    ui::fillGrid(DBGrid1, linhas, {QStringLiteral("dc_data"), QStringLiteral("dc_hora"), QStringLiteral("rp_nome")});
}

// The number arrives as text from the session or the lookup, so it is parsed here rather than
// trusted.
void Tfrmdocpront::carregamodelo(const QString& numero)
{
    bool ok = false;
    // For example "abc" fails the parse and shows an error, " 12 " becomes 12, and "0" returns
    // silently.
    const int n = numero.trimmed().toInt(&ok);
    if (!ok) {
        ui::mensagem(inteiroinvalido(numero), ui::MessageKind::Error, this);
        return;
    }
    if (n == 0)
        return;
    std::optional<documentos::Modelo> m;
    try {
        m = documentos::modelo(DM().bdqhm(), n);
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    if (!m)
        return;
    wp->clear();
    wp->setRtf(m->texto);
    // The session date is used when it reads as a valid date; otherwise today's date from
    // hojesistema feeds {dataextenso} and the two age fields.
    QString hoje = sessao().datasis;
    if (hoje.trimmed().isEmpty() || !text::readDate(hoje).isValid())
        hoje = text::dateText(hojesistema());
    // Matching is case-sensitive and only the first occurrence of each placeholder is replaced, so
    // a template that repeats {pacnome} keeps the later copies as typed.
    richtext::replacePlaceholders(*wp->textEdit()->document(), documentos::campos(m_paciente, m_medico, hoje),
                                  {Qt::CaseSensitive, richtext::Occurrences::First});
}

void Tfrmdocpront::btmodelosClick()
{
    // Closed without a choice, the lookup leaves the text being written as it is.
    if (const std::optional<QString> escolha = escolhenajanela(QStringLiteral("TFrmconsultamodeloprontdoc"), {}, this))
        carregamodelo(*escolha);
}

// Without a patient code nothing is saved and nothing is shown; the note text, date, time,
// physician and user are gathered into one documentos::Novo.
void Tfrmdocpront::btgravarClick()
{
    if (ed_prt->text().trimmed().isEmpty())
        return;
    documentos::Novo n;
    n.pront = ed_prt->text();
    // The same date rule as carregamodelo: session date if valid, else today.
    n.data = text::readDate(sessao().datasis);
    if (!n.data.isValid())
        n.data = hojesistema();
    n.medico = sessao().usresp;
    n.usuario = sessao().uscodigo;
    // Straight from the editor: no copy of the document is left on disk.
    n.texto = wp->rtf();
    try {
        // The server time is read inside the try, so failing to get it counts as a failed save
        // with the same message.
        n.hora = horaservidor();
        documentos::grava(DM().bdqhm(), n);
    } catch (const std::exception&) {
        ui::mensagem(QStringLiteral("documento não cadastrado !"), ui::MessageKind::Error, this);
        return;
    }
    // The list is reloaded so the new document appears at the top; wp keeps its text, so a second
    // click saves a second copy.
    lista();
}

// The A4 page setup is applied to the editor as well as to the printed copy, so what the editor
// shows matches the page sent to the preview.
void Tfrmdocpront::btimprimirClick()
{
    wp->setPageSetup(richtext::paginaA4());
    richtext::PrintDocument doc(*wp->textEdit()->document(), richtext::paginaA4());
    doc.setTitle(windowTitle());
    print::preview(doc, QStringLiteral("Documentos do Paciente"), 100, true, this);
}

// Only the two editors are cleared; the patient, the grid and the loaded patient and physician
// data stay.
void Tfrmdocpront::btlimparClick()
{
    wp->clear();
    wp1->clear();
}
