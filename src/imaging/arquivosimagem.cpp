/*
 * Reads and writes the frame and export JPEG files at the paths given by arquivoquadro and
 * arquivoexportado. Both writers go through gravaarquivo, which creates the parent folder and then
 * writes through QSaveFile. The target file is therefore replaced only on commit.
 */
#include "imaging/arquivosimagem.h"

#include "imaging/regras/imagemvideo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// A whole file or none: a reader never finds half a frame.
bool gravaarquivo(const QString& caminho, const QByteArray& bytes)
{
    const QString pasta = QFileInfo(caminho).path();
    if (!pasta.isEmpty() && !QDir().mkpath(pasta))
        return false;
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // A short write returns before commit, and QSaveFile then drops its temporary file when it
    // goes out of scope. Any older file at that path is left as it was.
    if (f.write(bytes) != bytes.size())
        return false;
    return f.commit();
}

}  // namespace

bool gravaquadro(const QString& requisicao, const QString& exame, int n, const QByteArray& jpeg)
{
    return gravaarquivo(arquivoquadro(requisicao, exame, n), jpeg);
}

QByteArray lequadro(const QString& requisicao, const QString& exame, int n)
{
    QFile f(arquivoquadro(requisicao, exame, n));
    // Any open failure, including a missing file, gives an empty array, so callers cannot tell an
    // unreadable file from an absent one.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool exportaimagem(int n, const QString& exame, const QByteArray& jpeg)
{
    return gravaarquivo(arquivoexportado(n, exame), jpeg);
}
