#pragma once
// The usual-exams checklist: its fixed boxes in the order they are handed back, and the physician's
// own exam list (cdrespanexo, one row per professional).
#include <QList>
#include <QString>
#include <QStringList>

namespace examesusuais {

// One run of boxes under a heading. Boxes are named `letra` + 1, 2, ...; `ultimo`, when set, names
// the last box instead.
struct Grupo {
    QString area;       // captioned area
    QString subtitulo;  // sub-heading inside the area, or empty
    QChar letra;
    QStringList exames;
    QString ultimo;
};

// Every group in the order of the returned list; the prenatal group is the last.
const QList<Grupo>& grupos();
// The objectName of box `i` (0-based) of a group.
QString nomecaixa(const Grupo& g, int i);

// The physician's list as stored (empty without a row).
QString textoexames(const QString& usresp);
// The same, one exam per line.
QStringList leexames(const QString& usresp);
// The exams of a list text, one per line whatever its line breaks; a final line break adds none.
QStringList linhas(const QString& texto);
// Replaces the physician's list in one transaction, stored as the box gives it: a failure keeps the
// old list (db::DbError).
void gravaexames(const QString& usresp, const QString& texto);

}  // namespace examesusuais
