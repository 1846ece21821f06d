// The patient registry window on the demo databases, typed into as a user would.
#include "foundation/regras/dmbase.h"
#include "foundation/janelas.h"
#include "foundation/regras/sessao.h"
#include "patients/cadpac.h"
#include "patients/conscd.h"
#include "patients/registro.h"
#include "platform/db/paradox.h"
#include "platform/db/query.h"
#include "platform/print/document.h"
#include "platform/print/report.h"
#include "platform/ui/edit.h"
#include "support/databases.h"
#include "support/pdf.h"
#include "support/script.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QInputMethodEvent>
#include <QTest>
#include <gtest/gtest.h>

using testing_support::ScriptedUser;
using testing_support::TestWorkspace;

class Cadastro : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDM::cria(ws.dir());
        sessao() = Sessao();
        sessao().uscodigo = QStringLiteral("REC");
        sessao().empcodcid = QStringLiteral("3509502");
        sessao().datasis = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        registrajanelaspacientes();
        registrajanela(QStringLiteral("TFrmconsultacidade"), [] { return std::make_unique<TFrmconsultacidade>(); });
        w = std::make_unique<Tfrmcadpaciente>();
        w->show();
        QApplication::setActiveWindow(w.get());
    }
    void TearDown() override
    {
        w.reset();
        TDM::destroi();
    }
    // Types into a field and leaves it with Tab.
    void digita(const char* campo, const QString& texto)
    {
        ui::Edit* e = w->campo(QString::fromLatin1(campo));
        e->setFocus(Qt::MouseFocusReason);
        e->selectAll();
        bool ascii = true;
        for (QChar c : texto)
            ascii = ascii && c.unicode() < 128;
        if (ascii) {
            QTest::keyClicks(e, texto);
        } else {
            // Accented letters arrive as composed input, as from a keyboard's dead keys.
            QInputMethodEvent ev;
            ev.setCommitString(texto);
            QApplication::sendEvent(e, &ev);
        }
        QTest::keyClick(e, Qt::Key_Tab);
    }
    QString t(const char* campo) { return w->campo(QString::fromLatin1(campo))->text(); }
    int pacientes() { return db::scalar(DM().bdqhm(), QStringLiteral("select count(*) from cdpac")).toInt(); }
    void preenche()
    {
        digita("ed_nome", QStringLiteral("joão d'ávila"));
        digita("ed_end", QStringLiteral("RUA B, 2"));
        digita("ed_fone", QStringLiteral("(19)3232-1111"));
        digita("ed_sexo", QStringLiteral("m"));
        digita("ed_dtnas", QStringLiteral("05061990"));
        digita("ed_medico", QStringLiteral("1"));
        digita("ed_conv", QStringLiteral("1"));
    }
    TestWorkspace ws;
    ScriptedUser user;
    std::unique_ptr<Tfrmcadpaciente> w;
};

TEST_F(Cadastro, NewPatientIsSavedAndTheCardPrinted)
{
    EXPECT_EQ(t("ed_cdcidade"), QStringLiteral("3509502")) << "the company's city is the default";
    const int antes = pacientes();
    preenche();
    EXPECT_EQ(t("ed_nome"), QStringLiteral("JOAO D'AVILA"));
    EXPECT_EQ(t("ed_medico"), QStringLiteral("0001"));
    EXPECT_FALSE(w->lb_medico->text().isEmpty());
    EXPECT_EQ(t("ed_conv"), QStringLiteral("01"));
    EXPECT_TRUE(w->lb_idade->text().startsWith(QStringLiteral("Idade: ")));
    digita("ed_cdcidade", QStringLiteral("3509502"));
    EXPECT_FALSE(t("ed_cidade").isEmpty());
    EXPECT_EQ(t("ed_uf"), QStringLiteral("SP"));
    w->btgravar->click();
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
    EXPECT_EQ(pacientes(), antes + 1);
    const QString codigo = sessao().retcodigo;
    EXPECT_EQ(codigo.size(), 6);
    EXPECT_EQ(db::scalar(DM().bdqhm(), QStringLiteral("select pc_nome from cdpac where pc_mat = :m"), {{QStringLiteral("m"), codigo}})
                  .toString(),
              QStringLiteral("JOAO D'AVILA"));
    EXPECT_TRUE(t("ed_nome").isEmpty()) << "the fields are cleared after a save";
    EXPECT_EQ(t("ed_cdcidade"), QStringLiteral("3509502"));
    EXPECT_TRUE(w->cartaonumero.startsWith(QStringLiteral("0000 0000 0000000  -  ")));
    EXPECT_EQ(w->cartaocadastro, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));

    const QString pdf = ws.path(QStringLiteral("cartao.pdf"));
    print::Report r;
    w->desenhacartao(r);
    ASSERT_TRUE(print::toPdf(r, pdf));
    const QString texto = pdftest::Pdf(pdf).text(0);
    for (const QString& esperado : {QStringLiteral("JOAO D'AVILA"), QStringLiteral("Data nasc."), QStringLiteral("05/06/1990"),
                                    QStringLiteral("Data Cad.")})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString();
}

TEST_F(Cadastro, ChecksOfASaveStopTheSave)
{
    const int antes = pacientes();
    digita("ed_nome", QStringLiteral("MARIO"));
    w->btgravar->click();
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Informe o Médico !")});
    EXPECT_TRUE(w->campo(QStringLiteral("ed_medico"))->hasFocus());
    EXPECT_EQ(pacientes(), antes);
}

TEST_F(Cadastro, LoadingByCodeThenUpdateKeepsOneRow)
{
    const int antes = pacientes();
    digita("ed_codigo", QStringLiteral("1"));
    EXPECT_EQ(t("ed_codigo"), QStringLiteral("000001"));
    EXPECT_EQ(t("ed_nome"), QStringLiteral("MARIA APARECIDA DOS SANTOS"));
    EXPECT_TRUE(w->campo(QStringLiteral("ed_nome"))->isReadOnly());
    EXPECT_TRUE(w->cartaonumero.startsWith(QStringLiteral("0000 0000 0000 ")));
    digita("ed_fone", QStringLiteral("(19)9999-0000"));
    w->btgravar->click();
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
    EXPECT_EQ(pacientes(), antes);
    EXPECT_EQ(db::scalar(DM().bdqhm(), QStringLiteral("select pc_fone from cdpac where pc_mat = '000001'")).toString(),
              QStringLiteral("(19)9999-0000"));
}

TEST_F(Cadastro, UnknownCodeKeepsTheNameAndRegistersANewPatient)
{
    digita("ed_nome", QStringLiteral("PACIENTE NOVO"));
    digita("ed_codigo", QStringLiteral("999999"));
    EXPECT_TRUE(t("ed_codigo").isEmpty());
    EXPECT_EQ(t("ed_nome"), QStringLiteral("PACIENTE NOVO"));
}

TEST_F(Cadastro, FieldMessagesAndLookupMisses)
{
    digita("ed_cpf", QString());
    digita("ed_medico", QStringLiteral("9999"));
    digita("ed_conv", QStringLiteral("77"));
    digita("ed_cdcidade", QStringLiteral("123"));
    EXPECT_EQ(user.messages, (QStringList{QStringLiteral("C.P.F. Inválido ! "), QStringLiteral("Cidade não existe ")}));
    EXPECT_EQ(w->lb_medico->text(), QStringLiteral("Médico não existe"));
    EXPECT_EQ(w->lb_conv->text(), QStringLiteral("Convênio não existe"));
    EXPECT_TRUE(t("ed_medico").isEmpty());
    EXPECT_TRUE(t("ed_conv").isEmpty());
    EXPECT_TRUE(t("ed_cdcidade").isEmpty());
    // Edits take no more than their columns, and the sex only M or F.
    digita("ed_sexo", QStringLiteral("x"));
    EXPECT_TRUE(t("ed_sexo").isEmpty());
    digita("ed_nome", QString(80, QLatin1Char('A')));
    EXPECT_EQ(t("ed_nome").size(), 50);
}

TEST_F(Cadastro, CityLookupFillsCodeAndName)
{
    user.onDialog[QStringLiteral("Frmconsultacidade")] = [](QDialog& d) {
        auto* c = static_cast<TFrmconsultacidade*>(&d);
        QTest::keyClicks(c->EditNome, QStringLiteral("CAMP"));
        EXPECT_GE(c->linhas(), 1);
        c->btsair->click();
        return d.result();
    };
    w->btcidade->click();
    EXPECT_EQ(t("ed_cdcidade"), QStringLiteral("3509502"));
    EXPECT_TRUE(t("ed_cidade").startsWith(QStringLiteral("CAMPINAS")));
}

TEST_F(Cadastro, RememberedEntryComesBack)
{
    preenche();
    w->btmemorizar->click();
    EXPECT_EQ(sessao().rettexto, QStringLiteral("NAO"));
    EXPECT_EQ(sessao().memnome, QStringLiteral("JOAO D'AVILA"));
    Tfrmcadpaciente outra;
    outra.show();
    EXPECT_EQ(outra.campo(QStringLiteral("ed_nome"))->text(), QStringLiteral("JOAO D'AVILA"));
    EXPECT_EQ(outra.campo(QStringLiteral("ed_medico"))->text(), QStringLiteral("0001"));
    EXPECT_TRUE(sessao().rettexto.isEmpty());
}

TEST_F(Cadastro, LimparKeepsTheCityCodeOnly)
{
    digita("ed_codigo", QStringLiteral("1"));
    const QString cidade = t("ed_cdcidade");
    w->btlimpar->click();
    EXPECT_EQ(t("ed_cdcidade"), cidade);
    EXPECT_TRUE(t("ed_cidade").isEmpty());
    EXPECT_TRUE(t("ed_uf").isEmpty());
    EXPECT_FALSE(w->campo(QStringLiteral("ed_nome"))->isReadOnly());
}

TEST_F(Cadastro, InstallationsOfTheOlderProgramGetEachNewPatientInParadox)
{
    sessao().emprazao = QStringLiteral("xxx CLINICA");
    const QString tabela = ws.path(QStringLiteral("Paciente.DB"));
    preenche();
    digita("ed_uf", QStringLiteral("SP"));
    // A save that is refused exports nothing.
    w->campo(QStringLiteral("ed_fone"))->clear();
    w->btgravar->click();
    EXPECT_FALSE(QFile::exists(tabela));
    digita("ed_fone", QStringLiteral("(19)3232-1111"));
    w->btgravar->click();
    ASSERT_TRUE(QFile::exists(tabela));
    const auto linhas = db::readParadox(tabela);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0][0].toLongLong(), sessao().retcodigo.toLongLong());
    EXPECT_EQ(linhas[0][1].toString(), QStringLiteral("JOAO D'AVILA"));
    EXPECT_EQ(linhas[0][2].toString(), QStringLiteral("01"));
    EXPECT_EQ(linhas[0][3].toString(), QStringLiteral("05/06/1990"));
    EXPECT_EQ(linhas[0][5].toString(), QStringLiteral("M"));
    EXPECT_EQ(linhas[0][6].toString(), QStringLiteral("01"));
    EXPECT_EQ(linhas[0][8].toString(), QStringLiteral("(19)3232-1111"));
    // An update of an existing patient adds no row.
    digita("ed_codigo", sessao().retcodigo);
    w->btgravar->click();
    EXPECT_EQ(db::readParadox(tabela).size(), 1);
}
