// Loaded before the C library in a test's child process: makes one write (or the flush) to one file
// fail as a full or failing disk does, so every step of an append can be made to fail in turn.
//   CLINICA_FALHA_NOME     the file's name (its last part)
//   CLINICA_FALHA_ESCRITA  the write to that file that fails, counted from 1
//   CLINICA_FALHA_METADE   with 1, that write takes half its bytes and the next one fails
//   CLINICA_FALHA_FSYNC    with 1, the first flush of that file fails
#include <dlfcn.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

int contadas;
int fsyncfalhou;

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

using pwrite_t = ssize_t (*)(int, const void*, size_t, off_t);

ssize_t escreve(const char* simbolo, int fd, const void* buf, size_t n, off_t at)
{
    pwrite_t real = reinterpret_cast<pwrite_t>(dlsym(RTLD_NEXT, simbolo));
    if (doarquivo(fd)) {
        const int alvo = atoi(getenv("CLINICA_FALHA_ESCRITA") ? getenv("CLINICA_FALHA_ESCRITA") : "0");
        const int metade = getenv("CLINICA_FALHA_METADE") && atoi(getenv("CLINICA_FALHA_METADE")) == 1;
        const int esta = ++contadas;
        if (metade && esta == alvo && n > 1)
            return real(fd, buf, n / 2, at);
        if (esta == alvo + metade) {
            errno = ENOSPC;
            return -1;
        }
    }
    return real(fd, buf, n, at);
}

}  // namespace

extern "C" {
ssize_t pwrite(int fd, const void* buf, size_t n, off_t at) { return escreve("pwrite", fd, buf, n, at); }
ssize_t pwrite64(int fd, const void* buf, size_t n, off_t at) { return escreve("pwrite64", fd, buf, n, at); }

int fsync(int fd)
{
    int (*real)(int) = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    if (!fsyncfalhou && getenv("CLINICA_FALHA_FSYNC") && atoi(getenv("CLINICA_FALHA_FSYNC")) == 1 && doarquivo(fd)) {
        fsyncfalhou = 1;
        errno = EIO;
        return -1;
    }
    return real(fd);
}
}  // extern "C"
