// The prescription tab of the attendance editor: issuing, deletion, typing limits, templates,
// medications and the windows opened from it.
#include "editor.h"
#include "foundation/extenso.h"
#include "foundation/janelas.h"
#include "platform/os/settings.h"
#include "prescriptions/modelo.h"
#include "support/pdf.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>

using namespace editor_teste;

namespace {

// Counts prescription rows (rc_tipo 'R') in cdreceitaexame. The condition is appended after "and"
// in the SQL text, so it must be a complete boolean expression. The default "1 = 1" is always
// true, so the count then covers every prescription row.
int receitas(const QString& onde = QStringLiteral("1 = 1"))
{
    return conta(QStringLiteral("cdreceitaexame"), QStringLiteral("rc_tipo = 'R' and ") + onde);
}

// A window registered under `classe` whose controls, named `controles`, record what the editor fills.
void registrafalsa(const QString& classe, const QStringList& controles)
{
    // The factory captures the class name and the control names by value, so it stays valid after
    // this function returns. Each call builds a new dialog with one empty QLineEdit per name. The
    // edits are parented to the dialog and go away with it.
    registrajanela(classe, [classe, controles] {
        auto j = std::make_unique<QDialog>();
        j->setObjectName(classe);
        for (const QString& c : controles) {
            auto* e = new QLineEdit(j.get());
            e->setObjectName(c);
        }
        return j;
    });
}

// Only control names that were passed to registrafalsa for this window can be read here.
QString valor(QDialog& d, const char* controle)
{
    return d.findChild<QLineEdit*>(QString::fromLatin1(controle))->text();
}

}  // namespace

// A fixture with no members of its own; the database, the session and the scripted user all come
// from Editor4.
class Receitas : public Editor4 {};

TEST_F(Receitas, NewPrescriptionIsStoredAndTheBoxCleared)
{
    auto e = abre(3);
    // An empty box and a box holding only spaces and line breaks are both refused. Each gives the
    // same message and stores nothing, so two clicks give two identical messages.
    for (const QString& vazio : {QString(), QStringLiteral("  \n \n  ")}) {
        controle<QTextEdit>(*e, "rc2")->setPlainText(vazio);
        controle<QPushButton>(*e, "btr")->click();
    }
    EXPECT_EQ(user.messages, (QStringList(2, QStringLiteral("prescreva primeiro a receita antes de criar outra "))));
    EXPECT_EQ(receitas(), 0);

    user.messages.clear();
    // Set beforehand so the test can show that a successful issue leaves rettexto empty.
    sessao().rettexto = QStringLiteral("NAO");
    controle<QTextEdit>(*e, "rc2")->setPlainText(QStringLiteral("AMOXICILINA 500MG\n1 CP 8/8H"));
    controle<QPushButton>(*e, "btr")->click();
    EXPECT_TRUE(user.messages.isEmpty());
    EXPECT_TRUE(controle<QTextEdit>(*e, "rc2")->toPlainText().isEmpty());
    EXPECT_TRUE(sessao().rettexto.isEmpty());
    // The stored row carries the matricule, the doctor code and the user of the session.
    EXPECT_EQ(receitas(QStringLiteral("rc_mat = '000003' and rc_medico = '0001' and rc_usuario = 'MED'")), 1);
    // The stored hour is the one the editor reports, and the issue date comes from the server
    // clock, not the workstation's.
    EXPECT_EQ(coluna(QStringLiteral("select rc_hora from cdreceitaexame")), e->horaemissao());
    EXPECT_EQ(e->dataemissao(), DM().dataservidor().date());
    EXPECT_EQ(controle<QTableWidget>(*e, "DBGrid2")->rowCount(), 1);
    // Issuing fills the grid but does not put the new text into rc1.
    EXPECT_EQ(controle<QTextEdit>(*e, "rc1")->toPlainText(), QString()) << "the earlier text shown stays";

    // The attendance's save stores only what is left in the box: nothing more here.
    controle<QPushButton>(*e, "btgravar")->click();
    // The box was emptied by the issue, so saving the attendance does not store the same
    // prescription a second time.
    EXPECT_EQ(receitas(), 1);
}

TEST_F(Receitas, FailedIssueKeepsThePrescription)
{
    // The trigger below raises this exception, so every insert into cdreceitaexame fails while it
    // exists.
    executa(QStringLiteral("create exception e_teste 'falha'"));
    executa(QStringLiteral("create trigger t_teste for cdreceitaexame before insert as begin exception e_teste; end"));
    auto e = abre(3);
    controle<QTextEdit>(*e, "rc2")->setPlainText(QStringLiteral("NAO SE PERDE"));
    controle<QPushButton>(*e, "btr")->click();
    // When the insert fails, the editor shows its failure message and keeps the typed text in rc2.
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Receita não cadastrado !")});
    EXPECT_EQ(controle<QTextEdit>(*e, "rc2")->toPlainText(), QStringLiteral("NAO SE PERDE"));
    EXPECT_EQ(receitas(), 0);
}

TEST_F(Receitas, OnlyTheDeletionUserDeletes)
{
    // Two rows of the same minute (a prescription and a certificate, both "R"): only the clicked one goes.
    for (const char* t : {"A", "B"})
        executa(QStringLiteral("insert into cdreceitaexame (rc_mat, rc_medico, rc_data, rc_hora, rc_texto, rc_tipo, "
                               "rc_usuario) values ('000003', '0001', current_date - 2, '10:10', :t, 'R', 'MED')"),
                {{QStringLiteral("t"), QString::fromLatin1(t)}});
    // A request (type 'E') at the same minute. The prescription-side deletion must leave it alone.
    executa(
        QStringLiteral("insert into cdreceitaexame (rc_mat, rc_medico, rc_data, rc_hora, rc_texto, rc_tipo, "
                       "rc_usuario) values ('000003', '0001', current_date - 2, '10:10', 'EXAME', 'E', 'MED')"));
    // A newer prescription, one day later, shares the same hour. The date alone tells it apart.
    executa(
        QStringLiteral("insert into cdreceitaexame (rc_mat, rc_medico, rc_data, rc_hora, rc_texto, rc_tipo, "
                       "rc_usuario) values ('000003', '0001', current_date - 1, '10:10', 'OUTRA', 'R', 'MED')"));
    auto e = abre(3);
    const int linha = 1;  // the older issue
    ASSERT_EQ(controle<QTableWidget>(*e, "DBGrid2")->rowCount(), 3);

    // With no deletion user set, a double click asks nothing and deletes nothing.
    emit controle<QTableWidget>(*e, "DBGrid2")->cellDoubleClicked(linha, 0);  // no deletion user configured
    os::setWorkstationSetting(QStringLiteral("receita/usuarioexclusao"), QStringLiteral("ADM"));
    emit controle<QTableWidget>(*e, "DBGrid2")->cellDoubleClicked(linha, 0);  // another user
    EXPECT_TRUE(user.questions.isEmpty());
    EXPECT_EQ(receitas(), 3);

    os::setWorkstationSetting(QStringLiteral("receita/usuarioexclusao"), QStringLiteral("MED"));
    // Answers are used in order. The first double click gets "no" and keeps the row; the second
    // gets "yes" and deletes it.
    user.answers = {false, true};
    emit controle<QTableWidget>(*e, "DBGrid2")->cellDoubleClicked(linha, 0);
    EXPECT_EQ(receitas(), 3);
    emit controle<QTableWidget>(*e, "DBGrid2")->cellDoubleClicked(linha, 0);
    // Both confirmed attempts asked the same question; the two earlier refusals asked none.
    EXPECT_EQ(user.questions, (QStringList(2, QStringLiteral("Confirma a Exclusão da receita ?"))));
    EXPECT_EQ(receitas(), 2);
    EXPECT_EQ(receitas(QStringLiteral("rc_texto = 'OUTRA'")), 1);
    // A and B share patient, doctor, date and hour, yet only the double-clicked row is deleted.
    EXPECT_EQ(receitas(QStringLiteral("rc_texto in ('A', 'B')")), 1) << "the other row of that minute stays";
    EXPECT_EQ(conta(QStringLiteral("cdreceitaexame"), QStringLiteral("rc_tipo = 'E'")), 1)
        << "requests are not touched";
    // The grid is reloaded after the deletion.
    EXPECT_EQ(controle<QTableWidget>(*e, "DBGrid2")->rowCount(), 2);
}

TEST_F(Receitas, TypingLimits)
{
    auto e = abre(3);
    controle<QTabWidget>(*e, "pg")->setCurrentIndex(1);
    // 65 is the line-length limit the next steps are measured against.
    EXPECT_EQ(e->maxcaracteres(), 65);
    // A key typed on a line longer than the paper allows becomes a line break.
    controle<QTextEdit>(*e, "rc2")->setPlainText(QString(66, QLatin1Char('x')));
    controle<QTextEdit>(*e, "rc2")->moveCursor(QTextCursor::End);
    QTest::keyClicks(controle<QTextEdit>(*e, "rc2"), QStringLiteral("ab"));
    EXPECT_EQ(controle<QTextEdit>(*e, "rc2")->toPlainText(), QString(66, QLatin1Char('x')) + QStringLiteral("\nb"));
    // At exactly 65 the "a" is still accepted, making 66. Only the following "b" is turned into a
    // break, so the check looks at the line's length before each key.
    controle<QTextEdit>(*e, "rc2")->setPlainText(QString(65, QLatin1Char('x')));
    controle<QTextEdit>(*e, "rc2")->moveCursor(QTextCursor::End);
    QTest::keyClicks(controle<QTextEdit>(*e, "rc2"), QStringLiteral("ab"));
    EXPECT_EQ(controle<QTextEdit>(*e, "rc2")->toPlainText(), QString(65, QLatin1Char('x')) + QStringLiteral("a\n"));
    // Text put in by the program is not broken.
    controle<QTextEdit>(*e, "rc2")->setPlainText(QString(120, QLatin1Char('y')));
    // setPlainText bypasses the key handling, so 120 characters stay on one line.
    EXPECT_EQ(controle<QTextEdit>(*e, "rc2")->document()->blockCount(), 1);

    // Both rc2 and ex2 keep the same line-count limit.
    for (QTextEdit* caixa : {controle<QTextEdit>(*e, "rc2"), controle<QTextEdit>(*e, "ex2")}) {
        // 1000 lines joined by 999 breaks. At this count Enter is refused, but ordinary letters
        // are still accepted.
        caixa->setPlainText(QStringList(1000, QStringLiteral("l")).join(QLatin1Char('\n')));
        caixa->moveCursor(QTextCursor::End);
        QTest::keyClick(caixa, Qt::Key_Return);
        EXPECT_EQ(caixa->document()->blockCount(), 1000) << "Enter refused at 1000 lines";
        QTest::keyClicks(caixa, QStringLiteral("z"));
        EXPECT_TRUE(caixa->toPlainText().endsWith(QStringLiteral("lz")));
        // Text put in by the program can exceed the limit. At 1001 lines a letter is refused too.
        caixa->setPlainText(QStringList(1001, QStringLiteral("l")).join(QLatin1Char('\n')));
        caixa->moveCursor(QTextCursor::End);
        QTest::keyClicks(caixa, QStringLiteral("z"));
        EXPECT_TRUE(caixa->toPlainText().endsWith(QStringLiteral("\nl"))) << "only Backspace at 1001 lines";
        // The first Backspace removes the last "l" and the second removes its line break, bringing
        // the count back to 1000.
        QTest::keyClick(caixa, Qt::Key_Backspace);
        QTest::keyClick(caixa, Qt::Key_Backspace);
        EXPECT_EQ(caixa->document()->blockCount(), 1000);
    }
}

TEST_F(Receitas, TemplateWithPlaceholders)
{
    // The consultation window gets a "tipo" field, which the editor fills before opening it.
    registrafalsa(QStringLiteral("TFrmconsultareceita"), {QStringLiteral("tipo")});
    QString tipo;
    QString escolhido = QStringLiteral("0007");
    // The handler stands in for the user. It records the type it was given, sets retcodigo to the
    // chosen template code, and its return value acts as the dialog result.
    user.onDialog[QStringLiteral("TFrmconsultareceita")] = [&](QDialog& d) {
        tipo = valor(d, "tipo");
        sessao().retcodigo = escolhido;
        return int(QDialog::Accepted);
    };
    executa(
        QStringLiteral("insert into cdreceita (rc_codigo, rc_nome, rc_titulo, rc_texto, rc_tipo) values ('0007', "
                       "'ATESTADO', 'DECLARACAO', 'Declaro que @nome, CPF @cpf, @RG, cel. @celular, esteve aqui. "
                       "@dataextenso Assina @nome', 'R')"));
    auto e = abre(3);
    // The name itself contains "@nome". The expected text keeps it literally, so inserted values
    // are not substituted again.
    controle<QLineEdit>(*e, "lb_nomepac")->setText(QStringLiteral("JOSE @nome"));
    // @cpf is replaced by receita::cpfmodelo of this field, which here gives three dotted groups
    // and a dash.
    controle<QLineEdit>(*e, "ed_cpf")->setText(QStringLiteral("52998224725"));
    // @RG takes the whole text of lb_rg, including its "RG " prefix.
    controle<QLineEdit>(*e, "lb_rg")->setText(QStringLiteral("RG 1234"));
    controle<QLineEdit>(*e, "ed_celular")->setText(QStringLiteral("(19)9999-0000"));
    // The chosen template replaces whatever rc2 held.
    controle<QTextEdit>(*e, "rc2")->setPlainText(QStringLiteral("SUBSTITUIDO"));
    controle<QPushButton>(*e, "BitBtn5")->click();
    EXPECT_EQ(tipo, QStringLiteral("R"));
    // The expected text shows the long-form date followed by a period where @dataextenso stood.
    const QString data = dataextenso(sessao().datasis);
    EXPECT_EQ(controle<QTextEdit>(*e, "rc2")->toPlainText(),
              QStringLiteral("Declaro que JOSE @nome, CPF 529.982.247-25, RG 1234, cel. (19)9999-0000, "
                             "esteve aqui. ") +
                  data + QStringLiteral(". Assina JOSE @nome"));
    EXPECT_EQ(controle<QLineEdit>(*e, "ed_titulo")->text(), QStringLiteral("DECLARACAO"));

    // No template chosen: what was written and the title stay.
    escolhido.clear();
    controle<QTextEdit>(*e, "rc2")->setPlainText(QStringLiteral("ESCRITO A MAO"));
    controle<QPushButton>(*e, "BitBtn5")->click();
    EXPECT_EQ(controle<QTextEdit>(*e, "rc2")->toPlainText(), QStringLiteral("ESCRITO A MAO"));
    EXPECT_EQ(controle<QLineEdit>(*e, "ed_titulo")->text(), QStringLiteral("DECLARACAO"));
}

TEST_F(Receitas, TemplateCpfForms)
{
    // Dots go after each full group of three digits only when more digits follow, and the dash
    // comes only once a tenth digit exists. For example, "5299" gives "529.9", 9 digits give no
    // dash, and an empty input gives a single space.
    const std::pair<const char*, const char*> casos[] = {{"52998224725", "529.982.247-25"},
                                                         {"", " "},
                                                         {"5299", "529.9"},
                                                         {"529982247", "529.982.247"}};
    for (const auto& [cpf, esperado] : casos)
        EXPECT_EQ(receita::cpfmodelo(QString::fromLatin1(cpf)), QString::fromLatin1(esperado)) << cpf;
}

TEST_F(Receitas, MedicationWithPosologySlices)
{
    // This window has no fields. The handler only sets retcodigo to the chosen medication code.
    registrafalsa(QStringLiteral("TFrmconsultamedreceituario"), {});
    QString escolhido;
    user.onDialog[QStringLiteral("TFrmconsultamedreceituario")] = [&](QDialog&) {
        sessao().retcodigo = escolhido;
        return int(QDialog::Accepted);
    };
    // Three different 50-character runs, so a slice taken at the wrong offset would show in the
    // result.
    const QString p150 = QString(50, QLatin1Char('a')) + QString(50, QLatin1Char('b')) + QString(50, QLatin1Char('c'));
    executa(QStringLiteral(
                "insert into cdmedrec (mdrc_codigo, mdrc_nome, mdrc_posologia) values ('9001', 'DIPIRONA', :p)"),
            {{QStringLiteral("p"), p150}});
    executa(
        QStringLiteral("insert into cdmedrec (mdrc_codigo, mdrc_nome, mdrc_posologia) values ('9002', 'SORO', '')"));
    auto e = abre(3);
    escolhido = QStringLiteral("9001");
    controle<QPushButton>(*e, "BitBtn11")->click();
    // The name goes on its own line, the posology follows in 50-character lines, and a line of
    // five spaces ends the entry.
    EXPECT_EQ(controle<QTextEdit>(*e, "rc2")->toPlainText(),
              QStringLiteral("DIPIRONA\n") + p150.mid(0, 50) + QLatin1Char('\n') + p150.mid(50, 50) +
                  QLatin1Char('\n') + p150.mid(100, 50) + QStringLiteral("\n     "));
    controle<QTextEdit>(*e, "rc2")->clear();
    escolhido = QStringLiteral("9002");
    controle<QPushButton>(*e, "BitBtn11")->click();
    // An empty posology adds no lines, only the name and the line of spaces.
    EXPECT_EQ(controle<QTextEdit>(*e, "rc2")->toPlainText(), QStringLiteral("SORO\n     "));
    // No medication chosen: nothing is added.
    escolhido.clear();
    // An empty retcodigo adds nothing to the box.
    controle<QPushButton>(*e, "BitBtn11")->click();
    EXPECT_EQ(controle<QTextEdit>(*e, "rc2")->toPlainText(), QStringLiteral("SORO\n     "));
}

TEST_F(Receitas, WindowsOpenedFromTheTab)
{
    // Each fake window gets only the fields whose values the test reads back or the editor fills.
    registrafalsa(QStringLiteral("Tfrmatestados"),
                  {QStringLiteral("ed_mat"), QStringLiteral("ed_med"), QStringLiteral("ed_pc"),
                   QStringLiteral("ed_pc1"), QStringLiteral("ed_doc"), QStringLiteral("ed_dc1")});
    registrafalsa(QStringLiteral("Tfrmreceitaoculos"),
                  {QStringLiteral("ed_pac"), QStringLiteral("ed_medico"), QStringLiteral("ed_medico1"),
                   QStringLiteral("ed_medico2"), QStringLiteral("ed_medico3"), QStringLiteral("ed_reg")});
    registrafalsa(QStringLiteral("Tfrmdocpront"), {QStringLiteral("ed_prt")});
    QStringList vistos;
    // Records what the editor filled in, then inserts a certificate row as the real window would.
    // The grid count later shows that the editor reloads after each close.
    user.onDialog[QStringLiteral("Tfrmatestados")] = [&](QDialog& d) {
        vistos << valor(d, "ed_mat") + QLatin1Char('|') + valor(d, "ed_med") + QLatin1Char('|') + valor(d, "ed_pc1") +
                      QLatin1Char('|') + valor(d, "ed_doc") + QLatin1Char('|') + valor(d, "ed_dc1");
        // A certificate is stored as a prescription row: the grid is read again afterwards.
        executa(
            QStringLiteral("insert into cdreceitaexame (rc_mat, rc_tipo, rc_texto, rc_data, rc_hora) values "
                           "('000003', 'R', 'ATESTADO', current_date, '23:59')"));
        return int(QDialog::Accepted);
    };
    user.onDialog[QStringLiteral("Tfrmreceitaoculos")] = [&](QDialog& d) {
        vistos << valor(d, "ed_medico") + QLatin1Char('|') + valor(d, "ed_medico1") + QLatin1Char('|') +
                      valor(d, "ed_medico2") + QLatin1Char('|') + valor(d, "ed_medico3");
        return int(QDialog::Accepted);
    };
    user.onDialog[QStringLiteral("Tfrmdocpront")] = [&](QDialog& d) {
        vistos << valor(d, "ed_prt") + QLatin1Char('|') + sessao().retcodigo;
        return int(QDialog::Accepted);
    };
    auto e = abre(3);
    // BitBtn44 opens the certificate window; BitBtn54 stays disabled.
    EXPECT_TRUE(controle<QPushButton>(*e, "BitBtn44")->isEnabled());
    EXPECT_FALSE(controle<QPushButton>(*e, "BitBtn54")->isEnabled()) << "no digital-certificate window yet";
    // Three clicks: with CPF and identity, with identity only, and with neither. The expected
    // entries show that CPF is preferred, identity is the fallback, and both document fields are
    // empty otherwise.
    controle<QLineEdit>(*e, "ed_cpf")->setText(QStringLiteral("52998224725"));
    controle<QLineEdit>(*e, "ed_ident")->setText(QStringLiteral("1234"));
    controle<QPushButton>(*e, "BitBtn44")->click();
    controle<QLineEdit>(*e, "ed_cpf")->clear();
    controle<QPushButton>(*e, "BitBtn44")->click();
    controle<QLineEdit>(*e, "ed_ident")->clear();
    controle<QPushButton>(*e, "BitBtn44")->click();
    // One row for each inserted certificate. The patient had no earlier rows here.
    EXPECT_EQ(controle<QTableWidget>(*e, "DBGrid2")->rowCount(), 3)
        << "each certificate is listed as soon as its window closes";
    // Each line of the stamp fills ed_medico, ed_medico1 and so on in turn. A two-line stamp
    // leaves the last two fields empty.
    controle<QPlainTextEdit>(*e, "ed_carimbo")->setPlainText(QStringLiteral("DRA. ANA SOUZA\nCRM-SP 123456"));
    controle<QPushButton>(*e, "BitBtn13")->click();
    // The "X" set here is never what the document window sees. The expected entries show an empty
    // retcodigo for BitBtn43 and "6" for BitBtn61, both with the same matricule in ed_prt.
    sessao().retcodigo = QStringLiteral("X");
    controle<QPushButton>(*e, "BitBtn43")->click();
    controle<QPushButton>(*e, "BitBtn61")->click();
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("000003|0001|") + controle<QLineEdit>(*e, "lb_nomepac")->text() +
                                       QStringLiteral("|CPF 52998224725|CPF 52998224725"),
                                   QStringLiteral("000003|0001|") + controle<QLineEdit>(*e, "lb_nomepac")->text() +
                                       QStringLiteral("|RG 1234|RG 1234"),
                                   QStringLiteral("000003|0001|") + controle<QLineEdit>(*e, "lb_nomepac")->text() +
                                       QStringLiteral("||"),
                                   QStringLiteral("DRA. ANA SOUZA|CRM-SP 123456||"), QStringLiteral("000003|"),
                                   QStringLiteral("000003|6")}));
}

TEST_F(Receitas, DateFlagForPrintouts)
{
    // The city opens the printed date line.
    sessao().empcidade = QStringLiteral("VILAREJO");
    auto e = abre(3);
    controle<QTextEdit>(*e, "rc2")->setPlainText(QStringLiteral("AMOXICILINA 500MG"));
    controle<QTextEdit>(*e, "ex2")->setPlainText(QStringLiteral("HEMOGRAMA"));
    // The date checkbox starts checked, so the first click unchecks it and the second checks it
    // again.
    EXPECT_TRUE(controle<QCheckBox>(*e, "op_dt")->isChecked());
    int n = 0;
    for (bool comdata : {false, true}) {
        controle<QTabWidget>(*e, "pg")->setCurrentIndex(1);
        // The box's indicator, at its left edge.
        QTest::mouseClick(controle<QCheckBox>(*e, "op_dt"), Qt::LeftButton, {},
                          QPoint(6, controle<QCheckBox>(*e, "op_dt")->height() / 2));
        ASSERT_EQ(controle<QCheckBox>(*e, "op_dt")->isChecked(), comdata);
        // The prescription tab prints with btrec and the request tab with BitBtn9. Each printout
        // goes to its own numbered PDF.
        for (const auto& [aba, botao] :
             {std::pair{1, controle<QPushButton>(*e, "btrec")}, std::pair{2, controle<QPushButton>(*e, "BitBtn9")}}) {
            controle<QTabWidget>(*e, "pg")->setCurrentIndex(aba);
            const QString arquivo = ws.path(QStringLiteral("impressao%1.pdf").arg(++n));
            // Sends the next print to this file instead of a printer.
            testing_support::printToFile(user, arquivo);
            QTest::mouseClick(botao, Qt::LeftButton);
            const QString t = pdftest::Pdf(arquivo).text(0);
            // The city appears in the printout only when the date box is checked.
            EXPECT_EQ(t.contains(QStringLiteral("VILAREJO")), comdata) << botao->objectName().toStdString();
            // The editor passes the checkbox state through rettexto: "NAO" when unchecked, empty
            // when checked.
            EXPECT_EQ(sessao().rettexto, comdata ? QString() : QStringLiteral("NAO")) << "the layout's date flag";
        }
    }
}

// Issuing lists the new text first and leaves the earlier one shown, in both tabs; a click shows a row.
TEST_F(Receitas, IssuingKeepsTheEarlierTextShown)
{
    // One earlier prescription and one earlier request, so each tab starts with a row to show.
    for (const char* tipo : {"R", "E"})
        executa(QStringLiteral("insert into cdreceitaexame (rc_mat, rc_medico, rc_data, rc_hora, rc_texto, rc_tipo, "
                               "rc_usuario) values ('000003', '0001', current_date - 2, '10:10', 'ANTIGA', :t, 'MED')"),
                {{QStringLiteral("t"), QString::fromLatin1(tipo)}});
    auto e = abre(3);
    // Groups the widget names of one tab: the grid, the box showing an earlier text, the box for
    // the new text and the issue button.
    struct Aba {
        const char *grade, *anterior, *atual, *botao;
    };
    for (const Aba& a : {Aba{"DBGrid2", "rc1", "rc2", "btr"}, Aba{"DBGrid3", "ex1", "ex2", "bte"}}) {
        SCOPED_TRACE(a.grade);
        auto* grade = controle<QTableWidget>(*e, a.grade);
        auto* anterior = controle<QTextEdit>(*e, a.anterior);
        EXPECT_EQ(anterior->toPlainText(), QStringLiteral("ANTIGA"));
        controle<QTextEdit>(*e, a.atual)->setPlainText(QStringLiteral("NOVA"));
        controle<QPushButton>(*e, a.botao)->click();
        EXPECT_EQ(grade->rowCount(), 2) << "the new row is listed";
        EXPECT_EQ(anterior->toPlainText(), QStringLiteral("ANTIGA")) << "what was shown stays";
        // Clicking row 0 shows the new text, which proves the newest issue is listed first.
        emit grade->cellClicked(0, 0);
        EXPECT_EQ(anterior->toPlainText(), QStringLiteral("NOVA")) << "the new row is listed first";
    }
    // Neither issue raised a message; the messages are joined into the failure output for
    // diagnosis.
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
}
