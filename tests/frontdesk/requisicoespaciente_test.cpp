// "Requisições por Paciente" listing again in one window: each "&Consultar" reads what is stored then,
// for the patient chosen then, with the columns the list shows.
#include "balcao.h"
#include "platform/text/dates.h"
#include "support/script.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace recepcao_teste;

namespace {

QList<QStringList> linhasdagrade(const QTableWidget& g)
{
    QList<QStringList> r;
    for (int i = 0; i < g.rowCount(); ++i) {
        QStringList l;
        for (int c = 0; c < g.columnCount(); ++c)
            l << (g.item(i, c) ? g.item(i, c)->text() : QString());
        r << l;
    }
    return r;
}

}  // namespace

TEST_F(Balcao, APatientsRequisitionsListedAgainInOneWindowShowWhatIsStoredForThePatientChosen)
{
    executa(QStringLiteral("insert into cdpac (pc_mat, pc_nome) values ('990301', 'ZZLISTA ANA')"));
    executa(QStringLiteral("insert into cdpac (pc_mat, pc_nome) values ('990302', 'ZZLISTA BIA')"));
    const QDate hoje = DM().dataservidor().date();
    const auto requisicao = [&](const char* codigo, const char* mat, const QDate& data, const char* hora,
                                const char* conv, const char* medico) {
        executa(QStringLiteral("insert into cdrequisicao (rq_codigo, rq_mat, rq_data, rq_hora, rq_conv, rq_medico, "
                               "rq_usuario) values (:c, :m, :d, :h, :cv, :md, 'REC')"),
                {{"c", QString::fromLatin1(codigo)},
                 {"m", QString::fromLatin1(mat)},
                 {"d", data},
                 {"h", QString::fromLatin1(hora)},
                 {"cv", QString::fromLatin1(conv)},
                 {"md", QString::fromLatin1(medico)}});
    };
    const auto convenio = [](const char* c) {
        return valor(QStringLiteral("select cv_nome from cdconv where cv_codigo = :c"), {{"c", QString::fromLatin1(c)}})
            .toString();
    };
    const auto medico = [](const char* c) {
        return valor(QStringLiteral("select rp_nome from cdresp where rp_codigo = :c"), {{"c", QString::fromLatin1(c)}})
            .toString();
    };
    requisicao("990401", "990301", hoje, "08:00", "03", "0001");

    QList<QList<QStringList>> listas;
    QString numero, paciente;
    user.onDialog[QStringLiteral("frmconsultarequisicaoexame")] = [&](QDialog& j) {
        numero = j.findChild<QLineEdit*>(QStringLiteral("ed_requisicao"))->text();
        paciente = j.findChild<QLineEdit*>(QStringLiteral("ed_pac"))->text();
        return int(QDialog::Rejected);
    };
    user.onDialog[QStringLiteral("frmultrequisicoes")] = [&](QDialog& j) {
        QApplication::setActiveWindow(&j);
        auto* nome = j.findChild<QLineEdit*>(QStringLiteral("EditNome"));
        auto* consultar = j.findChild<QPushButton*>(QStringLiteral("btconsultar"));
        auto* reqs = j.findChild<QTableWidget*>(QStringLiteral("DBGrid1"));
        const auto lista = [&](const QString& quem) {
            nome->setFocus();
            nome->clear();
            testing_support::typeText(nome, quem);
            QTest::keyClick(nome, Qt::Key_Return);
            consultar->click();
            listas << linhasdagrade(*reqs);
        };
        lista(QStringLiteral("ZZLISTA ANA"));
        // Saved by another workstation while the window is open.
        requisicao("990402", "990301", hoje.addDays(-1), "10:30", "01", "0002");
        lista(QStringLiteral("ZZLISTA ANA"));
        requisicao("990403", "990302", hoje.addDays(-2), "11:00", "02", "0001");
        lista(QStringLiteral("ZZLISTA BIA"));
        const QPoint celula = reqs->visualItemRect(reqs->item(0, 0)).center();
        QTest::mouseClick(reqs->viewport(), Qt::LeftButton, {}, celula);
        QTest::mouseDClick(reqs->viewport(), Qt::LeftButton, {}, celula);
        return int(QDialog::Rejected);
    };
    executajanela(QStringLiteral("Tfrmultrequisicoes"));

    const QStringList ana1 = {"990401", text::dateText(hoje), "08:00", convenio("03"), medico("0001"), "REC"};
    const QStringList ana2 = {"990402", text::dateText(hoje.addDays(-1)), "10:30", convenio("01"), medico("0002"),
                              "REC"};
    const QStringList bia = {"990403", text::dateText(hoje.addDays(-2)), "11:00", convenio("02"), medico("0001"),
                             "REC"};
    ASSERT_EQ(listas.size(), 3);
    EXPECT_EQ(listas.at(0), (QList<QStringList>{ana1}));
    EXPECT_EQ(listas.at(1), (QList<QStringList>{ana1, ana2}));
    EXPECT_EQ(listas.at(2), (QList<QStringList>{bia}));
    EXPECT_EQ(numero, QStringLiteral("990403"));
    EXPECT_EQ(paciente.trimmed(), QStringLiteral("ZZLISTA BIA"));
}
