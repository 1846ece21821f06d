#pragma once
// Times the same SQL in Firebird's own isql-fb, so a figure of the program reads as a ratio to the
// engine.
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <algorithm>
#include <cstdio>

namespace benchsupport {

// Seconds of one isql-fb session on `banco` that runs `comandos` with its output discarded.
inline double isql(const QString& banco, const QString& senha, const QString& comandos)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("UTF8"),
                                        QStringLiteral("-user"), QStringLiteral("SYSDBA"), QStringLiteral("-password"),
                                        senha});
    p.waitForStarted();
    p.write(("CONNECT '" + banco + "';\nOUTPUT /dev/null;\n" + comandos + "\nOUTPUT;\nQUIT;\n").toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(-1);
    const double s = t.nsecsElapsed() / 1e9;
    const QByteArray out = p.readAll();
    if (out.contains("Statement failed") || out.contains("SQLSTATE"))
        std::fprintf(stderr, "isql-fb: %s\n", out.constData());
    return s;
}

// Seconds per run of `sql` (one or more statements, each ended by ";"): `vezes` runs in one session,
// each committed, less a session that runs none; best of three.
inline double tempoisql(const QString& banco, const QString& senha, const QString& sql, int vezes)
{
    double melhor = 1e9;
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        QString lote;
        for (int i = 0; i < vezes; ++i)
            lote += sql + QStringLiteral("\nCOMMIT;\n");
        const double base = isql(banco, senha, QStringLiteral("select 1 from rdb$database;"));
        melhor = std::min(melhor, (isql(banco, senha, lote) - base) / vezes);
    }
    return std::max(melhor, 1e-6);
}

}  // namespace benchsupport
