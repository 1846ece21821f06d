// The rules that store a text in CR LF or read it line by line see every line break a box shows (CR LF,
// LF alone, CR alone) as one, so a text already in CR LF passes through them unchanged.
#include "platform/text/quebras.h"

#include <gtest/gtest.h>

TEST(Quebras, EveryFormOfLineBreakIsOne)
{
    const struct {
        QString texto;
        QString crlf;
        QStringList linhas;
    } casos[] = {
        {QStringLiteral("ANTIGA 1\r\nANTIGA 2"),
         QStringLiteral("ANTIGA 1\r\nANTIGA 2"),
         {QStringLiteral("ANTIGA 1"), QStringLiteral("ANTIGA 2")}},
        {QStringLiteral("a\nb"), QStringLiteral("a\r\nb"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("a\rb"), QStringLiteral("a\r\nb"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("a\r\nb\nc\rd\r\n"),
         QStringLiteral("a\r\nb\r\nc\r\nd\r\n"),
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QString()}},
        {QStringLiteral("\r\r\n\n"), QStringLiteral("\r\n\r\n\r\n"), {QString(), QString(), QString(), QString()}},
        {QStringLiteral("uma"), QStringLiteral("uma"), {QStringLiteral("uma")}},
        {QStringLiteral(""), QStringLiteral(""), {QString()}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        EXPECT_EQ(text::withCrLf(c.texto), c.crlf);
        EXPECT_EQ(text::withCrLf(c.crlf), c.crlf) << "already in CR LF: unchanged";
        EXPECT_EQ(text::splitLines(c.texto), c.linhas);
    }
    EXPECT_TRUE(text::withCrLf(QString()).isNull());
}
