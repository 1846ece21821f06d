// The clinical attendance editor on the demo data: physician 0001 logged in; visit 3 (patient
// 000003, a return waiting today) whose patient was attended 15 days ago in visit 12; visit 1
// (patient 000001) attended today.
#include "../janelas/acessivel.h"
#include "consultation/editacons4.h"
#include "consultation/registro.h"
#include "editor.h"
#include "foundation/funcoesestacao.h"
#include "foundation/janelas.h"
#include "platform/richtext/richtext.h"
#include "support/databases.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

using namespace editor_teste;

// Patient 000003 gets three texts fifteen days ago: two prescriptions ('R'), from physicians 0001
// at 09:30 and 0002 at 09:35, and one request ('E') at 09:31. The later time wins rc1 even though
// it belongs to the other physician.
TEST_F(Editor4, OpensWithTheVisitHistoryAndNewestTexts)
{
    executa(QStringLiteral(
        "insert into cdreceitaexame (rc_mat, rc_medico, rc_data, rc_hora, rc_texto, rc_tipo, rc_usuario) "
        "values ('000003', '0001', current_date - 15, '09:30', 'DIPIRONA 500MG', 'R', 'MED')"));
    // This row is five minutes newer than DIPIRONA, so it is the one rc1 shows on opening, and
    // DIPIRONA only appears after its own grid row is clicked.
    executa(QStringLiteral(
        "insert into cdreceitaexame (rc_mat, rc_medico, rc_data, rc_hora, rc_texto, rc_tipo, rc_usuario) "
        "values ('000003', '0002', current_date - 15, '09:35', 'PARACETAMOL 750MG', 'R', 'MED')"));
    // The only request, so ex1 shows it on opening, and DBGrid2 counts only the two 'R' rows.
    executa(QStringLiteral(
        "insert into cdreceitaexame (rc_mat, rc_medico, rc_data, rc_hora, rc_texto, rc_tipo, rc_usuario) "
        "values ('000003', '0001', current_date - 15, '09:31', 'HEMOGRAMA', 'E', 'MED')"));
    // Visit 3's ambulatory sheet fills ed_amb1 and ed_amb3 on opening. Clicking visit 90 later
    // empties ed_amb1, because that visit has no sheet.
    executa(QStringLiteral("update cdhistp set hp_amb_1 = 'FICHA 1', hp_amb_3 = 'FICHA 3' where hp_registro = 3"));
    // A visit whose insurer has no registry row is still the patient's history.
    executa(
        QStringLiteral("insert into cdhistp (hp_registro, hp_mat, hp_data, hp_hora, hp_medico, hp_conv, hp_cr, "
                       "hp_status_atend, hp_chd, hp_cqp) values (90, '000003', current_date - 40, '10:00', '0002', "
                       "'99', 'U', '4', 'EVOLUCAO ANTIGA', 'QUEIXA ')"));
    // Visit 91 is kind 'A' with status '1'. The expected history holds only kinds C, R and U, so
    // it must not appear.
    executa(
        QStringLiteral("insert into cdhistp (hp_registro, hp_mat, hp_data, hp_hora, hp_medico, hp_conv, hp_cr, "
                       "hp_status_atend) values (91, '000003', current_date - 50, '10:00', '0001', '02', 'A', '1')"));

    // Shown at once, so the checks below see the state left after the editor's show handling has
    // run.
    auto e = abre(3);
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Atendimento Clínico"));
    // Nine tabs: index 0 is the evolution and index 8 the ambulatory sheet. The editor starts on
    // the evolution tab.
    EXPECT_EQ(controle<QTabWidget>(*e, "pg")->count(), 9);
    EXPECT_EQ(controle<QTabWidget>(*e, "pg")->tabText(0), QStringLiteral("&Evolução"));
    EXPECT_EQ(controle<QTabWidget>(*e, "pg")->tabText(8), QStringLiteral("Ambulatório"));
    EXPECT_EQ(controle<QTabWidget>(*e, "pg")->currentIndex(), 0);
    QList<int> registros;
    // historico() returns one map per visit in display order, newest first. For this data that is
    // 3 (today), 12 (15 days ago) and 90 (40 days ago).
    for (const QVariantMap& m : e->historico())
        registros << m.value(QStringLiteral("hp_registro")).toInt();
    EXPECT_EQ(registros, (QList<int>{3, 12, 90})) << "kinds C, R and U, newest first";
    // Grid row 1 is visit 12. Column 2 holds its kind and column 3 the attending physician's name
    // instead of the code 0001.
    EXPECT_EQ(controle<QTableWidget>(*e, "DBGrid1")->item(1, 2)->text(), QStringLiteral("C"));
    EXPECT_EQ(controle<QTableWidget>(*e, "DBGrid1")->item(1, 3)->text(), QStringLiteral("ANA SOUZA"));
    EXPECT_EQ(controle<QTextEdit>(*e, "rc1")->toPlainText(), QStringLiteral("PARACETAMOL 750MG"))
        << "newest prescription of any physician";
    // Only the two prescriptions: the request is listed through ex1, not this grid.
    EXPECT_EQ(controle<QTableWidget>(*e, "DBGrid2")->rowCount(), 2);
    EXPECT_EQ(controle<QTextEdit>(*e, "ex1")->toPlainText(), QStringLiteral("HEMOGRAMA"));
    // ed_obs starts with the visit's stored description from the demo data.
    EXPECT_EQ(controle<QLineEdit>(*e, "ed_obs")->text(), QStringLiteral("RETORNO COM EXAMES"));
    EXPECT_EQ(controle<QPlainTextEdit>(*e, "ed_amb1")->toPlainText(), QStringLiteral("FICHA 1"));
    EXPECT_EQ(controle<QPlainTextEdit>(*e, "ed_amb3")->toPlainText(), QStringLiteral("FICHA 3"));
    EXPECT_TRUE(controle<QTextEdit>(*e, "ev2")->toPlainText().isEmpty());
    EXPECT_FALSE(e->bloqueada());
    EXPECT_TRUE(controle<QPushButton>(*e, "btgravar")->isEnabled());
    // With the demo installation name the line width is 65. ClientInstallations shows which names
    // raise it to 95.
    EXPECT_EQ(e->maxcaracteres(), 65);
    EXPECT_FALSE(controle<QPushButton>(*e, "btx")->isVisible());
    // c4 echoes the session's installation name, Ed_tit the patient name, and c_dt the session
    // date.
    EXPECT_EQ(controle<QLineEdit>(*e, "c4")->text(), sessao().emprazao);
    EXPECT_EQ(controle<QLineEdit>(*e, "Ed_tit")->text(), controle<QLineEdit>(*e, "lb_nomepac")->text());
    EXPECT_EQ(controle<QLineEdit>(*e, "c_dt")->text(), sessao().datasis);
    // The pre-consultation box stays hidden because the session's tempreconsulta flag is not set
    // here.
    EXPECT_FALSE(controle<QGroupBox>(*e, "grp_pre")->isVisible());
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();

    // A click in the history shows that visit's sections joined and its ambulatory sheet.
    emit controle<QTableWidget>(*e, "DBGrid1")->cellClicked(2, 0);
    // Row 2 is visit 90. The expected text is its complaint 'QUEIXA ', trailing space included,
    // followed directly by its evolution, so the complaint comes first.
    EXPECT_EQ(controle<QTextEdit>(*e, "ev1")->toPlainText(), QStringLiteral("QUEIXA EVOLUCAO ANTIGA"));
    EXPECT_TRUE(controle<QPlainTextEdit>(*e, "ed_amb1")->toPlainText().isEmpty());
    // Row 1 of the prescription grid is the older DIPIRONA row, since the rows are newest first.
    emit controle<QTableWidget>(*e, "DBGrid2")->cellClicked(1, 0);
    EXPECT_EQ(controle<QTextEdit>(*e, "rc1")->toPlainText(), QStringLiteral("DIPIRONA 500MG"));
}

// With histrestrito set to S, visits of other physicians drop out. Visit 90 is kind C like visit
// 12 but belongs to 0002, so only 3 and 12 remain.
TEST_F(Editor4, HistoryRestrictedToTheLoggedPhysician)
{
    executa(
        QStringLiteral("insert into cdhistp (hp_registro, hp_mat, hp_data, hp_hora, hp_medico, hp_conv, hp_cr, "
                       "hp_status_atend) values (90, '000003', current_date - 40, '10:00', '0002', '02', 'C', '4')"));
    sessao().histrestrito = QStringLiteral("S");
    auto e = abre(3);
    QList<int> registros;
    for (const QVariantMap& m : e->historico())
        registros << m.value(QStringLiteral("hp_registro")).toInt();
    EXPECT_EQ(registros, (QList<int>{3, 12}));
}

// A full save through btgravar: the visit row, the patient row, the issued texts, one audit line
// and the three crash copies are all checked against a single click.
TEST_F(Editor4, SavesTheAttendanceInOneGo)
{
    auto e = abre(3);
    // 4100 characters, to show that a long family-history note is written whole and not cut to a
    // shorter field.
    const QString hfam = QString(4100, QLatin1Char('h'));
    escreve(*e, QStringLiteral("PACIENTE TRAZ EXAMES.\nGLICEMIA NORMAL."),
            QStringLiteral("METFORMINA 850MG\n1 CP AO DIA"), QStringLiteral("HEMOGRAMA COMPLETO"));
    controle<QLineEdit>(*e, "ed_obs")->setText(QStringLiteral("RETORNO AVALIADO"));
    controle<QPlainTextEdit>(*e, "ed_amb2")->setPlainText(QStringLiteral("CURATIVO"));
    controle<QPlainTextEdit>(*e, "ed_hfam")->setPlainText(hfam);
    controle<QPlainTextEdit>(*e, "ed_antecedente")->setPlainText(QStringLiteral("DIABETES"));
    controle<QPlainTextEdit>(*e, "ed_obspac")->setPlainText(QStringLiteral("ALERGIA A PENICILINA"));
    // Taken before the click, so the check below proves that exactly one audit row is added.
    const int auditorias = conta(QStringLiteral("cAdaudit"));

    // A real mouse click instead of click(), so the button's press and release path is exercised.
    QTest::mouseClick(controle<QPushButton>(*e, "btgravar"), Qt::LeftButton);

    // A successful save accepts the dialog, which also hides it.
    EXPECT_EQ(e->result(), QDialog::Accepted);
    EXPECT_FALSE(e->isVisible());
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    const QVariantMap v = linha(QStringLiteral("select * from cdhistp where hp_registro = 3"));
    // Status '4' is what a finished attendance holds. Visit 3 starts waiting with '2', as the
    // failure tests show.
    EXPECT_EQ(v.value(QStringLiteral("hp_status_atend")).toString(), QStringLiteral("4"));
    // The evolution keeps the bare \n typed in the box. Only the prescription and request rows
    // below are stored with CR LF.
    EXPECT_EQ(v.value(QStringLiteral("hp_chd")).toString(), QStringLiteral("PACIENTE TRAZ EXAMES.\nGLICEMIA NORMAL."));
    EXPECT_EQ(v.value(QStringLiteral("hp_descricao")).toString(), QStringLiteral("RETORNO AVALIADO"));
    EXPECT_EQ(v.value(QStringLiteral("hp_amb_2")).toString(), QStringLiteral("CURATIVO"));
    // The attendance time is stored as HH:MM, and the issued rows later reuse this exact string as
    // rc_hora.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d$"))
                    .match(v.value(QStringLiteral("hp_tempo_atend")).toString())
                    .hasMatch());
    // Each old section column is left empty, because the editor now keeps everything in the single
    // evolution text.
    for (const char* c : {"hp_cqp", "hp_cexl", "hp_cexg", "hp_cantfam", "hp_cantpes", "hp_cexc", "hp_cdt"})
        EXPECT_EQ(v.value(QString::fromLatin1(c)).toString(), QString()) << c << ": joined into the evolution";
    const QVariantMap p = linha(QStringLiteral("select * from cdpac where pc_mat = '000003'"));
    EXPECT_EQ(p.value(QStringLiteral("pc_hfam")).toString(), hfam) << "a loaded history note is saved whole";
    EXPECT_EQ(p.value(QStringLiteral("pc_antecedente")).toString(), QStringLiteral("DIABETES"));
    EXPECT_EQ(p.value(QStringLiteral("pc_obspac")).toString(), QStringLiteral("ALERGIA A PENICILINA"));

    // Ordering by rc_tipo descending puts 'R' before 'E', which gives the order of the expected
    // list.
    db::Query q(DM().bdqhm(),
                QStringLiteral("select * from cdreceitaexame where rc_mat = '000003' order by rc_tipo desc"));
    q.exec();
    QStringList rows;
    QSet<QString> quando;
    while (q.next()) {
        rows << q.str(QStringLiteral("rc_tipo")) + QLatin1Char('|') + q.str(QStringLiteral("rc_medico")) +
                    QLatin1Char('|') + q.str(QStringLiteral("rc_usuario")) + QLatin1Char('|') +
                    q.str(QStringLiteral("rc_texto"));
        // Date plus time of each row go into a set, so duplicates collapse. One entry means both
        // rows share the same stamp.
        quando << q.date(QStringLiteral("rc_data")).toString() + q.str(QStringLiteral("rc_hora"));
        EXPECT_EQ(q.str(QStringLiteral("rc_hora")), v.value(QStringLiteral("hp_tempo_atend")).toString());
        // rc_data carries only the day: the time of day lives in rc_hora, and the timestamp's time
        // part is midnight.
        EXPECT_EQ(q.timestamp(QStringLiteral("rc_data")).time(), QTime(0, 0));
    }
    // The prescription's \n became \r\n when stored, while the one-line request is unchanged. Both
    // rows name physician 0001 and user MED.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("R|0001|MED|METFORMINA 850MG\r\n1 CP AO DIA"),
                                 QStringLiteral("E|0001|MED|HEMOGRAMA COMPLETO")}));
    EXPECT_EQ(quando.size(), 1) << "both rows carry the same server date and time";

    // The audit row is of kind EVOLUCAO. Its action is "PAC: " with the visit number, then a
    // space, then the first 20 characters of the header line.
    EXPECT_EQ(conta(QStringLiteral("cAdaudit")), auditorias + 1);
    const QVariantMap a = linha(QStringLiteral("select * from cAdaudit order by aud_registro desc"));
    EXPECT_EQ(a.value(QStringLiteral("aud_tipo")).toString(), QStringLiteral("EVOLUCAO"));
    EXPECT_EQ(a.value(QStringLiteral("aud_usuario")).toString(), QStringLiteral("MED"));
    EXPECT_EQ(a.value(QStringLiteral("aud_acao")).toString(),
              QStringLiteral("PAC: 3 ") + controle<QLineEdit>(*e, "lb_nome")->text().left(20));

    // The crash copies hold the three texts as RTF.
    for (const auto& [nome, texto] : {std::pair{"ev", "GLICEMIA NORMAL."}, std::pair{"rc", "METFORMINA 850MG"},
                                      std::pair{"ex", "HEMOGRAMA COMPLETO"}}) {
        // ws.path("ev"), "rc" and "ex" are the crash-copy files in the workspace, written as RTF
        // that still contains the typed text.
        QFile f(ws.path(QString::fromLatin1(nome)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(richtext::looksLikeRtf(bytes)) << nome;
        EXPECT_TRUE(richtext::toPlainText(bytes).contains(QString::fromLatin1(texto))) << nome;
    }
}

// Empty prescription and request boxes insert no cdreceitaexame rows at all, yet the visit still
// closes with status '4'.
TEST_F(Editor4, EmptyPrescriptionAndRequestStoreNoIssuedText)
{
    auto e = abre(3);
    escreve(*e, QStringLiteral("SEM QUEIXAS"), QString(), QString());
    controle<QPushButton>(*e, "btgravar")->click();
    EXPECT_EQ(e->result(), QDialog::Accepted);
    EXPECT_EQ(conta(QStringLiteral("cdreceitaexame")), 0);
    EXPECT_EQ(estado(3), QStringLiteral("4"));
}

// The patient part of the audit action is padded to 20 characters: "ANA" gets 17 trailing spaces,
// so the line length does not depend on the name.
TEST_F(Editor4, AuditLinePadsShortNames)
{
    auto e = abre(3);
    controle<QLineEdit>(*e, "lb_nome")->setText(QStringLiteral("ANA"));
    controle<QPushButton>(*e, "btgravar")->click();
    EXPECT_EQ(coluna(QStringLiteral("select first 1 aud_acao from cAdaudit order by aud_registro desc")),
              QStringLiteral("PAC: 3 ANA                 "));
}

// BitBtn69 saves and keeps the editor open, and does not accept the dialog.
TEST_F(Editor4, SaveWithoutLeavingStaysAndStoresAgain)
{
    auto e = abre(3);
    escreve(*e, QStringLiteral("EVOLUCAO"), QStringLiteral("RECEITA"), QString());
    controle<QPushButton>(*e, "BitBtn69")->click();
    EXPECT_TRUE(e->isVisible());
    EXPECT_NE(e->result(), QDialog::Accepted);
    EXPECT_EQ(controle<QTextEdit>(*e, "rc2")->toPlainText(), QStringLiteral("RECEITA")) << "the boxes keep their texts";
    // A second save inserts a second prescription row instead of updating the first, so the count
    // of 'R' rows for the patient reaches 2.
    controle<QPushButton>(*e, "BitBtn69")->click();
    EXPECT_EQ(conta(QStringLiteral("cdreceitaexame"), QStringLiteral("rc_tipo = 'R' and rc_mat = '000003'")), 2);
    EXPECT_TRUE(e->isVisible());
    EXPECT_TRUE(user.messages.isEmpty());
}

// Each case sets the session's administrator flag, opens a visit and checks whether the evolution
// is locked.
TEST_F(Editor4, LockOfAConsultationClosedOnAnEarlierDay)
{
    struct Caso {
        int registro;
        QString usadm;
        bool trava;
    };
    // Visit 12 was closed 15 days ago. It is locked for "N" and for an empty flag, and open only
    // for "S". Visit 1, closed today, and visit 3, still waiting, are never locked.
    const Caso casos[] = {
        {12, QStringLiteral("N"), true},  {12, QString(), true},            // any user who is not an administrator
        {12, QStringLiteral("S"), false}, {1, QStringLiteral("N"), false},  // closed today
        {3, QStringLiteral("N"), false},                                    // still waiting
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("visit %1, usadm '%2'").arg(c.registro).arg(c.usadm).toStdString());
        user.messages.clear();
        sessao().usadm = c.usadm;
        // The stored evolution before opening, used both to check what the editor loads and to
        // prove that no save wrote over it.
        const QString antes = coluna(QStringLiteral("select hp_chd from cdhistp where hp_registro = :r"),
                                     {{QStringLiteral("r"), c.registro}});
        auto e = abre(c.registro);
        EXPECT_EQ(e->bloqueada(), c.trava);
        EXPECT_EQ(controle<QPushButton>(*e, "btgravar")->isEnabled(), !c.trava);
        EXPECT_EQ(controle<QPushButton>(*e, "btr")->isEnabled(), !c.trava);
        EXPECT_EQ(controle<QTextEdit>(*e, "ev2")->isReadOnly(), c.trava);
        EXPECT_EQ(controle<QTextEdit>(*e, "ev2")->toPlainText(), antes) << "the visit's evolution is loaded";
        if (c.trava) {
            // The lock message ends with the visit's date, today minus 15 days, in dd/MM/yyyy. For
            // example, on 20/03 it would read 05/03.
            const QString data = QDate::currentDate().addDays(-15).toString(QStringLiteral("dd/MM/yyyy"));
            EXPECT_EQ(user.messages,
                      QStringList{QStringLiteral(
                                      "Por segurança, esta consulta não pode mais ser alterada, Data da consulta: ") +
                                  data});
            // Neither way of saving writes anything.
            controle<QTextEdit>(*e, "ev2")->setPlainText(QStringLiteral("ALTERADA"));
            // Both save paths, staying and leaving, are tried on the locked visit. The window
            // stays open and hp_chd keeps its old value.
            controle<QPushButton>(*e, "BitBtn69")->click();
            controle<QPushButton>(*e, "btgravar")->click();
            EXPECT_TRUE(e->isVisible());
            EXPECT_EQ(coluna(QStringLiteral("select hp_chd from cdhistp where hp_registro = :r"),
                             {{QStringLiteral("r"), c.registro}}),
                      antes);
            // Printing and the other boxes stay usable.
            EXPECT_FALSE(controle<QTextEdit>(*e, "rc2")->isReadOnly());
            // BitBtn70 stays enabled while btgravar and btr are disabled, so only the saving
            // controls are locked.
            EXPECT_TRUE(controle<QPushButton>(*e, "BitBtn70")->isEnabled());
        } else {
            EXPECT_TRUE(user.messages.isEmpty());
        }
    }
}

// A trigger that raises an exception on every cadaudit insert makes the audit step, and with it
// the whole save, fail.
TEST_F(Editor4, FailedSaveWritesNothingAndKeepsTheText)
{
    executa(QStringLiteral("create exception e_teste 'falha'"));
    executa(QStringLiteral("create trigger t_teste for cadaudit before insert as begin exception e_teste; end"));
    auto e = abre(3);
    escreve(*e, QStringLiteral("EVOLUCAO QUE NAO PODE SE PERDER"), QStringLiteral("RECEITA"), QStringLiteral("EXAME"));
    controle<QPlainTextEdit>(*e, "ed_hfam")->setPlainText(QStringLiteral("NOVA HISTORIA"));
    controle<QPushButton>(*e, "btgravar")->click();
    // The failure shows one message and leaves the editor open and not accepted, with the typed
    // evolution still in its box.
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Atendimento clínico não cadastrado !")});
    EXPECT_TRUE(e->isVisible());
    EXPECT_NE(e->result(), QDialog::Accepted);
    EXPECT_EQ(controle<QTextEdit>(*e, "ev2")->toPlainText(), QStringLiteral("EVOLUCAO QUE NAO PODE SE PERDER"));
    // Nothing of the failed save remains: status is still '2', hp_chd and pc_hfam are empty, and
    // no cdreceitaexame row exists. This only holds if all writes share one transaction.
    EXPECT_EQ(estado(3), QStringLiteral("2"));
    EXPECT_EQ(coluna(QStringLiteral("select hp_chd from cdhistp where hp_registro = 3")), QString());
    EXPECT_EQ(coluna(QStringLiteral("select pc_hfam from cdpac where pc_mat = '000003'")), QString());
    EXPECT_EQ(conta(QStringLiteral("cdreceitaexame")), 0);
    // The crash copy is written before the database work, so it survives the rollback.
    EXPECT_TRUE(QFile::exists(ws.path(QStringLiteral("ev")))) << "the crash copy was written before the transaction";

    // A visit number that is no number fails the same way.
    user.messages.clear();
    // With the trigger gone, only the malformed visit number can make the second save fail.
    executa(QStringLiteral("drop trigger t_teste"));
    auto f = abre(3);
    // "3A" does not parse as a number. The save reports the same failure, and no EVOLUCAO audit
    // row is written.
    controle<QLineEdit>(*f, "lb_reg")->setText(QStringLiteral("3A"));
    controle<QPushButton>(*f, "btgravar")->click();
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Atendimento clínico não cadastrado !")});
    EXPECT_EQ(estado(3), QStringLiteral("2"));
    EXPECT_EQ(conta(QStringLiteral("cAdaudit"), QStringLiteral("aud_tipo = 'EVOLUCAO'")), 0);
}

// retomar starts as "S" so the test can see that a confirmed exit clears it and a cancelled one
// does not.
TEST_F(Editor4, LeavingAsksAndKeepsCrashCopies)
{
    sessao().retomar = QStringLiteral("S");
    auto e = abre(3);
    escreve(*e, QStringLiteral("EV"), QStringLiteral("RC"), QStringLiteral("EX"));
    // Answering no to the exit question keeps the window open, writes no crash copy and leaves
    // retomar as it was.
    user.answers = {false};
    controle<QPushButton>(*e, "btsair")->click();
    EXPECT_EQ(user.questions,
              QStringList{QStringLiteral(
                  "Confirma a saída do atendimento ?\nCaso tenha digitado alguma informação, será perdido")});
    EXPECT_TRUE(e->isVisible());
    EXPECT_FALSE(QFile::exists(ws.path(QStringLiteral("ev"))));
    EXPECT_EQ(sessao().retomar, QStringLiteral("S"));

    // Answering yes closes the dialog as rejected, clears retomar, saves nothing (status stays
    // '2') and leaves all three crash copies on disk.
    user.answers = {true};
    controle<QPushButton>(*e, "btsair")->click();
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(e->result(), QDialog::Rejected);
    EXPECT_TRUE(sessao().retomar.isEmpty());
    EXPECT_EQ(estado(3), QStringLiteral("2")) << "nothing saved";
    for (const char* n : {"ev", "rc", "ex"})
        EXPECT_TRUE(QFile::exists(ws.path(QString::fromLatin1(n)))) << n;

    // Escape does not close the window and lose the text.
    auto f = abre(3);
    // Escape would normally reject a QDialog. Here the editor stays visible, so typed text cannot
    // be lost by one key.
    QTest::keyClick(f.get(), Qt::Key_Escape);
    EXPECT_TRUE(f->isVisible());
}

// Visit 3 leaves its crash copies, together with the owner file ev.atend that names the visit they
// belong to.
TEST_F(Editor4, CrashCopiesComeBackOnlyToTheirOwnAttendance)
{
    {
        auto e = abre(3);
        escreve(*e, QStringLiteral("EVOLUCAO DO 3"), QStringLiteral("RECEITA DO 3"), QStringLiteral("EXAME DO 3"));
        user.answers = {true};
        controle<QPushButton>(*e, "btsair")->click();
    }
    // Another patient's editor is not given them.
    {
        // Visit 5 is another patient. Recovery refuses the copies with a message and leaves both
        // its own evolution and the empty prescription box untouched.
        auto e = abre(5);
        escreve(*e, QStringLiteral("PROPRIO"), QString(), QString());
        user.messages.clear();
        controle<QPushButton>(*e, "BitBtn70")->click();
        EXPECT_EQ(user.messages,
                  QStringList{QStringLiteral("Os dados guardados são de outro atendimento e não foram recuperados")});
        EXPECT_EQ(controle<QTextEdit>(*e, "ev2")->toPlainText(), QStringLiteral("PROPRIO"));
        EXPECT_TRUE(controle<QTextEdit>(*e, "rc2")->toPlainText().isEmpty());
    }
    // The same visit gets its texts back.
    {
        // Reopening visit 3 matches the owner file, so all three boxes get their texts back and
        // the recovery message is shown.
        auto e = abre(3);
        user.messages.clear();
        controle<QPushButton>(*e, "BitBtn70")->click();
        EXPECT_EQ(user.messages, QStringList{QStringLiteral("Dados recuperados do último atendimento")});
        EXPECT_EQ(controle<QTextEdit>(*e, "ev2")->toPlainText(), QStringLiteral("EVOLUCAO DO 3"));
        EXPECT_EQ(controle<QTextEdit>(*e, "rc2")->toPlainText(), QStringLiteral("RECEITA DO 3"));
        EXPECT_EQ(controle<QTextEdit>(*e, "ex2")->toPlainText(), QStringLiteral("EXAME DO 3"));
    }
    // Plain-text copies are read too; with no copies at all the message still shows and nothing changes.
    ws.writeFile(QStringLiteral("rc"), QByteArray("LINHA 1\r\nLINHA 2"));
    {
        auto e = abre(3);
        controle<QPushButton>(*e, "BitBtn70")->click();
        // A plain-text rc copy with CR LF is also accepted, and its lines come back separated by
        // \n in the box.
        EXPECT_EQ(controle<QTextEdit>(*e, "rc2")->toPlainText(), QStringLiteral("LINHA 1\nLINHA 2"));
    }
    // The owner file is removed together with the copies, leaving no trace of any earlier
    // attendance.
    for (const char* n : {"ev", "rc", "ex", "ev.atend"})
        QFile::remove(ws.path(QString::fromLatin1(n)));
    {
        auto e = abre(5);
        escreve(*e, QStringLiteral("PROPRIO"), QString(), QString());
        user.messages.clear();
        controle<QPushButton>(*e, "BitBtn70")->click();
        // With no copies at all, the recovery message still appears, yet the box keeps "PROPRIO"
        // because there is nothing to load.
        EXPECT_EQ(user.messages, QStringList{QStringLiteral("Dados recuperados do último atendimento")});
        EXPECT_EQ(controle<QTextEdit>(*e, "ev2")->toPlainText(), QStringLiteral("PROPRIO"));
    }
}

// BitBtn8 closes the editor and stores the three texts and the visit number in the session,
// without writing crash copies or saving the visit.
TEST_F(Editor4, ReturnParksTheTextsForTheSameVisit)
{
    auto e = abre(3);
    escreve(*e, QStringLiteral("EV PARADA"), QStringLiteral("RC PARADA"), QStringLiteral("EX PARADA"));
    controle<QPushButton>(*e, "BitBtn8")->click();
    EXPECT_FALSE(e->isVisible());
    const Sessao& s = sessao();
    EXPECT_EQ(s.retomar, QStringLiteral("S"));
    EXPECT_EQ(s.retomaev, QStringLiteral("EV PARADA"));
    EXPECT_EQ(s.retomarc, QStringLiteral("RC PARADA"));
    EXPECT_EQ(s.retomaex, QStringLiteral("EX PARADA"));
    EXPECT_EQ(s.retomareg, QStringLiteral("3"));
    EXPECT_FALSE(QFile::exists(ws.path(QStringLiteral("ev")))) << "no crash copy";
    EXPECT_EQ(estado(3), QStringLiteral("2"));

    // The same visit reopened with the parked evolution keeps it; another visit loads its own.
    executa(QStringLiteral("update cdhistp set hp_chd = 'GRAVADA' where hp_registro in (3, 5)"));
    // Visit 3 is shown with the parked evolution already in ev2 and keeps it. Visit 5 replaces the
    // handed text with its stored "GRAVADA". In both cases ev1 shows the stored evolution.
    for (const auto& [registro, esperado] : {std::pair{3, "EV PARADA"}, std::pair{5, "GRAVADA"}}) {
        // Opened hidden so the parked text can be put in ev2 before the show handling decides
        // whether to load the stored one.
        auto f = abre(registro, false);
        controle<QTextEdit>(*f, "ev2")->setPlainText(s.retomaev);
        f->show();
        EXPECT_EQ(controle<QTextEdit>(*f, "ev2")->toPlainText(), QString::fromLatin1(esperado)) << registro;
        EXPECT_EQ(controle<QTextEdit>(*f, "ev1")->toPlainText(), QStringLiteral("GRAVADA"));
    }

    // A save clears the parked state.
    auto g = abre(3);
    // Any successful save empties retomar, so a later opening no longer treats the parked texts as
    // pending.
    controle<QPushButton>(*g, "btgravar")->click();
    EXPECT_TRUE(sessao().retomar.isEmpty());
}

// BitBtn71 calls the encerraprograma hook that SetUp replaced with a counter. It asks no question,
// writes the crash copy as RTF and saves nothing.
TEST_F(Editor4, CloseEverythingWritesTheCopiesAndEnds)
{
    auto e = abre(3);
    escreve(*e, QStringLiteral("EV FINAL"), QString(), QString());
    controle<QPushButton>(*e, "BitBtn71")->click();
    EXPECT_EQ(encerramentos, 1);
    EXPECT_TRUE(user.questions.isEmpty());
    EXPECT_TRUE(
        richtext::toPlainText(lerarquivo(ws.path(QStringLiteral("ev"))).toUtf8()).contains(QStringLiteral("EV FINAL")));
    EXPECT_EQ(estado(3), QStringLiteral("2"));
}

TEST_F(Editor4, CidLookupAppendsToTheActiveTab)
{
    registrajanela(QStringLiteral("TFrmconsultadiagnostico"), [] {
        auto j = std::make_unique<QDialog>();
        j->setObjectName(QStringLiteral("Frmconsultadiagnostico"));
        return j;
    });
    user.onDialog[QStringLiteral("Frmconsultadiagnostico")] = [](QDialog&) {
        sessao().retcodigo = QStringLiteral("I10");
        sessao().rettexto = QStringLiteral("HIPERTENSAO ESSENCIAL");
        return int(QDialog::Accepted);
    };
    auto e = abre(3);
    escreve(*e, QStringLiteral("EV"), QStringLiteral("LOSARTANA"), QStringLiteral("ECG"));
    const struct {
        int aba;
        QString ev, rc, ex;
    } casos[] = {
        {0, QStringLiteral("EV"), QStringLiteral("LOSARTANA"), QStringLiteral("ECG")},
        {1, QStringLiteral("EV"), QStringLiteral("LOSARTANACID: I10 HIPERTENSAO ESSENCIAL"), QStringLiteral("ECG")},
        {2, QStringLiteral("EV"), QStringLiteral("LOSARTANACID: I10 HIPERTENSAO ESSENCIAL"),
         QStringLiteral("ECGCID: I10 HIPERTENSAO ESSENCIAL")},
    };
    // Tab 0 leaves the evolution alone. Tabs 1 and 2 append "CID: " plus code and text directly to
    // the end of the prescription or request box, with no separator. Each lookup also fills
    // ed_cid.
    for (const auto& c : casos) {
        controle<QTabWidget>(*e, "pg")->setCurrentIndex(c.aba);
        controle<QPushButton>(*e, "BitBtn1")->click();
        EXPECT_EQ(controle<QLineEdit>(*e, "ed_cid")->text(), QStringLiteral("I10"));
        EXPECT_EQ(controle<QTextEdit>(*e, "ev2")->toPlainText(), c.ev) << c.aba;
        EXPECT_EQ(controle<QTextEdit>(*e, "rc2")->toPlainText(), c.rc) << c.aba;
        EXPECT_EQ(controle<QTextEdit>(*e, "ex2")->toPlainText(), c.ex) << c.aba;
    }
}

TEST_F(Editor4, ImageCaptureOpensOverTheEditorAndWithoutSaveForANonPhysician)
{
    registrajanela(QStringLiteral("Tfrmcadlaudovideoimagem"), [] {
        auto j = std::make_unique<QDialog>();
        j->setObjectName(QStringLiteral("Tfrmcadlaudovideoimagem"));
        (new QPushButton(j.get()))->setObjectName(QStringLiteral("btgravar"));
        return j;
    });
    auto e = abre(3);
    QWidget* pai = nullptr;
    bool gravar = true;
    user.onDialog[QStringLiteral("Tfrmcadlaudovideoimagem")] = [&](QDialog& d) {
        pai = d.parentWidget();
        gravar = d.findChild<QPushButton*>(QStringLiteral("btgravar"))->isVisibleTo(&d);
        return int(QDialog::Accepted);
    };
    // An empty usresp makes the user a non-physician. The capture window still opens, owned by the
    // editor, but with its save button hidden, and the message explains why.
    sessao().usresp.clear();
    controle<QPushButton>(*e, "BitBtn12")->click();
    EXPECT_EQ(pai, e.get()) << "the capture window belongs to the editor it was opened from";
    EXPECT_FALSE(gravar);
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Para capturar imagem, o usuário deverá ser médico")});
}

// A pre-consultation note dated today for patient 000003, written by another user, and the session
// flag that turns the feature on.
TEST_F(Editor4, PreConsultationNoteOfTheDay)
{
    executa(
        QStringLiteral("insert into cdpreconsulta (pre_mat, pre_data, pre_medico, pre_usuario, pre_texto) "
                       "values ('000003', current_date, '0001', 'REC', 'PA 120X80, PESO 70KG')"));
    sessao().tempreconsulta = QStringLiteral("SIM");
    auto e = abre(3);
    EXPECT_TRUE(controle<QGroupBox>(*e, "grp_pre")->isVisible());
    EXPECT_EQ(controle<QTextEdit>(*e, "pre")->toPlainText(), QStringLiteral("PA 120X80, PESO 70KG"));
    // When shown, the box takes a fixed geometry over the editor. btt hides it again.
    EXPECT_EQ(controle<QGroupBox>(*e, "grp_pre")->geometry(), QRect(50, 162, 910, 417));
    controle<QPushButton>(*e, "btt")->click();
    EXPECT_FALSE(controle<QGroupBox>(*e, "grp_pre")->isVisible());

    // The read-only view hands over no day: no note is looked for.
    auto f = abre(3, false);
    controle<QLineEdit>(*f, "ed_dt")->clear();
    controle<QPushButton>(*f, "btgravar")->setEnabled(false);
    f->show();
    EXPECT_FALSE(controle<QGroupBox>(*f, "grp_pre")->isVisible());
    controle<QPushButton>(*f, "BitBtn69")->click();
    // BitBtn69 in that view leaves visit 3 waiting with status '2'.
    EXPECT_EQ(estado(3), QStringLiteral("2"));
}

// Each installation name decides the line width (95 or 65), whether the external-history button
// btx shows, and whether the grupodados box is hidden.
TEST_F(Editor4, ClientInstallations)
{
    const struct {
        const char* empresa;
        int largura;
        bool zaltix;
        bool dados;
    } casos[] = {{"DUNAR", 95, false, true},
                 {"ZEF", 95, true, true},
                 {"ZEF SAUDE", 65, true, true},
                 {"Calvira", 65, false, false}};
    for (const auto& c : casos) {
        sessao().emprazao = QString::fromLatin1(c.empresa);
        auto e = abre(3);
        EXPECT_EQ(e->maxcaracteres(), c.largura) << c.empresa;
        EXPECT_EQ(controle<QPushButton>(*e, "btx")->isVisible(), c.zaltix) << c.empresa;
        // Checked through isHidden, which reports whether the editor hid the box explicitly.
        EXPECT_EQ(!controle<QGroupBox>(*e, "grupodados")->isHidden(), c.dados) << c.empresa;
    }
    // The external history needs the patient's code there.
    registrajanela(QStringLiteral("Tfrmconsultahistzaltix"), [] {
        auto j = std::make_unique<QDialog>();
        j->setObjectName(QStringLiteral("frmconsultahistzaltix"));
        auto* c = new QLineEdit(j.get());
        c->setObjectName(QStringLiteral("ed_codbarra"));
        return j;
    });
    QString codigo;
    user.onDialog[QStringLiteral("frmconsultahistzaltix")] = [&](QDialog& d) {
        codigo = d.findChild<QLineEdit*>(QStringLiteral("ed_codbarra"))->text();
        return int(QDialog::Accepted);
    };
    sessao().emprazao = QStringLiteral("ZEF");
    auto e = abre(3);
    user.messages.clear();
    controle<QPushButton>(*e, "btx")->click();
    // With the editor's ed_codbarra empty, btx only shows the message ending in a space.
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("não existe histórico do paciente ")});
    // Once a code is present, btx opens the window with that code copied into its own ed_codbarra.
    controle<QLineEdit>(*e, "ed_codbarra")->setText(QStringLiteral("12345"));
    controle<QPushButton>(*e, "btx")->click();
    EXPECT_EQ(codigo, QStringLiteral("12345"));
}

// Dropping cdprenatal makes the first query of the show fail, for a closed-earlier visit (12), a
// visit closed today (1) and a waiting one (3).
TEST_F(Editor4, AShowThatCannotLoadItsVisitClosesAndNeverSaves)
{
    // The prenatal read, the first query of the show, fails.
    executa(QStringLiteral("drop table cdprenatal"));
    for (int registro : {12, 1, 3}) {
        SCOPED_TRACE(registro);
        // coalesce keeps a null evolution comparable. Status is appended so the check also catches
        // a save that only changes the state.
        const QString antes =
            coluna(QStringLiteral("select coalesce(hp_chd, '') || '|' || hp_status_atend from cdhistp "
                                  "where hp_registro = :r"),
                   {{QStringLiteral("r"), registro}});
        user.messages.clear();
        auto e = abre(registro);
        // Exactly one message, the database error, is shown for the failed load.
        ASSERT_EQ(user.messages.size(), 1) << "the database's message";
        // The close happens only once pending events are processed, so the visibility check comes
        // after processEvents.
        QCoreApplication::processEvents();
        EXPECT_FALSE(e->isVisible()) << "the editor closes after the message";
        EXPECT_EQ(e->result(), QDialog::Rejected);
        EXPECT_FALSE(controle<QPushButton>(*e, "btgravar")->isEnabled());

        // Whatever reaches a save writes nothing, and no crash copy is replaced by the empty boxes.
        controle<QTextEdit>(*e, "ev2")->setPlainText(QStringLiteral("SOBRESCRITA"));
        // Every exit is tried on the failed editor: save and leave, save and stay, and a confirmed
        // exit. None may write the row or create ev or ev.atend from the empty boxes.
        controle<QPushButton>(*e, "btgravar")->click();
        controle<QPushButton>(*e, "BitBtn69")->click();
        user.answers = {true};
        controle<QPushButton>(*e, "btsair")->click();
        EXPECT_EQ(coluna(QStringLiteral("select coalesce(hp_chd, '') || '|' || hp_status_atend from cdhistp "
                                        "where hp_registro = :r"),
                         {{QStringLiteral("r"), registro}}),
                  antes);
        EXPECT_FALSE(QFile::exists(ws.path(QStringLiteral("ev"))));
        EXPECT_FALSE(QFile::exists(ws.path(QStringLiteral("ev.atend"))));
    }
}

// Visit 3 leaves complete crash copies, and its owner file starts with "3\n".
TEST_F(Editor4, ACopyThatFailsLeavesNoOwnerNamingAnotherVisit)
{
    {
        auto e = abre(3);
        escreve(*e, QStringLiteral("EVOLUCAO DO 3"), QStringLiteral("RECEITA DO 3"), QStringLiteral("EXAME DO 3"));
        user.answers = {true};
        controle<QPushButton>(*e, "btsair")->click();
    }
    ASSERT_TRUE(lerarquivo(ws.path(QStringLiteral("ev.atend"))).startsWith(QStringLiteral("3\n")));

    // The next attendance's copies break down between "ev" and "rc", as a crash would leave them.
    ASSERT_TRUE(QFile::remove(ws.path(QStringLiteral("rc"))));
    // A directory named "rc" where the copy file was makes the next write of rc fail after ev has
    // already been written.
    ASSERT_TRUE(QDir(ws.dir()).mkdir(QStringLiteral("rc")));
    {
        auto e = abre(5);
        escreve(*e, QStringLiteral("EVOLUCAO DO 5"), QStringLiteral("RECEITA DO 5"), QString());
        user.messages.clear();
        user.answers = {true};
        controle<QPushButton>(*e, "btsair")->click();
        // The failed copy names the file and the workspace folder in a message.
        EXPECT_EQ(user.messages, QStringList{QStringLiteral(
                                     "Não foi possível gravar a cópia de segurança \"rc\" na pasta de trabalho.")});
    }
    // ev now holds visit 5's evolution, and the owner file is gone, so the leftover copies name no
    // visit.
    EXPECT_TRUE(
        richtext::toPlainText(lerarquivo(ws.path(QStringLiteral("ev"))).toUtf8()).contains(QStringLiteral("DO 5")));
    EXPECT_FALSE(QFile::exists(ws.path(QStringLiteral("ev.atend"))));

    // Visit 3's recovery does not take visit 5's evolution.
    auto e = abre(3);
    user.messages.clear();
    controle<QPushButton>(*e, "BitBtn70")->click();
    // Without an owner file, visit 3's recovery treats the copies as another attendance's. ev2
    // stays empty instead of taking visit 5's text.
    EXPECT_EQ(user.messages,
              QStringList{QStringLiteral("Os dados guardados são de outro atendimento e não foram recuperados")});
    EXPECT_TRUE(controle<QTextEdit>(*e, "ev2")->toPlainText().isEmpty());
}

// pausacopia is static, so this guard puts the earlier value back when the test ends, even on
// failure.
TEST_F(Editor4, TypingThenAPauseWritesTheCopies)
{
    struct Pausa {
        int antes = Tfrmeditaconsulta4::pausacopia;
        ~Pausa() { Tfrmeditaconsulta4::pausacopia = antes; }
    } pausa;
    // A short pause after typing is enough to start writing the crash copies.
    Tfrmeditaconsulta4::pausacopia = 20;
    const QString dono = ws.path(QStringLiteral("ev.atend"));
    {
        auto e = abre(3);
        // Pending events run once. The owner file must still be missing, because opening alone
        // writes nothing.
        QCoreApplication::processEvents();
        EXPECT_FALSE(QFile::exists(dono)) << "opening writes no copy";
        QTest::keyClicks(controle<QTextEdit>(*e, "ev2"), QStringLiteral("DOR TORACICA"));
        QTest::keyClicks(controle<QTextEdit>(*e, "rc2"), QStringLiteral("AAS 100MG"));
        // qWaitFor polls while processing events, up to its default timeout, until the pause has
        // passed and the owner file appears.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(dono); }));
        // The owner file holds the visit number and the patient code, one per line, each ending in
        // \n.
        EXPECT_EQ(lerarquivo(dono), QStringLiteral("3\n000003\n"));
        EXPECT_TRUE(richtext::looksLikeRtf(lerarquivo(ws.path(QStringLiteral("ev"))).toUtf8()));
        // The editor is lost without any way out (the program crashes).
    }
    // The first editor was destroyed without any exit path, as in a crash. Recovery in a new
    // editor still finds both typed texts.
    auto e = abre(3);
    controle<QPushButton>(*e, "BitBtn70")->click();
    EXPECT_EQ(controle<QTextEdit>(*e, "ev2")->toPlainText(), QStringLiteral("DOR TORACICA"));
    EXPECT_EQ(controle<QTextEdit>(*e, "rc2")->toPlainText(), QStringLiteral("AAS 100MG"));
}

// Uses the real lookup windows, so the editor is checked against a window that closes without
// setting a choice.
TEST_F(Editor4, CidLookupClosedWithoutAChoiceChangesNothing)
{
    registrajanelasfundacao();
    // The physician closes the real lookup, or confirms it on a search that found nothing.
    const std::function<int(QDialog&)> saidas[] = {
        [](QDialog& d) {
            d.reject();
            return d.result();
        },
        [](QDialog& d) {
            testing_support::child<QLineEdit>(d, QStringLiteral("EditNome"))->setText(QStringLiteral("NAO EXISTE"));
            testing_support::child<QPushButton>(d, QStringLiteral("btsair"))->click();
            return d.result();
        },
    };
    for (const auto& saida : saidas) {
        user.onDialog[QStringLiteral("Frmconsultadiagnostico")] = saida;
        auto e = abre(3);
        escreve(*e, QStringLiteral("EV"), QStringLiteral("LOSARTANA"), QStringLiteral("ECG"));
        controle<QLineEdit>(*e, "ed_cd")->setText(QStringLiteral("I10"));
        controle<QLineEdit>(*e, "ed_ind")->setText(QStringLiteral("HIPERTENSAO ESSENCIAL"));
        // Counted here so the check below expects exactly four lookups: three from BitBtn1 on tabs
        // 0 to 2, and one from BitBtn4.
        const qsizetype vistas = user.dialogsShown.size();
        for (int aba : {0, 1, 2}) {
            // A guide printed earlier left its kind in the session.
            sessao().retcodigo = QStringLiteral("AV.PRE-ANEST.");
            sessao().rettexto = QStringLiteral("TEXTO ANTIGO");
            controle<QTabWidget>(*e, "pg")->setCurrentIndex(aba);
            QTest::mouseClick(controle<QPushButton>(*e, "BitBtn1"), Qt::LeftButton);
        }
        // BitBtn4 must be enabled, or the expected count of four lookups could never be reached.
        ASSERT_TRUE(controle<QPushButton>(*e, "BitBtn4")->isEnabled());
        QTest::mouseClick(controle<QPushButton>(*e, "BitBtn4"), Qt::LeftButton);
        EXPECT_EQ(user.dialogsShown.size(), vistas + 4) << "the lookup opened each time";
        // After all four lookups ed_cid stays empty, the three boxes keep their texts, and ed_cd
        // and ed_ind keep the values typed before.
        EXPECT_TRUE(controle<QLineEdit>(*e, "ed_cid")->text().isEmpty());
        EXPECT_EQ(controle<QTextEdit>(*e, "ev2")->toPlainText(), QStringLiteral("EV"));
        EXPECT_EQ(controle<QTextEdit>(*e, "rc2")->toPlainText(), QStringLiteral("LOSARTANA"));
        EXPECT_EQ(controle<QTextEdit>(*e, "ex2")->toPlainText(), QStringLiteral("ECG"));
        EXPECT_EQ(controle<QLineEdit>(*e, "ed_cd")->text(), QStringLiteral("I10"));
        EXPECT_EQ(controle<QLineEdit>(*e, "ed_ind")->text(), QStringLiteral("HIPERTENSAO ESSENCIAL"));
    }
}

// Opened hidden so the address, phone, profession, last-visit and sex fields are filled before the
// show.
TEST_F(Editor4, ScreenReadersSayEveryShownValueWithItsName)
{
    auto e = abre(3, false);
    controle<QLabel>(*e, "ed_end")->setText(QStringLiteral("End. RUA DAS FLORES, 10 Bairro CENTRO"));
    controle<QLabel>(*e, "ed_fone")->setText(QStringLiteral("Fone (19)3333-4444"));
    controle<QLabel>(*e, "ed_prof")->setText(QStringLiteral("Profissão PEDREIRO"));
    controle<QLabel>(*e, "ed_ultcon")->setText(QStringLiteral("Ult cons. 01/02/2026"));
    controle<QLineEdit>(*e, "ed_sexo")->setText(QStringLiteral("F"));
    e->show();
    // Each tab is made current in turn, so controls on hidden pages are checked while they are
    // shown.
    for (int aba = 0; aba < controle<QTabWidget>(*e, "pg")->count(); ++aba) {
        SCOPED_TRACE(aba);
        controle<QTabWidget>(*e, "pg")->setCurrentIndex(aba);
        acessivel::conferejanela(*e);
    }
}
