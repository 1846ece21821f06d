// One visit open in the attendance editor at two workstations: a save told as saved is never lost
// under the other's, and a save over a visit or notes changed meanwhile writes nothing.
#include "patients/duasestacoes.h"
#include "consultation/regras/atendimento.h"
#include "editor.h"
#include "foundation/regras/alterada.h"

#include <QPushButton>

using namespace editor_teste;

namespace consulta4_duas {

constexpr int kEdicoesDuas = 20;
constexpr int kVisitaDuas = 3;

void entraDuas()
{
    registrajanelasconsulta();
    entracomomedico();
    sessao().usadm = QStringLiteral("N");
    Tfrmeditaconsulta4::encerraprograma = [] {};
}

// The editor as the desk opens it (the history notes handed over from the patient row).
std::unique_ptr<Tfrmeditaconsulta4> abreeditorDuas()
{
    const QVariantMap v = linha(QStringLiteral("select hp_mat, pc_nome, pc_hfam from cdhistp join cdpac on pc_mat = "
                                               "hp_mat where hp_registro = ") +
                                QString::number(kVisitaDuas));
    auto e = std::make_unique<Tfrmeditaconsulta4>();
    controle<QLineEdit>(*e, "lb_reg")->setText(QString::number(kVisitaDuas));
    controle<QLineEdit>(*e, "lb_mat")->setText(v.value(QStringLiteral("hp_mat")).toString());
    controle<QLineEdit>(*e, "lb_nomepac")->setText(v.value(QStringLiteral("pc_nome")).toString());
    controle<QLineEdit>(*e, "lb_nome")->setText(cabecalho(v.value(QStringLiteral("pc_nome")).toString()));
    controle<QLineEdit>(*e, "ed_medico")->setText(QStringLiteral("0001"));
    controle<QLineEdit>(*e, "ed_nomemedico")->setText(QStringLiteral("ANA SOUZA"));
    controle<QLineEdit>(*e, "ed_dt")->setText(sessao().datasis);
    controle<QPlainTextEdit>(*e, "ed_hfam")->setPlainText(v.value(QStringLiteral("pc_hfam")).toString());
    e->show();
    return e;
}

// The visit's description and the family history each hold a count: the physician opens the visit,
// adds one to both and saves, at the same time as the other workstation.
duasestacoes::Edicoes somaumDuas(int vezes)
{
    testing_support::ScriptedUser user;
    duasestacoes::Edicoes r;
    for (int i = 0; i < vezes; ++i) {
        auto e = abreeditorDuas();
        auto* obs = controle<QLineEdit>(*e, "ed_obs");
        obs->setText(QString::number(obs->text().toInt() + 1));
        auto* hfam = controle<QPlainTextEdit>(*e, "ed_hfam");
        hfam->setPlainText(QString::number(hfam->toPlainText().toInt() + 1));
        user.messages.clear();
        duasestacoes::juntas();
        controle<QPushButton>(*e, "btgravar")->click();
        r.conta(user.messages, QString::fromUtf8(MSG_CONSULTA_ALTERADA));
    }
    return r;
}

int numeroDuas(const char* sql)
{
    return db::scalar(DM().bdqhm(), QString::fromLatin1(sql), {{QStringLiteral("r"), kVisitaDuas}}).toInt();
}

}  // namespace consulta4_duas

using namespace consulta4_duas;

// The second workstation of TwoPhysiciansNeverLoseASave.
TEST(ConsultaEstacaoChild, SomaUm)
{
    if (qEnvironmentVariable(duasestacoes::kParte) != QLatin1String("editacons4"))
        GTEST_SKIP() << "started by ConsultaDuasEstacoes";
    duasestacoes::outra(entraDuas, [] { return somaumDuas(kEdicoesDuas); });
}

TEST(ConsultaDuasEstacoes, TwoPhysiciansNeverLoseASave)
{
    testing_support::FirebirdServer servidor;
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    testing_support::TestWorkspace ws;
    duasestacoes::entra(servidor, ws);
    entraDuas();
    db::execute(DM().bdqhm(), QStringLiteral("update cdhistp set hp_descricao = '0' where hp_registro = :r"),
                {{QStringLiteral("r"), kVisitaDuas}});
    db::execute(DM().bdqhm(),
                QStringLiteral("update cdpac set pc_hfam = '0' where pc_mat = (select hp_mat from cdhistp where "
                               "hp_registro = :r)"),
                {{QStringLiteral("r"), kVisitaDuas}});
    const duasestacoes::Resultado r =
        duasestacoes::roda(ws.dir(), QStringLiteral("ConsultaEstacaoChild.SomaUm"), QStringLiteral("editacons4"),
                           [] { return somaumDuas(kEdicoesDuas); });
    duasestacoes::confere(r, kEdicoesDuas, numeroDuas("select hp_descricao from cdhistp where hp_registro = :r"));
    EXPECT_EQ(numeroDuas("select pc_hfam from cdpac join cdhistp on hp_mat = pc_mat where hp_registro = :r"),
              r.aqui.salvas + r.ali.salvas);
    TDM::destroi();
}

// Two connections: one loads the visit, the other saves it, then the first saves: refused, nothing
// of it written. A note the other did not touch is written by this one.
TEST(ConsultaDuasEstacoes, AStaleVisitIsNotWritten)
{
    testing_support::TestWorkspace ws;
    TDM::cria(ws.dir());
    entraDuas();
    Atendimento aqui;
    aqui.registro = QString::number(kVisitaDuas);
    aqui.mat = linha(QStringLiteral("select hp_mat from cdhistp where hp_registro = 3"))
                   .value(QStringLiteral("hp_mat"))
                   .toString();
    aqui.usuario = QStringLiteral("MED");
    lebase(aqui);
    Atendimento ali = aqui;
    ali.descricao = QStringLiteral("SALVA ALI");
    ali.evolucao = QStringLiteral("EVOLUCAO DE ALI");
    ali.hfam = QStringLiteral("NOTA DE ALI");
    ali = gravaatendimento(ali, DM().dataservidor());
    aqui.descricao = QStringLiteral("COPIA VELHA");
    aqui.evolucao = QStringLiteral("EVOLUCAO VELHA");
    EXPECT_THROW(gravaatendimento(aqui, DM().dataservidor()), LinhaAlterada);
    EXPECT_EQ(linha(QStringLiteral("select hp_descricao from cdhistp where hp_registro = 3"))
                  .value(QStringLiteral("hp_descricao"))
                  .toString(),
              QStringLiteral("SALVA ALI"));
    // The copy that saved goes on from what it wrote.
    ali.descricao = QStringLiteral("SALVA ALI DE NOVO");
    EXPECT_NO_THROW(gravaatendimento(ali, DM().dataservidor()));
    TDM::destroi();
}
