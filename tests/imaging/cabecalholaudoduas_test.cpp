// The video report's header read at two desks: the second desk's write over a header the first
// changed meanwhile writes nothing and says so.
#include "imaging/regras/laudovideo.h"
#include "laudofixture.h"

namespace cabecalho_duas {

class CabecalhoLaudoDuas : public laudoteste::Base {
protected:
    void novocabecalho()
    {
        db::execute(DM().bdqhm(),
                    QStringLiteral("insert into cdimagemvideo (img_mat, img_exame, img_requisicao, img_medico, "
                                   "img_usuario, img_hora, img_texto) values ('000003', :e, :r, '0001', 'MED', "
                                   "'08:00', :t)"),
                    {{QStringLiteral("r"), laudoteste::kReq},
                     {QStringLiteral("e"), laudoteste::kExm},
                     {QStringLiteral("t"), QByteArray("{\\rtf1\\ansi lido\\par}")}});
    }
    static EdicaoLaudo edicao(const CabecalhoLaudo& c, const QString& medico, const QString& hora)
    {
        EdicaoLaudo e;
        e.requisicao = laudoteste::kReq;
        e.exame = laudoteste::kExm;
        e.mat = QStringLiteral("000003");
        e.medico = medico;
        e.usuario = QStringLiteral("MED");
        e.hora = hora;
        e.datalaudo = QDate(2014, 3, 12);
        e.hoje = QDate(2014, 3, 13);
        e.existe = true;
        e.lido = c.cabecalho;
        return e;
    }
};

TEST_F(CabecalhoLaudoDuas, AStaleHeaderIsNotWritten)
{
    novocabecalho();
    const std::optional<CabecalhoLaudo> aqui = lecabecalholaudo(laudoteste::kReq, laudoteste::kExm);
    const std::optional<CabecalhoLaudo> ali = lecabecalholaudo(laudoteste::kReq, laudoteste::kExm);
    ASSERT_TRUE(aqui && ali);
    EXPECT_EQ(gravacabecalholaudo(edicao(*ali, QStringLiteral("0002"), QStringLiteral("10:00"))), QString());
    EXPECT_EQ(gravacabecalholaudo(edicao(*aqui, QStringLiteral("0003"), QStringLiteral("10:05"))),
              QString::fromUtf8(MSG_LAUDO_ALTERADO));
    const std::optional<CabecalhoLaudo> agora = lecabecalholaudo(laudoteste::kReq, laudoteste::kExm);
    ASSERT_TRUE(agora);
    EXPECT_EQ(agora->medico.trimmed(), QStringLiteral("0002"));
    EXPECT_EQ(agora->cabecalho.valor(QStringLiteral("img_hora")).toString().trimmed(), QStringLiteral("10:00"));
    // The desk that wrote goes on from a fresh read.
    EXPECT_EQ(gravacabecalholaudo(edicao(*agora, QStringLiteral("0004"), QStringLiteral("10:10"))), QString());
}

}  // namespace cabecalho_duas
