// Long lists gathered in many pieces: rows given by position in many slices, and a list read as the
// grid scrolls past several screens, hand every value back under its own row and column.
#include "fixture.h"

#include <algorithm>

TEST_F(Consultas, RowsGatheredInManySlicesKeepEveryValueInItsRow)
{
    ModeloConsulta m;
    const QStringList nomes{QStringLiteral("ID"), QStringLiteral("NOME"), QStringLiteral("DIA")};
    m.iniciaacumulo(QStringLiteral("NOME"));
    // 40 slices of 97 rows, names in no order within a slice nor across slices; one empty slice.
    const int fatias = 40;
    const int porfatia = 97;
    QList<std::pair<QString, int>> lidos;
    for (int f = 0; f < fatias; ++f) {
        QList<QVariant> valores;
        const int n = f == 7 ? 0 : porfatia;
        for (int i = 0; i < n; ++i) {
            const int id = f * porfatia + i;
            const QString nome = QStringLiteral("NOME %1").arg((id * 7919) % 1000, 4, 10, QLatin1Char('0'));
            valores << id << nome << QDate(2020, 1, 1).addDays(id);
            lidos << std::pair{nome, id};
        }
        m.acumula(nomes, std::move(valores));
    }
    std::stable_sort(lidos.begin(), lidos.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    ASSERT_EQ(m.rowCount(), lidos.size());
    ASSERT_EQ(m.columnCount(), 3);
    for (int r = 0; r < m.rowCount(); ++r) {
        const int id = lidos.at(r).second;
        ASSERT_EQ(m.valor(r, QStringLiteral("ID")).toInt(), id) << "row " << r;
        ASSERT_EQ(m.valor(r, QStringLiteral("NOME")).toString(), lidos.at(r).first) << "row " << r;
        ASSERT_EQ(m.valor(r, QStringLiteral("DIA")).toDate(), QDate(2020, 1, 1).addDays(id)) << "row " << r;
    }
    EXPECT_EQ(m.texto(0, QStringLiteral("DIA")),
              QDate(2020, 1, 1).addDays(lidos.at(0).second).toString(QStringLiteral("dd/MM/yyyy")));
    m.fecha();
    EXPECT_EQ(m.rowCount(), 0);
}

TEST_F(Consultas, AListReadAsTheGridScrollsKeepsEveryValueInItsRow)
{
    QSqlDatabase b = DM().bdqhm();
    db::execute(b, QStringLiteral("create table blocos (id integer, nome varchar(20))"));
    const int total = 1000;  // several screens of the list
    for (int i = 0; i < total; ++i)
        db::execute(b, QStringLiteral("insert into blocos (id, nome) values (:id, :nome)"),
                    {{QStringLiteral("id"), i}, {QStringLiteral("nome"), QStringLiteral("NOME %1").arg(i)}});
    ModeloConsulta m;
    for (int vez = 0; vez < 2; ++vez) {
        // Run twice: the statement prepared once serves the second search.
        m.lista(b, QStringLiteral("select id, nome from blocos where id >= :de order by id"),
                {{QStringLiteral("de"), vez}});
        EXPECT_LT(m.rowCount(), total - vez) << "the first screens only";
        m.buscatudo();
        ASSERT_EQ(m.rowCount(), total - vez);
        for (int r = 0; r < m.rowCount(); ++r) {
            ASSERT_EQ(m.valor(r, QStringLiteral("ID")).toInt(), r + vez) << "row " << r;
            ASSERT_EQ(m.data(m.index(r, 1)).toString(), QStringLiteral("NOME %1").arg(r + vez)) << "row " << r;
        }
    }
    m.fecha();
    EXPECT_FALSE(m.aberto());
}
