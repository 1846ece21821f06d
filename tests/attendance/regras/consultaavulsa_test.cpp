// The walk-in registration's checks and save, without a window: physician 0001 logged in on the demo
// data; insurer 02 keeps a guide counter at 1004.
#include "attendance/regras/consultaavulsa.h"
#include "attendance/comum.h"
#include "support/databases.h"
#include "support/script.h"

#include <gtest/gtest.h>

using namespace atendimento_teste;

namespace {

// The same day format parses the session's datasis and prints the registration's data and
// validade, so hoje and the texts built from it always round-trip to the same day.
const QString kFormato = QStringLiteral("dd/MM/yyyy");

class ServicoConsulta : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDM::cria(ws.dir());
        entracomomedico();
        sessao().prm03 = QStringLiteral("1010CONSULTA");
        // hoje comes from the demo session's datasis, not the machine clock, so expiry checks and
        // stored rows use the session's day.
        hoje = QDate::fromString(sessao().datasis, kFormato);
    }
    // gtest builds a new fixture for each test, so cria runs on a fresh workspace every time and
    // destroi closes it before the next.
    void TearDown() override { TDM::destroi(); }
    // A registration as the window collects it for patient 000001 and insurer 02.
    ConsultaAvulsa consulta(const QString& tipo) const
    {
        // The baseline passes every check, so each case in the tests below changes only what it
        // needs to fail.
        ConsultaAvulsa c;
        c.pc_mat = QStringLiteral("000001");
        c.pc_nome = QStringLiteral("MARIA APARECIDA DOS SANTOS");
        c.data = hoje.toString(kFormato);
        c.hora = QStringLiteral("10:00");
        c.tipo = tipo;
        c.conv = QStringLiteral("02");
        c.setor = QStringLiteral("002");
        c.ccusto = QStringLiteral("01");
        c.medico = QStringLiteral("0001");
        // An empty date mask for validade; the "validade em branco" case shows a blank validity
        // skips the expiry check.
        c.validade = QStringLiteral("  /  /    ");
        // 1005 is insurer 02's counter of 1004 plus one, the number the desk proposes; after a
        // save the counter is expected to read 1005.
        c.numero = QStringLiteral("1005");
        c.guia = QStringLiteral("1005");
        c.regtiss = QStringLiteral("1005");
        c.preco = 150;
        return c;
    }
    testing_support::TestWorkspace ws;
    testing_support::ScriptedUser user;
    QDate hoje;
};

}  // namespace

// Each case breaks the baseline and expects only the first failure, so a pair of faults shows
// which check runs first.
TEST_F(ServicoConsulta, ChecksStopAtTheFirstFailureInOrder)
{
    const QString ontem = QDate::fromString(sessao().datasis, kFormato).addDays(-1).toString(kFormato);
    const struct {
        const char* nome;
        std::function<void(ConsultaAvulsa&)> muda;
        const char* mensagem;  // nullptr: the save may go on
        const char* campo;
        // campo and limpa are compared exactly as the check returns them; only the expired
        // validity expects limpa true.
        bool limpa;
    } casos[] = {
        {"sem tipo e sem nome",
         [](ConsultaAvulsa& c) {
             c.tipo.clear();
             // With both type and name missing, the type's message wins: the type is checked
             // before the name.
             c.pc_nome.clear();
         },
         "Informe o Status da Consulta !", "", false},
        {"sem nome", [](ConsultaAvulsa& c) { c.pc_nome = QStringLiteral("  "); }, "Informe o Nome do Paciente !", "",
         false},
        {"sem convenio e sem data",
         [](ConsultaAvulsa& c) {
             c.conv.clear();
             // With insurer and date both missing, the insurer's message wins, pointing at
             // ed_conv.
             c.data = QStringLiteral("  /  /    ");
         },
         "Informe o Convênio !", "ed_conv", false},
        {"sem data", [](ConsultaAvulsa& c) { c.data = QStringLiteral("  /  /    "); }, "Informe a data !", "btsair",
         false},
        {"validade ilegivel", [](ConsultaAvulsa& c) { c.validade = QStringLiteral("31/02/2030"); },
         "Data de validade Inválida !", "ed_valid", false},
        {"validade vencida", [&](ConsultaAvulsa& c) { c.validade = ontem; }, "Verifique a data de validade !",
         "ed_valid", true},
        {"validade hoje", [&](ConsultaAvulsa& c) { c.validade = hoje.toString(kFormato); }, nullptr, "", false},
        {"validade em branco", [](ConsultaAvulsa&) {}, nullptr, "", false},
    };
    for (const auto& k : casos) {
        ConsultaAvulsa c = consulta(QStringLiteral("C"));
        k.muda(c);
        // hoje is passed in, so a validity equal to it passes and one the day before fails.
        const std::optional<FalhaConsulta> f = verificaconsulta(c, hoje);
        if (!k.mensagem) {
            EXPECT_FALSE(f.has_value()) << k.nome << ": " << f->mensagem.toStdString();
            continue;
        }
        ASSERT_TRUE(f.has_value()) << k.nome;
        EXPECT_EQ(f->mensagem, QString::fromUtf8(k.mensagem)) << k.nome;
        EXPECT_EQ(f->campo, QString::fromLatin1(k.campo)) << k.nome;
        EXPECT_EQ(f->limpa, k.limpa) << k.nome;
    }
    // An empty sector becomes "001"; the insurer check of kinds "C" and "U" stops the save when it
    // finds data missing, and is not asked for the other kinds.
    ConsultaAvulsa c = consulta(QStringLiteral("U"));
    // The sector is cleared to show it is filled with "001" even though this check then fails.
    c.setor.clear();
    QStringList perguntados;
    const auto falta = [&](const ConsultaAvulsa& v) {
        perguntados << v.tipo;
        return true;
    };
    const std::optional<FalhaConsulta> f = verificaconsulta(c, hoje, falta);
    ASSERT_TRUE(f.has_value());
    EXPECT_TRUE(f->mensagem.isEmpty());
    EXPECT_EQ(c.setor, QStringLiteral("001"));
    // Kind "R" does not consult the insurer check, so the same registration passes and perguntados
    // keeps only "U".
    c.tipo = QStringLiteral("R");
    EXPECT_FALSE(verificaconsulta(c, hoje, falta).has_value());
    EXPECT_EQ(perguntados, QStringList{QStringLiteral("U")});
    EXPECT_TRUE(user.messages.isEmpty());
}

TEST_F(ServicoConsulta, UrgencyWritesItsAccountVisitLineAndCounter)
{
    ConsultaAvulsa c = consulta(QStringLiteral("U"));
    ASSERT_FALSE(verificaconsulta(c, hoje).has_value());
    // The audit rows are counted before the save, so exactly one new row is expected.
    const int auditorias = conta(QStringLiteral("cAdaudit"));
    // gravaconsulta fills c.registro and c.conta in place; the guide stays 1005 as proposed.
    gravaconsulta(c, hoje);
    EXPECT_GT(c.registro, 0);
    EXPECT_EQ(c.conta.size(), 6);
    EXPECT_EQ(c.guia, QStringLiteral("1005"));
    const QVariantMap hp =
        testing_support::firstRow(DM().bdqhm(), QStringLiteral("select * from cdhistp where hp_registro = :r"),
                                  {{QStringLiteral("r"), c.registro}});
    // The visit's description is "cd atend " followed by the six-character account drawn for the
    // urgency.
    EXPECT_EQ(hp.value(QStringLiteral("hp_descricao")).toString(), QStringLiteral("cd atend ") + c.conta);
    EXPECT_EQ(hp.value(QStringLiteral("hp_cdatend")).toString(), c.conta);
    EXPECT_EQ(hp.value(QStringLiteral("hp_status_atend")).toString(), QStringLiteral("2"));
    EXPECT_EQ(hp.value(QStringLiteral("hp_guia")).toString(), QStringLiteral("1005"));
    EXPECT_EQ(conta(QStringLiteral("cdmvmex"), QStringLiteral("mex_registro = ") + QString::number(c.registro)), 1);
    EXPECT_EQ(conta(QStringLiteral("cdcontapc"), QStringLiteral("ctpc_cdatend = '") + c.conta + QLatin1Char('\'')), 1);
    EXPECT_EQ(conta(QStringLiteral("cAdaudit")), auditorias + 1);
    // The insurer counter now equals the guide used, 1004 raised to 1005.
    EXPECT_EQ(coluna(QStringLiteral("select cv_seqr from cdconv where cv_codigo = '02'")), QStringLiteral("1005"));
}

// A statement failing midway (the billable line, after the account, its audit row, the patient and the
// visit were written) leaves nothing of the save behind, and the save is not tried again.
TEST_F(ServicoConsulta, FaultMidSaveLeavesNothingWritten)
{
    executa(QStringLiteral("create exception e_teste 'falha'"));
    // The trigger raises on every insert into cdmvmex, so the save fails at the billable line
    // after its earlier writes.
    executa(QStringLiteral("create trigger t_teste for cdmvmex before insert as begin exception e_teste; end"));
    const int historias = conta(QStringLiteral("cdhistp"));
    const int linhas = conta(QStringLiteral("cdmvmex"));
    const int contas = conta(QStringLiteral("cdcontapc"));
    const int auditorias = conta(QStringLiteral("cAdaudit"));
    const QString ultmov = coluna(QStringLiteral("select pc_ultmov from cdpac where pc_mat = '000001'"));
    // Firebird generators are not undone by a rollback, so their value shows how many attempts
    // were made.
    const qlonglong antes = DM().gerador(QStringLiteral("contador_movmex"), 0);
    ConsultaAvulsa c = consulta(QStringLiteral("U"));
    ASSERT_FALSE(verificaconsulta(c, hoje).has_value());
    EXPECT_THROW(gravaconsulta(c, hoje), db::DbError);
    // One attempt moves the register generator by exactly one; a retry would move it further.
    EXPECT_EQ(DM().gerador(QStringLiteral("contador_movmex"), 0), antes + 1) << "one attempt only";
    EXPECT_EQ(conta(QStringLiteral("cdhistp")), historias);
    EXPECT_EQ(conta(QStringLiteral("cdmvmex")), linhas);
    EXPECT_EQ(conta(QStringLiteral("cdcontapc")), contas);
    EXPECT_EQ(conta(QStringLiteral("cAdaudit")), auditorias);
    // The guide counter is back at 1004, rolled back with the rest of the save.
    EXPECT_EQ(coluna(QStringLiteral("select cv_seqr from cdconv where cv_codigo = '02'")), QStringLiteral("1004"));
    EXPECT_EQ(coluna(QStringLiteral("select pc_ultmov from cdpac where pc_mat = '000001'")), ultmov);
}

TEST_F(ServicoConsulta, TimesAreZeroFilledHalfByHalf)
{
    const std::pair<const char*, const char*> casos[] = {
        {"9 :  ", "09:00"}, {"09:3 ", "09:03"}, {"14:  ", "14:00"}, {"  :  ", "00:00"}, {"23:59", "23:59"}};
    for (const auto& [mostrado, hora] : casos)
        EXPECT_EQ(horacompleta(QString::fromLatin1(mostrado)), QString::fromLatin1(hora)) << mostrado;
}
