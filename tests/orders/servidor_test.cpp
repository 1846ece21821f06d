// Two workstations on one Firebird server: orders saved at once, and rows closed by the stock room
// while an order is being adjusted, or at the very moment a row is added to it.
#include "servidor.h"
#include "orders/aceped.h"
#include "orders/pedforn.h"
#include "orders/registro.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>
#include <atomic>
#include <barrier>
#include <thread>

using namespace pedidos_teste;

// The other workstation holds its order uncommitted while this one saves: two numbers, the rows of
// each order its own, no balance moved.
TEST_F(DuasEstacoesPedidos, TwoOrdersAtOnce)
{
    // SetUp returns before opening anything when no server is available, so this check must come
    // before any use of DM() or the window.
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    // The path and password are read here, before the thread starts; the thread captures them by
    // reference.
    const QString banco = DM().caminhos().bdqrvalmx;
    const QString senha = servidor.password();
    const QString antes = saldos();
    Tfrmpedidousuario w;
    testing_support::child<QLabel>(w, QStringLiteral("lb_tipo"))->setText(QStringLiteral("P"));
    mostra(w);
    // Leaving the cost-center field with its default runs the window's exit handling for it before
    // any item is added.
    sai(testing_support::child<ui::Edit>(w, QStringLiteral("ed_ccusto")));
    for (const QString& ref : {QStringLiteral("7896004703398"), QStringLiteral("7891317001234")}) {
        preenche(testing_support::child<ui::Edit>(w, QStringLiteral("ed_item")), ref);
        testing_support::child<ui::Edit>(w, QStringLiteral("ed_qtde"))->setText(QStringLiteral("5"));
        w.btincluirClick();
    }
    ASSERT_EQ(testing_support::child<QTableWidget>(w, QStringLiteral("lista"))->rowCount(), 2);

    // The main thread and the other workstation share these flags. segurando means the other
    // transaction is open, or it failed. salvou means this workstation has saved. outronumero and
    // falha are read only after join, and join orders those reads.
    std::atomic<bool> segurando{false};
    std::atomic<bool> salvou{false};
    qlonglong outronumero = 0;
    QString falha;
    std::thread outra([&] {
        try {
            // A separate named connection, so the other workstation is its own attachment to the
            // server and not this process's connection.
            QSqlDatabase c = db::open(QStringLiteral("estacao2"), banco, QStringLiteral("SYSDBA"), senha);
            {
                const QList<std::pair<QString, double>> linhas{{QStringLiteral("000006"), 2},
                                                               {QStringLiteral("000007"), 3}};
                // The same save, held open until this workstation has saved.
                db::Transaction t(c);
                // A Firebird generator advances outside transaction control. This workstation's
                // save therefore gets the next number even though the other workstation's rows are
                // still uncommitted: 4 here, 5 there.
                outronumero =
                    db::scalar(c, QStringLiteral("select gen_id(contador_pedido, 1) from rdb$database")).toLongLong();
                for (const auto& l : linhas)
                    db::execute(c,
                                QStringLiteral("insert into cdpedido (pd_pedido, pd_data, pd_hora, pd_obs, pd_setor, "
                                               "pd_ccusto, pd_usuario, pd_item, pd_qtde, pd_fechado, pd_tipo, pd_es) "
                                               "values (:n, current_date, '10:00', :o, :s, :c, 'REC', :i, :q, 'N', "
                                               "'P', 'S')"),
                                {{QStringLiteral("n"), outronumero},
                                 {QStringLiteral("o"), QStringLiteral("OUTRA ESTACAO")},
                                 {QStringLiteral("s"), QStringLiteral("003")},
                                 {QStringLiteral("c"), QStringLiteral("42")},
                                 {QStringLiteral("i"), l.first},
                                 {QStringLiteral("q"), l.second}});
                // From here on the other workstation's rows exist, but nobody else can see them
                // until commit.
                segurando = true;
                // The transaction stays open until the main thread saves, for at most 2400 × 25 ms
                // = 60 s.
                for (int i = 0; i < 2400 && !salvou; ++i)
                    QThread::msleep(25);
                t.commit();
            }
            c.close();
        } catch (const db::DbError& e) {
            falha = e.text();
            segurando = true;
        }
        // c went out of scope when the try block ended, so no handle still uses the connection
        // when it is removed.
        QSqlDatabase::removeDatabase(QStringLiteral("estacao2"));
    });
    while (!segurando)
        QThread::msleep(5);
    // The save runs while the other order's rows are held uncommitted; setting salvou afterwards
    // lets that workstation commit.
    w.btgravarClick();
    salvou = true;
    outra.join();
    ASSERT_TRUE(falha.isEmpty()) << falha.toStdString();
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    // Numbers 4 and 5: each workstation took its own number from the generator, and neither reused
    // the other's.
    ASSERT_EQ(outronumero, 4);
    EXPECT_EQ(w.pedidosalvo(), 5);
    // Lists each row of order n as item + user + sector, sorted by item, so a row written under
    // the wrong number shows up in the wrong list.
    auto itens = [](qlonglong n) {
        db::Query q(almox(), QStringLiteral("select pd_item, pd_usuario, pd_setor from cdpedido where pd_pedido = :n "
                                            "order by pd_item"));
        q.bind(QStringLiteral("n"), n);
        q.exec();
        QStringList r;
        while (q.next())
            r << q.str(QStringLiteral("pd_item")) + q.str(QStringLiteral("pd_usuario")) +
                     q.str(QStringLiteral("pd_setor"));
        return r;
    };
    EXPECT_EQ(itens(4), (QStringList{QStringLiteral("000006REC003"), QStringLiteral("000007REC003")}));
    // MED at sector 005 is the login and quenor.txt sector the fixture set up; REC at 003 is what
    // the other workstation inserted.
    EXPECT_EQ(itens(5), (QStringList{QStringLiteral("000001MED005"), QStringLiteral("000003MED005")}));
    EXPECT_EQ(saldos(), antes);
}

// The stock room closes rows between the load and the change: nothing changes.
TEST_F(DuasEstacoesPedidos, RowsClosedMeanwhile)
{
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    // A second connection stands for the stock room; its updates land between the window's own
    // steps.
    QSqlDatabase outra =
        db::open(QStringLiteral("estoque"), DM().caminhos().bdqrvalmx, QStringLiteral("SYSDBA"), servidor.password());
    {
        Tfrmpedidousuarioacerto w;
        testing_support::child<QLabel>(w, QStringLiteral("lb_tipo"))->setText(QStringLiteral("P"));
        mostra(w);
        preenche(testing_support::child<ui::Edit>(w, QStringLiteral("ed_pedido")), QStringLiteral("3"));
        ASSERT_EQ(testing_support::child<QTableWidget>(w, QStringLiteral("lista"))->rowCount(), 2);
        // The open row is delivered and closed by the stock product.
        db::execute(outra, QStringLiteral("update cdpedido set pd_fechado = 'S' where pd_pedido = 3"));
        // Row 0 is selected so that the delete acts on a row the window loaded while it was still
        // open.
        testing_support::child<QTableWidget>(w, QStringLiteral("lista"))->setCurrentCell(0, 0);
        w.btexcuirClick();
        EXPECT_EQ(user.messages.value(0), QStringLiteral("Pedido já fechado!"));
        // Both rows stay; the refused delete wrote nothing.
        EXPECT_EQ(conta(QStringLiteral("select count(*) from cdpedido where pd_pedido = 3")), 2);
        EXPECT_EQ(testing_support::child<QTableWidget>(w, QStringLiteral("lista"))->rowCount(), 0)
            << "reloaded: the order is closed now";

        // The header rewrite of an order closed meanwhile.
        db::execute(outra, QStringLiteral("update cdpedido set pd_fechado = 'N' where pd_pedido = 3 and pd_item = "
                                          "'000005'"));
        user.messages.clear();
        preenche(testing_support::child<ui::Edit>(w, QStringLiteral("ed_pedido")), QStringLiteral("3"));
        ASSERT_EQ(testing_support::child<QTableWidget>(w, QStringLiteral("lista"))->rowCount(), 2);
        preenche(testing_support::child<ui::Edit>(w, QStringLiteral("ed_obs")), QStringLiteral("MUDOU"));
        // The close happens after the load and before the save, so the header rewrite finds the
        // order closed.
        db::execute(outra, QStringLiteral("update cdpedido set pd_fechado = 'S' where pd_pedido = 3"));
        w.btgravarClick();
        EXPECT_EQ(user.messages.value(0), QStringLiteral("Pedido já fechado!"));
        EXPECT_EQ(conta(QStringLiteral("select count(*) from cdpedido where pd_pedido = 3 and pd_obs = 'MUDOU'")), 0);

        // An add to an order closed meanwhile.
        db::execute(outra, QStringLiteral("update cdpedido set pd_fechado = 'N' where pd_pedido = 3 and pd_item = "
                                          "'000005'"));
        user.messages.clear();
        preenche(testing_support::child<ui::Edit>(w, QStringLiteral("ed_pedido")), QStringLiteral("3"));
        // The close comes after the load and before the item is typed, so the add meets an order
        // that the window loaded as open.
        db::execute(outra, QStringLiteral("update cdpedido set pd_fechado = 'S' where pd_pedido = 3"));
        preenche(testing_support::child<ui::Edit>(w, QStringLiteral("ed_item")), QStringLiteral("7891317001234"));
        testing_support::child<ui::Edit>(w, QStringLiteral("ed_qtde"))->setText(QStringLiteral("1"));
        w.btincluirClick();
        EXPECT_EQ(user.messages.value(0), QStringLiteral("Pedido já fechado!"));
        EXPECT_EQ(conta(QStringLiteral("select count(*) from cdpedido where pd_pedido = 3")), 2);
    }
    // The connection is closed and the handle cleared before removeDatabase; Qt warns, and the
    // connection stays in use, while a QSqlDatabase copy of it still exists.
    outra.close();
    outra = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("estoque"));
}

// The stock room delivers and closes orders while a ward adds a row to each at the same moment, over
// and over: the row is either refused (the close came first) or closed with the others; no order is
// left with an open row after its close.
TEST_F(DuasEstacoesPedidos, AnAddAndACloseAtOnce)
{
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    constexpr int kPedidos = 30;
    constexpr qlonglong kPrimeiro = 1000;
    // Orders 1000 to 1029, each with one open row of item 000001 and quantity 2, for the stock
    // room to close.
    for (int i = 0; i < kPedidos; ++i)
        db::execute(almox(),
                    QStringLiteral("insert into cdpedido (pd_pedido, pd_data, pd_hora, pd_obs, pd_setor, pd_ccusto, "
                                   "pd_usuario, pd_item, pd_qtde, pd_fechado, pd_pront, pd_tipo, pd_es, "
                                   "pd_qtde_entrega, pd_tiposip) values (:n, current_date, '10:00', 'OBS', '005', "
                                   "'42', 'MED', '000001', 2, 'N', '', 'P', 'S', 0, '1')"),
                    {{QStringLiteral("n"), kPrimeiro + i}});
    const QString banco = DM().caminhos().bdqrvalmx;
    const QString senha = servidor.password();
    // Both threads meet at the start of each order: the stock room closes order i while the ward
    // clicks add on that same order.
    std::barrier juntos(2);
    QString falha;
    std::thread estoque([&] {
        try {
            QSqlDatabase c = db::open(QStringLiteral("estoque"), banco, QStringLiteral("SYSDBA"), senha);
            for (int i = 0; i < kPedidos; ++i) {
                juntos.arrive_and_wait();
                // The stock product's delivery: every open row of the order delivered and closed in one
                // transaction, tried again after a conflict with another workstation.
                for (int tentativa = 1;; ++tentativa) {
                    try {
                        db::Transaction t(c);
                        // Rows are read and closed inside one transaction, so a row the ward
                        // commits later stays open for the final check to catch.
                        for (const QVariantMap& r :
                             db::rows(c,
                                      QStringLiteral("select pd_registro from cdpedido where pd_pedido = :n and "
                                                     "pd_fechado = 'N'"),
                                      {{QStringLiteral("n"), kPrimeiro + i}}))
                            db::execute(c,
                                        QStringLiteral("update cdpedido set pd_fechado = 'S', pd_qtde_entrega = "
                                                       "pd_qtde, pd_data_entrega = current_date, pd_usuario_entrega = "
                                                       "'EST' where pd_registro = :r"),
                                        {{QStringLiteral("r"), r.value(QStringLiteral("pd_registro"))}});
                        t.commit();
                        break;
                    } catch (const db::DbError&) {
                        if (tentativa == 20)
                            throw;
                    }
                }
            }
            c.close();
        } catch (const db::DbError& e) {
            falha = e.text();
            // arrive_and_drop arrives for the current round and removes this thread from later
            // ones. The ward's remaining arrive_and_wait calls then complete without it.
            juntos.arrive_and_drop();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("estoque"));
    });

    int incluidas = 0, recusadas = 0;
    QStringList outras;
    for (int i = 0; i < kPedidos; ++i) {
        Tfrmpedidousuarioacerto w;
        testing_support::child<QLabel>(w, QStringLiteral("lb_tipo"))->setText(QStringLiteral("P"));
        mostra(w);
        // The load and typing are done before the barrier, so only the click races with the close.
        preenche(testing_support::child<ui::Edit>(w, QStringLiteral("ed_pedido")), QString::number(kPrimeiro + i));
        preenche(testing_support::child<ui::Edit>(w, QStringLiteral("ed_item")), QStringLiteral("7891317001234"));
        testing_support::child<ui::Edit>(w, QStringLiteral("ed_qtde"))->setText(QStringLiteral("1"));
        user.messages.clear();
        juntos.arrive_and_wait();
        w.btincluirClick();
        if (user.messages.isEmpty())
            ++incluidas;
        else if (user.messages.count(QStringLiteral("Pedido já fechado!")) == user.messages.size())
            ++recusadas;
        else
            outras << user.messages.join(QLatin1Char('|'));
    }
    estoque.join();
    ASSERT_TRUE(falha.isEmpty()) << falha.toStdString();
    EXPECT_TRUE(outras.isEmpty()) << outras.join(QLatin1Char('\n')).toStdString();
    // Each of the 30 rounds must end as either an add or a refusal.
    EXPECT_EQ(incluidas + recusadas, kPedidos);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cdpedido where pd_pedido >= :p and pd_fechado = 'N'"),
                    {{QStringLiteral("p"), kPrimeiro}}),
              0)
        << "a row added meanwhile was left open after the order's close";
    // The 30 seeded rows plus one per counted add. A refused add that still wrote a row makes the
    // count too high.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cdpedido where pd_pedido >= :p"),
                    {{QStringLiteral("p"), kPrimeiro}}),
              kPedidos + incluidas)
        << "a refused row was written";
}
