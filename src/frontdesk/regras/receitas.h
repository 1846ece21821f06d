#pragma once
// A patient's stored prescriptions and exam requests, newest first, and the company lines printed on
// top of a prescription page.
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

// The rows of cdreceitaexame of `mat` with the physician's name (rp_nome).
QList<QVariantMap> receitasdopaciente(const QSqlDatabase& bd, const QString& mat);

// The company's second address line: city, postal code, state and phone, then the tax number as "CPF"
// when it has 11 characters, "CNPJ" when longer.
QString linhacidadeempresa(const QString& cidade, const QString& cep, const QString& uf, const QString& fone,
                           const QString& cgc);
