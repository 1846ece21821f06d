// Report templates: the registry's codes and exam field, the lookup's exam filter and stripes, and the
// choice window that opens the editor on a template or on the stored report.
#include "imaging/modeloslaudo.h"
#include "support/script.h"
#include "foundation/janelas.h"
#include "foundation/regras/funcoes.h"
#include "imaging/consultamodelovideo.h"
#include "imaging/editor.h"
#include "imaging/registro.h"
#include "imaging/regras/modelovideo.h"
#include "laudofixture.h"
#include "platform/richtext/richtext.h"
#include "support/script.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

namespace {

using testing_support::child;

// Each test gets the base workspace with its session, the imaging windows registered, and an empty
// template table. Because the table starts empty, the first template stored takes code 001.
class Modelos : public laudoteste::Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        registrajanelasimagem();
        // The demo templates aside: these tests count codes from an empty table.
        db::execute(DM().bdqhm(), QStringLiteral("delete from cdmodelovideo"));
    }
    // Unlike the base helper, this one clears the field and then sends a FocusOut event straight
    // to it. The field's leave handling runs without a Tab key or an active window.
    static void digita(QWidget& w, const char* campo, const QString& texto)
    {
        auto* e = child<QLineEdit>(w, QString::fromLatin1(campo));
        e->setFocus();
        e->clear();
        testing_support::typeText(e, texto);
        // Leaving the field.
        QFocusEvent sai(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(e, &sai);
    }
    static void clica(QWidget& w, const char* botao) { child<QPushButton>(w, QString::fromLatin1(botao))->click(); }
    // With the table empty, n calls store "MODELO 1" to "MODELO n" as codes 001 to n. Called
    // twice, the names repeat under new codes.
    void criamodelos(int n, const QString& exame = QString())
    {
        for (int i = 1; i <= n; ++i) {
            Modelovideo m;
            m.nome = QStringLiteral("MODELO %1").arg(i);
            m.exame = exame;
            ASSERT_EQ(gravamodelo(m), QString());
        }
    }
    // Also reads lb_exame, which is looked up as a QLineEdit.
    QString texto(const char* campo, QWidget& w) { return child<QLineEdit>(w, QString::fromLatin1(campo))->text(); }
};

TEST_F(Modelos, NewTemplatesTakeTheNextCodeWhateverWasTyped)
{
    Tfrmcadmodelolaudovideo w;
    w.show();
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("lb_ult"))->text(), QStringLiteral("Último modelo Incluído "));
    // The first save takes 001 and clears the name. criamodelos(6) then fills 002 to 007.
    digita(w, "ed_nome", QStringLiteral("endoscopia normal"));
    clica(w, "btgravar");
    EXPECT_EQ(texto("ed_codigo", w), QStringLiteral("001"));
    EXPECT_EQ(texto("ed_nome", w), QString());
    criamodelos(6);
    digita(w, "ed_codigo", QStringLiteral("050"));
    EXPECT_EQ(user.messages.value(0), QString::fromUtf8(MSG_MODELO_NAO_EXISTE));
    EXPECT_EQ(texto("ed_codigo", w), QString());
    // Set without leaving the field, so no lookup clears it. The save below still takes the next
    // code, 008, and stores the name in capitals.
    child<QLineEdit>(w, QStringLiteral("ed_codigo"))->setText(QStringLiteral("050"));
    digita(w, "ed_nome", QStringLiteral("colonoscopia"));
    clica(w, "btgravar");
    EXPECT_EQ(texto("ed_codigo", w), QStringLiteral("008"));
    EXPECT_EQ(lemodelo(QStringLiteral("008"))->nome, QStringLiteral("COLONOSCOPIA"));
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("lb_ult"))->text(), QStringLiteral("Último modelo Incluído 008"));
    // No description: nothing saved.
    user.messages.clear();
    // After clearing, a save with no name gives only MSG_INFORME_NOME, and the last code stays
    // 008.
    clica(w, "btlimpar");
    clica(w, "btgravar");
    EXPECT_EQ(user.messages, QStringList{QString::fromUtf8(MSG_INFORME_NOME)});
    EXPECT_EQ(ultimomodelo(), QStringLiteral("008"));
}

TEST_F(Modelos, SavingAnExistingTemplateKeepsCodeAndText)
{
    criamodelos(3);
    ASSERT_EQ(gravadocumento(QStringLiteral("M002"), "{\\rtf1\\ansi Texto guardado\\par}"), QString());
    Tfrmcadmodelolaudovideo w;
    w.show();
    // "2" is padded to "002" on leaving the field, and the stored template is loaded.
    digita(w, "ed_codigo", QStringLiteral("2"));
    EXPECT_EQ(texto("ed_codigo", w), QStringLiteral("002"));
    EXPECT_EQ(texto("ed_nome", w), QStringLiteral("MODELO 2"));
    digita(w, "ed_nome", QStringLiteral("novo nome"));
    digita(w, "ed_exame", QStringLiteral("10"));  // looked up as 0010
    EXPECT_EQ(texto("ed_exame", w), QStringLiteral("0010"));
    EXPECT_EQ(texto("lb_exame", w), QStringLiteral("VIDEOENDOSCOPIA DIGESTIVA ALTA"));
    // The save keeps code 002 and sets tem to "S". The text stored earlier through gravadocumento
    // survives the save of the form's fields.
    clica(w, "btgravar");
    EXPECT_EQ(texto("ed_codigo", w), QStringLiteral("002"));
    const auto m = lemodelo(QStringLiteral("002"));
    EXPECT_EQ(m->nome, QStringLiteral("NOVO NOME"));
    EXPECT_EQ(m->exame, QStringLiteral("0010"));
    EXPECT_EQ(m->tem, QStringLiteral("S"));
    EXPECT_TRUE(richtext::toPlainText(m->texto).contains(QStringLiteral("Texto guardado")));
    // An exam that does not exist.
    digita(w, "ed_exame", QStringLiteral("9999"));
    EXPECT_EQ(texto("lb_exame", w), QStringLiteral("Exame/consulta não existe"));
    EXPECT_EQ(texto("ed_exame", w), QString());
}

TEST_F(Modelos, DeleteAsksAndUnknownCodesAreTold)
{
    criamodelos(2);
    Tfrmcadmodelolaudovideo w;
    w.show();
    const struct {
        const char* codigo;
        bool resposta;
        const char* mensagem;
        bool resta;
    } casos[] = {{"1", false, "", true}, {"1", true, "", false}, {"7", true, MSG_REGISTRO_NAO_CADASTRADO, false}};
    for (const auto& c : casos) {
        user.messages.clear();
        user.questions.clear();
        user.answers = {c.resposta};
        child<QLineEdit>(w, QStringLiteral("ed_codigo"))->setText(QString::fromLatin1(c.codigo));
        clica(w, "btexcluir");
        EXPECT_EQ(user.messages.value(0), QString::fromUtf8(c.mensagem)) << c.codigo;
        // The confirmation question is checked only in the cases that expect no message.
        if (!*c.mensagem)
            EXPECT_EQ(user.questions, QStringList{QStringLiteral("Confirma a Exclusão do Registro ?")});
        // zerosesquerda pads the typed code to three digits, "1" to "001", to match the stored
        // key.
        EXPECT_EQ(lemodelo(zerosesquerda(QString::fromLatin1(c.codigo), 3)).has_value(), c.resta) << c.codigo;
    }
}

TEST_F(Modelos, LookupFiltersByExamAndStripesItsRows)
{
    // Codes 001 and 002 carry exam 0010, and 003 to 005 carry none. The names repeat, so "MODELO
    // 2" matches 002 and 004, while "MODELO 3" exists only as 005, which has no exam.
    criamodelos(2, QStringLiteral("0010"));
    criamodelos(3);
    const struct {
        const char* exame;
        const char* busca;
        int linhas;
    } casos[] = {{"", "", 5}, {"0010", "", 2}, {"", "MODELO 2", 2}, {"0010", "MODELO 3", 0}, {"0011", "", 0}};
    for (const auto& c : casos) {
        TFrmconsultamodelovideo d;
        testing_support::child<QLineEdit>(d, QStringLiteral("exame"))->setText(QString::fromLatin1(c.exame));
        d.show();
        QCoreApplication::processEvents();
        if (*c.busca)
            testing_support::typeText(testing_support::child<ui::Edit>(d, QStringLiteral("EditNome")),
                                      QString::fromLatin1(c.busca));
        EXPECT_EQ(d.linhas(), c.linhas) << c.exame << "|" << c.busca;
    }
    TFrmconsultamodelovideo d;
    d.resize(500, 300);
    d.show();
    QCoreApplication::processEvents();
    // Row 4 is the fifth of 001, 002, 003, 004, 005. Leaving hands back its code and name through
    // the session.
    d.defineatual(4);
    d.btsairClick();
    EXPECT_EQ(sessao().retcodigo, QStringLiteral("005"));
    EXPECT_EQ(sessao().rettexto, QStringLiteral("MODELO 3"));
    // Stripes: the first row sky blue, the second plain.
    TFrmconsultamodelovideo e;
    e.resize(500, 300);
    e.show();
    QCoreApplication::processEvents();
    auto* grade = testing_support::child<QTableView>(e, QStringLiteral("DBGrid1"));
    // Selection and current cell are cleared so their highlight does not paint over the row colour
    // being sampled.
    grade->clearSelection();
    grade->setCurrentIndex(QModelIndex());
    const QImage img = grade->viewport()->grab().toImage();
    const QRect r0 = grade->visualRect(grade->model()->index(2, 1));
    const QRect r1 = grade->visualRect(grade->model()->index(1, 1));
    // Sampled two pixels inside the right edge of column 1, halfway down the row.
    EXPECT_EQ(QColor(img.pixel(r0.right() - 2, r0.center().y())), QColor(166, 202, 240));
    EXPECT_NE(QColor(img.pixel(r1.right() - 2, r1.center().y())), QColor(166, 202, 240));
}

TEST_F(Modelos, ChoiceOpensTheEditorOnTemplateOrStoredReport)
{
    criamodelos(2);
    ASSERT_EQ(gravadocumento(QStringLiteral("M002"), "{\\rtf1\\ansi Texto do modelo dois\\par}"), QString());
    gravaexame({1}, {1});
    gravatexto("{\\rtf1\\ansi Laudo ja escrito\\par}");
    sessao().reqlaudo = laudoteste::kReq;
    sessao().exlaudo = laudoteste::kExm;
    const struct {
        // The drop-down holds the "none" entry and the two templates, hence a count of 3.
        int escolha;  // index in the drop-down; 0 is none
        bool comlaudo;
        const char* esperado;
    } casos[] = {{2, true, "Texto do modelo dois"}, {0, true, "Laudo ja escrito"}, {0, false, ""}};
    for (const auto& c : casos) {
        // Only the last case has this set, so the deletion leaves the earlier cases their stored
        // report.
        if (!c.comlaudo)
            db::execute(DM().bdqhm(), QStringLiteral("delete from cdimagemvideo"));
        QString visto, chave;
        // Records the text the editor opened on and the key it was given, then accepts without
        // saving.
        user.onDialog[QStringLiteral("Tfrmeditor")] = [&](QDialog& d) {
            visto = child<QTextEdit>(d, QStringLiteral("Editor"))->toPlainText().trimmed();
            chave = sessao().chaveeditor;
            return int(QDialog::Accepted);
        };
        Tfrmlaudoexamevideo w;
        w.show();
        auto* cb = child<QComboBox>(w, QStringLiteral("DBLookupComboBox1"));
        ASSERT_EQ(cb->count(), 3);
        cb->setCurrentIndex(c.escolha);
        clica(w, "btlaudo");
        EXPECT_EQ(visto, QString::fromLatin1(c.esperado));
        // The editor key is "L" + requisition 000001 + exam 0010, even when a template supplied
        // the text.
        EXPECT_EQ(chave, QStringLiteral("L0000010010"));
        EXPECT_EQ(cb->currentIndex(), 0);
    }
}

// The editor opened from the choice window: what it shows, and a few words typed at the end and saved.
QString editaesalva(Tfrmlaudoexamevideo& w, testing_support::ScriptedUser& user)
{
    // Types " revisto" after the opening text, saves, and returns what the editor showed on
    // opening.
    QString visto;
    user.onDialog[QStringLiteral("Tfrmeditor")] = [&](QDialog& d) {
        auto* e = child<QTextEdit>(d, QStringLiteral("Editor"));
        visto = e->toPlainText().trimmed();
        e->moveCursor(QTextCursor::End);
        testing_support::typeText(e, QStringLiteral(" revisto"));
        child<QAction>(d, QStringLiteral("SaveButton"))->trigger();
        return int(QDialog::Accepted);
    };
    child<QPushButton>(w, QStringLiteral("btlaudo"))->click();
    return visto;
}

// A report is a report whatever became of the rows around it: the editor opens on its text, and the
// save keeps it.
class ModelosLinhaAusente : public Modelos, public ::testing::WithParamInterface<const char*> {};

TEST_P(ModelosLinhaAusente, TheStoredReportOpensWithItsTextAndTheSaveKeepsIt)
{
    gravaexame({1}, {1});
    gravatexto("{\\rtf1\\ansi Laudo ja escrito\\par}");
    // Deletes one row from another table that refers to this exam. The report must still open and
    // save with no message.
    db::execute(DM().bdqhm(), QString::fromLatin1(GetParam()));
    sessao().reqlaudo = laudoteste::kReq;
    sessao().exlaudo = laudoteste::kExm;
    Tfrmlaudoexamevideo w;
    w.show();
    EXPECT_EQ(editaesalva(w, user), QStringLiteral("Laudo ja escrito"));
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
    EXPECT_EQ(richtext::toPlainText(textogravado()).trimmed(), QStringLiteral("Laudo ja escrito revisto"));
}

INSTANTIATE_TEST_SUITE_P(, ModelosLinhaAusente,
                         ::testing::Values("delete from cdresp where rp_codigo = '0001'",
                                           "delete from cdconv where cv_codigo = '03'",
                                           "delete from cdpac where pc_mat = '000003'",
                                           "delete from cdrequisicao where rq_codigo = '000001'",
                                           "delete from cdexame where ex_codigo = '0010'"));

TEST_F(Modelos, ATemplateGoneSinceTheListWasReadLeavesTheStoredReportAlone)
{
    criamodelos(1);
    ASSERT_EQ(gravadocumento(QStringLiteral("M001"), "{\\rtf1\\ansi Texto do modelo\\par}"), QString());
    gravaexame({1}, {1});
    gravatexto("{\\rtf1\\ansi Laudo ja escrito\\par}");
    sessao().reqlaudo = laudoteste::kReq;
    sessao().exlaudo = laudoteste::kExm;
    Tfrmlaudoexamevideo w;
    w.show();
    auto* cb = child<QComboBox>(w, QStringLiteral("DBLookupComboBox1"));
    // Index 1 is the only template, picked before another workstation deletes it.
    cb->setCurrentIndex(1);
    // Another workstation deletes the template.
    ASSERT_TRUE(excluimodelo(QStringLiteral("001")));
    editaesalva(w, user);
    // The vanished template is reported, the editor is never opened, and the stored report keeps
    // its text. The drop-down is left with only its "none" entry.
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Modelo não existe !")});
    EXPECT_FALSE(user.dialogsShown.contains(QStringLiteral("Tfrmeditor")));
    EXPECT_EQ(richtext::toPlainText(textogravado()).trimmed(), QStringLiteral("Laudo ja escrito"));
    EXPECT_EQ(cb->count(), 1);
}

}  // namespace

namespace {

TEST_F(Modelos, ACodeTakenMeanwhileMakesTheSaveTryTheNext)
{
    criamodelos(1);
    // Another workstation holds code 002 when this one tries it.
    db::execute(DM().bdqhm(), QStringLiteral("create exception e_codigo_tomado 'taken'"));
    // The trigger makes the insert of code 002 fail, as if that code had just been taken
    // elsewhere.
    db::execute(DM().bdqhm(), QStringLiteral("create trigger t_codigo_tomado for cdmodelovideo before insert as begin "
                                             "if (new.md_codigo = '002') then exception e_codigo_tomado; end"));
    Modelovideo m;
    m.nome = QStringLiteral("SEGUNDO");
    EXPECT_EQ(gravamodelo(m), QString());
    // The save moves on to 003 and writes it back into m.codigo.
    EXPECT_EQ(m.codigo, QStringLiteral("003"));
    EXPECT_EQ(lemodelo(QStringLiteral("003"))->nome, QStringLiteral("SEGUNDO"));
}

}  // namespace
