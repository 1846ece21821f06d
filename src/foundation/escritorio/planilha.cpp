#include "foundation/escritorio/planilha.h"

#include "foundation/regras/alterada.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/planilha.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/editor/editorwidget.h"
#include "platform/editor/impressao.h"
#include "platform/richtext/richtext.h"
#include "platform/ui/dialogs.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

struct PlnEstilo {
    const char* nome;
    int nivel;  // heading level, 0 for body text
    int tamanho;
    bool negrito;
};

const PlnEstilo kPlnEstilos[] = {
    {"Normal", 0, 10, false},
    {"Título 1", 1, 16, true},
    {"Título 2", 2, 14, true},
    {"Título 3", 3, 12, true},
};

}  // namespace

Tfrmplanilha::Tfrmplanilha(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmplanilha"));
    setWindowTitle(QStringLiteral("Planilha"));
    setWindowState(Qt::WindowMaximized);

    btsair = new QPushButton(QStringLiteral("&Sair"), this);
    btsair->setObjectName(QStringLiteral("btsair"));
    btgravar = new QPushButton(QStringLiteral("Gravar"), this);
    btgravar->setObjectName(QStringLiteral("btgravar"));
    auto* barra = new QHBoxLayout;
    for (QPushButton* b : {btsair, btgravar}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        barra->addWidget(b);
    }
    barra->addStretch();

    editor = new richtext::EditorWidget(this);
    editor->setObjectName(QStringLiteral("editor"));
    // The sheet has its own "Gravar"; it is not printed from here.
    editor->saveAction->setVisible(false);
    editor->printAction->setVisible(false);

    // What a word processor's bar has beyond the shared editor's: colours, styles, justified text
    // and select-all.
    QToolBar* bar = editor->toolBar();
    QTextEdit* texto = editor->textEdit();
    cbcor = new QComboBox(this);
    cbcor->setObjectName(QStringLiteral("ColorList"));
    cbcor->setToolTip(QStringLiteral("Cor da Fonte"));
    cbcor->setAccessibleName(QStringLiteral("Cor da Fonte"));
    const std::pair<const char*, Qt::GlobalColor> cores[] = {
        {"Preto", Qt::black},    {"Vermelho", Qt::red},   {"Verde", Qt::darkGreen}, {"Azul", Qt::blue},
        {"Amarelo", Qt::yellow}, {"Marrom", Qt::darkRed}, {"Cinza", Qt::gray},      {"Roxo", Qt::darkMagenta},
    };
    for (const auto& [nome, cor] : cores)
        cbcor->addItem(QString::fromUtf8(nome), QColor(cor));
    cbestilo = new QComboBox(this);
    cbestilo->setObjectName(QStringLiteral("StyleList"));
    cbestilo->setToolTip(QStringLiteral("Estilo"));
    cbestilo->setAccessibleName(QStringLiteral("Estilo"));
    for (const PlnEstilo& e : kPlnEstilos)
        cbestilo->addItem(QString::fromUtf8(e.nome));
    auto* justifica = new QAction(QStringLiteral("Justificar"), this);
    justifica->setObjectName(QStringLiteral("JustifyAlign"));
    auto* seleciona = new QAction(QStringLiteral("Selecionar tudo"), this);
    seleciona->setObjectName(QStringLiteral("SelectAll"));
    QAction* antes = editor->findAction;
    bar->insertWidget(editor->boldAction, cbcor);
    bar->insertWidget(editor->boldAction, cbestilo);
    bar->insertAction(antes, justifica);
    bar->insertAction(antes, seleciona);
    connect(cbcor, &QComboBox::activated, this, [this, texto](int i) {
        QTextCharFormat f;
        f.setForeground(cbcor->itemData(i).value<QColor>());
        texto->mergeCurrentCharFormat(f);
        texto->setFocus();
    });
    connect(cbestilo, &QComboBox::activated, this, [texto](int i) {
        const PlnEstilo& e = kPlnEstilos[i];
        QTextCursor c = texto->textCursor();
        c.beginEditBlock();
        QTextBlockFormat b;
        b.setHeadingLevel(e.nivel);
        c.mergeBlockFormat(b);
        c.select(QTextCursor::BlockUnderCursor);
        QTextCharFormat f;
        f.setFontPointSize(e.tamanho);
        f.setFontWeight(e.negrito ? QFont::Bold : QFont::Normal);
        c.mergeCharFormat(f);
        c.endEditBlock();
        texto->setFocus();
    });
    connect(justifica, &QAction::triggered, this, [texto] {
        texto->setAlignment(Qt::AlignJustify);
        texto->setFocus();
    });
    connect(seleciona, &QAction::triggered, texto, &QTextEdit::selectAll);
    // After the editor's own zoom step (connected first).
    connect(editor->zoomInAction, &QAction::triggered, this, &Tfrmplanilha::mostralargura);
    connect(editor->zoomOutAction, &QAction::triggered, this, &Tfrmplanilha::mostralargura);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(barra);
    lay->addWidget(editor, 1);
    resize(1000, 700);

    connect(btsair, &QPushButton::clicked, this, &QDialog::accept);
    connect(btgravar, &QPushButton::clicked, this, &Tfrmplanilha::btgravarClick);
}

void Tfrmplanilha::abertura()
{
    FormShow();
}

void Tfrmplanilha::ajustapagina()
{
    richtext::PageSetup a4 = richtext::paginaA4();
    a4.landscape = false;
    a4.margins = QMarginsF(kMargemEsquerda, kMargemSuperior, kMargemDireita, kMargemInferior);
    editor->setPageSetup(a4);
    editor->setZoom(100);
    mostralargura();
    editor->setModified(false);
}

int Tfrmplanilha::larguradapagina() const
{
    // Lines break where they break on paper: the page's text width in screen pixels (96 per inch,
    // 1440 twips per inch) at the view's zoom.
    const richtext::PageSetup p = editor->pageSetup();
    const double largura = p.paper.width() - p.margins.left() - p.margins.right();
    return qRound(largura / 15.0 * editor->zoom() / 100.0);
}

void Tfrmplanilha::mostralargura()
{
    editor->textEdit()->setLineWrapMode(QTextEdit::FixedPixelWidth);
    editor->textEdit()->setLineWrapColumnOrWidth(larguradapagina());
}

void Tfrmplanilha::FormShow()
{
    modo = sessao().retcodigo;
    const bool conhecido = !planilha::coluna(modo).isEmpty();
    // A word that names no sheet shows an empty page that cannot be saved anywhere.
    lido = true;
    btgravar->setVisible(conhecido && planilha::podegravar(sessao().usadm));
    editor->clear();
    m_lida = db::ComoLida();
    if (conhecido) {
        QByteArray rtf;
        try {
            rtf = planilha::le(DM().bdqhm(), modo, &m_lida);
        } catch (const db::DbError& e) {
            // A sheet that could not be read is not saved over from an empty page.
            lido = false;
            btgravar->setVisible(false);
            ui::mensagem(e.text(), ui::MessageKind::Error, this);
        }
        // The sheet goes between the database and the editor in memory: no copy is left on disk.
        editor->setRtf(rtf);
    }
    ajustapagina();
    editor->textEdit()->moveCursor(QTextCursor::Start);
    editor->textEdit()->setFocus();
}

void Tfrmplanilha::btgravarClick()
{
    // The button is hidden from others, but the right is checked where the sheet is written.
    if (!lido || planilha::coluna(modo).isEmpty() || !planilha::podegravar(sessao().usadm))
        return;
    try {
        m_lida = planilha::grava(DM().bdqhm(), modo, editor->rtf(), m_lida);
    } catch (const LinhaAlterada& e) {
        // Another administrator saved the sheet meanwhile: the page edited here stays on screen.
        ui::mensagem(e.text(), ui::MessageKind::Warning, this);
        return;
    } catch (const std::exception&) {
        ui::mensagem(QStringLiteral("documento não cadastrado !"), ui::MessageKind::Warning, this);
        return;
    }
    editor->setModified(false);
}
