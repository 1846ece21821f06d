// "Imagens Capturadas" over the live capture window: opening with or without every image ticked, the
// ticks kept in the capture's marks, removal, the store, the report, recovery, export, prints and
// the enlarged view.
#include "foundation/janelas.h"
#include "support/script.h"
#include "foundation/temas.h"
#include "imaging/arquivosimagem.h"
#include "imaging/capturavideograbber.h"
#include "imaging/registro.h"
#include "laudofixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

using testing_support::child;

// Fixture that builds a capture window with the patient, requisition, exam, physician, date and
// hour already filled, so that storing and printing from the dialog have a full header to write.
class ImagensCapturadas : public laudoteste::Base {
protected:
    void SetUp() override
    {
        // The base setup runs before the window registrations and before the capture window that
        // depends on them is built.
        Base::SetUp();
        registrajanelasimagem();
        // The fixture owns the capture window, so it is destroyed when each test ends.
        cap = std::make_unique<Tcapturavideograbber>();
        // These values come back in the stored header row: "000003" as img_mat, "0001" as
        // img_medico, "14/06/2021" as the date 2021-06-14 and "10:15" as img_hora.
        testing_support::child<QLineEdit>(*cap, QStringLiteral("ed_mat"))->setText(QStringLiteral("000003"));
        testing_support::child<QLineEdit>(*cap, QStringLiteral("ed_req"))->setText(laudoteste::kReq);
        testing_support::child<QLineEdit>(*cap, QStringLiteral("ed_ex"))->setText(laudoteste::kExm);
        testing_support::child<QLineEdit>(*cap, QStringLiteral("ed_exame"))->setText(QStringLiteral("VIDEOENDOSCOPIA DIGESTIVA ALTA"));
        testing_support::child<QLineEdit>(*cap, QStringLiteral("ed_pac"))->setText(QStringLiteral("Rq: 000001 ANA BEATRIZ OLIVEIRA LIMA"));
        testing_support::child<QLineEdit>(*cap, QStringLiteral("ed_medico"))->setText(QStringLiteral("0001"));
        testing_support::child<QLineEdit>(*cap, QStringLiteral("ed_data"))->setText(QStringLiteral("14/06/2021"));
        testing_support::child<QLineEdit>(*cap, QStringLiteral("ed_hora"))->setText(QStringLiteral("10:15"));
    }
    // Fills the first n capture places, where place i sits at index i - 1, with a JPEG in that
    // place's colour, so a stored picture can be traced back to its old place by its bytes. Places
    // after n are left as they were.
    void quadros(int n)
    {
        for (int i = 1; i <= n; ++i)
            cap->imagens[i - 1] = laudoteste::jpegcor(laudoteste::corlugar(i));
    }
    // Presses "&Imagens Capturadas" and lets `passo` drive the window once it is on screen.
    void abre(bool fica, const std::function<void(QDialog&)>& passo)
    {
        // "op_fica" decides whether the window opens with every captured picture already ticked.
        testing_support::child<QCheckBox>(*cap, QStringLiteral("op_fica"))->setChecked(fica);
        // The handler is keyed by the dialog's class name. It runs inside the click below while
        // `passo` is still alive, and it returns Accepted as the dialog's result.
        user.onDialog[QStringLiteral("Tfrmimagenscapturadas")] = [&](QDialog& d) {
            // The dialog is shown first, so the steps act on a window that is on screen, as the
            // minimise, restore and activation steps need.
            d.show();
            passo(d);
            return int(QDialog::Accepted);
        };
        // A failed assertion returns from `abre` before the click, so `passo` never runs against a
        // disabled button.
        ASSERT_TRUE(testing_support::child<QPushButton>(*cap, QStringLiteral("Button3"))->isEnabled());
        testing_support::child<QPushButton>(*cap, QStringLiteral("Button3"))->click();
    }
    // Each checkbox name is a prefix followed by the place number, so "op_ld" and 3 give "op_ld3".
    static QCheckBox* tick(QDialog& d, const char* tipo, int n)
    {
        return child<QCheckBox>(d, QString::fromLatin1(tipo) + QString::number(n));
    }
    // What the system delivers for a double click: a click, then the double click and its release.
    static void duploclique(QWidget* w)
    {
        QTest::mouseClick(w, Qt::LeftButton);
        QTest::mouseDClick(w, Qt::LeftButton);
        QTest::mouseRelease(w, Qt::LeftButton);
    }
    // Joins the two counters as "included/report", for example "04/02" for four pictures in the
    // exam and two of them in the report.
    static QString contadores(QDialog& d)
    {
        return child<QLabel>(d, QStringLiteral("lb_qtde"))->text() + QLatin1Char('/') +
               child<QLabel>(d, QStringLiteral("lb_qtdelaudo"))->text();
    }
    std::unique_ptr<Tcapturavideograbber> cap;
};

TEST_F(ImagensCapturadas, AbreComOuSemTodasMarcadas)
{
    // Both modes run on one fixture, so the capture's marks are cleared before each pass and the
    // second pass starts without the first one's ticks.
    for (bool fica : {false, true}) {
        quadros(5);
        cap->exameimagem.fill(QString());
        cap->laudoimagem.fill(QString());
        abre(fica, [&](QDialog& d) {
            EXPECT_EQ(contadores(d), fica ? QStringLiteral("05/05") : QStringLiteral("00/00"));
            // Place 6 lies beyond the five frames, so it stays unticked even when every picture
            // opens ticked.
            for (int n = 1; n <= 6; ++n) {
                EXPECT_EQ(tick(d, "op_in", n)->isChecked(), fica && n <= 5) << n;
                EXPECT_EQ(tick(d, "op_ld", n)->isChecked(), fica && n <= 5) << n;
            }
            // Index 4 is place 5. Its report mark in the capture is "S" only when the window
            // opened with everything ticked.
            EXPECT_EQ(cap->laudoimagem[4], fica ? QStringLiteral("S") : QString());
        });
    }
}

TEST_F(ImagensCapturadas, TicksApagarEGravar)
{
    quadros(6);
    abre(false, [&](QDialog& d) {
        // "laudo" without "Incluir" stays off.
        tick(d, "op_ld", 1)->click();
        // A report tick needs the "Incluir" tick first, so clicking it alone leaves it unchecked.
        EXPECT_FALSE(tick(d, "op_ld", 1)->isChecked());
        // A click on a picture ticks both; every place but 2 and 3 enters the exam; 1 and 5 the report.
        for (int n : {1, 4, 5, 6})
            QTest::mouseClick(child<QLabel>(d, QStringLiteral("Image") + QString::number(n)), Qt::LeftButton);
        // The clicks on the pictures ticked both boxes, so these two clicks take places 4 and 6
        // back out of the report. That leaves 4 included and 2 in the report.
        for (int n : {4, 6})
            tick(d, "op_ld", n)->click();
        EXPECT_EQ(contadores(d), QStringLiteral("04/02"));
        // Index 3 is place 4: it keeps its exam mark and loses its report mark.
        EXPECT_EQ(cap->exameimagem[3], QStringLiteral("S"));
        EXPECT_EQ(cap->laudoimagem[3], QString());
        // "&Editar Laudo" before the first store.
        child<QPushButton>(d, QStringLiteral("BitBtn1"))->click();
        // Storing packs the kept places to the front. Place 4 then holds former place 6, which is
        // ticked, and place 5 is left empty and unticked, while the counters stay the same.
        child<QPushButton>(d, QStringLiteral("btgravar"))->click();
        EXPECT_EQ(contadores(d), QStringLiteral("04/02"));
        EXPECT_TRUE(tick(d, "op_in", 4)->isChecked());
        EXPECT_FALSE(tick(d, "op_in", 5)->isChecked());
        // Pressed again after the store, the button opens the report editor, which is checked
        // through dialogsShown below.
        child<QPushButton>(d, QStringLiteral("BitBtn1"))->click();
    });
    EXPECT_EQ(user.messages, (QStringList{QStringLiteral("Antes de Fazer o laudo, deverá clicar em gravar  "),
                                          QString::fromUtf8(MSG_IMAGENS_GRAVADAS)}));
    EXPECT_TRUE(user.dialogsShown.contains(QStringLiteral("Tfrmlaudoexamevideo")));
    // Former places 1, 4, 5, 6 in places 1 to 4, with their report marks.
    const ImagensGravadas g = leimagens({laudoteste::kReq, laudoteste::kExm});
    ASSERT_TRUE(g.existe);
    // The report list gives each place as two digits followed by '-'. Former places 1 and 5 are
    // now places 1 and 3, which gives "01-03-".
    EXPECT_EQ(g.laudo, QStringLiteral("01-03-"));
    const int antes[] = {1, 4, 5, 6};
    // `antes[i]` is the old place whose bytes must now sit in place i + 1.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(g.imagens[i], cap->imagens[antes[i] - 1]) << i;
    EXPECT_TRUE(g.imagens[4].isEmpty());
    const QVariantMap linha = testing_support::firstRow(
        DM().bdqhm(),
        QStringLiteral("select img_mat, img_data, img_hora, img_medico, img_usuario, img_laudo from cdimagemvideo "
                       "where img_requisicao = :r and img_exame = :e"),
        {{QStringLiteral("r"), laudoteste::kReq}, {QStringLiteral("e"), laudoteste::kExm}});
    // A first store inserts the rows under user "000".
    const std::pair<const char*, QVariant> colunas[] = {
        {"img_mat", QStringLiteral("000003")},  {"img_data", QDate(2021, 6, 14)},
        {"img_hora", QStringLiteral("10:15")},  {"img_medico", QStringLiteral("0001")},
        {"img_usuario", QStringLiteral("000")}, {"img_laudo", QStringLiteral("01-03-")},
    };
    // Both sides are compared as strings, so the stored date and the QDate(2021, 6, 14) expected
    // here meet in the same text form.
    for (const auto& [coluna, valor] : colunas)
        EXPECT_EQ(linha.value(QString::fromLatin1(coluna)).toString(), valor.toString()) << coluna;
}

// The main database refuses the commit: "&Gravar" stores neither row nor the exam line's physician,
// over no record and over a stored one, and says so; pressed again once the refusal ends, it stores all.
TEST_F(ImagensCapturadas, GravarRecusadoNaoGravaEmNenhumaBase)
{
    // Takes the database as a parameter, so one query reads both the header base (bdqhm) and the
    // image base (bdqhmimg).
    const auto linha = [](const QSqlDatabase& b) {
        return testing_support::firstRow(
            b, QStringLiteral("select * from cdimagemvideo where img_requisicao = :r and img_exame = :e"),
            {{QStringLiteral("r"), laudoteste::kReq}, {QStringLiteral("e"), laudoteste::kExm}});
    };
    const auto medicolaudo = [] {
        return db::scalar(DM().bdqhm(), QStringLiteral("select mex_medicolaudo from cdmvmex where mex_requisicao = "
                                                       "'000001' and mex_exame = '0010'"))
            .toString();
    };
    // The first pass has no record at all. The second stores a differing record first, so an
    // untouched row can be told apart from a rewritten one.
    for (bool gravado : {false, true}) {
        SCOPED_TRACE(gravado ? "sobre um registro" : "sem registro");
        // The refusal is lifted while the state is prepared, so the deletes and updates below are
        // committed.
        recusaconfirmacao(false);
        for (const QSqlDatabase& b : {DM().bdqhm(), DM().bdqhmimg()})
            db::execute(b, QStringLiteral("delete from cdimagemvideo"));
        db::execute(DM().bdqhm(), QStringLiteral("update cdmvmex set mex_medicolaudo = null where mex_registro = 20"));
        if (gravado)
            gravaexame({1, 2, 4}, {1}, QStringLiteral("0002"));
        // Both rows and the physician are read before the refused store, to be compared with what
        // is there after it.
        const QVariantMap cabecalho = linha(DM().bdqhm()), imagens = linha(DM().bdqhmimg());
        const QString medico = medicolaudo();
        quadros(3);
        cap->exameimagem.fill(QString());
        cap->laudoimagem.fill(QString());
        user.messages.clear();
        // The refusal is turned on only after the snapshots, so it hits just the first "&Gravar".
        recusaconfirmacao(true);
        abre(true, [&](QDialog& d) {
            auto* gravar = child<QPushButton>(d, QStringLiteral("btgravar"));
            gravar->click();
            // A failed ASSERT here leaves only the lambda. The dialog handler still returns
            // Accepted.
            ASSERT_EQ(linha(DM().bdqhmimg()), imagens);
            ASSERT_EQ(linha(DM().bdqhm()), cabecalho);
            ASSERT_EQ(medicolaudo(), medico);
            recusaconfirmacao(false);
            gravar->click();
        });
        EXPECT_EQ(user.messages,
                  (QStringList{QString::fromUtf8(MSG_IMAGENS_NAO_GRAVADAS), QString::fromUtf8(MSG_IMAGENS_GRAVADAS)}));
        const ImagensGravadas g = leimagens({laudoteste::kReq, laudoteste::kExm});
        ASSERT_TRUE(g.existe);
        EXPECT_EQ(g.laudo, QStringLiteral("01-02-03-"));
        // Places 4 onward come back empty even over the record that had a picture in place 4, so a
        // store replaces the earlier pictures and does not merge with them.
        for (int n = 1; n <= QTD_IMAGENS; ++n)
            EXPECT_EQ(g.imagens[n - 1], n <= 3 ? cap->imagens[n - 1] : QByteArray()) << n;
        EXPECT_EQ(linha(DM().bdqhm()).value(QStringLiteral("img_laudo")).toString(), QStringLiteral("01-02-03-"));
        // After the store the exam line carries the physician from the capture's "ed_medico",
        // which is "0001".
        EXPECT_EQ(medicolaudo(), QStringLiteral("0001"));
    }
}

TEST_F(ImagensCapturadas, ApagarDesceOsSeguintes)
{
    quadros(5);
    abre(true, [&](QDialog& d) {
        // All five places opened ticked; taking place 4 out of the report leaves counters of
        // 05/04.
        tick(d, "op_ld", 4)->click();  // place 4 leaves the report
        // Removing place 3 moves places 4 and 5 down to 3 and 4, each keeping its report tick. The
        // counters become 04/03, and the last place is left empty and unticked.
        tick(d, "op_ap", 3)->click();
        EXPECT_EQ(contadores(d), QStringLiteral("04/03"));
        EXPECT_FALSE(tick(d, "op_ld", 3)->isChecked());  // former place 4
        EXPECT_TRUE(tick(d, "op_ld", 4)->isChecked());   // former place 5
        EXPECT_FALSE(tick(d, "op_in", 5)->isChecked());
        EXPECT_FALSE(tick(d, "op_ap", 3)->isChecked());
        EXPECT_TRUE(child<QLabel>(d, QStringLiteral("Image5"))->pixmap().isNull());
    });
}

TEST_F(ImagensCapturadas, MensagensDeGravarAmpliarEExportar)
{
    quadros(2);
    // With no hour, "&Gravar" says "Informe a hora" and writes no header, as the check on
    // temcabecalho shows.
    testing_support::child<QLineEdit>(*cap, QStringLiteral("ed_hora"))->clear();
    abre(true, [&](QDialog& d) {
        child<QPushButton>(d, QStringLiteral("btgravar"))->click();
        // A double click on the empty place 3 says "Selecione a imagem". The one on place 2 opens
        // the enlarged view, "Tfrmimagenscapturadasmaior".
        duploclique(child<QLabel>(d, QStringLiteral("Image3")));
        duploclique(child<QLabel>(d, QStringLiteral("Image2")));
        // The double click's first click unticked place 2 (both were on); the second click did not. The
        // click on empty place 3 set its exam mark (the store keeps an empty place), not its report mark.
        EXPECT_FALSE(tick(d, "op_in", 2)->isChecked());
        EXPECT_EQ(contadores(d), QStringLiteral("02/01"));
        // The export writes a file for each place that holds a picture, even place 2 after it was
        // unticked, and none for the empty place 3.
        child<QPushButton>(d, QStringLiteral("BitBtn4"))->click();
    });
    EXPECT_EQ(user.messages, (QStringList{QStringLiteral("Informe a hora"), QStringLiteral("Selecione a imagem"),
                                          QStringLiteral("Imagens foram gravadas na pasta ")}));
    EXPECT_TRUE(user.dialogsShown.contains(QStringLiteral("Tfrmimagenscapturadasmaior")));
    EXPECT_FALSE(temcabecalho({laudoteste::kReq, laudoteste::kExm}));
    for (int n : {1, 2})
        EXPECT_TRUE(QFile::exists(ws.path(arquivoexportado(n, laudoteste::kExm)))) << n;
    EXPECT_FALSE(QFile::exists(ws.path(arquivoexportado(3, laudoteste::kExm))));
}

// A place whose export file cannot be written (a folder stands in its way) is told, never reported as
// written with the others.
TEST_F(ImagensCapturadas, ExportarQueFalhaNaoDizQueGravou)
{
    quadros(3);
    // A folder made at place 2's export path stops that file from being written.
    ASSERT_TRUE(QDir().mkpath(ws.path(arquivoexportado(2, laudoteste::kExm))));
    abre(true, [&](QDialog& d) { child<QPushButton>(d, QStringLiteral("BitBtn4"))->click(); });
    // Exactly one message comes back. It names place 2's file and not place 1's, and the files for
    // places 1 and 3 are still written, so the export goes on past the failed place.
    ASSERT_EQ(user.messages.size(), 1);
    EXPECT_NE(user.messages[0], QStringLiteral("Imagens foram gravadas na pasta "));
    EXPECT_TRUE(user.messages[0].contains(arquivoexportado(2, laudoteste::kExm))) << user.messages[0].toStdString();
    EXPECT_FALSE(user.messages[0].contains(arquivoexportado(1, laudoteste::kExm)));
    for (int n : {1, 3})
        EXPECT_TRUE(QFile::exists(ws.path(arquivoexportado(n, laudoteste::kExm)))) << n;
}

// Minimised and restored from the task bar, or left for another program and back, the window keeps the
// user's removals and ticks: "&Gravar" stores what is on screen, not the capture's frames again.
TEST_F(ImagensCapturadas, RestaurarMantemRemocoesEMarcas)
{
    quadros(5);
    abre(false, [&](QDialog& d) {
        // All four clicked places are included and in the report, and place 3 stays empty of
        // ticks.
        for (int n : {1, 2, 4, 5})
            QTest::mouseClick(child<QLabel>(d, QStringLiteral("Image") + QString::number(n)), Qt::LeftButton);
        tick(d, "op_ld", 2)->click();  // place 2 leaves the report
        // Removing the unticked place 3 moves places 4 and 5 down to 3 and 4. The ticks end up in
        // places 1 to 4, with places 1, 3 and 4 in the report.
        tick(d, "op_ap", 3)->click();  // place 3 removed
        // Minimising and restoring, then deactivating and activating again, are the window events
        // that must not reload the capture's frames over the user's edits.
        d.setWindowState(Qt::WindowMinimized);
        d.setWindowState(Qt::WindowNoState);
        QApplication::setActiveWindow(nullptr);
        QApplication::setActiveWindow(&d);
        EXPECT_EQ(contadores(d), QStringLiteral("04/03"));
        EXPECT_FALSE(tick(d, "op_ld", 2)->isChecked());
        EXPECT_TRUE(child<QLabel>(d, QStringLiteral("Image5"))->pixmap().isNull());
        child<QPushButton>(d, QStringLiteral("btgravar"))->click();
    });
    EXPECT_EQ(user.messages, QStringList{QString::fromUtf8(MSG_IMAGENS_GRAVADAS)});
    const ImagensGravadas g = leimagens({laudoteste::kReq, laudoteste::kExm});
    const int antes[] = {1, 2, 4, 5};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(g.imagens[i], cap->imagens[antes[i] - 1]) << i;
    EXPECT_TRUE(g.imagens[4].isEmpty());
    // Former places 1, 4 and 5 are now places 1, 3 and 4, which gives "01-03-04-".
    EXPECT_EQ(g.laudo, QStringLiteral("01-03-04-"));
}

TEST_F(ImagensCapturadas, RecuperarSoComSim)
{
    // Three places are stored in the recovery store with their own colours. The capture then takes
    // place 1 through quadros(1).
    for (int n : {1, 2, 3})
        ASSERT_TRUE(gravaquadro(laudoteste::kReq, laudoteste::kExm, n, laudoteste::jpegcor(laudoteste::corlugar(n))));
    quadros(1);
    // The answers are used in order: "no" for the first recovery question and "yes" for the
    // second.
    user.answers = {false, true};
    abre(false, [&](QDialog& d) {
        child<QPushButton>(d, QStringLiteral("SpeedButton1"))->click();
        // With "no" nothing is recovered and the counters stay 00/00.
        EXPECT_EQ(contadores(d), QStringLiteral("00/00"));
        child<QPushButton>(d, QStringLiteral("SpeedButton1"))->click();
        // With "yes" places 2 and 3 come back ticked for the exam and the report. Place 1 keeps
        // the capture's own frame and stays unticked, and place 4 stays empty.
        EXPECT_EQ(contadores(d), QStringLiteral("02/02"));  // place 1 holds an image already
        EXPECT_FALSE(tick(d, "op_in", 1)->isChecked());
        EXPECT_TRUE(tick(d, "op_ld", 3)->isChecked());
        EXPECT_TRUE(child<QLabel>(d, QStringLiteral("Image4"))->pixmap().isNull());
    });
    EXPECT_EQ(user.questions.size(), 2);
    EXPECT_EQ(user.questions.value(0),
              QStringLiteral("Confirma a recuperação das imagens que estão na pasta deste micro ?"));
}

TEST_F(ImagensCapturadas, Imp1MostraO02AcimaDeQuatro)
{
    QStringList abertas;
    // Each layout's handler records its object name with the requisition and exam it was given, so
    // both the order and the key of the prints are checked.
    for (const char* classe : {"Tfrmimpressaolaudovideo01", "Tfrmimpressaolaudovideo02"})
        user.onDialog[QString::fromLatin1(classe)] = [&abertas](QDialog& j) {
            abertas << j.objectName() + QLatin1Char(':') + child<QLineEdit>(j, QStringLiteral("ed_req"))->text() +
                           QLatin1Char('/') + child<QLineEdit>(j, QStringLiteral("ed_exm"))->text();
            return int(QDialog::Accepted);
        };
    // All pictures open ticked. With four of them only layout 01 is opened; with five, layout 02
    // follows it.
    for (int qtd : {4, 5}) {
        quadros(qtd);
        abertas.clear();
        abre(true, [&](QDialog& d) { child<QPushButton>(d, QStringLiteral("BitBtn2"))->click(); });
        QStringList esperadas{QStringLiteral("Tfrmimpressaolaudovideo01:000001/0010")};
        if (qtd == 5)
            esperadas << QStringLiteral("Tfrmimpressaolaudovideo02:000001/0010");
        EXPECT_EQ(abertas, esperadas) << qtd;
    }
}

TEST_F(ImagensCapturadas, Imp4PaginasDoRegistro)
{
    // The record has six pictures, with places 1, 3, 7 and 13 in the report.
    gravaexame({1, 2, 3, 7, 8, 13}, {1, 3, 7, 13});
    QStringList paginas;
    user.onDialog[QStringLiteral("Tfrmimpressaolaudovideous")] = [&paginas](QDialog&) {
        // The return slot is read at each opening, so the list shows which page each print was
        // given.
        paginas << sessao().retcodigo;
        return int(QDialog::Accepted);
    };
    // "temlaudo" is put there first, so the test sees that each page code replaces it.
    sessao().retcodigo = QStringLiteral("temlaudo");
    abre(false, [&](QDialog& d) { child<QPushButton>(d, QStringLiteral("BitBtn7"))->click(); });
    EXPECT_EQ(paginas, (QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")}));
}

}  // namespace

namespace {

TEST_F(ImagensCapturadas, SairVoltaAoTemaDaAbertura)
{
    // Theme 1 is applied so that the one in force at opening differs from the empty theme used
    // while the window is open.
    const QString tema = temas::nomes().value(1);
    ASSERT_FALSE(tema.isEmpty());
    temas::aplica(tema);
    quadros(2);
    abre(false, [&](QDialog& d) {
        // Without a theme while open; a mode word in the return slot does not choose the theme after.
        EXPECT_EQ(temas::atual(), QString());
        // A mode word is left in the return slot before "btsair", to show that it does not decide
        // the theme restored on exit.
        sessao().retcodigo = QStringLiteral("temlaudo");
        child<QPushButton>(d, QStringLiteral("btsair"))->click();
    });
    EXPECT_EQ(temas::atual(), tema);
    // Going back to no theme keeps the applied theme from reaching the tests that follow.
    temas::aplica(QString());
}

}  // namespace
