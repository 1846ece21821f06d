// A picture deleted from the list its one user sees is never refused: pictures of one patient alike
// but for one column, their titles and notes with CR LF, trailing blanks, empty or NULL, each deleted
// as listed, and only it.
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "patients/imagens/regras/imagens.h"
#include "platform/db/query.h"
#include "support/databases.h"

#include <gtest/gtest.h>

TEST(GuardasImagens, EveryListedPictureIsDeletedAsListedWhateverItHolds)
{
    testing_support::TestWorkspace ws;
    TDM::cria(ws.dir());
    sessao() = Sessao();
    const QString mat = QStringLiteral("000004");
    db::execute(DM().bdqhm(), QStringLiteral("delete from cdimagem where img_mat = :m"), {{QStringLiteral("m"), mat}});
    const QVariant textos[] = {QStringLiteral("L1\r\nL2"), QStringLiteral("TITULO   "), QStringLiteral(""), QVariant()};
    int codigo = 9000;
    for (const QVariant& t : textos)
        for (const QVariant& tipo : {QVariant(), QVariant(QStringLiteral("F"))})  // alike but for their kind
            db::execute(DM().bdqhm(),
                        QStringLiteral("insert into cdimagem (img_codigo, img_mat, img_data, img_hora, img_titulo, "
                                       "img_obs, img_tipo, img_imagem) values (:c, :m, :d, :h, :t, :t, :k, :i)"),
                        {{QStringLiteral("c"), ++codigo},
                         {QStringLiteral("m"), mat},
                         {QStringLiteral("d"), QDate(2024, 3, 5)},
                         {QStringLiteral("h"), t.isNull() ? QVariant() : QVariant(QStringLiteral("10:00"))},
                         {QStringLiteral("t"), t},
                         {QStringLiteral("k"), tipo},
                         {QStringLiteral("i"), QByteArray("jpeg")}});
    // Every one deleted from a single listing: each row's guard names that row only.
    const QList<imagens::Imagem> l = imagens::lista(DM().bdqhm(), mat);
    ASSERT_EQ(l.size(), 8);
    int restam = 8;
    for (const imagens::Imagem& i : l) {
        SCOPED_TRACE(i.codigo);
        EXPECT_NO_THROW(imagens::exclui(DM().bdqhm(), i));
        EXPECT_EQ(db::scalar(DM().bdqhm(), QStringLiteral("select count(*) from cdimagem where img_mat = :m"),
                             {{QStringLiteral("m"), mat}})
                      .toInt(),
                  --restam);
    }
    TDM::destroi();
}
