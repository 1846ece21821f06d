#pragma once
// The image files a capture leaves in the working folder: every grabbed frame under "videos" (read back
// by the recovery of the captured images window) and the exported images of a record.
#include <QByteArray>
#include <QString>

// Writes frame n of a requisition's exam to its file under "videos" (created when missing), replacing
// the file of an earlier capture with the same number. False when it cannot be written.
bool gravaquadro(const QString& requisicao, const QString& exame, int n, const QByteArray& jpeg);
// The bytes of frame n; empty when there is no such file.
QByteArray lequadro(const QString& requisicao, const QString& exame, int n);
// Writes the image of place n to its export file, replacing an older one. False when it cannot be written.
bool exportaimagem(int n, const QString& exame, const QByteArray& jpeg);
