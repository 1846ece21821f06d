/*
 * Fills a template document with one patient's data through the rich-text placeholder replacement
 * and returns how many placeholders were replaced.
 */
#include "prescriptions/modelo.h"

#include "foundation/extenso.h"
#include "platform/richtext/richtext.h"
#include "platform/text/dates.h"

#include <QTextDocument>

namespace receita {

int preenchemodelo(QTextDocument& doc, const DadosModelo& d)
{
    // An invalid date gives an empty "@dataextenso"; a valid one gives dataextenso of its text
    // with a full stop appended.
    const QString data = d.hoje.isValid() ? dataextenso(text::dateText(d.hoje)) + QLatin1Char('.') : QString();
    return richtext::replacePlaceholders(doc, {{QStringLiteral("@nome"), d.nome},
                                               {QStringLiteral("@cpf"), cpfmodelo(d.cpf)},
                                               {QStringLiteral("@RG"), d.rg},
                                               {QStringLiteral("@celular"), d.celular},
                                               {QStringLiteral("@dataextenso"), data}});
}

}  // namespace receita
