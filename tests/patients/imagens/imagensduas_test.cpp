// A patient's pictures deleted at two workstations at once, each a process of this program: every
// picture is deleted by one of them, and the other is told it was changed, never that it deleted it.
#include "foundation/regras/alterada.h"
#include "foundation/regras/sessao.h"
#include "patients/duasestacoes.h"
#include "patients/imagens/regras/imagens.h"

#include <QBuffer>
#include <QImage>

namespace imagens_duas {

constexpr int kFiguras = 30;
const QString kPaciente = QStringLiteral("000002");

void entraDuas()
{
    sessao() = Sessao();
    sessao().uscodigo = QStringLiteral("ADM");
}

// Each workstation lists the patient's pictures, then deletes them one by one as the list shows them.
duasestacoes::Edicoes apaga()
{
    duasestacoes::Edicoes r;
    const QList<imagens::Imagem> lista = imagens::lista(DM().bdqhm(), kPaciente);
    for (const imagens::Imagem& i : lista) {
        QStringList mensagens;
        try {
            imagens::exclui(DM().bdqhm(), i);
        } catch (const db::DbError& e) {
            mensagens << e.text();
        }
        r.conta(mensagens, QString::fromUtf8(imagens::MSG_IMAGEM_ALTERADA));
    }
    return r;
}

}  // namespace imagens_duas

using namespace imagens_duas;

// The second workstation of EveryPictureIsDeletedOnce.
TEST(ImagensEstacaoChild, Apaga)
{
    if (qEnvironmentVariable(duasestacoes::kParte) != QLatin1String("imagens"))
        GTEST_SKIP() << "started by ImagensDuasEstacoes";
    duasestacoes::outra(entraDuas, [] { return apaga(); });
}

TEST(ImagensDuasEstacoes, EveryPictureIsDeletedOnce)
{
    testing_support::FirebirdServer servidor;
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    testing_support::TestWorkspace ws;
    duasestacoes::entra(servidor, ws);
    entraDuas();
    for (const imagens::Imagem& i : imagens::lista(DM().bdqhm(), kPaciente))
        imagens::exclui(DM().bdqhm(), i);
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::green);
    QByteArray jpeg;
    QBuffer buf(&jpeg);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG");
    for (int n = 0; n < kFiguras; ++n) {
        imagens::Nova nova;
        nova.mat = kPaciente;
        nova.data = QDate(2026, 1, 5);
        nova.hora = QStringLiteral("10:%1").arg(n, 2, 10, QLatin1Char('0'));
        nova.titulo = QStringLiteral("FIGURA %1").arg(n);
        nova.imagem = jpeg;
        imagens::grava(DM().bdqhm(), nova);
    }
    const duasestacoes::Resultado r = duasestacoes::roda(ws.dir(), QStringLiteral("ImagensEstacaoChild.Apaga"),
                                                         QStringLiteral("imagens"), [] { return apaga(); });
    EXPECT_TRUE(r.aqui.outras.isEmpty()) << r.aqui.outras.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(r.ali.outras.isEmpty()) << r.ali.outras.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(imagens::lista(DM().bdqhm(), kPaciente).isEmpty());
    // Each picture was told deleted at one workstation only.
    EXPECT_EQ(r.aqui.salvas + r.ali.salvas, kFiguras) << r.saida.toStdString();
    // A picture already gone when a workstation listed them is neither deleted nor refused there.
    EXPECT_LE(r.aqui.salvas + r.aqui.recusadas, kFiguras);
    EXPECT_LE(r.ali.salvas + r.ali.recusadas, kFiguras);
    TDM::destroi();
}
