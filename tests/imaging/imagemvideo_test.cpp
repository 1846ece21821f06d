// The captured image record: its report-image list, file names and the store of both rows, on the
// demo databases (requisition 000001 holds the video exam 0010 of patient 000003).
#include "imaging/regras/imagemvideo.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "imaging/arquivosimagem.h"
#include "platform/db/query.h"
#include "support/databases.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QSqlDatabase>
#include <functional>

namespace {

// The requisition and exam every fixture query looks up; `linhas` and `medicolaudo` repeat
// '000001' and '0010' as literals, so changing this key means changing those queries as well.
const ChaveImagem kChave{QStringLiteral("000001"), QStringLiteral("0010")};

// Builds marks from places counted from 1: place n sets index n-1, and the value-initialised array
// leaves every other place false, so {1, 3} sets indexes 0 and 2.
MarcasImagem marcas(std::initializer_list<int> lugares)
{
    MarcasImagem m{};
    for (int n : lugares)
        m[n - 1] = true;
    return m;
}

// The list always comes out ascending, whatever order the places are given in: each place is two
// digits followed by a dash, so {7, 3, 1} gives "01-03-07-" and no marks give an empty string.
TEST(ListaLaudo, BuiltFromTheMarksInPlaceOrder)
{
    const struct {
        std::initializer_list<int> lugares;
        const char* lista;
    } casos[] = {
        {{}, ""},
        {{1, 3, 7}, "01-03-07-"},
        {{7, 3, 1}, "01-03-07-"},
        {{10, 11}, "10-11-"},
        {{20}, "20-"},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
         "01-02-03-04-05-06-07-08-09-10-11-12-13-14-15-16-17-18-19-20-"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(listalaudo(marcas(c.lugares)), QString::fromLatin1(c.lista));
}

// A list is read by whole "NN-" entries, so "10-11-" marks places 10 and 11 and never place 1,
// even though the text contains "1".
TEST(ListaLaudo, ReadOnlyByWholeEntries)
{
    const struct {
        const char* lista;
        std::initializer_list<int> lugares;
    } casos[] = {
        {"", {}},
        {"01-03-07-", {1, 3, 7}},
        {"10-11-", {10, 11}},  // "01" does not mark place 1
        {"12-20-", {12, 20}},
        {"02-", {2}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(marcasdalista(QString::fromLatin1(c.lista)), marcas(c.lugares)) << c.lista;
    // Places outside 1..20 are never reported as listed, even when the list has entries.
    EXPECT_FALSE(listada(QStringLiteral("01-"), 0));
    EXPECT_FALSE(listada(QStringLiteral("01-"), 21));
}

// File names use the keys exactly as given, with no padding and no trimming: "3" and "9 " give
// "videos/img3_9 _20.jpg". Frames go under videos/, while exports go at the top of the workspace.
TEST(ArquivosImagem, NamesKeepTheKeysAsGiven)
{
    EXPECT_EQ(arquivoquadro(QStringLiteral("000003"), QStringLiteral("0009"), 1),
              QStringLiteral("videos/img000003_0009_1.jpg"));
    EXPECT_EQ(arquivoquadro(QStringLiteral("3"), QStringLiteral("9 "), 20), QStringLiteral("videos/img3_9 _20.jpg"));
    EXPECT_EQ(arquivoexportado(12, QStringLiteral("0009")), QStringLiteral("imagem12_0009.jpg"));
}

// Frames and exports land in the working folder under their names and replace older files.
TEST(ArquivosImagem, WrittenUnderTheirNamesAndReplaced)
{
    testing_support::TestWorkspace ws(false);
    // The same place is written twice, so the second write has to replace the first: the file and
    // `lequadro` both return "novo", and place 4, never written, reads back empty.
    ASSERT_TRUE(gravaquadro(QStringLiteral("000001"), QStringLiteral("0010"), 3, "antigo"));
    ASSERT_TRUE(gravaquadro(QStringLiteral("000001"), QStringLiteral("0010"), 3, "novo"));
    EXPECT_EQ(testing_support::readFile(ws.path(QStringLiteral("videos/img000001_0010_3.jpg"))), QByteArray("novo"));
    EXPECT_EQ(lequadro(QStringLiteral("000001"), QStringLiteral("0010"), 3), QByteArray("novo"));
    EXPECT_TRUE(lequadro(QStringLiteral("000001"), QStringLiteral("0010"), 4).isEmpty());

    ASSERT_TRUE(exportaimagem(2, QStringLiteral("0010"), "antiga"));
    ASSERT_TRUE(exportaimagem(2, QStringLiteral("0010"), "nova"));
    EXPECT_EQ(testing_support::readFile(ws.path(QStringLiteral("imagem2_0010.jpg"))), QByteArray("nova"));
}

// Each test gets a fresh workspace with TDM built over it, and a session logged in as MED.
// TearDown destroys TDM so the next test starts clean.
class GravacaoImagem : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDM::cria(ws.dir());
        sessao() = Sessao();
        sessao().uscodigo = QStringLiteral("MED");
    }
    void TearDown() override { TDM::destroi(); }

    // The explicit length of 9 keeps only the first nine bytes of the literal. Appending n makes
    // the bytes of each place distinct, so a read-back can tell which image sits where.
    static QByteArray jpeg(int n)
    {
        return QByteArray("\xFF\xD8\xFF\xE0 frame ", 9) + QByteArray::number(n) + "\xFF\xD9";
    }
    // Fills places 1..qtd with jpeg(n) and leaves the rest empty. Date and hour are text, and
    // doctor 0002 is the value the tests later expect on both rows and on the exam line.
    static GravacaoImagens gravacao(int qtd, std::initializer_list<int> laudo)
    {
        GravacaoImagens g;
        g.chave = kChave;
        g.mat = QStringLiteral("000003");
        g.data = QStringLiteral("13/06/2021");
        g.hora = QStringLiteral("11:25");
        g.medico = QStringLiteral("0002");
        for (int n = 1; n <= qtd; ++n)
            g.imagens[n - 1] = jpeg(n);
        g.laudo = marcas(laudo);
        return g;
    }
    // Reads the header row from bdqhm; `linhaimagens` runs the same select against bdqhmimg, where
    // the image row lives.
    static QVariantMap cabecalho()
    {
        return testing_support::firstRow(
            DM().bdqhm(),
            QStringLiteral("select img_mat, img_data, img_hora, img_medico, img_usuario, img_laudo, img_texto from "
                           "cdimagemvideo where img_requisicao = :rq and img_exame = :ex"),
            {{QStringLiteral("rq"), kChave.requisicao}, {QStringLiteral("ex"), kChave.exame}});
    }
    static QVariantMap linhaimagens()
    {
        return testing_support::firstRow(
            DM().bdqhmimg(),
            QStringLiteral("select img_mat, img_data, img_hora, img_medico, img_usuario, img_laudo, img_texto from "
                           "cdimagemvideo where img_requisicao = :rq and img_exame = :ex"),
            {{QStringLiteral("rq"), kChave.requisicao}, {QStringLiteral("ex"), kChave.exame}});
    }
    // coalesce turns a null physician into '', so an unset physician compares equal to an empty
    // QString.
    static QString medicolaudo()
    {
        return db::scalar(DM().bdqhm(),
                          QStringLiteral("select coalesce(mex_medicolaudo, '') from cdmvmex where mex_requisicao = "
                                         "'000001' and mex_exame = '0010'"))
            .toString();
    }
    // Counts rows for the fixture key in whichever database is passed, which lets the tests check
    // bdqhm and bdqhmimg separately.
    static int linhas(const QSqlDatabase& banco)
    {
        return db::scalar(banco, QStringLiteral("select count(*) from cdimagemvideo where img_requisicao = '000001' "
                                                "and img_exame = '0010'"))
            .toInt();
    }
    // A header as the report desk writes it before any image, with a report text.
    static void cabecalhodolaudo()
    {
        // Writes only the bdqhm row, with user REC and an RTF report text. bdqhmimg gets no row
        // here.
        db::execute(DM().bdqhm(),
                    QStringLiteral("insert into cdimagemvideo (img_requisicao, img_exame, img_mat, img_data, img_hora, "
                                   "img_medico, img_usuario, img_texto) values ('000001', '0010', '000003', "
                                   "date '2026-12-12', '09:00', '0001', 'REC', :t)"),
                    {{QStringLiteral("t"), QByteArray("{\\rtf1 laudo}")}});
    }
    testing_support::TestWorkspace ws;
};

TEST_F(GravacaoImagem, StoresFromEveryStateOfTheRecord)
{
    const struct {
        const char* nome;
        std::function<void()> antes;
        int imagens;
        std::initializer_list<int> laudo;
        // The expected users show the rule: a row the store inserts carries "000", and a row it
        // updates carries the caller's user. In "so o cabecalho do laudo" the existing header
        // becomes MED while the new image row gets "000".
        const char* usuariocabecalho;
        const char* usuarioimagens;
        const char* lista;
        const char* texto;  // the header's report text after the store
    } casos[] = {
        {"sem registro, nada marcado", [] {}, 2, {}, "000", "000", "", ""},
        {"sem registro", [] {}, 5, {1, 3, 5}, "000", "000", "01-03-05-", ""},
        {"gravado antes com mais imagens",
         [] {
             gravaimagens(gravacao(20, {1, 20}), QStringLiteral("ADM"));
         },
         3,
         {2},
         "MED",
         "MED",
         "02-",
         ""},
        {"so o cabecalho do laudo", [] { cabecalhodolaudo(); }, 3, {10, 11}, "MED", "000", "10-11-", "{\\rtf1 laudo}"},
        {"laudo excluido, imagens ficaram",
         [] {
             gravaimagens(gravacao(8, {1}), QStringLiteral("ADM"));
             db::execute(DM().bdqhm(), QStringLiteral("delete from cdimagemvideo"));
         },
         3,
         {3},
         "000",
         "MED",
         "03-",
         ""},
        {"completo com texto",
         [] {
             cabecalhodolaudo();
             gravaimagens(gravacao(4, {1}), QStringLiteral("ADM"));
         },
         2,
         {1, 2},
         "MED",
         "MED",
         "01-02-",
         "{\\rtf1 laudo}"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Both tables are emptied and the physician is cleared before each case, so the case's
        // setup alone decides which rows exist.
        db::execute(DM().bdqhm(), QStringLiteral("delete from cdimagemvideo"));
        db::execute(DM().bdqhmimg(), QStringLiteral("delete from cdimagemvideo"));
        // Clears the physician on the line with mex_registro 20, so seeing 0002 afterwards can
        // only come from this store.
        db::execute(DM().bdqhm(), QStringLiteral("update cdmvmex set mex_medicolaudo = null where mex_registro = 20"));
        c.antes();

        ASSERT_EQ(gravaimagens(gravacao(c.imagens, c.laudo), QStringLiteral("MED")),
                  QString::fromUtf8(MSG_IMAGENS_GRAVADAS));

        EXPECT_EQ(linhas(DM().bdqhm()), 1);
        EXPECT_EQ(linhas(DM().bdqhmimg()), 1);
        const QVariantMap cab = cabecalho();
        const QVariantMap img = linhaimagens();
        for (const QVariantMap& r : {cab, img}) {
            EXPECT_EQ(r.value(QStringLiteral("img_mat")).toString(), QStringLiteral("000003"));
            EXPECT_EQ(r.value(QStringLiteral("img_data")).toDate(), QDate(2021, 6, 13));
            EXPECT_EQ(r.value(QStringLiteral("img_hora")).toString(), QStringLiteral("11:25"));
            EXPECT_EQ(r.value(QStringLiteral("img_medico")).toString(), QStringLiteral("0002"));
            EXPECT_EQ(r.value(QStringLiteral("img_laudo")).toString(), QString::fromLatin1(c.lista));
        }
        EXPECT_EQ(cab.value(QStringLiteral("img_usuario")).toString(), QString::fromLatin1(c.usuariocabecalho));
        EXPECT_EQ(img.value(QStringLiteral("img_usuario")).toString(), QString::fromLatin1(c.usuarioimagens));
        // The header keeps any report text it already had. The image row's text stays empty in
        // every case.
        EXPECT_EQ(cab.value(QStringLiteral("img_texto")).toByteArray(), QByteArray(c.texto));
        EXPECT_TRUE(img.value(QStringLiteral("img_texto")).toByteArray().isEmpty());
        EXPECT_EQ(medicolaudo(), QStringLiteral("0002"));
        // The store sets the physician on the exam's own line only; no other line of the
        // requisition gets 0002.
        EXPECT_EQ(db::scalar(DM().bdqhm(),
                             QStringLiteral("select count(*) from cdmvmex where mex_requisicao = '000001' "
                                            "and mex_medicolaudo = '0002'"))
                      .toInt(),
                  1)
            << "only the exam's own line";

        const ImagensGravadas lidas = leimagens(kChave);
        ASSERT_TRUE(lidas.existe);
        EXPECT_EQ(lidas.laudo, QString::fromLatin1(c.lista));
        // Places beyond c.imagens read back empty even after an earlier store with more images: in
        // the 20-then-3 case, places 4..20 are empty.
        for (int n = 1; n <= QTD_IMAGENS; ++n)
            EXPECT_EQ(lidas.imagens[n - 1], n <= c.imagens ? jpeg(n) : QByteArray()) << "place " << n;
        EXPECT_TRUE(temcabecalho(kChave));
    }
}

TEST_F(GravacaoImagem, KeysPassAsGiven)
{
    GravacaoImagens g = gravacao(1, {1});
    // Short keys are stored as given, not padded to 000001/0010, so rows and reads use "3"/"9" and
    // the fixture key stays empty.
    g.chave = {QStringLiteral("3"), QStringLiteral("9")};
    ASSERT_EQ(gravaimagens(g, QStringLiteral("MED")), QString::fromUtf8(MSG_IMAGENS_GRAVADAS));
    EXPECT_TRUE(temcabecalho({QStringLiteral("3"), QStringLiteral("9")}));
    EXPECT_FALSE(temcabecalho(kChave));
    EXPECT_FALSE(leimagens(kChave).existe);
    // No exam line matches 3 / 9, so no physician gets written.
    EXPECT_EQ(medicolaudo(), QString()) << "no exam line has the key 3 / 9";
}

TEST_F(GravacaoImagem, UnreadableDateWritesNothing)
{
    GravacaoImagens g = gravacao(1, {1});
    // 31 February is not a real date, so the store is refused before any row is written.
    g.data = QStringLiteral("31/02/2026");
    EXPECT_EQ(gravaimagens(g, QStringLiteral("MED")), QString::fromUtf8(MSG_IMAGENS_NAO_GRAVADAS));
    EXPECT_EQ(linhas(DM().bdqhm()), 0);
    EXPECT_EQ(linhas(DM().bdqhmimg()), 0);
    EXPECT_EQ(medicolaudo(), QString());
}

// A statement of the image database that fails leaves both databases as they were, the exam line's
// physician too: first with no record, then over a stored one.
TEST_F(GravacaoImagem, FailureInTheImageDatabaseChangesNothing)
{
    // This constraint makes every image-database statement carrying doctor 0002, which `gravacao`
    // uses, fail. Seeing no header row afterwards shows the header write is undone with it.
    db::execute(DM().bdqhmimg(),
                QStringLiteral(
                    "alter table cdimagemvideo add constraint ck_teste_medico check (img_medico <> '0002')"));
    ASSERT_EQ(gravaimagens(gravacao(3, {1}), QStringLiteral("MED")), QString::fromUtf8(MSG_IMAGENS_NAO_GRAVADAS));
    EXPECT_EQ(linhas(DM().bdqhm()), 0);
    EXPECT_EQ(linhas(DM().bdqhmimg()), 0);
    EXPECT_EQ(medicolaudo(), QString());

    // Doctor 0001 passes the constraint, so this store succeeds; the 0002 store that follows fails
    // and must leave the rows, the physician and image place 4 exactly as they were.
    GravacaoImagens primeira = gravacao(4, {2});
    primeira.medico = QStringLiteral("0001");
    ASSERT_EQ(gravaimagens(primeira, QStringLiteral("ADM")), QString::fromUtf8(MSG_IMAGENS_GRAVADAS));
    const QVariantMap cab = cabecalho(), img = linhaimagens();
    ASSERT_EQ(gravaimagens(gravacao(1, {1}), QStringLiteral("MED")), QString::fromUtf8(MSG_IMAGENS_NAO_GRAVADAS));
    EXPECT_EQ(cabecalho(), cab);
    EXPECT_EQ(linhaimagens(), img);
    EXPECT_EQ(medicolaudo(), QStringLiteral("0001"));
    EXPECT_EQ(leimagens(kChave).imagens[3], jpeg(4));
}

// Two workstations find no record; the second to write meets the first's rows and its store fails
// instead of making a second row.
TEST_F(GravacaoImagem, SecondWorkstationCannotMakeASecondRow)
{
    // The plan is taken before the other workstation writes, so it still says both rows need
    // inserting; passing this stale plan forces the insert path.
    const PlanoGravacao plano = planejagravacao(kChave);
    ASSERT_TRUE(plano.inserecabecalho);
    ASSERT_TRUE(plano.insereimagens);
    {
        // A second named connection stands in for the other workstation. Its second insert of the
        // same key throws, so the image database itself refuses a duplicate row.
        QSqlDatabase outra = db::open(QStringLiteral("estacao2img"), DM().caminhos().bdqhmimg, QStringLiteral("SYSDBA"),
                                      QStringLiteral("masterkey"));
        db::execute(outra, QStringLiteral("insert into cdimagemvideo (img_requisicao, img_exame, img_usuario) "
                                          "values ('000001', '0010', '000')"));
        EXPECT_THROW(db::execute(outra, QStringLiteral("insert into cdimagemvideo (img_requisicao, img_exame) "
                                                       "values ('000001', '0010')")),
                     db::DbError);
        outra.close();
    }
    // Called only after the braces have destroyed `outra`, since Qt warns when a connection is
    // removed while still in use.
    QSqlDatabase::removeDatabase(QStringLiteral("estacao2img"));

    // With the stale plan the image insert meets the existing row and fails. The header insert is
    // not kept on its own and the physician stays unset.
    EXPECT_EQ(gravaimagens(gravacao(2, {1}), plano, QStringLiteral("MED")),
              QString::fromUtf8(MSG_IMAGENS_NAO_GRAVADAS));
    EXPECT_EQ(linhas(DM().bdqhmimg()), 1);
    EXPECT_EQ(linhas(DM().bdqhm()), 0) << "the header is not committed alone";
    EXPECT_EQ(medicolaudo(), QString());

    // Storing again finds the other workstation's row and updates it.
    EXPECT_EQ(gravaimagens(gravacao(2, {1}), QStringLiteral("MED")), QString::fromUtf8(MSG_IMAGENS_GRAVADAS));
    // Without a passed plan the store plans again, finds the other workstation's row and updates
    // it, then inserts the missing header.
    EXPECT_EQ(linhas(DM().bdqhmimg()), 1);
    EXPECT_EQ(linhas(DM().bdqhm()), 1);
}

}  // namespace
