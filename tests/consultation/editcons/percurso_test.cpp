// The road of one consultation in the procedure editor, with the real windows: physician 0017
// (rp_iss "1") attends visit 9471 from the desk, writes the sections and the A.S.O., prints the
// requisition, the SUS guide, the history and the F.M.S. sheet, and saves.
#include "attendance/atendpac.h"
#include "attendance/comum.h"
#include "attendance/registro.h"
#include "consultation/editcons/editcons.h"
#include "consultation/registro.h"
#include "consultation/requisicoes/folhasrequisicao.h"
#include "platform/print/textdevice.h"
#include "support/databases.h"
#include "support/qtprint.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using namespace atendimento_teste;
using testing_support::child;

// The test builds and tears down its own environment instead of using a fixture, so destino is
// reset and TDM::destroi is called by hand at the end.
TEST(PercursoProcedimento, FromTheDeskThroughPrintsToAttended)
{
    testing_support::TestWorkspace ws;
    testing_support::ScriptedUser user;
    TDM::cria(ws.dir());
    registrajanelasatendimento();
    registrajanelasconsulta();
    entracomomedico();
    Sessao& s = sessao();
    s.uscodigo = QStringLiteral("ADM");
    // This physician code is the one the desk is expected to map to editormedico "1".
    s.usresp = QStringLiteral("0017");
    s.usadm = QStringLiteral("N");
    // In procedimento_test, prm15 "01" is the layout whose F5 print carries "Usu:", so here the
    // second transcript starts with "Usu: ADM".
    s.prm15 = QStringLiteral("01");
    s.matricial = QStringLiteral("N");
    QStringList impressos;
    requisicoes::destino() = [&impressos](print::TextDevice& d) {
        impressos << d.transcript();
        return true;
    };

    Tfrmatendpaciente3 d;
    d.show();
    // The handler below is registered for "frmeditaconsulta", which the test expects the desk to
    // open for this editormedico value.
    ASSERT_EQ(d.editormedico, QStringLiteral("1"));
    const QString pdf = ws.dir() + QStringLiteral("/impresso.pdf");
    QStringList pdfs;
    bool matricial = true;
    user.onDialog[QStringLiteral("frmeditaconsulta")] = [&](QDialog& j) {
        matricial = child<QCheckBox>(j, QStringLiteral("op_imp"))->isChecked();
        child<QPlainTextEdit>(j, QStringLiteral("mm_qp"))->setPlainText(QStringLiteral("EXAME PERIODICO"));
        child<QPlainTextEdit>(j, QStringLiteral("mm_hd"))->setPlainText(QStringLiteral("SEM QUEIXAS"));
        child<QPlainTextEdit>(j, QStringLiteral("mm_exc"))->setPlainText(QStringLiteral("AUDIOMETRIA"));
        child<QRadioButton>(j, QStringLiteral("op_3"))->setChecked(true);
        child<QRadioButton>(j, QStringLiteral("op_a"))->setChecked(true);
        child<QLineEdit>(j, QStringLiteral("ed_r1"))->setText(QStringLiteral("RUIDO"));
        child<QLineEdit>(j, QStringLiteral("ed_p1"))->setText(QStringLiteral("AUDIOMETRIA TONAL"));
        auto* mm = child<QPlainTextEdit>(j, QStringLiteral("mm_qp"));
        // F4 then F5: the captures arrive in key order, so impressos[0] is the requisition and
        // impressos[1] is the "Usu:" sheet.
        QTest::keyClick(mm, Qt::Key_F4);
        QTest::keyClick(mm, Qt::Key_F5);
        for (const char* botao : {"btf6", "BitBtn5"}) {
            // The file is removed before each button, so its existence afterwards proves that this
            // particular button printed.
            QFile::remove(pdf);
            testing_support::printToFile(user, pdf);
            child<QPushButton>(j, QString::fromLatin1(botao))->click();
            if (QFileInfo::exists(pdf))
                pdfs << QString::fromLatin1(botao);
        }
        // Saving comes last, after every print, so the stored row reflects all the edits made
        // above.
        child<QPushButton>(j, QStringLiteral("btgravar"))->click();
        return j.result();
    };
    // The row is found by hp_registro through linhaespera rather than by assuming its position in
    // the waiting list.
    auto* lista = controle<QTableWidget>(d, "pesq_cons");
    int linha = -1;
    for (int i = 0; i < lista->rowCount(); ++i)
        if (d.linhaespera(i).value(QStringLiteral("hp_registro")).toInt() == 9471)
            linha = i;
    ASSERT_GE(linha, 0);
    lista->setCurrentCell(linha, 1);
    // The editor is opened by calling the double-click handler directly. The whole dialog handler
    // above runs inside this call.
    d.grid_consDblClick();

    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(matricial);
    ASSERT_EQ(impressos.size(), 2);
    // The exam typed in mm_exc is printed indented by seven spaces on its own line.
    EXPECT_TRUE(impressos.at(0).contains(QStringLiteral("       AUDIOMETRIA\n")));
    EXPECT_TRUE(impressos.at(0).contains(QStringLiteral("DR. PAULO MENDES")));
    EXPECT_TRUE(impressos.at(1).startsWith(QStringLiteral("{Courier New 10}{Courier New 9}\n\n\n         Usu: ADM")));
    EXPECT_EQ(pdfs, (QStringList{QStringLiteral("btf6"), QStringLiteral("BitBtn5")}));

    const QVariantMap v =
        testing_support::firstRow(DM().bdqhm(), QStringLiteral("select * from cdhistp where hp_registro = 9471"), {});
    // hp_asotipo "3" comes from op_3 and hp_asocl "1" from op_a. Dates never typed are stored as
    // the empty mask "  /  /    ", and an untouched risk as an empty string.
    const std::pair<const char*, QVariant> colunas[] = {
        {"hp_status_atend", QStringLiteral("4")},
        {"hp_cqp", QStringLiteral("EXAME PERIODICO")},
        {"hp_chd", QStringLiteral("SEM QUEIXAS")},
        {"hp_cexc", QStringLiteral("AUDIOMETRIA")},
        {"hp_asotipo", QStringLiteral("3")},
        {"hp_asocl", QStringLiteral("1")},
        {"hp_asor1", QStringLiteral("RUIDO")},
        {"hp_asor2", QString()},
        {"hp_asopd1", QStringLiteral("AUDIOMETRIA TONAL")},
        {"hp_asodt1", QStringLiteral("  /  /    ")},
        {"hp_asodt5", QStringLiteral("  /  /    ")},
        {"hp_tipodoenca", QStringLiteral("A")},
    };
    for (const auto& [coluna, valor] : colunas)
        EXPECT_EQ(v.value(QString::fromLatin1(coluna)).toString(), valor.toString()) << coluna;
    requisicoes::destino() = nullptr;
    TDM::destroi();
}
