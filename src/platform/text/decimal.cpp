/*
 * Implements an exact decimal as a 128-bit mantissa over a power-of-ten scale. Text from users,
 * databases or doubles enters through parse: directly, through readAmount's stricter grammar, or
 * through the shortest round-trip text that fromDouble builds. Arithmetic aligns scales and works
 * on mantissas, and every result passes through normalize so that equal values share one form.
 * Output rounds half away from zero; toString lays out plain digits and format lays them out again
 * in Brazilian form.
 */
#include "platform/text/decimal.h"

#include <QLocale>
#include <cmath>

namespace text {

namespace {

// The scale is capped so that products of long fractions cannot overflow the mantissa; money and
// quantities never come near it.
constexpr int kMaxScale = 18;

// Gives the digits of a non-negative value, most significant first; toString strips the sign
// before calling it.
QString digitsOf(__int128 v)
{
    if (v == 0)
        return QStringLiteral("0");
    QString s;
    while (v > 0) {
        s.prepend(QChar(u'0' + int(v % 10)));
        v /= 10;
    }
    return s;
}

}  // namespace

__int128 Decimal::pow10(int n)
{
    __int128 r = 1;
    for (int i = 0; i < n; ++i)
        r *= 10;
    return r;
}

void Decimal::normalize()
{
    // Trailing fraction zeros are dropped: 1.50 (mantissa 150, scale 2) becomes 15 at scale 1.
    while (m_scale > 0 && m_mantissa % 10 == 0) {
        m_mantissa /= 10;
        --m_scale;
    }
    // A scale still above 18, for instance from multiplying two ten-place fractions, is rounded
    // down to 18 places.
    if (m_scale > kMaxScale)
        *this = rounded(kMaxScale);
    // Zero keeps scale 0 whatever scale it arrived with.
    if (m_mantissa == 0)
        m_scale = 0;
}

UnreadableAmount::UnreadableAmount(const QString& value)
    : std::runtime_error(QStringLiteral("Valor gravado ilegível: %1 ! Corrija-o antes de prosseguir.")
                             .arg(value)
                             .toStdString()),
      m_value(value)
{
}

QString UnreadableAmount::message() const { return QString::fromStdString(what()); }

Decimal Decimal::fromDouble(double value)
{
    // The shortest text that reads back as the same double.
    const QString texto = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // The text is built before this check so that the exception can name the value.
    if (!std::isfinite(value))
        throw UnreadableAmount(texto);
    // Below the finest scale kept, a value is zero however it is written.
    if (std::fabs(value) < 1e-19)
        return Decimal();
    // Parse fails on magnitudes past its 10^36 bound, and that failure throws here.
    const std::optional<Decimal> d = parse(texto);
    if (!d)
        throw UnreadableAmount(texto);
    return *d;
}

Decimal Decimal::fromVariant(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return Decimal();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        // Whole numbers go straight into the mantissa at scale 0, with no round trip through text.
        return Decimal(__int128(value.toLongLong()), 0);
    default: {
        // Strings and other types are read through their text; on failure the exception names the
        // trimmed text.
        const std::optional<Decimal> d = parse(value.toString());
        if (!d)
            throw UnreadableAmount(value.toString().trimmed());
        return *d;
    }
    }
}

std::optional<Decimal> Decimal::parse(const QString& input)
{
    QString t = input.trimmed();
    if (t.isEmpty())
        return Decimal();
    if (t.contains(u',')) {
        // Brazilian form: "." groups thousands, "," is the decimal sign.
        t.remove(u'.');
        t.replace(u',', u'.');
    }
    int exponent = 0;
    // The exponent is read separately and folded into the scale below: "2e-3" gives mantissa 2
    // with scale 0 - (-3) = 3, which is 0.002.
    const qsizetype e = t.indexOf(u'e', 0, Qt::CaseInsensitive);
    if (e >= 0) {
        bool ok = false;
        exponent = t.mid(e + 1).toInt(&ok);
        // Beyond 36 places either way the value leaves what the mantissa holds.
        if (!ok || exponent > 36 || exponent < -36)
            return std::nullopt;
        t.truncate(e);
    }
    bool negative = false;
    // Only one leading sign is taken; a second sign stays in t and fails as a non-digit.
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negative = t.startsWith(u'-');
        t.remove(0, 1);
    }
    __int128 m = 0;
    int scale = 0;
    bool point = false;
    bool digits = false;
    for (QChar c : t) {
        if (c == u'.') {
            if (point)
                return std::nullopt;
            point = true;
        } else if (c.isDigit()) {
            digits = true;
            m = m * 10 + c.digitValue();
            if (point)
                ++scale;
            // The check runs at each digit, so m stays below about 10^37, well inside __int128.
            if (m > pow10(36))
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    // A lone sign or point such as "-" or "." holds no digit and is rejected.
    if (!digits)
        return std::nullopt;
    scale -= exponent;
    // A positive exponent longer than the fraction becomes whole zeros: "1.5e3" has scale 1 - 3 =
    // -2, so 15 is multiplied by 100 to give 1500 at scale 0.
    if (scale < 0) {
        // The bound 10^(36+scale) keeps the scaled mantissa at or below 10^36.
        if (m > pow10(36 + scale))
            return std::nullopt;
        m *= pow10(-scale);
        scale = 0;
    }
    Decimal d(negative ? -m : m, scale);
    d.normalize();
    return d;
}

Decimal Decimal::operator+(const Decimal& o) const
{
    // Both mantissas are raised to the larger scale: 1.5 + 0.25 is 150 + 25 = 175 at scale 2.
    const int s = std::max(m_scale, o.m_scale);
    Decimal d(m_mantissa * pow10(s - m_scale) + o.m_mantissa * pow10(s - o.m_scale), s);
    d.normalize();
    return d;
}

Decimal Decimal::operator-(const Decimal& o) const { return *this + (-o); }

Decimal Decimal::operator-() const { return Decimal(-m_mantissa, m_scale); }

Decimal Decimal::operator*(const Decimal& o) const
{
    // Scales add: 1.5 × 0.2 is 15 × 2 = 30 at scale 2, which normalizes to 3 at scale 1.
    Decimal d(m_mantissa * o.m_mantissa, m_scale + o.m_scale);
    d.normalize();
    return d;
}

// Equality and order go through subtraction, so the stored scale of either side does not matter.
bool Decimal::operator==(const Decimal& o) const { return (*this - o).m_mantissa == 0; }

bool Decimal::operator<(const Decimal& o) const { return (*this - o).m_mantissa < 0; }

bool Decimal::isWhole() const { return m_scale == 0; }

Decimal Decimal::rounded(int places) const
{
    if (m_scale <= places)
        return *this;
    const __int128 div = pow10(m_scale - places);
    const bool negative = m_mantissa < 0;
    __int128 a = negative ? -m_mantissa : m_mantissa;
    __int128 q = a / div;
    // Rounds the magnitude half away from zero and restores the sign afterwards. For 2.675 to 2
    // places, 2675 / 10 is 267 with remainder 5; 5 × 2 ≥ 10 gives 268.
    if ((a % div) * 2 >= div)
        ++q;
    Decimal d(negative ? -q : q, places);
    d.normalize();
    return d;
}

QString Decimal::toString(int places) const
{
    const Decimal r = rounded(places);
    // The mantissa is padded back out to exactly `places` decimals, because normalize may have
    // dropped zeros: 2.5 to 2 places is 25 × 10 = 250.
    __int128 m = r.m_mantissa * pow10(places - r.m_scale);
    const bool negative = m < 0;
    if (negative)
        m = -m;
    QString digits = digitsOf(m);
    if (places > 0) {
        if (digits.size() <= places)
            digits = QString(places - digits.size() + 1, u'0') + digits;
        digits.insert(digits.size() - places, u'.');
    }
    return negative ? QStringLiteral("-") + digits : digits;
}

QString Decimal::toString() const { return toString(m_scale); }

double Decimal::toDouble() const { return toString().toDouble(); }

QString Decimal::format(int places, bool group, int minIntegerDigits) const
{
    const QString plain = toString(places);
    const bool negative = plain.startsWith(u'-');
    const QString body = negative ? plain.mid(1) : plain;
    const qsizetype point = body.indexOf(u'.');
    QString integer = point < 0 ? body : body.left(point);
    const QString fraction = point < 0 ? QString() : body.mid(point + 1);
    // Leading zeros are stripped and then restored only up to minIntegerDigits, so with 0 the
    // value 0,50 is written as ",50".
    qsizetype zeros = 0;
    while (zeros < integer.size() && integer.at(zeros) == u'0')
        ++zeros;
    integer.remove(0, zeros);
    if (integer.size() < minIntegerDigits)
        integer = QString(minIntegerDigits - integer.size(), u'0') + integer;
    if (group) {
        // Dots go in from the right every three digits: 1234567 becomes 1.234.567.
        for (qsizetype i = integer.size() - 3; i > 0; i -= 3)
            integer.insert(i, u'.');
    }
    QString r = integer;
    if (!fraction.isEmpty())
        r += u',' + fraction;
    // No minus sign is written for a value that rounds to zero.
    const bool zero = rounded(places).isZero();
    return negative && !zero ? QStringLiteral("-") + r : r;
}

std::optional<Decimal> readAmount(const QString& input, int places)
{
    const QString t = input.trimmed();
    const qsizetype comma = t.indexOf(u',');
    // The first and last comma positions differ only when there is more than one comma; no comma
    // and a single comma both pass.
    if (comma != t.lastIndexOf(u','))
        return std::nullopt;
    const QString integer = comma < 0 ? t : t.left(comma);
    const QString fraction = comma < 0 ? QString() : t.mid(comma + 1);
    if (fraction.size() > places)
        return std::nullopt;
    for (QChar c : fraction)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    // The integer part: digits, or groups of three after a first group of one to three, joined by dots.
    const QStringList groups = integer.split(u'.');
    QString digits;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const QString& g = groups.at(i);
        // An empty group next to a dot, as in "1..000" or ".5", fails. With no dot, an empty
        // integer part is allowed, as in ",5".
        if (g.isEmpty() && groups.size() > 1)
            return std::nullopt;
        // With dots, the first group has one to three digits and each later group exactly three:
        // "1.234" passes, but "1234.567" and "1.23" fail.
        if (groups.size() > 1 && (i == 0 ? g.size() > 3 : g.size() != 3))
            return std::nullopt;
        for (QChar c : g)
            if (c < u'0' || c > u'9')
                return std::nullopt;
        digits += g;
    }
    if (digits.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    // Leading zeros do not count toward the 12-digit limit, so "0001" counts as one digit.
    while (digits.size() > 1 && digits.startsWith(u'0'))
        digits.remove(0, 1);
    if (digits.size() > 12)
        return std::nullopt;
    // The parts are handed to parse as plain "digits.fraction" text, with "0" filling an empty
    // side, so ",5" becomes "0.5".
    return Decimal::parse((digits.isEmpty() ? QStringLiteral("0") : digits) + QLatin1Char('.') +
                          (fraction.isEmpty() ? QStringLiteral("0") : fraction));
}

}  // namespace text
