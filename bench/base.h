#pragma once
// What every database benchmark sets up the same way: windows drawn off screen, the database
// server's user and password, and the databases of company 1 with their config.qcf in a folder.
#include "foundation/instalacao.h"
#include "foundation/regras/configqcf.h"

#include <QByteArray>
#include <QDir>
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

}  // namespace benchsupport
