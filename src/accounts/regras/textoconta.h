#pragma once
// The text of a printout as its sheets write it: pieces, line ends, pitch changes and page ends, kept
// in order so the window can send them to a port, a file or the printer used as a text device, and
// the tests can read them back.
#include "platform/text/decimal.h"

#include <QString>
#include <vector>

class TextoConta {
public:
    enum class Tipo { Texto, FimLinha, Normal, Condensado };
    struct Passo {
        Tipo tipo;
        QString texto;
    };

    void escreve(const QString& texto);
    void linha(const QString& texto = QString());
    void fimlinha();
    // Pitch changes: characters 18 and 15 on a dot-matrix printer, font sizes on the text device.
    void normal();
    void condensado();
    // Character 12, on every output.
    void fimpagina();
    // A control character written whatever the output (the sheets that name one).
    void caractere(char codigo);
    // True when something visible stands on the page in progress: a sheet that starts a page of its
    // own ends this one first, and only then, so no page comes out blank.
    bool paginaemcurso() const;
    // True when anything visible was written at all.
    bool temtexto() const;

    const std::vector<Passo>& passos() const { return m_passos; }
    bool vazio() const { return m_passos.empty(); }
    // The text as a dot-matrix port receives it (CR LF line ends; pitch codes only with `codigos`).
    QString texto(bool codigos = true) const;
    // The lines of the text without control characters.
    QStringList linhas() const;

private:
    std::vector<Passo> m_passos;
};

// Amounts and quantities of the printouts, exact: formatanumero's masks ("###,###,#0.00" from width
// 5 on) and formataquantidade's ("#######0.00" for fractions and zero, "#######00" for whole
// numbers), right-aligned in `largura`, halves rounded up.
QString formatanumero(const text::Decimal& valor, int largura);
QString formataquantidade(const text::Decimal& valor, int largura);

// The amount of a printed line, quantity times value, in cents: rounded once, here, so that every
// sub-total and total adds the figures printed above it.
text::Decimal valorlinha(const text::Decimal& qtde, const text::Decimal& valor);
// A stored amount printed and added on a sheet, in cents.
text::Decimal centavos(const text::Decimal& valor);
