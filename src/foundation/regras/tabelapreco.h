#pragma once
// The reference-price table of a contact or partner (`cdtabrefpc`): the amount of one exam and
// whether that amount is a percentage of the exam's value.
#include "platform/text/decimal.h"

#include <QSqlDatabase>
#include <QString>

struct PrecoTabela {
    text::Decimal valor;      // TBRFPC_VALOR; 0 without a row
    bool percentual = false;  // TBRFPC_CLASSIF "PERC"
};

// The row of table `tabela` for the exam `exame` (kind "E" of the lookup). An empty table or no row
// gives 0, not a percentage.
PrecoTabela abretabelapreco(const QSqlDatabase& bd, const QString& tabela, const QString& exame);
// The classification (`tbrfpc_classif`, trimmed) of the exam in table `tabela`; empty without a row.
// Throws db::DbError.
QString classificacaotabela(const QSqlDatabase& bd, const QString& tabela, const QString& exame);
