// One image report open in the text editor at two workstations: a save told as saved is never lost
// under the other's, and a save over a report changed meanwhile writes nothing.
#include "imaging/editor.h"
#include "imaging/regras/editorlaudo.h"
#include "imaging/regras/modelovideo.h"
#include "laudofixture.h"
#include "patients/duasestacoes.h"
#include "platform/richtext/richtext.h"

#include <QAction>
#include <QTextEdit>

using testing_support::child;

namespace laudo_duas {

constexpr int kEdicoesDuas = 30;
const QString kChaveDuas = QStringLiteral("L") + laudoteste::kReq + laudoteste::kExm;

void entraDuas()
{
    sessao() = Sessao();
    sessao().uscodigo = QStringLiteral("MED");
}

// The report holds a count: the physician opens it as the report windows do, adds one and saves, at the
// same time as the other workstation.
duasestacoes::Edicoes somaumDuas(int vezes)
{
    testing_support::ScriptedUser user;
    duasestacoes::Edicoes r;
    for (int i = 0; i < vezes; ++i) {
        sessao().chaveeditor = kChaveDuas;
        Tfrmeditor w;
        // As the report windows open it: the text and what it may be saved over, read at once.
        const std::optional<Documentolido> d = ledocumentocomtexto(kChaveDuas);
        w.carrega(d->texto);
        w.lido(d->lido);
        w.show();
        auto* texto = child<QTextEdit>(w, QStringLiteral("Editor"));
        texto->setPlainText(QString::number(texto->toPlainText().trimmed().toInt() + 1));
        user.messages.clear();
        duasestacoes::juntas();
        child<QAction>(w, QStringLiteral("SaveButton"))->trigger();
        r.conta(user.messages, QString::fromUtf8(MSG_LAUDO_ALTERADO));
    }
    return r;
}

void novolaudoDuas(const QByteArray& texto)
{
    db::execute(DM().bdqhm(), QStringLiteral("delete from cdimagemvideo where img_requisicao = :r and img_exame = :e"),
                {{QStringLiteral("r"), laudoteste::kReq}, {QStringLiteral("e"), laudoteste::kExm}});
    db::execute(DM().bdqhm(),
                QStringLiteral("insert into cdimagemvideo (img_mat, img_exame, img_requisicao, img_texto) "
                               "values ('000003', :e, :r, :t)"),
                {{QStringLiteral("r"), laudoteste::kReq},
                 {QStringLiteral("e"), laudoteste::kExm},
                 {QStringLiteral("t"), texto}});
}

QString textoatualDuas()
{
    return richtext::toPlainText(textolaudo(laudoteste::kReq, laudoteste::kExm).value_or(QByteArray())).trimmed();
}

}  // namespace laudo_duas

using namespace laudo_duas;

// The second workstation of TwoPhysiciansNeverLoseASave.
TEST(LaudoEstacaoChild, SomaUm)
{
    if (qEnvironmentVariable(duasestacoes::kParte) != QLatin1String("laudo"))
        GTEST_SKIP() << "started by LaudoDuasEstacoes";
    duasestacoes::outra(entraDuas, [] { return somaumDuas(kEdicoesDuas); });
}

TEST(LaudoDuasEstacoes, TwoPhysiciansNeverLoseASave)
{
    testing_support::FirebirdServer servidor;
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    testing_support::TestWorkspace ws;
    duasestacoes::entra(servidor, ws);
    entraDuas();
    novolaudoDuas("{\\rtf1\\ansi 0\\par}");
    const duasestacoes::Resultado r =
        duasestacoes::roda(ws.dir(), QStringLiteral("LaudoEstacaoChild.SomaUm"), QStringLiteral("laudo"),
                           [] { return somaumDuas(kEdicoesDuas); });
    duasestacoes::confere(r, kEdicoesDuas, textoatualDuas().toInt());
    TDM::destroi();
}

// One editor opens the report, another saves it, then the first saves: refused, the other's text kept;
// a template edited the same way alike.
TEST(LaudoDuasEstacoes, AStaleReportIsNotWritten)
{
    testing_support::TestWorkspace ws;
    TDM::cria(ws.dir());
    entraDuas();
    novolaudoDuas("{\\rtf1\\ansi laudo lido\\par}");
    Modelovideo m;
    m.nome = QStringLiteral("MODELO DAS DUAS");
    ASSERT_EQ(gravamodelo(m), QString());
    const QString modelo = QStringLiteral("M") + m.codigo;
    const struct {
        QString chave;
        const char* mensagem;
    } casos[] = {{kChaveDuas, MSG_LAUDO_ALTERADO}, {modelo, MSG_MODELO_ALTERADO}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.chave.toStdString());
        db::ComoLida aqui = ledocumento(c.chave);
        db::ComoLida ali = ledocumento(c.chave);
        ASSERT_FALSE(aqui.vazia());
        EXPECT_EQ(gravadocumento(c.chave, "{\\rtf1\\ansi salvo ali\\par}", &ali), QString());
        EXPECT_EQ(gravadocumento(c.chave, "{\\rtf1\\ansi copia velha\\par}", &aqui), QString::fromUtf8(c.mensagem));
        EXPECT_TRUE(
            ledocumento(c.chave)
                .valor(c.chave.startsWith(QLatin1Char('L')) ? QStringLiteral("img_texto") : QStringLiteral("md_texto"))
                .toByteArray()
                .contains("salvo ali"));
        // The copy that saved goes on from what it stored.
        EXPECT_EQ(gravadocumento(c.chave, "{\\rtf1\\ansi salvo ali de novo\\par}", &ali), QString());
    }
    TDM::destroi();
}
