// The walk-in save refuses a day or time its fields refuse, whoever calls it: nothing is written.
#include "attendance/comum.h"
#include "attendance/regras/consultaavulsa.h"
#include "support/databases.h"

#include <gtest/gtest.h>

using namespace atendimento_teste;

// Each case first shows verificaconsulta refusing a copy, then calls gravaconsulta directly on the
// unchecked registration: the save repeats the check, throws DbError with the same text, and
// cdhistp keeps its row count.
TEST(HoraConsulta, AnImpossibleDayOrTimeIsRefusedByTheSave)
{
    testing_support::TestWorkspace ws;
    TDM::cria(ws.dir());
    entracomomedico();
    sessao().prm03 = QStringLiteral("1010CONSULTA");
    const QDate hoje = QDate::fromString(sessao().datasis, QStringLiteral("dd/MM/yyyy"));
    struct Caso {
        const char* data;  // "" = today
        const char* hora;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"", "25:61", "Hora Inválida !"},
        {"", "  :  ", "Hora Inválida !"},
        {"31/02/2030", "10:00", "Informe a data !"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.hora);
        ConsultaAvulsa c;
        c.pc_mat = QStringLiteral("000001");
        c.pc_nome = QStringLiteral("MARIA APARECIDA DOS SANTOS");
        c.data = *k.data ? QString::fromLatin1(k.data) : hoje.toString(QStringLiteral("dd/MM/yyyy"));
        c.hora = QString::fromLatin1(k.hora);
        c.tipo = QStringLiteral("R");
        c.conv = QStringLiteral("01");
        c.setor = QStringLiteral("002");
        c.ccusto = QStringLiteral("01");
        c.medico = QStringLiteral("0001");
        c.validade = QStringLiteral("  /  /    ");
        const int visitas = conta(QStringLiteral("cdhistp"));
        // verificaconsulta can change its argument (the sector, for one), so it checks a copy and
        // c reaches the save exactly as built.
        ConsultaAvulsa v = c;
        const std::optional<FalhaConsulta> f = verificaconsulta(v, hoje);
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ(f->mensagem, QString::fromUtf8(k.mensagem));
        try {
            gravaconsulta(c, hoje);
            ADD_FAILURE() << "saved";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.text(), QString::fromUtf8(k.mensagem));
        }
        EXPECT_EQ(conta(QStringLiteral("cdhistp")), visitas);
    }
}
