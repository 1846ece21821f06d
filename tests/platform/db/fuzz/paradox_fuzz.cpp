// libFuzzer target for the Paradox tables: any bytes as "Paciente.DB" must be refused with a reason or
// read and appended to, never crash or loop; a row appended must read back.
#include "platform/db/paradox.h"
#include "platform/db/query.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

const QList<db::ParadoxField> kCampos = {
    {QStringLiteral("codigo"), 'I', 4},    {QStringLiteral("nome"), 'A', 30}, {QStringLiteral("controle"), 'A', 2},
    {QStringLiteral("datanasc"), 'A', 10}, {QStringLiteral("idade"), 'A', 3}, {QStringLiteral("sexo"), 'A', 1},
    {QStringLiteral("convenio"), 'A', 3},  {QStringLiteral("ddd"), 'A', 4},   {QStringLiteral("telefone"), 'A', 30},
};

QString tabela;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    static QTemporaryDir pasta;
    tabela = pasta.filePath(QStringLiteral("Paciente.DB"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        QFile f(tabela);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    qsizetype antes = -1;
    try {
        antes = db::readParadox(tabela).size();
    } catch (const db::DbError&) {
    }
    try {
        db::appendParadox(tabela, kCampos,
                          {qlonglong(4242), QStringLiteral("FUZZ"), QStringLiteral("01"), QStringLiteral("01/01/2000"),
                           QString(), QStringLiteral("F"), QStringLiteral("01"), QString(), QStringLiteral("1234")},
                          0);
    } catch (const db::DbError&) {
        return 0;
    }
    // A table that took the row reads with one row more, the new one among them.
    const QList<QList<QVariant>> linhas = db::readParadox(tabela);
    bool achou = false;
    for (const QList<QVariant>& l : linhas)
        achou = achou || (l.value(0).toLongLong() == 4242 && l.value(1).toString() == QLatin1String("FUZZ"));
    if (!achou || (antes >= 0 && linhas.size() != antes + 1))
        std::abort();
    return 0;
}
