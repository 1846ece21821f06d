#include "platform/ui/texto.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QVariant>

namespace ui {

namespace {

const char* const kGuardado = "clinicaTextoGuardado";  // the text the program gave the box
const char* const kMostrado = "clinicaTextoMostrado";  // the document's raw text right after it
const char* const kForma = "clinicaQuebraTexto";       // the form of the breaks of that text
const char* const kPadrao = "clinicaQuebraPadrao";     // the form when that text has none

// The break a block was loaded after, as the stored text wrote it. Qt keeps a block's data on the
// part before the cursor when a line is split and on the first block when two are joined, so the
// data of a block always names the break before it while the user has not touched that break; a
// block the user made has none.
class QuebraAntes : public QTextBlockUserData {
public:
    explicit QuebraAntes(QString forma) : forma(std::move(forma)) {}
    const QString forma;
};

bool separador(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar::ParagraphSeparator ||
           c.unicode() == 0xFDD0 || c.unicode() == 0xFDD1;
}

// The breaks of a stored text in order, each as written, as Qt's plain text splits it into blocks.
QStringList quebras(const QString& t)
{
    QStringList r;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (!separador(t.at(i)))
            continue;
        const qsizetype n =
            t.at(i) == QLatin1Char('\r') && i + 1 < t.size() && t.at(i + 1) == QLatin1Char('\n') ? 2 : 1;
        r.append(t.mid(i, n));
        i += n - 1;
    }
    return r;
}

// The form a typed break takes in a text: CR LF when the text has one, else LF; none (a null text)
// when it has no break.
QString formadotexto(const QString& t)
{
    if (t.contains(QLatin1String("\r\n")))
        return QStringLiteral("\r\n");
    if (t.contains(QLatin1Char('\n')) || t.contains(QLatin1Char('\r')))
        return QStringLiteral("\n");
    return QString();
}

QString formanova(const QWidget* box)
{
    const QString propria = box->property(kForma).toString();
    if (!propria.isEmpty())
        return propria;
    const QString padrao = box->property(kPadrao).toString();
    return padrao.isEmpty() ? QStringLiteral("\n") : padrao;
}

void guarda(QWidget* box, QTextDocument* doc, const QString& stored)
{
    box->setProperty(kGuardado, stored);
    box->setProperty(kMostrado, doc->toRawText());
    box->setProperty(kForma, formadotexto(stored));
    const QStringList q = quebras(stored);
    qsizetype i = 0;
    for (QTextBlock b = doc->begin().next(); b.isValid() && i < q.size(); b = b.next())
        b.setUserData(new QuebraAntes(q.at(i++)));
}

QString le(const QWidget* box, const QTextDocument* doc)
{
    const QVariant guardado = box->property(kGuardado);
    if (guardado.isValid() && doc->toRawText() == box->property(kMostrado).toString()) {
        // A box never answers a null text (a column's null shows as an empty box).
        const QString t = guardado.toString();
        return t.isNull() ? QStringLiteral("") : t;
    }
    const QString nova = formanova(box);
    QString r;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        // A paragraph's end is a line break; the marks around a rich document's frame have no text.
        if (b != doc->begin() && doc->characterAt(b.position() - 1) == QChar::ParagraphSeparator) {
            const auto* q = dynamic_cast<const QuebraAntes*>(b.userData());
            r += q ? q->forma : nova;
        }
        for (const QChar c : b.text()) {
            if (c == QChar::LineSeparator)
                r += nova;
            else if (c.unicode() != 0xFDD0 && c.unicode() != 0xFDD1)
                r += c;
        }
    }
    return r;
}

}  // namespace

void setPlainText(QPlainTextEdit* box, const QString& stored)
{
    box->setPlainText(stored);
    guarda(box, box->document(), stored);
}

void setPlainText(QTextEdit* box, const QString& stored)
{
    box->setPlainText(stored);
    guarda(box, box->document(), stored);
}

QString plainText(const QPlainTextEdit* box) { return le(box, box->document()); }

QString plainText(const QTextEdit* box) { return le(box, box->document()); }

void setLineBreak(QWidget* box, const QString& quebra) { box->setProperty(kPadrao, quebra); }

namespace detalhe {

bool quebraDupla(const QWidget* box) { return box && formanova(box) == QLatin1String("\r\n"); }

}  // namespace detalhe
}  // namespace ui
