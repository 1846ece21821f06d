#pragma once
// The desktop routines: the single-instance guard, document opening, the text printer and the image
// server download. The routines that need no desktop come with them.
#include "foundation/regras/funcoes.h"

// True when another copy of the program runs; with `encerra`, ends this copy and raises the other.
bool jaexecutando(bool encerra);
// The name under which copies of the program find each other (the application title by default).
void definenomeinstancia(const QString& nome);
// Always true: nothing is tested before a text is sent to a printer port.
bool impressorapronta();
// Opens a file with the desktop's program for its type; the outcome is not reported.
void abredocumento(const QString& caminho);
// Downloads a file of the image server into "temp.pdf" in the working folder; throws on failure.
void baixaarquivoftp(const QString& arquivo);
