#pragma once
// The written results of a requisition: what the results window lists and the mark of a printed exam.
#include <QList>
#include <QString>
#include <QVariantMap>

namespace resultados {

// The requisition's exams that have a written-result text, with its patient, insurer and requesting
// physician, by exam. Throws db::DbError.
QList<QVariantMap> examesrequisicao(const QString& requisicao);
// The results written for the requisition, by exam and item, with who wrote them. Throws db::DbError.
QList<QVariantMap> laudosrequisicao(const QString& requisicao);
// Whether the requisition has an ultrasound result (those have no written-result rows). Throws db::DbError.
bool temultrassom(const QString& requisicao);
// Marks the requisition's exam as printed, in its own transaction. Throws db::DbError.
void marcaimpresso(const QString& requisicao, const QString& exame);

}  // namespace resultados
