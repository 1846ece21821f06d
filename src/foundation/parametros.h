#pragma once
// The parameter row `cadprm`: its copy into the session and the prescription print settings.
#include <QString>
#include <functional>

// The prescription printer settings, loaded with the parameters.
struct ImpressaoReceita {
    int lini = 0, espaconome = 0, qtmargem = 0, lnometexto = 0, ltextocarimbo = 0, espacocarimbo = 0, espacodata = 0,
        ldatacarimbo = 0;
    QString fonte;
    int recregmargem = 0, recreglinha = 0, tamfonterec = 0, recregmargemv = 0, recreglinhav = 0;
};
ImpressaoReceita& impressao();

// "select <every column but the logo, the consulting-room scale and the discount> from cadprm".
QString sqlparametros();

// A column of the row being copied ("" when there is no row).
using ColunaParametro = std::function<QString(const QString& coluna)>;

// Copies the row into the session and the print settings. The parameter window's close also copies
// the columns only it copies, and trims the consultation codes.
void copiaparametros(const ColunaParametro& coluna, bool dajanela);

// Reads the row and copies it; false when the table has no row (everything is then emptied).
bool carregaparametros(bool dajanela, QString* escala = nullptr);
