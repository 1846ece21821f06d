// A lookup searched key by key: its statement is prepared once for the window and run on every key in
// a read-only transaction reading what is committed; the first rows are read at once, the rest as the
// grid scrolls, and no transaction stays once every row is read or the window is left.
#include "fixture.h"

#include <QKeyEvent>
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

namespace {

void criadigitados(std::initializer_list<std::pair<const char*, const char*>> linhas)
{
    QSqlDatabase b = DM().bdqhm();
    db::execute(b, QStringLiteral("create table digitados (codigo varchar(6), nome varchar(30))"));
    db::Transaction t(b);
    db::Query q(b, QStringLiteral("insert into digitados (codigo, nome) values (:codigo, :nome)"));
    for (const auto& [codigo, nome] : linhas)
        q.bind(QStringLiteral("codigo"), QString::fromLatin1(codigo)).bind(QStringLiteral("nome"), QString::fromLatin1(nome)).exec();
    t.commit();
}

void posta(QWidget* w, Qt::Key tecla, const QString& texto)
{
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, tecla, Qt::NoModifier, texto));
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyRelease, tecla, Qt::NoModifier, texto));
}

}  // namespace

// Keys typed faster than the list follows them queue behind the search of the first one; the Enter
// among them confirms the row of the whole text, not of the text when it was pressed.
TEST_F(Consultas, EnterTypedAheadConfirmsTheRowOfTheWholeText)
{
    criadigitados({{"90", "Y"}, {"91", "ZZA"}, {"92", "ZZB"}, {"93", "ZZC"}});
    for (const auto& [texto, codigo] : std::initializer_list<std::pair<QString, QString>>{
             {QStringLiteral("ZZB"), QStringLiteral("92")}, {QStringLiteral("ZZ"), QStringLiteral("91")},
             {QStringLiteral("ZZC"), QStringLiteral("93")}}) {
        SCOPED_TRACE(texto.toStdString());
        sessao().retcodigo.clear();
        TFrmconsulta j(configdigitados());
        j.show();
        QApplication::setActiveWindow(&j);
        auto* campo = child<ui::Edit>(j, QStringLiteral("EditNome"));
        campo->setFocus();
        for (const QChar c : texto)
            posta(campo, Qt::Key(c.unicode()), QString(c));
        posta(campo, Qt::Key_Return, QStringLiteral("\r"));
        for (int i = 0; i < 20 && j.isVisible(); ++i)
            QCoreApplication::processEvents();
        EXPECT_FALSE(j.isVisible());
        EXPECT_EQ(campo->text(), texto);
        EXPECT_EQ(sessao().retcodigo, codigo);
    }
}

// "Starts with" takes a typed "%" or "_" as LIKE's wildcards; a plain text keeps STARTING WITH.
TEST_F(Consultas, StartsWithTakesTypedWildcards)
{
    criadigitados({{"1", "CASA DE SAUDE"}, {"2", "SAUDE TOTAL"}, {"3", "SAO JOSE"}, {"4", "S_A"}});
    TFrmconsulta j(configdigitados());
    j.show();
    auto* campo = child<ui::Edit>(j, QStringLiteral("EditNome"));
    struct Caso {
        const char* texto;
        QStringList nomes;
    };
    for (const Caso& c : {Caso{"SAUDE", {QStringLiteral("SAUDE TOTAL")}},
                          Caso{"%SAUDE", {QStringLiteral("CASA DE SAUDE"), QStringLiteral("SAUDE TOTAL")}},
                          Caso{"SA_", {QStringLiteral("SAO JOSE"), QStringLiteral("SAUDE TOTAL")}},
                          Caso{"S_", {QStringLiteral("S_A"), QStringLiteral("SAO JOSE"), QStringLiteral("SAUDE TOTAL")}},
                          Caso{"SAO", {QStringLiteral("SAO JOSE")}}}) {
        SCOPED_TRACE(c.texto);
        apaga(campo);
        digita(campo, QString::fromLatin1(c.texto));
        QStringList nomes;
        for (int i = 0; i < j.linhas(); ++i)
            nomes << j.valor(i, QStringLiteral("NOME"));
        nomes.sort();
        QStringList esperados = c.nomes;
        esperados.sort();
        EXPECT_EQ(nomes, esperados);
    }
    // A plain text is still searched through the column's index.
    const QString sql = coluna(QStringLiteral("select list(mon$sql_text) from mon$statements "
                                              "where mon$attachment_id = current_connection and "
                                              "mon$sql_text containing 'from digitados' and "
                                              "mon$sql_text not containing 'mon$statements'"));
    EXPECT_TRUE(sql.contains(QStringLiteral("starting with"), Qt::CaseInsensitive)) << qPrintable(sql);
}
