// Loaded before the C library in a test's child process: makes writes, flushes, reads or cuts of one
// file fail as a full or failing disk does, so every step of an append (and of its undo) can be made
// to fail in turn; or stops the process at one of them, so the test can kill it there, as a
// workstation switched off.
//   CLINICA_FALHA_NOME          the file's name (its last part; a shell pattern: "T.DB.*.tmp")
//   CLINICA_FALHA_ESCRITA       the writes to that file that fail, counted from 1 ("3" or "3,5")
//   CLINICA_FALHA_METADE        with 1, the first of those takes half its bytes and the next one fails
//   CLINICA_FALHA_FSYNC         the flushes (fsync or fdatasync) of that file that fail, counted from 1
//   CLINICA_FALHA_LEITURA       the reads (pread) of that file that fail, counted from 1
//   CLINICA_FALHA_TRUNCA        the cuts (ftruncate) of that file that fail, counted from 1
//   CLINICA_FALHA_PARA          the write to that file before which the process stops
//   CLINICA_FALHA_PARA_METADE   with 1, that write takes half its bytes before the process stops
//   CLINICA_FALHA_PARA_FSYNC    the flush of that file before which the process stops
// A process that stops says "PARADO" on its standard error and waits to be killed.
#include <dlfcn.h>
#include <errno.h>
#include <fnmatch.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

int contadas;
int descargas;
int leituras;
int cortes;

// The number in `nome`, or the first of its list.
int numero(const char* nome)
{
    const char* v = getenv(nome);
    return v ? atoi(v) : 0;
}

// Whether `n` is among the comma-separated numbers of `nome`.
int entre(const char* nome, int n)
{
    const char* v = getenv(nome);
    while (v && *v) {
        char* fim = nullptr;
        const long k = strtol(v, &fim, 10);
        if (fim == v)
            return 0;
        if (k == n && n > 0)
            return 1;
        v = *fim == ',' ? fim + 1 : fim;
    }
    return 0;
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
    return fnmatch(nome, barra ? barra + 1 : alvo, 0) == 0;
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
        const int alvo = numero("CLINICA_FALHA_ESCRITA");  // the first listed
        const int metade = numero("CLINICA_FALHA_METADE") == 1;
        const int esta = ++contadas;
        if (esta == numero("CLINICA_FALHA_PARA")) {
            if (numero("CLINICA_FALHA_PARA_METADE") == 1 && n > 1)
                real(fd, buf, n / 2, at);
            para();
        }
        if (metade && esta == alvo && n > 1)
            return real(fd, buf, n / 2, at);
        if ((metade && esta == alvo + 1) || (!(metade && esta == alvo) && entre("CLINICA_FALHA_ESCRITA", esta))) {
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
        if (entre("CLINICA_FALHA_FSYNC", esta)) {
            errno = EIO;
            return -1;
        }
    }
    return real(fd);
}

using pread_t = ssize_t (*)(int, void*, size_t, off_t);

ssize_t le(const char* simbolo, int fd, void* buf, size_t n, off_t at)
{
    pread_t real = reinterpret_cast<pread_t>(dlsym(RTLD_NEXT, simbolo));
    if (doarquivo(fd) && entre("CLINICA_FALHA_LEITURA", ++leituras)) {
        errno = EIO;
        return -1;
    }
    return real(fd, buf, n, at);
}

int corta(const char* simbolo, int fd, off_t tamanho)
{
    int (*real)(int, off_t) = reinterpret_cast<int (*)(int, off_t)>(dlsym(RTLD_NEXT, simbolo));
    if (doarquivo(fd) && entre("CLINICA_FALHA_TRUNCA", ++cortes)) {
        errno = EIO;
        return -1;
    }
    return real(fd, tamanho);
}

}  // namespace

extern "C" {
ssize_t pwrite(int fd, const void* buf, size_t n, off_t at) { return escreve("pwrite", fd, buf, n, at); }
ssize_t pwrite64(int fd, const void* buf, size_t n, off_t at) { return escreve("pwrite64", fd, buf, n, at); }
int fsync(int fd) { return descarrega("fsync", fd); }
int fdatasync(int fd) { return descarrega("fdatasync", fd); }
ssize_t pread(int fd, void* buf, size_t n, off_t at) { return le("pread", fd, buf, n, at); }
ssize_t pread64(int fd, void* buf, size_t n, off_t at) { return le("pread64", fd, buf, n, at); }
int ftruncate(int fd, off_t tamanho) { return corta("ftruncate", fd, tamanho); }
int ftruncate64(int fd, off_t tamanho) { return corta("ftruncate64", fd, tamanho); }
}  // extern "C"
