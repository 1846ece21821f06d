#pragma once
// Shared libraries loaded when they are first needed rather than at start-up: the transfers, the
// camera and the Paradox tables bring long chains of libraries that the login window never uses.
#include <QString>
#include <QStringList>

namespace os {

// A library opened by its file name (a soname, searched as the system searches, or a path) and kept
// open for the rest of the program. Its functions are looked up by name; erro() tells, in words for
// the user, what could not be loaded or found.
class Biblioteca {
public:
    // `uso` names what the library is for ("transferências FTP e email").
    Biblioteca(const QString& arquivo, const QString& uso);

    template <class F>
    void resolve(F& funcao, const char* nome)
    {
        funcao = reinterpret_cast<F>(simbolo(nome));
    }
    // Empty when the library opened and every function asked of it was found.
    QString erro() const;

private:
    void* simbolo(const char* nome);
    void* m_h = nullptr;
    QString m_arquivo, m_uso, m_erroAbertura;
    QStringList m_faltam;
};

// A table of functions `T` from one library and, when not all could be had, why (see carrega).
template <class T>
struct Carga {
    T f{};
    QString erro;
};

// Opens `arquivo` and fills a table `T` with resolve(Biblioteca&, T&).
template <class T, class Resolve>
Carga<T> carrega(const QString& arquivo, const QString& uso, Resolve resolve)
{
    Carga<T> c;
    Biblioteca lib(arquivo, uso);
    resolve(lib, c.f);
    c.erro = lib.erro();
    return c;
}

// The path of one of the program's own modules (`nome` without "lib" and ".so"): beside an installed
// program in ../lib/clinica, else in the build tree it was built in; CLINICA_MODULOS, when set, is
// searched first. The build tree's path when none is found (its load then tells what is missing).
QString caminhoDoModulo(const QString& nome);

}  // namespace os
