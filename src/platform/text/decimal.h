#pragma once
// An exact decimal number for money and quantities: a whole mantissa and a count of decimal places.
// Sums and products are exact; rounding happens only when a value is written.
// A DOUBLE PRECISION column becomes a Decimal through the shortest text that reads back as the same
// double ("1.005", not 1.00499999999999989...), so the value is the one the user typed and stored.
#include <QString>
#include <QVariant>
#include <optional>
#include <stdexcept>

namespace text {

// A stored or handed-over amount that no Decimal holds. Its text names the value, for the user.
class UnreadableAmount : public std::runtime_error {
public:
    explicit UnreadableAmount(const QString& value);
    QString value() const { return m_value; }
    QString message() const;

private:
    QString m_value;
};

class Decimal {
public:
    Decimal() = default;
    Decimal(int whole) : m_mantissa(whole) {}  // NOLINT: whole numbers convert freely

    // The shortest decimal text of the double, read exactly. A value no Decimal holds (NaN, an
    // infinity, a magnitude of 10^36 or more) throws UnreadableAmount: it is never taken as 0.
    static Decimal fromDouble(double value);
    // A database or form value: null and empty give 0, numbers through fromDouble, text through parse;
    // a number or text that cannot be read throws UnreadableAmount.
    static Decimal fromVariant(const QVariant& value);
    // "1234.5", "-0,335", "1.234,56" (Brazilian grouping when both signs appear), "2e-3".
    static std::optional<Decimal> parse(const QString& text);

    Decimal operator+(const Decimal& o) const;
    Decimal operator-(const Decimal& o) const;
    Decimal operator*(const Decimal& o) const;
    Decimal operator-() const;
    Decimal& operator+=(const Decimal& o) { return *this = *this + o; }
    Decimal& operator-=(const Decimal& o) { return *this = *this - o; }
    bool operator==(const Decimal& o) const;
    bool operator<(const Decimal& o) const;
    bool isZero() const { return m_mantissa == 0; }
    bool isWhole() const;

    // Rounded to `places` decimals, halves away from zero (2,675 -> 2,68; -0,005 -> -0,01).
    Decimal rounded(int places) const;
    // Plain text with "." for the decimal sign and exactly `places` decimals after rounding.
    QString toString(int places) const;
    // The shortest plain text of the exact value ("1.005", "20", "-0.5").
    QString toString() const;
    // The nearest double (for display widgets that need one).
    double toDouble() const;
    // Brazilian form: `places` decimals after rounding, decimal comma, "." between groups of three
    // integer digits when `group`; at least `minIntegerDigits` integer digits (0 gives "" for zero
    // integer part, as the "###,##" masks do).
    QString format(int places, bool group, int minIntegerDigits = 1) const;

private:
    Decimal(__int128 mantissa, int scale) : m_mantissa(mantissa), m_scale(scale) {}
    void normalize();
    static __int128 pow10(int n);
    __int128 m_mantissa = 0;
    int m_scale = 0;  // value = mantissa / 10^scale
};

// An amount as a user writes it: digits, thousands dots between groups of three, at most one decimal
// comma followed by at most `places` digits; no sign, no exponent, no spaces inside, at most 12 integer
// digits. Empty when the text is anything else, or empty.
std::optional<Decimal> readAmount(const QString& text, int places = 2);

}  // namespace text
