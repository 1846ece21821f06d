#include "prescriptions/modelo.h"

#include "foundation/extenso.h"
#include "platform/richtext/richtext.h"
#include "platform/text/dates.h"

#include <QTextDocument>

namespace receita {

QString cpfmodelo(const QString& cpf)
{
    if (cpf.isEmpty())
        return QStringLiteral(" ");
    QString r = cpf.mid(0, 3);
    if (cpf.size() > 3)
        r += QLatin1Char('.') + cpf.mid(3, 3);
    if (cpf.size() > 6)
        r += QLatin1Char('.') + cpf.mid(6, 3);
    if (cpf.size() > 9)
        r += QLatin1Char('-') + cpf.mid(9, 2);
    return r;
}

int preenchemodelo(QTextDocument& doc, const DadosModelo& d)
{
    const QString data = d.hoje.isValid() ? dataextenso(text::dateText(d.hoje)) + QLatin1Char('.') : QString();
    return richtext::replacePlaceholders(doc, {{QStringLiteral("@nome"), d.nome},
                                               {QStringLiteral("@cpf"), cpfmodelo(d.cpf)},
                                               {QStringLiteral("@RG"), d.rg},
                                               {QStringLiteral("@celular"), d.celular},
                                               {QStringLiteral("@dataextenso"), data}});
}

}  // namespace receita
