// Two workstations on one Firebird server: what one commits, the other's desk shows at its next re-query.
#include "attendance/alteraordematend.h"
#include "attendance/atendpac.h"
#include "attendance/regras/estacoesavulsas.h"
#include "comum.h"
#include "foundation/regras/configqcf.h"
#include "support/databases.h"
#include "support/script.h"
#include "support/servers.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QTableWidget>
#include <atomic>
#include <thread>

using namespace atendimento_teste;

// The second workstation is a second named connection, "estacao2", on the same database path and
// server. The desk sees its writes only once they are committed and the desk reads again.
TEST(DuasEstacoes, StateChangesReachTheOtherDesk)
{
    testing_support::FirebirdServer servidor;
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    testing_support::TestWorkspace ws;
    // The config names the server and holds its password encoded with tabelasenha(). It is written
    // before TDM::cria, which is given this workspace folder.
    ws.writeConfig(servidor.prefixFor(ws.prefix()), codificasenha(servidor.password(), tabelasenha()));
    testing_support::ScriptedUser user;
    TDM::cria(ws.dir());
    entracomomedico();
    {
        // The connection is opened as SYSDBA with the server's password. It gets its own name, so
        // DM()'s connection is left alone.
        QSqlDatabase outra =
            db::open(QStringLiteral("estacao2"), DM().caminhos().bdqhm, QStringLiteral("SYSDBA"), servidor.password());
        Tfrmatendpaciente3 desk;
        desk.show();
        // Six visits are waiting before the other connection changes anything.
        EXPECT_EQ(controle<QTableWidget>(desk, "pesq_cons")->rowCount(), 6);

        // The other workstation's editor saves visit 5 as attended.
        db::execute(outra, QStringLiteral("update cdhistp set hp_status_atend = '4' where hp_registro = 5"));
        // The desk's table holds what it read last. A commit elsewhere does not reach it until a
        // tick runs.
        EXPECT_EQ(controle<QTableWidget>(desk, "pesq_cons")->rowCount(), 6) << "seen only at the next re-query";
        // Timer1Timer is called directly as one tick of the re-query. It moves visit 5 from the
        // waiting table to the attended one.
        desk.Timer1Timer();
        EXPECT_EQ(controle<QTableWidget>(desk, "pesq_cons")->rowCount(), 5);
        EXPECT_EQ(controle<QTableWidget>(desk, "pesq_atend")->rowCount(), 3);
        // After the tick the total label reads "008", padded to three digits with leading zeros.
        EXPECT_EQ(controle<QLabel>(desk, "lb_total")->text(), QStringLiteral("008"));

        // This workstation calls visit 3; the other one reads the panel code.
        Tfrmalteraordematend painel;
        // Both fields are filled before show() and btconfirmarClick() is called directly, so no
        // typing or click event is involved.
        testing_support::child<QLineEdit>(painel, QStringLiteral("ed_reg"))->setText(QStringLiteral("3"));
        testing_support::child<ui::TimeField>(painel, QStringLiteral("ed_hora"))->setText(QStringLiteral("09:00"));
        painel.show();
        painel.btconfirmarClick();
        // This is read through the other connection, which sees only committed rows. The "1"
        // proves the panel's confirm committed its write.
        EXPECT_EQ(db::scalar(outra, QStringLiteral("select hp_senha from cdhistp where hp_registro = 3")).toString(),
                  QStringLiteral("1"));
        // The connection is closed, and then the block ends and destroys `outra`. Only after that
        // can QSqlDatabase::removeDatabase drop the name without the connection still being in
        // use.
        outra.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("estacao2"));
    TDM::destroi();
    // No message box may have been raised anywhere in the test.
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
}

namespace {

// A user who notes, at each message, whether this workstation then held a transaction that had written
// rows: another workstation saving those rows would wait for the box to be answered.
struct UsuarioVigiado : testing_support::ScriptedUser {
    // A connection of its own, so its queries on the mon$ tables never run inside the transactions
    // being watched.
    QSqlDatabase monitor;
    // The attachment id of DM()'s connection. It must be set before the first message, or the
    // count filters on 0.
    qlonglong conexao = 0;
    // One entry per message, in message order. True means a transaction of `conexao` had updated,
    // inserted or deleted at least one row when the box came up.
    QList<bool> comtransacao;
    void message(const QString& text, ui::MessageKind kind) override
    {
        // The base class records the message first, so `messages` and `comtransacao` stay the same
        // length.
        ScriptedUser::message(text, kind);
        comtransacao << (db::scalar(monitor,
                                    QStringLiteral("select count(*) from mon$transactions t "
                                                   "join mon$record_stats r on r.mon$stat_id = t.mon$stat_id "
                                                   "where t.mon$attachment_id = :a and "
                                                   "r.mon$record_updates + r.mon$record_inserts + "
                                                   "r.mon$record_deletes > 0"),
                                    {{QStringLiteral("a"), conexao}})
                             .toInt() > 0);
    }
};

}  // namespace

// Each message the panel raises must come up with no writing transaction open on this
// workstation's attachment.
TEST(DuasEstacoes, NoMessageWhileATransactionIsOpen)
{
    testing_support::FirebirdServer servidor;
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    testing_support::TestWorkspace ws;
    ws.writeConfig(servidor.prefixFor(ws.prefix()), codificasenha(servidor.password(), tabelasenha()));
    UsuarioVigiado user;
    TDM::cria(ws.dir());
    entracomomedico();
    // A static of the panel class, set before any panel is built in this test.
    Tfrmalteraordematend::pausachamada = 0;
    {
        user.monitor =
            db::open(QStringLiteral("monitor"), DM().caminhos().bdqhm, QStringLiteral("SYSDBA"), servidor.password());
        // current_connection is run on DM()'s own connection, so it yields the attachment the
        // monitor must watch.
        user.conexao =
            db::scalar(DM().bdqhm(), QStringLiteral("select current_connection from rdb$database")).toLongLong();
        // A new panel is built for each call, so no state carries from one call to the next.
        auto chama = [](const QString& reg, const char* escolha) {
            Tfrmalteraordematend painel;
            testing_support::child<QLineEdit>(painel, QStringLiteral("ed_reg"))->setText(reg);
            testing_support::child<ui::TimeField>(painel, QStringLiteral("ed_hora"))->setText(QStringLiteral("09:00"));
            painel.show();
            testing_support::child<QRadioButton>(painel, QString::fromLatin1(escolha))->setChecked(true);
            painel.btconfirmarClick();
        };
        // The same call twice says so; a register left by another window fails and says so.
        chama(QStringLiteral("3"), "rbchamar");
        chama(QStringLiteral("3"), "rbchamar");
        // With regpainel set to "ABC", the call for register 4 fails. regpainel is cleared before
        // the last call, whose empty register also fails. That gives three messages in all.
        sessao().regpainel = QStringLiteral("ABC");
        chama(QStringLiteral("4"), "rbchamar");
        sessao().regpainel.clear();
        chama(QString(), "rbchamarnovamente");
        EXPECT_EQ(user.messages, (QStringList{QStringLiteral("Status já está ativo no painel"),
                                              QStringLiteral("Atualização NÃO realizada !"),
                                              QStringLiteral("Atualização NÃO realizada !")}));
        // Each of the three messages was shown while no transaction of this attachment held
        // written rows.
        EXPECT_EQ(user.comtransacao, (QList<bool>{false, false, false}));
        // The first call was committed, since the monitor's separate connection reads "1" for
        // register 3.
        EXPECT_EQ(
            db::scalar(user.monitor, QStringLiteral("select hp_senha from cdhistp where hp_registro = 3")).toString(),
            QStringLiteral("1"));
        user.monitor.close();
    }
    // This runs only after the block has destroyed `user.monitor`'s use of the connection.
    QSqlDatabase::removeDatabase(QStringLiteral("monitor"));
    TDM::destroi();
}

// A workstation of the test below, in a process of its own.
TEST(BalcaoEstacaoChild, SavesWalkIns)
{
    // The parent sets this folder in the environment of each workstation process. When the test is
    // run directly the folder is empty and the test is skipped.
    const QString pasta = qEnvironmentVariable(estacoesavulsas::kPasta);
    if (pasta.isEmpty())
        GTEST_SKIP() << "a workstation of DuasEstacoes.EachTickShowsTheWalkInsAnotherWorkstationSaved";
    estacoesavulsas::estacao(pasta, qEnvironmentVariableIntValue(estacoesavulsas::kNumero),
                             qEnvironmentVariableIntValue(estacoesavulsas::kGravacoes));
}

// While two other workstations register walk-ins for this physician through the desk's own save, the
// desk's list is read again tick after tick: each tick shows every visit committed before it began,
// and between ticks the desk holds no transaction open.
TEST(DuasEstacoes, EachTickShowsTheWalkInsAnotherWorkstationSaved)
{
    testing_support::FirebirdServer servidor;
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    testing_support::TestWorkspace ws;
    ws.writeConfig(servidor.prefixFor(ws.prefix()), codificasenha(servidor.password(), tabelasenha()));
    testing_support::ScriptedUser user;
    TDM::cria(ws.dir());
    entracomomedico();
    // The counter's value, read with a step of 0. Registers above it are the ones saved during
    // this test.
    const qlonglong inicio = DM().gerador(QStringLiteral("contador_movmex"), 0);
    {
        QSqlDatabase monitor =
            db::open(QStringLiteral("monitor"), DM().caminhos().bdqhm, QStringLiteral("SYSDBA"), servidor.password());
        // Reads through the monitor connection, so it returns only registers of physician '0001'
        // already committed by the other workstations.
        const auto gravadas = [&] {
            QSet<int> r;
            for (const QVariantMap& v : db::rows(monitor, QStringLiteral("select hp_registro from cdhistp where "
                                                                         "hp_registro > :r and hp_medico = '0001'"),
                                                 {{QStringLiteral("r"), inicio}}))
                r << v.value(QStringLiteral("hp_registro")).toInt();
            return r;
        };
        // Counts transactions of DM()'s attachment other than the one running this query. Zero
        // means the desk held nothing open.
        const auto abertas = [] {
            return db::scalar(DM().bdqhm(), QStringLiteral("select count(*) from mon$transactions where "
                                                           "mon$attachment_id = current_connection and "
                                                           "mon$transaction_id <> current_transaction"))
                .toInt();
        };
        Tfrmatendpaciente3 desk;
        desk.show();
        auto* espera = controle<QTableWidget>(desk, "pesq_cons");
        // The registers in the desk's waiting table, read row by row through linhaespera.
        const auto listadas = [&] {
            QSet<int> r;
            for (int i = 0; i < espera->rowCount(); ++i)
                r << desk.linhaespera(i).value(QStringLiteral("hp_registro")).toInt();
            return r;
        };
        // 2 workstations × 40 saves = 80 visits expected.
        const int estacoes = 2, vezes = 40, total = estacoes * vezes;
        std::atomic<bool> terminou{false};
        estacoesavulsas::Resultado r;
        // roda runs on its own thread so this thread can keep ticking the desk. `terminou` is
        // atomic because that thread writes it and this loop reads it.
        std::thread outras([&] {
            r = estacoesavulsas::roda(ws.dir(), QCoreApplication::applicationFilePath(),
                                      {QStringLiteral("--gtest_filter=BalcaoEstacaoChild.*")}, estacoes, vezes);
            terminou = true;
        });
        int ticks = 0, empassagem = 0, faltas = 0, comtransacao = 0;
        while (!terminou) {
            // The snapshot is taken before the tick. Everything in it was committed before the
            // tick began, so the tick must list all of it.
            const QSet<int> antes = gravadas();
            desk.Timer1Timer();
            ++ticks;
            const QSet<int> vistas = listadas();
            if (!vistas.contains(antes))
                ++faltas;
            if (abertas() != 0)
                ++comtransacao;
            // The count is taken after the tick. A value strictly between 0 and 80 means the tick
            // ran while saves were still coming in.
            const int novas = int(gravadas().size());
            if (novas > 0 && novas < total)
                ++empassagem;
        }
        // The thread is joined before `r` is read, since the thread writes `r`.
        outras.join();
        EXPECT_TRUE(r.falhas.isEmpty()) << r.falhas.value(0).toStdString();
        EXPECT_EQ(r.gravadas, total);
        EXPECT_EQ(faltas, 0) << "ticks that missed a visit committed before them, of " << ticks;
        EXPECT_EQ(comtransacao, 0) << "ticks after which a transaction stayed open, of " << ticks;
        // At least two ticks must fall inside the saves, or the loop never read concurrently.
        EXPECT_GT(empassagem, 1) << "the desk must read while the other workstations save";
        // One last tick after every save: all 80 visits must then be listed.
        desk.Timer1Timer();
        EXPECT_EQ(gravadas().size(), total);
        EXPECT_TRUE(listadas().contains(gravadas()));
        EXPECT_EQ(abertas(), 0);
        monitor.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("monitor"));
    TDM::destroi();
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
}
