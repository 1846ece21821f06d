// Loaded before the C library in a test's child process: makes one write (or a flush) to one file
// fail as a full or failing disk does, so every step of an append can be made to fail in turn; or
// stops the process at one of them, so the test can kill it there, as a workstation switched off.
//   CLINICA_FALHA_NOME          the file's name (its last part)
//   CLINICA_FALHA_ESCRITA       the write to that file that fails, counted from 1
//   CLINICA_FALHA_METADE        with 1, that write takes half its bytes and the next one fails
//   CLINICA_FALHA_FSYNC         the flush (fsync or fdatasync) of that file that fails, counted from 1
//   CLINICA_FALHA_PARA          the write to that file before which the process stops
//   CLINICA_FALHA_PARA_METADE   with 1, that write takes half its bytes before the process stops
//   CLINICA_FALHA_PARA_FSYNC    the flush of that file before which the process stops
// A process that stops says "PARADO" on its standard error and waits to be killed.
#include <dlfcn.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

int contadas;
int descargas;

int numero(const char* nome)
{
    const char* v = getenv(nome);
    return v ? atoi(v) : 0;
}

int doarquivo(int fd)
{
    const char* nome = getenv("CLINICA_FALHA_NOME");
    char link[64], alvo[4096];
    if (!nome)
        return 0;
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, alvo, sizeof alvo - 1);
    if (n <= 0)
        return 0;
    alvo[n] = '\0';
    const char* barra = strrchr(alvo, '/');
    return strcmp(barra ? barra + 1 : alvo, nome) == 0;
}

[[noreturn]] void para()
{
    static const char aviso[] = "\nPARADO\n";
    if (write(2, aviso, sizeof aviso - 1) < 0) {
        // The test waits for the word: without it, its own time limit ends the case.
    }
    for (;;)
        pause();
}

using pwrite_t = ssize_t (*)(int, const void*, size_t, off_t);

ssize_t escreve(const char* simbolo, int fd, const void* buf, size_t n, off_t at)
{
    pwrite_t real = reinterpret_cast<pwrite_t>(dlsym(RTLD_NEXT, simbolo));
    if (doarquivo(fd)) {
        const int alvo = numero("CLINICA_FALHA_ESCRITA");
        const int metade = numero("CLINICA_FALHA_METADE") == 1;
        const int esta = ++contadas;
        if (esta == numero("CLINICA_FALHA_PARA")) {
            if (numero("CLINICA_FALHA_PARA_METADE") == 1 && n > 1)
                real(fd, buf, n / 2, at);
            para();
        }
        if (metade && esta == alvo && n > 1)
            return real(fd, buf, n / 2, at);
        if (alvo > 0 && esta == alvo + metade) {
            errno = ENOSPC;
            return -1;
        }
    }
    return real(fd, buf, n, at);
}

int descarrega(const char* simbolo, int fd)
{
    int (*real)(int) = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, simbolo));
    if (doarquivo(fd)) {
        const int esta = ++descargas;
        if (esta == numero("CLINICA_FALHA_PARA_FSYNC"))
            para();
        if (esta == numero("CLINICA_FALHA_FSYNC")) {
            errno = EIO;
            return -1;
        }
    }
    return real(fd);
}

}  // namespace

extern "C" {
ssize_t pwrite(int fd, const void* buf, size_t n, off_t at) { return escreve("pwrite", fd, buf, n, at); }
ssize_t pwrite64(int fd, const void* buf, size_t n, off_t at) { return escreve("pwrite64", fd, buf, n, at); }
int fsync(int fd) { return descarrega("fsync", fd); }
int fdatasync(int fd) { return descarrega("fdatasync", fd); }
}  // extern "C"
