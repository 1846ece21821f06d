// A prescription template read by two workstations: the one that saves second over an older copy
// writes nothing and is told, and the first one's text stays.
#include "comum.h"
#include "foundation/regras/alterada.h"
#include "prescriptions/regras/receitas.h"

namespace {

class ModeloDuasEstacoes : public receita_teste::Base {};

}  // namespace

TEST_F(ModeloDuasEstacoes, AStaleTemplateIsNotWritten)
{
    receita::Modelo novo;
    novo.nome = QStringLiteral("MODELO LIDO DUAS VEZES");
    novo.texto = QStringLiteral("texto lido");
    novo.tipo = QStringLiteral("R");
    novo.usuario = QStringLiteral("MED");
    const QString codigo = receita::incluimodelo(novo, QDate(2024, 3, 5));
    std::optional<receita::Modelo> aqui = receita::lemodelo(codigo);
    std::optional<receita::Modelo> ali = receita::lemodelo(codigo);
    ASSERT_TRUE(aqui && ali);
    ali->texto = QStringLiteral("salvo ali");
    receita::alteramodelo(*ali);
    aqui->texto = QStringLiteral("copia velha");
    try {
        receita::alteramodelo(*aqui);
        ADD_FAILURE() << "saved over the other workstation's text";
    } catch (const LinhaAlterada& e) {
        EXPECT_EQ(e.text(), QString::fromUtf8(receita::MSG_MODELO_RECEITA_ALTERADO));
    }
    EXPECT_TRUE(receita::lemodelo(codigo)->texto.contains(QStringLiteral("salvo ali")));
    // Read again, it saves; deleted meanwhile, it is refused alike.
    std::optional<receita::Modelo> de_novo = receita::lemodelo(codigo);
    de_novo->texto = QStringLiteral("salvo de novo");
    EXPECT_NO_THROW(receita::alteramodelo(*de_novo));
    receita::excluimodelo(*receita::lemodelo(codigo));
    EXPECT_THROW(receita::alteramodelo(*de_novo), LinhaAlterada);
    EXPECT_FALSE(receita::lemodelo(codigo).has_value());
}
