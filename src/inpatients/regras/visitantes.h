#pragma once
// The visitors of a stay: who is present now (the stay's pc_visitante, one visitor a line), each
// entry kept in cdvisitante, a stay's entries and the entries of a period as printed.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// One line of the present list: name, document and phone.
QString linhavisitante(const QString& nome, const QString& docto, const QString& fone);
// The lines of a stored present list, blank lines left out.
QStringList linhasvisitantes(const QString& memo);
// The present list as stored, one line each.
QString textovisitantes(const QStringList& linhas);

// The present list after a save: the list as stored now, less each shown line that was ticked as
// gone (once each), plus the new visitor's line when there is one. Lines the window did not show
// (beyond the fifth, or added at another workstation since it opened) stay.
QStringList novalistavisitantes(const QStringList& armazenada, const QStringList& mostradas, const QList<bool>& sairam,
                                const QString& nova);

// The visitors window as the user left it.
struct GravacaoVisitantes {
    QString ed_pront, ed_ac;
    QStringList mostradas;  // ed_v1 .. ed_v5
    QList<bool> sairam;     // op_v1 .. op_v5
    QString ed_nome, ed_docto, ed_fone;
};
inline constexpr const char* MSG_VISITANTES_NAO_GRAVADOS =
    "Impossível atualizar, tente novamente clicando no botão Gravar !";
// The save in one transaction: the present list rebuilt from the stay's row read under lock, and the
// new visitor's entry. "" when done, else the message after the rollback.
QString gravavisitantes(const GravacaoVisitantes& g);

// Every entry of a stay, by date and time.
QList<QVariantMap> levisitasprontuario(const QString& pront);

// The statements of the window's grid of entries, with their parameters: a stay's entries by date and
// time, and a period's entries by date and stay.
struct ConsultaVisitas {
    QString sql;
    QVariantMap parametros;
};
ConsultaVisitas consultavisitasprontuario(const QString& pront);
ConsultaVisitas consultavisitasperiodo(const QDate& inicio, const QDate& fim);

// The period of the printout: the refusal, "" when it may print.
QString verificaperiodovisitas(const QDate& inicio, const QDate& fim);
inline constexpr const char* MSG_PERIODO_INVERTIDO = "Data Inicial Superior a data final !";

// The printout of a period's entries: header texts and one line per entry, by date and stay.
struct RelatorioVisitas {
    QString titulo, colunas, subtitulo;
    QStringList linhas;
};
RelatorioVisitas relatoriovisitas(const QDate& inicio, const QDate& fim);
