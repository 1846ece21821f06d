/*
 * Shows a text report file in a preview dialog. carrega reads the file named by the session into
 * lines cut to m_largura. montarelatorio turns them into a landscape Letter report whose print
 * callback breaks pages at form feeds. The constructor embeds a PreviewWidget for that report and
 * runs the dialog; because the preview draws from m_relatorio, the report must outlive it.
 */
#include "foundation/visualiz.h"

#include "foundation/regras/sessao.h"
#include "platform/print/preview.h"
#include "platform/print/textport.h"
#include "platform/ui/dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVBoxLayout>

namespace {

// Drops what a dot-matrix printer would act on but a page cannot show (condensed print and the like).
QString semcontrole(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (const QChar c : s) {
        // A tab becomes one space; other characters below 32 and DEL are dropped.
        if (c == QLatin1Char('\t'))
            out += QLatin1Char(' ');
        else if (c.unicode() >= 32 && c.unicode() != 127)
            out += c;
    }
    return out;
}

}  // namespace

QStringList Tfrmvisualiza::lelinhas(const QString& texto, int largura)
{
    QStringList linhas = texto.split(QLatin1Char('\n'));
    // Without this, a text ending in '\n' would produce one extra empty line.
    if (!linhas.isEmpty() && linhas.constLast().isEmpty())
        linhas.removeLast();  // the line end of the last line
    for (QString& l : linhas) {
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        // Width is counted after the '\r' is removed, and longer lines are cut rather than
        // wrapped: width 80 keeps characters 0 to 79.
        if (l.size() > largura)
            l.truncate(largura);
    }
    return linhas;
}

void Tfrmvisualiza::montarelatorio(print::Report& rel, const QStringList& linhas)
{
    rel.setTitle(QStringLiteral("Visualização do Relatório"));
    rel.setPageSize(QPageSize(QPageSize::Letter));
    rel.setOrientation(QPageLayout::Landscape);
    rel.setMargins(1, 1, 1, 1);
    rel.onPageHeader = nullptr;
    rel.onPageFooter = nullptr;
    // The lines are captured by value, so the callback does not depend on the list it was given.
    rel.onPrint = [linhas](print::Canvas& c) {
        c.setFont(QStringLiteral("Arial"), 10);
        c.printParagraph(
            QStringLiteral("Visualização do Relatório (Para melhor impressão marque a opção de impressora)"));
        c.setFont(QStringLiteral("Courier New"), 8);
        bool quebra = false;  // a form feed waits for the next text, so none ends the report on a blank page
        for (const QString& linha : linhas) {
            // A line containing form feeds (character 12) splits into parts, and every part after
            // the first starts a new page.
            const QStringList partes = linha.split(QLatin1Char(12));
            for (qsizetype i = 0; i < partes.size(); ++i) {
                if (i > 0)
                    quebra = true;
                const QString parte = partes.at(i);
                // Empty parts of a split line print nothing, so a lone form feed only marks a
                // break. An empty line without a form feed still prints as a blank line.
                if (parte.isEmpty() && partes.size() > 1)
                    continue;
                // A break is skipped while the page is still at its top margin, so consecutive
                // form feeds make no blank pages.
                if (quebra && c.y() > c.topMargin() + 1e-6)
                    c.newPage();
                quebra = false;
                c.printParagraph(semcontrole(parte));
            }
        }
    };
}

bool Tfrmvisualiza::carrega()
{
    const QString nome = sessao().arqrelatorio;
    QFile arquivo(QDir::current().absoluteFilePath(nome));
    // An empty name is checked on its own because an empty relative path resolves to the current
    // folder itself, which exists.
    if (nome.trimmed().isEmpty() || !arquivo.exists()) {
        ui::mensagem(QStringLiteral("Arquivo não encontrado: ") +
                         (nome.trimmed().isEmpty() ? QStringLiteral("(sem nome)") : arquivo.fileName()),
                     ui::MessageKind::Error, this);
        return false;
    }
    if (!arquivo.open(QIODevice::ReadOnly)) {
        ui::mensagem(QStringLiteral("Não foi possível vizualização, saia do sistema e tente novamente !"),
                     ui::MessageKind::Warning, this);
        return false;
    }
    // The result goes into the member linhas, which the constructor then hands to montarelatorio.
    linhas = lelinhas(print::fromTextFile(arquivo.readAll()), m_largura);
    return true;
}

Tfrmvisualiza::Tfrmvisualiza(QWidget* parent, int largura) : QDialog(parent), m_largura(largura)
{
    setObjectName(QStringLiteral("frmvisualiza"));
    setWindowTitle(QStringLiteral("Visualização do Relatório"));
    // On a failed load the constructor returns before the preview is built or the dialog run, so
    // only the message is shown.
    if (!carrega())
        return;
    montarelatorio(m_relatorio, linhas);

    visualizacao = new print::PreviewWidget(m_relatorio, this);
    visualizacao->throwIfFailed();
    visualizacao->setZoomPercent(100);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(visualizacao);
    // A close request from the preview accepts the dialog.
    connect(visualizacao, &print::PreviewWidget::closeRequested, this, &QDialog::accept);
    setWindowState(windowState() | Qt::WindowMaximized);
    // The dialog is run from inside the constructor, after the preview is laid out and connected.
    ui::executa(*this);
}

Tfrmvisualiza::~Tfrmvisualiza()
{
    // The preview draws from the report, which goes with this object.
    delete visualizacao;
}
