#pragma once
// What the guide layouts share. A guide is described as data: boxes with their number-and-caption at
// the top left and a value place below, section bars, fixed texts and pictures, all in centimetres
// from the paper's corner; one routine draws any such description. A layout is a window that is
// never shown: the opener fills its value places by name (hidden labels, edits and memos), then
// previews it (its modal show), prints it or writes it as a PDF. Its before-print step runs at every
// generation, so what it reads from the databases is always current.
#include "platform/print/report.h"

#include <QDialog>
#include <QImage>
#include <QList>
#include <QMap>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace guia {

struct Item {
    enum class Tipo { Caixa, Secao, Texto, Figura };
    Tipo tipo = Tipo::Caixa;
    QRectF r;         // cm from the paper's corner
    QString legenda;  // Caixa: number and caption; Secao: title; Texto: fixed text
    QString campo;    // value place: Caixa and Texto print its text, Figura its picture
    QString fonte = QStringLiteral("Arial");
    double pontos = 6;  // the value's (or fixed text's) size
    bool negrito = false;
    Qt::Alignment alinha = Qt::AlignLeft | Qt::AlignTop;
    bool quebra = false;  // the value wraps at the box's width, line after line
    QString rodape;       // Caixa: a legend printed small at the box's right
};

// One box of a row: its width, caption and value place.
struct Celula {
    Celula(double l, const QString& lg, const QString& c = QString(), double p = 6, bool n = false,
           const QString& f = QStringLiteral("Arial"), const QString& r = QString())
        : largura(l), legenda(lg), campo(c), pontos(p), negrito(n), fonte(f), rodape(r)
    {
    }
    double largura;
    QString legenda;
    QString campo;
    double pontos;
    bool negrito;
    QString fonte;
    QString rodape;
};

class Desenho {
public:
    QList<Item> itens;
    // Boxes side by side from x, each as high as h; the x after the last one.
    double linha(double x, double y, double h, std::initializer_list<Celula> celulas);
    Item& caixa(const QRectF& r, const QString& legenda, const QString& campo = QString(), double pontos = 6,
                bool negrito = false);
    void secao(const QRectF& r, const QString& titulo);
    Item& texto(const QRectF& r, const QString& fixo, double pontos, bool negrito = false,
                Qt::Alignment alinha = Qt::AlignLeft | Qt::AlignTop, const QString& fonte = QStringLiteral("Arial"));
    Item& valor(const QRectF& r, const QString& campo, double pontos, bool negrito = false,
                Qt::Alignment alinha = Qt::AlignLeft | Qt::AlignTop, const QString& fonte = QStringLiteral("Arial"));
    void figura(const QRectF& r, const QString& campo);
};

// Draws a description: `valor` gives a value place's text, `figura` its picture (a null picture
// draws nothing).
void desenha(print::Canvas& c, const QList<Item>& itens, const std::function<QString(const QString&)>& valor,
             const std::function<QImage(const QString&)>& figura);

// A date as guides print it: the zero date 30/12/1899 is blank.
QString dataguia(const QString& data);

// The window every guide layout is.
class Layout : public QDialog {
    Q_OBJECT
public:
    Layout(const QString& classe, const QString& titulo, QPageLayout::Orientation orientacao,
           QWidget* parent = nullptr);

    // The pages as they print now (the before-print step runs).
    std::unique_ptr<print::Report> gera();
    // The preview, from which the user prints.
    int exec() override;
    // Straight to the default printer; false (the user told) when nothing printed.
    Q_INVOKABLE virtual bool imprime();
    Q_INVOKABLE bool exportapdf(const QString& arquivo);

    // A value place's text, and setting it.
    QString valor(const QString& campo) const;
    void define(const QString& campo, const QString& texto);
    // A picture of the layout (the insurer's logo); a null picture prints none.
    void definefigura(const QString& campo, const QImage& imagem) { m_figuras[campo] = imagem; }
    const QList<Item>& itens() const { return m_desenho.itens; }

protected:
    // Reads what the layout reads for itself, before each generation.
    virtual void antesimprimir() {}
    // A layout of several pages (one drawing, other values): how many the generation prints, and the
    // values of page `n` (0-based), set before that page's values are taken.
    virtual int paginas() const { return 1; }
    virtual void pagina(int /*n*/) {}
    // Value places the opener fills; call criacampos() once the description is complete, which
    // makes a hidden label for every other value place it names.
    QLineEdit* edit(const QString& nome, const QString& inicial = QString());
    QPlainTextEdit* memo(const QString& nome);
    void criacampos();

    Desenho m_desenho;
    QMap<QString, QImage> m_figuras;

private:
    QPageLayout::Orientation m_orientacao;
};

}  // namespace guia
