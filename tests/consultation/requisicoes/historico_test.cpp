// The history of visits (F6), the visit as typed (F7) and the F.M.S. sheet, printed to PDF files and
// read back.
#include "attendance/comum.h"
#include "consultation/registro.h"
#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/os/settings.h"
#include "support/databases.h"
#include "support/pdf.h"
#include "support/qtprint.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using testing_support::child;

namespace {

void hi_visita(int registro, int dias, const char* hora, const char* medico, const char* cr, const char* descricao,
               const char* queixa, const char* exames)
{
    db::execute(DM().bdqhm(),
                QStringLiteral(
                    "insert into cdhistp (hp_registro, hp_mat, hp_data, hp_hora, hp_medico, hp_conv, "
                    "hp_proced, hp_cr, hp_descricao, hp_status_atend, hp_cqp, hp_cexc) values (:r, "
                    "'000005', dateadd(:d day to current_date), :h, :m, '99', '0001', :cr, :ds, '4', :q, :e)"),
                {{QStringLiteral("r"), registro},
                 {QStringLiteral("d"), dias},
                 {QStringLiteral("h"), QString::fromLatin1(hora)},
                 {QStringLiteral("m"), QString::fromLatin1(medico)},
                 {QStringLiteral("cr"), QString::fromLatin1(cr)},
                 {QStringLiteral("ds"), QString::fromLatin1(descricao)},
                 {QStringLiteral("q"), QString::fromLatin1(queixa)},
                 {QStringLiteral("e"), QString::fromLatin1(exames)}});
}

class Historico : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The database is created first because hi_visita writes through DM().bdqhm(), so the
        // inserts below need it.
        TDM::cria(ws.dir());
        registrajanelasfundacao();
        registrajanelasconsulta();
        atendimento_teste::entracomomedico();
        // Visits of patient 000005 besides today's: one of a physician and an insurer without
        // registry rows, a cancelled one, an exam row and one booked for next week.
        hi_visita(901, -10, "10:00", "0002", "C", "PRIMEIRA CONSULTA", "CEFALEIA", "RX TORAX");
        // Visit 902 falls on the same day as 901 but at 08:00, so F6 must list it before 901's
        // 10:00 row.
        hi_visita(902, -10, "08:00", "0999", "R", "RETORNO SEM MEDICO", "", "");
        // Visit 903 belongs to physician 0001 and is five days old, so F6 places it between
        // today's visit and the two from ten days ago, and the restricted history keeps it.
        hi_visita(903, -5, "11:00", "0001", "X", "CANCELADA", "", "");
        // Seven days ahead, this visit lies after today and must not appear in F6.
        hi_visita(904, 7, "09:00", "0001", "A", "FUTURA", "", "");
    }
    void TearDown() override { TDM::destroi(); }

    std::unique_ptr<QDialog> abre(const QString& classe)
    {
        // Fills the fields the print code reads: visit 4 of patient 000005, dated today in
        // dd/MM/yyyy, and a two-line stamp in ed_carimbo.
        std::unique_ptr<QDialog> j = criajanela(classe);
        definetexto(*j, QStringLiteral("lb_reg"), QStringLiteral("4"));
        definetexto(*j, QStringLiteral("lb_mat"), QStringLiteral("000005"));
        definetexto(*j, QStringLiteral("lb_data"), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        definetexto(*j, QStringLiteral("lb_hora"), QStringLiteral("09:30"));
        definetexto(*j, QStringLiteral("lb_nome"), QStringLiteral("FRANCISCA DE SOUZA RIBEIRO      Conv.: SUS"));
        definetexto(*j, QStringLiteral("ed_nomemedico"), QStringLiteral("ANA SOUZA"));
        definetexto(*j, QStringLiteral("ed_carimbo"), QStringLiteral("DRA. ANA SOUZA\nCRM 12345-SP"));
        j->show();
        QApplication::setActiveWindow(j.get());
        return j;
    }
    pdftest::Pdf imprime(QDialog& j, const char* botao, const QString& nome)
    {
        const QString arquivo = ws.dir() + QStringLiteral("/") + nome;
        // The output file is given to the scripted user before the click because the click runs
        // the whole print, and the PDF is opened straight after it.
        testing_support::printToFile(user, arquivo);
        child<QPushButton>(j, QString::fromLatin1(botao))->click();
        return pdftest::Pdf(arquivo);
    }
    static QString todo(const pdftest::Pdf& pdf)
    {
        QString t;
        // Pages are joined without separators, so indexOf positions in the result follow page
        // order and can compare visits printed on different pages.
        for (int i = 0; i < pdf.pages(); ++i)
            t += pdf.text(i);
        return t;
    }

    testing_support::TestWorkspace ws;
    testing_support::ScriptedUser user;
};

}  // namespace

TEST_F(Historico, F6ListsEveryVisitUpToTodayNewestDayFirst)
{
    auto j = abre(QStringLiteral("Tfrmeditaconsulta3"));
    auto* receita = child<QPlainTextEdit>(*j, QStringLiteral("ed_receita"));
    receita->setPlainText(QStringLiteral("AMOXICILINA 500MG"));
    ASSERT_TRUE(child<QPushButton>(*j, QStringLiteral("btf6"))->isEnabled());
    const pdftest::Pdf pdf = imprime(*j, "btf6", QStringLiteral("historico.pdf"));
    const QString t = todo(pdf);
    EXPECT_TRUE(t.contains(QString::fromUtf8("CONSULTAS REFERENTE AO PERÍODO DE:")));
    EXPECT_TRUE(t.contains(QStringLiteral("PACIENTE: FRANCISCA DE SOUZA RIBEIRO")));
    // Today first; within a day the earlier hour first; the physician without registry row is listed.
    const qsizetype hoje = t.indexOf(QStringLiteral("cd atend 000001"));
    const qsizetype cancelada = t.indexOf(QStringLiteral("CANCELADA"));
    const qsizetype semmedico = t.indexOf(QStringLiteral("RETORNO SEM MEDICO"));
    const qsizetype primeira = t.indexOf(QStringLiteral("PRIMEIRA CONSULTA"));
    ASSERT_TRUE(hoje >= 0 && cancelada >= 0 && semmedico >= 0 && primeira >= 0) << t.toStdString();
    EXPECT_LT(hoje, cancelada);
    EXPECT_LT(cancelada, semmedico);
    EXPECT_LT(semmedico, primeira);
    EXPECT_FALSE(t.contains(QStringLiteral("FUTURA")));
    EXPECT_TRUE(t.contains(QString::fromUtf8("* URGÊNCIA")));
    EXPECT_TRUE(t.contains(QStringLiteral("* RETORNO")));
    EXPECT_TRUE(t.contains(QStringLiteral("CARLOS ALBERTO LIMA")));
    EXPECT_TRUE(t.contains(QStringLiteral("CEFALEIA")));
    EXPECT_TRUE(t.contains(QStringLiteral("RX TORAX"))) << "the evolution editor prints the exams";
    EXPECT_EQ(receita->toPlainText(), QStringLiteral("AMOXICILINA 500MG"));

    // Restricted to the logged physician.
    sessao().histrestrito = QStringLiteral("S");
    const QString r = todo(imprime(*j, "btf6", QStringLiteral("restrito.pdf")));
    EXPECT_FALSE(r.contains(QStringLiteral("PRIMEIRA CONSULTA")));
    EXPECT_TRUE(r.contains(QStringLiteral("CANCELADA")));
}

TEST_F(Historico, F7LeavesThePastPrescriptionAlone)
{
    auto j = abre(QStringLiteral("Tfrmeditaconsulta3"));
    auto* receita = child<QPlainTextEdit>(*j, QStringLiteral("ed_receita"));
    receita->setPlainText(QStringLiteral("AMOXICILINA 500MG"));
    child<QPlainTextEdit>(*j, QStringLiteral("mm_qp"))->setPlainText(QStringLiteral("DOR NO PEITO"));
    const QString t = todo(imprime(*j, "btf7", QStringLiteral("atendimento.pdf")));
    EXPECT_TRUE(t.contains(QStringLiteral("DOR NO PEITO")));
    EXPECT_EQ(receita->toPlainText(), QStringLiteral("AMOXICILINA 500MG"));
}

TEST_F(Historico, FmsSheetPlacesThePatientOnTheForm)
{
    db::execute(DM().bdqhm(), QStringLiteral("update cdpac set pc_cor = 'BRANCA', pc_mae = 'MARIA RIBEIRO' "
                                             "where pc_mat = '000005'"));
    sessao().empcnes = QStringLiteral("1234567");
    auto j = abre(QStringLiteral("Tfrmeditaconsulta3"));
    auto* receita = child<QPlainTextEdit>(*j, QStringLiteral("ed_receita"));
    receita->setPlainText(QStringLiteral("AMOXICILINA 500MG"));
    // Twelve HD lines are typed, but the form has room for ten: HDLINHA10 is placed, HDLINHA11 is
    // not, and the single message reports the 2 lines left over.
    QStringList hd;
    for (int i = 1; i <= 12; ++i)
        hd << QStringLiteral("HDLINHA%1").arg(i, 2, 10, QLatin1Char('0'));
    child<QPlainTextEdit>(*j, QStringLiteral("mm_hd"))->setPlainText(hd.join(QLatin1Char('\n')));
    const pdftest::Pdf pdf = imprime(*j, "BitBtn5", QStringLiteral("fms.pdf"));
    ASSERT_EQ(pdf.pages(), 1);
    EXPECT_LT(pdf.size(0).width(), pdf.size(0).height()) << "portrait";
    struct Ponto {
        QString texto;
        double x, y;
    };
    // Expected left and top of each text, within 0.1, in the units pdftest reports. The CNES comes
    // from sessao().empcnes, and the pc_mae and BRANCA values come from the cdpac update above.
    const Ponto pontos[] = {{QStringLiteral("CLINICA TESTE"), 2.2, 8.0},
                            {QStringLiteral("1234567"), 16.0, 8.0},
                            {QStringLiteral("FRANCISCA DE SOUZA RIBEI"), 2.2, 9.4},
                            {QStringLiteral("MARIA RIBEIRO"), 2.2, 11.1},
                            {QStringLiteral("BRANCA"), 17.1, 12.5},
                            {QStringLiteral("HDLINHA01"), 2.3, 17.0},
                            {QStringLiteral("HDLINHA10"), 2.3, 21.5},
                            {QStringLiteral("CPF: 52998224725"), 5.5, 23.4}};
    for (const Ponto& p : pontos) {
        const auto r = pdf.find(0, p.texto);
        ASSERT_TRUE(r) << p.texto.toStdString();
        EXPECT_NEAR(r->left(), p.x, 0.1) << p.texto.toStdString();
        EXPECT_NEAR(r->top(), p.y, 0.1) << p.texto.toStdString();
    }
    EXPECT_FALSE(pdf.find(0, QStringLiteral("HDLINHA11")));
    EXPECT_FALSE(pdf.find(0, QStringLiteral("Pardo")));
    EXPECT_EQ(user.messages.size(), 1);
    EXPECT_TRUE(user.messages.value(0).contains(QStringLiteral("2 linha(s)")));
    EXPECT_EQ(receita->toPlainText(), QStringLiteral("AMOXICILINA 500MG"));
}
