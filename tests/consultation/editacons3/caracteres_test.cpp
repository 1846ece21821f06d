// Signs typed or pasted into the evolution editor are saved in the form the database holds.
#include "attendance/comum.h"
#include "consultation/editacons3.h"
#include "consultation/registro.h"
#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "support/databases.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace testing_support;

namespace {

// Each test gets its own workspace and database, and a scripted user that records the messages
// shown.
class EvolucaoCaracteres : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDM::cria(ws.dir());
        registrajanelasfundacao();
        registrajanelasconsulta();
        atendimento_teste::entracomomedico();
        // The session runs as a non-administrator.
        sessao().usadm = QStringLiteral("N");
    }
    void TearDown() override { TDM::destroi(); }
    TestWorkspace ws;
    ScriptedUser user;
};

TEST_F(EvolucaoCaracteres, SectionsWithSignsAreSavedAsShown)
{
    // The editor comes from the registry filled by registrajanelasconsulta; the ASSERT stops the
    // test if that class is not registered.
    std::unique_ptr<QDialog> j = criajanela(QStringLiteral("Tfrmeditaconsulta3"));
    ASSERT_TRUE(j);
    // Visit 3: today's waiting return of patient 000003, handed over as the desk does.
    const QVariantMap v =
        firstRow(DM().bdqhm(), QStringLiteral("select hp_mat, hp_data, hp_hora from cdhistp where hp_registro = 3"));
    definetexto(*j, QStringLiteral("lb_reg"), QStringLiteral("3"));
    definetexto(*j, QStringLiteral("lb_mat"), v.value(QStringLiteral("hp_mat")).toString());
    // hp_data comes back as a date and is written in the dd/MM/yyyy form the label is given.
    definetexto(*j, QStringLiteral("lb_data"),
                v.value(QStringLiteral("hp_data")).toDate().toString(QStringLiteral("dd/MM/yyyy")));
    definetexto(*j, QStringLiteral("lb_hora"), v.value(QStringLiteral("hp_hora")).toString());
    definetexto(*j, QStringLiteral("ed_nomemedico"), QStringLiteral("DRA. ANA SOUZA"));
    j->show();
    QApplication::setActiveWindow(j.get());

    // The first text is typed key by key and the second is pasted, so both the keyboard path and
    // the paste path are covered.
    auto* qp = child<QPlainTextEdit>(*j, QStringLiteral("mm_qp"));
    qp->setFocus();
    typeText(qp, QStringLiteral("GLICEMIA ≥ 126"));
    auto* hd = child<QPlainTextEdit>(*j, QStringLiteral("mm_hd"));
    hd->setFocus();
    pasteText(hd, QStringLiteral("β-HCG POSITIVO"));
    auto* descricao = child<QLineEdit>(*j, QStringLiteral("ed_descricao"));
    descricao->setFocus();
    // selectAll makes the paste replace whatever description the editor loaded.
    descricao->selectAll();
    pasteText(descricao, QStringLiteral("DOSE − 1 CP"));
    // The signs are already converted in the boxes, before any save: "≥" becomes ">=" and "β"
    // becomes "beta".
    EXPECT_EQ(qp->toPlainText(), QStringLiteral("GLICEMIA >= 126"));
    EXPECT_EQ(hd->toPlainText(), QStringLiteral("beta-HCG POSITIVO"));

    // A real mouse click, so the save runs through the button's own event path.
    QTest::mouseClick(child<QPushButton>(*j, QStringLiteral("btgravar")), Qt::LeftButton);

    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    const QVariantMap h = firstRow(DM().bdqhm(), QStringLiteral("select * from cdhistp where hp_registro = 3"));
    // The save also sets the visit's status column to "4".
    EXPECT_EQ(h.value(QStringLiteral("hp_status_atend")).toString(), QStringLiteral("4"));
    EXPECT_EQ(h.value(QStringLiteral("hp_cqp")).toString(), QStringLiteral("GLICEMIA >= 126"));
    EXPECT_EQ(h.value(QStringLiteral("hp_chd")).toString(), QStringLiteral("beta-HCG POSITIVO"));
    // The description's minus sign is checked only as stored, where it has become a plain hyphen.
    EXPECT_EQ(h.value(QStringLiteral("hp_descricao")).toString(), QStringLiteral("DOSE - 1 CP"));
}

}  // namespace
