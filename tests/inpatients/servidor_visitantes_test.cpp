// Two workstations on one Firebird server keep the visitors of the same stay: a save waits for the
// other workstation's save of that stay, and no visitor either of them registered is lost.
#include "inpatients/visitantes/cdvisit.h"
#include "servidor.h"

#include <QCheckBox>

using namespace internacao_teste;

namespace {

class VisitantesDuasEstacoes : public DuasEstacoesServidor {
protected:
};

const QString kMaria = QStringLiteral("MARIA PEREIRA Dc: 12345678 fn: 19 99111-2222");
const QString kJoao = QStringLiteral("JOAO PEREIRA Dc: 23456789 fn: 19 99333-4444");
const QString kLucia = QStringLiteral("LUCIA PEREIRA Dc: 345 fn: 19 3555-0000");

}  // namespace

TEST_F(VisitantesDuasEstacoes, ASaveHeldByTheOtherWorkstationLosesNoVisitor)
{
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    const qlonglong conexao =
        db::scalar(DM().bdqhm(), QStringLiteral("select current_connection from rdb$database")).toLongLong();
    const QString caminho = DM().caminhos().bdqhm, senha = servidor.password();
    // This workstation's window, as the census opened it for stay 0000004.
    Tfrmvisitante janela;
    controle<QLineEdit>(janela, "ed_pront")->setText(QStringLiteral("0000004"));
    controle<QLineEdit>(janela, "ed_ac")->setText(QStringLiteral("005"));
    controle<QLineEdit>(janela, "ed_v1")->setText(kMaria);
    controle<QLineEdit>(janela, "ed_v2")->setText(kJoao);
    janela.show();
    controle<QCheckBox>(janela, "op_v2")->click();
    digita(janela, "ed_nome", QStringLiteral("PAULO"));

    // The other workstation registers LUCIA on the same stay and commits only once this save waits.
    testing_support::HeldRows segunda(caminho, senha, conexao, {QStringLiteral("with lock")}, [&](QSqlDatabase& d) {
        db::execute(d, QStringLiteral("update cdprt set pc_visitante = :m where pc_pront = '0000004'"),
                    {{QStringLiteral("m"), kMaria + QStringLiteral("\r\n") + kJoao + QStringLiteral("\r\n") + kLucia}});
    });
    segunda.waitHeld();
    clica(janela, "btgravar");
    const bool viuespera = segunda.join();
    EXPECT_TRUE(viuespera) << "the save waited on the other workstation's row";
    EXPECT_EQ(user.messages,
              QStringList{QStringLiteral("Impossível atualizar, tente novamente clicando no botão Gravar !")});
    EXPECT_TRUE(janela.isVisible()) << "what was typed stays";
    EXPECT_EQ(conta(QStringLiteral("cdvisitante where vs_nome = 'PAULO'")), 0);

    // The user saves again: the list as it stands now, less JOAO, plus PAULO.
    user.messages.clear();
    clica(janela, "btgravar");
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(valor(QStringLiteral("select pc_visitante from cdprt where pc_pront = '0000004'")).toString(),
              kMaria + QStringLiteral("\r\n") + kLucia + QStringLiteral("\r\nPAULO Dc:  fn: "));
    EXPECT_EQ(conta(QStringLiteral("cdvisitante where vs_nome = 'PAULO'")), 1);
}
