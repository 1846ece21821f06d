#pragma once
// The printed receipt of one cash movement: the movement as the printout reads it, and the lines of
// the narrow receipt, the physician's fee receipt and the page layouts.
#include "platform/text/decimal.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace caixa {

struct Movimento {
    QString codigo, caixa, tpmov, nometpmov, mat, nomepac, medico, nomemedico, data, hora, docto, hist, usuario,
        tpdoc;
    text::Decimal valor, partemedica;
};
// The movement by its code (zero-filled to 7), with its till and type, which must exist, and its
// patient and professional where present. Throws db::DbError.
std::optional<Movimento> lemovimento(const QSqlDatabase& bd, const QString& codigo);

// The payment kind as the receipt prints it ("Dinheiro" ... "Outra forma de pagto."); empty otherwise.
QString formapagamento(const QString& tpdoc);

// What every receipt prints besides the movement: the company and the moment of printing.
struct Emissao {
    QString emprazao, empendereco, empbairro, empcidade, empuf, empcep, empfone, empcgc;
    QString data, hora;  // the workstation's date, the server's time
};

// The narrow receipt sent to the receipt printer's port, line by line (the first is character 15).
QStringList comprovante(const Movimento& m, const Emissao& e);

// The physician's fee receipt, from the group's fields.
struct Honorario {
    QString valor, medico, data, hora, paciente, historico;
};
QStringList comprovantehonorario(const Honorario& h, const Emissao& e);

// A line of the full-page receipt and its font.
struct LinhaRecibo {
    QString texto;
    double pontos = 11;
    bool negrito = false;
};
QList<LinhaRecibo> recibocompleto(const Movimento& m, const Emissao& e);

// The body of the page layout under the company name (Courier New 8).
QStringList recibopagina(const Movimento& m, const Emissao& e);

// The port of the narrow receipts: the first line of the file `impcaixa.txt` in `pasta`, else "COM4".
QString portarecibo(const QString& pasta);

}  // namespace caixa
