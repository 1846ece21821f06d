// The evolution editor's visit without its window: the lock rule, the Model II text, the code checks
// and the save in one transaction, on the demo data (visit 4: today's urgency of patient 000005 with
// ambulatory account 000001; visit 3: a waiting return without account).
#include "attendance/comum.h"
#include "consultation/regras/evolucao3.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "linhas.h"
#include "platform/db/query.h"
#include "support/databases.h"

#include <gtest/gtest.h>

using namespace evolucao_teste;

namespace {

// Builds a visit's evolution where each section and patient note holds its own short text, so a
// save test can tell which field filled which column; the account code is the caller's, empty for
// a visit without account.
Evolucao3 evolucao(int registro, const QString& mat, const QString& contaamb)
{
    Evolucao3 e;
    e.hp_registro = registro;
    e.hp_mat = mat;
    // Eight sections, in the order the save test reads back the columns hp_cqp to hp_cdt.
    e.secoes = {"QP", "HD", "EXL", "EXG", "FAM", "PES", "EXC", "DT"};
    e.hp_descricao = QStringLiteral("URGENCIA");
    e.hp_diag1 = QStringLiteral("J45");
    e.hp_procedsus = QStringLiteral("0301060029");
    e.hp_laboral = QStringLiteral("PEDREIRO");
    // Stored as hp_tipodoenca 'C', as SaveWritesVisitPatientAndAccountTogether expects.
    e.cronica = true;
    e.pc_aparelho = QStringLiteral("AP");
    e.pc_hfam = QStringLiteral("HF");
    e.pc_antecedente = QStringLiteral("AN");
    e.pc_cirurgias = QStringLiteral("CI");
    e.pc_obspac = QStringLiteral("OB");
    e.ctpc_cdatend = contaamb;
    return e;
}

}  // namespace

// Each test gets a fresh demo database in its own workspace directory and enters as a physician;
// TearDown destroys the database, so no test sees another's writes.
class RegrasEvolucao : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDM::cria(ws.dir());
        atendimento_teste::entracomomedico();
    }
    void TearDown() override { TDM::destroi(); }
    testing_support::TestWorkspace ws;
};

// The lock rule needs no database. Under status "4", a visit dated any day but today is locked
// when usadm is "N", and open when usadm is "S" or empty; a same-day visit is open, and status "2"
// is not locked here. For example {"4", -1, "N"} is a visit of 4 March checked on 5 March, which
// is locked.
TEST(RegrasEvolucaoSemBanco, LockOfAnAttendedVisit)
{
    const QDate hoje(2024, 3, 5);
    struct Caso {
        const char* status;
        int dias;
        const char* usadm;
        bool travada;
    };
    const Caso casos[] = {{"4", -1, "N", true},  {"4", 1, "N", true},  {"4", 0, "N", false},
                          {"4", -1, "S", false}, {"4", -1, "", false}, {"2", -1, "N", false}};
    for (const Caso& k : casos)
        EXPECT_EQ(evolucaobloqueada(QString::fromLatin1(k.status), hoje.addDays(k.dias), hoje,
                                    QString::fromLatin1(k.usadm)),
                  k.travada)
            << k.status << " " << k.dias << " " << k.usadm;
    // The notice gives the visit date as dd/MM/yyyy.
    EXPECT_EQ(avisobloqueio(QDate(2024, 3, 4)),
              QStringLiteral("Esta consulta não pode mais ser alterada, Data da consulta: 04/03/2024"));
}

// fatiamodelo2 yields four slices in each case: the first holds up to 3999 characters, the second
// and third up to 4000, and the fourth the rest. For example, 20000 splits as 3999 + 4000 + 4000 +
// 8001, and 4000 splits as 3999 + 1.
TEST(RegrasEvolucaoSemBanco, ModelTwoSlicesKeepTheWholeText)
{
    struct Caso {
        int tamanho;
        QList<int> fatias;
    };
    const Caso casos[] = {{0, {0, 0, 0, 0}},
                          {10, {10, 0, 0, 0}},
                          {3999, {3999, 0, 0, 0}},
                          {4000, {3999, 1, 0, 0}},
                          {15999, {3999, 4000, 4000, 4000}},
                          {20000, {3999, 4000, 4000, 8001}}};
    for (const Caso& k : casos) {
        QString texto;
        // A cycling a..z text, so that a slice taken at a wrong offset would break the join check
        // below.
        for (int i = 0; i < k.tamanho; ++i)
            texto += QChar(u'a' + i % 26);
        const QStringList f = fatiamodelo2(texto);
        ASSERT_EQ(f.size(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(f[i].size(), k.fatias[i]) << k.tamanho << " slice " << i;
        // Joining the slices must give back the text, so nothing is lost, doubled or reordered.
        EXPECT_EQ(f.join(QString()), texto) << k.tamanho;
        // Saved: the text over the first four sections, the other four as they stand.
        Evolucao3 e;
        e.secoes = {"1", "2", "3", "4", "5", "6", "7", "8"};
        e.tudo = texto;
        const QStringList s = secoesgravadas(e);
        ASSERT_EQ(s.size(), 8);
        // An empty text leaves all eight sections as they are; otherwise its slices replace only
        // the first four.
        if (texto.isEmpty())
            EXPECT_EQ(s, e.secoes);
        else
            EXPECT_EQ(s, (f + QStringList{"5", "6", "7", "8"}));
    }
    EXPECT_TRUE(modelo2(QStringLiteral("ORVALE")));
    EXPECT_TRUE(modelo2(QStringLiteral("VELMORA")));
    // Only the bare name counts; the same name with a suffix is not Model II.
    EXPECT_FALSE(modelo2(QStringLiteral("ORVALE LTDA")));
    // The parts are joined with no separator: the trailing blank of "QP " is kept, and the empty
    // part adds nothing.
    EXPECT_EQ(juntamodelo2(QStringList{"QP ", "HD", "", "X"}), QStringLiteral("QP HDX"));
}

// Each lookup returns the code's name when it exists and the error text when it does not; grupo is
// set for E11 and for none of the other codes here.
TEST_F(RegrasEvolucao, CodesAndChecksInTheirOrder)
{
    struct Codigo {
        bool diagnostico;
        const char* codigo;
        bool existe;
        const char* nome;
        bool grupo;
    };
    const Codigo codigos[] = {
        {true, "J45", true, "ASMA", false},
        {true, "E11", true, "DIABETES MELLITUS NAO-INSULINO-DEPENDENTE", true},
        {true, "X999", false, "Diagnóstico não existe", false},
        {false, "0301010072", true, "CONSULTA MEDICA EM ATENCAO ESPECIALIZADA", false},
        {false, "123", false, "Procedimento não existe", false},
    };
    for (const Codigo& k : codigos) {
        const Codigoconferido c = k.diagnostico ? conferediagnostico(QString::fromLatin1(k.codigo))
                                                : confereprocedsus(QString::fromLatin1(k.codigo));
        EXPECT_EQ(c.existe, k.existe) << k.codigo;
        EXPECT_EQ(c.nome, QString::fromUtf8(k.nome)) << k.codigo;
        EXPECT_EQ(c.grupo, k.grupo) << k.codigo;
    }

    struct Caso {
        const char* nome;
        int registro;
        const char* diag;
        const char* proced;
        std::optional<const char*> mensagem;
    };
    // The checks run in order: a missing visit is reported before any code, and an unknown CID
    // before an unknown procedure, even when both codes are wrong. A stored group code and empty
    // codes both pass.
    const Caso casos[] = {
        {"no visit", 0, "X999", "123", "Consulta não cadastrada !"},
        {"unknown CID first", 4, "X999", "123", "Diagnóstico não existe"},
        {"unknown procedure", 4, "J45", "123", "Procedimento não existe"},
        {"a stored group code is kept", 4, "E11", "", std::nullopt},
        {"empty codes", 4, "", "", std::nullopt},
        {"known codes", 4, "J45", "0301060029", std::nullopt},
    };
    for (const Caso& k : casos) {
        Evolucao3 e = evolucao(k.registro, QStringLiteral("000005"), QStringLiteral("000001"));
        e.hp_diag1 = QString::fromLatin1(k.diag);
        e.hp_procedsus = QString::fromLatin1(k.proced);
        // No value means the evolution may be saved.
        const std::optional<QString> m = verificaevolucao3(e);
        EXPECT_EQ(m.has_value(), k.mensagem.has_value()) << k.nome;
        if (m && k.mensagem)
            EXPECT_EQ(*m, QString::fromUtf8(*k.mensagem)) << k.nome;
    }
}

TEST_F(RegrasEvolucao, SaveWritesVisitPatientAndAccountTogether)
{
    // Gives hp_senha a value, so that the check below shows the save clears it.
    executa(QStringLiteral("update cdhistp set hp_senha = 'P12' where hp_registro = 4"));
    gravaevolucao3(evolucao(4, QStringLiteral("000005"), QStringLiteral("000001")));
    const QVariantMap v = visita(4);
    const char* const colunas[] = {"hp_cqp",     "hp_chd",     "hp_cexl", "hp_cexg",
                                   "hp_cantfam", "hp_cantpes", "hp_cexc", "hp_cdt"};
    const QStringList secoes{"QP", "HD", "EXL", "EXG", "FAM", "PES", "EXC", "DT"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(v.value(QString::fromLatin1(colunas[i])).toString(), secoes[i]);
    EXPECT_EQ(v.value(QStringLiteral("hp_status_atend")).toString(), QStringLiteral("4"));
    EXPECT_EQ(v.value(QStringLiteral("hp_tipodoenca")).toString(), QStringLiteral("C"));
    EXPECT_EQ(v.value(QStringLiteral("hp_diag1")).toString(), QStringLiteral("J45"));
    EXPECT_EQ(v.value(QStringLiteral("hp_laboral")).toString(), QStringLiteral("PEDREIRO"));
    EXPECT_EQ(v.value(QStringLiteral("hp_senha")).toString(), QString());
    // Only the length of this value is checked.
    EXPECT_EQ(v.value(QStringLiteral("hp_tempo_atend")).toString().size(), 5);
    const QVariantMap p = paciente(QStringLiteral("000005"));
    EXPECT_EQ(p.value(QStringLiteral("pc_hfam")).toString(), QStringLiteral("HF"));
    EXPECT_EQ(p.value(QStringLiteral("pc_obspac")).toString(), QStringLiteral("OB"));
    const QVariantMap c = conta(QStringLiteral("000001"));
    EXPECT_EQ(c.value(QStringLiteral("ctpc_diag")).toString(), QStringLiteral("J45"));
    EXPECT_EQ(c.value(QStringLiteral("ctpc_procedsus")).toString(), QStringLiteral("0301060029"));

    // Empty codes are NULL in the visit and the account.
    Evolucao3 e = evolucao(4, QStringLiteral("000005"), QStringLiteral("000001"));
    e.hp_diag1.clear();
    e.hp_procedsus.clear();
    gravaevolucao3(e);
    EXPECT_TRUE(visita(4).value(QStringLiteral("hp_diag1")).isNull());
    EXPECT_TRUE(conta(QStringLiteral("000001")).value(QStringLiteral("ctpc_procedsus")).isNull());

    // A visit that is gone is an error, and nothing of the patient is written.
    const QVariantMap antes = paciente(QStringLiteral("000003"));
    // Visit 999999 does not exist, so the save throws; patient 000003's row must match the copy
    // read before the call.
    EXPECT_THROW(gravaevolucao3(evolucao(999999, QStringLiteral("000003"), QString())), db::DbError);
    EXPECT_TRUE(paciente(QStringLiteral("000003")) == antes);
}

// The trigger makes every update of cdcontapc fail. A rollback of the whole save is the only way
// the visit and patient rows can match their earlier copies.
TEST_F(RegrasEvolucao, FaultMidSaveLeavesNothingWritten)
{
    // The account, written last, refuses the update: the visit and the patient written before it
    // in the same transaction are undone.
    executa(QStringLiteral("create exception falha_teste 'conta bloqueada'"));
    executa(QStringLiteral(
        "create trigger tg_falha_conta for cdcontapc before update as begin exception falha_teste; end"));
    const QVariantMap v = visita(4);
    const QVariantMap p = paciente(QStringLiteral("000005"));
    const QVariantMap c = conta(QStringLiteral("000001"));
    EXPECT_THROW(gravaevolucao3(evolucao(4, QStringLiteral("000005"), QStringLiteral("000001"))), db::DbError);
    EXPECT_TRUE(visita(4) == v);
    EXPECT_TRUE(paciente(QStringLiteral("000005")) == p);
    EXPECT_TRUE(conta(QStringLiteral("000001")) == c);
    // Without an account the same save goes through.
    gravaevolucao3(evolucao(3, visita(3).value(QStringLiteral("hp_mat")).toString(), QString()));
    EXPECT_EQ(visita(3).value(QStringLiteral("hp_status_atend")).toString(), QStringLiteral("4"));
}

// The eight sections come back in column order, hp_cqp first and hp_cdt last. hp_medico comes from
// the demo data, and a missing visit gives no value.
TEST_F(RegrasEvolucao, LoadsTheVisit)
{
    executa(
        QStringLiteral("update cdhistp set hp_cqp = 'QP', hp_cdt = 'DT', hp_diag1 = 'R51', hp_tipodoenca = 'C' "
                       "where hp_registro = 3"));
    const std::optional<Visitaevolucao3> v = levisitaevolucao3(3);
    ASSERT_TRUE(v);
    ASSERT_EQ(v->secoes.size(), 8);
    EXPECT_EQ(v->secoes[0], QStringLiteral("QP"));
    EXPECT_EQ(v->secoes[7], QStringLiteral("DT"));
    EXPECT_EQ(v->hp_diag1, QStringLiteral("R51"));
    EXPECT_EQ(v->hp_tipodoenca, QStringLiteral("C"));
    EXPECT_EQ(v->hp_medico, QStringLiteral("0001"));
    EXPECT_FALSE(levisitaevolucao3(999999));
}
