#pragma once
// The CPF as the printed templates write it.
#include <QString>

// The CPF as ddd.ddd.ddd-dd (shorter groups for a shorter text); one blank when empty.
QString cpfmodelo(const QString& cpf);
