// Two receptionists at two workstations edit one patient's register at the same time: a save told as
// saved is never lost under the other's, and a save over a register changed meanwhile is refused.
#include "patients/duasestacoes.h"
#include "foundation/regras/alterada.h"
#include "foundation/regras/sessao.h"
#include "patients/cadpac.h"
#include "patients/registro.h"
#include "patients/regras/paciente.h"
#include "platform/db/query.h"
#include "platform/ui/edit.h"
#include "support/script.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

using testing_support::child;

namespace paciente_duas {

constexpr int kEdicoesDuas = 30;
const QString kPacienteDuas = QStringLiteral("000001");

void entracomorecepcaoDuas()
{
    sessao() = Sessao();
    sessao().uscodigo = QStringLiteral("REC");
    sessao().empcodcid = QStringLiteral("3509502");
    sessao().datasis = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    registrajanelaspacientes();
}

void digitaDuas(Tfrmcadpaciente& w, const char* campo, const QString& texto)
{
    ui::Edit* e = child<ui::Edit>(w, QString::fromLatin1(campo));
    QApplication::setActiveWindow(&w);
    e->setFocus(Qt::MouseFocusReason);
    e->selectAll();
    QTest::keyClicks(e, texto);
    QTest::keyClick(e, Qt::Key_Tab);
}

// The register's workplace holds a count: the receptionist loads the patient, adds one and saves, at the
// same time as the other workstation.
duasestacoes::Edicoes somaumDuas(int vezes)
{
    testing_support::ScriptedUser user;
    duasestacoes::Edicoes r;
    Tfrmcadpaciente w;
    w.show();
    for (int i = 0; i < vezes; ++i) {
        digitaDuas(w, "ed_codigo", kPacienteDuas);
        const int n = child<ui::Edit>(w, QStringLiteral("ed_loctrab"))->text().toInt();
        digitaDuas(w, "ed_loctrab", QString::number(n + 1));
        user.messages.clear();
        duasestacoes::juntas();
        child<QPushButton>(w, QStringLiteral("btgravar"))->click();
        r.conta(user.messages, QString::fromUtf8(MSG_PACIENTE_ALTERADO));
    }
    return r;
}

}  // namespace paciente_duas

using namespace paciente_duas;

// The second workstation of TwoReceptionistsNeverLoseASave.
TEST(PacienteEstacaoChild, SomaUm)
{
    if (qEnvironmentVariable(duasestacoes::kParte) != QLatin1String("cadpac"))
        GTEST_SKIP() << "started by PacienteDuasEstacoes";
    duasestacoes::outra(entracomorecepcaoDuas, [] { return somaumDuas(kEdicoesDuas); });
}

TEST(PacienteDuasEstacoes, TwoReceptionistsNeverLoseASave)
{
    testing_support::FirebirdServer servidor;
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    testing_support::TestWorkspace ws;
    duasestacoes::entra(servidor, ws);
    entracomorecepcaoDuas();
    // Everything the save asks for is on file; the workplace starts the count.
    db::execute(DM().bdqhm(),
                QStringLiteral("update cdpac set pc_medico = '0001', pc_conv = '01', pc_cdcidade = '3509502', "
                               "pc_end = 'RUA A, 1', pc_fone = '(19)3333-4444', pc_sexo = 'F', pc_uf = 'SP', "
                               "pc_cpf = '', pc_validconv = null, pc_loctrab = '0' where pc_mat = :m"),
                {{QStringLiteral("m"), kPacienteDuas}});
    const duasestacoes::Resultado r =
        duasestacoes::roda(ws.dir(), QStringLiteral("PacienteEstacaoChild.SomaUm"), QStringLiteral("cadpac"),
                           [] { return somaumDuas(kEdicoesDuas); });
    const int contagem = db::scalar(DM().bdqhm(), QStringLiteral("select pc_loctrab from cdpac where pc_mat = :m"),
                                    {{QStringLiteral("m"), kPacienteDuas}})
                             .toInt();
    duasestacoes::confere(r, kEdicoesDuas, contagem);
    TDM::destroi();
}

// One connection loads, another saves, then the first saves: refused, nothing of it written.
TEST(PacienteDuasEstacoes, AStaleRegisterIsNotWritten)
{
    testing_support::TestWorkspace ws;
    TDM::cria(ws.dir());
    entracomorecepcaoDuas();
    std::optional<Paciente> aqui = lepaciente(kPacienteDuas);
    ASSERT_TRUE(aqui.has_value());
    std::optional<Paciente> ali = lepaciente(kPacienteDuas);
    ali->pc_fone = QStringLiteral("(11)2222-3333");
    gravapaciente(*ali, false);
    aqui->pc_nome = QStringLiteral("NOME DE UMA COPIA VELHA");
    EXPECT_THROW(gravapaciente(*aqui, false), LinhaAlterada);
    const std::optional<Paciente> agora = lepaciente(kPacienteDuas);
    EXPECT_EQ(agora->pc_fone, QStringLiteral("(11)2222-3333"));
    EXPECT_NE(agora->pc_nome, QStringLiteral("NOME DE UMA COPIA VELHA"));
    // The copy that saved last goes on from what it wrote.
    ali->pc_bairro = QStringLiteral("CENTRO");
    EXPECT_NO_THROW(gravapaciente(*ali, false));
    TDM::destroi();
}

// A date the register cannot read is refused by the save itself, not stored as a blank.
TEST(PacienteDuasEstacoes, AnImpossibleDateIsRefusedByTheSave)
{
    testing_support::TestWorkspace ws;
    TDM::cria(ws.dir());
    entracomorecepcaoDuas();
    struct Caso {
        const char* nascimento;
        const char* validade;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"31/02/1980", "  /  /    ", "Data de nascimento Inválida !"},
        {"02/03/1980", "31/02/2031", "Data de validade Inválida !"},
        {"02/03/1980", "10/05/20  ", "Data de validade Inválida !"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.validade);
        std::optional<Paciente> p = lepaciente(kPacienteDuas);
        ASSERT_TRUE(p.has_value());
        const QVariant antes =
            db::scalar(DM().bdqhm(), QStringLiteral("select pc_validconv from cdpac where pc_mat = :m"),
                       {{QStringLiteral("m"), kPacienteDuas}});
        p->pc_dtnas = QString::fromLatin1(c.nascimento);
        p->pc_validconv = QString::fromLatin1(c.validade);
        const std::optional<FalhaPaciente> f = verificapaciente(*p);
        if (f)
            EXPECT_EQ(f->mensagem, QString::fromUtf8(c.mensagem));
        try {
            gravapaciente(*p, false);
            ADD_FAILURE() << "saved";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.text(), QString::fromUtf8(c.mensagem));
        }
        EXPECT_EQ(db::scalar(DM().bdqhm(), QStringLiteral("select pc_validconv from cdpac where pc_mat = :m"),
                             {{QStringLiteral("m"), kPacienteDuas}}),
                  antes);
    }
    TDM::destroi();
}
