/*
 * Appends a patient row to a Paradox table in a folder taken from the workstation settings,
 * waiting a set time for another writer, and returns a failure as text rather than throwing.
 */
#include "patients/regras/paradoxpaciente.h"

#include "patients/regras/paciente.h"
#include "platform/db/paradox.h"
#include "platform/db/query.h"
#include "platform/os/settings.h"

#include <QDir>

QString pastaparadox()
{
    return os::workstationSetting(QStringLiteral("paradox/pasta"), QDir::currentPath()).toString();
}

int esperaparadox() { return os::workstationSetting(QStringLiteral("paradox/espera"), 10000).toInt(); }

QString exportaparadox(const Paciente& p)
{
    // Nine fields; the values below follow their order: codigo is the code as a number ("000427"
    // gives 427), controle is "01", idade and ddd blank.
    const QList<db::ParadoxField> campos = {
        {QStringLiteral("codigo"), 'I', 4},    {QStringLiteral("nome"), 'A', 30}, {QStringLiteral("controle"), 'A', 2},
        {QStringLiteral("datanasc"), 'A', 10}, {QStringLiteral("idade"), 'A', 3}, {QStringLiteral("sexo"), 'A', 1},
        {QStringLiteral("convenio"), 'A', 3},  {QStringLiteral("ddd"), 'A', 4},   {QStringLiteral("telefone"), 'A', 30},
    };
    try {
        db::appendParadox(QDir(pastaparadox()).absoluteFilePath(QStringLiteral("Paciente.DB")), campos,
                          {p.pc_mat.toLongLong(), p.pc_nome.left(30), QStringLiteral("01"), p.pc_dtnas, QString(),
                           p.pc_sexo, p.pc_conv, QString(), p.pc_fone},
                          esperaparadox());
    } catch (const db::DbError& e) {
        // Only db::DbError is caught; its text becomes the result.
        return e.text();
    }
    return QString();
}
