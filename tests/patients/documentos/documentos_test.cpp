// Patient documents from templates, their templates, the physicians' dated notes and the rich-text
// editor they are written in, on the demo databases and driven as the staff drive them.
#include "patients/documentos/regras/documentos.h"
#include "attendance/atendpac.h"
#include "attendance/registro.h"
#include "consultation/editacons4.h"
#include "consultation/registro.h"
#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "patients/documentos/registrodocumentos.h"
#include "patients/registro.h"
#include "platform/db/query.h"
#include "platform/print/document.h"
#include "platform/print/preview.h"
#include "platform/editor/editorwidget.h"
#include "platform/editor/impressao.h"
#include "platform/richtext/richtext.h"
#include "platform/text/dates.h"
#include "support/databases.h"
#include "support/pdf.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextTable>

using testing_support::child;
using testing_support::ScriptedUser;
using testing_support::TestWorkspace;

namespace {

// Today's date moved by dias days, formatted by text::dateText; used for the date fields and for
// the dates the grids are expected to show.
QString hoje(int dias = 0) { return text::dateText(QDate::currentDate().addDays(dias)); }

// Replaces a field's contents as a user would and then leaves the field with Tab, so whatever the
// window does on leaving it runs: in TemplateRegistry, leaving the code field fills in the
// template's title.
void digita(QWidget* campo, const QString& texto)
{
    campo->setFocus();
    // Only a QLineEdit has its text selected, so the Backspace clears all of it; in any other
    // widget the Backspace removes just one character before the cursor.
    if (auto* e = qobject_cast<QLineEdit*>(campo))
        e->selectAll();
    QTest::keyClick(campo, Qt::Key_Backspace);
    testing_support::typeText(campo, texto);
    QTest::keyClick(campo, Qt::Key_Tab);
}

// Finds the button by object name and clicks it directly, with no mouse position involved.
void clica(QDialog& j, const char* nome) { child<QPushButton>(j, QString::fromLatin1(nome))->click(); }

// The plain text of the rich-text editor with the given object name.
QString texto(QDialog& j, const char* editor)
{
    return child<richtext::EditorWidget>(j, QString::fromLatin1(editor))->textEdit()->toPlainText();
}

// The texts of column c, one per row, with an empty string for a cell that has no item, so the
// list's length is always the grid's row count.
QStringList coluna(const QTableWidget* g, int c)
{
    QStringList r;
    for (int i = 0; i < g->rowCount(); ++i)
        r << (g->item(i, c) ? g->item(i, c)->text() : QString());
    return r;
}

}  // namespace

// Each test gets its own workspace with the demo databases, the windows these tests open
// registered, and a session logged in as physician 0001; TearDown closes the databases.
class Documentos : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDM::cria(ws.dir());
        registrajanelaspacientes();
        registrajanelasdocumentos();
        registrajanelasconsulta();
        Sessao& s = sessao();
        // Resets the whole session, so a value such as retcodigo left by an earlier test cannot
        // reach this one.
        s = Sessao();
        s.uscodigo = QStringLiteral("MED");
        s.usnome = QStringLiteral("DRA. ANA SOUZA");
        s.usresp = QStringLiteral("0001");
        s.emprazao = QStringLiteral("CLINICA TESTE");
        s.usdaltonico = QStringLiteral("N");
        s.histrestrito = QStringLiteral("N");
        s.datasis = hoje();
    }
    void TearDown() override { TDM::destroi(); }

    // Opens a registered window class through executajanela. prepara receives the dialog first, to
    // preset its fields, and the ScriptedUser handler keyed by the dialog's object name runs usa
    // on it and returns the dialog's result.
    void abre(const QString& classe, const std::function<void(QDialog&)>& usa,
              const std::function<void(QDialog&)>& prepara = {})
    {
        std::optional<int> r = executajanela(classe, [&](QDialog& d) {
            if (prepara)
                prepara(d);
            user.onDialog[d.objectName()] = [&](QDialog& j) {
                // Making the dialog the active window lets the focus checks, such as hasFocus, and
                // the typed keys behave as they would in a window the user is working in.
                QApplication::setActiveWindow(&j);
                usa(j);
                return j.result();
            };
        });
        // An empty result means the window did not open; the class name goes into the failure
        // message.
        ASSERT_TRUE(r.has_value()) << classe.toStdString();
    }
    // Reads the stored document rows of a patient straight from the database, in the order of
    // dc_registro, so the tests check what the windows wrote rather than what they show.
    QList<QVariantMap> documentos(const QString& mat)
    {
        return db::rows(DM().bdqhm(),
                        QStringLiteral("select * from cdprontdoc where dc_pront = :p order by dc_registro"),
                        {{QStringLiteral("p"), mat}});
    }
    // The patient's documents window with template `modelo` (empty: none).
    void documento(const QString& mat, const QString& modelo, const std::function<void(QDialog&)>& usa)
    {
        sessao().retcodigo = modelo;
        // The patient number is typed into ed_prt before the window runs, as the opening window
        // would leave it.
        abre(QStringLiteral("Tfrmdocpront"), usa, [&](QDialog& d) { definetexto(d, QStringLiteral("ed_prt"), mat); });
    }

    TestWorkspace ws;
    ScriptedUser user;
};

TEST_F(Documentos, LdOfFillsTemplateSixThenPrintsAndStores)
{
    // The patient of history record 3, used to fill the consultation editor the way an opened
    // consultation fills it.
    const QVariantMap v = testing_support::firstRow(
        DM().bdqhm(), QStringLiteral("select hp_mat, pc_nome from cdhistp join cdpac on pc_mat = hp_mat where "
                                     "hp_registro = 3"));
    auto e = std::make_unique<Tfrmeditaconsulta4>();
    child<QLineEdit>(*e, QStringLiteral("lb_reg"))->setText(QStringLiteral("3"));
    child<QLineEdit>(*e, QStringLiteral("lb_mat"))->setText(v.value(QStringLiteral("hp_mat")).toString());
    child<QLineEdit>(*e, QStringLiteral("lb_nomepac"))->setText(v.value(QStringLiteral("pc_nome")).toString());
    child<QLineEdit>(*e, QStringLiteral("ed_medico"))->setText(QStringLiteral("0001"));
    child<QLineEdit>(*e, QStringLiteral("ed_dt"))->setText(sessao().datasis);
    e->show();

    const QString pdf = ws.path(QStringLiteral("laudo.pdf"));
    // Instead of showing the preview, the handler saves its pages to laudo.pdf and accepts, so the
    // printed text can be checked from the file.
    user.onDialog[QStringLiteral("printPreview")] = [&](QDialog& p) {
        child<print::PreviewWidget>(p, QStringLiteral("previewWidget"))->savePdf(pdf);
        return int(QDialog::Accepted);
    };
    QString mostrado;
    user.onDialog[QStringLiteral("Tfrmdocpront")] = [&](QDialog& j) {
        EXPECT_EQ(child<QLineEdit>(j, QStringLiteral("ed_prt"))->text(), QStringLiteral("000003"));
        EXPECT_EQ(child<QLineEdit>(j, QStringLiteral("ed_pac"))->text(), QStringLiteral("ANA BEATRIZ OLIVEIRA LIMA"));
        mostrado = texto(j, "wp");
        // Prints and stores in one step; after it, the grid lists the one document now stored for
        // the patient.
        clica(j, "btimprimegrava");
        EXPECT_EQ(child<QTableWidget>(j, QStringLiteral("DBGrid1"))->rowCount(), 1);
        return int(QDialog::Accepted);
    };
    auto* ldof = child<QPushButton>(*e, QStringLiteral("BitBtn61"));
    ASSERT_TRUE(ldof->isEnabled());
    ldof->click();
    // No message box was raised anywhere along the path from the button to the stored document.
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
    for (const QString& s :
         {QStringLiteral("LAUDO OFTALMOLÓGICO"), QStringLiteral("Paciente: ANA BEATRIZ OLIVEIRA LIMA"),
          QStringLiteral("CPF: 506.192.384-70"), QStringLiteral("ANA SOUZA"), QStringLiteral("CRM 123456-SP"),
          QStringLiteral("Anos")})
        EXPECT_TRUE(mostrado.contains(s)) << s.toStdString() << " in " << mostrado.toStdString();
    // No '{' left in the text means every placeholder of the template was replaced.
    EXPECT_FALSE(mostrado.contains(QLatin1Char('{'))) << mostrado.toStdString();

    const QString impresso = pdftest::Pdf(pdf).text(0);
    EXPECT_TRUE(impresso.contains(QStringLiteral("ANA BEATRIZ OLIVEIRA LIMA"))) << impresso.toStdString();
    // 21.0 cm wide, within 0.1, is the width of a portrait A4 page.
    EXPECT_NEAR(pdftest::Pdf(pdf).size(0).width(), 21.0, 0.1) << "portrait A4";

    const QList<QVariantMap> r = documentos(QStringLiteral("000003"));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].value(QStringLiteral("dc_medico")).toString(), QStringLiteral("0001"));
    EXPECT_EQ(r[0].value(QStringLiteral("dc_usuario")).toString(), QStringLiteral("MED"));
    // The document is dated with the computer's date, which equals datasis here because SetUp sets
    // datasis to today.
    EXPECT_EQ(r[0].value(QStringLiteral("dc_data")).toDate(), QDate::currentDate());
    const QByteArray rtf = r[0].value(QStringLiteral("dc_texto")).toByteArray();
    // The editor's content is stored as RTF bytes, and its plain text still holds the patient's
    // filled-in CPF.
    EXPECT_TRUE(richtext::looksLikeRtf(rtf));
    EXPECT_TRUE(richtext::toPlainText(rtf).contains(QStringLiteral("CPF: 506.192.384-70")));

    // "Doc. diversos" opens the same window blank.
    user.onDialog[QStringLiteral("Tfrmdocpront")] = [&](QDialog& j) {
        mostrado = texto(j, "wp");
        return int(QDialog::Accepted);
    };
    child<QPushButton>(*e, QStringLiteral("BitBtn43"))->click();
    EXPECT_TRUE(mostrado.isEmpty()) << mostrado.toStdString();
}

TEST_F(Documentos, EachPlaceholderIsReplacedAtItsFirstPlaceOnly)
{
    QString mostrado;
    // Template 7 is opened for the patient given as "3".
    documento(QStringLiteral("3"), QStringLiteral("7"), [&](QDialog& j) { mostrado = texto(j, "wp"); });
    const QDate d = QDate::currentDate();
    // Whole years since 5 November 1990, one fewer before this year's birthday: on 1 June 2030
    // this gives 2030 - 1990 - 1 = 39.
    const int anos = d.year() - 1990 - (d < QDate(d.year(), 11, 5) ? 1 : 0);
    const struct {
        const char* linha;
        QString valor;
        const char* campo;
    } casos[] = {
        {"Nome", QStringLiteral("ANA BEATRIZ OLIVEIRA LIMA"), "pacnome"},
        {"End", QStringLiteral("RUA ANTONIO LAPA, 45"), "pacend"},
        {"Cidade", QStringLiteral("CAMPINAS"), "paccidade"},
        {"UF", QStringLiteral("SP"), "pacuf"},
        {"Bairro", QStringLiteral("CAMBUI"), "pacbairro"},
        {"CEP", QStringLiteral("13025240"), "paccep"},
        {"Celular", QStringLiteral("(19)99333-4455"), "paccelular"},
        {"CPF", QStringLiteral("506.192.384-70"), "paccpf"},
        {"RG", QStringLiteral("345678901"), "pacrg"},
        {"Medico", QStringLiteral("ANA SOUZA"), "nomemedico"},
        {"CRM", QStringLiteral("123456-SP"), "crmuf"},
        {"Anos", QString::number(anos), "pacidade"},
    };
    // Each template line holds its placeholder twice, so a correct line reads the value and then
    // the untouched second copy, e.g. "Nome: ANA BEATRIZ OLIVEIRA LIMA / {pacnome}".
    const QStringList linhas = mostrado.split(QLatin1Char('\n'));
    for (const auto& c : casos) {
        const QString esperada = QString::fromLatin1(c.linha) + QStringLiteral(": ") + c.valor +
                                 QStringLiteral(" / {") + QString::fromLatin1(c.campo) + QLatin1Char('}');
        EXPECT_TRUE(linhas.contains(esperada)) << esperada.toStdString() << "\n" << mostrado.toStdString();
    }
    // pac_idade and dataextenso follow the same rule: their second copies stay, while the first
    // copy of pac_idade, after "Idade:", was replaced.
    EXPECT_TRUE(mostrado.contains(QStringLiteral(" / {pac_idade}")));
    EXPECT_TRUE(mostrado.contains(QStringLiteral(" / {dataextenso}")));
    EXPECT_FALSE(mostrado.contains(QStringLiteral("Idade: {pac_idade}")));
}

TEST_F(Documentos, ModelosReplacesWhatWasTypedAndSavesAreKept)
{
    struct Caso {
        const char* nome;
        // The lookup window is scripted to leave this value, so each case decides what the
        // documents window receives as the chosen template.
        const char* escolha;  // what the lookup leaves in retcodigo
        bool substitui;
    };
    const Caso casos[] = {
        {"a template replaces the text", "6", true},
        {"an empty lookup leaves the text", "0", false},
        {"a number with no template leaves the text", "55", false},
    };
    for (const Caso& c : casos) {
        // The handler is set again for each case; it captures c by reference, and c stays valid
        // while the loop body runs.
        user.onDialog[QStringLiteral("TFrmconsultamodeloprontdoc")] = [&](QDialog&) {
            sessao().retcodigo = QString::fromLatin1(c.escolha);
            return int(QDialog::Accepted);
        };
        QString depois;
        documento(QStringLiteral("000003"), QString(), [&](QDialog& j) {
            auto* editor = child<richtext::EditorWidget>(j, QStringLiteral("wp"))->textEdit();
            editor->setFocus();
            testing_support::typeText(editor, QStringLiteral("TEXTO DIGITADO"));
            // btmodelos opens the template lookup, and what it leaves in retcodigo decides whether
            // the editor's text is replaced.
            clica(j, "btmodelos");
            depois = texto(j, "wp");
        });
        // The typed text survives exactly when no template was applied, and the patient's name
        // shows up exactly when template 6 was applied.
        EXPECT_EQ(depois.contains(QStringLiteral("TEXTO DIGITADO")), !c.substitui) << c.nome;
        EXPECT_EQ(depois.contains(QStringLiteral("ANA BEATRIZ")), c.substitui) << c.nome;
    }
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();

    // Two saves are two documents, both listed newest first with their hours.
    documento(QStringLiteral("000003"), QString(), [&](QDialog& j) {
        auto* editor = child<richtext::EditorWidget>(j, QStringLiteral("wp"))->textEdit();
        editor->setFocus();
        testing_support::typeText(editor, QStringLiteral("PRIMEIRO"));
        clica(j, "btgravar");
        // A second save of the same text stores a second row; nothing joins the two saves into
        // one.
        clica(j, "btgravar");
        auto* grade = child<QTableWidget>(j, QStringLiteral("DBGrid1"));
        // Column 0 holds the date and column 2 the physician's name; both rows are from today and
        // by the logged physician.
        EXPECT_EQ(coluna(grade, 0), (QStringList{hoje(), hoje()}));
        EXPECT_EQ(coluna(grade, 2), (QStringList{QStringLiteral("ANA SOUZA"), QStringLiteral("ANA SOUZA")}));
        EXPECT_EQ(texto(j, "wp"), QStringLiteral("PRIMEIRO")) << "the editor keeps its text";
        // Clicking the second row shows that document in the read-only viewer wp1, while wp keeps
        // the text being written.
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualItemRect(grade->item(1, 0)).center());
        EXPECT_EQ(texto(j, "wp1"), QStringLiteral("PRIMEIRO"));
        EXPECT_TRUE(child<richtext::EditorWidget>(j, QStringLiteral("wp1"))->textEdit()->isReadOnly());
        clica(j, "btcampos");
        EXPECT_TRUE(child<QWidget>(j, QStringLiteral("gbcampos"))->isVisible());
        // The field list that btcampos shows holds 14 entries.
        EXPECT_EQ(child<QListWidget>(j, QStringLiteral("lbcampos"))->count(), 14);
        clica(j, "btsaircampos");
        EXPECT_FALSE(child<QWidget>(j, QStringLiteral("gbcampos"))->isVisible());
    });
    const QList<QVariantMap> gravados = documentos(QStringLiteral("000003"));
    ASSERT_EQ(gravados.size(), 2);
    // The stored text starts with the RTF header, so it is kept as RTF and not as plain text.
    EXPECT_TRUE(gravados[0].value(QStringLiteral("dc_texto")).toByteArray().startsWith("{\\rtf"));
    // Templates and documents go between the editors and the database in memory: no copy of either
    // stays in the working folder.
    for (const char* t : {"PRIMEIRO", "ANA BEATRIZ"})
        EXPECT_EQ(testing_support::filesContaining(ws.dir(), t), QStringList()) << t;
}

// A template lookup closed without a choice changes nothing, whatever an opener ("LD OF") or an
// earlier choice left in the return pair.
TEST_F(Documentos, ATemplateLookupClosedWithoutAChoiceChangesNothing)
{
    // Escape closes the lookup without a choice; the handler returns that dialog's result.
    user.onDialog[QStringLiteral("TFrmconsultamodeloprontdoc")] = [](QDialog& c) {
        QTest::keyClick(&c, Qt::Key_Escape);
        return c.result();
    };
    // sobra is what retcodigo holds when the documents window opens, so it also opens with that
    // template already filled in.
    for (const char* sobra : {"6", "7"}) {
        SCOPED_TRACE(sobra);
        QString depois;
        documento(QStringLiteral("000003"), QString::fromLatin1(sobra), [&](QDialog& j) {
            auto* editor = child<richtext::EditorWidget>(j, QStringLiteral("wp"))->textEdit();
            // The template text the window opened with is cleared first, so the editor holds only
            // what is typed next.
            editor->clear();
            editor->setFocus();
            testing_support::typeText(editor, QStringLiteral("TEXTO DIGITADO"));
            clica(j, "btmodelos");
            depois = texto(j, "wp");
        });
        EXPECT_EQ(depois, QStringLiteral("TEXTO DIGITADO"));
    }

    // A leftover "7" in retcodigo must not win over the code the user typed when the lookup, still
    // scripted to close with Escape, returns nothing.
    sessao().retcodigo = QStringLiteral("7");
    abre(QStringLiteral("Tfrmcadmodeloprontdoc"), [&](QDialog& j) {
        auto* codigo = child<QLineEdit>(j, QStringLiteral("ed_codigo"));
        digita(codigo, QStringLiteral("6"));
        clica(j, "btconsultar");
        EXPECT_EQ(codigo->text(), QStringLiteral("6"));
        // Leaving the code field loads template 6, which shows as its title.
        QTest::keyClick(codigo, Qt::Key_Tab);
        EXPECT_EQ(child<QLineEdit>(j, QStringLiteral("ed_nome"))->text(), QStringLiteral("LAUDO OFTALMOLOGICO"));
    });
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
}

TEST_F(Documentos, DocumentsOfAnAuthorWithoutRowAreListed)
{
    // A document by physician 'ZZZZ', who has no row of their own.
    db::execute(DM().bdqhm(),
                QStringLiteral("insert into cdprontdoc (dc_pront, dc_data, dc_hora, dc_medico, dc_tipo, dc_usuario, "
                               "dc_texto) values ('000011', current_date - 2, '10:00', 'ZZZZ', '', 'ADM', 'X')"));
    // Patient 000011's insurer has no row either.
    const QList<documentos::Documento> l = documentos::lista(DM().bdqhm(), QStringLiteral("000011"));
    ASSERT_EQ(l.size(), 1);
    // The row is listed all the same, with an empty physician name rather than being dropped.
    EXPECT_EQ(l[0].nomemedico, QString());
}

TEST_F(Documentos, AFailedSaveStoresNothing)
{
    // A trigger that raises an exception after every insert into cdprontdoc makes each save fail
    // inside the database.
    db::execute(DM().bdqhm(), QStringLiteral("create exception e_teste 'falha'"));
    db::execute(DM().bdqhm(),
                QStringLiteral("create trigger t_teste for cdprontdoc after insert as begin exception e_teste; end"));
    documento(QStringLiteral("000003"), QString(), [&](QDialog& j) { clica(j, "btgravar"); });
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("documento não cadastrado !")});
    // The failed save left no row behind.
    EXPECT_TRUE(documentos(QStringLiteral("000003")).isEmpty());
}

TEST_F(Documentos, TemplateRegistry)
{
    // Counts the stored templates, so the test can check that exactly one was added and then
    // removed.
    auto contagem = [] {
        return db::scalar(DM().bdqhm(), QStringLiteral("select count(*) from CDPRONTDOCMODELO")).toInt();
    };
    const int antes = contagem();
    abre(QStringLiteral("Tfrmcadmodeloprontdoc"), [&](QDialog& j) {
        auto* codigo = child<QLineEdit>(j, QStringLiteral("ed_codigo"));
        auto* titulo = child<QLineEdit>(j, QStringLiteral("ed_nome"));
        // A new template without a title is refused.
        digita(codigo, QStringLiteral("6"));
        // Typing code 6 and leaving the field loads its title and its text with the placeholders
        // still in it.
        EXPECT_EQ(titulo->text(), QStringLiteral("LAUDO OFTALMOLOGICO"));
        EXPECT_TRUE(texto(j, "wp").contains(QStringLiteral("{pacnome}")));
        // btlimpar empties the code and the title, so the save that follows is of a new template
        // with no title.
        clica(j, "btlimpar");
        clica(j, "btgravar");
        EXPECT_EQ(user.messages, QStringList{QStringLiteral("Informe o titulo")});
        // The refusal puts the focus on the title field.
        EXPECT_TRUE(titulo->hasFocus());
        // A new template: title only, then the code is blank again.
        clica(j, "btlimpar");
        digita(titulo, QStringLiteral("atestado simples"));
        auto* editor = child<richtext::EditorWidget>(j, QStringLiteral("wp"))->textEdit();
        editor->setFocus();
        testing_support::typeText(editor, QStringLiteral("Atesto que {pacnome} esteve aqui."));
        clica(j, "btgravar");
        // A successful save empties both fields.
        EXPECT_TRUE(codigo->text().isEmpty());
        EXPECT_TRUE(titulo->text().isEmpty());
        digita(codigo, QStringLiteral("999"));
        // An unknown code is told and then cleared from the field.
        EXPECT_EQ(user.messages.last(), QStringLiteral("Modelo não existe"));
        EXPECT_TRUE(codigo->text().isEmpty());
    });
    EXPECT_EQ(contagem(), antes + 1);
    const QVariantMap novo = testing_support::firstRow(
        DM().bdqhm(), QStringLiteral("select * from CDPRONTDOCMODELO where md_titulo = 'ATESTADO SIMPLES'"));
    const QString numero = novo.value(QStringLiteral("md_registro")).toString();
    EXPECT_GT(numero.toInt(), 7) << "a number drawn from the generator";
    // The new template is stored under the logged physician's usresp, 0001.
    EXPECT_EQ(novo.value(QStringLiteral("md_medico")).toString(), QStringLiteral("0001"));
    EXPECT_TRUE(richtext::toPlainText(novo.value(QStringLiteral("md_texto")).toByteArray())
                    .contains(QStringLiteral("Atesto que {pacnome} esteve aqui.")));

    // The lookup lists by title and returns the current row; deletion asks first.
    user.answers = {true};
    abre(QStringLiteral("Tfrmcadmodeloprontdoc"), [&](QDialog& j) {
        user.onDialog[QStringLiteral("TFrmconsultamodeloprontdoc")] = [&](QDialog& c) {
            auto* grade = child<QTableWidget>(c, QStringLiteral("DBGrid1"));
            // The lookup lists the titles in alphabetical order, with the title typed as "atestado
            // simples" stored in upper case.
            EXPECT_EQ(coluna(grade, 1),
                      (QStringList{QStringLiteral("ATESTADO SIMPLES"), QStringLiteral("DECLARACAO DE COMPARECIMENTO"),
                                   QStringLiteral("LAUDO OFTALMOLOGICO")}));
            // Checking CheckBox1 leaves two of the three rows, without DECLARACAO DE
            // COMPARECIMENTO.
            child<QCheckBox>(c, QStringLiteral("CheckBox1"))->setChecked(true);
            EXPECT_EQ(coluna(grade, 1),
                      (QStringList{QStringLiteral("ATESTADO SIMPLES"), QStringLiteral("LAUDO OFTALMOLOGICO")}));
            // Leaving the lookup returns its current row, the first one, which is the new
            // template, so its number lands in the code field.
            clica(c, "btsair");
            return c.result();
        };
        clica(j, "btconsultar");
        auto* codigo = child<QLineEdit>(j, QStringLiteral("ed_codigo"));
        EXPECT_EQ(codigo->text(), numero);
        // Leaving the code field loads that template before it is deleted.
        QTest::keyClick(codigo, Qt::Key_Tab);
        clica(j, "btexcluir");
    });
    EXPECT_EQ(user.questions, QStringList{QStringLiteral("Confirma a Exclusão do Registro ?")});
    // The deletion brings the count back to what it was before the test.
    EXPECT_EQ(contagem(), antes);
}

// "Informe o titulo" stops a save only when both the code and the title are empty: a template
// with a code is updated whatever its title.
TEST_F(Documentos, OnlyATemplateWithoutCodeAndTitleAsksForTheTitle)
{
    const struct {
        const char* codigo;
        const char* titulo;
        bool recusa;
    } casos[] = {
        {"", "", true},
        {"7", "", false},
        {"", "MODELO NOVO", false},
        {"7", "OUTRO TITULO", false},
    };
    auto contagem = [] {
        return db::scalar(DM().bdqhm(), QStringLiteral("select count(*) from CDPRONTDOCMODELO")).toInt();
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + "/" + c.titulo);
        user.messages.clear();
        const int antes = contagem();
        abre(QStringLiteral("Tfrmcadmodeloprontdoc"), [&](QDialog& j) {
            auto* codigo = child<QLineEdit>(j, QStringLiteral("ed_codigo"));
            auto* titulo = child<QLineEdit>(j, QStringLiteral("ed_nome"));
            // In the cases without a code the field is not touched, so it stays blank.
            if (*c.codigo)
                digita(codigo, QString::fromLatin1(c.codigo));
            // The title is emptied by selecting it all and pressing Backspace, then the case's
            // title is typed; with "" nothing is typed and it stays empty.
            titulo->setFocus();
            titulo->selectAll();
            QTest::keyClick(titulo, Qt::Key_Backspace);
            testing_support::typeText(titulo, QString::fromLatin1(c.titulo));
            clica(j, "btgravar");
            if (!c.recusa)
                EXPECT_TRUE(codigo->text().isEmpty() && titulo->text().isEmpty()) << "cleared after a save";
        });
        EXPECT_EQ(user.messages, c.recusa ? QStringList{QStringLiteral("Informe o titulo")} : QStringList());
        // Only a save without a code adds a row; with code 7 the save updates row 7.
        EXPECT_EQ(contagem(), antes + (!c.recusa && !*c.codigo ? 1 : 0));
        // With code 7, row 7 takes the typed title, even an empty one.
        if (*c.codigo)
            EXPECT_EQ(db::scalar(DM().bdqhm(),
                                 QStringLiteral("select md_titulo from CDPRONTDOCMODELO where md_registro = 7"))
                          .toString(),
                      QString::fromLatin1(c.titulo));
    }
}

class Anotacoes : public Documentos {
protected:
    // The stored note of the day dias days from today for that physician, or an empty optional
    // when there is none.
    std::optional<QString> nota(int dias, const char* medico)
    {
        return documentos::anotacao(DM().bdqhm(), QDate::currentDate().addDays(dias), QString::fromLatin1(medico));
    }
    // As the main window opens it: today, the logged physician, the drop-down locked.
    void abreprincipal(const std::function<void(QDialog&)>& usa)
    {
        // prepara fills in the date, the physician's code field and the drop-down, then disables
        // the drop-down, so the physician cannot be changed.
        abre(QStringLiteral("Tfrmanotacoes"), usa, [](QDialog& d) {
            definetexto(d, QStringLiteral("ed_data"), hoje(-1));
            definetexto(d, QStringLiteral("ed_medico"), sessao().usresp);
            definetexto(d, QStringLiteral("pesqmedico"), sessao().usresp);
            habilita(d, QStringLiteral("pesqmedico"), false);
        });
    }
};

TEST_F(Anotacoes, ConsultSaveAndDeleteOneOfTwoPhysiciansNotes)
{
    abreprincipal([&](QDialog& j) {
        auto* medico = child<QComboBox>(j, QStringLiteral("pesqmedico"));
        EXPECT_EQ(medico->currentData().toString(), QStringLiteral("0001"));
        EXPECT_EQ(medico->currentText(), QStringLiteral("ANA SOUZA"));
        EXPECT_FALSE(medico->isEnabled());
        auto* lista = child<QPlainTextEdit>(j, QStringLiteral("lista"));
        // Before any consult the notes box holds only the starting lines.
        EXPECT_EQ(lista->toPlainText(), QStringLiteral("Paciente: \nExame: \nSolicitante: "));
        clica(j, "btconsultar");
        // The demo data already has a note for this physician on the preset day, and the consult
        // loads it.
        EXPECT_TRUE(lista->toPlainText().startsWith(QStringLiteral("Paciente: MARIA APARECIDA DOS SANTOS")));
        lista->setPlainText(QStringLiteral("NOTA NOVA"));
        clica(j, "btgravar");
        // A successful save puts the starting lines back in the box.
        EXPECT_EQ(lista->toPlainText(), QStringLiteral("Paciente: \nExame: \nSolicitante: "));
        EXPECT_EQ(medico->currentData().toString(), QStringLiteral("0001")) << "the physician stays chosen";
        // A day without a note empties the starting lines too.
        digita(child<QLineEdit>(j, QStringLiteral("ed_data")), hoje(-3).remove(QLatin1Char('/')));
        clica(j, "btconsultar");
        EXPECT_TRUE(lista->toPlainText().isEmpty());
        lista->setPlainText(QStringLiteral("OUTRO DIA"));
        clica(j, "btgravar");
    });
    EXPECT_EQ(user.messages, (QStringList{QStringLiteral("Gravação da anotação realizada com sucesso !"),
                                          QStringLiteral("Gravação da anotação realizada com sucesso !")}));
    EXPECT_EQ(nota(-1, "0001"), std::optional<QString>(QStringLiteral("NOTA NOVA")));
    EXPECT_EQ(nota(-3, "0001"), std::optional<QString>(QStringLiteral("OUTRO DIA")));
    // Physician 0002 has a note on the same day, which the saves by 0001 must leave alone.
    EXPECT_TRUE(nota(-1, "0002").has_value());

    user.messages.clear();
    // btexcluir deletes the note of the preset day and physician.
    abreprincipal([&](QDialog& j) { clica(j, "btexcluir"); });
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Exclusão da anotação realizada com sucesso !")});
    EXPECT_FALSE(nota(-1, "0001").has_value());
    EXPECT_TRUE(nota(-1, "0002").has_value()) << "the other physician's note of the day stays";
}

TEST_F(Anotacoes, FromTheDeskOnlyTheDesksPhysician)
{
    registrajanelasatendimento();
    auto desk = std::make_unique<Tfrmatendpaciente3>();
    desk->show();
    QStringList visto;
    // Records the date, the drop-down's physician, the code field and whether the drop-down is
    // free, in that order, as the desk opened the window.
    user.onDialog[QStringLiteral("Tfrmanotacoes")] = [&](QDialog& j) {
        auto* medico = child<QComboBox>(j, QStringLiteral("pesqmedico"));
        visto << child<QLineEdit>(j, QStringLiteral("ed_data"))->text() << medico->currentData().toString()
              << child<QLineEdit>(j, QStringLiteral("ed_medico"))->text()
              << (medico->isEnabled() ? QStringLiteral("livre") : QStringLiteral("travado"));
        return int(QDialog::Accepted);
    };
    auto* botao = child<QPushButton>(*desk, QStringLiteral("btanotacoes"));
    ASSERT_TRUE(botao->isEnabled());
    botao->click();
    EXPECT_EQ(visto, (QStringList{hoje(), QStringLiteral("0001"), QStringLiteral("0001"), QStringLiteral("travado")}));
}

TEST_F(Anotacoes, ChecksAndAFailedSave)
{
    struct Caso {
        const char* nome;
        const char* botao;
        bool comdata;
        bool commedico;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"consult without date", "btconsultar", false, true, "Informe a data !"},
        {"save without date", "btgravar", false, true, "Informe a data !"},
        {"save without physician", "btgravar", true, false, "Selecione o médico)"},
        {"delete without date", "btexcluir", false, true, "Informe a data !"},
    };
    // Each case leaves the date, the physician or both unset and presses one button; exactly one
    // message, the check's own, must come back.
    for (const Caso& c : casos) {
        user.messages.clear();
        abre(QStringLiteral("Tfrmanotacoes"), [&](QDialog& j) {
            if (c.comdata)
                definetexto(j, QStringLiteral("ed_data"), hoje());
            if (c.commedico)
                definetexto(j, QStringLiteral("pesqmedico"), QStringLiteral("0002"));
            clica(j, c.botao);
        });
        EXPECT_EQ(user.messages, QStringList{QString::fromUtf8(c.mensagem)}) << c.nome;
    }
    // None of the refused actions stored a note for 0002 today.
    EXPECT_FALSE(nota(0, "0002").has_value());

    db::execute(DM().bdqhm(), QStringLiteral("create exception e_teste 'falha'"));
    // A trigger on cdanotacoes makes every save of a note fail inside the database.
    db::execute(DM().bdqhm(),
                QStringLiteral("create trigger t_teste for cdanotacoes after insert as begin exception e_teste; end"));
    user.messages.clear();
    abre(QStringLiteral("Tfrmanotacoes"), [&](QDialog& j) {
        definetexto(j, QStringLiteral("ed_data"), hoje());
        definetexto(j, QStringLiteral("pesqmedico"), QStringLiteral("0002"));
        clica(j, "btgravar");
        // After a failed save the box keeps its text; it is not reset to the starting lines as
        // after the successful save in the earlier test.
        EXPECT_FALSE(child<QPlainTextEdit>(j, QStringLiteral("lista"))->toPlainText().isEmpty());
    });
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("anotação não gravada !")});
    EXPECT_FALSE(nota(0, "0002").has_value());
}

TEST(EditorRico, TableAndFormatsSurviveSaveAndReopen)
{
    richtext::EditorWidget e;
    QTextEdit* t = e.textEdit();
    t->setFocus();
    testing_support::typeText(t, QStringLiteral("Titulo\n"));
    // A 2 x 3 table, with the cursor put in its first cell.
    e.insertTable(2, 3);
    ASSERT_TRUE(t->textCursor().currentTable());
    testing_support::typeText(t, QStringLiteral("A1"));
    // Bold is switched on halfway through the cell's text, so the cell holds mixed formats.
    e.boldAction->trigger();
    testing_support::typeText(t, QStringLiteral("B"));
    EXPECT_TRUE(e.insertRow());
    // One row and one column more make the table 3 x 4.
    EXPECT_TRUE(e.insertColumn());
    EXPECT_TRUE(e.setTableBorder(2));
    const QByteArray rtf = e.rtf();

    richtext::EditorWidget de;
    de.setRtf(rtf);
    // Loading the RTF and writing it out again gives the same bytes.
    EXPECT_EQ(de.rtf(), rtf) << "reopened unchanged";
    QTextCursor c(de.textEdit()->document());
    QTextTable* tab = nullptr;
    // Moves block by block until the cursor is inside the table.
    while (!c.atEnd() && !(tab = c.currentTable()))
        c.movePosition(QTextCursor::NextBlock);
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->rows(), 3);
    EXPECT_EQ(tab->columns(), 4);
    // The plain and the bold text stay one block, "A1B", in the first cell.
    EXPECT_EQ(tab->cellAt(0, 0).firstCursorPosition().block().text(), QStringLiteral("A1B"));
    EXPECT_NEAR(tab->cellAt(1, 2).format().toTableCellFormat().topBorder(), 2, 0.1);
    // Borders off, also on cells read back with borders of their own.
    de.textEdit()->setTextCursor(tab->cellAt(0, 0).firstCursorPosition());
    // bordersAction shows whether the table under the cursor has borders.
    EXPECT_TRUE(de.bordersAction->isChecked());
    EXPECT_TRUE(de.setTableBorder(0));
    // No cell border control word is left in the RTF.
    EXPECT_FALSE(de.rtf().contains("\\clbrdr"));
    EXPECT_FALSE(de.bordersAction->isChecked());

    // Find from the start, replace the selection; read-only takes no replacement.
    EXPECT_TRUE(de.find(QStringLiteral("A1")));
    EXPECT_TRUE(de.replaceSelection(QStringLiteral("X9")));
    EXPECT_TRUE(de.textEdit()->toPlainText().contains(QStringLiteral("X9B")));
    EXPECT_FALSE(de.find(QStringLiteral("nada")));
    // In read-only mode, find still works, but replacing is refused and the editing actions are
    // disabled.
    de.setReadOnly(true);
    EXPECT_TRUE(de.find(QStringLiteral("X9")));
    EXPECT_FALSE(de.replaceSelection(QStringLiteral("Z")));
    EXPECT_FALSE(de.insertTableAction->isEnabled());
    EXPECT_FALSE(de.boldAction->isEnabled());

    // The page set-up travels in the RTF and the print document lays the text on it.
    e.setPageSetup(richtext::paginaA4());
    richtext::EditorWidget a4;
    a4.setRtf(e.rtf());
    // The A4 page set-up written into the RTF is read back unchanged.
    EXPECT_EQ(a4.pageSetup(), richtext::paginaA4());
    TestWorkspace ws(false);
    richtext::PrintDocument doc(*a4.textEdit()->document(), a4.pageSetup());
    ASSERT_TRUE(print::toPdf(doc, ws.path(QStringLiteral("tabela.pdf"))));
    const pdftest::Pdf pdf(ws.path(QStringLiteral("tabela.pdf")));
    // 29.7 cm high, within 0.1, is the height of a portrait A4 page.
    EXPECT_NEAR(pdf.size(0).height(), 29.7, 0.1);
    EXPECT_TRUE(pdf.text(0).contains(QStringLiteral("Titulo")));
    EXPECT_TRUE(pdf.text(0).contains(QStringLiteral("A1B")));
}

// The database goes away under a window: each handler that reads it fails where the user pressed,
// the failure is told with the engine's text, and the program and the open window keep what was typed.
TEST_F(Anotacoes, ADatabaseGoneUnderAHandlerIsToldAndTheWindowStays)
{
    QSqlDatabase banco = DM().bdqhm();
    // The failure was told once, starting with "Operação não realizada !"; that prefix is 24
    // characters, so more than 30 means text from the engine follows it.
    const auto falhou = [&] {
        return user.messages.size() == 1 && user.messages.first().startsWith(QStringLiteral("Operação não realizada !")) &&
               user.messages.first().size() > 30;
    };
    // A mouse click, so the handler runs from a user's press rather than from a direct call to
    // click().
    const auto clicareal = [](QDialog& j, const char* nome) {
        QTest::mouseClick(child<QPushButton>(j, QString::fromLatin1(nome)), Qt::LeftButton);
    };

    // Opened from a button (as the main menu opens it) while its physicians cannot be read.
    QPushButton abrir(QStringLiteral("Anotações"));
    bool aberta = false;
    // The window is opened from a button's slot, as the main menu opens it; aberta records whether
    // it opened.
    QObject::connect(&abrir, &QPushButton::clicked, [&] {
        aberta = executajanela(QStringLiteral("Tfrmanotacoes"), {}).has_value();
    });
    abrir.show();
    // Closing the connection makes the window's first read fail.
    banco.close();
    QTest::mouseClick(&abrir, Qt::LeftButton);
    EXPECT_TRUE(falhou()) << user.messages.join('|').toStdString();
    EXPECT_FALSE(aberta);
    // The connection is opened again for the cases that follow.
    ASSERT_TRUE(banco.open());

    const struct {
        const char* botao;
        bool mantemtexto;  // "&Limpar" empties the notes before it reads the physicians
    } casos[] = {{"btconsultar", true}, {"btlimpar", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.botao);
        user.messages.clear();
        abreprincipal([&](QDialog& j) {
            auto* lista = child<QPlainTextEdit>(j, QStringLiteral("lista"));
            lista->setPlainText(QStringLiteral("Paciente: texto ainda não gravado"));
            // The connection is closed after the window has opened, so the failure happens in the
            // pressed button's handler.
            banco.close();
            clicareal(j, c.botao);
            EXPECT_TRUE(j.isVisible());
            if (c.mantemtexto)
                EXPECT_TRUE(lista->toPlainText().contains(QStringLiteral("texto ainda não gravado")));
            // Reopened inside the handler, while the window is still open.
            ASSERT_TRUE(banco.open());
        });
        EXPECT_TRUE(falhou()) << user.messages.join('|').toStdString();
    }
}

TEST_F(Documentos, ADatabaseGoneUnderTheListIsToldAndTheTextStays)
{
    // A stored document, so the grid has one row to click.
    db::execute(DM().bdqhm(),
                QStringLiteral("insert into cdprontdoc (dc_pront, dc_data, dc_hora, dc_medico, dc_tipo, dc_usuario, "
                               "dc_texto) values ('000003', current_date - 2, '10:00', '0001', '', 'ADM', 'X')"));
    QSqlDatabase banco = DM().bdqhm();
    documento(QStringLiteral("000003"), QString(), [&](QDialog& j) {
        auto* wp = child<richtext::EditorWidget>(j, QStringLiteral("wp"))->textEdit();
        wp->setPlainText(QStringLiteral("documento em curso"));
        auto* grade = child<QTableWidget>(j, QStringLiteral("DBGrid1"));
        ASSERT_EQ(grade->rowCount(), 1);
        grade->setFocus();
        banco.close();
        // Clicking the row reads that document while the connection is closed.
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualItemRect(grade->item(0, 0)).center());
        EXPECT_TRUE(j.isVisible());
        EXPECT_EQ(wp->toPlainText(), QStringLiteral("documento em curso"));
        ASSERT_TRUE(banco.open());
    });
    // The failure is told exactly once, and both the window and the text being written stay.
    ASSERT_EQ(user.messages.size(), 1) << user.messages.join('|').toStdString();
    EXPECT_TRUE(user.messages.first().startsWith(QStringLiteral("Operação não realizada !")))
        << user.messages.first().toStdString();
}
