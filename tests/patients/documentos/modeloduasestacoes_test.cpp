// A document template read by two workstations: the one that saves or deletes second, from an older
// copy, writes nothing and is told; the first one's save stays.
#include "foundation/regras/alterada.h"
#include "foundation/regras/dmbase.h"
#include "patients/documentos/regras/documentos.h"
#include "support/databases.h"

#include <gtest/gtest.h>

TEST(ModeloDocumentoDuasEstacoes, AStaleTemplateIsNotWritten)
{
    testing_support::TestWorkspace ws;
    TDM::cria(ws.dir());
    const QSqlDatabase bd = DM().bdqhm();
    for (const bool exclui : {false, true}) {
        SCOPED_TRACE(exclui ? "delete" : "save");
        documentos::Modelo novo;
        novo.medico = QStringLiteral("0001");
        novo.titulo = QStringLiteral("ATESTADO");
        novo.texto = QByteArrayLiteral("{\\rtf1 lido}");
        const int registro = documentos::gravamodelo(bd, novo);
        std::optional<documentos::Modelo> aqui = documentos::modelo(bd, registro);
        std::optional<documentos::Modelo> ali = documentos::modelo(bd, registro);
        ASSERT_TRUE(aqui && ali);
        ali->texto = QByteArrayLiteral("{\\rtf1 salvo ali}");
        documentos::gravamodelo(bd, *ali, ali->lida);
        aqui->texto = QByteArrayLiteral("{\\rtf1 copia velha}");
        try {
            if (exclui)
                documentos::excluimodelo(bd, registro, aqui->lida);
            else
                documentos::gravamodelo(bd, *aqui, aqui->lida);
            ADD_FAILURE() << "wrote over the other workstation's template";
        } catch (const LinhaAlterada& e) {
            EXPECT_EQ(e.text(), QString::fromUtf8(documentos::MSG_MODELO_DOCUMENTO_ALTERADO));
        }
        const std::optional<documentos::Modelo> agora = documentos::modelo(bd, registro);
        ASSERT_TRUE(agora.has_value());
        EXPECT_EQ(agora->texto, QByteArrayLiteral("{\\rtf1 salvo ali}"));
        // Read again, it is written and deleted.
        std::optional<documentos::Modelo> de_novo = documentos::modelo(bd, registro);
        de_novo->titulo = QStringLiteral("ATESTADO NOVO");
        EXPECT_NO_THROW(documentos::gravamodelo(bd, *de_novo, de_novo->lida));
        EXPECT_EQ(documentos::modelo(bd, registro)->titulo, QStringLiteral("ATESTADO NOVO"));
        EXPECT_NO_THROW(documentos::excluimodelo(bd, registro, documentos::modelo(bd, registro)->lida));
        EXPECT_FALSE(documentos::modelo(bd, registro).has_value());
        // Deleted meanwhile, a save from the old copy is refused alike.
        EXPECT_THROW(documentos::gravamodelo(bd, *de_novo, de_novo->lida), LinhaAlterada);
    }
    TDM::destroi();
}
