// The video report desk's two writes of an exam line, "&Editar Laudo" and "&Gravar", at two
// workstations: each loads the exam's lines first and writes apart; a save told as saved is never undone
// by the other's, and a save over a line changed since it was loaded writes nothing.
#include "foundation/janelas.h"
#include "foundation/regras/funcoes.h"
#include "imaging/registro.h"
#include "imaging/regras/laudovideo.h"
#include "laudofixture.h"
#include "patients/duasestacoes.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using testing_support::child;

namespace gravacao_laudo_duas {

constexpr int kRodadas = 30;
const QDate kInicio(2014, 1, 1);

void entra()
{
    sessao() = Sessao();
    sessao().uscodigo = QStringLiteral("MED");
}

LinhaLaudo linhadoexame(const QList<LinhaLaudo>& lidas)
{
    for (const LinhaLaudo& l : lidas)
        if (l.exame == laudoteste::kExm)
            return l;
    return LinhaLaudo();
}
LinhaLaudo linhadoexame() { return linhadoexame(linhaslaudo(laudoteste::kReq)); }

QDate diadolaudo() { return linhadoexame().lido.valor(QStringLiteral("mex_datalaudo")).toDate(); }

// Each round reads the line as the desk does, then writes the day after the one it read as the report
// day: by "&Gravar" on even rounds, by "&Editar Laudo" on odd ones, at the same time as the other
// workstation. The day counts the saves kept.
duasestacoes::Edicoes grava(int rodadas)
{
    duasestacoes::Edicoes r;
    for (int i = 0; i < rodadas; ++i) {
        const QList<LinhaLaudo> lidas = linhaslaudo(laudoteste::kReq);
        const LinhaLaudo l = linhadoexame(lidas);
        const std::optional<CabecalhoLaudo> c = lecabecalholaudo(laudoteste::kReq, laudoteste::kExm);
        const std::optional<RequisicaoLaudo> req = lerequisicaolaudo(laudoteste::kReq);
        const QDate seguinte = l.lido.valor(QStringLiteral("mex_datalaudo")).toDate().addDays(1);
        QString falha;
        duasestacoes::juntas();
        if (i % 2 == 0) {
            GravacaoLaudo g;
            g.requisicao = laudoteste::kReq;
            g.exame = laudoteste::kExm;
            g.medico = QStringLiteral("0001");
            g.usuario = sessao().uscodigo;
            g.hora = horaservidor();
            g.datalaudo = seguinte;
            g.realizado = true;
            g.tipo = tipopercentual(req ? req->convenio : QString());
            g.classif = l.classif;
            g.valor = l.valor;
            g.linhas = marcasexame(lidas, laudoteste::kExm);
            falha = gravalaudo(g);
        } else {
            EdicaoLaudo e;
            e.requisicao = laudoteste::kReq;
            e.exame = laudoteste::kExm;
            e.mat = req ? req->mat : QString();
            e.medico = QStringLiteral("0001");
            e.usuario = sessao().uscodigo;
            e.hora = horaservidor();
            e.datalaudo = seguinte;
            e.hoje = seguinte;
            e.existe = c.has_value();
            if (c)
                e.lido = c->cabecalho;
            e.linhas = marcasexame(lidas, laudoteste::kExm);
            falha = gravacabecalholaudo(e);
        }
        r.conta(falha.isEmpty() ? QStringList() : QStringList{falha}, QString::fromUtf8(MSG_LAUDO_ALTERADO));
    }
    return r;
}

// The exam's line reported on kInicio, with a header.
void prepara()
{
    db::execute(DM().bdqhm(),
                QStringLiteral("update cdmvmex set mex_realizado = 'S', mex_impresso = 'N', mex_faltamaterial = 'N', "
                               "mex_medicolaudo = '0001', mex_datalaudo = :d where mex_requisicao = :r and "
                               "mex_exame = :e"),
                {{QStringLiteral("d"), kInicio},
                 {QStringLiteral("r"), laudoteste::kReq},
                 {QStringLiteral("e"), laudoteste::kExm}});
    db::execute(DM().bdqhm(), QStringLiteral("delete from cdimagemvideo where img_requisicao = :r and img_exame = :e"),
                {{QStringLiteral("r"), laudoteste::kReq}, {QStringLiteral("e"), laudoteste::kExm}});
    db::execute(DM().bdqhm(),
                QStringLiteral(
                    "insert into cdimagemvideo (img_mat, img_exame, img_requisicao, img_medico, img_usuario, "
                    "img_hora) values ('000003', :e, :r, '0001', 'MED', '08:00')"),
                {{QStringLiteral("r"), laudoteste::kReq}, {QStringLiteral("e"), laudoteste::kExm}});
}

}  // namespace gravacao_laudo_duas

using namespace gravacao_laudo_duas;

// The second workstation of TwoDesksNeverUndoAReportKeptAsSaved.
TEST(GravacaoLaudoEstacaoChild, Grava)
{
    if (qEnvironmentVariable(duasestacoes::kParte) != QLatin1String("gravacaolaudo"))
        GTEST_SKIP() << "started by GravacaoLaudoDuasEstacoes";
    duasestacoes::outra(entra, [] { return grava(kRodadas); });
}

TEST(GravacaoLaudoDuasEstacoes, TwoDesksNeverUndoAReportKeptAsSaved)
{
    testing_support::FirebirdServer servidor;
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    testing_support::TestWorkspace ws;
    duasestacoes::entra(servidor, ws);
    entra();
    prepara();
    const duasestacoes::Resultado r =
        duasestacoes::roda(ws.dir(), QStringLiteral("GravacaoLaudoEstacaoChild.Grava"), QStringLiteral("gravacaolaudo"),
                           [] { return grava(kRodadas); });
    duasestacoes::confere(r, kRodadas, int(kInicio.daysTo(diadolaudo())));
    TDM::destroi();
}

// The same over the exam listed twice, its second line published: the lines differ by right, and each
// save writes both of them or neither.
TEST(GravacaoLaudoDuasEstacoes, TwoDesksOverAnExamListedTwice)
{
    testing_support::FirebirdServer servidor;
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    testing_support::TestWorkspace ws;
    duasestacoes::entra(servidor, ws);
    entra();
    prepara();
    db::execute(DM().bdqhm(),
                QStringLiteral("insert into cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_exame, mex_data, "
                               "mex_valor, mex_qtde, mex_requisicao, mex_realizado, mex_impresso, mex_faltamaterial, "
                               "mex_medicolaudo, mex_datalaudo) select 9401, mex_mat, mex_medico, mex_conv, "
                               "mex_exame, mex_data, mex_valor, mex_qtde, mex_requisicao, mex_realizado, "
                               "mex_impresso, 'S', mex_medicolaudo, mex_datalaudo from cdmvmex where "
                               "mex_requisicao = :r and mex_exame = :e"),
                {{QStringLiteral("r"), laudoteste::kReq}, {QStringLiteral("e"), laudoteste::kExm}});
    const duasestacoes::Resultado r =
        duasestacoes::roda(ws.dir(), QStringLiteral("GravacaoLaudoEstacaoChild.Grava"), QStringLiteral("gravacaolaudo"),
                           [] { return grava(kRodadas); });
    duasestacoes::confere(r, kRodadas, int(kInicio.daysTo(diadolaudo())));
    EXPECT_GT(r.aqui.salvas + r.ali.salvas, 0);
    EXPECT_EQ(db::scalar(DM().bdqhm(),
                         QStringLiteral("select count(distinct mex_datalaudo) from cdmvmex where mex_requisicao = :r "
                                        "and mex_exame = :e"),
                         {{QStringLiteral("r"), laudoteste::kReq}, {QStringLiteral("e"), laudoteste::kExm}})
                  .toInt(),
              1);
    TDM::destroi();
}

namespace gravacao_laudo_duas {

class GravacaoLaudoDesk : public laudoteste::Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        sessao().usresp = QStringLiteral("0001");
        registrajanelasimagem();
        prepara();
    }
    // The desk with the requisition and the exam entered by the user; `passo` goes on from there.
    void abre(const std::function<void(QDialog&)>& passo)
    {
        user.onDialog[QStringLiteral("Tfrmeditor")] = [](QDialog&) { return int(QDialog::Accepted); };
        user.onDialog[QStringLiteral("Tfrmcadlaudovideo")] = [&](QDialog& d) {
            d.activateWindow();
            digita(d, "ed_req", laudoteste::kReq);
            digita(d, "ed_exame", laudoteste::kExm);
            user.messages.clear();
            passo(d);
            return int(QDialog::Accepted);
        };
        ASSERT_TRUE(executajanela(QStringLiteral("Tfrmcadlaudovideo")));
    }
};

// Another workstation records the report or publishes it while the desk has the exam loaded: the desk's
// "&Gravar" and "&Editar Laudo" are refused, the other's marks kept; the grid is read again, and the
// exam entered again is recorded.
TEST_F(GravacaoLaudoDesk, ADeskWritesNothingOverAnExamLineChangedSinceItsLoad)
{
    const struct {
        const char* nome;
        const char* botao;
        QString ali;  // what the other workstation wrote
    } casos[] = {
        {"gravar depois de outro registro", "BitBtn3",
         QStringLiteral("update cdmvmex set mex_impresso = 'S', mex_medicolaudo = '0002' where mex_requisicao = :r "
                        "and mex_exame = :e")},
        {"gravar depois da publicação", "BitBtn3",
         QStringLiteral("update cdmvmex set mex_faltamaterial = 'S' where mex_requisicao = :r and mex_exame = :e")},
        {"gravar depois de reprecificado", "BitBtn3",
         QStringLiteral("update cdmvmex set mex_valor = 999 where mex_requisicao = :r and mex_exame = :e")},
        {"editar depois de outro registro", "btl",
         QStringLiteral("update cdmvmex set mex_impresso = 'S', mex_medicolaudo = '0002' where mex_requisicao = :r "
                        "and mex_exame = :e")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        prepara();
        abre([&](QDialog& d) {
            digita(d, "ed_medico", QStringLiteral("0001"));
            db::execute(DM().bdqhm(), c.ali,
                        {{QStringLiteral("r"), laudoteste::kReq}, {QStringLiteral("e"), laudoteste::kExm}});
            const LinhaLaudo antes = linhadoexame();
            user.messages.clear();
            clica(d, c.botao);
            EXPECT_EQ(user.messages, QStringList{QString::fromUtf8(MSG_LAUDO_ALTERADO)});
            const LinhaLaudo depois = linhadoexame();
            EXPECT_EQ(depois.medicolaudo, antes.medicolaudo);
            EXPECT_EQ(depois.impresso, antes.impresso);
            EXPECT_EQ(depois.web, antes.web);
            EXPECT_EQ(diadolaudo(), kInicio);
            // The grid now shows what the other workstation wrote: the exam entered again is recorded.
            auto* lista = child<QTableWidget>(d, QStringLiteral("lista"));
            const QList<QTableWidgetItem*> achados = lista->findItems(laudoteste::kExm, Qt::MatchExactly);
            ASSERT_FALSE(achados.isEmpty());
            EXPECT_EQ(lista->item(achados.first()->row(), 11)->text(), antes.medicolaudo);
            user.messages.clear();
            digita(d, "ed_exame", laudoteste::kExm);
            digita(d, "ed_medico", QStringLiteral("0001"));
            user.messages.clear();
            clica(d, "BitBtn3");
            EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(u'|').toStdString();
            EXPECT_EQ(linhadoexame().medicolaudo, QStringLiteral("0001"));
            EXPECT_EQ(linhadoexame().web, QStringLiteral("N"));
        });
    }
}

// The desk's own writes follow one another: "&Editar Laudo", then "&Gravar" twice on the exam entered
// again, each made over what the desk itself wrote last.
TEST_F(GravacaoLaudoDesk, TheDesksOwnWritesFollowOneAnother)
{
    abre([&](QDialog& d) {
        digita(d, "ed_medico", QStringLiteral("0002"));
        clica(d, "btl");
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(u'|').toStdString();
        EXPECT_EQ(linhadoexame().medicolaudo, QStringLiteral("0002"));
        for (const char* impresso : {"N", "S"}) {
            SCOPED_TRACE(impresso);
            user.messages.clear();
            digita(d, "ed_exame", laudoteste::kExm);
            child<QCheckBox>(d, QStringLiteral("op_impresso"))->setChecked(QLatin1String(impresso) == u"S");
            digita(d, "ed_medico", QStringLiteral("0001"));
            user.messages.clear();
            clica(d, "BitBtn3");
            EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(u'|').toStdString();
            EXPECT_EQ(linhadoexame().impresso, QString::fromLatin1(impresso));
            EXPECT_EQ(linhadoexame().medicolaudo, QStringLiteral("0001"));
        }
    });
}

// Called directly, the save refuses what the desk's fields would: an unknown doctor, an impossible
// time; nothing is written.
TEST_F(GravacaoLaudoDesk, TheSavesRefuseWhatTheFieldsWould)
{
    const struct {
        const char* nome;
        QString medico, hora, mensagem;
    } casos[] = {
        {"médico inexistente", QStringLiteral("9999"), QStringLiteral("10:00"), QStringLiteral("Médico não existe")},
        {"hora impossível", QStringLiteral("0001"), QStringLiteral("25:61"), QStringLiteral("Hora Inválida !")},
        {"sem médico", QString(), QStringLiteral("10:00"), QStringLiteral("Informe o Médico !")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const LinhaLaudo l = linhadoexame();
        GravacaoLaudo g;
        g.requisicao = laudoteste::kReq;
        g.exame = laudoteste::kExm;
        g.medico = c.medico;
        g.usuario = QStringLiteral("MED");
        g.hora = c.hora;
        g.datalaudo = QDate(2014, 5, 5);
        g.valor = l.valor;
        g.linhas = {{l.registro, l.lido}};
        EXPECT_EQ(gravalaudo(g), c.mensagem);
        EdicaoLaudo e;
        e.requisicao = laudoteste::kReq;
        e.exame = laudoteste::kExm;
        e.medico = c.medico;
        e.usuario = QStringLiteral("MED");
        e.hora = c.hora;
        e.datalaudo = e.hoje = QDate(2014, 5, 5);
        e.existe = false;
        e.linhas = {{l.registro, l.lido}};
        EXPECT_EQ(gravacabecalholaudo(e),
                  c.mensagem == QStringLiteral("Informe o Médico !") ? QStringLiteral("Informe o médico") : c.mensagem);
        EXPECT_EQ(diadolaudo(), kInicio);
    }
}

}  // namespace gravacao_laudo_duas
