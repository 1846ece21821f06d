#pragma once
// What the capture desk reads: requisitions found by patient name and period or by number, the exam
// lines of one requisition, and the names of the report files it writes and publishes.
#include <QDate>
#include <QList>
#include <QString>

struct RequisicaoCaptura {
    QString codigo;
    QDate data;
    QString mat, pc_nome, cv_nome, rp_nome;
    QDate dtenvio;
    QString hrenvio, usuarioenvio;
};

struct ExameCaptura {
    QString exame, ex_nome;
    QDate data;
    QString hora, cv_nome, rp_nome, matconv, guia;
    QDate dtentrega;  // null when it holds no date (30/12/1899)
    QString hrentrega, usuario;
};

// Requisitions of the patients whose name starts with `inicio`, dated from `de` to `ate`, by patient
// name. Throws db::DbError.
QList<RequisicaoCaptura> requisicoespornome(const QString& inicio, const QDate& de, const QDate& ate);
// The requisition of that number (zero-filled to 6), when it exists. Throws db::DbError.
QList<RequisicaoCaptura> requisicaopornumero(const QString& numero);
// The exam lines of a requisition (zero-filled to 6) whose insurer, physician and exam exist, in the
// order they were entered. Throws db::DbError.
QList<ExameCaptura> examesrequisicao(const QString& requisicao);
// The name of a report file without folder or extension: year, month, the requisition zero-filled to
// 7 and the day of the exam line, then the exam code, so that each exam of a requisition keeps its own
// file on the workstation and on the web host, whatever the day.
QString nomeresultado(const QString& requisicao, const QDate& data, const QString& exame);
// The physician's name; empty when the code is empty or unknown. Throws db::DbError.
QString nomemedico(const QString& codigo);
