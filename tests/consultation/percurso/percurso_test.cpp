// The road of one consultation on the demo data, with the real windows: the desk's waiting list,
// "&Atender", the physician's editor filled by the desk, text typed, the save, and the visit in the
// attended list. Physician 0001 works with the attendance editor, 0002 with the evolution editor.
#include "attendance/atendpac.h"
#include "attendance/comum.h"
#include "attendance/registro.h"
#include "consultation/editacons3.h"
#include "consultation/editacons4.h"
#include "consultation/editaconsobs.h"
#include "consultation/registro.h"
#include "foundation/funcoesestacao.h"
#include "platform/ui/edit.h"
#include "platform/ui/memo.h"
#include "support/databases.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

using namespace atendimento_teste;
using testing_support::child;
using testing_support::ScriptedUser;
using testing_support::TestWorkspace;

// The desk opens the physician's editors, so both the attendance and the consultation windows are
// registered. The session enters as a physician, and usadm is set to "N".
class Percurso : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDM::cria(ws.dir());
        registrajanelasatendimento();
        registrajanelasconsulta();
        entracomomedico();
        sessao().usadm = QStringLiteral("N");
    }
    void TearDown() override { TDM::destroi(); }
    // Finds the row of a visit by hp_registro. It reads pesq_cons through linhaespera when espera
    // is true, or pesq_atend through linhaatendida otherwise. It returns -1 when no row matches,
    // which is how the tests show that a visit has left a list.
    static int linha(const Tfrmatendpacientebase& d, int registro, bool espera = true)
    {
        const QTableWidget* t =
            espera ? controle<QTableWidget>(d, "pesq_cons") : controle<QTableWidget>(d, "pesq_atend");
        for (int i = 0; i < t->rowCount(); ++i)
            if ((espera ? d.linhaespera(i) : d.linhaatendida(i)).value(QStringLiteral("hp_registro")).toInt() ==
                registro)
                return i;
        return -1;
    }
    // Selects the visit's row in the waiting grid, then clicks Atender with the mouse, as the desk
    // user would.
    static void atende(Tfrmatendpacientebase& d, int registro)
    {
        controle<QTableWidget>(d, "pesq_cons")->setCurrentCell(linha(d, registro), 1);
        QTest::mouseClick(controle<QPushButton>(d, "btatender"), Qt::LeftButton);
    }
    TestWorkspace ws;
    ScriptedUser user;
};

TEST_F(Percurso, AttendanceEditorFromTheDeskToAttended)
{
    executa(QStringLiteral(
        "update cdpac set pc_dtnas = '1986-01-15', pc_ident = '12.345.678-9', pc_hfam = 'PAI HIPERTENSO', "
        "pc_fone = '1932221111' where pc_mat = '000003'"));
    Tfrmatendpaciente3 d;
    d.show();
    QString cabecalho, rg, fone, historia, evolucaoanterior;
    // The attendance editor is caught while it is up. Its header fields and the family history are
    // read, and a past visit is opened from the history grid. Text is then typed and filled in,
    // and the editor is saved.
    user.onDialog[QStringLiteral("frmeditaconsulta4")] = [&](QDialog& j) {
        auto& e = static_cast<Tfrmeditaconsulta4&>(j);
        cabecalho = testing_support::child<QLineEdit>(e, QStringLiteral("lb_nome"))->text();
        rg = testing_support::child<QLineEdit>(e, QStringLiteral("lb_rg"))->text();
        fone = testing_support::child<QLabel>(e, QStringLiteral("ed_fone"))->text();
        historia = testing_support::child<QPlainTextEdit>(e, QStringLiteral("ed_hfam"))->toPlainText();
        // The signal is emitted directly, so the editor's slot runs without a mouse event on the
        // cell. Row 1 loads that earlier evolution into ev1.
        emit testing_support::child<QTableWidget>(e, QStringLiteral("DBGrid1"))
            ->cellClicked(1, 0);  // the visit of 15 days ago
        evolucaoanterior = testing_support::child<QTextEdit>(e, QStringLiteral("ev1"))->toPlainText();
        // keyClicks sends one key event per character, so typing goes through the editor's own key
        // handling, unlike setPlainText.
        QTest::keyClicks(testing_support::child<QTextEdit>(e, QStringLiteral("ev2")),
                         QStringLiteral("TRAZ EXAMES NORMAIS"));
        testing_support::child<QTextEdit>(e, QStringLiteral("rc2"))
            ->setPlainText(QStringLiteral("VITAMINA D 7000UI\n1 CP POR SEMANA"));
        testing_support::child<QTextEdit>(e, QStringLiteral("ex2"))->setPlainText(QStringLiteral("VITAMINA D"));
        testing_support::child<QPlainTextEdit>(e, QStringLiteral("ed_antecedente"))
            ->setPlainText(QStringLiteral("NEGA"));
        QTest::mouseClick(testing_support::child<QPushButton>(e, QStringLiteral("btgravar")), Qt::LeftButton);
        return e.result();
    };
    atende(d, 3);

    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    // The header must start with the patient name padded to 57 characters by espacosdireita,
    // followed by " Conv.: ". It must end with the age and the birth date stored above.
    EXPECT_TRUE(cabecalho.startsWith(
        espacosdireita(d.linhaatendida(linha(d, 3, false)).value(QStringLiteral("pc_nome")).toString(), 57) +
        QStringLiteral(" Conv.: ")));
    EXPECT_TRUE(cabecalho.endsWith(QStringLiteral(" anos  15/01/1986"))) << cabecalho.toStdString();
    EXPECT_EQ(rg, QStringLiteral("RG 12.345.678-9"));
    EXPECT_EQ(fone, QStringLiteral("Fone 1932221111"));
    EXPECT_EQ(historia, QStringLiteral("PAI HIPERTENSO"));
    EXPECT_TRUE(evolucaoanterior.startsWith(QStringLiteral("QUEIXA DE CANSACO")));

    // The visit left the waiting list for the attended one, with everything written.
    EXPECT_EQ(linha(d, 3), -1);
    EXPECT_GE(linha(d, 3, false), 0);
    EXPECT_EQ(controle<QLabel>(d, "lb_atendidos")->text(), QStringLiteral("002"))
        << "counters are recounted at the next hand-over";
    // estado reads the state of the visit; "4" is the state the other tests also expect once a
    // visit is saved by the editor.
    EXPECT_EQ(estado(3), QStringLiteral("4"));
    EXPECT_EQ(coluna(QStringLiteral("select hp_chd from cdhistp where hp_registro = 3")),
              QStringLiteral("TRAZ EXAMES NORMAIS"));
    EXPECT_EQ(coluna(QStringLiteral("select pc_antecedente from cdpac where pc_mat = '000003'")),
              QStringLiteral("NEGA"));
    // The family history was read but not edited, so it must stay as stored.
    EXPECT_EQ(coluna(QStringLiteral("select pc_hfam from cdpac where pc_mat = '000003'")),
              QStringLiteral("PAI HIPERTENSO"));
    // The prescription box (rc2) gives one 'R' row signed by physician 0001, and the exam box
    // (ex2) gives one 'E' row.
    EXPECT_EQ(conta(QStringLiteral("cdreceitaexame"),
                    QStringLiteral("rc_mat = '000003' and rc_tipo = 'R' and rc_medico = '0001'")),
              1);
    EXPECT_EQ(conta(QStringLiteral("cdreceitaexame"), QStringLiteral("rc_mat = '000003' and rc_tipo = 'E'")), 1);
    // Exactly one audit row must be written for this patient's evolution.
    EXPECT_EQ(conta(QStringLiteral("cAdaudit"),
                    QStringLiteral("aud_tipo = 'EVOLUCAO' and aud_acao starting with 'PAC: 3 '")),
              1);

    // Reopened on the same day, the editor shows what was saved and is not locked.
    QString reaberto;
    bool gravavel = false;
    // This handler replaces the first one. It only reads, and returning Rejected leaves without
    // saving again.
    user.onDialog[QStringLiteral("frmeditaconsulta4")] = [&](QDialog& j) {
        auto& e = static_cast<Tfrmeditaconsulta4&>(j);
        reaberto = testing_support::child<QTextEdit>(e, QStringLiteral("ev2"))->toPlainText();
        gravavel = testing_support::child<QPushButton>(e, QStringLiteral("btgravar"))->isEnabled();
        return int(QDialog::Rejected);
    };
    controle<QTableWidget>(d, "pesq_atend")->setCurrentCell(linha(d, 3, false), 1);
    // The double-click handler is called directly on the selected attended row.
    d.grid_atendDblClick();
    EXPECT_EQ(reaberto, QStringLiteral("TRAZ EXAMES NORMAIS"));
    EXPECT_TRUE(gravavel);
}

TEST_F(Percurso, ObservationsSavedBeforeTheEditorAreKept)
{
    // Patient 000007 of visit 5 carries an observation note, so Atender first shows the
    // observation window and then the editor.
    executa(QStringLiteral("update cdpac set pc_obspac = 'ALERGIA A DIPIRONA' where pc_mat = '000007'"));
    Tfrmatendpaciente3 d;
    d.show();
    QString recebida;
    user.onDialog[QStringLiteral("frmeditaconsultaobs")] = [](QDialog& j) {
        auto& o = static_cast<Tfrmeditaconsultaobs&>(j);
        testing_support::child<QPlainTextEdit>(o, QStringLiteral("Memo1"))->setPlainText(QStringLiteral("ALERGIA A DIPIRONA E A LATEX"));
        testing_support::child<QPushButton>(o, QStringLiteral("btgravar"))->click();
        return o.result();
    };
    user.onDialog[QStringLiteral("frmeditaconsulta4")] = [&](QDialog& j) {
        auto& e = static_cast<Tfrmeditaconsulta4&>(j);
        recebida = testing_support::child<QPlainTextEdit>(e, QStringLiteral("ed_obspac"))->toPlainText();
        testing_support::child<QPushButton>(e, QStringLiteral("btgravar"))->click();
        return e.result();
    };
    atende(d, 5);
    // The observation window must come before the editor, and the editor's ed_obspac must show the
    // note just saved rather than the older one. Saving the editor must keep it in the row.
    EXPECT_EQ(user.dialogsShown.mid(0, 2),
              (QStringList{QStringLiteral("frmeditaconsultaobs"), QStringLiteral("frmeditaconsulta4")}));
    EXPECT_EQ(recebida, QStringLiteral("ALERGIA A DIPIRONA E A LATEX"));
    EXPECT_EQ(coluna(QStringLiteral("select pc_obspac from cdpac where pc_mat = '000007'")),
              QStringLiteral("ALERGIA A DIPIRONA E A LATEX"));
    EXPECT_EQ(estado(5), QStringLiteral("4"));
}

TEST_F(Percurso, ParkedTextsWaitForTheirOwnVisit)
{
    Tfrmatendpaciente3 d;
    d.show();
    // Each entry holds lb_reg and the text "rc2|ev2", read when the editor shows.
    std::vector<std::pair<QString, QString>> vistos;  // visit, prescription box when shown
    std::function<void(Tfrmeditaconsulta4&)> acao;
    user.onDialog[QStringLiteral("frmeditaconsulta4")] = [&](QDialog& j) {
        auto& e = static_cast<Tfrmeditaconsulta4&>(j);
        vistos.emplace_back(testing_support::child<QLineEdit>(e, QStringLiteral("lb_reg"))->text(),
                            testing_support::child<QTextEdit>(e, QStringLiteral("rc2"))->toPlainText() +
                                QLatin1Char('|') +
                                testing_support::child<QTextEdit>(e, QStringLiteral("ev2"))->toPlainText());
        if (acao)
            acao(e);
        return e.result();
    };
    // acao is captured by reference, so setting it after the handler was registered still takes
    // effect. The first pass fills evolution and prescription and leaves through BitBtn8 without
    // saving.
    acao = [](Tfrmeditaconsulta4& e) {
        testing_support::child<QTextEdit>(e, QStringLiteral("ev2"))
            ->setPlainText(QStringLiteral("EVOLUCAO PELA METADE"));
        testing_support::child<QTextEdit>(e, QStringLiteral("rc2"))
            ->setPlainText(QStringLiteral("RECEITA PELA METADE"));
        testing_support::child<QPushButton>(e, QStringLiteral("BitBtn8"))->click();
    };
    atende(d, 3);
    // Cleared so that the later passes only look.
    acao = nullptr;
    atende(d, 5);  // another patient: starts clean
    atende(d, 3);  // the same visit: gets its texts back
    ASSERT_EQ(vistos.size(), 3u);
    // Visit 5 belongs to another patient, so both boxes are empty and the entry reads "|".
    EXPECT_EQ(vistos[1], std::pair(QStringLiteral("5"), QStringLiteral("|")));
    EXPECT_EQ(vistos[2], std::pair(QStringLiteral("3"), QStringLiteral("RECEITA PELA METADE|EVOLUCAO PELA METADE")));
    // No prescription row may exist, so parking texts writes nothing to the database.
    EXPECT_EQ(conta(QStringLiteral("cdreceitaexame")), 0);
}

TEST_F(Percurso, EvolutionEditorFromTheDeskToAttended)
{
    // Physician 0002 works with the evolution editor; visit 9 is waiting for him.
    Sessao& s = sessao();
    s.uscodigo = QStringLiteral("ADM");
    s.usresp = QStringLiteral("0002");
    executa(QStringLiteral("update cdhistp set hp_cdatend = '000001' where hp_registro = 9"));
    Tfrmatendpaciente3 d;
    d.show();
    // editormedico "3" means the desk opens Tfrmeditaconsulta3, caught under the name
    // frmeditaconsulta3.
    ASSERT_EQ(d.editormedico, QStringLiteral("3"));
    QString nome;
    user.onDialog[QStringLiteral("frmeditaconsulta3")] = [&](QDialog& j) {
        auto& e = static_cast<Tfrmeditaconsulta3&>(j);
        nome = testing_support::child<QLineEdit>(e, QStringLiteral("lb_nome"))->text();
        testing_support::child<QPlainTextEdit>(e, QStringLiteral("mm_qp"))
            ->setPlainText(QStringLiteral("FEBRE HA 2 DIAS"));
        testing_support::child<QPlainTextEdit>(e, QStringLiteral("mm_exg"))
            ->setPlainText(QStringLiteral("BEG, CORADO"));
        testing_support::child<QPlainTextEdit>(e, QStringLiteral("mm_dt"))
            ->setPlainText(QStringLiteral("SINTOMATICOS"));
        testing_support::child<QPushButton>(e, QStringLiteral("btgravar"))->click();
        return e.result();
    };
    controle<QTableWidget>(d, "pesq_cons")->setCurrentCell(linha(d, 9), 1);
    // The double-click handler on the waiting grid opens the editor for the selected row, without
    // Atender.
    d.grid_consDblClick();
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(nome.contains(QStringLiteral(" Conv.: "))) << nome.toStdString();
    EXPECT_EQ(estado(9), QStringLiteral("4"));
    EXPECT_EQ(coluna(QStringLiteral("select hp_cqp from cdhistp where hp_registro = 9")),
              QStringLiteral("FEBRE HA 2 DIAS"));
    EXPECT_EQ(coluna(QStringLiteral("select hp_cexg from cdhistp where hp_registro = 9")),
              QStringLiteral("BEG, CORADO"));
    EXPECT_EQ(coluna(QStringLiteral("select hp_cdt from cdhistp where hp_registro = 9")),
              QStringLiteral("SINTOMATICOS"));
    // After the save the visit must have left the waiting list and appear in the attended one.
    EXPECT_EQ(linha(d, 9), -1);
    EXPECT_GE(linha(d, 9, false), 0);
}
