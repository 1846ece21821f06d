/*
 * Keeps a printout as an ordered list of steps, joining consecutive text into one step, and
 * renders the steps as port text or as plain lines. paginaemcurso and temtexto scan the text steps
 * for visible characters, with the character 12 written by fimpagina marking a page end. The
 * formatting helpers right-align the amounts and quantities the sheets print.
 */
#include "accounts/regras/textoconta.h"

#include "foundation/regras/funcoes.h"

#include <QStringList>
#include <algorithm>

void TextoConta::escreve(const QString& texto)
{
    // Empty text adds no step, so writing nothing leaves vazio true.
    if (texto.isEmpty())
        return;
    // A line written in several pieces stays one Texto step.
    if (!m_passos.empty() && m_passos.back().tipo == Tipo::Texto)
        m_passos.back().texto += texto;
    else
        m_passos.push_back({Tipo::Texto, texto});
}

void TextoConta::linha(const QString& texto)
{
    escreve(texto);
    fimlinha();
}

void TextoConta::fimlinha() { m_passos.push_back({Tipo::FimLinha, QString()}); }

void TextoConta::normal() { m_passos.push_back({Tipo::Normal, QString()}); }

void TextoConta::condensado() { m_passos.push_back({Tipo::Condensado, QString()}); }

// The page end is text rather than a step of its own, so every output receives it unchanged.
void TextoConta::fimpagina() { caractere(12); }

void TextoConta::caractere(char codigo) { escreve(QString(QChar(codigo))); }

namespace {

// Spaces, control characters and DEL do not count as visible.
bool visivel(QChar c) { return !c.isSpace() && c.unicode() >= 32 && c.unicode() != 127; }

}  // namespace

bool TextoConta::paginaemcurso() const
{
    // Scanning back from the end, a visible character met before any character 12 means the page
    // holds something; for "A", line end, "\f  " the result is false, for "\f", "B" it is true.
    for (auto p = m_passos.rbegin(); p != m_passos.rend(); ++p) {
        if (p->tipo != Tipo::Texto)
            continue;
        for (qsizetype i = p->texto.size() - 1; i >= 0; --i) {
            if (p->texto.at(i).unicode() == 12)
                return false;
            if (visivel(p->texto.at(i)))
                return true;
        }
    }
    return false;
}

bool TextoConta::temtexto() const
{
    for (const Passo& p : m_passos)
        if (p.tipo == Tipo::Texto && std::any_of(p.texto.cbegin(), p.texto.cend(), visivel))
            return true;
    return false;
}

QString TextoConta::texto(bool codigos) const
{
    QString r;
    for (const Passo& p : m_passos) {
        switch (p.tipo) {
        case Tipo::Texto:
            r += p.texto;
            break;
        case Tipo::FimLinha:
            r += QStringLiteral("\r\n");
            break;
        case Tipo::Normal:
            if (codigos)
                r += QChar(18);
            break;
        case Tipo::Condensado:
            if (codigos)
                r += QChar(15);
            break;
        }
    }
    return r;
}

QStringList TextoConta::linhas() const
{
    QString t = texto(false);
    // Texto(false) already omits the pitch steps, but caractere can write these codes as text, so
    // they are removed here too.
    t.remove(QChar(15));
    t.remove(QChar(18));
    t.remove(QChar(12));
    QStringList l = t.split(QStringLiteral("\r\n"));
    // The final CR LF leaves an empty last piece, which is dropped.
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

QString formatanumero(const text::Decimal& valor, int largura)
{
    QString r;
    if (largura <= 0)
        r = valor.format(0, true, 0);
    else if (largura <= 4)
        r = valor.format(largura, true, 1);
    else
        r = valor.format(2, true, 1);
    // A result shorter than the width is padded on the left: 6 characters in width 10 get 4
    // spaces; a longer one is kept whole.
    return r.size() < largura ? espacos(largura - int(r.size())) + r : r;
}

QString formataquantidade(const text::Decimal& valor, int largura)
{
    // Fractions and zero print two decimals; other whole numbers print none.
    const QString r = (!valor.isWhole() || valor.isZero()) ? valor.format(2, false, 1) : valor.format(0, false, 2);
    return r.size() < largura ? espacos(largura - int(r.size())) + r : r;
}

text::Decimal valorlinha(const text::Decimal& qtde, const text::Decimal& valor) { return centavos(qtde * valor); }

text::Decimal centavos(const text::Decimal& valor) { return valor.rounded(2); }
