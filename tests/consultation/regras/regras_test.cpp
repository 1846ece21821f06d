// The attendance editor's save and the prenatal card's writes, without windows, on a fresh copy of
// the demo data: visit 3 of patient 000003 waits for physician 0001.
#include "attendance/comum.h"
#include "consultation/regras/atendimento.h"
#include "consultation/regras/cartaoprenatal.h"
#include "support/databases.h"

#include <gtest/gtest.h>

using namespace atendimento_teste;

namespace {

// A complete attendance for visit 3 of patient 000003 by physician 0001, user MED. The tests
// override only the fields they vary.
Atendimento atendimento()
{
    Atendimento a;
    a.registro = QStringLiteral("3");
    a.mat = QStringLiteral("000003");
    a.medico = QStringLiteral("0001");
    a.usuario = QStringLiteral("MED");
    a.cabecalho = QStringLiteral("JOSE");
    a.descricao = QStringLiteral("RETORNO AVALIADO");
    a.evolucao = QStringLiteral("GLICEMIA NORMAL");
    a.amb2 = QStringLiteral("CURATIVO");
    a.hfam = QStringLiteral("PAI DIABETICO");
    // Lines are separated by "\n" here and, as the save test checks, are stored separated by
    // "\r\n".
    a.receita = QStringLiteral("METFORMINA 850MG\n1 CP AO DIA");
    a.requisicao = QStringLiteral("HEMOGRAMA");
    return a;
}

// Every insert of `tabela` matching `condicao` fails from now on.
void falha(const char* tabela, const char* condicao)
{
    // The fixed names e_teste and t_teste would collide on a second call against the same
    // database. Each test calls this at most once on its fresh copy.
    executa(QStringLiteral("create exception e_teste 'falha'"));
    // A before-insert trigger raises the exception when the condition holds, so the save fails on
    // the server partway through.
    executa(QStringLiteral("create trigger t_teste for %1 before insert as begin if (%2) then exception e_teste; end")
                .arg(QString::fromLatin1(tabela), QString::fromLatin1(condicao)));
}

}  // namespace

class RegrasConsulta : public ::testing::Test {
protected:
    void SetUp() override
    {
        // No window here: a start-up file naming no company asks nothing.
        TDM::cria(ws.dir(), [] { return std::optional<QString>(QStringLiteral("1")); });
        entracomomedico();
    }
    void TearDown() override { TDM::destroi(); }
    testing_support::TestWorkspace ws;
};

TEST_F(RegrasConsulta, AttendanceChecksInTheirOrder)
{
    // Every rejected case reports this same message. An accepted case returns an empty string.
    const QString nao = QString::fromUtf8(MSG_ATENDIMENTO_NAO_CADASTRADO);
    const struct {
        const char* caso;
        QString registro, mat, mensagem;
    } casos[] = {
        {"the visit and its patient", QStringLiteral("3"), QStringLiteral("000003"), QString()},
        {"blanks around the number", QStringLiteral(" 3 "), QStringLiteral("000003"), QString()},
        {"a number that is no number", QStringLiteral("3A"), QStringLiteral("000003"), nao},
        {"no number", QString(), QStringLiteral("000003"), nao},
        {"no such visit", QStringLiteral("999"), QStringLiteral("000003"), nao},
        {"no such patient", QStringLiteral("3"), QStringLiteral("999999"), nao},
    };
    // Each case starts from the full attendance and changes only the number and the patient.
    // Surrounding blanks are tolerated, but "3A" is not a number.
    for (const auto& c : casos) {
        Atendimento a = atendimento();
        a.registro = c.registro;
        a.mat = c.mat;
        EXPECT_EQ(verificaatendimento(a), c.mensagem) << c.caso;
    }
}

TEST_F(RegrasConsulta, AttendanceSaveWritesEverythingAtOneServerTime)
{
    // The server time is read once and passed in, so the stored hh:mm can be compared exactly.
    const QDateTime agora = DM().dataservidor();
    gravaatendimento(atendimento(), agora);
    const QVariantMap v =
        testing_support::firstRow(DM().bdqhm(), QStringLiteral("select * from cdhistp where hp_registro = 3"));
    // A saved attendance leaves the visit with status "4".
    EXPECT_EQ(v.value(QStringLiteral("hp_status_atend")).toString(), QStringLiteral("4"));
    EXPECT_EQ(v.value(QStringLiteral("hp_chd")).toString(), QStringLiteral("GLICEMIA NORMAL"));
    EXPECT_EQ(v.value(QStringLiteral("hp_descricao")).toString(), QStringLiteral("RETORNO AVALIADO"));
    EXPECT_EQ(v.value(QStringLiteral("hp_amb_2")).toString(), QStringLiteral("CURATIVO"));
    EXPECT_EQ(v.value(QStringLiteral("hp_tempo_atend")).toString(), agora.time().toString(QStringLiteral("hh:mm")));
    EXPECT_EQ(coluna(QStringLiteral("select pc_hfam from cdpac where pc_mat = '000003'")),
              QStringLiteral("PAI DIABETICO"));
    EXPECT_EQ(coluna(QStringLiteral("select rc_texto from cdreceitaexame where rc_tipo = 'R'")),
              QStringLiteral("METFORMINA 850MG\r\n1 CP AO DIA"));
    EXPECT_EQ(conta(QStringLiteral("cdreceitaexame"),
                    QStringLiteral("rc_tipo = 'E' and rc_usuario = 'MED' and rc_medico = '0001'")),
              1);
    // The audit action carries the visit number and the header, followed by trailing spaces.
    EXPECT_EQ(coluna(QStringLiteral("select aud_acao from cAdaudit where aud_tipo = 'EVOLUCAO'")),
              QStringLiteral("PAC: 3 JOSE                "));
}

TEST_F(RegrasConsulta, AFaultMidSaveLeavesNothingWritten)
{
    // The request, written after the visit, the patient and the prescription, fails.
    falha("cdreceitaexame", "new.rc_tipo = 'E'");
    // The visit's text and status before the failing save, compared against the same query
    // afterwards.
    const QString antes = coluna(
        QStringLiteral("select coalesce(hp_chd, '') || '|' || hp_status_atend from cdhistp where hp_registro = 3"));
    // The trigger's exception reaches the caller as `db::DbError`.
    EXPECT_THROW(gravaatendimento(atendimento(), DM().dataservidor()), db::DbError);
    EXPECT_EQ(coluna(QStringLiteral(
                  "select coalesce(hp_chd, '') || '|' || hp_status_atend from cdhistp where hp_registro = 3")),
              antes);
    // The patient, the visit, the prescription and the audit all stay untouched. The writes made
    // before the failing request were undone with it.
    EXPECT_EQ(coluna(QStringLiteral("select coalesce(pc_hfam, '') from cdpac where pc_mat = '000003'")), QString());
    EXPECT_EQ(conta(QStringLiteral("cdreceitaexame")), 0);
    EXPECT_EQ(conta(QStringLiteral("cAdaudit"), QStringLiteral("aud_tipo = 'EVOLUCAO'")), 0);
}

TEST_F(RegrasConsulta, PrenatalCardWrites)
{
    // An existing gestation 2 makes the next number 3. A patient with no gestation gets 1.
    executa(QStringLiteral("insert into cdprenatal (p_registro, p_gestacao, p_mat) values (40, 2, '000003')"));
    EXPECT_EQ(incluigestacao(QStringLiteral("000003")), 3);
    EXPECT_EQ(incluigestacao(QStringLiteral("000001")), 1);
    Gestacao g;
    g.p_ciclo = QStringLiteral("28");
    g.p_sangue = QStringLiteral("O+");
    EXPECT_TRUE(atualizagestacao(QStringLiteral("000003"), 3, g));
    // Returns false when no row matches the patient and gestation.
    EXPECT_FALSE(atualizagestacao(QStringLiteral("000003"), 9, g)) << "no such gestation";
    Consultaprenatal c;
    c.p_c_dt = QDate(2026, 11, 2);
    c.p_c_peso = QStringLiteral("61,5");
    c.p_c_edema = QStringLiteral("2");
    const int r = incluiconsultaprenatal(QStringLiteral("000003"), 3, c, g);
    EXPECT_GT(r, 42);
    // The new consultation row also carries the gestation's fields, here blood type O+.
    EXPECT_EQ(conta(QStringLiteral("cdprenatal"),
                    QStringLiteral("p_registro = %1 and p_gestacao = 3 and p_sangue = 'O+' "
                                   "and p_c_peso = '61,5' and p_c_edema = '2' and p_c_dt = '2026-11-02'")
                        .arg(r)),
              1);
    c.p_c_obs = QStringLiteral("BEM");
    // A row number belonging to another patient updates nothing and returns false.
    EXPECT_FALSE(atualizaconsultaprenatal(r, QStringLiteral("000001"), c)) << "another patient's row";
    EXPECT_TRUE(atualizaconsultaprenatal(r, QStringLiteral("000003"), c));
    EXPECT_EQ(conta(QStringLiteral("cdprenatal"), QStringLiteral("p_c_obs = 'BEM'")), 1);
    excluiconsultaprenatal(r);
    // Left are row 40 (gestation 2) and the row of gestation 3.
    EXPECT_EQ(conta(QStringLiteral("cdprenatal"), QStringLiteral("p_mat = '000003'")), 2);
    // Deletes gestation 2, so only gestation 3's row remains for the patient.
    excluigestacao(QStringLiteral("000003"), 2);
    EXPECT_EQ(conta(QStringLiteral("cdprenatal"), QStringLiteral("p_mat = '000003'")), 1);

    // A write that fails leaves nothing.
    falha("cdprenatal", "1 = 1");
    EXPECT_THROW(incluiconsultaprenatal(QStringLiteral("000003"), 3, c, g), db::DbError);
    EXPECT_THROW(incluigestacao(QStringLiteral("000003")), db::DbError);
    // Two rows: gestation 3 of 000003 and gestation 1 of 000001, so neither failed insert added
    // one.
    EXPECT_EQ(conta(QStringLiteral("cdprenatal")), 2);
}
