// The guide printing desk: its forms, the copies they store and the guides they print.
#include "guides/guiasclinico.h"
#include "guides/regras/historicoguia.h"
#include "comum.h"
#include "consultation/janelas/acessivel.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>

using namespace guias_teste;

class Desk : public Base {
protected:
    // Builds the desk with physician 0001 and patient 000001 typed in, and shows it; the caller
    // owns the window and must keep it alive for the whole test. The insurer code ed_conv is left
    // empty on purpose: the guides then print the insurer's name instead of a logo.
    std::unique_ptr<Tfrmguiasclinico> abre()
    {
        auto d = std::make_unique<Tfrmguiasclinico>();
        // Each pair is a control's object name and the text definetexto puts into it.
        const std::pair<const char*, const char*> valores[] = {{"ed_medico", "0001"},
                                                               {"lb_mat", "000001"},
                                                               {"ed_nm", "MARIA APARECIDA"},
                                                               {"ed_conv", ""},
                                                               {"lb_conv", "UNIMED CAMPINAS"},
                                                               {"ed_matconv", "00123456789012345"},
                                                               {"ed_dtnas", "10/10/1980"},
                                                               {"lb_nomepac", "MARIA APARECIDA"},
                                                               {"ed_sexo", "F"}};
        for (const auto& [c, v] : valores)
            definetexto(*d, QString::fromLatin1(c), QString::fromLatin1(v));
        // The window must be shown so the isVisible checks on the copy preview can ever be true,
        // since Qt reports a child of a hidden window as not visible.
        d->show();
        return d;
    }
    // Defaults to QLineEdit because most controls read here are line edits; other widget types are
    // named explicitly, as in ctl<QPushButton>.
    template <class T = QLineEdit>
    T* ctl(const QWidget& w, const char* nome)
    {
        return controle<T>(w, nome);
    }
};

TEST_F(Desk, SadtGuideStoresItsCopyAndPrints)
{
    // From here on, a direct print of this layout writes g.pdf and adds one to impressos instead
    // of reaching a printer.
    const QString arquivo = capta<Tfrmguiasadtmedico3>(QStringLiteral("Tfrmguiasadtmedico3"), QStringLiteral("g.pdf"));
    auto d = abre();
    // The next TUSS lookup types HEMOGRAMA and takes the first row. BitBtn35 copies that row into
    // the first procedure line: code p1 and quantity q1, which starts at 1.
    tuss(QStringLiteral("HEMOGRAMA"));
    ctl<QPushButton>(*d, "BitBtn35")->click();
    EXPECT_EQ(ctl(*d, "p1")->text(), QStringLiteral("40304361"));
    EXPECT_EQ(ctl(*d, "q1")->text(), QStringLiteral("1"));
    tuss(QStringLiteral("GLICOSE"));
    ctl<QPushButton>(*d, "BitBtn36")->click();
    // The first quantity is raised to 2 and the second one is emptied, so the copy and the guide
    // show how an empty quantity is handled.
    ctl(*d, "q1")->setText(QStringLiteral("2"));
    ctl(*d, "q2")->clear();
    ctl(*d, "motivo")->setText(QStringLiteral("TRAZER EXAMES ANTERIORES"));
    ctl(*d, "ed_indd")->setText(QStringLiteral("DIABETES"));
    // BitBtn398 stores the copy of the SADT guide and prints it in one click.
    ctl<QPushButton>(*d, "BitBtn398")->click();
    // Any message shown would mean a failure; they are joined with '|' so the test output shows
    // them all.
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(copias(QStringLiteral("000001")).size(), 1);
    // The stored copy joins its lines with CRLF. The GLICOSE row keeps a trailing space where its
    // empty quantity would be, and the CID line stays empty because no CID was typed.
    EXPECT_EQ(copias(QStringLiteral("000001"))[0],
              QStringLiteral("Procedimentos\r\n40304361 HEMOGRAMA COM CONTAGEM DE PLAQUETAS 2\r\n40302040 GLICOSE "
                             "\r\nObs.: TRAZER EXAMES ANTERIORES\r\nCID: \r\nIndic.Clínica: DIABETES"));
    EXPECT_EQ(copias(QStringLiteral("000001"), "ht_tipo")[0], QStringLiteral("SADT"));
    // The history grid shows the new copy in row 0: its type in column 0 and the professional's
    // name, looked up from code 0001, in column 2.
    EXPECT_EQ(ctl<QTableWidget>(*d, "DBGrid5")->item(0, 0)->text(), QStringLiteral("SADT"));
    EXPECT_EQ(ctl<QTableWidget>(*d, "DBGrid5")->item(0, 2)->text(), QStringLiteral("ANA SOUZA"));

    // The print went through the captured layout exactly once.
    ASSERT_EQ(impressos, 1);
    // A fresh layout is built only so dentro can read where each value place lies on the page.
    Tfrmguiasadtmedico3 l;
    pdftest::Pdf pdf(arquivo);
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("qrlCodigoAMB2"), QStringLiteral("40302040")));
    // The quantity left empty on the form prints as 1 on the guide, while the copy keeps it empty.
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("qrlQtdSolicit2"), QStringLiteral("1"))) << "row 2 without quantity";
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("qrlQtdSolicit1"), QStringLiteral("2")));
    // The table code 22 is printed for the second row, although the form has no field for it.
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("qrlTab2"), QStringLiteral("22")));
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("qria"), QStringLiteral("DIABETES")));
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("motivo"), QStringLiteral("TRAZER EXAMES ANTERIORES")))
        << "box 58 carries the observations";
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("qrlconv"), QStringLiteral("UNIMED CAMPINAS")))
        << "opened from the evolution editor the insurer code is empty: no logo, the name";
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("qrlNumeroCarteira"), QStringLiteral("00123456789012345")));

    // A copy shows on a double click.
    emit ctl<QTableWidget>(*d, "DBGrid5")->cellDoubleClicked(0, 0);
    // Double-clicking a history row opens the preview group with the stored text of that copy.
    EXPECT_TRUE(ctl<QGroupBox>(*d, "grp_pre")->isVisible());
    EXPECT_EQ(ctl<QGroupBox>(*d, "grp_pre")->title(), QStringLiteral("Dados da guia"));
    // The preview shows plain line breaks, although the stored text uses CRLF.
    EXPECT_TRUE(ctl<QTextEdit>(*d, "pre")->toPlainText().startsWith(QStringLiteral("Procedimentos\n40304361")));
    // btt closes the preview again.
    ctl<QPushButton>(*d, "btt")->click();
    EXPECT_FALSE(ctl<QGroupBox>(*d, "grp_pre")->isVisible());
}

TEST_F(Desk, InternmentRequestRowsAndDefaults)
{
    // Direct prints of the internment request layout go to i.pdf.
    const QString arquivo =
        capta<Tfrmguiasolicinternacao>(QStringLiteral("Tfrmguiasolicinternacao"), QStringLiteral("i.pdf"));
    auto d = abre();
    // The header fields of the request are typed straight into the form; c11 is the clinical
    // indication.
    ctl(*d, "cans1")->setText(QStringLiteral("335690"));
    ctl(*d, "c1")->setText(QStringLiteral("00123456789012345"));
    ctl(*d, "c2")->setText(QStringLiteral("MARIA APARECIDA"));
    ctl(*d, "c5")->setText(QStringLiteral("ANA SOUZA"));
    ctl(*d, "cx4")->setText(QStringLiteral("11222333000181"));
    ctl<QPlainTextEdit>(*d, "c11")->setPlainText(QStringLiteral("COLECISTITE AGUDA"));
    // The copy reports these three radio choices as "Carater: Emergência" and "tipo int.:
    // Cirúrgica", and the PDF reports them as the single-letter and number codes checked further
    // down.
    ctl<QRadioButton>(*d, "RadioButton9")->setChecked(true);
    ctl<QRadioButton>(*d, "RadioButton11")->setChecked(true);
    ctl<QRadioButton>(*d, "RadioButton16")->setChecked(true);
    tuss(QStringLiteral("CONSULTA"));
    // BitBtn39 fills the procedure row C40/C41 from the TUSS lookup, which answers CONSULTA.
    ctl<QPushButton>(*d, "BitBtn39")->click();
    EXPECT_EQ(ctl(*d, "C40")->text(), QStringLiteral("10101012"));
    EXPECT_EQ(ctl(*d, "C41")->text(), QStringLiteral("CONSULTA EM CONSULTORIO"));
    // Focus moves to the quantity C42. Focus can only be checked while the window is active, so
    // the check passes without it.
    EXPECT_TRUE(ctl(*d, "C42")->hasFocus() || !d->isActiveWindow());
    // A second procedure row is typed by hand. The OPM rows are a description and quantity with no
    // code (c23/c24), and a code with no description or quantity (c25).
    ctl(*d, "c13")->setText(QStringLiteral("40304361"));
    ctl(*d, "c14")->setText(QStringLiteral("HEMOGRAMA"));
    ctl(*d, "c15")->setText(QStringLiteral("3"));
    ctl(*d, "c23")->setText(QStringLiteral("FIO DE SUTURA"));
    ctl(*d, "c24")->setText(QStringLiteral("2"));
    ctl(*d, "c25")->setText(QStringLiteral("70000123"));
    // BitBtn26 stores the copy and prints the request.
    ctl<QPushButton>(*d, "BitBtn26")->click();
    // Empty quantities are written back into their fields as 1, so the form shows what the guide
    // used.
    EXPECT_EQ(ctl(*d, "C42")->text(), QStringLiteral("1")) << "the default stays in the field";
    EXPECT_EQ(ctl(*d, "c27")->text(), QStringLiteral("1"));
    EXPECT_EQ(ctl(*d, "c10")->text(), QStringLiteral("1"));
    ASSERT_EQ(copias(QStringLiteral("000001")).size(), 1);
    // The hand-typed row comes before the looked-up one. The OPM row with no code starts with a
    // space, and the row with only a code has an empty description followed by the default
    // quantity 1.
    EXPECT_EQ(copias(QStringLiteral("000001"))[0],
              QStringLiteral("carteira: 00123456789012345\r\nnome: MARIA APARECIDA\r\ncod.oper: \r\ncontratado: \r\n"
                             "profissional: ANA SOUZA\r\nqtde.solic.: 1\r\nInd.clinica: COLECISTITE AGUDA\r\nCID: \r\n"
                             "ANS: 335690\r\nCarater: Emergência\r\ntipo int.: Cirúrgica\r\nProcedimentos\r\n"
                             "40304361 HEMOGRAMA 3\r\n10101012 CONSULTA EM CONSULTORIO 1\r\nOPM solicitados\r\n"
                             " FIO DE SUTURA 2\r\n70000123  1"));
    ASSERT_EQ(impressos, 1) << "the desk prints straight away";
    Tfrmguiasolicinternacao l;
    pdftest::Pdf pdf(arquivo);
    // The layout's place names are not the form's: for example the layout's c1 holds the ANS
    // number typed into the form's cans1.
    const std::pair<const char*, const char*> valores[] = {{"c1", "335690"},
                                                           {"c6", "00123456789012345"},
                                                           {"c9", "MARIA APARECIDA"},
                                                           {"c11", "11222333000181"},
                                                           {"c14", "ANA SOUZA"},
                                                           {"c21", "U"},
                                                           {"c22", "2"},
                                                           {"c24", "1"},
                                                           {"c25", "COLECISTITE AGUDA"},
                                                           {"c26", "C"},
                                                           {"c301", "22"},
                                                           {"c302", "40304361"},
                                                           {"c304", "3"},
                                                           {"CX11", "22"},
                                                           {"CX12", "10101012"},
                                                           {"CX14", "1"},
                                                           {"c603", "FIO DE SUTURA"},
                                                           {"c604", "2"},
                                                           {"c701", "19"},
                                                           {"c702", "70000123"},
                                                           {"qrlconv", "UNIMED CAMPINAS"}};
    // The place name is streamed after a failed check, so the test output says which value went
    // missing.
    for (const auto& [campo, valor] : valores)
        EXPECT_TRUE(dentro(pdf, l, QString::fromLatin1(campo), QString::fromUtf8(valor))) << campo;
    // The request date and the final date box both print the session's date.
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("c5"), sessao().datasis));
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("cdt"), sessao().datasis));
    // Only an OPM row that has a code gets the table code 19, which is the case for c701.
    EXPECT_FALSE(dentro(pdf, l, QStringLiteral("c601"), QStringLiteral("19")))
        << "an OPM row without code prints no table";
    // The form's c10 was set to 1, but the layout's box c10 prints nothing.
    EXPECT_FALSE(dentro(pdf, l, QStringLiteral("c10"), QStringLiteral("1"))) << "box 11 stays blank";
}

TEST_F(Desk, PlanFormsCollectCodesAndPrint)
{
    // Both plan layouts are captured, each to its own file, and both prints add to the same
    // counter.
    const QString plamta = capta<Tfrmplamta>(QStringLiteral("Tfrmplamta"), QStringLiteral("plamta.pdf"));
    const QString plante = capta<Tfrmplante>(QStringLiteral("Tfrmplante"), QStringLiteral("plante.pdf"));
    auto d = abre();
    tuss(QStringLiteral("HEMOGRAMA"));
    // Each click of BitBtn25 appends the chosen code to ed_pdpl, separated by a comma; ed keeps
    // only the name from the last lookup.
    ctl<QPushButton>(*d, "BitBtn25")->click();
    tuss(QStringLiteral("GLICOSE"));
    ctl<QPushButton>(*d, "BitBtn25")->click();
    EXPECT_EQ(ctl(*d, "ed_pdpl")->text(), QStringLiteral("40304361,40302040"));
    EXPECT_EQ(ctl(*d, "ed")->text(), QStringLiteral("GLICOSE"));
    // A lookup left without a choice leaves the fields as they were.
    user.onDialog[QStringLiteral("Frmconsultatuss")] = [](QDialog&) { return int(QDialog::Rejected); };
    // A leftover code in the session's return slot must not be appended when the lookup is
    // rejected.
    sessao().retcodigo = QStringLiteral("SADT");
    ctl<QPushButton>(*d, "BitBtn25")->click();
    EXPECT_EQ(ctl(*d, "ed_pdpl")->text(), QStringLiteral("40304361,40302040"));
    ctl(*d, "ed_estab")->setText(QStringLiteral("HOSPITAL SAO LUCAS"));
    ctl(*d, "ed_mat")->setText(QStringLiteral("445566"));
    // These choices are stored as "Cond.Paciente: Segurado", "Carater: Urgência" and "tipo: Gineco
    // Obstetrícia".
    ctl<QRadioButton>(*d, "RadioButton3")->setChecked(true);
    ctl<QRadioButton>(*d, "RadioButton7")->setChecked(true);
    ctl<QTextEdit>(*d, "tx")->setPlainText(QStringLiteral("JUSTIFICO A INTERNACAO"));
    // BitBtn23 stores the PLAMTA copy and prints the PLAMTA layout.
    ctl<QPushButton>(*d, "BitBtn23")->click();
    EXPECT_EQ(copias(QStringLiteral("000001"))[0],
              QStringLiteral("Estabelecimento: HOSPITAL SAO LUCAS\r\nTitular: \r\nMatr: 445566\r\nCond.Paciente: "
                             "Segurado\r\nprocedimento: 40304361,40302040 GLICOSE\r\nCarater: Urgência\r\n"
                             "tipo: Gineco Obstetrícia"))
        << "the desk's copy leaves the justification out";
    Tfrmplamta lp;
    pdftest::Pdf p1(plamta);
    // sexo and nasc come from the patient fields filled by abre: "F" prints as "Feminino". The
    // justification prints on the guide even though the copy leaves it out.
    for (const auto& [campo, valor] :
         {std::pair{"pac", "MARIA APARECIDA"}, std::pair{"proced", "40304361,40302040"}, std::pair{"sexo", "Feminino"},
          std::pair{"carater", "Urgência"}, std::pair{"tipo", "Gineco Obstetrícia"}, std::pair{"nasc", "10/10/1980"},
          std::pair{"TX", "JUSTIFICO A INTERNACAO"}})
        EXPECT_TRUE(dentro(p1, lp, QString::fromLatin1(campo), QString::fromUtf8(valor))) << campo;
    EXPECT_TRUE(dentro(p1, lp, QStringLiteral("data"), sessao().datasis));

    tuss(QStringLiteral("CONSULTA"));
    // BitBtn41 fills the PLANTE procedure from the lookup; BitBtn42 then stores the copy and
    // prints.
    ctl<QPushButton>(*d, "BitBtn41")->click();
    ctl(*d, "t1")->setText(QStringLiteral("JOAO APARECIDO"));
    ctl(*d, "m1")->setText(QStringLiteral("7788"));
    ctl(*d, "diag")->setText(QStringLiteral("COLELITIASE"));
    ctl<QPushButton>(*d, "BitBtn42")->click();
    // Copies are listed newest first, so PLANTE comes before PLAMTA.
    EXPECT_EQ(copias(QStringLiteral("000001"), "ht_tipo"),
              (QStringList{QStringLiteral("PLANTE"), QStringLiteral("PLAMTA")}));
    EXPECT_EQ(copias(QStringLiteral("000001"))[0],
              QStringLiteral("Estab: \r\nCarater: Eletivo\r\ntipo: Médica\r\nTitular: JOAO APARECIDO\r\nMatricula: "
                             "7788\r\nDiagnostico: COLELITIASE\r\nProced.Solic.: 10101012 CONSULTA EM CONSULTORIO"));
    Tfrmplante lt;
    pdftest::Pdf p2(plante);
    // The PLANTE guide prints only the procedure code, while its copy holds both code and name.
    for (const auto& [campo, valor] : {std::pair{"tit", "JOAO APARECIDO"}, std::pair{"proced", "10101012"},
                                       std::pair{"diag", "COLELITIASE"}, std::pair{"mat", "7788"}})
        EXPECT_TRUE(dentro(p2, lt, QString::fromLatin1(campo), QString::fromUtf8(valor))) << campo;
    // One print for each plan form.
    EXPECT_EQ(impressos, 2);
    EXPECT_EQ(ctl<QTableWidget>(*d, "DBGrid5")->item(0, 0)->text(), QStringLiteral("PLANTE")) << "newest first";

    // The justification is stored as typed, and an empty one as an empty text.
    ctl<QTextEdit>(*d, "tx")->clear();
    // BitBtn24 stores the justification alone, as its own copy type, and does not print.
    ctl<QPushButton>(*d, "BitBtn24")->click();
    EXPECT_EQ(copias(QStringLiteral("000001"), "ht_tipo")[0], QStringLiteral("PLAMTA JUST"));
    EXPECT_EQ(copias(QStringLiteral("000001"))[0], QString());
}

TEST_F(Desk, FailedStoreIsToldAndTheGuideStillPrints)
{
    // Captured so the print that follows the failed store can be counted.
    capta<Tfrmguiasadtmedico3>(QStringLiteral("Tfrmguiasadtmedico3"), QStringLiteral("g.pdf"));
    // A trigger that raises an exception makes every insert into cdhistoricoguia fail.
    executa(QStringLiteral("create exception e_teste 'falha'"));
    executa(QStringLiteral("create trigger t_teste for cdhistoricoguia before insert as begin exception e_teste; end"));
    auto d = abre();
    ctl(*d, "p1")->setText(QStringLiteral("40304361"));
    ctl<QPushButton>(*d, "BitBtn398")->click();
    // The only message is the one saying the guide was not stored.
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Guia não gravada !")});
    // No partial row is left behind.
    EXPECT_EQ(conta(QStringLiteral("cdhistoricoguia")), 0);
    // The guide is printed even though storing it failed.
    EXPECT_EQ(impressos, 1);
}

TEST_F(Desk, HistoryListsTheCopiesOfKnownProfessionalsNewestFirst)
{
    // A copy whose professional code has no cdresp row stays stored but is not listed.
    executa(
        QStringLiteral("insert into cdhistoricoguia (ht_mat, ht_tipo, ht_data, ht_medico, ht_dtcad) "
                       "values ('000001', 'ANTIGA', current_date, '0001', current_timestamp - 2)"));
    // ORFA is newer than ANTIGA but belongs to professional 9999, who has no cdresp row.
    executa(
        QStringLiteral("insert into cdhistoricoguia (ht_mat, ht_tipo, ht_data, ht_medico, ht_dtcad) "
                       "values ('000001', 'ORFA', current_date, '9999', current_timestamp - 1)"));
    // The stored text has "\n", which is stored as "\r\n", as the last check of this block shows.
    gravarguia({QStringLiteral("000001"), QStringLiteral("NOVA"), QStringLiteral("A\nB"), QStringLiteral("0001")});
    auto d = abre();
    auto* g = ctl<QTableWidget>(*d, "DBGrid5");
    // Only the copies of known professionals are listed, newest first; ORFA is left out.
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("NOVA"));
    EXPECT_EQ(g->item(1, 0)->text(), QStringLiteral("ANTIGA"));
    EXPECT_EQ(g->item(1, 2)->text(), QStringLiteral("ANA SOUZA"));
    EXPECT_EQ(copias(QStringLiteral("000001"))[0], QStringLiteral("A\r\nB"));

    // A guide printed for an unknown professional: stored, and the list stays as it was.
    capta<Tfrmguiasadtmedico3>(QStringLiteral("Tfrmguiasadtmedico3"), QStringLiteral("g.pdf"));
    // The physician field now holds a code with no cdresp row.
    definetexto(*d, QStringLiteral("ed_medico"), QStringLiteral("9999"));
    ctl(*d, "p1")->setText(QStringLiteral("40304361"));
    ctl<QPushButton>(*d, "BitBtn398")->click();
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(impressos, 1);
    // The list is sorted so the check covers which copies exist, not how their timestamps order
    // them.
    QStringList guardadas = copias(QStringLiteral("000001"), "ht_tipo");
    guardadas.sort();
    EXPECT_EQ(guardadas, (QStringList{QStringLiteral("ANTIGA"), QStringLiteral("NOVA"), QStringLiteral("ORFA"),
                                      QStringLiteral("SADT")}));
    // The grid keeps its two rows, because the new SADT copy belongs to the unknown professional.
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("NOVA"));
}

TEST_F(Desk, StoredDateIsTheServersEvenWhenTheSessionDateIsStale)
{
    // The database server's date is the reference, not the workstation's clock.
    const QDate hoje = DM().dataservidor().date();
    // The session date is set one day behind the server, so a copy dated from the session would
    // fail the check.
    sessao().datasis = hoje.addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
    gravarguia({QStringLiteral("000001"), QStringLiteral("SADT"), QString(), QStringLiteral("0001")});
    EXPECT_EQ(db::scalar(DM().bdqhm(), QStringLiteral("select ht_data from cdhistoricoguia")).toDate(), hoje);
}

// The copies as the forms compose them, one case per situation of the forms.
TEST(CopiasGuia, TextOfEachForm)
{
    // The four rows are a full row, a row with only a description, a row of blanks and an empty
    // row. Only the first two show up in the copy.
    Forminternacao i;
    i.procedimentos = {{QStringLiteral("31009336"), QStringLiteral("COLECISTECTOMIA"), QString()},
                       {QString(), QStringLiteral("SO DESCRICAO"), QString()},
                       {QStringLiteral(" "), QStringLiteral(" "), QString()},
                       {}};
    // Four empty OPM rows leave the "OPM solicitados" heading with nothing under it.
    i.opm = {{}, {}, {}, {}};
    // The defaults give the coded row quantity 1; the row with only a description gets none and
    // keeps its surrounding spaces.
    padroesinternacao(i);
    Formsadt s;
    s.procedimentos = {{QStringLiteral("40304361"), QStringLiteral("HEMOGRAMA"), QStringLiteral("2")},
                       {QStringLiteral("40302040"), QStringLiteral("GLICOSE"), QString()}};
    Formplamta p;
    // acrescentacodigo trims " 40304361 " and then appends "1" after a comma, giving "40304361,1".
    p.procedimento = acrescentacodigo(acrescentacodigo(QString(), QStringLiteral(" 40304361 ")), QStringLiteral("1"));
    p.justificativa = QStringLiteral("LINHA 1\nLINHA 2");
    // Each case pairs a slice of a composed copy with the lines it should hold.
    const struct {
        QStringList obtido;
        QStringList esperado;
    } casos[] = {
        {textointernacao(i).mid(11),
         {QStringLiteral("Procedimentos"), QStringLiteral("31009336 COLECISTECTOMIA 1"),
          QStringLiteral(" SO DESCRICAO "), QStringLiteral("OPM solicitados")}},
        {textointernacao(i).mid(5, 1), {QStringLiteral("qtde.solic.: 1")}},
        {textosadt(s),
         {QStringLiteral("Procedimentos"), QStringLiteral("40304361 HEMOGRAMA 2"), QStringLiteral("40302040 GLICOSE "),
          QStringLiteral("Obs.: "), QStringLiteral("CID: "), QString::fromUtf8("Indic.Clínica: ")}},
        {textoplamta(p, false).mid(4, 1), {QStringLiteral("procedimento: 40304361,1 ")}},
        {textoplamta(p, true).mid(7), {QStringLiteral("LINHA 1"), QStringLiteral("LINHA 2")}},
        {textoplamta(Formplamta{}, true).mid(7), {}},
    };
    // EXPECT_EQ compares whole QStringLists, so extra or missing lines fail too.
    for (const auto& c : casos)
        EXPECT_EQ(c.obtido, c.esperado);
}

TEST_F(Desk, ReferenceLookupsAndTheInternmentCid)
{
    auto d = abre();
    QStringList tabelas;
    // The scripted table lookup records the text of the ed_tabela and tabela fields it finds, then
    // closes without a choice.
    user.onDialog[QStringLiteral("Frmconsultatabelaexterna")] = [&](QDialog& j) {
        for (const char* n : {"ed_tabela", "tabela"})
            if (auto* e = j.findChild<QLineEdit*>(QString::fromLatin1(n)))
                tabelas << e->text();
        return int(QDialog::Rejected);
    };
    ctl<QPushButton>(*d, "btbrasindice")->click();
    // Two entries: both fields exist and both were set to table 050.
    EXPECT_EQ(tabelas, (QStringList{QStringLiteral("050"), QStringLiteral("050")}));
    // These buttons only have to open their own lookups; dialogsShown records them.
    ctl<QPushButton>(*d, "btcid")->click();
    ctl<QPushButton>(*d, "btcbhpm")->click();
    EXPECT_TRUE(user.dialogsShown.contains(QStringLiteral("Frmconsultadiagnostico")));
    EXPECT_TRUE(user.dialogsShown.contains(QStringLiteral("Frmconsultacbhpm")));

    // The internment request's CID: a choice fills it, a lookup left without one leaves it.
    user.onDialog[QStringLiteral("Frmconsultadiagnostico")] = [](QDialog&) {
        // A diagnosis lookup returns its choice through the session's return code.
        sessao().retcodigo = QStringLiteral("K802");
        return int(QDialog::Accepted);
    };
    // BitBtn27 copies the chosen CID into c12.
    ctl<QPushButton>(*d, "BitBtn27")->click();
    EXPECT_EQ(ctl(*d, "c12")->text(), QStringLiteral("K802"));
    user.onDialog[QStringLiteral("Frmconsultadiagnostico")] = [](QDialog&) {
        // A rejected lookup with a code still left in the return slot must leave c12 and the
        // patient's name as they were.
        sessao().retcodigo = QStringLiteral("SOLIC. INT.");
        return int(QDialog::Rejected);
    };
    ctl<QPushButton>(*d, "BitBtn27")->click();
    EXPECT_EQ(ctl(*d, "c12")->text(), QStringLiteral("K802"));
    EXPECT_EQ(ctl(*d, "ed_nm")->text(), QStringLiteral("MARIA APARECIDA"));
    // The patient's name cannot be edited on the desk.
    EXPECT_TRUE(ctl(*d, "ed_nm")->isReadOnly());
}

TEST_F(Desk, EveryControlIsNamedForScreenReaders)
{
    auto d = abre();
    // Every tab is made current in turn, and the whole window is checked once per tab.
    auto* abas = ctl<QTabWidget>(*d, "PageControl1");
    for (int i = 0; i < abas->count(); ++i) {
        abas->setCurrentIndex(i);
        acessivel::conferejanela(*d);
    }
}
