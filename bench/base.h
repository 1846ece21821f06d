#pragma once
// What every database benchmark sets up the same way: windows drawn off screen, the database
// server's user and password, and the databases of company 1 with their config.qcf in a folder.
#include "foundation/instalacao.h"
#include "foundation/regras/configqcf.h"
#include "isql.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QString>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace benchsupport {

// Before the application object: windows off screen unless a platform was chosen.
inline void semtela()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The server's password (ISC_PASSWORD, "masterkey" by default); the user SYSDBA unless ISC_USER names one.
inline QString senha()
{
    if (qEnvironmentVariableIsEmpty("ISC_USER"))
        qputenv("ISC_USER", "SYSDBA");
    return qEnvironmentVariable("ISC_PASSWORD", QStringLiteral("masterkey"));
}

// The databases of company 1 under `pasta`/base, with or without the demo rows, and config.qcf in
// `pasta`. False, after saying why, when they cannot be created.
inline bool criabase(const QString& pasta, bool demo, const QString& senha)
{
    const QString prefixo = pasta + QStringLiteral("/base");
    QDir().mkpath(pasta);
    try {
        criabancos(prefixo, QStringLiteral("1"), demo, senha);
        gravaconfigqcf(pasta, prefixo, senha, false);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return false;
    }
    return true;
}

// A control of a window, found by its name as the tests find it; the benchmark stops without it.
template <typename T>
T* controle(QWidget& janela, const char* nome)
{
    T* c = janela.findChild<T*>(QString::fromLatin1(nome));
    if (!c) {
        std::fprintf(stderr, "no control %s in %s; the benchmark stops\n", nome, qPrintable(janela.objectName()));
        std::exit(1);
    }
    return c;
}

// Sizes "recent,total" named by the environment variable `variavel`, else the defaults given.
inline std::pair<int, int> tamanhos(const char* variavel, int recentes, int total)
{
    const QStringList t = qEnvironmentVariable(variavel).split(QLatin1Char(','));
    return t.size() == 2 ? std::pair{t.at(0).toInt(), t.at(1).toInt()} : std::pair{recentes, total};
}

// The main database of company 1 under `pasta`, generated once and kept: the registers
// `cadastros`, then the rows of `blocos` (%1 the first row, %2 the end, %3 how many are recent) in
// blocks of 500,000, then the statistics of `indice`. Empty, after saying why, when it cannot be made.
inline QString geradados(const QString& pasta, const QString& senha, const char* cadastros, const char* blocos,
                         int recentes, int total, const char* indice, const char* linhas)
{
    const QString banco = caminhosbanco(pasta + QStringLiteral("/base"), QStringLiteral("1")).bdqhm;
    if (QFileInfo::exists(banco))
        return banco;
    if (!criabase(pasta, false, senha))
        return QString();
    QElapsedTimer t;
    t.start();
    isql(banco, senha, QString::fromLatin1(cadastros));
    for (int de = 0; de < total; de += 500000)
        isql(banco, senha, QString::fromLatin1(blocos).arg(de).arg(std::min(total, de + 500000)).arg(recentes));
    isql(banco, senha, QStringLiteral("SET STATISTICS INDEX %1; COMMIT;").arg(QString::fromLatin1(indice)));
    std::printf("%d %s (%d recent) generated in %.1f s (%s)\n", total, linhas, recentes, t.elapsed() / 1000.0,
                qPrintable(pasta));
    return banco;
}

}  // namespace benchsupport
