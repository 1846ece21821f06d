// The road of a consultation from the earlier one-list desk, with the real editor: the physician's
// day, F6, a visit clicked (history and exam reports), "&Atender" into the editor of his registry
// entry, the text saved, and the visit back in the queue as attended, in red.
#include "attendance/registro.h"
#include "comum.h"
#include "consultation/registro.h"
#include "foundation/janelas.h"
#include "frontdesk/atendpac.h"
#include "frontdesk/registro.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

using namespace recepcao_teste;

TEST_F(BaseRecepcao, EarlierDeskHandsAVisitToTheEditorAndShowsItAttended)
{
    // The desk is created by name and so is the editor it hands over to, so all three groups of
    // windows are registered before criajanela runs.
    registrajanelasrecepcao();
    registrajanelasatendimento();
    registrajanelasconsulta();
    Sessao& s = sessao();
    s.usresp = QStringLiteral("0001");  // registry editor "4"
    s.usnome = QStringLiteral("DRA. ANA SOUZA");
    s.usdaltonico = QStringLiteral("N");
    s.histrestrito = QStringLiteral("N");
    NovaVisita v(920, QStringLiteral("000003"), hoje);
    v.hora = QStringLiteral("07:10");
    v.cr = QStringLiteral("R");
    inserevisita(v);
    // Patient 000003's observation is emptied, so the desk has no note of hers to show;
    // user.messages must still be empty after the hand-over.
    executa(QStringLiteral("update cdpac set pc_obspac = '' where pc_mat = '000003'"));

    // The desk is built through the registered factory by name, so the cast to Tfrmatendpaciente
    // fails with std::bad_cast rather than going on if the registry yields another type.
    std::unique_ptr<QDialog> janela = criajanela(QStringLiteral("Tfrmatendpaciente"));
    auto& d = dynamic_cast<Tfrmatendpaciente&>(*janela);
    d.show();
    auto* fila = child<QTableWidget>(d, QStringLiteral("grid_cons"));
    QTest::keyClick(fila, Qt::Key_F6);
    // The row is found by hp_registro after F6, not by position; linha stays -1 if 920 is not
    // listed, and the assertion then stops the test.
    int linha = -1;
    for (int i = 0; i < fila->rowCount(); ++i)
        if (d.linhafila(i).value(QStringLiteral("hp_registro")).toInt() == 920)
            linha = i;
    ASSERT_GE(linha, 0);
    fila->setCurrentCell(linha, 3);
    // setCurrentCell does not emit cellClicked, so the click the desk reacts to is emitted by hand
    // on the cell just made current.
    emit fila->cellClicked(linha, 3);
    EXPECT_GT(child<QTableWidget>(d, QStringLiteral("grid_hist"))->rowCount(), 1) << "the patient's history";

    QString cabecalho;
    // Runs when the desk opens the editor: it keeps the header label, types the evolution into ev2
    // and saves; returning e.result() passes on whatever outcome the editor set for itself.
    user.onDialog[QStringLiteral("frmeditaconsulta4")] = [&](QDialog& e) {
        cabecalho = child<QWidget>(e, QStringLiteral("lb_nome"))->property("text").toString();
        QTest::keyClicks(child<QTextEdit>(e, QStringLiteral("ev2")), QStringLiteral("RETORNO SEM QUEIXAS"));
        QTest::mouseClick(child<QPushButton>(e, QStringLiteral("btgravar")), Qt::LeftButton);
        return e.result();
    };
    QTest::mouseClick(child<QPushButton>(d, QStringLiteral("BitBtn6")), Qt::LeftButton);

    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(cabecalho.startsWith(d.linhafila(linha).value(QStringLiteral("pc_nome")).toString()));
    const QVariantMap gravada = recepcao_teste::visita(920);
    EXPECT_EQ(gravada.value(QStringLiteral("hp_status_atend")).toString(), QStringLiteral("4"));
    EXPECT_EQ(gravada.value(QStringLiteral("hp_chd")).toString(), QStringLiteral("RETORNO SEM QUEIXAS"));
    // The same row index still holds visit 920 after the queue is read again, so the colour check
    // below reads the right row.
    EXPECT_EQ(d.linhafila(linha).value(QStringLiteral("hp_registro")).toInt(), 920);
    EXPECT_EQ(d.coresde(linha).texto, QColor(0xFF, 0x00, 0x00));
    QTest::mouseClick(child<QPushButton>(d, QStringLiteral("BitBtn2")), Qt::LeftButton);
}
