/*
 * Tests the reading and writing of config.qcf and the database connections built from it.
 * lerconfigqcf turns a folder's file into a ConfigQcf, with the server prefix, the decoded
 * password and the multi-company flag, or it throws FalhaInicio carrying the message meant for the
 * user. gravaconfigqcf writes the same single-byte layout back, owner-only. empresavalida checks a
 * company folder name, and caminhosbanco derives the four database paths from the prefix. The
 * Conexao fixture runs TDM::cria in a TestWorkspace and destroys the data module after each test,
 * so every test starts without one.
 */
#include "foundation/regras/configqcf.h"
#include "foundation/regras/dmbase.h"
#include "platform/db/query.h"
#include "support/databases.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QFile>

using testing_support::ScriptedUser;
using testing_support::TestWorkspace;

namespace {

// The code table is built once for the whole file. cod codes a clear password with it, so cases
// can be written in clear text and compared after decoding.
const QString kTabela = tabelasenha();
QString cod(const QString& s) { return codificasenha(s, kTabela); }

// One case is a file's content plus one of two outcomes: the exact message the reading must throw,
// or the password and multi-company flag it must yield.
struct CasoConfig {
    const char* nome;
    QByteArray conteudo;  // empty with `existe` false: no file at all
    bool existe;
    const char* mensagem;  // expected failure message, or nullptr
    const char* senha;     // expected decoded password when it succeeds
    bool multi;
};

}  // namespace

TEST(ConfigQcf, ReadsAndRefusesAsTheFileSays)
{
    const QByteArray ok = cod(QStringLiteral("masterkey")).toUtf8();
    const CasoConfig casos[] = {
        {"missing file", "", false, "Falta Definir Configurações, arq. config.qcf não existe !", nullptr, false},
        {"empty file", "", true, "Arquivo config.qcf errado, Falta linha 01, contate suporte!", nullptr, false},
        {"line 1 of blanks", "   \r\n" + ok + "\r\nUNICA\r\n", true,
         "Arquivo config.qcf errado, Falta linha 01, contate suporte!", nullptr, false},
        {"one line", "/srv/x\r\n", true, "Arquivo config.qcf errado, Falta linha 02, contate suporte!", nullptr, false},
        {"two lines", "/srv/x\r\n" + ok + "\r\n", true, "Arquivo config.qcf errado, Falta linha 03, contate suporte!",
         nullptr, false},
        {"line 3 of blanks selects one company", "/srv/x\r\n" + ok + "\r\n   \r\n", true, nullptr, "masterkey", false},
        {"lower-case multi is one company", "/srv/x\n" + ok + "\nmulti\n", true, nullptr, "masterkey", false},
        {"MULTI", "/srv/x\n" + ok + "\nMULTI\n", true, nullptr, "masterkey", true},
        {"pairs not in the table", "/srv/x\n!!##\nUNICA\n", true,
         "Sem Acesso ao Banco de Dados, Consulte Administrador da REDE ", nullptr, false},
        {"trailing blanks are not decoded", "/srv/x\n" + ok + "    \nUNICA\n", true, nullptr, "masterkey", false},
        {"leading blank shifts the pairs", "/srv/x\n " + cod("AB").toUtf8() + "\nUNICA\n", true,
         "Sem Acesso ao Banco de Dados, Consulte Administrador da REDE ", nullptr, false},
        {"further lines are ignored", "/srv/x\n" + ok + "\nUNICA\nmore\n", true, nullptr, "masterkey", false},
    };
    for (const CasoConfig& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case gets its own workspace, and config.qcf is written only when the case says it
        // exists.
        TestWorkspace ws(false);
        if (c.existe)
            ws.writeFile(QStringLiteral("config.qcf"), c.conteudo);
        // A case passes on either path. An accepted file must have no expected message and must
        // match the fields, and a refused one must carry exactly the thrown message.
        try {
            const ConfigQcf cfg = lerconfigqcf(ws.dir());
            EXPECT_EQ(c.mensagem, nullptr) << "accepted a file it should refuse";
            if (c.senha)
                EXPECT_EQ(cfg.senha, QString::fromUtf8(c.senha));
            EXPECT_EQ(cfg.multiempresa, c.multi);
            EXPECT_EQ(cfg.servidor, QStringLiteral("/srv/x"));
        } catch (const FalhaInicio& e) {
            // ASSERT stops an unexpected refusal here and prints the message actually thrown.
            ASSERT_NE(c.mensagem, nullptr) << e.mensagem().toStdString();
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem));
        }
    }
}

TEST(ConfigQcf, PasswordDecoding)
{
    // Round trip through the real table with upper case, lower case and digits.
    EXPECT_EQ(decodificasenha(cod(QStringLiteral("Abc09")), kTabela), QStringLiteral("Abc09"));
    {
        // A table where "A" is XY, "B" is ZW and "C" is YZ: a leading blank shifts the pairs to " X"
        // (no code) and "YZ" ("C"); the last character is beyond the trimmed length and is not read.
        QString t = QStringLiteral("XYZWYZ");
        // Pads the table to 62 two-character pairs with the numbers 13 to 71: 6 letters plus 59
        // times 2 digits gives 124. Digits can never match the letter pairs that the checks below
        // decode.
        for (int i = 3; i < 62; ++i)
            t += QString::number(10 + i);
        ASSERT_EQ(t.size(), 124);
        EXPECT_EQ(decodificasenha(QStringLiteral("XYZW"), t), QStringLiteral("AB"));
        EXPECT_EQ(decodificasenha(QStringLiteral(" XYZW"), t), QStringLiteral("C"));
    }
    // An odd length decodes the last piece with the next character of the untrimmed line.
    const QString ab = cod(QStringLiteral("AB"));
    // Trimmed, the text has one character more than the pairs of AB. That piece is read together
    // with the following blank, which decodes to nothing, so only AB comes back.
    EXPECT_EQ(decodificasenha(ab + ab.left(1) + QStringLiteral(" "), kTabela), QStringLiteral("AB"));
}

// The suite writes the file as single-byte Windows-1252 text, accents included.
TEST(ConfigQcf, SingleByteText)
{
    TestWorkspace ws(false);
    const QString prefixo = QStringLiteral("/srv/clínica/são josé");
    QByteArray bytes =
        "/srv/cl\xEDnica/s\xE3o jos\xE9\r\n" + cod(QStringLiteral("masterkey")).toLatin1() + "\r\nUNICA\r\n";
    ws.writeFile(QStringLiteral("config.qcf"), bytes);
    EXPECT_EQ(lerconfigqcf(ws.dir()).servidor, prefixo);

    // Written the same way, readable by its owner only.
    QFile::remove(ws.path(QStringLiteral("config.qcf")));
    gravaconfigqcf(ws.dir(), prefixo, QStringLiteral("masterkey"), false);
    QFile f(ws.path(QStringLiteral("config.qcf")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
    // ReadUser and WriteUser are masked out because Qt reports them for the current user alongside
    // the owner bits. What remains must be owner read and write only.
    EXPECT_EQ(f.permissions() & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::Permissions(QFile::ReadOwner | QFile::WriteOwner));
    const ConfigQcf c = lerconfigqcf(ws.dir());
    EXPECT_EQ(c.servidor, prefixo);
    EXPECT_EQ(c.senha, QStringLiteral("masterkey"));

    // An existing file readable by all is rewritten for its owner only.
    ASSERT_TRUE(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    gravaconfigqcf(ws.dir(), prefixo, QStringLiteral("masterkey"), true);
    EXPECT_EQ(f.permissions() & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::Permissions(QFile::ReadOwner | QFile::WriteOwner));
    // A prefix that single-byte text cannot hold is refused, not written wrong.
    EXPECT_THROW(gravaconfigqcf(ws.dir(), QStringLiteral("/srv/診療所"), QStringLiteral("masterkey"), false),
                 std::runtime_error);
}

TEST(ConfigQcf, CompanyFolderMustBePlain)
{
    for (const char* bom : {"1", "22", "empresa3"})
        EXPECT_TRUE(empresavalida(QString::fromUtf8(bom))) << bom;
    // Refused: empty, dot names, either slash, a drive colon and a line break.
    for (const char* mau : {"", ".", "..", "../2", "1/2", "a\\b", "c:x", "x\ny"})
        EXPECT_FALSE(empresavalida(QString::fromUtf8(mau))) << mau;
}

TEST(ConfigQcf, DatabasePaths)
{
    // The trailing slash of the prefix is not doubled. The almox database uses the same
    // sistema/qrv/<company> layout under an extra almox folder.
    const CaminhosBanco c = caminhosbanco(QStringLiteral("/var/lib/clinica/"), QStringLiteral("2"));
    EXPECT_EQ(c.bdqhm, QStringLiteral("/var/lib/clinica/sistema/qhm/2/bdqhm.gdb"));
    EXPECT_EQ(c.bdqhmimg, QStringLiteral("/var/lib/clinica/sistema/qhm/2/bdqhmimg.gdb"));
    EXPECT_EQ(c.bdqrv, QStringLiteral("/var/lib/clinica/sistema/qrv/2/bdqrv.gdb"));
    EXPECT_EQ(c.bdqrvalmx, QStringLiteral("/var/lib/clinica/almox/sistema/qrv/2/bdqrv.gdb"));
    // A server-qualified prefix without a trailing slash gets exactly one separator added.
    EXPECT_EQ(caminhosbanco(QStringLiteral("dbserver:/srv/c"), QStringLiteral("1")).bdqhm,
              QStringLiteral("dbserver:/srv/c/sistema/qhm/1/bdqhm.gdb"));
}

// ---- connecting ----

class Conexao : public ::testing::Test {
protected:
    // Runs even when a test fails or throws, so the next TDM::cria never finds a data module left
    // behind.
    void TearDown() override { TDM::destroi(); }
};

TEST_F(Conexao, OneCompanyConnectsMainAndImageOnly)
{
    TestWorkspace ws;
    ScriptedUser user;
    TDM& dm = TDM::cria(ws.dir());
    EXPECT_TRUE(user.inputs.isEmpty());
    EXPECT_TRUE(dm.bdqhm().isOpen());
    EXPECT_TRUE(dm.bdqhmimg().isOpen());
    // The false argument makes QSqlDatabase::database return the connection without opening it, so
    // the check itself cannot open bdqrv.
    EXPECT_FALSE(QSqlDatabase::contains(QStringLiteral("bdqrv")) &&
                 QSqlDatabase::database(QStringLiteral("bdqrv"), false).isOpen());
    // The stock databases open on first use.
    EXPECT_TRUE(dm.bdqrv().isOpen());
    // The almox database also opens on its first use.
    EXPECT_TRUE(dm.bdqrvalmx().isOpen());
}

TEST_F(Conexao, AccentedFolderInThePrefix)
{
    TestWorkspace ws;
    const QString prefixo = ws.path(QStringLiteral("Clínica São José/base"));
    // Copies the workspace's databases under a folder with accents and spaces, and points
    // config.qcf at the copy.
    ASSERT_TRUE(testing_support::copyTree(ws.prefix(), prefixo));
    ws.writeConfig(prefixo);
    ScriptedUser user;
    TDM& dm = TDM::cria(ws.dir());
    EXPECT_EQ(dm.caminhos().bdqhm, prefixo + QStringLiteral("/sistema/qhm/1/bdqhm.gdb"));
    EXPECT_EQ(db::scalar(dm.bdqhm(), QStringLiteral("select count(*) from empresa")).toInt(), 1);
    EXPECT_TRUE(dm.bdqhmimg().isOpen());
}

TEST_F(Conexao, MultiCompanyAsksAndCancelOpensCompanyOne)
{
    TestWorkspace ws;
    ws.writeConfig(ws.prefix(), QString(), QStringLiteral("MULTI"));
    ScriptedUser user;
    // A nullopt answer stands for the user cancelling the input dialog.
    user.inputAnswers.push_back(std::nullopt);
    TDM& dm = TDM::cria(ws.dir());
    ASSERT_EQ(user.inputs.size(), 1);
    // The question is recorded as three '|'-joined parts, the last being the offered default 1.
    // Cancelling falls back to that company.
    EXPECT_EQ(user.inputs.first(), QStringLiteral("Modo Multiempresa|Qual é a empresa:|1"));
    EXPECT_EQ(dm.empresa(), QStringLiteral("1"));
}

TEST_F(Conexao, CompanyThatIsNotAPlainFolderOpensNothing)
{
    TestWorkspace ws;
    ws.writeConfig(ws.prefix(), QString(), QStringLiteral("MULTI"));
    // A parent-folder step, a nested path and an empty answer all end with the not-located
    // message.
    for (const char* resposta : {"../1", "1/../1", ""}) {
        ScriptedUser user;
        user.inputAnswers.push_back(QString::fromUtf8(resposta));
        try {
            TDM::cria(ws.dir());
            ADD_FAILURE() << "opened company " << resposta;
        } catch (const FalhaInicio& e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(MSG_BANCO_NAO_LOCALIZADO));
        }
        // After each refusal no data module may remain.
        EXPECT_FALSE(TDM::existe());
    }
}

TEST_F(Conexao, CompanyWithoutDatabasesFailsWithTheNetworkMessage)
{
    TestWorkspace ws;
    ws.writeConfig(ws.prefix(), QString(), QStringLiteral("MULTI"));
    ScriptedUser user;
    // The workspace holds no databases for company 7. The failure must carry the full network-help
    // text, from its first line to its last tip.
    user.inputAnswers.push_back(QStringLiteral("7"));
    try {
        TDM::cria(ws.dir());
        ADD_FAILURE() << "connected to a company that has no databases";
    } catch (const FalhaInicio& e) {
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Não foi localizado o Banco de Dados\nPossíveis causas:")));
        EXPECT_TRUE(e.mensagem().endsWith(QStringLiteral("5) É recomendado o uso do protocolo TCP/IP")));
    }
    // The failed attempt must not even leave the bdqhm connection registered.
    EXPECT_FALSE(QSqlDatabase::contains(QStringLiteral("bdqhm")));
}
