// A search read in slices: each slice joins the list in name order, rows found earlier first among
// equal names, and a row the user stands on keeps its identity while rows arrive around it.
#include "fixture.h"

#include <QPersistentModelIndex>
#include <algorithm>

TEST_F(Consultas, SlicesJoinTheListInNameOrderAndTheCurrentRowKeepsItsIdentity)
{
    QSqlDatabase b = DM().bdqhm();
    db::execute(b, QStringLiteral("create table fatias (id integer, nome varchar(20))"));
    // Names repeat within a slice and across slices; a null name reads as empty and comes first.
    const QList<std::pair<int, const char*>> linhas = {
        {1, "MARIA"}, {2, "ANA"},   {3, "MARIA"}, {4, "CARLA"}, {5, "BRUNO"}, {6, "MARIA"},
        {7, "ANA"},   {8, nullptr}, {9, "ZECA"},  {10, "ANA"},  {11, "CARLA"}, {12, "MARIA"},
    };
    for (const auto& [id, nome] : linhas)
        db::execute(b, QStringLiteral("insert into fatias (id, nome) values (:id, :nome)"),
                    {{QStringLiteral("id"), id},
                     {QStringLiteral("nome"), nome ? QVariant(QString::fromLatin1(nome)) : QVariant()}});

    ModeloConsulta m;
    m.iniciaacumulo(QStringLiteral("NOME"));
    const auto ids = [&m] {
        QList<int> r;
        for (int i = 0; i < m.rowCount(); ++i)
            r << m.valor(i, QStringLiteral("ID")).toInt();
        return r;
    };
    QPersistentModelIndex atual;
    QList<std::pair<QString, int>> lidos;
    // Slices of the code order, one of them empty; within a slice the rows come in code order.
    for (const auto& [de, ate] : QList<std::pair<int, int>>{{1, 4}, {5, 8}, {20, 30}, {9, 12}}) {
        db::Query q(b, QStringLiteral("select id, nome from fatias where id between :de and :ate order by id"));
        q.bind(QStringLiteral("de"), de).bind(QStringLiteral("ate"), ate).exec();
        m.acumula(q.raw());
        for (const auto& [id, nome] : linhas)
            if (id >= de && id <= ate)
                lidos << std::pair{QString::fromLatin1(nome), id};
        // Name order; among equal names the order they were read in, here the code order.
        QList<std::pair<QString, int>> esperados = lidos;
        std::stable_sort(esperados.begin(), esperados.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        QList<int> esperadosids;
        for (const auto& e : esperados)
            esperadosids << e.second;
        EXPECT_EQ(ids(), esperadosids) << "after the slice " << de << ".." << ate;
        EXPECT_EQ(m.columnCount(), 2);
        if (!atual.isValid()) {
            // The user stands on the first MARIA read.
            atual = m.index(int(ids().indexOf(1)), 1);
        }
        EXPECT_EQ(m.valor(atual.row(), QStringLiteral("ID")).toInt(), 1);
        EXPECT_EQ(atual.column(), 1);
    }
    EXPECT_EQ(m.texto(0, QStringLiteral("NOME")), QString()) << "the null name first";
    EXPECT_EQ(m.data(m.index(1, 1)).toString(), QStringLiteral("ANA"));
}
