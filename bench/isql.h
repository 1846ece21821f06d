#pragma once
// Firebird's own isql-fb beside the program's figures. The commands go in a file given with -i:
// fed on standard input, isql-fb reads it one byte per system call, which doubles its time.
#include <QDate>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryFile>
#include <QVariantMap>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace benchsupport {

// Output of one isql-fb session on `banco` that runs `comandos`; the session's wall seconds in `segundos`.
inline QByteArray rodaisql(const QString& banco, const QString& senha, const QString& comandos,
                           double* segundos = nullptr)
{
    QTemporaryFile f;
    f.setFileTemplate(QDir::tempPath() + QStringLiteral("/isqlXXXXXX.sql"));
    f.open();
    f.write(("CONNECT '" + banco + "';\n" + comandos + "\nQUIT;\n").toUtf8());
    f.flush();
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral("isql-fb"),
            {QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("UTF8"), QStringLiteral("-user"),
             QStringLiteral("SYSDBA"), QStringLiteral("-password"), senha, QStringLiteral("-i"), f.fileName()});
    p.waitForStarted();
    p.closeWriteChannel();
    p.waitForFinished(-1);
    if (segundos)
        *segundos = t.nsecsElapsed() / 1e9;
    const QByteArray out = p.readAll();
    if (out.contains("Statement failed") || out.contains("SQLSTATE"))
        std::fprintf(stderr, "isql-fb: %s\n", out.left(2000).constData());
    return out;
}

// Whether isql-fb's output tells of a failed statement.
inline bool falhouisql(const QByteArray& saida)
{
    return saida.contains("Statement failed") || saida.contains("SQLSTATE");
}

// An isql-fb block that runs `insercao` for i from `de` up to `ate`, then commits.
inline QString laco(int de, int ate, const char* insercao)
{
    return QStringLiteral(
               "SET TERM ^;\nEXECUTE BLOCK AS\nDECLARE i INTEGER = %1;\nBEGIN\n  WHILE (i < %2) DO BEGIN\n%3\n"
               "    i = i + 1;\n  END\nEND^\nSET TERM ;^\nCOMMIT;\n")
        .arg(de)
        .arg(ate)
        .arg(QString::fromLatin1(insercao));
}

// Seconds of one isql-fb session that runs `comandos` (scripts that build data). The session stops at
// the first failure, and so does the benchmark, with the engine's error: figures measured on data
// that was not generated would mislead.
inline double isql(const QString& banco, const QString& senha, const QString& comandos)
{
    double s = 0;
    const QByteArray saida = rodaisql(banco, senha, QStringLiteral("SET BAIL ON;\n") + comandos, &s);
    if (falhouisql(saida)) {
        std::fprintf(stderr, "data generation failed; the benchmark stops\n");
        std::exit(1);
    }
    return s;
}

// The first column of the first row of `sql` in isql-fb, as text (a count that checks generated data).
inline QString valorisql(const QString& banco, const QString& senha, const QString& sql)
{
    const QByteArray saida = rodaisql(banco, senha, QStringLiteral("SET HEADING OFF;\n") + sql + QLatin1Char(';'));
    if (falhouisql(saida))
        std::exit(1);
    return QString::fromUtf8(saida).trimmed().split(QLatin1Char('\n')).value(0).trimmed();
}

// Stops the benchmark when the generated data is not what it was to be.
inline void confere(bool certo, const char* texto)
{
    if (!certo) {
        std::fprintf(stderr, "%s; the benchmark stops\n", texto);
        std::exit(1);
    }
}

inline double mediana(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Program and floor run in turn (A B A B ...) after one warm-up run of each: the medians of each, in
// seconds, and the median of the ratios of each pair.
struct Pares {
    double programa = 0;
    double piso = 0;
    double razao = 0;
};
template <typename A, typename B>
Pares pares(int vezes, A programa, B piso)
{
    auto tempo = [](auto& f) {
        QElapsedTimer t;
        t.start();
        f();
        return t.nsecsElapsed() / 1e9;
    };
    tempo(programa);
    tempo(piso);
    std::vector<double> a, b, r;
    for (int i = 0; i < vezes; ++i) {
        a.push_back(tempo(programa));
        b.push_back(tempo(piso));
        r.push_back(a.back() / b.back());
    }
    return {mediana(a), mediana(b), mediana(r)};
}

// `sql` with its named values written as literals, for isql-fb.
inline QString comliterais(QString sql, const QVariantMap& valores)
{
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        const QVariant& v = it.value();
        QString lit = v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString();
        lit = QLatin1Char('\'') + lit.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
        sql.replace(QRegularExpression(QLatin1Char(':') + it.key() + QStringLiteral("\\b")), lit);
    }
    return sql;
}

// Median seconds of `vezes` runs of `sql` (one or more statements, each ended by ";") in one isql-fb
// session, each run committed, as isql-fb itself reports them (SET STATS: the engine's work and the
// fetch of every row, the output thrown away).
inline double tempoisql(const QString& banco, const QString& senha, const QString& sql, int vezes)
{
    QString lote = QStringLiteral("SET STATS ON;\nOUTPUT /dev/null;\n");
    for (int i = 0; i < vezes; ++i)
        lote += sql + QStringLiteral("\nCOMMIT;\n");
    lote += QStringLiteral("OUTPUT;\n");
    const QByteArray out = rodaisql(banco, senha, lote);
    std::vector<double> tempos;
    static const QRegularExpression re(QStringLiteral("Elapsed time\\s*=\\s*([0-9.]+)"));
    for (auto it = re.globalMatch(QString::fromUtf8(out)); it.hasNext();)
        tempos.push_back(it.next().captured(1).toDouble());
    if (tempos.empty() || tempos.size() % size_t(vezes) != 0)
        return 0;
    // The statements of one run add up.
    const size_t porvez = tempos.size() / size_t(vezes);
    std::vector<double> runs;
    for (size_t i = 0; i < tempos.size(); i += porvez) {
        double s = 0;
        for (size_t k = 0; k < porvez; ++k)
            s += tempos[i + k];
        runs.push_back(s);
    }
    return mediana(runs);
}

}  // namespace benchsupport
