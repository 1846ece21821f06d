// The logo saved from the parameters window while another workstation changed the parameter rows:
// the save from the rows as read before writes nothing and says so; read again, it is written.
#include "fixture.h"
#include "foundation/param.h"
#include "foundation/regras/alterada.h"
#include "foundation/regras/cadprm.h"
#include "patients/duasestacoes.h"

#include <QImage>

namespace logomarca_duas {

class LogomarcaDuas : public Escritorio {
protected:
    QList<QByteArray> logos()
    {
        QList<QByteArray> r;
        for (const QVariant& v : cadprm::logomarcaslidas())
            r << v.toByteArray();
        return r;
    }
    static void executa(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p = {})
    {
        db::execute(DM().bdqhm(), sql, p);
    }
    // A logo of one colour written to a BMP file of the working folder: the file, and its bytes.
    std::pair<QString, QByteArray> logo(const QColor& cor)
    {
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(cor);
        const QString arquivo = ws.dir() + QStringLiteral("/logo.bmp");
        EXPECT_TRUE(img.save(arquivo, "BMP"));
        return {arquivo, testing_support::readFile(arquivo)};
    }
};

// What another workstation does between this one's reading and saving.
struct Outra {
    const char* nome;
    std::function<void()> faz;
};

TEST_F(LogomarcaDuas, ALogoSavedFromRowsReadBeforeAnotherSaveWritesNothing)
{
    const QByteArray dela = QByteArrayLiteral("LOGO DA OUTRA ESTACAO");
    const QList<Outra> outras = {
        {"logo gravado ali", [&] { cadprm::gravalogomarca(dela, cadprm::logomarcaslidas()); }},
        {"logo de uma linha trocado",
         [&] {
             executa(QStringLiteral("update cadprm set prm_imagem = :f where prm_01 = 'B'"),
                     {{QStringLiteral("f"), dela}});
         }},
        {"linha incluida", [&] { executa(QStringLiteral("insert into cadprm (prm_01) values ('C')")); }},
        {"linha excluida", [&] { executa(QStringLiteral("delete from cadprm where prm_01 = 'B'")); }},
    };
    for (const Outra& o : outras) {
        SCOPED_TRACE(o.nome);
        // Two parameter rows, each with its own logo.
        executa(QStringLiteral("delete from cadprm"));
        executa(QStringLiteral("insert into cadprm (prm_01, prm_imagem) values ('A', :f)"),
                {{QStringLiteral("f"), QByteArrayLiteral("LOGO A")}});
        executa(QStringLiteral("insert into cadprm (prm_01) values ('B')"));
        const QList<QVariant> aqui = cadprm::logomarcaslidas();
        ASSERT_EQ(aqui.size(), 2);
        o.faz();
        const QList<QByteArray> antes = logos();
        try {
            cadprm::gravalogomarca(QByteArrayLiteral("COPIA VELHA"), aqui);
            ADD_FAILURE() << "saved over the other workstation's parameters";
        } catch (const LinhaAlterada& e) {
            EXPECT_EQ(e.text(), QString::fromUtf8(cadprm::MSG_PARAMETROS_ALTERADOS));
        }
        EXPECT_EQ(logos(), antes);
        // Read again, every row takes the logo.
        EXPECT_NO_THROW(cadprm::gravalogomarca(QByteArrayLiteral("LIDO DE NOVO"), cadprm::logomarcaslidas()));
        for (const QByteArray& l : logos())
            EXPECT_EQ(l, QByteArrayLiteral("LIDO DE NOVO"));
        EXPECT_EQ(cadprm::logomarca(), QByteArrayLiteral("LIDO DE NOVO"));
    }
}

// Saved twice from what was read, and onto rows that already hold the picture: both go through.
TEST_F(LogomarcaDuas, ALogoSavedAgainFromWhatItWroteIsWritten)
{
    executa(QStringLiteral("delete from cadprm"));
    executa(QStringLiteral("insert into cadprm (prm_01) values ('A')"));
    executa(QStringLiteral("insert into cadprm (prm_01, prm_imagem) values ('B', :f)"),
            {{QStringLiteral("f"), QByteArrayLiteral("NOVO")}});
    const QList<QVariant> lidas = cadprm::logomarcaslidas();
    EXPECT_NO_THROW(cadprm::gravalogomarca(QByteArrayLiteral("NOVO"), lidas));
    EXPECT_EQ(logos(), (QList<QByteArray>{QByteArrayLiteral("NOVO"), QByteArrayLiteral("NOVO")}));
    EXPECT_NO_THROW(cadprm::gravalogomarca(QByteArrayLiteral("OUTRO"), cadprm::logomarcaslidas()));
    EXPECT_EQ(logos(), (QList<QByteArray>{QByteArrayLiteral("OUTRO"), QByteArrayLiteral("OUTRO")}));
}

// The parameters window open while another workstation saves a logo: its logo save is refused with
// the message and the other's logo kept; opened again, the logo is saved, and saved twice in a row.
TEST_F(LogomarcaDuas, TheParametersWindowDoesNotSaveOverAnotherWorkstationsLogo)
{
    entra(QStringLiteral("ADM"), QStringLiteral("S"));
    const auto [arquivo, figura] = logo(Qt::red);
    const QByteArray dela = QByteArrayLiteral("LOGO DA OUTRA ESTACAO");
    const auto salva = [&](Tfrmparametros& w) {
        user.messages.clear();
        user.fileAnswers.push_back(arquivo);
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("btselecione")), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("btsalvar")), Qt::LeftButton);
    };
    {
        Tfrmparametros w;
        w.show();
        cadprm::gravalogomarca(dela, cadprm::logomarcaslidas());
        salva(w);
        EXPECT_EQ(user.messages, QStringList{QString::fromUtf8(cadprm::MSG_PARAMETROS_ALTERADOS)});
        for (const QByteArray& l : logos())
            EXPECT_EQ(l, dela);
    }
    Tfrmparametros w;
    w.show();
    for (int vez = 0; vez < 2; ++vez) {
        salva(w);
        EXPECT_EQ(user.messages, QStringList{QStringLiteral("Imagem gravada com sucesso ")});
        for (const QByteArray& l : logos())
            EXPECT_EQ(l, figura);
    }
}

// A logo chosen while there was no parameter row waits for the row "&Sair" inserts. Another
// workstation inserts the row first and goes on saving it: this window's insert is refused, and the
// logo goes into that row's picture alone, the other's parameters kept.
TEST_F(LogomarcaDuas, ALogoWaitingForTheRowGoesIntoTheRowAnotherWorkstationInserted)
{
    entra(QStringLiteral("ADM"), QStringLiteral("S"));
    const auto [arquivo, figura] = logo(Qt::darkCyan);
    const QString recusa = QString::fromUtf8(cadprm::MSG_PARAMETROS_ALTERADOS);
    const QStringList colunas = {QStringLiteral("PRM_07"), QStringLiteral("PRM_11")};
    // The other workstation's saves after its insert, each over the row as it read it.
    for (const int saves : {0, 1, 5}) {
        SCOPED_TRACE(saves);
        user.messages.clear();
        executa(QStringLiteral("delete from cadprm"));
        Tfrmparametros w;
        w.show();
        QApplication::setActiveWindow(&w);
        child<QLineEdit>(w, QStringLiteral("prm_07"))->setText(QStringLiteral("DESTA ESTACAO"));
        user.fileAnswers.push_back(arquivo);
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("btselecione")), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("btsalvar")), Qt::LeftButton);
        EXPECT_EQ(user.messages, QStringList{QStringLiteral("Imagem será gravada com os parâmetros, ao sair ")});
        cadprm::grava({{QStringLiteral("PRM_07"), QStringLiteral("DA OUTRA ESTACAO")},
                       {QStringLiteral("PRM_11"), QStringLiteral("00")}},
                      cadprm::le(colunas));
        for (int i = 1; i <= saves; ++i)
            cadprm::grava({{QStringLiteral("PRM_11"), QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'))}},
                          cadprm::le(colunas));
        user.messages.clear();
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("btsair")), Qt::LeftButton);
        EXPECT_EQ(user.messages, QStringList{recusa});
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("btsair")), Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(user.messages, QStringList{recusa});
        const QList<QVariantMap> linhas =
            db::rows(DM().bdqhm(), QStringLiteral("select prm_07, prm_11, prm_imagem from cadprm"));
        ASSERT_EQ(linhas.size(), 1);
        EXPECT_EQ(linhas[0].value(QStringLiteral("prm_imagem")).toByteArray(), figura);
        EXPECT_EQ(linhas[0].value(QStringLiteral("prm_07")).toString(), QStringLiteral("DA OUTRA ESTACAO"));
        EXPECT_EQ(linhas[0].value(QStringLiteral("prm_11")).toString(),
                  QStringLiteral("%1").arg(saves, 2, 10, QLatin1Char('0')));
    }
}

constexpr int kVezes = 30;

// One workstation's logo saves: each reads the rows' logos, then saves the first one's picture with
// its own mark added, as a user who adds to the picture shown.
duasestacoes::Edicoes marca(char letra)
{
    duasestacoes::Edicoes r;
    for (int i = 0; i < kVezes; ++i) {
        QStringList mensagens;
        try {
            const QList<QVariant> lidas = cadprm::logomarcaslidas();
            cadprm::gravalogomarca(lidas.value(0).toByteArray() + letra, lidas);
        } catch (const db::DbError& e) {
            mensagens << e.text();
        }
        r.conta(mensagens, QString::fromUtf8(cadprm::MSG_PARAMETROS_ALTERADOS));
    }
    return r;
}

}  // namespace logomarca_duas

using namespace logomarca_duas;

// The other workstation of TwoWorkstationsNeverSaveALogoOverEachOther.
TEST(LogomarcaEstacaoChild, Marca)
{
    if (qEnvironmentVariable(duasestacoes::kParte) != QLatin1String("logomarca"))
        GTEST_SKIP() << "started by LogomarcaDuasEstacoes";
    duasestacoes::outra([] {}, [] { return marca('B'); });
}

// Two processes on one server save the logo over and over, each from what it read: every mark told
// as saved is in the stored logo, in every row.
TEST(LogomarcaDuasEstacoes, TwoWorkstationsNeverSaveALogoOverEachOther)
{
    testing_support::FirebirdServer servidor;
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    testing_support::TestWorkspace ws;
    duasestacoes::entra(servidor, ws);
    db::execute(DM().bdqhm(), QStringLiteral("delete from cadprm"));
    db::execute(DM().bdqhm(), QStringLiteral("insert into cadprm (prm_01, prm_imagem) values ('A', 'L')"));
    db::execute(DM().bdqhm(), QStringLiteral("insert into cadprm (prm_01, prm_imagem) values ('B', 'L')"));
    const duasestacoes::Resultado r = duasestacoes::roda(ws.dir(), QStringLiteral("LogomarcaEstacaoChild.Marca"),
                                                         QStringLiteral("logomarca"), [] { return marca('A'); });
    const QList<QVariant> logos = cadprm::logomarcaslidas();
    ASSERT_EQ(logos.size(), 2);
    EXPECT_EQ(logos.at(0).toByteArray(), logos.at(1).toByteArray());
    const QByteArray l = logos.at(0).toByteArray();
    EXPECT_EQ(l.count('A'), r.aqui.salvas);
    EXPECT_EQ(l.count('B'), r.ali.salvas);
    duasestacoes::confere(r, kVezes, int(l.size()) - 1);
    TDM::destroi();
}
