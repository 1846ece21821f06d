// The physician and patient rows as every folder reads them by code, and the parameter row's writer.
#include "foundation/regras/cadastros.h"
#include "foundation/regras/cadprm.h"
#include "foundation/regras/dmbase.h"
#include "platform/db/query.h"
#include "support/databases.h"
#include "support/script.h"

#include <gtest/gtest.h>

using testing_support::ScriptedUser;
using testing_support::TestWorkspace;

// Checks the cadastro readers that return one physician, patient, exam or bula row by code as a
// cadastro::Registro, the reminder writer, and cadprm's reading and writing of the parameter row.
// The fixture creates the test database and inserts physician 0901 and patient 900001 with bound
// values, including a binary signature and dates. Registro is read by column name in either case:
// texto gives dates as dd/MM/yyyy and nulls as empty text, data and bytes give typed values, and
// nulo reports a null. Unknown codes give an empty optional, and column names shaped like SQL make
// cadprm throw.
class Cadastros : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDM::cria(ws.dir());
        // Values go in as bound parameters, so the accented reminder, the binary signature and the
        // date are stored with their types.
        db::execute(DM().bdqhm(),
                    QStringLiteral("insert into cdresp (rp_codigo, rp_nome, rp_crm, rp_inss, rp_carimbo, rp_lembrete, "
                                   "rp_assinatura, rp_dtnascto) values ('0901', 'DRA. TESTE', '4321', 'S', "
                                   "'CRM 4321 - PEDIATRIA', :lembrete, :assinatura, :nascimento)"),
                    {{QStringLiteral("lembrete"), QStringLiteral("Ligar para o laboratório")},
                     {QStringLiteral("assinatura"), kAssinatura},
                     {QStringLiteral("nascimento"), QDate(1970, 3, 9)}});
        db::execute(DM().bdqhm(),
                    QStringLiteral("insert into cdpac (pc_mat, pc_nome, pc_conv, pc_obspac, pc_dtnas) values "
                                   "('900001', 'PACIENTE DE TESTE', '01', :obs, :nascimento)"),
                    {{QStringLiteral("obs"), QStringLiteral("Alérgico a dipirona")},
                     {QStringLiteral("nascimento"), QDate(1988, 12, 31)}});
    }
    void TearDown() override { TDM::destroi(); }
    // Ten bytes with a zero among them. The explicit length keeps the QByteArray from stopping at
    // that zero, so the round trip through rp_assinatura checks all ten.
    const QByteArray kAssinatura = QByteArray("\x89PNG\r\n\x1a\n\x00\x01", 10);
    TestWorkspace ws;
    ScriptedUser user;
};

TEST_F(Cadastros, PhysicianRowCarriesTheColumnsEveryFolderReads)
{
    const std::optional<cadastro::Registro> m = cadastro::medico(QStringLiteral("0901"));
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->texto(QStringLiteral("rp_nome")), QStringLiteral("DRA. TESTE"));
    EXPECT_EQ(m->texto(QStringLiteral("RP_INSS")), QStringLiteral("S")) << "a column by either case";
    EXPECT_EQ(m->texto(QStringLiteral("rp_carimbo")), QStringLiteral("CRM 4321 - PEDIATRIA"));
    EXPECT_EQ(m->texto(QStringLiteral("rp_lembrete")), QStringLiteral("Ligar para o laboratório"));
    EXPECT_EQ(m->bytes(QStringLiteral("rp_assinatura")), kAssinatura);
    EXPECT_EQ(m->data(QStringLiteral("rp_dtnascto")), QDate(1970, 3, 9));
    // A date column reads back as a QDate from data and as dd/MM/yyyy from texto, here 09/03/1970.
    EXPECT_EQ(m->texto(QStringLiteral("rp_dtnascto")), QStringLiteral("09/03/1970"));
    EXPECT_TRUE(m->nulo(QStringLiteral("rp_cpf")));
    EXPECT_EQ(m->texto(QStringLiteral("rp_cpf")), QString()) << "null reads as empty";
    EXPECT_EQ(cadastro::nomemedico(QStringLiteral("0901")), QStringLiteral("DRA. TESTE"));
}

TEST_F(Cadastros, PatientRowAndNamesByCode)
{
    const std::optional<cadastro::Registro> p = cadastro::paciente(QStringLiteral("900001"));
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->texto(QStringLiteral("pc_obspac")), QStringLiteral("Alérgico a dipirona"));
    EXPECT_EQ(p->texto(QStringLiteral("pc_dtnas")), QStringLiteral("31/12/1988"));
    // campos exposes the raw value map; the lower-case key pc_conv finds the convenio inserted in
    // SetUp.
    EXPECT_EQ(p->campos().value(QStringLiteral("pc_conv")).toString(), QStringLiteral("01"));
    EXPECT_EQ(cadastro::nomepaciente(QStringLiteral("900001")), QStringLiteral("PACIENTE DE TESTE"));
}

TEST_F(Cadastros, AnUnknownCodeReadsAsNothing)
{
    EXPECT_FALSE(cadastro::medico(QStringLiteral("0999")).has_value());
    EXPECT_FALSE(cadastro::nomemedico(QStringLiteral("0999")).has_value());
    EXPECT_FALSE(cadastro::paciente(QStringLiteral("999999")).has_value());
    EXPECT_FALSE(cadastro::nomepaciente(QStringLiteral("999999")).has_value());
    // The quote-laden code, bound as a value, simply matches no physician.
    EXPECT_FALSE(cadastro::medico(QStringLiteral("'or'")).has_value()) << "the code is bound, never pasted";
}

TEST_F(Cadastros, TheReminderIsStoredOnTheNamedPhysicianOnly)
{
    // Physician 0002 comes from the test database. Its reminder is read first so the check below
    // proves gravalembrete changed only 0901.
    const QString antes = cadastro::medico(QStringLiteral("0002"))->texto(QStringLiteral("rp_lembrete"));
    cadastro::gravalembrete(QStringLiteral("0901"), QStringLiteral("Reunião às 14h"));
    EXPECT_EQ(cadastro::medico(QStringLiteral("0901"))->texto(QStringLiteral("rp_lembrete")),
              QStringLiteral("Reunião às 14h"));
    EXPECT_EQ(cadastro::medico(QStringLiteral("0002"))->texto(QStringLiteral("rp_lembrete")), antes);
}

TEST_F(Cadastros, TheParameterRowTakesOnlyPlainColumnNames)
{
    // le returns an optional map keyed by lower-case column names, whatever case was asked for;
    // grava takes the changed columns together with the row read before.
    const auto antes = cadprm::le({QStringLiteral("PRM_01"), QStringLiteral("PRM_03")});
    ASSERT_TRUE(antes.has_value());
    cadprm::grava({{QStringLiteral("PRM_03"), QStringLiteral("0001,0002")}}, antes);
    const auto depois = cadprm::le({QStringLiteral("PRM_01"), QStringLiteral("PRM_03")});
    EXPECT_EQ(depois->value(QStringLiteral("prm_03")).toString(), QStringLiteral("0001,0002"));
    EXPECT_EQ(depois->value(QStringLiteral("prm_01")), antes->value(QStringLiteral("prm_01")));
    // Each name here is more than a plain column name, so both grava and le must throw
    // db::DbError; the final read shows PRM_01 unchanged after the failures.
    for (const QString& nome : {QStringLiteral("PRM_01 = null, PRM_02"), QStringLiteral("PRM_01--"),
                                QStringLiteral("(select 1 from rdb$database)")}) {
        EXPECT_THROW(cadprm::grava({{nome, QStringLiteral("x")}}, antes), db::DbError) << nome.toStdString();
        EXPECT_THROW(cadprm::le({nome}), db::DbError) << nome.toStdString();
    }
    EXPECT_EQ(cadprm::le({QStringLiteral("PRM_01")})->value(QStringLiteral("prm_01")),
              antes->value(QStringLiteral("prm_01")));
}

TEST_F(Cadastros, CatalogueRowsTheLookupViewsShow)
{
    // The exam, referential-table and bula 90901 rows are inserted here rather than in SetUp, so
    // only this test sees them.
    db::execute(DM().bdqhm(), QStringLiteral("insert into cdexame (ex_codigo, ex_nome, ex_metodo, ex_obs) values "
                                             "('0901', 'EXAME DE TESTE', 'MANUAL', 'Jejum de 8 horas')"));
    db::execute(DM().bdqhm(), QStringLiteral("insert into cdtabref (tbrf_codigo, tbrf_nome) values ('901', 'TABELA')"));
    db::execute(DM().bdqhm(), QStringLiteral("insert into cddef (registro, posologia, contra_ind) values "
                                             "(90901, '1 GOTA', 'GESTANTES')"));
    const std::optional<cadastro::Registro> ex = cadastro::exame(QStringLiteral("0901"));
    ASSERT_TRUE(ex.has_value());
    EXPECT_EQ(ex->texto(QStringLiteral("EX_NOME")), QStringLiteral("EXAME DE TESTE"));
    EXPECT_EQ(ex->texto(QStringLiteral("ex_metodo")), QStringLiteral("MANUAL"));
    EXPECT_EQ(ex->texto(QStringLiteral("ex_obs")), QStringLiteral("Jejum de 8 horas")) << "a text blob as its text";
    EXPECT_EQ(cadastro::nometabelareferencial(QStringLiteral("901")), QStringLiteral("TABELA"));
    const std::optional<cadastro::Registro> bula = cadastro::bula(90901);
    ASSERT_TRUE(bula.has_value());
    EXPECT_EQ(bula->texto(QStringLiteral("POSOLOGIA")), QStringLiteral("1 GOTA"));
    EXPECT_EQ(bula->texto(QStringLiteral("CONTRA_IND")), QStringLiteral("GESTANTES"));
    // A column left out of the insert reads as empty text.
    EXPECT_TRUE(bula->texto(QStringLiteral("BULARIO")).isEmpty());
    EXPECT_FALSE(cadastro::exame(QStringLiteral("9999")).has_value());
    EXPECT_FALSE(cadastro::nometabelareferencial(QStringLiteral("999")).has_value());
    EXPECT_FALSE(cadastro::bula(99999).has_value());
}

TEST_F(Cadastros, RequisitionExamsInTheirOrderEvenWithoutCatalogueRows)
{
    const QDate dia(2025, 7, 14);
    const struct {
        int registro;
        const char* exame;
        const char* conv;
    } linhas[] = {{90903, "0901", "01"}, {90901, "0999", "01"}, {90902, "0901", "99"}};
    db::execute(DM().bdqhm(),
                QStringLiteral("insert into cdexame (ex_codigo, ex_nome) values ('0901', 'EXAME DE TESTE')"));
    for (const auto& l : linhas)
        db::execute(DM().bdqhm(),
                    QStringLiteral("insert into cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_exame, "
                                   "mex_data, mex_hora, mex_requisicao, mex_usuario) values "
                                   "(:r, '900001', '0901', :cv, :ex, :d, '10:00', '090901', 'REC')"),
                    {{QStringLiteral("r"), l.registro},
                     {QStringLiteral("cv"), QString::fromLatin1(l.conv)},
                     {QStringLiteral("ex"), QString::fromLatin1(l.exame)},
                     {QStringLiteral("d"), dia}});
    const QList<QVariantMap> r = cadastro::examesrequisicao(QStringLiteral("090901"));
    ASSERT_EQ(r.size(), 3);
    QStringList vistos;
    for (const QVariantMap& m : r) {
        const cadastro::Registro l(m);
        vistos << l.texto(QStringLiteral("mex_exame")) + QLatin1Char('/') + l.texto(QStringLiteral("ex_nome")) +
                      QLatin1Char('/') + l.texto(QStringLiteral("rp_nome")) + QLatin1Char('/') +
                      QString::number(l.nulo(QStringLiteral("cv_nome")));
        EXPECT_EQ(l.data(QStringLiteral("mex_data")), dia);
    }
    // The rows come back as 90901, 90902, 90903. The missing exam gives an empty ex_nome, and
    // cv_nome is null only for the convenio-99 row.
    EXPECT_EQ(vistos,
              (QStringList{QStringLiteral("0999//DRA. TESTE/0"), QStringLiteral("0901/EXAME DE TESTE/DRA. TESTE/1"),
                           QStringLiteral("0901/EXAME DE TESTE/DRA. TESTE/0")}));
    // A code shaped like SQL is bound as well and yields an empty list.
    EXPECT_TRUE(cadastro::examesrequisicao(QStringLiteral("'or'")).isEmpty());
}
