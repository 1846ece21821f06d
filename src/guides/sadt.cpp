// What the two SP/SADT guide layouts share.
#include "guides/sadt.h"
#include "foundation/regras/cadastros.h"
#include "foundation/regras/sessao.h"
#include "guides/guia.h"
#include "platform/text/dates.h"

namespace sadt {

QVariantMap profissional()
{
    // A blank usresp returns an empty map without any lookup. A code the registry does not find
    // yields the fields of a default Registro.
    const QString codigo = sessao().usresp.trimmed();
    if (codigo.isEmpty())
        return {};
    return cadastro::medico(codigo).value_or(cadastro::Registro()).campos();
}

QString data(const QVariant& v)
{
    // A QDate is first turned into text by text::dateText. Any other variant reaches
    // guia::dataguia as its string form.
    return v.typeId() == QMetaType::QDate ? guia::dataguia(text::dateText(v.toDate())) : guia::dataguia(v.toString());
}

}  // namespace sadt
