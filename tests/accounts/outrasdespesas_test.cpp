// The rows of the TISS other-expenses guide of a stay: each stock exit carries the code its item has
// in the exit's own table, exits of the same item alike, and an item with no code in that table none.
#include "accounts/internacao/regras/containternacao.h"
#include "comum.h"
#include "platform/db/query.h"

namespace {

// Adds nothing to the base fixture; the test inserts its own stay and exits.
class OutrasDespesas : public BaseContas {};

TEST_F(OutrasDespesas, StockExitsCarryTheirItemsCodeInTheirTable)
{
    // The stay and code tables live in this database; the stock exits below go to bdqrv.
    const QSqlDatabase hm = DM().bdqhm();
    // Stay 0009601, opened later by the short number "9601".
    db::execute(hm, QStringLiteral("insert into cdprt (pc_pront, pc_mat, pc_nome, pc_medico, pc_conv, pc_proced, "
                                   "pc_dtadm) values ('0009601', '000061', 'JOSE CARLOS PRADO', '0002', '02', "
                                   "'0005', '2026-05-01')"));
    // Item 000001 has one code in table 001 and a different code in table 002; item 000002 has no
    // row at all, so its exit must get an empty code.
    db::execute(hm, QStringLiteral("insert into cdtabrefpc (tbrfpc_tabela, tbrfpc_item, tbrfpc_classif) values "
                                   "('001', '000001', '90123456')"));
    db::execute(hm, QStringLiteral("insert into cdtabrefpc (tbrfpc_tabela, tbrfpc_item, tbrfpc_classif) values "
                                   "('002', '000001', '70000001')"));
    // One entry per expected row, in the order the guide must list them, which is also ascending
    // date.
    const struct {
        const char* item;
        const char* tabela;
        const char* dia;
        const char* codigo;
    } saidas[] = {
        {"000001", "001", "2026-05-02", "90123456"},
        {"000001", "001", "2026-05-03", "90123456"},
        {"000001", "002", "2026-05-04", "70000001"},
        {"000002", "001", "2026-05-05", ""},
    };
    // Each exit moves 2 units at 1.25 into stay 0009601; only item, table and date differ.
    for (const auto& s : saidas)
        db::execute(DM().bdqrv(),
                    QStringLiteral("insert into cdmvitem (mv_item, mv_tabela, mv_tiposip, mv_qtde, mv_vlpv, mv_dtlanc, "
                                   "mv_convcx, mv_classe, mv_codpront) values (:i, :t, '1', 2, 1.25, :d, 'C', '00001', "
                                   "'0009601')"),
                    {{QStringLiteral("i"), QString::fromLatin1(s.item)},
                     {QStringLiteral("t"), QString::fromLatin1(s.tabela)},
                     {QStringLiteral("d"), QString::fromLatin1(s.dia)}});

    ContaInternacao conta;
    ASSERT_TRUE(conta.abre(QStringLiteral("9601"), false));
    const QList<LinhaOutrasDespesas> linhas = conta.outrasdespesas();
    // One row per exit: the two exits of item 000001 in table 001 are not merged.
    ASSERT_EQ(linhas.size(), qsizetype(std::size(saidas)));
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        // Names the failing row by its date.
        SCOPED_TRACE(saidas[i].dia);
        EXPECT_FALSE(linhas.at(i).servico);
        EXPECT_EQ(linhas.at(i).data, QDate::fromString(QString::fromLatin1(saidas[i].dia), Qt::ISODate));
        // The code follows the exit's own table, not the item alone: "90123456" for table 001,
        // "70000001" for table 002, empty for 000002.
        EXPECT_EQ(linhas.at(i).codigo, QString::fromLatin1(saidas[i].codigo));
        EXPECT_EQ(linhas.at(i).cd, QStringLiteral("2"));
        // 2 × 1.25 = 2.50, written with two decimals.
        EXPECT_EQ(linhas.at(i).total.toString(2), QStringLiteral("2.50"));
    }
}

}  // namespace
