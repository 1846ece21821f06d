// The stored side of prescriptions without windows: the store's checks, the medication lines, next
// codes and the deletion of exactly one issued row.
#include "comum.h"
#include "prescriptions/regras/receitas.h"

using namespace receita_teste;
using atendimento_teste::executa;

class RegrasReceita : public Base {};

TEST_F(RegrasReceita, ChecksInTheirOrder)
{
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
        const receita::Emissao e{QString::fromLatin1(c.mat), QString::fromLatin1(c.medico), QStringLiteral("MED"),
                                 QString()};
        EXPECT_EQ(e.verifica(c.novareceita), QString::fromUtf8(c.mensagem)) << c.mat << "/" << c.medico;
    }
}

TEST_F(RegrasReceita, MedicationLines)
{
    const QString p150 = QString(80, QLatin1Char('a')) + QString(70, QLatin1Char('b'));
    EXPECT_EQ(receita::linhasmedicamento(QStringLiteral("X"), p150, 80, 240),
              (QStringList{QStringLiteral("X"), p150.left(80), p150.mid(80), QStringLiteral("     ")}));
    EXPECT_EQ(receita::linhasmedicamento(QStringLiteral("X"), p150, 50, 250),
              (QStringList{QStringLiteral("X"), p150.left(50), p150.mid(50, 50), p150.mid(100),
                           QStringLiteral("     ")}));
    EXPECT_EQ(receita::linhasmedicamento(QStringLiteral("X"), QString(), 80, 240),
              (QStringList{QStringLiteral("X"), QStringLiteral("     ")}));
}

TEST_F(RegrasReceita, NextCodes)
{
    EXPECT_EQ(receita::proximocodigo(QStringLiteral("cdmedrec"), QStringLiteral("mdrc_codigo")),
              QStringLiteral("0004"));
    executa(QStringLiteral("delete from cdmedrec"));
    EXPECT_EQ(receita::proximocodigo(QStringLiteral("cdmedrec"), QStringLiteral("mdrc_codigo")),
              QStringLiteral("0001"));
    executa(QStringLiteral("insert into cdmedrec (mdrc_codigo, mdrc_nome) values ('0009', 'X')"));
    EXPECT_EQ(receita::proximocodigo(QStringLiteral("cdmedrec"), QStringLiteral("mdrc_codigo")),
              QStringLiteral("0010"));
    receita::Medicamento m;
    m.nome = QStringLiteral("NOVO");
    EXPECT_EQ(receita::incluimedicamento(m), QStringLiteral("0010"));
}

TEST_F(RegrasReceita, DeletesOneOfTwoIdenticalRows)
{
    for (int i = 0; i < 2; ++i)
        executa(
            QStringLiteral("insert into cdreceitaexame (rc_mat, rc_medico, rc_data, rc_hora, rc_texto, rc_tipo, "
                           "rc_usuario) values ('000002', '0001', current_date, '10:00', 'IGUAL', 'R', 'MED')"));
    const QList<QVariantMap> l = receita::emitidos(QStringLiteral("000002"), QStringLiteral("R"));
    ASSERT_EQ(l.size(), 2);
    EXPECT_TRUE(receita::excluiemitido(l.first()));
    EXPECT_EQ(receita::emitidos(QStringLiteral("000002"), QStringLiteral("R")).size(), 1);
    EXPECT_FALSE(receita::excluiemitido({}));
}
