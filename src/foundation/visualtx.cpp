/*
 * Shows a report's text in a read-only, non-wrapping, fixed-pitch box under three bold labels, and
 * prints that same text line by line. The constructor builds the widgets and wires the two
 * buttons. carregaarquivo fills the box from a file. btimprimirClick hands a new text device to
 * preparaimpressao, which sets the page, title and font, begins the device and writes the lines,
 * and then ends the device. The printed lines are read back from the box at print time, so
 * whatever the caller put there is what goes to the printer.
 */
#include "foundation/visualtx.h"

#include "platform/print/textdevice.h"
#include "platform/print/textport.h"
#include "platform/text/quebras.h"
#include "platform/ui/builders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/texto.h"

#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfrmvisualizatexto::Tfrmvisualizatexto(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmvisualizatexto"));
    setWindowTitle(QStringLiteral("Visualização do Relatório"));

    auto* painel = new QFrame(this);
    painel->setObjectName(QStringLiteral("pnsuperior"));
    painel->setFrameShape(QFrame::StyledPanel);
    lb_empresa = ui::rotulo(painel, "lb_empresa");
    lb_relatorio = ui::rotulo(painel, "lb_relatorio");
    lb_sistema = ui::rotulo(painel, "lb_sistema");
    for (QLabel* l : {lb_empresa, lb_relatorio, lb_sistema}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 128));
        l->setPalette(p);
    }

    btimprimir = new QPushButton(QStringLiteral("&Imprimir"), painel);
    btimprimir->setObjectName(QStringLiteral("btimprimir"));
    btsair = new QPushButton(QStringLiteral("&Sair"), painel);
    btsair->setObjectName(QStringLiteral("btsair"));
    // With auto-default off, a focused button does not become the dialog's default, so Enter
    // pressed while reading the report triggers neither printing nor closing.
    btimprimir->setAutoDefault(false);
    btsair->setAutoDefault(false);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // No wrapping, with both scroll bars always shown, keeps each report line on one screen row,
    // so its columns stay aligned as they will print.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Fixed pitch, with a typewriter style hint as the fallback when this family is missing, keeps
    // the report's fixed columns lined up.
    QFont fixa(QStringLiteral("Courier New"));
    fixa.setStyleHint(QFont::TypeWriter);
    fixa.setFixedPitch(true);
    fixa.setPointSize(10);
    Memo1->setFont(fixa);
    Memo1->setAccessibleName(QStringLiteral("Texto do relatório"));

    auto* textos = new QVBoxLayout;
    textos->addWidget(lb_empresa);
    textos->addWidget(lb_relatorio);
    textos->addWidget(lb_sistema);
    auto* topo = new QHBoxLayout(painel);
    topo->addLayout(textos, 1);
    topo->addWidget(btimprimir);
    topo->addWidget(btsair);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(painel);
    lay->addWidget(Memo1, 1);

    connect(btimprimir, &QPushButton::clicked, this, &Tfrmvisualizatexto::btimprimirClick);
    connect(btsair, &QPushButton::clicked, this, &Tfrmvisualizatexto::btsairClick);

    resize(900, 650);
    // 900x650 is the size the window returns to when it leaves the maximized state.
    setWindowState(windowState() | Qt::WindowMaximized);
}

bool Tfrmvisualizatexto::carregaarquivo(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        ui::mensagem(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(arquivo, f.errorString()),
                     ui::MessageKind::Warning, this);
        return false;
    }
    // The file's raw bytes go through print::fromTextFile, and the resulting text becomes the
    // box's content.
    ui::setPlainText(Memo1, print::fromTextFile(f.readAll()));
    return true;
}

void Tfrmvisualizatexto::preparaimpressao(print::TextDevice& impressora) const
{
    // Lines start 40 dots from the left and 100 from the top of a 300-dot page, whatever the printer.
    const double dot = 25.4 / 300.0;
    impressora.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(40 * dot, 100 * dot, 5, 5), QPageLayout::Millimeter));
    // An empty report label makes the printed title fall back to the window title.
    impressora.setTitle(lb_relatorio->text().isEmpty() ? windowTitle() : lb_relatorio->text());
    impressora.setFamily(QStringLiteral("courier new"));
    impressora.setSize(9);
    // begin is called only after the layout, title and font are set, so the device starts with
    // them. The lines then follow in the box's order.
    impressora.begin();
    const QStringList linhas = text::splitLines(ui::plainText(Memo1));
    for (const QString& linha : linhas)
        impressora.writeLine(linha);
}

void Tfrmvisualizatexto::btimprimirClick()
{
    // Each click uses a new device. preparaimpressao writes the lines, and end() here finishes the
    // job.
    print::TextDevice impressora;
    preparaimpressao(impressora);
    impressora.end();
}

void Tfrmvisualizatexto::btsairClick() { close(); }
