// A lookup searched key by key: its statement is prepared once for the window and run on every key in
// a read-only transaction reading what is committed; the first rows are read at once, the rest as the
// grid scrolls, and no transaction stays once every row is read or the window is left.
#include "fixture.h"

#include <QPushButton>
#include <QTableView>

namespace {

ConfigConsulta configdigitados()
{
    ConfigConsulta c;
    c.classe = QStringLiteral("TFrmconsultadigitados");
    c.titulo = QStringLiteral("Digitados");
    c.tabelas = QStringLiteral("digitados");
    c.ordem = QStringLiteral("nome");
    c.colunas = {{QStringLiteral("CODIGO"), QStringLiteral("Código")}, {QStringLiteral("NOME"), QStringLiteral("Nome")}};
    c.buscas = {{QStringLiteral("Nome"), QStringLiteral("op_nome"), QStringLiteral("nome"), Comparacao::Inicio}};
    c.campocodigo = QStringLiteral("CODIGO");
    c.camponome = QStringLiteral("NOME");
    return c;
}

}  // namespace

TEST_F(Consultas, TypedSearchRunsOneStatementAndReadsTheRestAsTheGridScrolls)
{
    QSqlDatabase b = DM().bdqhm();
    db::execute(b, QStringLiteral("create table digitados (codigo varchar(6), nome varchar(30))"));
    {
        db::Transaction t(b);
        db::Query q(b, QStringLiteral("insert into digitados (codigo, nome) values (:codigo, :nome)"));
        for (int i = 0; i < 700; ++i)
            q.bind(QStringLiteral("codigo"), QString::number(i))
                .bind(QStringLiteral("nome"), QStringLiteral("NOME %1").arg(699 - i, 4, 10, QLatin1Char('0')))
                .exec();
        t.commit();
    }
    // The statements the window's attachment holds for the list, and the transactions it has open
    // besides the one asking (read-only/isolation: 2 is read committed).
    const auto comandos = [&] {
        return coluna(QStringLiteral("select list(mon$statement_id) from mon$statements "
                                     "where mon$attachment_id = current_connection and "
                                     "mon$sql_text containing 'from digitados' and "
                                     "mon$sql_text not containing 'mon$statements'"));
    };
    const auto transacoes = [&] {
        db::Query q(b, QStringLiteral("select mon$read_only, mon$isolation_mode from mon$transactions "
                                      "where mon$attachment_id = current_connection and "
                                      "mon$transaction_id <> current_transaction"));
        QStringList r;
        for (q.exec(); q.next();)
            r << QStringLiteral("%1/%2").arg(q.value(0).toInt()).arg(q.value(1).toInt());
        return r;
    };
    ASSERT_EQ(transacoes(), QStringList());

    TFrmconsulta j(configdigitados());
    j.show();
    auto* campo = child<ui::Edit>(j, QStringLiteral("EditNome"));
    auto* grade = child<QTableView>(j, QStringLiteral("DBGrid1"));
    digita(campo, QStringLiteral("N"));
    EXPECT_EQ(j.modelo().rowCount(), 256) << "the first rows only";
    EXPECT_TRUE(j.modelo().canFetchMore());
    EXPECT_EQ(transacoes(), QStringList{QStringLiteral("1/2")});
    const QString primeiro = comandos();
    ASSERT_FALSE(primeiro.isEmpty());
    EXPECT_FALSE(primeiro.contains(QLatin1Char(','))) << qPrintable(primeiro);

    // The next key runs the same statement; the first key's reading is over.
    digita(campo, QStringLiteral("O"));
    EXPECT_EQ(comandos(), primeiro);
    EXPECT_EQ(transacoes(), QStringList{QStringLiteral("1/2")});
    EXPECT_EQ(j.modelo().rowCount(), 256);

    // Scrolling to the end of the grid reads on.
    grade->scrollToBottom();
    QCoreApplication::processEvents();
    EXPECT_GT(j.modelo().rowCount(), 256);
    ASSERT_EQ(j.linhas(), 700);
    EXPECT_EQ(transacoes(), QStringList()) << "every row read";
    for (int i = 0; i < 700; ++i)
        ASSERT_EQ(j.valor(i, QStringLiteral("NOME")), QStringLiteral("NOME %1").arg(i, 4, 10, QLatin1Char('0')));

    // A text nothing starts with: no rows, the columns stay, nothing left open.
    digita(campo, QStringLiteral("X"));
    EXPECT_EQ(j.linhas(), 0);
    EXPECT_EQ(j.modelo().columnCount(), 2);
    EXPECT_EQ(comandos(), primeiro);
    EXPECT_EQ(transacoes(), QStringList());

    // Leaving while a list is half read ends its transaction.
    apaga(campo);
    digita(campo, QStringLiteral("NOME 0"));
    EXPECT_EQ(transacoes(), QStringList{QStringLiteral("1/2")});
    child<QPushButton>(j, QStringLiteral("btsair"))->click();
    EXPECT_EQ(transacoes(), QStringList());
    EXPECT_EQ(sessao().retcodigo, QStringLiteral("699"));
}
