#pragma once
// Glasses prescriptions: the values offered for each lens box, the stored text, the check before storing
// and the values that fill the print template's tags.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace oculos {

// Each list begins with an empty entry.
QStringList esfericos();  // "+19,00" down to "-19,00" by 0,25; zero is "0,00"
QStringList cilindros();  // "0,00", then "-0,25" down to "-7,75"
QStringList eixos();      // "5°" to "180°" by 5°
QStringList adicoes();    // "0,00", then "+0,25" to "+5,00"
QStringList lentes();

struct Olho {
    QString esf, cil, eixo, dp;
};

struct Receita {
    Olho od, oe;
    QString adicao, lente, obs;
};

// The message that stops storing, empty when both spheres and both cylinders are given.
QString verifica(const Receita& r);
// The stored text: one line each, the remarks on their own lines.
QString texto(const Receita& r);
// Pairs (tag, value) in the order the template is filled; `data` is the city and date line, `carimbo`
// the four stamp lines.
QList<QPair<QString, QString>> marcas(const QString& paciente, const Receita& r, const QString& data,
                                      const QStringList& carimbo);

}  // namespace oculos
