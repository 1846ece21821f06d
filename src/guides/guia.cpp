/*
 * Describes a printed guide as data and draws it onto report pages. A Desenho collects Items
 * (boxes, section bars, fixed or valued texts, pictures) in drawing order. A Layout keeps one
 * Desenho plus hidden child widgets whose object names match the items' value places. Each of
 * exec, imprime and exportapdf calls gera. gera first runs antesimprimir, then reads every page's
 * values from those widgets into plain maps, and hands desenha a callback that uses only those
 * copies.
 */
#include "guides/guia.h"
#include "platform/ui/texto.h"

#include "platform/print/preview.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace guia {

// Each cell becomes a Caixa at the running x, so cells never overlap. For example, widths 4 and 5
// starting at x 0.5 give boxes at 0.5 and 4.5, and the call returns 9.5.
double Desenho::linha(double x, double y, double h, std::initializer_list<Celula> celulas)
{
    for (const Celula& c : celulas) {
        // caixa takes no font or footnote, so those two fields are set through the returned
        // reference. That reference is used before the next append, which may move the list's
        // storage.
        Item& i = caixa(QRectF(x, y, c.largura, h), c.legenda, c.campo, c.pontos, c.negrito);
        i.fonte = c.fonte;
        i.rodape = c.rodape;
        x += c.largura;
    }
    return x;
}

// Returns the stored copy rather than the local one, so a caller can still change fields such as
// quebra or alinha after the box is added.
Item& Desenho::caixa(const QRectF& r, const QString& legenda, const QString& campo, double pontos, bool negrito)
{
    Item i;
    i.r = r;
    i.legenda = legenda;
    i.campo = campo;
    i.pontos = pontos;
    i.negrito = negrito;
    itens << i;
    return itens.last();
}

// A section bar has no value place; only its title prints.
void Desenho::secao(const QRectF& r, const QString& titulo)
{
    Item i;
    i.tipo = Item::Tipo::Secao;
    i.r = r;
    i.legenda = titulo;
    itens << i;
}

Item& Desenho::texto(const QRectF& r, const QString& fixo, double pontos, bool negrito, Qt::Alignment alinha,
                     const QString& fonte)
{
    Item i;
    i.tipo = Item::Tipo::Texto;
    i.r = r;
    i.legenda = fixo;
    i.pontos = pontos;
    i.negrito = negrito;
    i.alinha = alinha;
    i.fonte = fonte;
    itens << i;
    return itens.last();
}

// Built as a Texto with empty fixed text; once campo is set, desenha prints the looked-up value in
// place of the fixed text.
Item& Desenho::valor(const QRectF& r, const QString& campo, double pontos, bool negrito, Qt::Alignment alinha,
                     const QString& fonte)
{
    Item& i = texto(r, QString(), pontos, negrito, alinha, fonte);
    i.campo = campo;
    return i;
}

void Desenho::figura(const QRectF& r, const QString& campo)
{
    Item i;
    i.tipo = Item::Tipo::Figura;
    i.r = r;
    i.campo = campo;
    itens << i;
}

// Items are drawn in list order, so a later item paints over an earlier one in the same place. The
// value callback is asked only for items that name a value place.
void desenha(print::Canvas& c, const QList<Item>& itens, const std::function<QString(const QString&)>& valor,
             const std::function<QImage(const QString&)>& figura)
{
    c.setPenWidth(0.02);
    for (const Item& i : itens) {
        const QString v = i.campo.isEmpty() ? QString() : valor(i.campo);
        switch (i.tipo) {
        case Item::Tipo::Caixa: {
            c.frame(i.r);
            c.setFont(QStringLiteral("Arial"), 6);
            // The caption takes the top 0.3 cm of the box, inset 0.05 cm, and does not wrap.
            c.textBox(QRectF(i.r.x() + 0.05, i.r.y() + 0.03, i.r.width() - 0.1, 0.3), i.legenda,
                      Qt::AlignLeft | Qt::AlignTop, false);
            // The value area starts under the caption band at 0.3 cm, inset 0.1 cm on each side,
            // and stops 0.03 cm above the bottom edge.
            const QRectF dentro(i.r.x() + 0.1, i.r.y() + 0.3, i.r.width() - 0.2, i.r.height() - 0.33);
            if (!i.rodape.isEmpty()) {
                c.setFont(QStringLiteral("Arial"), 5);
                // The footnote fills the right three quarters of the box, right-aligned and
                // wrapped. For a 7 cm box it starts 1.75 cm in and is 5.15 cm wide.
                c.textBox(QRectF(i.r.x() + i.r.width() * 0.25, i.r.y() + 0.3, i.r.width() * 0.75 - 0.1,
                                 i.r.height() - 0.33),
                          i.rodape, Qt::AlignRight | Qt::AlignTop, true);
            }
            c.setFont(i.fonte, i.pontos);
            c.setBold(i.negrito);
            c.textBox(dentro, v, i.alinha, i.quebra);
            break;
        }
        case Item::Tipo::Secao:
            // The grey fill is painted before the frame, so the border stays visible over it.
            c.fill(i.r, QColor(225, 225, 225));
            c.frame(i.r);
            c.setFont(QStringLiteral("Arial"), 6);
            c.setBold(true);
            c.textBox(QRectF(i.r.x() + 0.1, i.r.y(), i.r.width() - 0.2, i.r.height()), i.legenda,
                      Qt::AlignLeft | Qt::AlignVCenter, false);
            break;
        case Item::Tipo::Texto:
            c.setFont(i.fonte, i.pontos);
            c.setBold(i.negrito);
            // A Texto with a value place prints its looked-up value; otherwise it prints its fixed
            // text.
            c.textBox(i.r, i.campo.isEmpty() ? i.legenda : v, i.alinha, i.quebra);
            break;
        case Item::Tipo::Figura: {
            const QImage img = figura(i.campo);
            if (!img.isNull())
                c.picture(i.r, img);
            break;
        }
        }
    }
}

// Only the trimmed text is compared, but the untrimmed input is what gets returned.
QString dataguia(const QString& data) { return data.trimmed() == QStringLiteral("30/12/1899") ? QString() : data; }

Layout::Layout(const QString& classe, const QString& titulo, QPageLayout::Orientation orientacao, QWidget* parent)
    : QDialog(parent), m_orientacao(orientacao)
{
    // Drops the first character of the class name; "Tfrmguiasadtmedico" becomes
    // "frmguiasadtmedico".
    setObjectName(classe.mid(1));
    setWindowTitle(titulo);
}

std::unique_ptr<print::Report> Layout::gera()
{
    // Runs before any value is read, so the pages show what antesimprimir has just set.
    antesimprimir();
    auto r = std::make_unique<print::Report>();
    r->setTitle(windowTitle());
    r->setPageSize(QPageSize(QPageSize::A4));
    r->setOrientation(m_orientacao);
    r->setMargins(0.5, 0.5, 0.5, 0.5);
    // The values of this generation, page by page, so the pages do not depend on the window living on.
    QList<QMap<QString, QString>> folhas;
    // At least one page is printed, even when paginas() returns zero or less.
    const int n = qMax(1, paginas());
    for (int p = 0; p < n; ++p) {
        // Selects page p before its values are read, so each page's map holds that page's text.
        pagina(p);
        QMap<QString, QString> valores;
        // Pictures are skipped here; they come from m_figuras instead.
        for (const Item& i : m_desenho.itens)
            if (!i.campo.isEmpty() && i.tipo != Item::Tipo::Figura)
                valores[i.campo] = valor(i.campo);
        folhas << valores;
    }
    const QList<Item> itens = m_desenho.itens;
    const QMap<QString, QImage> figuras = m_figuras;
    r->onPrint = [itens, folhas, figuras](print::Canvas& c) {
        for (qsizetype p = 0; p < folhas.size(); ++p) {
            // A new page is opened between pages, never before the first one.
            if (p > 0)
                c.newPage();
            const QMap<QString, QString>& valores = folhas.at(p);
            desenha(
                c, itens, [&](const QString& n) { return valores.value(n); },
                [&](const QString& n) { return figuras.value(n); });
        }
    };
    return r;
}

// The report returned by gera lives until the whole statement ends, so it outlives showReport.
int Layout::exec() { return print::showReport(gera().get(), windowTitle(), parentWidget()); }

bool Layout::imprime() { return print::printReport(gera().get()); }

bool Layout::exportapdf(const QString& arquivo) { return print::reportToPdf(gera().get(), arquivo, parentWidget()); }

QString Layout::valor(const QString& campo) const
{
    // findChild searches all descendants by object name. A label, line edit or plain text edit
    // gives its text; any other object, or no match, gives an empty string.
    QObject* o = findChild<QObject*>(campo);
    if (auto* l = qobject_cast<QLabel*>(o))
        return l->text();
    if (auto* e = qobject_cast<QLineEdit*>(o))
        return e->text();
    if (auto* m = qobject_cast<QPlainTextEdit*>(o))
        return ui::plainText(m);
    return QString();
}

// A name with no matching child, or a child of another widget type, is ignored without any error.
void Layout::define(const QString& campo, const QString& texto)
{
    QObject* o = findChild<QObject*>(campo);
    if (auto* l = qobject_cast<QLabel*>(o))
        l->setText(texto);
    else if (auto* e = qobject_cast<QLineEdit*>(o))
        e->setText(texto);
    else if (auto* m = qobject_cast<QPlainTextEdit*>(o))
        ui::setPlainText(m, texto);
}

// Hidden and parented to the layout, so the dialog owns it and it never appears on screen.
QLineEdit* Layout::edit(const QString& nome, const QString& inicial)
{
    auto* e = new QLineEdit(inicial, this);
    e->setObjectName(nome);
    e->hide();
    return e;
}

QPlainTextEdit* Layout::memo(const QString& nome)
{
    auto* m = new QPlainTextEdit(this);
    m->setObjectName(nome);
    m->hide();
    return m;
}

// Names that already have a child are skipped, so edits and memos made earlier keep their type. A
// name repeated in the drawing gets only one label, because the second pass finds the first one.
void Layout::criacampos()
{
    for (const Item& i : m_desenho.itens) {
        if (i.campo.isEmpty() || i.tipo == Item::Tipo::Figura || findChild<QObject*>(i.campo))
            continue;
        auto* l = new QLabel(this);
        l->setObjectName(i.campo);
        l->hide();
    }
}

}  // namespace guia
