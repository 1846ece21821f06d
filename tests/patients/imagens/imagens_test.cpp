// The patient's photo and pictures and the scanned-records viewer on the demo databases, driven as
// the staff drive them: files chosen in the folder and file lists, rows and bytes read back.
#include "patients/imagens/regras/imagens.h"
#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "patients/documentos/registrodocumentos.h"
#include "patients/imagens/seletorimagem.h"
#include "patients/registro.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"
#include "platform/ui/edit.h"
#include "support/databases.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

using testing_support::child;
using testing_support::ScriptedUser;
using testing_support::TestWorkspace;

namespace {

// Formats the current date moved by `dias` days with the same `text::dateText` the windows use, so
// grid cells and memo lines compare as text; for example, `hoje(-30)` is the date thirty days back
// and `hoje()` is today.
QString hoje(int dias = 0) { return text::dateText(QDate::currentDate().addDays(dias)); }

// Encodes a 40x30 image of one solid colour in the given format, so the test folder holds real
// JPEG and PNG files. The encoder decides the exact bytes, so tests that need them read the
// written file back instead of relying on this value.
QByteArray figura(const char* formato, const QColor& cor)
{
    QImage i(40, 30, QImage::Format_RGB32);
    i.fill(cor);
    QByteArray r;
    // The buffer writes straight into `r` and must be opened for writing before `save`, or nothing
    // is written.
    QBuffer b(&r);
    b.open(QIODevice::WriteOnly);
    i.save(&b, formato);
    return r;
}

// Goes down the folder list from the root to `pasta`, a click on each folder as the user does.
void entrapasta(QDialog& j, const QString& pasta)
{
    // Clicking item 0 first restarts the walk at the top of the list, so the result does not
    // depend on the folder the list was left in.
    auto* pastas = child<QListWidget>(j, QStringLiteral("DirectoryListBox1"));
    QTest::mouseClick(pastas->viewport(), Qt::LeftButton, {}, pastas->visualItemRect(pastas->item(0)).center());
    // `cleanPath` removes doubled separators and "." parts, and `SkipEmptyParts` drops the empty
    // piece a leading slash gives, so each remaining part is one folder to click.
    const QStringList partes = QDir::cleanPath(pasta).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& p : partes) {
        // Subfolders are matched as their name with two leading spaces, exactly as the list shows
        // them. More than one match, or none, fails the test, and the ASSERT returns from this
        // helper only, not from the test.
        const auto achados = pastas->findItems(QStringLiteral("  ") + p, Qt::MatchExactly);
        ASSERT_EQ(achados.size(), 1) << p.toStdString();
        // The list is scrolled first because `visualItemRect` of an item outside the viewport lies
        // outside it, and the click would miss.
        pastas->scrollToItem(achados.first());
        // Each click opens that folder and refills the list with its subfolders, so the next part
        // can be found.
        QTest::mouseClick(pastas->viewport(), Qt::LeftButton, {}, pastas->visualItemRect(achados.first()).center());
    }
}

// Keeps list order, so comparing the result checks the order of the files as well as their names.
QStringList nomes(const QListWidget* l)
{
    QStringList r;
    for (int i = 0; i < l->count(); ++i)
        r << l->item(i)->text();
    return r;
}

void duplo(QListWidget* l, const QString& nome)
{
    // The name must appear exactly once; otherwise the ASSERT fails and returns from this helper
    // without clicking anything.
    const auto achados = l->findItems(nome, Qt::MatchExactly);
    ASSERT_EQ(achados.size(), 1) << nome.toStdString();
    // The item is made current before the clicks, so both the selection and the double-click reach
    // the widget on the same file.
    l->setCurrentItem(achados.first());
    const QPoint p = l->visualItemRect(achados.first()).center();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, p);
}

void duplo(QTableWidget* g, int linha)
{
    // Clicks the cell in column 0 of `linha`; that row must exist, or `item` returns null and the
    // rectangle is meaningless.
    const QPoint p = g->visualItemRect(g->item(linha, 0)).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, p);
}

// A cell without an item gives an empty string, so the result always has exactly `rowCount`
// entries, and an empty cell can be told from a missing row.
QStringList coluna(const QTableWidget* g, int c)
{
    QStringList r;
    for (int i = 0; i < g->rowCount(); ++i)
        r << (g->item(i, c) ? g->item(i, c)->text() : QString());
    return r;
}

void digita(QWidget* campo, const QString& texto)
{
    // With focus set and a line edit's whole text selected, the single Backspace clears the old
    // value. In other widgets it removes only the character before the cursor.
    campo->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(campo))
        e->selectAll();
    QTest::keyClick(campo, Qt::Key_Backspace);
    testing_support::typeText(campo, texto);
    // Tab moves the focus out, so checks that run when the field is left fire here;
    // AnHourLeftEmptyIsWrong expects its message right after this call.
    QTest::keyClick(campo, Qt::Key_Tab);
}

void clica(QDialog& j, const char* nome) { child<QPushButton>(j, QString::fromLatin1(nome))->click(); }

}  // namespace

// Each test gets its own workspace with the demo databases, the window registrations, a session
// for user ADM dated today, and a fotos folder holding a red JPEG, a blue PNG and a text file
// named .jpg.
class Imagens : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The databases are created inside this test's workspace directory, so every test starts
        // from the same demo rows. The tests below count three cdimagem rows for patient 000001,
        // one of them a photo.
        TDM::cria(ws.dir());
        registrajanelaspacientes();
        registrajanelasdocumentos();
        // The session is reset before its fields are set, so a value such as `retcodigo` from an
        // earlier test cannot carry over.
        sessao() = Sessao();
        sessao().uscodigo = QStringLiteral("ADM");
        sessao().datasis = hoje();
        QDir().mkpath(ws.path(QStringLiteral("fotos")));
        ws.writeFile(QStringLiteral("fotos/rosto.jpg"), figura("JPG", Qt::red));
        ws.writeFile(QStringLiteral("fotos/exame.png"), figura("PNG", Qt::blue));
        // The file has a .jpg name but does not hold an image, so it appears in the file list and
        // its save must end with the not-registered message.
        ws.writeFile(QStringLiteral("fotos/corrompida.jpg"), QByteArray("nao e uma imagem"));
    }
    void TearDown() override
    {
        // Digitalizados registers this window, so it is removed after every test; otherwise it
        // would still be registered for the next test.
        desregistrajanela(QStringLiteral("Tfrmemissaoconta"));
        TDM::destroi();
    }

    // Opens a window by class name and drives it while shown.
    void abre(const QString& classe, const std::function<void(QDialog&)>& usa,
              const std::function<void(QDialog&)>& prepara = {})
    {
        // `prepara` runs on the new dialog first. The driving handler is then registered under the
        // dialog's objectName, so `user` runs it when that dialog is shown. The handler makes the
        // dialog the active window so keys and focus go to it, and it returns the dialog's result.
        std::optional<int> r = executajanela(classe, [&](QDialog& d) {
            if (prepara)
                prepara(d);
            user.onDialog[d.objectName()] = [&](QDialog& j) {
                QApplication::setActiveWindow(&j);
                usa(j);
                return j.result();
            };
        });
        // An empty result means the window did not run; the test fails with its class name.
        ASSERT_TRUE(r.has_value()) << classe.toStdString();
    }
    // The patient search answers with `mat`.
    void pesquisa(const QString& mat)
    {
        // Registers a bare dialog under the search window's name, so the windows that open the
        // search get this one.
        registrajanela(QStringLiteral("TFrmconsultapac"), [] {
            auto d = std::make_unique<QDialog>();
            d->setObjectName(QStringLiteral("TFrmconsultapac"));
            return d;
        });
        // The answer writes `mat` into `sessao().retcodigo` and accepts; an empty `mat` is a
        // search closed with no patient chosen.
        user.onDialog[QStringLiteral("TFrmconsultapac")] = [mat](QDialog&) {
            sessao().retcodigo = mat;
            return int(QDialog::Accepted);
        };
    }
    QList<QVariantMap> linhas(const QString& mat)
    {
        // Ordered by `img_codigo`, so the tests take `last()` as the row saved last in the test.
        return db::rows(DM().bdqhm(),
                        QStringLiteral("select img_codigo,img_data,img_hora,img_titulo,img_obs,img_tipo,img_imagem,"
                                       "img_pront,img_exame,img_consulta from cdimagem where img_mat = :m order by "
                                       "img_codigo"),
                        {{QStringLiteral("m"), mat}});
    }

    // The workspace owns the temporary folder; the fixture's files and databases are created under
    // it.
    TestWorkspace ws;
    // Holds the scripted answers to dialogs and questions, and collects the messages and questions
    // shown, which the tests compare.
    ScriptedUser user;
};

TEST_F(Imagens, PhotoFromTheRegistryStoresTheJpegAsItIs)
{
    // The file is read back from disk because the encoder chooses the JPEG bytes; the stored row
    // must equal them byte for byte.
    const QByteArray jpeg = testing_support::readFile(ws.path(QStringLiteral("fotos/rosto.jpg")));
    abre(QStringLiteral("Tfrmcadpaciente"), [&](QDialog& cad) {
        // The code typed as 12 is the patient queried later as 000012, padded to six digits.
        digita(child<QLineEdit>(cad, QStringLiteral("ed_codigo")), QStringLiteral("12"));
        // The handler is set before `btfoto` is clicked, because that click opens the photo window
        // while the registry is still shown.
        user.onDialog[QStringLiteral("Tfrmfotopaciente")] = [&](QDialog& j) {
            const QString memo = child<QPlainTextEdit>(j, QStringLiteral("ed_dadospac"))->toPlainText();
            EXPECT_TRUE(memo.startsWith(QStringLiteral("Nome....: CONCEICAO APARECIDA NUNES\nEndereço: ")))
                << memo.toStdString();
            entrapasta(j, ws.path(QStringLiteral("fotos")));
            auto* arquivos = child<QListWidget>(j, QStringLiteral("FileListBox1"));
            // The file list holds every file in the folder in name order, including the PNG and
            // the file that is not a picture.
            EXPECT_EQ(nomes(arquivos), (QStringList{QStringLiteral("corrompida.jpg"), QStringLiteral("exame.png"),
                                                    QStringLiteral("rosto.jpg")}));
            duplo(arquivos, QStringLiteral("rosto.jpg"));
            clica(j, "btgravar");
            // A successful save empties the patient memo and `ed_mat`, so the checks below read
            // the saved row from the database, not from the window.
            EXPECT_TRUE(child<QPlainTextEdit>(j, QStringLiteral("ed_dadospac"))->toPlainText().isEmpty());
            EXPECT_TRUE(child<QLineEdit>(j, QStringLiteral("ed_mat"))->text().isEmpty());
            return int(QDialog::Accepted);
        };
        clica(cad, "btfoto");
    });
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
    const QList<QVariantMap> r = linhas(QStringLiteral("000012"));
    ASSERT_EQ(r.size(), 1);
    // A photo row is told apart by `img_tipo` F and the fixed title, with today's date and the
    // hour in its 5-character hh:mm form.
    EXPECT_EQ(r[0].value(QStringLiteral("img_tipo")).toString(), QStringLiteral("F"));
    EXPECT_EQ(r[0].value(QStringLiteral("img_titulo")).toString(), QStringLiteral("Foto do Paciente"));
    EXPECT_EQ(r[0].value(QStringLiteral("img_data")).toDate(), QDate::currentDate());
    EXPECT_EQ(r[0].value(QStringLiteral("img_hora")).toString().size(), 5);
    EXPECT_EQ(r[0].value(QStringLiteral("img_imagem")).toByteArray(), jpeg);
    // A photo saved from the registry belongs to no stay, so `img_pront` stays null.
    EXPECT_TRUE(r[0].value(QStringLiteral("img_pront")).isNull());
}

// Cases of the photo window: a second photo, no picture, another format, a picture that is no picture.
TEST_F(Imagens, PhotoWindowCases)
{
    // `mensagens` are the exact messages expected, `novas` the rows the save adds, and `jpeg`
    // whether the newest row must hold decodable JPEG bytes.
    struct Caso {
        const char* nome;
        const char* arquivo;  // nothing loaded when empty
        QStringList mensagens;
        int novas;
        bool jpeg;
    };
    const Caso casos[] = {
        {"second photo of a patient with one", "rosto.jpg", {}, 1, true},
        {"no picture", "", {QStringLiteral("Imagem não registrada, tente novamente ou  contate suporte !")}, 0, false},
        {"a PNG becomes a JPEG", "exame.png", {}, 1, true},
        {"a file that is no picture",
         "corrompida.jpg",
         {QStringLiteral("Imagem não registrada, tente novamente ou  contate suporte !")},
         0,
         false},
    };
    // All cases share one database, so the row count is read again before each save. Two cases add
    // a row, so 000001 ends with 1 + 2 = 3 photos, as checked at the end.
    for (const Caso& c : casos) {
        user.messages.clear();
        const int antes = linhas(QStringLiteral("000001")).size();
        abre(
            QStringLiteral("Tfrmfotopaciente"),
            [&](QDialog& j) {
                // The demo photo shows with its key.
                EXPECT_EQ(child<QLineEdit>(j, QStringLiteral("ed_reg"))->text(), QStringLiteral("1")) << c.nome;
                if (*c.arquivo) {
                    entrapasta(j, ws.path(QStringLiteral("fotos")));
                    duplo(child<QListWidget>(j, QStringLiteral("FileListBox1")), QString::fromLatin1(c.arquivo));
                } else {
                    // `btlimpar` also empties the patient, so `ed_mat` is set again; the save then
                    // gets past the patient check and fails on the missing picture.
                    clica(j, "btlimpar");
                    child<QLineEdit>(j, QStringLiteral("ed_mat"))->setText(QStringLiteral("000001"));
                }
                clica(j, "btgravar");
            },
            [](QDialog& d) {
                // Set before the window shows, as a caller opening it for a patient does; the
                // window then shows that patient's demo photo.
                definetexto(d, QStringLiteral("ed_mat"), QStringLiteral("000001"));
                definetexto(d, QStringLiteral("ed_nome"), QStringLiteral("MARIA"));
            });
        EXPECT_EQ(user.messages, c.mensagens) << c.nome;
        const QList<QVariantMap> r = linhas(QStringLiteral("000001"));
        ASSERT_EQ(r.size(), antes + c.novas) << c.nome;
        if (c.jpeg) {
            EXPECT_EQ(r.last().value(QStringLiteral("img_tipo")).toString(), QStringLiteral("F")) << c.nome;
            // Checks the JPEG start bytes and then that the bytes decode, so a PNG file is shown
            // to be stored converted to JPEG, not as it was on disk.
            EXPECT_TRUE(r.last().value(QStringLiteral("img_imagem")).toByteArray().startsWith("\xFF\xD8\xFF"))
                << c.nome;
            EXPECT_FALSE(QImage::fromData(r.last().value(QStringLiteral("img_imagem")).toByteArray()).isNull());
        }
    }
    EXPECT_EQ(imagens::fotos(DM().bdqhm(), QStringLiteral("000001")).size(), 3) << "each photo is one more row";
}

TEST_F(Imagens, PhotoOfAPatientChosenInsideTakesTheServersHour)
{
    // Opened with no patient, the hidden hour stays blank; the patient chosen has no photo.
    pesquisa(QStringLiteral("000012"));
    abre(QStringLiteral("Tfrmfotopaciente"), [&](QDialog& j) {
        // The hour field is still empty because the window opened with no patient.
        EXPECT_TRUE(child<QLineEdit>(j, QStringLiteral("ed_hora"))->text().isEmpty());
        // `pesquisa` answers 000012, a patient with no photo, so nothing gives the hidden hour a
        // value.
        clica(j, "btconsultar");
        EXPECT_TRUE(child<QPlainTextEdit>(j, QStringLiteral("ed_dadospac"))
                        ->toPlainText()
                        .startsWith(QStringLiteral("Nome....: CONCEICAO APARECIDA NUNES\nEndereço: RUA ONZE")));
        entrapasta(j, ws.path(QStringLiteral("fotos")));
        duplo(child<QListWidget>(j, QStringLiteral("FileListBox1")), QStringLiteral("rosto.jpg"));
        clica(j, "btgravar");
    });
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
    const QList<QVariantMap> r = linhas(QStringLiteral("000012"));
    ASSERT_EQ(r.size(), 1);
    // The stored hour must parse as hh:mm; the 120-second margin allows for minute truncation and
    // the time the test takes.
    const QTime hora = QTime::fromString(r[0].value(QStringLiteral("img_hora")).toString(), QStringLiteral("hh:mm"));
    ASSERT_TRUE(hora.isValid()) << r[0].value(QStringLiteral("img_hora")).toString().toStdString();
    EXPECT_LE(std::abs(hora.secsTo(DM().dataservidor().time())), 120);
}

// Opened for one patient (the hidden hour is the server's then), another chosen inside whose photo
// shows: the photo saved takes the hidden hour, the shown photo's own.
TEST_F(Imagens, PhotoSavedAfterChoosingAPatientTakesTheShownPhotosHour)
{
    // An hour the server's clock is far from.
    const QString hora = DM().dataservidor().time().addSecs(6 * 3600).toString(QStringLiteral("hh:mm"));
    // Demo row 1 is patient 000001's photo; the window shows it with this hour after the search.
    db::execute(DM().bdqhm(), QStringLiteral("update cdimagem set img_hora = :h where img_codigo = 1"),
                {{QStringLiteral("h"), hora}});
    pesquisa(QStringLiteral("000001"));
    abre(
        QStringLiteral("Tfrmfotopaciente"),
        [&](QDialog& j) {
            // Opened for 000012, the hidden hour already holds the server's hour.
            EXPECT_FALSE(child<QLineEdit>(j, QStringLiteral("ed_hora"))->text().isEmpty());
            clica(j, "btconsultar");
            EXPECT_EQ(child<QLineEdit>(j, QStringLiteral("ed_reg"))->text(), QStringLiteral("1"));
            // The search shows 000001's photo, and the hidden hour is replaced with that photo's
            // own stored hour.
            EXPECT_EQ(child<QLineEdit>(j, QStringLiteral("ed_hora"))->text(), hora);
            entrapasta(j, ws.path(QStringLiteral("fotos")));
            duplo(child<QListWidget>(j, QStringLiteral("FileListBox1")), QStringLiteral("rosto.jpg"));
            clica(j, "btgravar");
        },
        [](QDialog& d) {
            definetexto(d, QStringLiteral("ed_mat"), QStringLiteral("000012"));
            definetexto(d, QStringLiteral("ed_nome"), QStringLiteral("CONCEICAO APARECIDA NUNES"));
        });
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
    // Nothing is stored under the patient the window was opened for; the new row belongs to the
    // patient chosen by the search.
    EXPECT_TRUE(linhas(QStringLiteral("000012")).isEmpty());
    const QList<QVariantMap> r = linhas(QStringLiteral("000001"));
    // The three demo rows of 000001 plus the saved photo.
    ASSERT_EQ(r.size(), 4);
    EXPECT_EQ(r.last().value(QStringLiteral("img_tipo")).toString(), QStringLiteral("F"));
    EXPECT_EQ(r.last().value(QStringLiteral("img_hora")).toString(), hora);
    EXPECT_EQ(r.last().value(QStringLiteral("img_data")).toDate(), QDate::currentDate());
}

TEST_F(Imagens, PhotoDeletedOnlyAfterYes)
{
    // Each run scripts one answer: "no" must keep the photo and "yes" must delete it, with the
    // same confirmation question asked both times.
    for (bool sim : {false, true}) {
        user.answers = {sim};
        user.questions.clear();
        abre(
            QStringLiteral("Tfrmfotopaciente"), [&](QDialog& j) { clica(j, "btexcluir"); },
            [](QDialog& d) { definetexto(d, QStringLiteral("ed_mat"), QStringLiteral("000001")); });
        EXPECT_EQ(user.questions, QStringList{QStringLiteral("Confirma a Exclusão da foto ?")});
        EXPECT_EQ(imagens::fotos(DM().bdqhm(), QStringLiteral("000001")).isEmpty(), sim);
    }
    user.messages.clear();
    // The photo is already gone, so deleting again asks nothing and reports that no record is
    // selected.
    abre(
        QStringLiteral("Tfrmfotopaciente"), [&](QDialog& j) { clica(j, "btexcluir"); },
        [](QDialog& d) { definetexto(d, QStringLiteral("ed_mat"), QStringLiteral("000001")); });
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("selecione o registro")});
}

TEST_F(Imagens, PicturesAddedListedOpenedDeleted)
{
    pesquisa(QStringLiteral("000001"));
    abre(QStringLiteral("Tfrmimagens"), [&](QDialog& j) {
        clica(j, "btconsultar");
        // The pictures window's memo has eight lines, with the last visit and the last stay on
        // lines of their own.
        const QStringList memo =
            child<QPlainTextEdit>(j, QStringLiteral("ed_dadospac"))->toPlainText().split(QLatin1Char('\n'));
        ASSERT_EQ(memo.size(), 8);
        EXPECT_EQ(memo[0], QStringLiteral("Nome....: MARIA APARECIDA DOS SANTOS"));
        EXPECT_TRUE(memo[1].startsWith(QStringLiteral("Idade...: "))) << memo[1].toStdString();
        EXPECT_TRUE(memo[5].startsWith(QStringLiteral("Convênio: "))) << memo[5].toStdString();
        EXPECT_EQ(memo[6], QStringLiteral("Última Consulta: ") + hoje());
        EXPECT_EQ(memo[7], QStringLiteral("Última Internação: Não Houve"));
        auto* grade = child<QTableWidget>(j, QStringLiteral("DBGrid1"));
        // The photo is listed with the pictures, by date and hour.
        EXPECT_EQ(coluna(grade, 0), (QStringList{hoje(-30), hoje(-20), hoje(-5)}));
        EXPECT_EQ(coluna(grade, 2).first(), QStringLiteral("Foto do Paciente"));

        entrapasta(j, ws.path(QStringLiteral("fotos")));
        duplo(child<QListWidget>(j, QStringLiteral("FileListBox1")), QStringLiteral("exame.png"));
        // The date is typed as digits only, with the slashes of `hoje(-1)` removed; the hour is
        // typed as 0815 and is shown back as 08:15.
        digita(child<QLineEdit>(j, QStringLiteral("ed_data")), hoje(-1).remove(QLatin1Char('/')));
        digita(child<QLineEdit>(j, QStringLiteral("ed_hora")), QStringLiteral("0815"));
        digita(child<QLineEdit>(j, QStringLiteral("ed_titulo")), QStringLiteral("RAIO X"));
        digita(child<QLineEdit>(j, QStringLiteral("ed_obs")), QStringLiteral("SEM FRATURAS"));
        clica(j, "btgravar");
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
        // After the save the grid is empty until the patient is consulted again.
        EXPECT_EQ(grade->rowCount(), 0) << "the save clears the window";

        clica(j, "btconsultar");
        // The new picture is dated the day before today, later than the demo rows, so it lands in
        // row 3.
        ASSERT_EQ(coluna(grade, 0), (QStringList{hoje(-30), hoje(-20), hoje(-5), hoje(-1)}));
        // A double-click on a row loads that picture, its fields and its key into the window.
        duplo(grade, 3);
        EXPECT_EQ(child<QLineEdit>(j, QStringLiteral("ed_titulo"))->text(), QStringLiteral("RAIO X"));
        EXPECT_EQ(child<QLineEdit>(j, QStringLiteral("ed_hora"))->text(), QStringLiteral("08:15"));
        EXPECT_FALSE(child<QuadroImagem>(j, QStringLiteral("Image1"))->vazio());
        const QString reg = child<QLineEdit>(j, QStringLiteral("ed_reg"))->text();
        EXPECT_FALSE(reg.isEmpty());
        // Unlike the photo window, this deletion asks no question. It removes the row, clears the
        // key and the image, and the grid drops back to three rows.
        clica(j, "btexcluir");
        EXPECT_TRUE(user.questions.isEmpty());
        EXPECT_EQ(grade->rowCount(), 3);
        EXPECT_TRUE(child<QLineEdit>(j, QStringLiteral("ed_reg"))->text().isEmpty());
        EXPECT_TRUE(child<QuadroImagem>(j, QStringLiteral("Image1"))->vazio());
    });
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
    EXPECT_EQ(linhas(QStringLiteral("000001")).size(), 3);
}

// One user alone: the photo saved in a window is deleted in the same window without a refusal.
TEST_F(Imagens, APhotoSavedThenDeletedInTheSameWindow)
{
    ASSERT_TRUE(imagens::fotos(DM().bdqhm(), QStringLiteral("000012")).isEmpty());
    pesquisa(QStringLiteral("000012"));
    // The one scripted "yes" answers the confirmation of the deletion.
    user.answers = {true};
    abre(QStringLiteral("Tfrmfotopaciente"), [&](QDialog& j) {
        clica(j, "btconsultar");
        entrapasta(j, ws.path(QStringLiteral("fotos")));
        duplo(child<QListWidget>(j, QStringLiteral("FileListBox1")), QStringLiteral("rosto.jpg"));
        clica(j, "btgravar");
        // Consulting again loads the photo just saved, so the deletion below uses the key of that
        // very row.
        clica(j, "btconsultar");
        EXPECT_FALSE(child<QLineEdit>(j, QStringLiteral("ed_reg"))->text().isEmpty()) << "the new photo is shown";
        clica(j, "btexcluir");
    });
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
    EXPECT_EQ(user.questions, QStringList{QStringLiteral("Confirma a Exclusão da foto ?")});
    EXPECT_TRUE(imagens::fotos(DM().bdqhm(), QStringLiteral("000012")).isEmpty());
}

TEST_F(Imagens, PicturesSaveChecksInOrder)
{
    // Each case leaves out exactly one item and fills every item checked before it, so the single
    // message expected shows the order: patient, date, hour, title, picture.
    struct Caso {
        const char* mat;
        const char* data;
        const char* hora;
        const char* titulo;
        bool figura;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"", "01012026", "1000", "T", true, "Selecione o Paciente !"},
        {"000001", "", "1000", "T", true, "Informe a data !"},
        {"000001", "01012026", "", "T", true, "Informe a Hora !"},
        {"000001", "01012026", "1000", "", true, "Informe o titulo !"},
        {"000001", "01012026", "1000", "T", false, "Imagem não registrada, tente novamente ou  contate suporte !"},
    };
    for (const Caso& c : casos) {
        user.messages.clear();
        abre(QStringLiteral("Tfrmimagens"), [&](QDialog& j) {
            child<QLineEdit>(j, QStringLiteral("ed_mat"))->setText(QString::fromLatin1(c.mat));
            if (c.figura) {
                entrapasta(j, ws.path(QStringLiteral("fotos")));
                duplo(child<QListWidget>(j, QStringLiteral("FileListBox1")), QStringLiteral("rosto.jpg"));
            }
            auto* data = child<QLineEdit>(j, QStringLiteral("ed_data"));
            // The fields are emptied directly, and `digita` runs only for a value, so an empty
            // case never types into the field.
            data->clear();
            if (*c.data)
                digita(data, QString::fromLatin1(c.data));
            auto* hora = child<QLineEdit>(j, QStringLiteral("ed_hora"));
            hora->clear();
            if (*c.hora)
                digita(hora, QString::fromLatin1(c.hora));
            child<QLineEdit>(j, QStringLiteral("ed_titulo"))->setText(QString::fromLatin1(c.titulo));
            clica(j, "btgravar");
        });
        EXPECT_EQ(user.messages, QStringList{QString::fromUtf8(c.mensagem)}) << c.mensagem;
        // Every refused save leaves 000001 with its three demo rows.
        EXPECT_EQ(linhas(QStringLiteral("000001")).size(), 3) << c.mensagem;
    }
}

// Leaving the hour empty is a wrong hour like any other.
TEST_F(Imagens, AnHourLeftEmptyIsWrong)
{
    abre(
        QStringLiteral("Tfrmimagens"),
        [&](QDialog& j) {
            auto* hora = child<QLineEdit>(j, QStringLiteral("ed_hora"));
            // Mask separators and spaces are removed before the check, so only real digits count
            // as a filled hour.
            EXPECT_FALSE(hora->text().trimmed().remove(QLatin1Char(':')).isEmpty()) << "the server's hour at opening";
            // Typing nothing and leaving with Tab must give the invalid-hour message at once and
            // leave no digits in the field.
            digita(hora, QString());
            EXPECT_EQ(user.messages, QStringList{QStringLiteral("Hora Inválida !")});
            EXPECT_TRUE(hora->text().remove(QLatin1Char(':')).trimmed().isEmpty());
            user.messages.clear();
            digita(hora, QStringLiteral("0930"));
            EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
            EXPECT_EQ(hora->text(), QStringLiteral("09:30"));
        },
        [](QDialog& d) { definetexto(d, QStringLiteral("ed_mat"), QStringLiteral("000001")); });
}

// "&Consultar Paciente" closed with no patient chosen leaves the window with no patient: a picture
// saved then is not stored under the patient shown before.
TEST_F(Imagens, ASearchWithNothingChosenLeavesNoPatient)
{
    for (const char* classe : {"Tfrmfotopaciente", "Tfrmimagens"}) {
        SCOPED_TRACE(classe);
        user.messages.clear();
        // The count is read per window class, because the two passes share the database.
        const int antes = int(linhas(QStringLiteral("000012")).size());
        abre(QString::fromLatin1(classe), [&](QDialog& j) {
            pesquisa(QStringLiteral("000012"));
            clica(j, "btconsultar");
            // The first search fills the patient, so the second search has something to clear.
            EXPECT_EQ(child<QLineEdit>(j, QStringLiteral("ed_mat"))->text(), QStringLiteral("000012"));
            // An empty answer is the search closed with nothing chosen; the window must then have
            // no patient.
            pesquisa(QString());
            clica(j, "btconsultar");
            EXPECT_TRUE(child<QLineEdit>(j, QStringLiteral("ed_mat"))->text().isEmpty());
            entrapasta(j, ws.path(QStringLiteral("fotos")));
            duplo(child<QListWidget>(j, QStringLiteral("FileListBox1")), QStringLiteral("rosto.jpg"));
            // Only the pictures window has a title field; it is filled so the save fails on the
            // patient check, not on the title.
            if (auto* titulo = j.findChild<QLineEdit*>(QStringLiteral("ed_titulo")))
                titulo->setText(QStringLiteral("FOTO"));
            clica(j, "btgravar");
        });
        EXPECT_EQ(user.messages, QStringList{QStringLiteral("Selecione o Paciente !")});
        EXPECT_EQ(linhas(QStringLiteral("000012")).size(), antes);
    }
}

TEST_F(Imagens, AFailedInsertLeavesNoRow)
{
    // A trigger that raises an exception after every insert into cdimagem makes each insert fail
    // inside the database.
    db::execute(DM().bdqhm(), QStringLiteral("create exception e_teste 'falha'"));
    db::execute(DM().bdqhm(),
                QStringLiteral("create trigger t_teste for cdimagem after insert as begin exception e_teste; end"));
    abre(
        QStringLiteral("Tfrmimagens"),
        [&](QDialog& j) {
            entrapasta(j, ws.path(QStringLiteral("fotos")));
            duplo(child<QListWidget>(j, QStringLiteral("FileListBox1")), QStringLiteral("rosto.jpg"));
            child<QLineEdit>(j, QStringLiteral("ed_titulo"))->setText(QStringLiteral("T"));
            clica(j, "btgravar");
        },
        [](QDialog& d) { definetexto(d, QStringLiteral("ed_mat"), QStringLiteral("000001")); });
    EXPECT_EQ(user.messages,
              QStringList{QStringLiteral("Imagem não registrada, tente novamente ou  contate suporte !")});
    // After the failed insert, 000001 still has exactly its three demo rows.
    EXPECT_EQ(linhas(QStringLiteral("000001")).size(), 3);
}

TEST_F(Imagens, HeaderLinesWithoutVisitsOrInsurer)
{
    // Patient 000011 has an insurer code without a row: still read, with an empty insurer.
    const QVariantMap p = imagens::paciente(DM().bdqhm(), QStringLiteral("000011"));
    ASSERT_FALSE(p.isEmpty());
    const QStringList l = imagens::linhasprontuario(p, hoje());
    // The header in this form has six lines; the last one joins the visit and the stay texts with
    // nothing between them.
    ASSERT_EQ(l.size(), 6);
    EXPECT_EQ(l[5], QStringLiteral("Última Consulta: Não HouveÚltima Internação: Não Houve"));
    // With the insurer row absent, its name is empty and only the label and the spaces around it
    // remain.
    EXPECT_TRUE(l[4].contains(QStringLiteral("  Convênio:  Mt.: "))) << l[4].toStdString();
    EXPECT_EQ(imagens::linhasimagens(p, hoje()).at(7), QStringLiteral("Última Internação: Não Houve"));
}

// Scan tests, with the fixture plus a copy of the demo scans in this workspace.
class Digitalizados : public Imagens {
protected:
    void SetUp() override
    {
        Imagens::SetUp();
        // The demo scans, in the workstation's scans folder, and another stay's pages.
        QDir().mkpath(ws.path(QStringLiteral("prontuarios")));
        // `CLINICA_SOURCE_DIR` is compiled in; the demo scans are copied from the source tree, so
        // tests never change the originals.
        for (const QString& n : QDir(QStringLiteral(CLINICA_SOURCE_DIR "/db/demo/prontuarios")).entryList(QDir::Files))
            QFile::copy(QStringLiteral(CLINICA_SOURCE_DIR "/db/demo/prontuarios/") + n,
                        ws.path(QStringLiteral("prontuarios/") + n));
        // Copies of 456.jpg under names that share leading digits with other numbers, to check
        // that a number matches only its own files.
        for (const char* n : {"120_1.jpg", "1200.jpg", "12.jpg"})
            QFile::copy(ws.path(QStringLiteral("prontuarios/456.jpg")), ws.path(QStringLiteral("prontuarios/")) + n);
    }
};

TEST_F(Digitalizados, ScanNamesMatchTheWholeNumber)
{
    const QString pasta = ws.path(QStringLiteral("prontuarios"));
    const struct {
        const char* numero;
        QStringList nomes;
    } casos[] = {
        {"0000456", {QStringLiteral("456.jpg")}},
        {"000456", {QStringLiteral("456.jpg")}},
        {"4567", {QStringLiteral("4567.jpg")}},
        {"0000012", {QStringLiteral("12.jpg"), QStringLiteral("12_1.png")}},
        {"120", {QStringLiteral("120_1.jpg")}},
        {"", {}},
        {"ABC", {}},
    };
    // Leading zeros are ignored: 0000456 and 000456 both match 456.jpg. The number must match
    // whole: 4567 does not give 456.jpg, and 120 gives 120_1.jpg but neither 1200.jpg nor 12.jpg.
    // A suffix after an underscore still matches, as with 12_1.png, while an empty or non-numeric
    // number gives no files.
    for (const auto& c : casos)
        EXPECT_EQ(imagens::digitalizados(pasta, QString::fromLatin1(c.numero)), c.nomes) << c.numero;
}

TEST_F(Digitalizados, ViewerListsStaysScansAndEnlarges)
{
    // A patient numbered like the scans, with a stay of the same number whose procedure has no row.
    db::execute(DM().bdqhm(),
                QStringLiteral("insert into cdpac (pc_mat, pc_nome, pc_conv, pc_ultcon, pc_ultint) values ('000456', "
                               "'PACIENTE DIGITALIZADO', '01', date '1899-12-30', date '1899-12-30')"));
    // This stay is newer, so it is the first grid row; its procedure 9999 has no row, so its
    // procedure column stays empty.
    db::execute(DM().bdqhm(),
                QStringLiteral("insert into cdprt (pc_pront, pc_mat, pc_medico, pc_conv, pc_dtadm, pc_hradm, "
                               "pc_usuario, pc_proced) values ('0000456', '000456', '0001', '01', current_date - 1, "
                               "'08:00', 'REC', '9999')"));
    // A stay nine days back numbered 0000012, whose scans are 12.jpg and 12_1.png.
    db::execute(DM().bdqhm(),
                QStringLiteral("insert into cdprt (pc_pront, pc_mat, pc_medico, pc_conv, pc_dtadm, pc_hradm, "
                               "pc_usuario, pc_proced) values ('0000012', '000456', '0001', '01', current_date - 9, "
                               "'08:00', 'REC', '0004')"));
    pesquisa(QStringLiteral("000456"));
    bool ampliada = false;
    // Records whether the enlarged window opened with a picture in its Image1.
    user.onDialog[QStringLiteral("Tfrmimagemampliada")] = [&](QDialog& a) {
        ampliada = !child<QuadroImagem>(a, QStringLiteral("Image1"))->vazio();
        return int(QDialog::Accepted);
    };
    // The account statement, once registered, opens for the chosen stay in preview mode.
    QStringList contas;
    // The account window gets the two widgets the viewer fills: the stay number and the preview
    // checkbox.
    registrajanela(QStringLiteral("Tfrmemissaoconta"), [] {
        auto d = std::make_unique<QDialog>();
        d->setObjectName(QStringLiteral("Tfrmemissaoconta"));
        (new QLineEdit(d.get()))->setObjectName(QStringLiteral("ed_prontpac"));
        auto* v = new QCheckBox(QStringLiteral("Visualizar Conta"), d.get());
        v->setObjectName(QStringLiteral("op_visualizar"));
        return d;
    });
    // Records the stay number, with " V" added when preview is checked.
    user.onDialog[QStringLiteral("Tfrmemissaoconta")] = [&](QDialog& c) {
        contas << child<QLineEdit>(c, QStringLiteral("ed_prontpac"))->text() +
                      (child<QCheckBox>(c, QStringLiteral("op_visualizar"))->isChecked() ? QStringLiteral(" V")
                                                                                         : QString());
        return int(QDialog::Accepted);
    };
    abre(QStringLiteral("Tfrmprontdigitalizado"), [&](QDialog& j) {
        auto* arquivos = child<QListWidget>(j, QStringLiteral("FileListBox1"));
        EXPECT_EQ(arquivos->count(), 0);
        // With no stay chosen, BitBtn2 only tells the user to select a stay.
        clica(j, "BitBtn2");
        EXPECT_EQ(user.messages, QStringList{QStringLiteral("selecione o prontuário")});
        clica(j, "btconsultar");
        const QStringList memo =
            child<QPlainTextEdit>(j, QStringLiteral("ed_dadospac"))->toPlainText().split(QLatin1Char('\n'));
        ASSERT_EQ(memo.size(), 6);
        EXPECT_EQ(memo[5], QStringLiteral("Última Consulta: Não HouveÚltima Internação: Não Houve"));
        auto* grade = child<QTableWidget>(j, QStringLiteral("DBGrid1"));
        ASSERT_EQ(coluna(grade, 0), (QStringList{QStringLiteral("0000456"), QStringLiteral("0000012")}));
        EXPECT_EQ(coluna(grade, 6).first(), QString()) << "the procedure without a row";
        // Choosing a stay in the grid lists that stay's scans in the file list.
        duplo(grade, 1);
        EXPECT_EQ(nomes(arquivos), (QStringList{QStringLiteral("12.jpg"), QStringLiteral("12_1.png")}));
        duplo(arquivos, QStringLiteral("12_1.png"));
        EXPECT_FALSE(child<QuadroImagem>(j, QStringLiteral("Image1"))->vazio()) << "a PNG scan shows";
        duplo(grade, 0);
        EXPECT_EQ(nomes(arquivos), QStringList{QStringLiteral("456.jpg")});
        // With stay 0000456 now chosen, BitBtn2 opens the account window once, as recorded in
        // `contas`.
        clica(j, "BitBtn2");
        arquivos->clear();
        // BitBtn1 lists the chosen stay's scans again after the list was emptied.
        clica(j, "BitBtn1");
        EXPECT_EQ(nomes(arquivos), QStringList{QStringLiteral("456.jpg")});
        clica(j, "btlimpar");
        EXPECT_EQ(arquivos->count(), 0);
        EXPECT_EQ(grade->rowCount(), 0);
        EXPECT_TRUE(child<QPlainTextEdit>(j, QStringLiteral("ed_dadospac"))->toPlainText().isEmpty());
        // The test expects BitBtn1 to list 456.jpg even after `btlimpar` emptied the grid, the
        // list and the memo.
        clica(j, "BitBtn1");
        duplo(arquivos, QStringLiteral("456.jpg"));
        auto* figura = child<QuadroImagem>(j, QStringLiteral("Image1"));
        ASSERT_FALSE(figura->vazio());
        // A double-click on the picture opens the enlarged view and closes the viewer.
        QTest::mouseDClick(figura, Qt::LeftButton);
        EXPECT_FALSE(j.isVisible()) << "the viewer closes with the enlarged view";
    });
    EXPECT_TRUE(ampliada);
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("selecione o prontuário")});
    EXPECT_EQ(contas, QStringList{QStringLiteral("0000456 V")});
    // With the account window unregistered, a new viewer must show BitBtn2 disabled.
    desregistrajanela(QStringLiteral("Tfrmemissaoconta"));
    // Without the account window the button stays off.
    abre(QStringLiteral("Tfrmprontdigitalizado"),
         [&](QDialog& j) { EXPECT_FALSE(child<QPushButton>(j, QStringLiteral("BitBtn2"))->isEnabled()); });
}

// Opened over an unsaved text (as the consultation editors' F9 opens the pictures) while the database
// is gone: the failure is told with the engine's text, and the program and the text beneath go on.
TEST_F(Imagens, ADatabaseGoneWhenAWindowShowsIsToldAndTheTextBeneathStays)
{
    // A copy of a QSqlDatabase handle refers to the same connection, so closing `banco` closes the
    // connection the windows use.
    QSqlDatabase banco = DM().bdqhm();
    QDialog editor;
    auto* texto = new QPlainTextEdit(&editor);
    texto->setPlainText(QStringLiteral("evolução ainda não gravada"));
    auto* abrir = new QPushButton(QStringLiteral("Imagens"), &editor);
    // The layout installs itself on `editor` when built with it as parent, so `editor.layout()`
    // returns it.
    new QVBoxLayout(&editor);
    editor.layout()->addWidget(texto);
    editor.layout()->addWidget(abrir);
    QString classe;
    QObject::connect(abrir, &QPushButton::clicked, [&] {
        // Opens the window for patient 000001, as the button over the text does; the result of the
        // call is not used.
        executajanela(classe, [](QDialog& d) { definetexto(d, QStringLiteral("ed_mat"), QStringLiteral("000001")); });
    });
    editor.show();
    for (const char* c : {"Tfrmimagens", "Tfrmfotopaciente"}) {
        SCOPED_TRACE(c);
        classe = QString::fromLatin1(c);
        user.messages.clear();
        // The connection is closed just before the click and reopened right after, so only the
        // window being opened meets the closed database.
        banco.close();
        QTest::mouseClick(abrir, Qt::LeftButton);
        ASSERT_TRUE(banco.open());
        ASSERT_EQ(user.messages.size(), 1);
        // The message starts with the fixed text and a blank line, followed by the engine's own
        // error text.
        EXPECT_TRUE(user.messages.first().startsWith(QStringLiteral("Operação não realizada !\n\n")))
            << user.messages.first().toStdString();
        EXPECT_TRUE(editor.isVisible());
        // The editor and its unsaved text are unchanged after the failure.
        EXPECT_EQ(texto->toPlainText(), QStringLiteral("evolução ainda não gravada"));
    }

    // A patient chosen in the scanned-records viewer.
    pesquisa(QStringLiteral("000001"));
    user.messages.clear();
    abre(QStringLiteral("Tfrmprontdigitalizado"), [&](QDialog& j) {
        // Closed while the viewer is shown, so the failure comes from the search done by
        // btconsultar.
        banco.close();
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btconsultar")), Qt::LeftButton);
        ASSERT_TRUE(banco.open());
        EXPECT_TRUE(j.isVisible());
    });
    ASSERT_EQ(user.messages.size(), 1);
    EXPECT_TRUE(user.messages.first().startsWith(QStringLiteral("Operação não realizada !")));
}

// The photo on screen is deleted at another workstation, and another stored in its place, before the
// user confirms its deletion here: refused with the message, the new photo kept and shown; a picture
// of the list deleted elsewhere alike.
TEST_F(Imagens, ADeletionTakesOnlyThePictureAsShown)
{
    // Acts on the database directly, as another workstation would: it deletes 000001's current
    // photo and saves a new one, using the bytes of the first listed picture. An ASSERT failure
    // here returns from this lambda only.
    const auto outraestacao = [] {
        const QList<imagens::Imagem> f = imagens::fotos(DM().bdqhm(), QStringLiteral("000001"));
        ASSERT_FALSE(f.isEmpty());
        imagens::exclui(DM().bdqhm(), f.first());
        imagens::Nova n;
        n.mat = QStringLiteral("000001");
        n.data = QDate(2026, 1, 5);
        n.hora = QStringLiteral("10:00");
        n.titulo = QStringLiteral("Foto do Paciente");
        n.imagem = imagens::bytes(DM().bdqhm(), imagens::lista(DM().bdqhm(), QStringLiteral("000001")).first().codigo);
        n.tipo = QStringLiteral("F");
        imagens::grava(DM().bdqhm(), n);
    };
    user.answers = {true};
    abre(
        QStringLiteral("Tfrmfotopaciente"),
        [&](QDialog& j) {
            // The key of the photo shown before the change elsewhere.
            const QString antes = child<QLineEdit>(j, QStringLiteral("ed_reg"))->text();
            ASSERT_FALSE(antes.isEmpty());
            outraestacao();
            // The deletion, confirmed by the scripted "yes", must be refused and show the photo
            // now stored.
            clica(j, "btexcluir");
            EXPECT_NE(child<QLineEdit>(j, QStringLiteral("ed_reg"))->text(), antes);
        },
        [](QDialog& d) { definetexto(d, QStringLiteral("ed_mat"), QStringLiteral("000001")); });
    EXPECT_EQ(user.messages, QStringList{QString::fromUtf8(imagens::MSG_IMAGEM_ALTERADA)});
    // Only the new photo is left: the refused deletion did not remove it.
    EXPECT_EQ(imagens::fotos(DM().bdqhm(), QStringLiteral("000001")).size(), 1);

    // Two copies of the list: the second deletion of one picture is refused, not told as done.
    const QList<imagens::Imagem> aqui = imagens::lista(DM().bdqhm(), QStringLiteral("000001"));
    const QList<imagens::Imagem> ali = imagens::lista(DM().bdqhm(), QStringLiteral("000001"));
    ASSERT_FALSE(aqui.isEmpty());
    // Two lists read before any deletion hold the same last row. Deleting it through the first
    // list succeeds, and the second attempt on the stale copy throws `db::DbError` instead of
    // passing as done.
    EXPECT_NO_THROW(imagens::exclui(DM().bdqhm(), ali.last()));
    EXPECT_THROW(imagens::exclui(DM().bdqhm(), aqui.last()), db::DbError);
    // Exactly one row is gone after both attempts.
    EXPECT_EQ(imagens::lista(DM().bdqhm(), QStringLiteral("000001")).size(), aqui.size() - 1);
}
