// The attendance summary, opened by class name and driven through its controls.
#include "balcao.h"
#include "platform/text/dates.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace recepcao_teste;

namespace {

// Opens the summary, lets `age` fill it, presses "&Consultar"; the memo's lines.
QStringList resumo(testing_support::ScriptedUser& user, const std::function<void(QDialog&)>& age)
{
    QStringList linhas;
    user.onDialog[QStringLiteral("frmresumoatendclinico")] = [&](QDialog& j) {
        QApplication::setActiveWindow(&j);
        age(j);
        child<QPushButton>(j, QStringLiteral("btgravar"))->click();
        linhas = child<QPlainTextEdit>(j, QStringLiteral("lista"))->toPlainText().split(QLatin1Char('\n'));
        return int(QDialog::Rejected);
    };
    executajanela(QStringLiteral("Tfrmresumoatendclinico"));
    return linhas;
}

void periodo(QDialog& j, const QDate& inicio, const QDate& fim)
{
    for (auto [nome, d] : {std::pair{"ed_dtinicio", inicio}, std::pair{"ed_dtfinal", fim}}) {
        auto* e = child<QLineEdit>(j, QString::fromLatin1(nome));
        e->selectAll();
        testing_support::typeText(e, text::dateText(d));
    }
}

}  // namespace

TEST_F(Balcao, TheAttendanceSummaryCountsAPeriodByPhysicianAndInsurer)
{
    // The test's own physician, with a name longer than the column.
    executa(QStringLiteral("insert into cdresp (rp_codigo, rp_nome) values ('0977', 'AAAA MEDICO DE NOME MUITO COMPRIDO')"));
    const QString conv2 = valor(QStringLiteral("select cv_nome from cdconv where cv_codigo = '02'")).toString();
    const QString conv3 = valor(QStringLiteral("select cv_nome from cdconv where cv_codigo = '03'")).toString();
    int reg = 930000;
    auto visitas = [&](int n, const char* cr, const char* conv, const QDate& d) {
        for (int i = 0; i < n; ++i) {
            NovaVisita v{reg++, QStringLiteral("000003"), d};
            v.medico = QStringLiteral("0977");
            v.cr = QString::fromLatin1(cr);
            v.conv = QString::fromLatin1(conv);
            inserevisita(v);
        }
    };
    visitas(4, "C", "02", dia);
    visitas(2, "R", "02", dia.addDays(1));
    visitas(1, "U", "02", dia.addDays(1));
    visitas(3, "U", "03", dia);
    visitas(2, "X", "02", dia);
    visitas(2, "A", "03", dia);
    visitas(5, "C", "02", dia.addDays(2));  // after the period

    const QStringList linhas = resumo(user, [&](QDialog& j) {
        auto* md = child<QLineEdit>(j, QStringLiteral("ed_medico"));
        md->setFocus();
        testing_support::typeText(md, QStringLiteral("977"));
        QTest::keyClick(md, Qt::Key_Tab);
        EXPECT_EQ(child<QLabel>(j, QStringLiteral("lb_medico"))->text(), QStringLiteral("AAAA MEDICO DE NOME MUITO COMPRIDO"));
        periodo(j, dia, dia.addDays(1));
    });
    const QString nome = QStringLiteral("AAAA MEDICO DE NOME MUITO");
    auto col13 = [](const QString& s) { return s.left(13).leftJustified(13); };
    // Insurers in name order: the demo's "03" sorts before its "02".
    ASSERT_LT(conv3, conv2);
    EXPECT_EQ(linhas, (QStringList{nome + " " + col13(conv3) + " 00003", nome + " " + col13(conv2) + " 00007",
                                   nome + " total:        00010", " ", " ",
                                   QString::fromUtf8("Total do Período:         ") + QString(13, ' ') + " 00010"}));

    // A period without visits; an unknown physician; dates in the wrong order.
    const QStringList vazio = resumo(user, [&](QDialog& j) { periodo(j, dia.addDays(10), dia.addDays(11)); });
    EXPECT_EQ(vazio, (QStringList{" ", " ", " ", QString::fromUtf8("       NÃO HOUVE ATENDIMENTO NESTE PERÍODO "), " ",
                                  QString::fromUtf8("Total do Período:         ") + QString(13, ' ') + " 00000"}));
    user.messages.clear();
    QString medico;
    resumo(user, [&](QDialog& j) {
        auto* md = child<QLineEdit>(j, QStringLiteral("ed_medico"));
        md->setFocus();
        testing_support::typeText(md, QStringLiteral("9999"));
        QTest::keyClick(md, Qt::Key_Tab);
        medico = md->text() + QLatin1Char('|') + child<QLabel>(j, QStringLiteral("lb_medico"))->text();
        periodo(j, dia.addDays(1), dia);
    });
    EXPECT_EQ(medico, QString::fromUtf8("|Médico não existe"));
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Data Inicial Superior a data final !")});
}

