/*
 * Shared helpers for fixed-width printing, Brazilian number text and the audit trail. Numbers are
 * read against lenumerovalido's pattern and written by escrevenumero. Its rounding, arredonda,
 * works on the decimal digits of the value as printed, not on its binary form. formatanumero and
 * formataquantidade chain the two. Server time comes through the data module, and horaservidor
 * refreshes the session's datasis, which gravaauditoria inherits.
 */
#include "foundation/regras/funcoes.h"

#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cmath>
#include <stdexcept>

QString apara(const QString& texto)
{
    // Every character up to the blank goes at both ends (print codes 15 and 18 too); a no-break
    // space stays, as any other character above the blank.
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && texto.at(inicio).unicode() <= ' ')
        ++inicio;
    while (fim > inicio && texto.at(fim - 1).unicode() <= ' ')
        --fim;
    return texto.mid(inicio, fim - inicio);
}

QString zerosesquerda(const QString& texto, int largura)
{
    const QString t = apara(texto);
    // A text as wide or wider is returned whole, never cut: zerosesquerda("12345", 3) gives
    // "12345".
    if (t.size() >= largura)
        return t;
    return QString(largura - t.size(), QLatin1Char('0')) + t;
}

QString espacos(int quantidade) { return quantidade > 0 ? QString(quantidade, QLatin1Char(' ')) : QString(); }

QString espacosesquerda(int quantidade, const QString& texto) { return espacos(quantidade) + texto; }

QString espacosdireita(const QString& texto, int largura)
{
    QString t = apara(texto);
    // Padding goes to 70 columns whatever largura is, then the result is cut to largura; a
    // negative largura gives the empty text.
    if (t.size() < 70)
        t += espacos(70 - int(t.size()));
    return t.left(qMax(0, largura));
}

QString centraliza(const QString& texto, int largura)
{
    if (texto.size() >= largura)
        return texto;
    // Example "ab" in 7: k = 2 gives 6 characters, so one blank is added at the right to reach 7.
    const int k = (largura - int(texto.size())) / 2;
    QString r = espacos(k) + texto + espacos(k);
    if (r.size() == largura - 1)
        r += QLatin1Char(' ');
    return r;
}

QString replica(const QString& texto, int quantidade)
{
    // A negative count returns the text once; zero gives the empty text.
    if (quantidade < 0)
        return texto;
    return texto.repeated(quantidade);
}

std::optional<double> lenumerovalido(const QString& texto)
{
    // Brazilian form only: digits in groups of three after each "." and a decimal ",". A "." that
    // does not start a group of three ("12.5") is refused, never read as 125 nor as 12,5.
    static const QRegularExpression forma(QStringLiteral("^[+-]?(?:(?:\\d{1,3}(?:\\.\\d{3})+|\\d+)(?:,\\d*)?|,\\d+)$"));
    QString t = texto.trimmed();
    if (!forma.match(t).hasMatch())
        return std::nullopt;
    // Example "1.234,5": the dots go and the comma becomes a point, "1234.5"; ",5" reads 0.5 and
    // "12," reads 12.
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    // A digit string too long for a double overflows to infinity and is refused here.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

double lenumero(const QString& texto)
{
    const std::optional<double> v = lenumerovalido(texto);
    if (!v)
        throw std::invalid_argument(numeroinvalido(texto).toStdString());
    return *v;
}

std::optional<int> leinteiro(const QString& texto)
{
    static const QRegularExpression forma(QStringLiteral("^[+-]?\\d+$"));
    const QString t = texto.trimmed();
    if (!forma.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int v = t.toInt(&ok);
    // toInt fails beyond the int range, so "99999999999" gives nothing rather than a wrapped
    // number.
    if (!ok)
        return std::nullopt;
    return v;
}

QString numeroinvalido(const QString& texto)
{
    return QStringLiteral("'%1' is not a valid floating point value").arg(texto);
}

// Rounds |valor| to `casas` decimals on its 15 significant digits (as the value is written), half up.
static void arredonda(double valor, int casas, QString& inteiro, QString& fracao)
{
    // Fourteen digits after the point give 15 significant digits: 2.675 is written
    // "2.67500000000000e+00", not its binary neighbour below.
    const QString e = QString::number(std::fabs(valor), 'e', 14);  // d.dddddddddddddde±XX
    const int pe = int(e.indexOf(QLatin1Char('e')));
    QString digitos = e.left(pe);
    digitos.remove(QLatin1Char('.'));
    const int expoente = e.mid(pe + 1).toInt();
    // digitos = d1..d15, value = 0.d1d2... x 10^(expoente+1)
    const int pontoAntes = expoente + 1;  // digits before the decimal point
    QString todos;                        // digits with the point implied at position `pos`
    int pos;
    if (pontoAntes <= 0) {
        // Example 0.004: the exponent is -3, so two zeros go before the digits and the point sits
        // before all of them. At 2 places the digit at corte is 4, giving 0,00.
        todos = QString(-pontoAntes, QLatin1Char('0')) + digitos;
        pos = 0;
    } else {
        todos = digitos;
        if (todos.size() < pontoAntes)
            todos += QString(pontoAntes - todos.size(), QLatin1Char('0'));
        pos = pontoAntes;
    }
    const int corte = pos + casas;
    if (todos.size() < corte + 1)
        todos += QString(corte + 1 - todos.size(), QLatin1Char('0'));
    // Example 2.675 at 2 places: pos 1, corte 3, and the digit there is '5', so it rounds up.
    // mantidos "0267" becomes "0268": inteiro "2", fracao "68".
    const bool sobe = todos.at(corte).digitValue() >= 5;
    QString mantidos = QStringLiteral("0") + todos.left(corte);  // leading 0 absorbs a carry
    if (sobe) {
        int i = int(mantidos.size()) - 1;
        while (i >= 0) {
            const int d = mantidos.at(i).digitValue() + 1;
            if (d < 10) {
                mantidos[i] = QChar(u'0' + d);
                break;
            }
            mantidos[i] = QLatin1Char('0');
            --i;
        }
    }
    inteiro = mantidos.left(pos + 1);
    fracao = mantidos.mid(pos + 1);
    while (inteiro.size() > 1 && inteiro.at(0) == QLatin1Char('0'))
        inteiro.remove(0, 1);
    if (inteiro.isEmpty())
        inteiro = QStringLiteral("0");
}

QString escrevenumero(double valor, int casas, bool agrupa, int digitosinteiros)
{
    QString inteiro, fracao;
    arredonda(valor, casas, inteiro, fracao);
    // With digitosinteiros 0 a lone zero is dropped: 0.5 at 2 places is ",50".
    if (inteiro == QLatin1String("0") && digitosinteiros == 0)
        inteiro.clear();
    while (inteiro.size() < digitosinteiros)
        inteiro.prepend(QLatin1Char('0'));
    if (agrupa) {
        // A dot every three digits from the right: "1234567" becomes "1.234.567".
        for (int i = int(inteiro.size()) - 3; i > 0; i -= 3)
            inteiro.insert(i, QLatin1Char('.'));
    }
    QString r = inteiro;
    if (casas > 0)
        r += QLatin1Char(',') + fracao;
    // A negative value that rounds to all zeros gets no sign: -0.001 at 2 places is "0,00".
    const bool zero = !(inteiro.contains(QRegularExpression(QStringLiteral("[1-9]"))) ||
                        fracao.contains(QRegularExpression(QStringLiteral("[1-9]"))));
    if (valor < 0 && !zero)
        r.prepend(QLatin1Char('-'));
    return r;
}

QString formatanumero(const QString& numero, int casas)
{
    const double v = lenumero(numero);
    QString r;
    if (casas <= 0)
        r = escrevenumero(v, 0, true, 0);  // "###,###,##": zero gives the empty text
    else if (casas == 1)
        r = escrevenumero(v, 1, true, 1);
    else if (casas <= 4)
        r = escrevenumero(v, casas, true, 1);
    else
        r = escrevenumero(v, 2, true, 1);
    // More than 4 decimals fell back to 2 above. The text is left-padded with blanks to `casas`
    // characters, and a longer one is kept whole.
    r = apara(r);
    if (r.size() < casas)
        r = espacos(casas - int(r.size())) + r;
    return r;
}

QString formataquantidade(const QString& numero, int largura)
{
    const double v = lenumero(numero);
    QString r;
    // A whole non-zero amount gets no decimals but at least two digits ("5" gives "05"). A
    // fraction or zero gets two decimals ("2,5" gives "2,50", "0" gives "0,00").
    if (v != std::trunc(v) || v == 0)
        r = escrevenumero(v, 2, false, 1);
    else
        r = escrevenumero(v, 0, false, 2);
    if (r.size() < largura)
        r = espacos(largura - int(r.size())) + r;
    return r;
}

QString substitui(const QString& texto, const QString& novo, const QString& velho)
{
    if (novo == velho || velho.isEmpty())
        return texto;
    // When novo holds velho, the restarting loop below would find velho again forever, so a single
    // replace pass is made.
    if (novo.contains(velho)) {
        QString r = texto;
        return r.replace(velho, novo);
    }
    QString r = texto;
    // Each replacement restarts from the beginning, so joined pieces are replaced too. The cap only
    // guards against texts that would never settle.
    qsizetype i = r.indexOf(velho);
    for (int voltas = 0; i >= 0 && voltas < 1000000; ++voltas) {
        r.replace(i, velho.size(), novo);
        i = r.indexOf(velho);
    }
    return r;
}

QString iifstr(bool condicao, const QString& a, const QString& b) { return condicao ? a : b; }

QString tiraacentos(const QString& texto)
{
    static const QString de = QStringLiteral("ÀÁÂÃÄÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜàáâãäçèéêëìíîïñòóôõöùúûüº¡?");
    static const QString para = QStringLiteral("AAAAACEEEEIIIINOOOOOUUUUaaaaaceeeeiiiinooooouuuuOAA");
    QString t = apara(texto);
    for (auto& c : t) {
        // Mapping by position: the character at index i of `de` becomes the one at index i of
        // `para`, so both must keep the same length.
        const qsizetype i = de.indexOf(c);
        if (i >= 0)
            c = para.at(i);
    }
    t = apara(t);
    // Removing these signs can leave blanks at the ends, hence the last apara.
    for (QChar c : QStringLiteral("-!@#$%&*()_+=/\\|.,ª"))
        t.remove(c);
    return apara(t);
}

QString iniciais(const QString& nome)
{
    // The split skips empty pieces, so repeated blanks give no initial: "Ana  Maria Silva" gives
    // "AMS".
    const QString t = apara(nome) + QLatin1Char(' ');
    QString r;
    for (const QString& palavra : t.split(QLatin1Char(' ')))
        if (!palavra.isEmpty())
            r += palavra.at(0);
    return apara(r);
}

QString minutosparahoras(const QString& minutos)
{
    bool ok = false;
    const qlonglong m = minutos.trimmed().toLongLong(&ok);
    if (!ok)
        throw std::invalid_argument(("'" + minutos + "' is not a valid integer").toStdString());
    const double h = double(m) / 60.0;
    // Example "90": 1.5 is written "1,5", and 0.5 times 60 rounds to 30, giving "1:30". "120" has
    // no comma and gives "2:00".
    QString s = QString::number(h, 'g', 15);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    const qsizetype virgula = s.indexOf(QLatin1Char(','));
    if (virgula < 0)
        return s + QStringLiteral(":00");
    const QString inteiro = s.left(virgula);
    const double fracao = QString(QStringLiteral("0.") + s.mid(virgula + 1, 9)).toDouble();
    const int mins = int(std::lround(fracao * 60.0));
    return inteiro + (mins < 10 ? QStringLiteral(":0") : QStringLiteral(":")) + QString::number(mins);
}

QString nometemporario()
{
    const QDateTime agora = QDateTime::currentDateTime();
    // Day, month, hour and minute, then seconds after a dot; two calls within the same second give
    // the same name.
    return agora.toString(QStringLiteral("ddMMhhmm.ss"));
}

QString inteiroinvalido(const QString& texto) { return QStringLiteral("'%1' is not a valid integer value").arg(texto); }

QString horaservidor()
{
    const QDateTime agora = DM().dataservidor();
    // The session's date follows the server's clock, not the workstation's.
    sessao().datasis = text::dateText(agora.date());
    return text::timeText(agora.time());
}

namespace {
void insereauditoria(const QSqlDatabase& bd, const QString& usuario, const QString& hora, const QString& tipo,
                     const QString& acao)
{
    // The type is cut to 19 characters and the action to 200 before binding.
    db::execute(bd,
                QStringLiteral(" insert into cAdaudit (aud_usuario,aud_hora,aud_tipo,aud_acao) "
                               " values (:usu,:hr,:tipo,:acao)"),
                {{QStringLiteral("usu"), usuario},
                 {QStringLiteral("hr"), hora},
                 {QStringLiteral("tipo"), tipo.left(19)},
                 {QStringLiteral("acao"), acao.left(200)}});
}
}  // namespace

void gravaauditoria(const QString& tipo, const QString& acao)
{
    const QString hora = horaservidor();
    // Same connection as DM().bdqhm(), so a transaction the caller opened there, as escala::grava
    // does, covers this row.
    insereauditoria(DM().bdqhm(), sessao().uscodigo, hora, tipo, acao);
}

void gravaauditoria(const QSqlDatabase& bd, const QString& usuario, const QString& tipo, const QString& acao)
{
    // The clock is read through the caller's connection, and the session's datasis is left as it
    // was. Only the time of day reaches aud_hora.
    const QDateTime agora = db::scalar(bd, QStringLiteral("select current_timestamp from rdb$database")).toDateTime();
    insereauditoria(bd, usuario, text::timeText(agora.time()), tipo, acao);
}

QString sexoimpresso(const QString& sexo)
{
    // Exact uppercase matches only; "f" or " F" gives the empty text.
    if (sexo == QLatin1String("F"))
        return QStringLiteral("Feminino");
    if (sexo == QLatin1String("M"))
        return QStringLiteral("Masculino");
    return QString();
}
