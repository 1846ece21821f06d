// The requisition window as the desk opens it: a known patient, an insurer, a consultation, an exam,
// one adjusted by the administrator, saved, and what was stored read back.
#include "balcao.h"
#include "platform/text/dates.h"
#include "platform/ui/edit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace recepcao_teste;
using testing_support::child;

namespace {

void sai(QLineEdit* campo, const QString& texto)
{
    testing_support::typeInPlace(campo, texto);
    QTest::keyClick(campo, Qt::Key_Tab);
}

}  // namespace

TEST_F(Balcao, TheDesksRequisitionButtonOpensTheRequisitionWindowWithThePatientAndDoctor)
{
    auto d = balcao();
    child<ui::Edit>(*d, QStringLiteral("ed_mat"))->setText(QStringLiteral("000003"));
    child<ui::Edit>(*d, QStringLiteral("ed_paciente"))->setText(QStringLiteral("PEDRO"));
    ASSERT_TRUE(child<QPushButton>(*d, QStringLiteral("btincexm"))->isEnabled());
    QString codigo, medico, nome;
    user.onDialog[QStringLiteral("frmcadrequisicao")] = [&](QDialog& j) {
        codigo = j.findChild<QLineEdit*>(QStringLiteral("ed_codigo"))->text();
        medico = j.findChild<QLineEdit*>(QStringLiteral("ed_medico"))->text();
        nome = j.findChild<QLineEdit*>(QStringLiteral("ed_nome"))->text();
        return int(QDialog::Rejected);
    };
    child<QPushButton>(*d, QStringLiteral("btincexm"))->click();
    EXPECT_EQ(codigo, QStringLiteral("000003"));
    EXPECT_EQ(medico, QStringLiteral("0001"));
    EXPECT_EQ(nome, QStringLiteral("PEDRO"));
}

TEST_F(Balcao, ARequisitionOfAConsultationAndAnAdjustedExamIsSavedWithItsVisit)
{
    entracomorecepcao(QStringLiteral("S"));
    sessao().descontomax = 10;
    sessao().prm39 = QStringLiteral("OF");
    executa(QStringLiteral("update cdconv set cv_valor = 150, cv_convenio = 'S' where cv_codigo = '03'"));
    const QDate hojeposto = DM().dataservidor().date();
    QString numero;
    QStringList mensagens;
    user.inputAnswers.push_back(QStringLiteral("10"));
    user.onDialog[QStringLiteral("frmcadrequisicao")] = [&](QDialog& j) {
        QApplication::setActiveWindow(&j);
        const auto campo = [&j](const char* nome) { return child<QLineEdit>(j, QString::fromLatin1(nome)); };
        const auto botao = [&j](const char* nome) { return child<QPushButton>(j, QString::fromLatin1(nome)); };
        auto* lista = child<QTableWidget>(j, QStringLiteral("lista"));
        EXPECT_EQ(campo("ed_data")->text(), text::dateText(hojeposto));
        EXPECT_EQ(campo("ed_atclinico")->text(), QStringLiteral("C"));
        EXPECT_EQ(campo("ed_postocoleta")->text(), QStringLiteral("001"));
        EXPECT_EQ(campo("ed_ccusto")->text(), QStringLiteral("02"));
        sai(campo("ed_codigo"), QStringLiteral("3"));
        EXPECT_EQ(campo("ed_codigo")->text(), QStringLiteral("000003"));
        EXPECT_FALSE(campo("ed_end")->text().isEmpty());
        sai(campo("ed_conv"), QStringLiteral("3"));
        EXPECT_EQ(campo("ed_conv")->text(), QStringLiteral("03"));
        if (campo("ed_dtnas")->text() == QLatin1String("  /  /    "))
            sai(campo("ed_dtnas"), QStringLiteral("10051980"));
        if (campo("ed_sexo")->text().isEmpty())
            sai(campo("ed_sexo"), QStringLiteral("F"));
        // The consultation first, then an exam.
        sai(campo("ed_exame"), QStringLiteral("1"));
        botao("confexame")->click();
        sai(campo("ed_exame"), QStringLiteral("3"));
        botao("confexame")->click();
        EXPECT_EQ(lista->rowCount(), 2);
        // The consultation's price, adjusted by 10 percent with a double click on its row.
        campo("ed_obs")->setText(QStringLiteral("CORTESIA"));
        // A double click is the second press of a click.
        const QPoint celula = lista->visualItemRect(lista->item(0, 0)).center();
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, celula);
        QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, celula);
        EXPECT_EQ(lista->item(0, 8)->text().trimmed(), QStringLiteral("135,00"));
        botao("btgravar")->click();
        numero = child<QLabel>(j, QStringLiteral("lb_codprt"))->text();
        mensagens = user.messages;
        // The window is cleared for the next requisition.
        EXPECT_EQ(lista->rowCount(), 0);
        return int(QDialog::Rejected);
    };
    executajanela(QStringLiteral("Tfrmcadrequisicao"), [](QDialog& j) {
        definetexto(j, QStringLiteral("ed_codigo"), QStringLiteral("000003"));
        definetexto(j, QStringLiteral("ed_medico"), QStringLiteral("0001"));
        definetexto(j, QStringLiteral("ed_nome"), QStringLiteral("PEDRO"));
    });
    ASSERT_EQ(numero.size(), 6) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(mensagens.contains(QStringLiteral("Foi gerado um Atendimento Clínico, encaminhe para o consultório !")))
        << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(user.inputs, QStringList{QStringLiteral("Informe o percentual de desconto|Percentual:|10")});
    const QVariantMap rq = linha(QStringLiteral("select * from cdrequisicao where rq_codigo = :n"), {{"n", numero}});
    EXPECT_EQ(rq.value("rq_mat").toString(), QStringLiteral("000003"));
    EXPECT_EQ(rq.value("rq_conv").toString(), QStringLiteral("03"));
    EXPECT_EQ(rq.value("rq_data").toDate(), hojeposto);
    EXPECT_DOUBLE_EQ(rq.value("rq_valor").toDouble(), 135);
    const QList<QVariantMap> mex = db::rows(DM().bdqhm(),
        QStringLiteral("select * from cdmvmex where mex_requisicao = :n order by mex_registro"), {{"n", numero}});
    ASSERT_EQ(mex.size(), 2);
    EXPECT_DOUBLE_EQ(mex.at(0).value("mex_valor").toDouble(), 135);
    EXPECT_DOUBLE_EQ(mex.at(0).value("mex_valorpago").toDouble(), 150);
    EXPECT_EQ(mex.at(1).value("mex_exame").toString(), QStringLiteral("0003"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cdhistp where hp_requisicao = :n"), {{"n", numero}}), 1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cAdaudit where aud_tipo = 'DESCONTO EXM REQ.' and "
                                   "aud_acao starting with 'requisicao: 000003'")),
              1);
}
