// The stored side of prescriptions without windows: the store's checks, the medication lines, next
// codes and the deletion of exactly one issued row.
#include "comum.h"
#include "prescriptions/regras/receitas.h"

using namespace receita_teste;
using atendimento_teste::executa;

// Reuses Base unchanged, so each test starts from the stored rows Base leaves behind. NextCodes
// relies on those rows: its first next code is 0004.
class RegrasReceita : public Base {};

// The patient is checked before the physician. In the third case both fields are tested with the
// patient filled, and the first case expects the patient message even though the physician is also
// empty. Blank or whitespace-only codes count as missing. The physician message differs between
// new and existing prescriptions ("deve ser" versus "ser"). Only the fully filled case returns an
// empty string.
TEST_F(RegrasReceita, ChecksInTheirOrder)
{
    // One row per case: patient code, physician code, whether the prescription is new, and the
    // exact message verifica must return.
    const struct {
        const char* mat;
        const char* medico;
        bool novareceita;
        const char* mensagem;
    } casos[] = {
        {"", "", true, "Para gravar a receita é necessário selecionar o paciente"},
        {"  ", "0001", false, "Para gravar a receita é necessário selecionar o paciente"},
        {"000001", "", true, "Para gravar a receita é necessário o usuário deve ser médico"},
        {"000001", " ", false, "Para gravar a receita é necessário o usuário ser médico"},
        {"000001", "0001", true, ""},
    };
    for (const auto& c : casos) {
        // The third and fourth constructor arguments stay fixed, so only the patient and physician
        // codes change between cases.
        const receita::Emissao e{QString::fromLatin1(c.mat), QString::fromLatin1(c.medico), QStringLiteral("MED"),
                                 QString()};
        // Streaming both codes names the failing case in the report.
        EXPECT_EQ(e.verifica(c.novareceita), QString::fromUtf8(c.mensagem)) << c.mat << "/" << c.medico;
    }
}

// linhasmedicamento returns the name line, then the text cut into chunks of the given width, then
// a closing line of five spaces.
TEST_F(RegrasReceita, MedicationLines)
{
    // 80 'a' followed by 70 'b', so a misplaced cut shows up as mixed letters in a chunk.
    const QString p150 = QString(80, QLatin1Char('a')) + QString(70, QLatin1Char('b'));
    // Width 80: the 150 characters become one line of 80 and one of 70.
    EXPECT_EQ(receita::linhasmedicamento(QStringLiteral("X"), p150, 80, 240),
              (QStringList{QStringLiteral("X"), p150.left(80), p150.mid(80), QStringLiteral("     ")}));
    // Width 50: the 150 characters become three lines of 50, the last being exactly the 'b' tail.
    EXPECT_EQ(receita::linhasmedicamento(QStringLiteral("X"), p150, 50, 250),
              (QStringList{QStringLiteral("X"), p150.left(50), p150.mid(50, 50), p150.mid(100),
                           QStringLiteral("     ")}));
    // Empty text gives no text lines, only the name and the blank closing line.
    EXPECT_EQ(receita::linhasmedicamento(QStringLiteral("X"), QString(), 80, 240),
              (QStringList{QStringLiteral("X"), QStringLiteral("     ")}));
}

// proximocodigo takes the highest code plus one, zero-filled to four digits. An empty table starts
// at 0001.
TEST_F(RegrasReceita, NextCodes)
{
    EXPECT_EQ(receita::proximocodigo(QStringLiteral("cdmedrec"), QStringLiteral("mdrc_codigo")),
              QStringLiteral("0004"));
    executa(QStringLiteral("delete from cdmedrec"));
    EXPECT_EQ(receita::proximocodigo(QStringLiteral("cdmedrec"), QStringLiteral("mdrc_codigo")),
              QStringLiteral("0001"));
    // '0009' gives '0010', so the increment is numeric, not a character increment, and the result
    // is padded again.
    executa(QStringLiteral("insert into cdmedrec (mdrc_codigo, mdrc_nome) values ('0009', 'X')"));
    EXPECT_EQ(receita::proximocodigo(QStringLiteral("cdmedrec"), QStringLiteral("mdrc_codigo")),
              QStringLiteral("0010"));
    receita::Medicamento m;
    m.nome = QStringLiteral("NOVO");
    // incluimedicamento stores the row under the next code and returns that code. Here it is 0010
    // because nothing was inserted since the last check.
    EXPECT_EQ(receita::incluimedicamento(m), QStringLiteral("0010"));
}

// Two rows with identical values: excluiemitido must remove exactly one of them. An empty map is
// refused with false.
TEST_F(RegrasReceita, DeletesOneOfTwoIdenticalRows)
{
    for (int i = 0; i < 2; ++i)
        executa(
            QStringLiteral("insert into cdreceitaexame (rc_mat, rc_medico, rc_data, rc_hora, rc_texto, rc_tipo, "
                           "rc_usuario) values ('000002', '0001', current_date, '10:00', 'IGUAL', 'R', 'MED')"));
    // emitidos lists the issued rows of one patient and one type. Each row is handed back as a map
    // that excluiemitido accepts.
    const QList<QVariantMap> l = receita::emitidos(QStringLiteral("000002"), QStringLiteral("R"));
    ASSERT_EQ(l.size(), 2);
    EXPECT_TRUE(receita::excluiemitido(l.first()));
    EXPECT_EQ(receita::emitidos(QStringLiteral("000002"), QStringLiteral("R")).size(), 1);
    // With no row data there is nothing to match, so false is expected.
    EXPECT_FALSE(receita::excluiemitido({}));
}

// lepaciente fills convenio with the insurer's name from cdconv, not with the code stored on the
// patient. A patient without an insurer gets an empty convenio, and an unknown code gives no value
// at all.
TEST_F(RegrasReceita, PatientWithTheNameOfItsInsurer)
{
    executa(QStringLiteral("insert into cdconv (cv_codigo, cv_nome) values ('Q7', 'PLANO Q7')"));
    // The birth date is bound as a QDate parameter. 29 February of a leap year checks that the
    // date comes back unchanged.
    executa(QStringLiteral("insert into cdpac (pc_mat, pc_nome, pc_dtnas, pc_cpf, pc_ident, pc_celular, pc_email, "
                           "pc_conv) values ('770001', 'LIA MOTA', :nasc, '12345678901', 'RG 9', '8199', "
                           "'lia@x.br', 'Q7')"),
            {{QStringLiteral("nasc"), QDate(1980, 2, 29)}});
    // Only code and name are set, so every other field and the insurer are absent.
    executa(QStringLiteral("insert into cdpac (pc_mat, pc_nome) values ('770002', 'SEM PLANO')"));

    const std::optional<receita::PacienteReceita> p = receita::lepaciente(QStringLiteral("770001"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->nome, QStringLiteral("LIA MOTA"));
    EXPECT_EQ(p->nascimento, QDate(1980, 2, 29));
    EXPECT_EQ((QStringList{p->cpf, p->ident, p->celular, p->email, p->convenio}),
              (QStringList{QStringLiteral("12345678901"), QStringLiteral("RG 9"), QStringLiteral("8199"),
                           QStringLiteral("lia@x.br"), QStringLiteral("PLANO Q7")}));
    const std::optional<receita::PacienteReceita> s = receita::lepaciente(QStringLiteral("770002"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->nome, QStringLiteral("SEM PLANO"));
    EXPECT_TRUE(s->convenio.isEmpty());
    EXPECT_FALSE(receita::lepaciente(QStringLiteral("770009")));
}

// listamedicamentos(true) orders by code and listamedicamentos(false) orders by name. Each row is
// code, name and history.
TEST_F(RegrasReceita, MedicationListingByCodeOrByName)
{
    // The table is emptied so only the two rows below are listed.
    executa(QStringLiteral("delete from cdmedrec"));
    // Codes run opposite to names (0002 ALFA, 0001 BETA), so the two orderings give different
    // lists.
    executa(
        QStringLiteral("insert into cdmedrec (mdrc_codigo, mdrc_nome, mdrc_historico) values ('0002', 'ALFA', 'H2')"));
    executa(
        QStringLiteral("insert into cdmedrec (mdrc_codigo, mdrc_nome, mdrc_historico) values ('0001', 'BETA', 'H1')"));
    EXPECT_EQ(receita::listamedicamentos(true),
              (QList<QStringList>{{QStringLiteral("0001"), QStringLiteral("BETA"), QStringLiteral("H1")},
                                  {QStringLiteral("0002"), QStringLiteral("ALFA"), QStringLiteral("H2")}}));
    EXPECT_EQ(receita::listamedicamentos(false),
              (QList<QStringList>{{QStringLiteral("0002"), QStringLiteral("ALFA"), QStringLiteral("H2")},
                                  {QStringLiteral("0001"), QStringLiteral("BETA"), QStringLiteral("H1")}}));
}
