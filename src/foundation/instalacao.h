#pragma once
// Creation of an installation's databases from the DDL carried by the program.
#include <QString>
#include <functional>

// Creates the four databases of `empresa` under the local folder `prefixo` (embedded engine),
// optionally with the demo rows, then runs `conclui` (writing the settings that name them). An existing
// database is refused before anything is made. Each one is made whole under a name of its own and all are
// put in place together with `conclui`, which a stop signal does not cut: a creation stopped or killed
// before leaves none of them, and the next one makes them again. Throws std::runtime_error with the
// tool's output on failure; the databases this call put in place are then removed.
void criabancos(const QString& prefixo, const QString& empresa, bool demo, const QString& senha,
                const std::function<void()>& conclui = {});
// Runs one SQL script of the program's resources (":/db/...") on an existing database.
void executascript(const QString& banco, const QString& recurso, const QString& senha);
// Creates a new installation's `estacao.ini` in `pasta`, readable by its owner only, with the settings
// a new installation starts with (transfers require TLS). An existing file is left as it is (false).
bool criaestacaoini(const QString& pasta);
