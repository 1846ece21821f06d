// The patient record on the demo databases: save checks, writes, field checks and duplicates.
#include "patients/regras/paciente.h"
#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "patients/cadpac.h"
#include "patients/registro.h"
#include "platform/db/query.h"
#include "support/databases.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QLineEdit>

using testing_support::ScriptedUser;
using testing_support::TestWorkspace;

namespace {

// Builds a patient that passes every save check, so each test can break one thing at a time;
// pc_mat is left empty for verificapaciente to fill. The city name has 29 characters on purpose:
// the insert test expects only its first 20, "CAMPINAS DO INTERIOR", in the table.
Paciente completo()
{
    Paciente p;
    p.pc_nome = QStringLiteral("JOSE DA SILVA");
    p.pc_medico = QStringLiteral("0001");
    p.pc_conv = QStringLiteral("01");
    p.pc_cdcidade = QStringLiteral("3509502");
    p.pc_cidade = QStringLiteral("CAMPINAS DO INTERIOR PAULISTA");
    p.pc_end = QStringLiteral("RUA A, 1");
    p.pc_fone = QStringLiteral("(19)3333-4444");
    p.pc_sexo = QStringLiteral("M");
    p.pc_dtnas = QStringLiteral("02/03/1980");
    p.pc_uf = QStringLiteral("SP");
    return p;
}

// Reads one value of the patient table for the code given; the SQL must name that code as :m, the
// only parameter bound here.
QVariant col(const QString& sql, const QString& mat)
{
    return db::scalar(DM().bdqhm(), sql, {{QStringLiteral("m"), mat}});
}

}  // namespace

// Every test starts from a fresh workspace database and a blank session whose user is REC;
// TearDown destroys the database, so rows written in one test are never seen by the next.
class Registro : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDM::cria(ws.dir());
        sessao() = Sessao();
        sessao().uscodigo = QStringLiteral("REC");
        registrajanelaspacientes();
    }
    void TearDown() override { TDM::destroi(); }
    // Counts every patient row, so a save can be checked to add exactly one row, or none when it
    // fails.
    int pacientes() { return db::scalar(DM().bdqhm(), QStringLiteral("select count(*) from cdpac")).toInt(); }
    TestWorkspace ws;
    ScriptedUser user;
};

// Each case breaks its field, and the first two also the field checked after it, so the message
// tells which check runs first: with name and professional both empty, only the name is asked for.
TEST_F(Registro, SaveChecksInTheirOrder)
{
    struct Caso {
        const char* nome;
        std::function<void(Paciente&)> estraga;
        const char* mensagem;
        const char* campo;
    };
    // The cases follow the order the checks run in; the city check names no field to go back to,
    // so its campo is empty.
    const Caso casos[] = {
        {"name",
         [](Paciente& p) {
             p.pc_nome.clear();
             p.pc_medico.clear();
         },
         "Informe o Nome do Paciente !", "pc_nome"},
        {"professional",
         [](Paciente& p) {
             p.pc_medico.clear();
             p.pc_conv.clear();
         },
         "Informe o Médico !", "pc_medico"},
        {"insurer", [](Paciente& p) { p.pc_conv.clear(); }, "Informe o Convenio !", "pc_conv"},
        {"city", [](Paciente& p) { p.pc_cdcidade.clear(); }, "Informe o codigo da cidade !", ""},
        {"address", [](Paciente& p) { p.pc_end.clear(); }, "Informe o Endereço !", "pc_end"},
        {"phone", [](Paciente& p) { p.pc_fone.clear(); }, "Informe o telefone !", "pc_fone"},
        {"sex", [](Paciente& p) { p.pc_sexo.clear(); }, "Informe o Sexo !", "pc_sexo"},
        {"birth", [](Paciente& p) { p.pc_dtnas = QStringLiteral("  /  /    "); }, "Informe a Data de Nascimento !",
         "pc_dtnas"},
        {"state", [](Paciente& p) { p.pc_uf.clear(); }, "Informe o Estado !", "pc_uf"},
    };
    // A step of 0 reads the counter without moving it, which the comparison after the loop relies
    // on.
    const qlonglong antes = DM().gerador(QStringLiteral("contador_paciente"), 0);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Paciente p = completo();
        c.estraga(p);
        const auto f = verificapaciente(p);
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ(f->mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(f->campo, QString::fromUtf8(c.campo));
    }
    // Only the state check comes after the code is drawn: it leaves one gap.
    EXPECT_EQ(DM().gerador(QStringLiteral("contador_paciente"), 0), antes + 1);
    // The full patient draws the next code: if antes was 41, the state case drew 42, this one
    // draws 43, and pc_mat becomes "000043", six digits padded with zeros.
    Paciente p = completo();
    ASSERT_FALSE(verificapaciente(p).has_value());
    EXPECT_EQ(p.pc_mat, QString::number(antes + 2).rightJustified(6, QLatin1Char('0')));
}

// The insert takes the first letter of each word as initials ("JOSE DA SILVA" gives "JDS"), the
// session user, today as register date and NULL for a blank validity. The update recomputes the
// initials, "JDSS" for the longer name, and stores the new validity, but leaves the columns
// written by hand in between.
TEST_F(Registro, NewPatientThenUpdateKeepsTheInsertColumns)
{
    const int antes = pacientes();
    Paciente p = completo();
    ASSERT_FALSE(verificapaciente(p).has_value());
    // true saves a new row; the update below passes false for the same code.
    gravapaciente(p, true);
    EXPECT_EQ(pacientes(), antes + 1);
    EXPECT_EQ(col(QStringLiteral("select pc_iniciais from cdpac where pc_mat = :m"), p.pc_mat).toString(),
              QStringLiteral("JDS"));
    EXPECT_EQ(col(QStringLiteral("select pc_cidade from cdpac where pc_mat = :m"), p.pc_mat).toString(),
              QStringLiteral("CAMPINAS DO INTERIOR"));
    EXPECT_EQ(col(QStringLiteral("select pc_usuario from cdpac where pc_mat = :m"), p.pc_mat).toString(),
              QStringLiteral("REC"));
    EXPECT_EQ(col(QStringLiteral("select pc_dtcad from cdpac where pc_mat = :m"), p.pc_mat).toDate(),
              QDate::currentDate());
    EXPECT_TRUE(col(QStringLiteral("select pc_validconv from cdpac where pc_mat = :m"), p.pc_mat).isNull());

    // Another module stored these; a registry update keeps them.
    db::execute(DM().bdqhm(),
                QStringLiteral("update cdpac set pc_medpac = 'DR. FULANO', pc_dtcad = date '2001-01-01', "
                               "pc_ultmov = date '2002-02-02', pc_usuario = 'ADM' where pc_mat = :m"),
                {{QStringLiteral("m"), p.pc_mat}});
    // A different session user now, so finding ADM still in pc_usuario shows the update does not
    // stamp it.
    sessao().uscodigo = QStringLiteral("MED");
    p.pc_nome = QStringLiteral("JOSE DA SILVA SAURO");
    p.pc_validconv = QStringLiteral("31/12/2030");
    gravapaciente(p, false);
    EXPECT_EQ(pacientes(), antes + 1);
    db::Query q(DM().bdqhm(), QStringLiteral("select * from cdpac where pc_mat = :m"));
    q.bind(QStringLiteral("m"), p.pc_mat);
    ASSERT_TRUE(q.first());
    EXPECT_EQ(q.str(QStringLiteral("pc_iniciais")), QStringLiteral("JDSS"));
    EXPECT_EQ(q.str(QStringLiteral("pc_medpac")), QStringLiteral("DR. FULANO"));
    EXPECT_EQ(q.date(QStringLiteral("pc_dtcad")), QDate(2001, 1, 1));
    EXPECT_EQ(q.date(QStringLiteral("pc_ultmov")), QDate(2002, 2, 2));
    EXPECT_EQ(q.str(QStringLiteral("pc_usuario")), QStringLiteral("ADM"));
    EXPECT_EQ(q.date(QStringLiteral("pc_validconv")), QDate(2030, 12, 31));
}

// The third argument is run by the save and throws here; the error passes out of gravapaciente and
// the count stays as it was, so the inserted row is not kept.
TEST_F(Registro, FailedSaveWritesNothing)
{
    const int antes = pacientes();
    Paciente p = completo();
    ASSERT_FALSE(verificapaciente(p).has_value());
    EXPECT_THROW(gravapaciente(p, true, [] { throw db::DbError(QStringLiteral("falha depois da linha")); }),
                 db::DbError);
    EXPECT_EQ(pacientes(), antes);
    // Updating a code that does not exist is a failure, not a silent success.
    p.pc_mat = QStringLiteral("999999");
    EXPECT_THROW(gravapaciente(p, false), db::DbError);
}

// The round trip gives the birth date back as dd/MM/yyyy text, and an unknown code gives an empty
// optional rather than a blank patient.
TEST_F(Registro, ReadsBackWhatWasSaved)
{
    Paciente p = completo();
    p.pc_cpf = QStringLiteral("52998224725");
    ASSERT_FALSE(verificapaciente(p).has_value());
    gravapaciente(p, true);
    const auto lido = lepaciente(p.pc_mat);
    ASSERT_TRUE(lido.has_value());
    EXPECT_EQ(lido->pc_nome, p.pc_nome);
    EXPECT_EQ(lido->pc_dtnas, QStringLiteral("02/03/1980"));
    EXPECT_EQ(lido->pc_cpf, QStringLiteral("52998224725"));
    EXPECT_FALSE(lepaciente(QStringLiteral("999999")).has_value());
}

// Each check takes the text by reference and returns the message to show, empty when accepted; a
// rejected CPF or state is also cleared in place. An empty CPF is rejected, an empty state passes.
TEST(CamposPaciente, ChecksWhenLeavingAField)
{
    QString cpf;
    EXPECT_EQ(checacpf(cpf), QStringLiteral("C.P.F. Inválido ! "));
    cpf = QStringLiteral("52998224725");
    EXPECT_EQ(checacpf(cpf), QString());
    EXPECT_EQ(cpf, QStringLiteral("52998224725"));
    cpf = QStringLiteral("11111111112");
    EXPECT_EQ(checacpf(cpf), QStringLiteral("C.P.F. Inválido ! "));
    EXPECT_TRUE(cpf.isEmpty());

    QString uf = QStringLiteral("XX");
    EXPECT_EQ(checauf(uf), QStringLiteral("Informe o Estado Correto !"));
    EXPECT_TRUE(uf.isEmpty());
    uf.clear();
    EXPECT_EQ(checauf(uf), QString());

    // Today passes, yesterday is refused and cleared; a half-typed "10/05/20  " is cleared with no
    // message, while an impossible 31/02 gets a message and asks for the focus back.
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    QString validade = hoje;
    EXPECT_EQ(checavalidade(validade, hoje).mensagem, QString());
    EXPECT_EQ(validade, hoje);
    validade = QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(checavalidade(validade, hoje).mensagem, QStringLiteral("Verifique a data de validade !"));
    EXPECT_TRUE(validade.isEmpty());
    validade = QStringLiteral("10/05/20  ");
    EXPECT_EQ(checavalidade(validade, hoje).mensagem, QString());
    EXPECT_TRUE(validade.isEmpty());
    validade = QStringLiteral("31/02/2031");
    const ChecaValidade v = checavalidade(validade, hoje);
    EXPECT_EQ(v.mensagem, QStringLiteral("Data de validade Inválida !"));
    EXPECT_TRUE(v.voltafoco);

    // With scheme "04" the card number is padded with zeros to 17 digits, "123" becoming
    // "00000000000000123"; with no scheme it is not checked at all.
    QString cartao = QStringLiteral("123");
    EXPECT_EQ(checacartao(cartao, QStringLiteral("04")), QString());
    EXPECT_EQ(cartao, QStringLiteral("00000000000000123"));
    cartao = QStringLiteral("123");
    EXPECT_EQ(checacartao(cartao, QString()), QString()) << "no scheme, no check";

    EXPECT_EQ(checacns(QString()), QString());
    EXPECT_EQ(checacns(QStringLiteral("898001160660001")), QString());
    EXPECT_EQ(checacns(QStringLiteral("898001160660002")), QStringLiteral("CNS provisório inválido"));
    EXPECT_EQ(checacns(QStringLiteral("700000000000006")), QStringLiteral("CNS definitivo inválido"));

    // A birth three days after the register date is refused, yet the age text is still filled; the
    // blank mask is an invalid date.
    const ChecaNascimento futuro =
        checanascimento(QDate::currentDate().addDays(3).toString(QStringLiteral("dd/MM/yyyy")), hoje);
    EXPECT_EQ(futuro.mensagem, QStringLiteral("Data de Nascimento inferior a data do cadastro !"));
    EXPECT_TRUE(futuro.idade.startsWith(QStringLiteral("Idade: "))) << "the age is still shown";
    EXPECT_EQ(checanascimento(QStringLiteral("  /  /    "), hoje).mensagem,
              QStringLiteral("Data de nascimento Inválida !"));
    EXPECT_TRUE(checanascimento(QStringLiteral("14/03/1958"), hoje).valida);
}

// Both names give the initials MADS, which the duplicate dialog shows, and share the birth date;
// PEDRO on that date matches nothing, so no dialog opens and the result is empty.
TEST_F(Registro, DuplicateTestOffersTheSamePatient)
{
    // Demo patient 000001: MARIA APARECIDA DOS SANTOS, born 14/03/1958.
    EXPECT_EQ(semelhantes(QStringLiteral("MARIA ALVES DAS SOUZA"), QDate(1958, 3, 14)), 1);
    EXPECT_EQ(testeduplicado(QStringLiteral("PEDRO"), QDate(1958, 3, 14)), QString());
    EXPECT_TRUE(user.dialogsShown.isEmpty());
    // The handler plays the receptionist picking patient 000001: the code it leaves in
    // sessao().retcodigo is what testeduplicado returns.
    user.onDialog[QStringLiteral("Frmconsultapacrepetido")] = [](QDialog& d) {
        EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("ed_iniciais"))->text(), QStringLiteral("MADS"));
        sessao().retcodigo = QStringLiteral("000001");
        return QDialog::Accepted;
    };
    EXPECT_EQ(testeduplicado(QStringLiteral("MARIA ALVES DAS SOUZA"), QDate(1958, 3, 14)), QStringLiteral("000001"));
    EXPECT_EQ(user.dialogsShown, QStringList{QStringLiteral("Frmconsultapacrepetido")});
}
