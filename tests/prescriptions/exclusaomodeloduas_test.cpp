// A prescription template deleted at one workstation while another saves it: the deletion takes away
// only the template as it was shown when the user confirmed, never a save made meanwhile.
#include "comum.h"
#include "foundation/janelas.h"
#include "foundation/regras/alterada.h"
#include "patients/duasestacoes.h"
#include "platform/ui/edit.h"
#include "prescriptions/registro.h"
#include "prescriptions/regras/receitas.h"
#include "support/script.h"

#include <QPushButton>
#include <QTest>

using testing_support::child;

namespace exclusao_modelo_duas {

constexpr int kModelos = 30;
const QString kOriginal = QStringLiteral("texto original");

void entra()
{
    sessao() = Sessao();
    sessao().uscodigo = QStringLiteral("MED");
}

QStringList codigos()
{
    db::Query q(DM().bdqhm(), QStringLiteral("select rc_codigo from cdreceita where rc_nome starting with 'DUAS ' "
                                             "order by rc_codigo"));
    q.exec();
    QStringList r;
    while (q.next())
        r << q.str(QStringLiteral("rc_codigo"));
    return r;
}

// One workstation saves each template with its own text; the other deletes each one it finds as first
// written (the text the user saw before deciding). Each reads the template, then writes.
duasestacoes::Edicoes percorre(bool exclui, const QStringList& lista)
{
    duasestacoes::Edicoes r;
    for (const QString& codigo : lista) {
        std::optional<receita::Modelo> m = receita::lemodelo(codigo);
        if (!m || (exclui && m->texto != kOriginal))
            continue;
        QStringList mensagens;
        try {
            if (exclui) {
                receita::excluimodelo(*m);
            } else {
                m->texto = QStringLiteral("salvo");
                receita::alteramodelo(*m);
            }
        } catch (const LinhaAlterada& e) {
            mensagens << e.text();
        } catch (const db::DbError& e) {
            mensagens << e.text();
        }
        r.conta(mensagens, QString::fromUtf8(receita::MSG_MODELO_RECEITA_ALTERADO));
    }
    return r;
}

}  // namespace exclusao_modelo_duas

using namespace exclusao_modelo_duas;

// The deleting workstation of ASaveIsNeverDeletedFromAnOlderCopy.
TEST(ExclusaoModeloEstacaoChild, Exclui)
{
    if (qEnvironmentVariable(duasestacoes::kParte) != QLatin1String("exclusaomodelo"))
        GTEST_SKIP() << "started by ExclusaoModeloDuasEstacoes";
    duasestacoes::outra(entra, [] { return percorre(true, codigos()); });
}

TEST(ExclusaoModeloDuasEstacoes, ASaveIsNeverDeletedFromAnOlderCopy)
{
    testing_support::FirebirdServer servidor;
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    testing_support::TestWorkspace ws;
    duasestacoes::entra(servidor, ws);
    entra();
    for (int i = 0; i < kModelos; ++i) {
        receita::Modelo m;
        m.nome = QStringLiteral("DUAS %1").arg(i);
        m.texto = kOriginal;
        m.tipo = QStringLiteral("R");
        m.usuario = QStringLiteral("MED");
        receita::incluimodelo(m, QDate(2024, 3, 5));
    }
    const QStringList lista = codigos();
    ASSERT_EQ(lista.size(), kModelos);
    const duasestacoes::Resultado r =
        duasestacoes::roda(ws.dir(), QStringLiteral("ExclusaoModeloEstacaoChild.Exclui"),
                           QStringLiteral("exclusaomodelo"), [&] { return percorre(false, lista); });
    EXPECT_TRUE(r.aqui.outras.isEmpty()) << r.aqui.outras.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(r.ali.outras.isEmpty()) << r.ali.outras.join(QLatin1Char('\n')).toStdString();
    // Every save told as saved is still there; every deletion told as done took one template away.
    EXPECT_EQ(db::scalar(DM().bdqhm(), QStringLiteral("select count(*) from cdreceita where rc_nome starting with "
                                                      "'DUAS ' and rc_texto = 'salvo'"))
                  .toInt(),
              r.aqui.salvas)
        << r.saida.toStdString();
    EXPECT_EQ(codigos().size(), kModelos - r.ali.salvas);
    // A template removed before the saving workstation read it is not saved nor refused there.
    EXPECT_LE(r.aqui.salvas + r.aqui.recusadas, kModelos);
    EXPECT_GT(r.aqui.salvas + r.ali.salvas, 0);
    TDM::destroi();
}

namespace exclusao_modelo_duas {

class ExclusaoModeloJanela : public receita_teste::Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        registrajanelasreceitas();
    }
    testing_support::ScriptedUser user;
};

// The template window shows a template; another workstation saves it, or deletes and writes a new one
// under its code; the user confirms the deletion: refused with its message, nothing deleted, and the
// window shows what is stored now. Deleted then, it goes.
TEST_F(ExclusaoModeloJanela, TheDeletionTakesOnlyTheTemplateAsShown)
{
    const struct {
        const char* nome;
        bool recria;
    } casos[] = {{"salvo ali", false}, {"recriado ali", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        receita::Modelo novo;
        novo.nome = QStringLiteral("MOSTRADO");
        novo.texto = kOriginal;
        novo.tipo = QStringLiteral("R");
        novo.usuario = QStringLiteral("MED");
        const QString codigo = receita::incluimodelo(novo, QDate(2024, 3, 5));
        auto j = criajanela(QStringLiteral("Tfrmcadreceitas"));
        j->show();
        auto* ed = child<ui::Edit>(*j, QStringLiteral("ed_codigo"));
        ed->setFocus();
        QTest::keyClicks(ed, codigo);
        emit ed->exited();
        // Another workstation.
        std::optional<receita::Modelo> ali = receita::lemodelo(codigo);
        if (c.recria) {
            receita::excluimodelo(*ali);
            db::execute(DM().bdqhm(),
                        QStringLiteral("insert into cdreceita (rc_codigo, rc_nome, rc_texto) values (:c, 'OUTRO', "
                                       "'outro texto')"),
                        {{QStringLiteral("c"), codigo}});
        } else {
            ali->texto = QStringLiteral("salvo ali");
            receita::alteramodelo(*ali);
        }
        user.messages.clear();
        user.answers = {true};
        child<QPushButton>(*j, QStringLiteral("btexcluir"))->click();
        EXPECT_EQ(user.messages, QStringList{QString::fromUtf8(receita::MSG_MODELO_RECEITA_ALTERADO)});
        ASSERT_TRUE(receita::lemodelo(codigo).has_value());
        EXPECT_NE(receita::lemodelo(codigo)->texto, kOriginal);
        EXPECT_EQ(ed->text(), codigo);
        // What is stored now was shown: confirmed again, it is deleted.
        user.messages.clear();
        user.answers = {true};
        child<QPushButton>(*j, QStringLiteral("btexcluir"))->click();
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(u'|').toStdString();
        EXPECT_FALSE(receita::lemodelo(codigo).has_value());
    }
}

}  // namespace exclusao_modelo_duas
