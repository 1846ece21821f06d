#pragma once
// Routines shared by the rules and the windows: fixed-width text, numbers, server time, audit trail.
// The desktop routines (instance guard, documents, printer, image server) are in foundation/funcoesestacao.h.
#include <QSqlDatabase>
#include <QString>
#include <optional>

// Fixed-width text and numbers. Numbers arrive as text with decimal comma and "." thousands;
// formatanumero, formataquantidade and minutosparahoras throw std::invalid_argument on a non-number.
// The text without the characters up to the blank (codes 0 to 32) at either end.
QString apara(const QString& texto);
QString zerosesquerda(const QString& texto, int largura);
QString espacos(int quantidade);
QString espacosesquerda(int quantidade, const QString& texto);
QString espacosdireita(const QString& texto, int largura);
QString centraliza(const QString& texto, int largura);
QString replica(const QString& texto, int quantidade);
QString formatanumero(const QString& numero, int casas);
QString formataquantidade(const QString& numero, int largura);
QString substitui(const QString& texto, const QString& novo, const QString& velho);
QString iifstr(bool condicao, const QString& a, const QString& b);
QString tiraacentos(const QString& texto);
QString iniciais(const QString& nome);
QString minutosparahoras(const QString& minutos);
QString nometemporario();
// The sex as printouts write it: "Feminino" for "F", "Masculino" for "M", nothing otherwise.
QString sexoimpresso(const QString& sexo);
// The message shown when a text that should hold a whole number does not.
QString inteiroinvalido(const QString& texto);

// Reads a number in the Brazilian form: decimal comma, "." only between groups of three digits
// ("1.234,5", "1234,5", "-0,5"); throws std::invalid_argument (numeroinvalido's text) otherwise,
// "12.5" and "abc" included.
double lenumero(const QString& texto);
// The same without throwing: nothing when the text is not such a number.
std::optional<double> lenumerovalido(const QString& texto);
// A whole number: digits with an optional sign, nothing else ("6,5" and "abc" give nothing).
std::optional<int> leinteiro(const QString& texto);
// The message shown when a text that should hold a number does not.
QString numeroinvalido(const QString& texto);
// Writes a number with `casas` decimals using ordinary rounding, decimal comma, optional grouping.
QString escrevenumero(double valor, int casas, bool agrupa, int digitosinteiros = 1);

// The database server's time "hh:mm"; also sets the session's datasis to the server's date.
QString horaservidor();
// One audit row, inside the caller's transaction when there is one.
void gravaauditoria(const QString& tipo, const QString& acao);
// The same on a connection of the caller's (a workstation's own), for `usuario`, at the server's time.
void gravaauditoria(const QSqlDatabase& bd, const QString& usuario, const QString& tipo, const QString& acao);
