#pragma once
// The written results of a requisition: what the results window lists and the mark of a printed exam.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace resultados {

// The requisition's exams that have a written-result text, with its patient, insurer and requesting
// physician, by exam. Throws db::DbError.
QList<QVariantMap> examesrequisicao(const QString& requisicao);
// The results written for the requisition, by exam and item, with who wrote them. Throws db::DbError.
QList<QVariantMap> laudosrequisicao(const QString& requisicao);
// The results of the requisition's exam items with the code and stamp of who wrote them (ld_exame,
// ld_itemexame, rp_codigo, ld_resultado, ld_texto, rp_carimbo). Throws db::DbError.
QList<QVariantMap> resultadositens(const QString& requisicao);
// An item of an exam (`cditemexame`), with the columns a written result prints.
struct ItemExame {
    QString item;
    QString tipo;  // trimmed
    QString nome;
    QString saltos;
    QString tamanho;
    QString unidade;
    QString textoref;
    double valnormali = 0;
    double valnormalf = 0;
};
// The items of the exams given, each exam's in their order, read a hundred exams per statement.
// Throws db::DbError.
QHash<QString, QList<ItemExame>> itensexames(const QStringList& exames);
// The ultrasound result of the requisition's exam with its writer's stamp (us_resultado, rp_carimbo);
// nothing when there is none. Throws db::DbError.
std::optional<QVariantMap> ultrassom(const QString& requisicao, const QString& exame);
// Whether the requisition has an ultrasound result (those have no written-result rows). Throws db::DbError.
bool temultrassom(const QString& requisicao);
// Marks the requisition's exam as printed, in its own transaction. Throws db::DbError.
void marcaimpresso(const QString& requisicao, const QString& exame);

}  // namespace resultados
