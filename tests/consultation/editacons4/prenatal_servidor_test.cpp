// Two workstations on one Firebird server write prenatal rows while both transactions are open.
#include "consultation/prenatal.h"
#include "editor.h"
#include "foundation/princip.h"
#include "foundation/regras/configqcf.h"
#include "support/servers.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <chrono>
#include <future>
#include <thread>

using namespace editor_teste;

namespace {

// This fixture points the workstation configuration at a running Firebird server, with the
// password encoded, before the editor's own SetUp runs; that order matters because SetUp then
// connects through it. Without a server the test is skipped.
class PrenatalServidor : public Editor4 {
protected:
    void SetUp() override
    {
        CLINICA_SKIP_WITHOUT_SERVER(servidor);
        ws.writeConfig(servidor.prefixFor(ws.prefix()), codificasenha(servidor.password(), tabelasenha()));
        Editor4::SetUp();
    }
    testing_support::FirebirdServer servidor;
};

}  // namespace

TEST_F(PrenatalServidor, OverlappingSavesBothGetTheirOwnRowNumbers)
{
    // The patient's gestation, whose rows were numbered before; another patient's card too.
    executa(QStringLiteral("insert into cdprenatal (p_registro, p_gestacao, p_mat, p_ciclo, p_dum) "
                           "values (40, 1, '000003', '28', :dum)"),
            {{QStringLiteral("dum"), hojesistema().addDays(-70).toString(QStringLiteral("dd/MM/yyyy"))}});
    executa(QStringLiteral("insert into cdprenatal (p_registro, p_gestacao, p_mat) values (39, 1, '000001')"));

    // The other workstation adds a consultation to its patient's card and keeps its transaction open
    // until this one has saved (or a minute has passed).
    const QString banco = DM().caminhos().bdqhm;
    const QString senha = servidor.password();
    // desenhado carries the row number that the other workstation took, or 0 when its database
    // work throws. liberado tells that workstation when this one has saved.
    std::promise<int> desenhado;
    std::promise<void> liberado;
    std::future<void> libera = liberado.get_future();
    std::string erro;
    // The thread uses its own connection name, so its transaction is separate from the editor's.
    // It inserts, reports its number, waits up to a minute for the release, then commits.
    std::thread outra([&] {
        const QString nome = QStringLiteral("estacao2");
        {
            try {
                QSqlDatabase bd = db::open(nome, banco, QStringLiteral("SYSDBA"), senha);
                db::Transaction t(bd);
                const int n = proximoregistroprenatal(bd);
                db::execute(bd,
                            QStringLiteral("insert into cdprenatal (p_registro, p_gestacao, p_mat, p_c_dt, p_c_obs) "
                                           "values (:r, 1, '000001', current_date, 'OUTRA')"),
                            {{QStringLiteral("r"), n}});
                desenhado.set_value(n);
                libera.wait_for(std::chrono::minutes(1));
                t.commit();
            } catch (const db::DbError& e) {
                erro = e.text().toStdString();
                // set_value throws future_error if the number was already sent before the commit
                // failed. The error is swallowed so that the thread still ends and join returns.
                try {
                    desenhado.set_value(0);
                } catch (const std::future_error&) {
                }
            }
        }
        // This runs after the inner block closes, once the QSqlDatabase handle is destroyed,
        // because Qt expects no open handle when a connection is removed.
        QSqlDatabase::removeDatabase(nome);
    });
    // Blocks until the other row is inserted, so that this save happens while that transaction is
    // still open.
    const int outro = desenhado.get_future().get();

    // Meanwhile this workstation adds a consultation to its patient's gestation.
    auto e = abre(3);
    controle<QTabWidget>(*e, "pg")->setCurrentIndex(6);
    controle<QTableWidget>(*e, "lista")->setCurrentCell(1, 0);
    emit controle<QTableWidget>(*e, "lista")->cellClicked(1, 0);
    controle<QLineEdit>(*e, "c_dt")->setText(sessao().datasis);
    controle<QLineEdit>(*e, "c_obs")->setText(QStringLiteral("ESTA"));
    QTest::mouseClick(controle<QPushButton>(*e, "BitBtn17"), Qt::LeftButton);
    // Lets the other workstation commit, and join then waits for it to finish.
    liberado.set_value();
    outra.join();

    EXPECT_TRUE(erro.empty()) << erro;
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    // Rows 39 and 40 already exist, so the other workstation's number must be past 40.
    EXPECT_GT(outro, 40);
    EXPECT_EQ(conta(QStringLiteral("cdprenatal"), QStringLiteral("p_c_obs = 'OUTRA' and p_mat = '000001'")), 1);
    EXPECT_EQ(conta(QStringLiteral("cdprenatal"),
                    QStringLiteral("p_c_obs = 'ESTA' and p_mat = '000003' and p_gestacao = 1")),
              1);
    // Four distinct numbers, namely 39, 40 and one for each new row, show that the two saves did
    // not share a number.
    EXPECT_EQ(coluna(QStringLiteral("select count(distinct p_registro) from cdprenatal")), QStringLiteral("4"));
}
