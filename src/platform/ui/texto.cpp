#include "platform/ui/texto.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <QVariant>

namespace ui {

namespace {

const char* const kGuardado = "clinicaTextoGuardado";  // the text the program gave the box
const char* const kMostrado = "clinicaTextoMostrado";  // the document's raw text right after it
const char* const kDupla = "clinicaQuebraDupla";

void guarda(QWidget* box, QTextDocument* doc, const QString& stored)
{
    box->setProperty(kGuardado, stored);
    box->setProperty(kMostrado, doc->toRawText());
    box->setProperty(kDupla, stored.contains(QLatin1String("\r\n")));
}

QString le(const QWidget* box, const QTextDocument* doc)
{
    const QString bruto = doc->toRawText();
    const QVariant guardado = box->property(kGuardado);
    if (guardado.isValid() && bruto == box->property(kMostrado).toString()) {
        // A box never answers a null text (a column's null shows as an empty box).
        const QString t = guardado.toString();
        return t.isNull() ? QStringLiteral("") : t;
    }
    const QString quebra = detalhe::quebraDupla(box) ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString r;
    r.reserve(bruto.size() + 16);
    for (const QChar c : bruto) {
        switch (c.unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
            r += quebra;
            break;
        case 0xFDD0:  // frame marks of a rich document: no text of their own
        case 0xFDD1:
            break;
        default:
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

namespace detalhe {

bool quebraDupla(const QWidget* box) { return box && box->property(kDupla).toBool(); }

}  // namespace detalhe
}  // namespace ui
