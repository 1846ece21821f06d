/*
 * Wraps dlopen and dlsym so a library is loaded on demand and all its problems end up in one
 * message. The constructor records why opening failed, each lookup records the names it did not
 * find, and erro() turns either record into text for the user. caminhoDoModulo finds a module's
 * file by trying folders in order.
 */
#include "platform/os/biblioteca.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace os {

Biblioteca::Biblioteca(const QString& arquivo, const QString& uso) : m_arquivo(arquivo), m_uso(uso)
{
    // Its own symbols stay its own: a library loaded later cannot be bound to them by accident.
    m_h = dlopen(QFile::encodeName(arquivo).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_h) {
        const char* e = dlerror();
        m_erroAbertura = e ? QString::fromLocal8Bit(e) : QStringLiteral("arquivo não encontrado");
    }
}

void* Biblioteca::simbolo(const char* nome)
{
    // Without a handle nothing is added to the missing names, so erro() reports only the opening
    // failure.
    if (!m_h)
        return nullptr;
    // Clears any pending error before the lookup.
    dlerror();
    void* p = dlsym(m_h, nome);
    if (!p)
        m_faltam << QString::fromLatin1(nome);
    return p;
}

QString Biblioteca::erro() const
{
    if (!m_h)
        return QStringLiteral("Não foi possível carregar %1 (%2): %3").arg(m_arquivo, m_uso, m_erroAbertura);
    if (!m_faltam.isEmpty())
        return QStringLiteral("A biblioteca %1 (%2) não tem as funções %3")
            .arg(m_arquivo, m_uso, m_faltam.join(QStringLiteral(", ")));
    return QString();
}

QString caminhoDoModulo(const QString& nome)
{
    const QString arquivo = QStringLiteral("lib%1.so").arg(nome);
    QStringList pastas;
    // The folders are colon-separated and empty entries are skipped, so "a::b" searches a, then b.
    const QString env = qEnvironmentVariable("CLINICA_MODULOS");
    if (!env.isEmpty())
        pastas += env.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (QCoreApplication::instance())
        pastas << QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/clinica");
    const QString doBuild = QStringLiteral(CLINICA_MODULOS_BUILD);
    pastas << doBuild;
    for (const QString& p : pastas) {
        const QFileInfo f(QDir(p), arquivo);
        if (f.isFile())
            return f.absoluteFilePath();
    }
    // When no folder holds the file, the build-tree path is returned anyway, and dlopen's own
    // message later names it.
    return QDir(doBuild).filePath(arquivo);
}

}  // namespace os
