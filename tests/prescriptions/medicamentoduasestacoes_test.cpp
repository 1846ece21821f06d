// A medication of the registry read by two workstations: the one that saves or deletes second, from
// an older copy, writes nothing and is told; the first one's save stays.
#include "comum.h"
#include "foundation/regras/alterada.h"
#include "prescriptions/regras/receitas.h"

namespace {

class MedicamentoDuasEstacoes : public receita_teste::Base {};

}  // namespace

TEST_F(MedicamentoDuasEstacoes, AStaleMedicationIsNotWritten)
{
    for (const bool exclui : {false, true}) {
        SCOPED_TRACE(exclui ? "delete" : "save");
        receita::Medicamento novo;
        novo.nome = QStringLiteral("DIPIRONA");
        novo.posologia = QStringLiteral("1 CP 6/6H");
        const QString codigo = receita::incluimedicamento(novo);
        std::optional<receita::Medicamento> aqui = receita::lemedicamento(codigo);
        std::optional<receita::Medicamento> ali = receita::lemedicamento(codigo);
        ASSERT_TRUE(aqui && ali);
        ali->posologia = QStringLiteral("SALVA ALI");
        receita::alteramedicamento(*ali);
        aqui->posologia = QStringLiteral("COPIA VELHA");
        try {
            if (exclui)
                receita::excluimedicamento(*aqui);
            else
                receita::alteramedicamento(*aqui);
            ADD_FAILURE() << "wrote over the other workstation's medication";
        } catch (const LinhaAlterada& e) {
            EXPECT_EQ(e.text(), QString::fromUtf8(receita::MSG_MEDICAMENTO_ALTERADO));
        }
        const std::optional<receita::Medicamento> agora = receita::lemedicamento(codigo);
        ASSERT_TRUE(agora.has_value());
        EXPECT_EQ(agora->posologia, QStringLiteral("SALVA ALI"));
        // Read again, it is written.
        std::optional<receita::Medicamento> de_novo = receita::lemedicamento(codigo);
        de_novo->posologia = QStringLiteral("SALVA DE NOVO");
        EXPECT_NO_THROW(receita::alteramedicamento(*de_novo));
        EXPECT_EQ(receita::lemedicamento(codigo)->posologia, QStringLiteral("SALVA DE NOVO"));
        EXPECT_NO_THROW(receita::excluimedicamento(*receita::lemedicamento(codigo)));
        EXPECT_FALSE(receita::lemedicamento(codigo).has_value());
        // Deleted meanwhile, a save from the old copy is refused alike.
        EXPECT_THROW(receita::alteramedicamento(*de_novo), LinhaAlterada);
    }
}
