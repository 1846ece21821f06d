#include "platform/text/windows1252.h"

#include <QHash>
#include <QStringView>

namespace text {

namespace {

// The characters of bytes 0x80-0x9F (the five undefined bytes have none).
constexpr char32_t kExtras[] = {0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030,
                                0x0160, 0x2039, 0x0152, 0x017D, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178};

// Signs a physician types or pastes from a word processor, with the plain form that keeps their sense.
const QHash<char32_t, QString>& signs()
{
    static const QHash<char32_t, QString> table = [] {
        QHash<char32_t, QString> t;
        const auto put = [&t](char32_t c, const char* s) { t.insert(c, QString::fromUtf8(s)); };
        // dashes and minus signs
        for (char32_t c : {0x2010, 0x2011, 0x2012, 0x2043, 0x2212, 0x2796, 0xFE63, 0xFF0D})
            put(c, "-");
        put(0x2015, "—");
        // comparisons and operators
        put(0x2264, "<="), put(0x2266, "<="), put(0x2A7D, "<=");
        put(0x2265, ">="), put(0x2267, ">="), put(0x2A7E, ">=");
        put(0x2260, "<>"), put(0x2248, "~"), put(0x223C, "~"), put(0x2245, "~"), put(0x2261, "=");
        put(0x226A, "<<"), put(0x226B, ">>"), put(0x2217, "*"), put(0x2215, "/"), put(0x2044, "/");
        put(0x2219, "·"), put(0x22C5, "·"), put(0x2213, "-+"), put(0x2795, "+");
        // arrows
        put(0x2192, "->"), put(0x27F6, "->"), put(0x2190, "<-"), put(0x27F5, "<-"), put(0x2194, "<->");
        put(0x21D2, "=>"), put(0x27F9, "=>"), put(0x21D0, "<="), put(0x21D4, "<=>");
        // quotes and primes
        put(0x201B, "'"), put(0x2032, "'"), put(0x2035, "'");
        put(0x201F, "\""), put(0x2033, "\""), put(0x2036, "\"");
        // bullets (0xF0B7 and 0xF0A7 are the Symbol and Wingdings bullets of pasted lists)
        for (char32_t c : {0x2023, 0x25AA, 0x25CF, 0x25E6, 0xF0B7, 0xF0A7})
            put(c, "•");
        // line breaks of other systems
        put(0x2028, "\n"), put(0x2029, "\n"), put(0x0085, "\n");
        // the micro sign typed as the Greek letter mu
        put(0x03BC, "µ");
        // invisible marks: nothing to store
        for (char32_t c : {0x200B, 0x200C, 0x200D, 0x200E, 0x200F, 0x2060, 0xFEFF, 0x202A, 0x202B, 0x202C, 0x202D,
                           0x202E, 0x2066, 0x2067, 0x2068, 0x2069})
            put(c, "");
        for (char32_t c = 0xFE00; c <= 0xFE0F; ++c)
            put(c, "");
        return t;
    }();
    return table;
}

// Greek letters by their names, as Brazilian clinical texts write them ("beta-HCG", "gama-GT").
QString greekName(char32_t c)
{
    static const char* const names[] = {"alfa",    "beta", "gama",  "delta",  "epsilon", "zeta", "eta",
                                        "teta",    "iota", "kappa", "lambda", "mi",      "ni",   "csi",
                                        "omicron", "pi",   "ro",    "sigma",  "sigma",   "tau",  "upsilon",
                                        "fi",      "qui",  "psi",   "omega"};
    // Small letters run 0x03B1-0x03C9 with the final sigma at 0x03C2; capitals 0x0391-0x03A9 with a gap at 0x03A2.
    if (c >= 0x03B1 && c <= 0x03C9)
        return QString::fromLatin1(names[c - 0x03B1]);
    if (c >= 0x0391 && c <= 0x03A9 && c != 0x03A2)
        return QString::fromLatin1(names[c - 0x0391]).toUpper();
    return QString();
}

bool isMark(char32_t c)
{
    const auto cat = QChar::category(c);
    return cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining || cat == QChar::Mark_Enclosing;
}

QString fromCodePoint(char32_t c) { return QString::fromUcs4(&c, 1); }

// The form of a code point that has no decomposition into other characters.
QString plainForm(char32_t c)
{
    if (isWindows1252(c))
        return fromCodePoint(c);
    if (auto it = signs().constFind(c); it != signs().constEnd())
        return *it;
    if (const QString g = greekName(c); !g.isEmpty())
        return g;
    if (isMark(c))
        return QString();  // an accent the letter before it cannot carry: the letter stays plain
    return QStringLiteral("?");
}

}  // namespace

bool isWindows1252(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return true;
    for (char32_t e : kExtras)
        if (e == c)
            return true;
    return false;
}

bool isWindows1252(QStringView text)
{
    for (char32_t c : text.toUcs4())
        if (!isWindows1252(c))
            return false;
    return true;
}

QString windows1252Form(char32_t c)
{
    if (isWindows1252(c))
        return fromCodePoint(c);
    if (auto it = signs().constFind(c); it != signs().constEnd())
        return *it;
    const QString original = fromCodePoint(c);
    const QString decomposed = original.normalized(QString::NormalizationForm_KD);
    if (decomposed == original)
        return plainForm(c);
    // Drop accents from the end until what is left composes into characters of the set
    // ("ǘ" keeps its diaeresis as "ü"; "ő" becomes "o").
    QString d = decomposed;
    while (!d.isEmpty()) {
        const QString composed = d.normalized(QString::NormalizationForm_C);
        if (isWindows1252(composed))
            return composed;
        const QList<uint> ucs = d.toUcs4();
        if (!isMark(ucs.last()))
            break;
        d = QString::fromUcs4(reinterpret_cast<const char32_t*>(ucs.constData()), ucs.size() - 1);
    }
    QString r;
    for (char32_t p : decomposed.toUcs4())
        r += plainForm(p);
    return r;
}

QString toWindows1252(const QString& text)
{
    bool plain = true;
    for (QChar ch : text)
        if (!isWindows1252(ch.unicode())) {  // a surrogate half is never in the set
            plain = false;
            break;
        }
    if (plain)
        return text;
    const QString composed = text.normalized(QString::NormalizationForm_C);
    QString r;
    r.reserve(composed.size());
    for (char32_t c : composed.toUcs4())
        r += windows1252Form(c);
    return r;
}

QString toUpperWindows1252(const QString& text)
{
    QString r;
    r.reserve(text.size());
    for (char32_t c : text.toUcs4()) {
        const QString letra = fromCodePoint(c);
        const QString maiuscula = letra.toUpper();
        const bool semMaiuscula = !(maiuscula.size() == 1 && isWindows1252(maiuscula.at(0).unicode()));
        r += isWindows1252(c) && semMaiuscula ? letra : maiuscula;
    }
    return r;
}

}  // namespace text
