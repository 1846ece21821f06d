#pragma once
// The day's requisition exam lines whose image report is captured from video, the professionals who
// report them, and whether a line already has its report.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace laudoagenda {

// The kind of exam reported by video capture.
inline const QString kVideo = QStringLiteral("V");
// The kinds listed when the window opens: the video ones and the "T" ones.
inline const QStringList kAbertura{kVideo, QStringLiteral("T")};

// The exam lines with a requisition on `dia`, by requisition, of the exam kinds `tipos` (ex_labtexto);
// an empty list lists every kind. Throws db::DbError.
QList<QVariantMap> exames(const QDate& dia, const QStringList& tipos);

// Every professional by name: code, name, CRM, CPF and phone. Throws db::DbError.
QList<QVariantMap> profissionais();

// Whether the report row of requisition `req` and exam `exame` exists. Throws db::DbError.
bool temlaudo(const QString& req, const QString& exame);

}  // namespace laudoagenda
