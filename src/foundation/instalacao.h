#pragma once
// Creation of an installation's databases from the DDL carried by the program.
#include <QString>

// Creates the four databases of `empresa` under the local folder `prefixo` (embedded engine),
// optionally with the demo rows. Throws std::runtime_error with the tool's output on failure.
void criabancos(const QString& prefixo, const QString& empresa, bool demo, const QString& senha);
// Runs one SQL script of the program's resources (":/db/...") on an existing database.
void executascript(const QString& banco, const QString& recurso, const QString& senha);
// Creates a new installation's `estacao.ini` in `pasta`, readable by its owner only, with the settings
// a new installation starts with (transfers require TLS). An existing file is left as it is (false).
bool criaestacaoini(const QString& pasta);
