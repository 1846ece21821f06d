#pragma once
// The video report desk's reads and writes: a requisition with its billable exam lines, the report's
// header row, the header written before the text is edited, the report's status recorded on the exam
// line with the doctor's share, and the deletion of a report (the desk's own and the menu's window).
#include "platform/db/comolida.h"
#include "platform/text/decimal.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

inline constexpr const char* MSG_LAUDO_NAO_GRAVADO =
    "Laudo não gravado, Tente novamente ou contate suporte !\n"
    "Verifique a configuração do Exame, Deverá ter pelo menos um item cadastrado !";
inline constexpr const char* MSG_LAUDO_NAO_EXCLUIDO = "Resultado deste Exame não excluido !";

struct RequisicaoLaudo {
    QString codigo, mat, pc_nome, cv_nome, usuario, remessa;
    QString convenio;  // cv_convenio: "S" insurer, "N" private
    QDate data;
};
// The requisition with its patient and insurer; nothing when it does not exist.
std::optional<RequisicaoLaudo> lerequisicaolaudo(const QString& codigo);

// One billable exam line as the desk's grid shows it.
struct LinhaLaudo {
    QString exame, ex_nome, cv_codigo, cv_nome, labtexto, realizado, impresso, web, classif;
    text::Decimal valor;
    int registro = 0;
    QString medicolaudo;
    db::ComoLida lido;  // the report marks of the line as read
};
QList<LinhaLaudo> linhaslaudo(const QString& requisicao);

// The report marks of each line of one exam as read, keyed by the line's `mex_registro`. A requisition
// may list an exam more than once and its lines differ by right (publication marks one of them): a write
// over the exam writes each line only while that line still holds its own marks, and only while the exam
// has no line it did not read. Empty: every line of the exam is written as it stands.
using MarcasExame = QMap<int, db::ComoLida>;
// The marks of the lines of `exame` among `linhas`, as read with them.
MarcasExame marcasexame(const QList<LinhaLaudo>& linhas, const QString& exame);

struct CabecalhoLaudo {
    QString medico, laudo, usuario;
    QByteArray texto;
    db::ComoLida lido;       // the report text as read with the rest, for the editor opened on it
    db::ComoLida cabecalho;  // the header's date, time, doctor, user and text as read
};
// The report's header row (main database); nothing when there is none.
std::optional<CabecalhoLaudo> lecabecalholaudo(const QString& requisicao, const QString& exame);

// What "&Editar Laudo" writes before the editor opens.
struct EdicaoLaudo {
    QString requisicao, exame, mat, medico, usuario;
    QString hora;     // server time hh:mm
    QDate datalaudo;  // typed on the desk: the header's date
    QDate hoje;       // the main window's date: the exam line's report date
    bool existe = false;
    db::ComoLida lido;   // the header as read (`CabecalhoLaudo::cabecalho`) when it exists
    MarcasExame linhas;  // the exam's lines' report marks as the desk read them
};
// One transaction: the exam's lines marked while each still holds its marks in `linhas`, and the header row
// inserted (or its date, time, doctor and user updated while it is still as read). Returns the message
// to show, empty when written; MSG_LAUDO_ALTERADO with nothing written when another workstation changed
// the header or the exam's report marks meanwhile. The doctor, date and time are checked again first
// (the field's message, nothing written). When written, `escrita` (if given) receives the exam's lines'
// marks as this save left them: what the desk's next write is made over.
QString gravacabecalholaudo(const EdicaoLaudo& e, MarcasExame* escrita = nullptr);

// The share kind of an insurer flag: "C" insurer, "P" private, empty otherwise.
QString tipopercentual(const QString& cv_convenio);

// What "&Gravar" records.
struct GravacaoLaudo {
    QString requisicao, exame, medico, usuario, hora;
    QDate datalaudo;
    bool realizado = false, impresso = false;
    QString tipo;     // "C", "P" or empty
    QString classif;  // the exam's classification
    text::Decimal valor;
    MarcasExame linhas;  // the exam's lines' report marks as the desk read them
};
// The first share row in code order for the kind, classification and doctor; 0 without one.
text::Decimal percentualmedico(const QString& tipo, const QString& classif, const QString& medico);
// One transaction: the exam's lines (each only while it still holds its marks in `g.linhas`), the exam's
// result item "001" (its text kept when it exists) and the share. Returns the message to show, empty
// when recorded; MSG_LAUDO_ALTERADO with nothing written when another workstation changed the exam's
// report marks (or its first line's value) since the desk read them. The doctor, time and codes are
// checked again first (the field's message, nothing written). When recorded, `escrita` (if given)
// receives the lines' marks as written.
QString gravalaudo(const GravacaoLaudo& g, MarcasExame* escrita = nullptr);

// The desk's deletion: header row, the exam's lines' report columns emptied, an audit row; one
// transaction, written only while each line still holds its marks in `linhas`. Returns the message to
// show, empty when deleted; MSG_LAUDO_ALTERADO with nothing deleted when another workstation changed
// the exam's report marks meanwhile. When deleted, `escrita` (if given) receives the exam's lines' marks
// as the deletion left them: what the desk's next write is made over.
QString apagalaudo(const QString& requisicao, const QString& exame, const QString& textoauditoria,
                   const MarcasExame& linhas = MarcasExame(), MarcasExame* escrita = nullptr);

// The deletion window: the exam lines of a requisition (exam code and name) and its patient.
struct ExameExclusao {
    QString exame, ex_nome, pc_nome;
};
QList<ExameExclusao> examesexclusao(const QString& requisicao);
// Whether the exam has a report to delete: a header row in the main or an image row in the image database.
bool temlaudoexclusao(const QString& requisicao, const QString& exame);
// Whether the exam's report was published (web mark "S" on any of its lines).
bool laudopublicado(const QString& requisicao, const QString& exame);
// Both rows deleted, the exam line reset and an audit row written, in one transaction over both
// databases committed in two phases. Returns the message to show: empty when deleted, otherwise
// "Modelo não atualizado !" with both databases as they were.
// Written only while each of the exam's lines still holds its marks in `linhas` (when given):
// otherwise MSG_LAUDO_ALTERADO with nothing deleted.
QString excluilaudo(const QString& requisicao, const QString& exame, const QString& pc_nome,
                    const MarcasExame& linhas = MarcasExame());

// A professional's name; nothing when the code has no row.
std::optional<QString> nomeprofissional(const QString& codigo);
