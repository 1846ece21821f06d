// The guide tab of the attendance editor: the anaesthesia sheets, the copies they store in the guide
// history and the history itself.
#include "editor.h"
#include "platform/os/settings.h"
#include "platform/print/report.h"
#include "support/pdf.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTableWidget>

using namespace editor_teste;

namespace {

// Renders a filled report to an A4 PDF at the given path and returns the text of its first page;
// the cast lets the page size be set on the report passed by const reference, and a failed export
// is recorded without stopping the test.
QString pdfde(const print::Report& r, const QString& caminho)
{
    print::Report& relatorio = const_cast<print::Report&>(r);
    relatorio.setPageSize(QPageSize(QPageSize::A4));
    EXPECT_TRUE(print::toPdf(relatorio, caminho));
    return pdftest::Pdf(caminho).text(0);
}

}  // namespace

// No extra state; the tests use the editor fixture as it is.
class Guias : public Editor4 {};

TEST_F(Guias, SheetsStartWithTheirTemplates)
{
    auto e = abre(3);
    const QStringList avaliacao = controle<QTextEdit>(*e, "ed_avpre")->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(avaliacao.size(), 47);
    EXPECT_EQ(avaliacao[5],
              QStringLiteral(
                  "CARDIOVASCULAR:      HAS [  ]    Palpitação [  ]   Edema MMII [  ]   Dor  Precondial [  ]   "
                  "Marcapasso [  ]   Varizes [  ] "));
    EXPECT_EQ(avaliacao[46], QStringLiteral("Anestesia proposta:"));
    const QStringList termo = controle<QTextEdit>(*e, "ed_termo")->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(termo.size(), 30);
    EXPECT_EQ(termo[23], QString(43, QLatin1Char('_')));
    EXPECT_EQ(termo[28], QString(44, QLatin1Char('_')));
    EXPECT_EQ(termo[29], QStringLiteral("Ass. do Médico Responsável"));
}

TEST_F(Guias, PrintingStoresACopyInTheHistory)
{
    auto e = abre(3);
    controle<QTextEdit>(*e, "ed_termo")->setPlainText(QStringLiteral("TERMO\nASSINADO"));
    // Pressing both print buttons must store one history row per sheet, without the store-failure
    // message.
    controle<QPushButton>(*e, "BitBtn46")->click();
    controle<QPushButton>(*e, "BitBtn47")->click();
    EXPECT_FALSE(user.messages.contains(QStringLiteral("Guia não gravada !")));
    db::Query q(DM().bdqhm(), QStringLiteral("select * from cdhistoricoguia order by ht_tipo"));
    q.exec();
    QStringList tipos;
    while (q.next()) {
        tipos << q.str(QStringLiteral("ht_tipo"));
        EXPECT_EQ(q.str(QStringLiteral("ht_mat")), QStringLiteral("000003"));
        EXPECT_EQ(q.str(QStringLiteral("ht_usuario")), QStringLiteral("MED"));
        EXPECT_EQ(q.str(QStringLiteral("ht_medico")), QStringLiteral("0001"));
        EXPECT_EQ(q.date(QStringLiteral("ht_data")), DM().dataservidor().date());
        // The stored term has its lines joined by CRLF; the untouched evaluation sheet is the bare
        // 47-line template, so it holds 46 CRLF separators.
        if (q.str(QStringLiteral("ht_tipo")) == QStringLiteral("TERMO ANEST."))
            EXPECT_EQ(q.str(QStringLiteral("ht_texto")), QStringLiteral("TERMO\r\nASSINADO"));
        else
            EXPECT_EQ(q.str(QStringLiteral("ht_texto")).count(QStringLiteral("\r\n")), 46) << "the bare template";
    }
    // Rows come ordered by type, so the evaluation sheet precedes the term.
    EXPECT_EQ(tipos, (QStringList{QStringLiteral("AV.PRE-ANEST."), QStringLiteral("TERMO ANEST.")}));
    ASSERT_EQ(controle<QTableWidget>(*e, "DBGrid5")->rowCount(), 2);

    // A double click shows the stored copy in the floating panel.
    const int termo =
        controle<QTableWidget>(*e, "DBGrid5")->item(0, 0)->text() == QStringLiteral("TERMO ANEST.") ? 0 : 1;
    // The grid's row order is not assumed: the term's row is looked up, and the double-click
    // signal is emitted directly rather than simulated with the mouse.
    emit controle<QTableWidget>(*e, "DBGrid5")->cellDoubleClicked(termo, 0);
    EXPECT_TRUE(controle<QGroupBox>(*e, "grp_pre")->isVisible());
    EXPECT_EQ(controle<QGroupBox>(*e, "grp_pre")->title(), QStringLiteral("Dados da guia"));
    EXPECT_EQ(controle<QTextEdit>(*e, "pre")->toPlainText(), QStringLiteral("TERMO\nASSINADO"));
    EXPECT_EQ(controle<QPushButton>(*e, "btt")->text(), QStringLiteral("Sair"));
}

TEST_F(Guias, FailedStoreIsToldAndTheSheetStillPrints)
{
    executa(QStringLiteral("create exception e_teste 'falha'"));
    // A trigger that raises on every insert into the history makes the store fail.
    executa(QStringLiteral("create trigger t_teste for cdhistoricoguia before insert as begin exception e_teste; end"));
    auto e = abre(3);
    controle<QPushButton>(*e, "BitBtn46")->click();
    EXPECT_EQ(user.messages.value(0), QStringLiteral("Guia não gravada !"));
    // Without a printer the print attempt adds a second message, so one message with a printer or
    // two without shows the print still ran after the failed store.
    EXPECT_EQ(user.messages.size(), print::hasPrinter() ? 1 : 2) << "the print is tried all the same";
    EXPECT_EQ(conta(QStringLiteral("cdhistoricoguia")), 0);
}

TEST_F(Guias, EvaluationSheetContent)
{
    Sessao& s = sessao();
    // The session's company fields feed the evaluation sheet's header, checked below as address,
    // district and CNPJ.
    s.empendereco = QStringLiteral("RUA DAS FLORES, 10");
    s.empbairro = QStringLiteral("CENTRO");
    s.empcidade = QStringLiteral("Campinas");
    s.empcgc = QStringLiteral("11222333000181");
    auto e = abre(3);
    controle<QLineEdit>(*e, "ed_sexo")->setText(QStringLiteral("M"));
    controle<QLineEdit>(*e, "ed_dtnas")->setText(QStringLiteral("10/10/1980"));
    // The stamp has surrounding spaces and only two lines: the first comes out trimmed, and the
    // third stays empty.
    controle<QPlainTextEdit>(*e, "ed_carimbo")->setPlainText(QStringLiteral("  DRA. ANA SOUZA  \nCRM-SP 123456"));
    // Eighty blank lines push the marker past the part of the text the sheet prints.
    controle<QTextEdit>(*e, "ed_avpre")
        ->setPlainText(controle<QTextEdit>(*e, "ed_avpre")->toPlainText() + QString(80, QLatin1Char('\n')) +
                       QStringLiteral("ALEMDACAIXA"));
    print::Report r;
    e->folhaavaliacao().monta(r);
    const QString t = pdfde(r, ws.path(QStringLiteral("avaliacao.pdf")));
    for (const QString& esperado :
         {QStringLiteral("CLINICA TESTE"), QStringLiteral("RUA DAS FLORES, 10 CENTRO"),
          QStringLiteral("CNPJ 11222333000181"), QStringLiteral("Ficha de Avaliação Pré-anestésica"),
          controle<QLineEdit>(*e, "lb_nomepac")->text(), QStringLiteral("Masculino"), QStringLiteral("10/10/1980"),
          QStringLiteral("Cirurgia Proposta:"), QStringLiteral("DRA. ANA SOUZA"), QStringLiteral("CRM-SP 123456")})
        EXPECT_TRUE(t.contains(esperado)) << esperado.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("ALEMDACAIXA"))) << "text beyond the box is not printed";
    EXPECT_EQ(e->folhaavaliacao().md3, QString()) << "a missing stamp line stays empty";
    EXPECT_EQ(e->folhaavaliacao().md1, QStringLiteral("DRA. ANA SOUZA"));

    // The consent term carries the heading of the installation that prints its own.
    s.emprazao = QStringLiteral("CENTRO TALVEZ ORTOPEDIA");
    // With this setting the term prints its own heading line instead of the company block, so no
    // CNPJ appears.
    os::setWorkstationSetting(QStringLiteral("cabecalhoguia/linha1"), QStringLiteral("CENTRO ORTOPEDICO"));
    print::Report t2;
    e->folhatermo().monta(t2);
    const QString termo = pdfde(t2, ws.path(QStringLiteral("termo.pdf")));
    EXPECT_TRUE(termo.contains(QStringLiteral("CENTRO ORTOPEDICO")));
    EXPECT_TRUE(termo.contains(QStringLiteral("TERMO DE CONSENTIMENTO INFORMADO")));
    EXPECT_TRUE(termo.contains(QStringLiteral("ANESTESIA")));
    EXPECT_FALSE(termo.contains(QStringLiteral("CNPJ")));
    EXPECT_FALSE(termo.contains(QStringLiteral("CRM-SP 123456"))) << "the term has no stamp lines";
}
