/*
 * Builds the option lists of the glasses prescription boxes, checks a prescription before it is
 * stored, and turns it into the stored text or the print template's tag values. All numeric option
 * lists come from oculosgrau, which formats hundredths of a diopter with a decimal comma, so the
 * options share one notation.
 */
#include "prescriptions/regras/oculos.h"

namespace oculos {

namespace {

// Hundredths as "d,dd" with the sign when asked for.
QString oculosgrau(int centesimos, bool sinalpositivo)
{
    // Works on the magnitude and adds the sign afterwards, since % on a negative value would give
    // a negative remainder; -25 gives "0,25", then "-0,25".
    const int a = centesimos < 0 ? -centesimos : centesimos;
    QString t =
        QString::number(a / 100) + QLatin1Char(',') + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
    // Zero gets no sign: 0 gives "0,00" even with sinalpositivo set.
    if (centesimos < 0)
        t.prepend(QLatin1Char('-'));
    else if (centesimos > 0 && sinalpositivo)
        t.prepend(QLatin1Char('+'));
    return t;
}

}  // namespace

QStringList esfericos()
{
    QStringList l{QString()};
    // 1900 down to -1900 in steps of 25 is 153 values after the empty entry: 1900 gives "+19,00",
    // 25 gives "+0,25" and -25 gives "-0,25".
    for (int c = 1900; c >= -1900; c -= 25)
        l << oculosgrau(c, true);
    return l;
}

QStringList cilindros()
{
    QStringList l{QString()};
    for (int c = 0; c >= -775; c -= 25)
        l << oculosgrau(c, true);
    return l;
}

QStringList eixos()
{
    QStringList l{QString()};
    // Each angle gets the degree sign, U+00B0, appended.
    for (int g = 5; g <= 180; g += 5)
        l << QString::number(g) + QChar(0x00B0);
    return l;
}

QStringList adicoes()
{
    QStringList l{QString()};
    for (int c = 0; c <= 500; c += 25)
        l << oculosgrau(c, true);
    return l;
}

QStringList lentes()
{
    return {QString(), QStringLiteral("Bifocal"), QStringLiteral("Progressiva"), QStringLiteral("Bifocal foto"),
            QStringLiteral("progressiva foto")};
}

QString verifica(const Receita& r)
{
    // Blank or whitespace-only counts as missing; axis, D.P., addition and lens are not checked.
    for (const QString* v : {&r.oe.esf, &r.od.cil, &r.oe.cil, &r.od.esf})
        if (v->trimmed().isEmpty())
            return QString::fromUtf8("falta informação na receita ");
    return QString();
}

QString texto(const Receita& r)
{
    auto linha = [](const char* olho, const Olho& o) {
        return QString::fromLatin1(olho) + QStringLiteral(" Esf. ") + o.esf + QStringLiteral(" Cil. ") + o.cil +
               QStringLiteral(" Eixo ") + o.eixo + QStringLiteral(" D.P. ") + o.dp;
    };
    const QStringList l{QString::fromUtf8("Óculos "),
                        linha("OD", r.od),
                        linha("OE", r.oe),
                        QString::fromUtf8("Adição para perto: ") + r.adicao,
                        QStringLiteral("Lente: ") + r.lente,
                        r.obs};
    // r.obs goes in as a single entry, so any line breaks it holds are kept.
    return l.join(QLatin1Char('\n'));
}

QList<QPair<QString, QString>> marcas(const QString& paciente, const Receita& r, const QString& data,
                                      const QStringList& carimbo)
{
    auto par = [](const char* marca, const QString& valor) { return qMakePair(QString::fromLatin1(marca), valor); };
    // Tags are filled in this order. An empty addition or lens leaves its tag blank rather than
    // printing the label alone, and value() turns a missing stamp line into an empty text.
    return {par("{paciente}", paciente),
            par("{od_esf}", r.od.esf),
            par("{od_cil}", r.od.cil),
            par("{od_eixo}", r.od.eixo),
            par("{oe_esf}", r.oe.esf),
            par("{oe_cil}", r.oe.cil),
            par("{oe_eixo}", r.oe.eixo),
            par("{oe_dp}", r.oe.dp),
            par("{od_dp}", r.od.dp),
            par("{txt}", r.adicao.isEmpty() ? QString() : QString::fromUtf8("Adição para perto: ") + r.adicao),
            par("{lente}", r.lente.isEmpty() ? QString() : QStringLiteral("Lente: ") + r.lente),
            par("{obs2}", r.obs),
            par("{data}", data),
            par("{MEDICO}", carimbo.value(0)),
            par("{MEDICO1}", carimbo.value(1)),
            par("{MEDICO2}", carimbo.value(2)),
            par("{MEDICO3}", carimbo.value(3))};
}

}  // namespace oculos
