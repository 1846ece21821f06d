#pragma once
// A patient's past as the history windows read it: billed lines, visits, urgencies, requisitions and
// stays, the clinical notes of the visits, and the texts of the notes report and the printed history.
// Every list keeps its rows when an insurer, physician, exam or procedure row is missing (the names
// are then empty), and none is cut at a number of rows.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <array>

namespace historico {

// The lists of the patient history window, each a row per result in the window's order; the maps
// carry the lower-case column names of their grids.
QList<QVariantMap> consultaseexames(const QSqlDatabase& db, const QString& mat, const QDate& inicio, const QDate& fim);
QList<QVariantMap> visitas(const QSqlDatabase& db, const QString& mat, const QDate& inicio, const QDate& fim);
QList<QVariantMap> urgencias(const QSqlDatabase& db, const QString& mat, const QDate& inicio, const QDate& fim);
QList<QVariantMap> admissoes(const QSqlDatabase& db, const QString& mat, const QDate& inicio, const QDate& fim);

// The patients the history windows' picker lists, with the columns of its grid (`colunaspaciente`):
// those whose name starts with `inicio`, by name, or the one of code `mat`.
const QStringList& colunaspaciente();
QList<QVariantMap> pacientesnome(const QSqlDatabase& db, const QString& inicio);
QList<QVariantMap> pacientecodigo(const QSqlDatabase& db, const QString& mat);

// The eight clinical notes of a visit, in their printed order.
inline constexpr int kNotas = 8;
struct Visita {
    int registro = 0;
    QDate data;
    QString hora, cr, medico, nomemedico, convenio, descricao;
    std::array<QString, kNotas> notas;  // hp_cqp, hp_chd, hp_cantfam, hp_cantpes, hp_cexg, hp_cexl, hp_cexc, hp_cdt
};

// The visits of a patient in a period, oldest first (date, then time), with their notes. When
// `medico` is not empty only that physician's visits are read (a restricted history).
QList<Visita> visitascomnotas(const QSqlDatabase& db, const QString& mat, const QDate& inicio, const QDate& fim,
                              const QString& medico);

// The clinical-notes report of the history window, lines ended by CR LF.
struct CabecalhoNotas {
    QString empresa, inicio, fim, paciente;  // the period as typed
    QDateTime emissao;
};
QString relatorionotas(const CabecalhoNotas& cabecalho, const QList<Visita>& visitas);

// The heading and the blank line before it of each note in the notes report, in the notes' order.
struct TituloNota {
    QString titulo;
    bool linhaantes;
};
const std::array<TituloNota, kNotas>& titulosnotas();

// The kind marker of a visit on the consultation history report ("  * CONSULTA" ...), empty for
// other kinds.
QString marcatipo(const QString& cr);

// The printed history: page header of five lines, at most 53 visit lines a page, a form feed after
// each full page and a closing rule without a line end.
struct PacienteImpresso {
    QString nome, endereco, bairro, fone;
    QDate nascimento, ultimainternacao, ultimaconsulta;  // null when not known
};
// The patient's lines of the history's header; blank when no patient has the code. Throws db::DbError.
PacienteImpresso pacienteimpresso(const QString& pc_mat);
struct OpcoesImpressao {
    bool matricial = true;  // condensed codes and 130-column rules; else 110 columns
    bool anamnese = false;  // each visit's notes under its line
    QString empresa, sistema;
    QDate hoje;
};
inline constexpr int kLinhasPagina = 53;
QString historicoimpresso(const PacienteImpresso& paciente, const QList<Visita>& visitas, const OpcoesImpressao& o);

// The attendance history of a patient: consultations, then urgencies, requisitions and stays, each
// block in its own date order.
struct LinhaAtendimento {
    QString atend, st, data, hora, usuario, registro, medico, convenio, procedimento;
};
QList<LinhaAtendimento> historicoatendimento(const QSqlDatabase& db, const QString& mat);

// Consultations of one patient in a period, newest day first and by time within a day; restricted
// to `medico` when not empty.
QList<QVariantMap> consultaspaciente(const QSqlDatabase& db, const QString& mat, const QDate& inicio, const QDate& fim,
                                     const QString& medico);
// Every visit of one day in time order.
QList<QVariantMap> consultasdodia(const QSqlDatabase& db, const QDate& dia);

// The history a patient has in the external clinical system (an RTF text), empty when there is none.
QByteArray historicoexterno(const QSqlDatabase& db, int numero);

}  // namespace historico
