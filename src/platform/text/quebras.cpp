#include "platform/text/quebras.h"

namespace text {

namespace {

// Calls `linha` for each line and `quebra` after each line but the last.
template <typename Linha, typename Quebra>
void percorre(const QString& text, Linha linha, Quebra quebra)
{
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        linha(QStringView(text).mid(inicio, i - inicio));
        quebra();
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        inicio = i + 1;
    }
    linha(QStringView(text).mid(inicio));
}

}  // namespace

QString withCrLf(const QString& text)
{
    QString r;
    r.reserve(text.size() + 16);
    percorre(
        text, [&](QStringView l) { r += l; }, [&] { r += QLatin1String("\r\n"); });
    // Null stays null: an absent text is not an empty one.
    return text.isNull() ? QString() : r;
}

QStringList splitLines(const QString& text)
{
    QStringList r;
    percorre(
        text, [&](QStringView l) { r.append(l.toString()); }, [] {});
    return r;
}

QStringList boxLines(const QString& text)
{
    if (text.isEmpty())
        return {};
    QStringList r = splitLines(text);
    if (r.size() > 1 && r.constLast().isEmpty())
        r.removeLast();
    return r;
}

}  // namespace text
