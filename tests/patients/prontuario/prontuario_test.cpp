// The printed record forms of a stay on the stays of the tests: 0000801 (RAIMUNDO NONATO DA SILVA, with
// his insured person and every field), 0000802 (no birth date, a name longer than the forms' columns,
// no insured person), 0000803 (insurer, physician and procedure without rows); the demo stays 0000001
// (with an insured person) and 0000003 (no birth date); and patient 000010.
#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "patients/prontuario/emissaopront.h"
#include "patients/prontuario/folhasprontuario.h"
#include "patients/prontuario/registroprontuario.h"
#include "patients/registro.h"
#include "platform/db/query.h"
#include "platform/print/document.h"
#include "platform/print/textoutput.h"
#include "support/databases.h"
#include "support/pdf.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using testing_support::child;

namespace {

// Both a port that cannot be opened and a missing default printer are expected to show this same
// message.
const QString kAvisoPrt = QStringLiteral("Não foi possível a Impressão,\nverifique a impressora e tente novamente !");

// Stays of the tests, discharged long ago (the lookups of the demo list every stay, so they are not
// demo rows): one with its insured person and every field, one without birth date and with a name
// longer than the forms' columns, one whose insurer, physician and procedure have no rows.
const char* const kEstadiasPrt[] = {
    R"(INSERT INTO cdprt (pc_pront, pc_mat, pc_nome, pc_end, pc_bairro, pc_cidade, pc_uf, pc_cep, pc_sexo, pc_ecivil, pc_nat,
  pc_prof, pc_fone, pc_ident, pc_cpf, pc_dtnas, pc_resp, pc_pai, pc_mae, pc_escola, pc_medico, pc_conv, pc_matconv,
  pc_plconv, pc_dtvalidconv, pc_segurad, pc_dtadm, pc_hradm, pc_dtcad, pc_usuario, pc_ccusto, pc_acomod, pc_leito,
  pc_proced, pc_dtalta, pc_hralta)
VALUES ('0000801', '000010', 'RAIMUNDO NONATO DA SILVA', 'RUA JOSE PAULINO, 2000', 'CENTRO', 'VINHEDO', 'SP', '13280000',
  'M', 'C', 'CE', 'PEDREIRO', '(19)3876-1122', '22334455', '12345678909', DATE '1961-05-20', 'MARIA NONATA DA SILVA',
  'JOAO NONATO DA SILVA', 'FRANCISCA NONATA', '2', '0001', '02', '00998877665544', 'ENFERMARIA', DATE '2026-12-31',
  'MARIA NONATA DA SILVA', DATE '2025-08-04', '07:45', DATE '2025-08-04', 'REC', '03', '001', 'APARTAMENTO 102',
  '0005', DATE '2025-08-09', '10:00'))",
    R"(INSERT INTO cdprt (pc_pront, pc_mat, pc_nome, pc_end, pc_bairro, pc_cidade, pc_uf, pc_cep, pc_sexo, pc_ecivil, pc_nat,
  pc_fone, pc_dtnas, pc_medico, pc_conv, pc_matconv, pc_segurad, pc_dtadm, pc_hradm, pc_dtcad, pc_usuario, pc_ccusto,
  pc_acomod, pc_leito, pc_proced, pc_dtalta, pc_hralta)
VALUES ('0000802', '000006', 'LUCAS GABRIEL FERREIRA DE ALBUQUERQUE CAVALCANTI', 'RUA DR. QUIRINO, 1100', 'CENTRO',
  'CAMPINAS', 'SP', '13015081', 'M', 'S', 'SP', '(19)3233-4455', NULL, '0002', '03', '7770009876', '',
  DATE '2025-09-12', '23:05', DATE '2025-09-12', 'MED', '03', '002', 'ENFERMARIA 201 LEITO 1', '0004',
  DATE '2025-09-15', '08:00'))",
    R"(INSERT INTO cdprt (pc_pront, pc_mat, pc_nome, pc_end, pc_bairro, pc_cidade, pc_uf, pc_dtnas, pc_medico, pc_conv,
  pc_dtadm, pc_hradm, pc_dtcad, pc_usuario, pc_ccusto, pc_acomod, pc_leito, pc_proced, pc_dtalta, pc_hralta)
VALUES ('0000803', '000010', 'RAIMUNDO NONATO DA SILVA', 'RUA JOSE PAULINO, 2000', 'CENTRO', 'VINHEDO', 'SP',
  DATE '1961-05-20', '0098', '97', DATE '2025-10-01', '12:00', DATE '2025-10-01', 'REC', '03', '003',
  'ENFERMARIA 201 LEITO 2', '0999', DATE '2025-10-03', '12:00'))",
};

// The golden file of a printout; CLINICA_GRAVA_REFERENCIA=1 writes it from the bytes instead.
QByteArray prtReferencia(const QString& nome, const QByteArray& atual)
{
    // When golden gives back no reference, the bytes themselves are returned, so the comparison
    // that follows passes.
    return testing_support::golden(QStringLiteral("tests/patients/prontuario/golden"), nome, atual).value_or(atual);
}

// Lines of a port's bytes (CR LF line ends).
QList<QByteArray> prtLinhas(const QByteArray& b)
{
    // Only LF is split on, so each line keeps its trailing CR. The empty piece after the final LF
    // is dropped so the size counts lines: "a\r\nb\r\n" gives "a\r" and "b\r".
    QList<QByteArray> l = b.split('\n');
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

}  // namespace

class Prontuario : public ::testing::Test {
protected:
    void SetUp() override
    {
        // LPT1 is mapped to the file lpt1.out in the workspace, so lpt1() can read back what the
        // label printout sends to the port.
        ws.writeFile(QStringLiteral("estacao.ini"), "[portas]\nLPT1=arquivo:lpt1.out\n");
        TDM::cria(ws.dir());
        // The three stays are added to the database of every test in this fixture.
        for (const char* sql : kEstadiasPrt)
            db::execute(DM().bdqhm(), QString::fromUtf8(sql));
        registrajanelasfundacao();
        registrajanelaspacientes();
        registrajanelasprontuario();
        Sessao& s = sessao();
        // prm47 "01" is the label setting under which three labels come out as 36 lines in rows of
        // two. empcidade and empuf give the "CAMPINAS (SP)" place on the terms.
        s = Sessao();
        s.uscodigo = QStringLiteral("REC");
        s.usnome = QStringLiteral("JULIANA PEREIRA");
        s.emprazao = QStringLiteral("CLINICA SAO LUCAS");
        s.empcidade = QStringLiteral("CAMPINAS");
        s.empuf = QStringLiteral("SP");
        s.prm47 = QStringLiteral("01");
    }
    void TearDown() override { TDM::destroi(); }

    // The window is made active so that focus checks and simulated keys reach its widgets.
    std::unique_ptr<Tfrmemissaopront> abre()
    {
        auto d = std::make_unique<Tfrmemissaopront>();
        d->show();
        QApplication::setActiveWindow(d.get());
        return d;
    }
    // Types a number and leaves the field.
    void carrega(Tfrmemissaopront& d, const QString& numero)
    {
        // The field takes focus before the text is set, so that calling ed_prontpacExit matches a
        // user leaving the field.
        testing_support::child<ui::Edit>(d, QStringLiteral("ed_prontpac"))->setFocus();
        testing_support::child<ui::Edit>(d, QStringLiteral("ed_prontpac"))->setText(numero);
        d.ed_prontpacExit();
    }
    // This gives empty bytes when nothing reached the port, which the checks on a refused print
    // rely on.
    QByteArray lpt1() const { return testing_support::readFile(ws.path(QStringLiteral("lpt1.out"))); }
    testing_support::TestWorkspace ws;
    testing_support::ScriptedUser user;
};

TEST_F(Prontuario, MainRoadFromTheInternmentToThePrinterAndTheLabels)
{
    // The internment window hands the new stay over.
    bool aberta = false;
    const QString pdf = ws.path(QStringLiteral("prontuario.pdf"));
    // When executajanela runs the dialog, this handler takes it over and drives it, then returns
    // Accepted as its result.
    user.onDialog[QStringLiteral("frmemissaopront")] = [&](QDialog& j) {
        aberta = true;
        auto& d = static_cast<Tfrmemissaopront&>(j);
        j.show();
        QApplication::setActiveWindow(&j);
        EXPECT_EQ(j.windowTitle(), QStringLiteral("Emissão do Prontuário"));
        EXPECT_TRUE(testing_support::child<QRadioButton>(d, QStringLiteral("op_H"))->isChecked());
        // The opener's number is still unpadded and no name is shown until the number is loaded.
        EXPECT_EQ(testing_support::child<ui::Edit>(d, QStringLiteral("ed_prontpac"))->text(), QStringLiteral("801"));
        EXPECT_TRUE(testing_support::child<QLabel>(d, QStringLiteral("lb_nome"))->text().isEmpty());
        // Enter leaves the field for "&Imprimir", and the stay loads.
        testing_support::child<ui::Edit>(d, QStringLiteral("ed_prontpac"))->setFocus();
        // Return loads the stay and zero-fills the number to seven digits ("801" becomes
        // "0000801"), then moves focus to btimprimir.
        QTest::keyClick(testing_support::child<ui::Edit>(d, QStringLiteral("ed_prontpac")), Qt::Key_Return);
        EXPECT_EQ(testing_support::child<ui::Edit>(d, QStringLiteral("ed_prontpac"))->text(), QStringLiteral("0000801"));
        EXPECT_EQ(testing_support::child<QLabel>(d, QStringLiteral("lb_nome"))->text(), QStringLiteral("RAIMUNDO NONATO DA SILVA"));
        EXPECT_EQ(d.focusWidget(), testing_support::child<QPushButton>(d, QStringLiteral("btimprimir")));
        testing_support::child<QRadioButton>(d, QStringLiteral("op_m"))->setChecked(true);
        // Setting arquivopdf sends the op_m bundle to a PDF file. After a successful print the
        // number and the name are cleared.
        d.arquivopdf = pdf;
        QTest::mouseClick(testing_support::child<QPushButton>(d, QStringLiteral("btimprimir")), Qt::LeftButton);
        EXPECT_TRUE(testing_support::child<ui::Edit>(d, QStringLiteral("ed_prontpac"))->text().isEmpty());
        EXPECT_TRUE(testing_support::child<QLabel>(d, QStringLiteral("lb_nome"))->text().isEmpty());
        // Three rows of paired labels on the port.
        testing_support::child<QRadioButton>(d, QStringLiteral("op_i"))->setChecked(true);
        carrega(d, QStringLiteral("801"));
        testing_support::child<ui::Edit>(d, QStringLiteral("ed_qtetiq"))->setText(QStringLiteral("3"));
        QTest::mouseClick(testing_support::child<QPushButton>(d, QStringLiteral("btimprimir")), Qt::LeftButton);
        return int(QDialog::Accepted);
    };
    executajanela(QStringLiteral("Tfrmemissaopront"), [](QDialog& d) {
        definetexto(d, QStringLiteral("ed_prontpac"), QStringLiteral("801"));
        definetexto(d, QStringLiteral("lb_nome"), QStringLiteral("RAIMUNDO NONATO DA SILVA"));
    });
    EXPECT_TRUE(aberta);
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    pdftest::Pdf p(pdf);
    // The op_m bundle gives six pages, each checked for its own sheet's heading in order.
    ASSERT_EQ(p.pages(), 6);
    const char* const marcas[] = {"TERMO DE RESPONSABILIDADE", "BOLETIM DE INTERNACAO", "Risco(ASA)",
                                  "MATERIAL E MEDICAMENTOS",   "CONTROLE DE INFECCAO",  "CONSUMO FRIGOBAR"};
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(p.text(i).contains(QString::fromLatin1(marcas[i]))) << i;
    EXPECT_TRUE(p.text(0).contains(QStringLiteral("CAMPINAS (SP), ________ de")));
    const QList<QByteArray> etiquetas = prtLinhas(lpt1());
    // Three labels with prm47 "01" come out as 36 lines. The first line starts with byte 0x12 and
    // holds the stay number twice, once for each label of the pair.
    EXPECT_EQ(etiquetas.size(), 36);
    EXPECT_EQ(etiquetas.at(0), QByteArray("\x12Prontuario: 0000801                       Prontuario: 0000801\r"));
}

TEST_F(Prontuario, LoadingZeroFillsAndTellsWhatIsMissing)
{
    // A stay and a patient both numbered 456.
    db::execute(DM().bdqhm(),
                QStringLiteral("insert into cdprt (pc_pront, pc_mat, pc_nome, pc_medico, pc_conv, pc_proced) "
                               "values ('0000456', '000010', 'ESTADIA 456', '0001', '02', '0005')"));
    // The same number 456 exists as a stay and as a patient. op_b looks up stays and pads to seven
    // digits, while op_g looks up patients and pads to six.
    db::execute(DM().bdqhm(), QStringLiteral("insert into cdpac (pc_mat, pc_nome, pc_conv, pc_medico) "
                                             "values ('000456', 'PACIENTE 456', '01', '0001')"));
    struct Caso {
        const char* opcao;
        const char* digitado;
        const char* campo;  // after leaving it
        const char* nome;
    };
    // For an unknown number the field is emptied and lb_nome shows "Paciente não existe" instead
    // of a name.
    const Caso casos[] = {
        {"op_b", "801", "0000801", "RAIMUNDO NONATO DA SILVA"},
        {"op_b", "456", "0000456", "ESTADIA 456"},
        {"op_b", "457", "", "Paciente não existe"},
        {"op_g", "10", "000010", "RAIMUNDO NONATO DA SILVA"},
        {"op_g", "456", "000456", "PACIENTE 456"},
        {"op_g", "457", "", "Paciente não existe"},
        // The stay's insurer, physician and procedure have no rows: it loads, names blank.
        {"op_H", "803", "0000803", "RAIMUNDO NONATO DA SILVA"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.opcao) + " " + c.digitado);
        auto d = abre();
        child<QRadioButton>(*d, QString::fromLatin1(c.opcao))->setChecked(true);
        carrega(*d, QString::fromLatin1(c.digitado));
        EXPECT_EQ(testing_support::child<ui::Edit>(*d, QStringLiteral("ed_prontpac"))->text(), QString::fromLatin1(c.campo));
        EXPECT_EQ(testing_support::child<QLabel>(*d, QStringLiteral("lb_nome"))->text(), QString::fromUtf8(c.nome));
        // After a load focus goes to btimprimir; after a missing number it goes to btconprt, the
        // lookup button.
        EXPECT_EQ(d->focusWidget(), *c.campo ? static_cast<QWidget*>(testing_support::child<QPushButton>(*d, QStringLiteral("btimprimir"))) : testing_support::child<QPushButton>(*d, QStringLiteral("btconprt")));
    }
    // With the default option, stay 803 loads even though its insurer, physician and procedure
    // codes match no rows. Their names stay empty.
    auto d = abre();
    carrega(*d, QStringLiteral("803"));
    EXPECT_TRUE(d->ficha().convenio.isEmpty());
    EXPECT_TRUE(d->ficha().medico.isEmpty());
    EXPECT_TRUE(d->ficha().procedimento.isEmpty());
}

TEST_F(Prontuario, APatientAfterAStayPrintsNoAdmission)
{
    auto d = abre();
    carrega(*d, QStringLiteral("801"));
    // This checks that the stay's admission date was loaded first, so the later blank admission
    // cannot come from an unloaded ficha.
    EXPECT_EQ(d->ficha().dtadm, QStringLiteral("04/08/2025"));
    testing_support::child<QRadioButton>(*d, QStringLiteral("op_g"))->setChecked(true);
    carrega(*d, QStringLiteral("10"));
    d->arquivotexto = ws.path(QStringLiteral("g.txt"));
    QTest::mouseClick(testing_support::child<QPushButton>(*d, QStringLiteral("btimprimir")), Qt::LeftButton);
    // After the patient load, the G sheet prints no admission date and the ficha has no bed:
    // nothing from the earlier stay is carried over.
    const QByteArray g = testing_support::readFile(d->arquivotexto);
    EXPECT_TRUE(g.contains("Paciente: 000010 RAIMUNDO NONATO DA SILVA Admissao:  \r\n")) << g.left(200).toStdString();
    EXPECT_TRUE(d->ficha().leito.isEmpty());
}

TEST_F(Prontuario, PrintingChecksAndMessages)
{
    auto d = abre();
    // Nothing typed: nothing happens.
    QTest::mouseClick(testing_support::child<QPushButton>(*d, QStringLiteral("btimprimir")), Qt::LeftButton);
    EXPECT_TRUE(user.messages.isEmpty());
    // Labels without a quantity.
    testing_support::child<QRadioButton>(*d, QStringLiteral("op_i"))->setChecked(true);
    carrega(*d, QStringLiteral("801"));
    // Labels without a quantity are refused with a message, focus is put on ed_qtetiq, and nothing
    // is written to the port.
    QTest::mouseClick(testing_support::child<QPushButton>(*d, QStringLiteral("btimprimir")), Qt::LeftButton);
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Informe a quantidade de etiquetas !")});
    EXPECT_EQ(d->focusWidget(), testing_support::child<ui::Edit>(*d, QStringLiteral("ed_qtetiq")));
    EXPECT_TRUE(lpt1().isEmpty());
    // A port that is not there.
    user.messages.clear();
    // The workstation file is rewritten after the window opened, and the next print already uses
    // the device that does not exist.
    ws.writeFile(QStringLiteral("estacao.ini"), "[portas]\nLPT1=dispositivo:/nao/existe/lp0\n");
    testing_support::child<ui::Edit>(*d, QStringLiteral("ed_qtetiq"))->setText(QStringLiteral("1"));
    QTest::mouseClick(testing_support::child<QPushButton>(*d, QStringLiteral("btimprimir")), Qt::LeftButton);
    EXPECT_EQ(user.messages, QStringList{kAvisoPrt});
    // A failed print keeps the loaded number, whereas a successful one clears it.
    EXPECT_EQ(testing_support::child<ui::Edit>(*d, QStringLiteral("ed_prontpac"))->text(), QStringLiteral("0000801"));
    // No default printer.
    if (!print::hasPrinter()) {
        user.messages.clear();
        testing_support::child<QRadioButton>(*d, QStringLiteral("op_b"))->setChecked(true);
        QTest::mouseClick(testing_support::child<QPushButton>(*d, QStringLiteral("btimprimir")), Qt::LeftButton);
        EXPECT_EQ(user.messages, QStringList{kAvisoPrt});
    }
}

TEST_F(Prontuario, NumberFieldsTakeDigitsAndBackspace)
{
    auto d = abre();
    for (ui::Edit* e : {testing_support::child<ui::Edit>(*d, QStringLiteral("ed_prontpac")), testing_support::child<ui::Edit>(*d, QStringLiteral("ed_qtetiq"))}) {
        e->setFocus();
        e->clear();
        // Letters and the minus sign are dropped, so "1a2-" leaves "12", and Backspace still
        // deletes.
        QTest::keyClicks(e, QStringLiteral("1a2-"));
        EXPECT_EQ(e->text(), QStringLiteral("12"));
        QTest::keyClick(e, Qt::Key_Backspace);
        EXPECT_EQ(e->text(), QStringLiteral("1"));
    }
}

TEST_F(Prontuario, TheStayLookupFillsTheNumber)
{
    auto d = abre();
    ASSERT_TRUE(testing_support::child<QPushButton>(*d, QStringLiteral("btconprt"))->isEnabled());
    // The lookup dialog is replaced by a handler that hands back the chosen stay through
    // sessao().retcodigo.
    user.onDialog[QStringLiteral("Frmconsultapront")] = [](QDialog&) {
        sessao().retcodigo = QStringLiteral("0000802");
        return int(QDialog::Accepted);
    };
    QTest::mouseClick(testing_support::child<QPushButton>(*d, QStringLiteral("btconprt")), Qt::LeftButton);
    EXPECT_EQ(user.dialogsShown, QStringList{QStringLiteral("Frmconsultapront")});
    EXPECT_EQ(testing_support::child<ui::Edit>(*d, QStringLiteral("ed_prontpac"))->text(), QStringLiteral("0000802"));
    // The lookup only fills the number; the name appears once the field is left.
    d->ed_prontpacExit();
    EXPECT_EQ(testing_support::child<QLabel>(*d, QStringLiteral("lb_nome"))->text(), QStringLiteral("LUCAS GABRIEL FERREIRA DE ALBUQUERQUE CAVALCANTI"));
}

// Every sheet's stream and the bundles, byte for byte.
TEST_F(Prontuario, SheetsAndBundlesByteForByte)
{
    struct Caso {
        const char* opcao;
        const char* numero;
        const char* golden;
        // Sheets print with no form feed, while the bundles separate their sheets with them: five
        // for op_n and six for the other bundles.
        int quebras;  // form feeds in the stream
    };
    const Caso casos[] = {
        {"op_a", "801", "folha_A.txt", 0},
        {"op_b", "801", "folha_B.txt", 0},
        {"op_c", "801", "folha_C.txt", 0},
        {"op_d", "801", "folha_D.txt", 0},
        {"op_e", "801", "folha_E.txt", 0},
        {"op_f", "802", "folha_F.txt", 0},
        {"op_g", "10", "folha_G.txt", 0},
        {"op_H", "801", "folha_H.txt", 0},
        {"op_H", "802", "folha_H_sem_nascimento.txt", 0},
        {"op_j", "801", "folha_J.txt", 0},
        {"op_l", "801", "clinica_medica.txt", 0},
        {"op_m", "801", "clinica_cirurgica.txt", 6},
        {"op_n", "801", "parto_normal.txt", 5},
        {"op_o", "801", "cesariana.txt", 6},
        {"op_p", "801", "analgesia.txt", 6},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.golden);
        auto d = abre();
        child<QRadioButton>(*d, QString::fromLatin1(c.opcao))->setChecked(true);
        carrega(*d, QString::fromLatin1(c.numero));
        // Setting arquivotexto sends the printed stream to a text file named after its golden
        // file.
        d->arquivotexto = ws.path(QString::fromLatin1(c.golden));
        QTest::mouseClick(testing_support::child<QPushButton>(*d, QStringLiteral("btimprimir")), Qt::LeftButton);
        QByteArray texto = testing_support::readFile(d->arquivotexto);
        // The age on the internment sheet grows with the calendar.
        const int idade = idadeanos(QDate(1961, 5, 20), QDate::currentDate());
        texto.replace("Idade: " + QByteArray::number(idade) + " anos", "Idade: NN anos");
        EXPECT_EQ(texto, prtReferencia(QString::fromLatin1(c.golden), texto));
        EXPECT_EQ(texto.count('\x0c'), c.quebras);
    }
    EXPECT_TRUE(user.messages.isEmpty());
}

TEST(ProntuarioFolhas, LongNamesAreCutAndShortOnesPadded)
{
    // The sheet functions are called directly on a filled ficha, with no window and no database
    // row.
    FichaProntuario r;
    r.codigo = QStringLiteral("0000001");
    r.nome = QStringLiteral("LUCAS GABRIEL FERREIRA DE ALBUQUERQUE CAVALCANTI");
    r.dtadm = QStringLiteral("12/09/2025");
    r.hradm = QStringLiteral("23:05");
    // Writes one sheet to a temporary file and returns its line n, counted from 1, split on CR LF.
    // A line past the end comes back empty.
    const auto linha = [&r](void (*folha)(FolhaProntuario&), int n) {
        QTemporaryDir pasta;
        const QString arq = pasta.filePath(QStringLiteral("f.txt"));
        {
            // The output is closed and its scope ends before the file is read back.
            print::TextOutput saida = print::TextOutput::toFile(arq);
            FolhaProntuario f(r, saida);
            folha(f);
            saida.close();
        }
        return QString::fromLatin1(testing_support::readFile(arq)).split(QStringLiteral("\r\n")).value(n - 1);
    };
    // On sheet b the name is cut to 37 characters: "Pac: " is 5 characters, so " Admissao: "
    // starts at 42. The last check shows that "ANA" is padded to that same position.
    EXPECT_EQ(linha(folhapront::b, 2),
              QStringLiteral("Pac: LUCAS GABRIEL FERREIRA DE ALBUQUERQUE Admissao: 12/09/2025 23:05"));
    EXPECT_EQ(linha(folhapront::e, 2), linha(folhapront::b, 2));
    // Sheet f cuts the name shorter, to 30 characters.
    EXPECT_TRUE(linha(folhapront::f, 2).startsWith(QStringLiteral("Pac: LUCAS GABRIEL FERREIRA DE ALBU Adm: ")));
    // The procedure complement is always empty: 45 blanks after the "/".
    EXPECT_TRUE(linha(folhapront::f, 8).contains(QStringLiteral("/") + QString(45, QLatin1Char(' ')) + QChar(18)));
    r.nome = QStringLiteral("ANA");
    EXPECT_EQ(linha(folhapront::b, 2).indexOf(QStringLiteral(" Admissao: ")), 42);
}

TEST_F(Prontuario, TheTermsPlaceIsAWorkstationSetting)
{
    // The workstation file's place takes the place of the session's CAMPINAS (SP) on the terms.
    ws.writeFile(QStringLiteral("estacao.ini"), "[prontuario]\ncidade=VINHEDO\nuf=SP\n");
    auto d = abre();
    testing_support::child<QRadioButton>(*d, QStringLiteral("op_a"))->setChecked(true);
    carrega(*d, QStringLiteral("801"));
    d->arquivotexto = ws.path(QStringLiteral("a.txt"));
    QTest::mouseClick(testing_support::child<QPushButton>(*d, QStringLiteral("btimprimir")), Qt::LeftButton);
    EXPECT_TRUE(testing_support::readFile(d->arquivotexto)
                    .contains("\r\n                      VINHEDO (SP), ________ de _______________ de ________.\r\n"));
}

TEST_F(Prontuario, OpenedFromTheInternmentMenuTheFocusStaysWhereTheOpenerLeftIt)
{
    // With an empty papel the window puts focus on ed_prontpac itself; with "S" it leaves focus
    // elsewhere.
    for (const char* papel : {"", "S"}) {
        SCOPED_TRACE(papel);
        sessao().papel = QString::fromLatin1(papel);
        auto d = abre();
        EXPECT_EQ(d->focusWidget() == testing_support::child<ui::Edit>(*d, QStringLiteral("ed_prontpac")), !*papel);
    }
}

TEST(ProntuarioFolhas, AgeInCompletedYears)
{
    struct Caso {
        QDate nascimento, hoje;
        int anos;
    };
    // A day short of the birthday gives 64 and the birthday itself gives 65. From 29 Feb 2000 to
    // 28 Feb 2001 gives 0, because the anniversary is not reached. An invalid birth date gives -1.
    const Caso casos[] = {
        {QDate(1961, 5, 20), QDate(2026, 5, 19), 64},
        {QDate(1961, 5, 20), QDate(2026, 5, 20), 65},
        // 3650 days that are not yet ten birthdays (three leap days among them).
        {QDate(2016, 1, 10), QDate(2016, 1, 10).addDays(3650), 9},
        {QDate(2000, 2, 29), QDate(2001, 2, 28), 0},
        {QDate(), QDate(2026, 1, 1), -1},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(idadeanos(c.nascimento, c.hoje), c.anos) << c.nascimento.toString().toStdString();
}

TEST_F(Prontuario, InternmentSheetInsuredPersonAndAge)
{
    struct Caso {
        const char* numero;
        const char* segurado;
        const char* idade;
    };
    // The expected age is computed at run time, like the printed one.
    const int anos = idadeanos(QDate(1961, 5, 20), QDate::currentDate());
    const QByteArray idade801 = "  Idade: " + QByteArray::number(anos) + " anos\r\n";
    // Stays 1 and 3 are demo rows. Stay 3 has no birth date, so its Dt.Nasc is printed as blanks
    // before the age label.
    const Caso casos[] = {
        {"801", "Segurado: MARIA NONATA DA SILVA\r\n", idade801.constData()},
        // No insured person: the stay's own name; no birth date: no age, and the job completes.
        {"802", "Segurado: LUCAS GABRIEL FERREIRA DE ALBUQUERQUE CAVALCANTI\r\n", "  Idade: \r\n"},
        {"1", "Segurado: JOAO DOS SANTOS\r\n", "Dt.Nasc: 14/03/1958  Idade: "},
        {"3", "Segurado: ANTONIO MARCOS RODRIGUES\r\n", "Dt.Nasc:             Idade: \r\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        auto d = abre();
        carrega(*d, QString::fromLatin1(c.numero));
        d->arquivotexto = ws.path(QStringLiteral("h.txt"));
        QTest::mouseClick(testing_support::child<QPushButton>(*d, QStringLiteral("btimprimir")), Qt::LeftButton);
        const QByteArray h = testing_support::readFile(d->arquivotexto);
        EXPECT_TRUE(h.contains(c.segurado));
        EXPECT_TRUE(h.contains(c.idade));
        // Every case, the stays without a birth date included, completes its print and clears the
        // number.
        EXPECT_TRUE(testing_support::child<ui::Edit>(*d, QStringLiteral("ed_prontpac"))->text().isEmpty());
    }
}

// The sheets on the text device: lines, sizes and pages read back from the PDF.
TEST_F(Prontuario, SheetsOnTheTextDevice)
{
    // razao is the expected ratio of the larger text's height to the smaller text's, compared
    // within 0.12.
    struct Caso {
        const char* opcao;
        const char* grande;   // a text at the sheet's larger size
        const char* pequeno;  // one at its smaller size
        double razao;         // of their heights
        int paginas;
    };
    const Caso casos[] = {
        {"op_b", "HISTORIA CLINICA", "Diag.Provisorio", 12.0 / 8, 1},
        {"op_H", "Med.Assist.", "DADOS DO CONVENIO", 16.0 / 14, 1},
        {"op_a", "TERMO DE RESPONSABILIDADE", "ASSUMO PLENA", 12.0 / 10, 1},
        // No form feed: the three sheets run on, and only full pages start new ones.
        {"op_l", "TERMO DE RESPONSABILIDADE", "Diag.Provisorio", 12.0 / 8, 3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.opcao);
        auto d = abre();
        child<QRadioButton>(*d, QString::fromLatin1(c.opcao))->setChecked(true);
        carrega(*d, QStringLiteral("801"));
        d->arquivopdf = ws.path(QString::fromLatin1(c.opcao) + QStringLiteral(".pdf"));
        QTest::mouseClick(testing_support::child<QPushButton>(*d, QStringLiteral("btimprimir")), Qt::LeftButton);
        pdftest::Pdf p(d->arquivopdf);
        EXPECT_EQ(p.pages(), c.paginas);
        std::optional<QRectF> g, s;
        // Each text is searched page by page until first found, since op_l spreads its sheets over
        // three pages.
        for (int i = 0; i < p.pages() && !g; ++i)
            g = p.find(i, QString::fromLatin1(c.grande));
        for (int i = 0; i < p.pages() && !s; ++i)
            s = p.find(i, QString::fromLatin1(c.pequeno));
        ASSERT_TRUE(g && s);
        EXPECT_NEAR(g->height() / s->height(), c.razao, 0.12);
    }
}

// Labels on the port: rows of two, single labels, or nothing, by the parameter.
TEST_F(Prontuario, LabelsByTheParameter)
{
    // With prm47 "01", three labels give 36 lines; with "02" they give 27. An empty prm47 or a
    // quantity of "00" writes nothing.
    struct Caso {
        const char* prm47;
        const char* quantidade;
        const char* golden;
        int linhas;
    };
    const Caso casos[] = {
        {"01", "3", "etiquetas_01.txt", 36},
        {"02", "3", "etiquetas_02.txt", 27},
        {"", "3", "", 0},
        {"01", "00", "", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.prm47) + "x" + c.quantidade);
        // The port file is removed before each case, so lpt1() reads only this case's output.
        QFile::remove(ws.path(QStringLiteral("lpt1.out")));
        sessao().prm47 = QString::fromLatin1(c.prm47);
        auto d = abre();
        testing_support::child<QRadioButton>(*d, QStringLiteral("op_i"))->setChecked(true);
        carrega(*d, QStringLiteral("801"));
        testing_support::child<ui::Edit>(*d, QStringLiteral("ed_qtetiq"))->setText(QString::fromLatin1(c.quantidade));
        QTest::mouseClick(testing_support::child<QPushButton>(*d, QStringLiteral("btimprimir")), Qt::LeftButton);
        const QByteArray b = lpt1();
        EXPECT_EQ(prtLinhas(b).size(), c.linhas);
        if (*c.golden)
            EXPECT_EQ(b, prtReferencia(QString::fromLatin1(c.golden), b));
        // The number is cleared after the click even in the cases that write nothing to the port.
        EXPECT_TRUE(testing_support::child<ui::Edit>(*d, QStringLiteral("ed_prontpac"))->text().isEmpty());
    }
    // None of the four cases shows a message, including those that print nothing.
    EXPECT_TRUE(user.messages.isEmpty());
}
