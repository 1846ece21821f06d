// Libraries opened on first use: a library or a function that is missing is told in words, never a crash.
#include "platform/os/biblioteca.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

// A library that cannot be loaded leaves the pointer null, and erro() starts with the file name
// and, in brackets, the purpose given as the second argument, then a colon and further text.
TEST(Biblioteca, TellsAMissingLibraryOrFunctionAndResolvesThePresentOnes)
{
    {
        os::Biblioteca lib(QStringLiteral("libclinica_ausente.so.9"), QStringLiteral("tabelas de teste"));
        size_t (*f)(const char*) = nullptr;
        lib.resolve(f, "strlen");
        EXPECT_EQ(f, nullptr);
        EXPECT_TRUE(lib.erro().startsWith(
            QStringLiteral("Não foi possível carregar libclinica_ausente.so.9 (tabelas de teste): ")))
            << lib.erro().toStdString();
    }
    {
        os::Biblioteca lib(QStringLiteral("libc.so.6"), QStringLiteral("texto"));
        size_t (*tamanho)(const char*) = nullptr;
        void (*nenhuma)() = nullptr;
        lib.resolve(tamanho, "strlen");
        // With a library that loads but lacks one symbol, the present function still resolves and
        // erro() names only the absent one.
        lib.resolve(nenhuma, "clinica_funcao_ausente");
        ASSERT_NE(tamanho, nullptr);
        EXPECT_EQ(tamanho("quatro"), 6u);
        EXPECT_EQ(nenhuma, nullptr);
        EXPECT_EQ(lib.erro(), QStringLiteral("A biblioteca libc.so.6 (texto) não tem as funções clinica_funcao_ausente"));
    }
    // When every asked function is found, erro() stays empty.
    os::Biblioteca lib(QStringLiteral("libc.so.6"), QStringLiteral("texto"));
    size_t (*tamanho)(const char*) = nullptr;
    lib.resolve(tamanho, "strlen");
    EXPECT_TRUE(lib.erro().isEmpty());
}

TEST(Biblioteca, AModuleIsTakenFromTheFolderNamedFirst)
{
    QTemporaryDir pasta;
    {
        QFile f(pasta.filePath(QStringLiteral("libclinica_exemplo.so")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // CLINICA_MODULOS is searched for the module's file. An empty file is enough for the lookup,
    // which returns its absolute path.
    qputenv("CLINICA_MODULOS", QFile::encodeName(pasta.path()));
    EXPECT_EQ(os::caminhoDoModulo(QStringLiteral("clinica_exemplo")),
              QDir(pasta.path()).absoluteFilePath(QStringLiteral("libclinica_exemplo.so")));
    // With the variable gone, the temporary folder is no longer searched.
    qunsetenv("CLINICA_MODULOS");
    // Found nowhere: the build tree's path, whose load then tells the user what is missing.
    EXPECT_TRUE(os::caminhoDoModulo(QStringLiteral("clinica_exemplo")).endsWith(QStringLiteral("/lib/clinica/libclinica_exemplo.so")));
}
