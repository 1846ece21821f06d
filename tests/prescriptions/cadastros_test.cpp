// The template and medication registries with their lookups, the medication list printout, and two
// workstations on one Firebird server saving templates at once.
#include "comum.h"
#include "consultation/janelas/acessivel.h"
#include "foundation/consulta.h"
#include "foundation/janelas.h"
#include "foundation/regras/configqcf.h"
#include "platform/print/preview.h"
#include "platform/ui/edit.h"
#include "prescriptions/consmrec.h"
#include "prescriptions/registro.h"
#include "support/race.h"
#include "support/script.h"
#include "support/servers.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

using namespace receita_teste;
using atendimento_teste::coluna;
using atendimento_teste::executa;
using testing_support::child;
using testing_support::ScriptedUser;

namespace {

// Looks up a child of type T by its object name through testing_support::child, turning the
// Latin-1 C string into a QString. Every test below reaches its widgets this way, by the names the
// windows give them.
template <typename T>
T* item(QObject& j, const char* nome)
{
    return child<T>(j, QString::fromLatin1(nome));
}

// Acts as a user who types a value into a ui::Edit and leaves it. It clears the field first so the
// new text replaces the old, and it types key by key so the field's input filtering applies ("2x3"
// becomes "23"). Then it emits exited, after which the tests expect the window to react, for
// example padding "1" to "0001" and filling the other fields.
void sai(QDialog& j, const char* campo, const QString& texto)
{
    auto* e = item<ui::Edit>(j, campo);
    e->clear();
    QTest::keyClicks(e, texto);
    emit e->exited();
}

// Counts cdreceita rows whose condition is pasted verbatim after "where"; the default "1 = 1"
// counts every row. Because the condition is raw SQL, callers quote their own literals, as in
// "rc_codigo = '0002'".
int modelos(const QString& onde = QStringLiteral("1 = 1"))
{
    return db::scalar(DM().bdqhm(), QStringLiteral("select count(*) from cdreceita where ") + onde).toInt();
}

// Collects one column from every row of a lookup in the lookup's own row order. Joining the result
// with spaces lets one comparison check both which rows appear and their order.
QStringList codigos(TFrmconsulta& c, const QString& campo)
{
    QStringList r;
    for (int i = 0; i < c.linhas(); ++i)
        r << c.valor(i, campo);
    return r;
}

}  // namespace

// Builds on Base, which creates the data module, logs the physician in and fixes the print
// settings. It then registers the prescription windows so criajanela can build them from their
// class names.
class Cadastros : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        registrajanelasreceitas();
    }
    // Returns the window already shown. Later checks depend on this: isVisible after "btcodigos"
    // closes the window, and isVisibleTo on the lookup buttons.
    std::unique_ptr<QDialog> janela(const char* classe)
    {
        auto j = criajanela(QString::fromLatin1(classe));
        j->show();
        return j;
    }
    // Stands in for the person at the screen. It records messages and questions, answers questions
    // from `answers` in order, and lets `onDialog` handlers, keyed by dialog object name, replace
    // modal dialogs. As a fixture member it starts empty in each test.
    ScriptedUser user;
};

TEST_F(Cadastros, TemplateCodes)
{
    auto j = janela("Tfrmcadreceitas");
    // The help text beside the template must mention the @RG field.
    EXPECT_TRUE(item<QPlainTextEdit>(*j, "Memo1")->toPlainText().contains(QStringLiteral("@RG")));
    // An existing code fills the fields; an unknown one is cleared, title kept; "0000" stays.
    sai(*j, "ed_codigo", QStringLiteral("1"));
    // Leaving the field with "1" pads the code to four digits and loads that demo template's name
    // and title.
    EXPECT_EQ(item<QLineEdit>(*j, "ed_codigo")->text(), QStringLiteral("0001"));
    EXPECT_EQ(item<QLineEdit>(*j, "ED_NOME")->text(), QStringLiteral("AMOXICILINA ADULTO"));
    EXPECT_EQ(item<QLineEdit>(*j, "ed_doc")->text(), QStringLiteral("USO ORAL"));
    sai(*j, "ed_codigo", QStringLiteral("55"));
    EXPECT_TRUE(item<QLineEdit>(*j, "ed_codigo")->text().isEmpty());
    EXPECT_TRUE(item<QLineEdit>(*j, "ED_NOME")->text().isEmpty());
    EXPECT_TRUE(item<QTextEdit>(*j, "texto")->toPlainText().isEmpty());
    EXPECT_EQ(item<QLineEdit>(*j, "ed_doc")->text(), QStringLiteral("USO ORAL"));
    // A zero code is padded to "0000" and kept, unlike the unknown "55" above, which was cleared.
    sai(*j, "ed_codigo", QStringLiteral("0"));
    EXPECT_EQ(item<QLineEdit>(*j, "ed_codigo")->text(), QStringLiteral("0000"));
    item<QLineEdit>(*j, "ED_NOME")->setText(QStringLiteral("NADA"));
    item<QTextEdit>(*j, "texto")->setPlainText(QStringLiteral("NADA"));
    item<QPushButton>(*j, "btgravar")->click();
    // The count stays at the three demo templates, so a save under "0000" adds no row, yet the
    // code and text are still cleared.
    EXPECT_EQ(modelos(), 3);
    EXPECT_TRUE(item<QLineEdit>(*j, "ed_codigo")->text().isEmpty());
    EXPECT_TRUE(item<QTextEdit>(*j, "texto")->toPlainText().isEmpty());
    // An empty name writes nothing and says nothing.
    item<QLineEdit>(*j, "ED_NOME")->clear();
    item<QPushButton>(*j, "btgravar")->click();
    EXPECT_EQ(modelos(), 3);
    // Nothing is written and no message is recorded either.
    EXPECT_TRUE(user.messages.isEmpty());

    // New codes: the highest plus one, "0001" on an empty table.
    const struct {
        const char* antes;  // code put in first, or "" for an empty table
        // The code the save must assign.
        const char* novo;
    } casos[] = {{"", "0001"}, {"0009", "0010"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.novo);
        // The table is emptied for each case, so the only code the save can build on is the one
        // inserted here.
        executa(QStringLiteral("delete from cdreceita"));
        if (*c.antes)
            executa(QStringLiteral("insert into cdreceita (rc_codigo, rc_nome) values (:c, 'ANTES')"),
                    {{QStringLiteral("c"), QString::fromLatin1(c.antes)}});
        // The name is typed in lower case to show that the save upper-cases it.
        item<QLineEdit>(*j, "ED_NOME")->setText(QStringLiteral("nova receita"));
        item<QLineEdit>(*j, "ed_doc")->setText(QStringLiteral("TITULO"));
        item<QTextEdit>(*j, "texto")->setPlainText(QStringLiteral("LINHA 1\nLINHA 2"));
        item<QPushButton>(*j, "btgravar")->click();
        // Checks four columns in one query. The name is upper-cased, the type is "R" for a
        // registry whose type was never set, and the user column holds MED.
        EXPECT_EQ(coluna(QStringLiteral("select rc_nome || '|' || rc_titulo || '|' || rc_tipo || '|' || rc_usuario "
                                        "from cdreceita where rc_codigo = :c"),
                         {{QStringLiteral("c"), QString::fromLatin1(c.novo)}}),
                  QStringLiteral("NOVA RECEITA|TITULO|R|MED"));
        // The newline typed in the editor is stored as CRLF.
        EXPECT_EQ(coluna(QStringLiteral("select rc_texto from cdreceita where rc_codigo = :c"),
                         {{QStringLiteral("c"), QString::fromLatin1(c.novo)}}),
                  QStringLiteral("LINHA 1\r\nLINHA 2"));
        EXPECT_TRUE(item<QLineEdit>(*j, "ed_codigo")->text().isEmpty());
        // Code and text are cleared after a save, but the title is kept for the next template.
        EXPECT_EQ(item<QLineEdit>(*j, "ed_doc")->text(), QStringLiteral("TITULO")) << "the title stays";
    }
    // Changing an existing template.
    sai(*j, "ed_codigo", QStringLiteral("10"));
    item<QTextEdit>(*j, "texto")->setPlainText(QStringLiteral("NOVO TEXTO"));
    item<QPushButton>(*j, "btgravar")->click();
    EXPECT_EQ(coluna(QStringLiteral("select rc_texto from cdreceita where rc_codigo = '0010'")),
              QStringLiteral("NOVO TEXTO"));
    EXPECT_EQ(modelos(), 2);
}

TEST_F(Cadastros, TemplateDeletionRewritingAndType)
{
    auto j = janela("Tfrmcadreceitas");
    // Backspace and Delete erase the code.
    auto* codigo = item<ui::Edit>(*j, "ed_codigo");
    codigo->setFocus();
    // The "x" is refused, so only digits reach the code field.
    QTest::keyClicks(codigo, QStringLiteral("2x3"));
    EXPECT_EQ(codigo->text(), QStringLiteral("23"));
    QTest::keyClick(codigo, Qt::Key_Backspace);
    EXPECT_EQ(codigo->text(), QStringLiteral("2"));
    QTest::keyClick(codigo, Qt::Key_Home);
    // With the cursor moved to the start, Delete removes the one remaining digit.
    QTest::keyClick(codigo, Qt::Key_Delete);
    EXPECT_TRUE(codigo->text().isEmpty());

    sai(*j, "ed_codigo", QStringLiteral("2"));
    // Answers are used in order. The first "no" keeps row "0002", and the second "yes" deletes it.
    user.answers = {false, true};
    item<QPushButton>(*j, "btexcluir")->click();
    EXPECT_EQ(modelos(QStringLiteral("rc_codigo = '0002'")), 1);
    item<QPushButton>(*j, "btexcluir")->click();
    EXPECT_EQ(modelos(QStringLiteral("rc_codigo = '0002'")), 0);
    // Both clicks asked the same confirmation.
    EXPECT_EQ(user.questions, QStringList(2, QString::fromUtf8("Confirma a Exclusão do Registro ?")));
    // The row is gone, so this third click gets the "not registered" message.
    item<QPushButton>(*j, "btexcluir")->click();
    EXPECT_EQ(user.messages, QStringList{QString::fromUtf8("Registro não cadastrado !")});

    // The rewriting is one transaction: a code that would collide leaves every code as it was.
    executa(QStringLiteral("insert into cdreceita (rc_codigo, rc_nome) values ('05', 'CINCO')"));
    executa(QStringLiteral("insert into cdreceita (rc_codigo, rc_nome) values ('0013', 'TREZE')"));
    executa(QStringLiteral("insert into cdreceita (rc_codigo, rc_nome) values ('13', 'TREZE DE NOVO')"));
    user.messages.clear();
    item<QLineEdit>(*j, "ed_codigo")->clear();
    // A single message is recorded and "05" is also left unpadded, although it would not collide.
    // The window stays open.
    item<QPushButton>(*j, "btcodigos")->click();
    EXPECT_EQ(user.messages.size(), 1);
    EXPECT_EQ(modelos(QStringLiteral("rc_codigo in ('05', '13')")), 2);
    EXPECT_TRUE(j->isVisible());
    executa(QStringLiteral("delete from cdreceita where rc_codigo in ('05', '0013', '13')"));
    // Codes written by other programs without zeros are rewritten in one go, and the window closes.
    executa(QStringLiteral("insert into cdreceita (rc_codigo, rc_nome) values ('12', 'DOZE')"));
    executa(QStringLiteral("insert into cdreceita (rc_codigo, rc_nome) values ('7', 'SETE')"));
    item<QLineEdit>(*j, "ed_codigo")->clear();
    item<QPushButton>(*j, "btcodigos")->click();
    EXPECT_EQ(modelos(QStringLiteral("rc_codigo in ('0012', '0007')")), 2);
    EXPECT_EQ(modelos(QStringLiteral("rc_codigo in ('12', '7')")), 0);
    EXPECT_FALSE(j->isVisible());

    // A registry opened with a type gives it to new templates; without one, none.
    for (const char* t : {"E", ""}) {
        auto r = criajanela(QStringLiteral("Tfrmcadreceitas"));
        // The type is set on the window before it is shown.
        definetexto(*r, QStringLiteral("tipo"), QString::fromLatin1(t));
        r->show();
        item<QLineEdit>(*r, "ED_NOME")->setText(QStringLiteral("TIPO ") + QString::fromLatin1(t));
        item<QPushButton>(*r, "btgravar")->click();
        // coalesce makes a NULL type compare equal to the empty string expected for the untyped
        // pass.
        EXPECT_EQ(coluna(QStringLiteral("select coalesce(rc_tipo, '') from cdreceita where rc_nome = :n"),
                         {{QStringLiteral("n"), QStringLiteral("TIPO ") + QString::fromLatin1(t)}}),
                  QString::fromLatin1(t));
    }
}

TEST_F(Cadastros, TemplateLookupFilters)
{
    // Adds one template of each type, "R", "E" and none. The names contain "%" and digits so the
    // LIKE cases below can tell them apart.
    for (const auto& [cd, nome, tipo] : {std::tuple{"0010", "AMOX 100%", "R"}, std::tuple{"0011", "AMOX 1000", "E"},
                                         std::tuple{"0012", "SEM TIPO", ""}})
        executa(QStringLiteral("insert into cdreceita (rc_codigo, rc_nome, rc_tipo, rc_usuario, rc_texto) values "
                               "(:c, :n, :t, 'MED', 'TEXTO ' || :c)"),
                {{QStringLiteral("c"), QString::fromLatin1(cd)},
                 {QStringLiteral("n"), QString::fromLatin1(nome)},
                 {QStringLiteral("t"), QString::fromLatin1(tipo)}});
    const struct {
        const char* tipo;
        // The session's owner filter. With "S" the ADM-owned demo "0001" drops out: "R"/"N" lists
        // 0010 0001 0003, while "R"/"S" lists 0010 0003.
        const char* rpinss;
        const char* texto;
        // Codes in the lookup's display order. The first case agrees with sorting by name, since
        // the space in "AMOX 100%" and "AMOX 1000" sorts before the "I" of the demo AMOXICILINA
        // template "0001".
        const char* esperado;
    } casos[] = {
        {"", "N", "", "0010 0011 0001 0002 0003 0012"},
        {"R", "N", "", "0010 0001 0003"},
        {"E", "N", "", "0011 0002"},
        {"R", "S", "", "0010 0003"},
        {"", "S", "AMOX", "0010 0011"},
        {"", "S", "EXAMES", ""},
        // A typed "%" or "_" is LIKE's wildcard.
        {"", "N", "AMOX 100%", "0010 0011"},
        {"", "N", "AMOX 10%", "0010 0011"},
        {"", "N", "AMOX_", "0010 0011 0001"},
        {"", "N", "%100", "0010 0011"},
        {"E", "N", "AMOX", "0011"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + "/" + c.rpinss + "/" + c.texto);
        // The owner flag is set before each window is created.
        sessao().rpinss = QString::fromLatin1(c.rpinss);
        auto j = criajanela(QStringLiteral("TFrmconsultareceita"));
        definetexto(*j, QStringLiteral("tipo"), QString::fromLatin1(c.tipo));
        j->show();
        // Every lookup window is a TFrmconsulta, which provides linhas, valor and defineatual.
        auto& l = static_cast<TFrmconsulta&>(*j);
        if (*c.texto)
            testing_support::child<ui::Edit>(l, QStringLiteral("EditNome"))->setText(QString::fromLatin1(c.texto));
        EXPECT_EQ(codigos(l, QStringLiteral("rc_codigo")).join(QLatin1Char(' ')), QString::fromLatin1(c.esperado));
    }
    // Emptying the field leaves the list; a click shows the text; "&Sair" hands the current row back.
    sessao().rpinss = QStringLiteral("N");
    auto j = criajanela(QStringLiteral("TFrmconsultareceita"));
    j->show();
    auto& l = static_cast<TFrmconsulta&>(*j);
    testing_support::child<ui::Edit>(l, QStringLiteral("EditNome"))->setText(QStringLiteral("AMOX"));
    testing_support::child<ui::Edit>(l, QStringLiteral("EditNome"))->clear();
    // The three rows are still the "AMOX" matches (0010, 0011, 0001), not the full list of six.
    EXPECT_EQ(l.linhas(), 3);
    l.defineatual(1);
    // Row 1 is "0011", so the click shows its text "TEXTO 0011".
    emit item<QTableView>(*j, "DBGrid1")->clicked(item<QTableView>(*j, "DBGrid1")->currentIndex());
    EXPECT_EQ(item<QTextEdit>(*j, "DBMemo1")->toPlainText(), QStringLiteral("TEXTO 0011"));
    item<QPushButton>(*j, "btsair")->click();
    // "&Sair" returns the current row's code and name through the session.
    EXPECT_EQ(sessao().retcodigo, QStringLiteral("0011"));
    EXPECT_EQ(sessao().rettexto, QStringLiteral("AMOX 1000"));
    // "&Incluir/alterar" opens the registry with the lookup's type.
    auto k = criajanela(QStringLiteral("TFrmconsultareceita"));
    definetexto(*k, QStringLiteral("tipo"), QStringLiteral("E"));
    k->show();
    QString tipo;
    // The handler replaces the modal registry and reads its type label. Its return value serves as
    // the dialog's result.
    user.onDialog[QStringLiteral("frmcadreceitas")] = [&](QDialog& r) {
        tipo = item<QLabel>(r, "tipo")->text();
        return 0;
    };
    item<QPushButton>(*k, "btincluir")->click();
    EXPECT_EQ(tipo, QStringLiteral("E"));
}

TEST_F(Cadastros, OwnerFilterReachesTheRegistry)
{
    // The owner filter is on, so the registry only loads templates of the logged-in user.
    sessao().rpinss = QStringLiteral("S");
    auto j = janela("Tfrmcadreceitas");
    sai(*j, "ed_codigo", QStringLiteral("1"));  // ADM's template
    // Template 1 belongs to ADM, so it is treated as unknown and both code and text are cleared.
    EXPECT_TRUE(item<QLineEdit>(*j, "ed_codigo")->text().isEmpty());
    EXPECT_TRUE(item<QTextEdit>(*j, "texto")->toPlainText().isEmpty());
    sai(*j, "ed_codigo", QStringLiteral("3"));  // the user's own
    EXPECT_EQ(item<QLineEdit>(*j, "ED_NOME")->text(), QStringLiteral("LOSARTANA USO CONTINUO"));
    // "&Consultar" lists the user's templates of the registry's type, without "&Incluir/alterar".
    bool incluir = true;
    int linhas = -1;
    user.onDialog[QStringLiteral("Frmconsultareceita")] = [&](QDialog& d) {
        auto& l = static_cast<TFrmconsulta&>(d);
        // isVisibleTo asks whether the button would show within the dialog, whatever the dialog's
        // own visibility.
        incluir = item<QPushButton>(d, "btincluir")->isVisibleTo(&d);
        linhas = l.linhas();
        // Choosing the current row closes the lookup with a result the registry can read.
        l.btsairClick();
        return d.result();
    };
    item<QPushButton>(*j, "btlimpar")->click();
    item<QPushButton>(*j, "btconsultar")->click();
    EXPECT_FALSE(incluir);
    // Of the demo templates, only "0003" belongs to this user and has the registry's type.
    EXPECT_EQ(linhas, 1);
    // The chosen row's code is loaded back into the registry.
    EXPECT_EQ(item<QLineEdit>(*j, "ed_codigo")->text(), QStringLiteral("0003"));
}

TEST_F(Cadastros, MedicationRegistry)
{
    // An empty table makes the first save "0001" and the second "0002".
    executa(QStringLiteral("delete from cdmedrec"));
    auto j = janela("Tfrmmedreceituario");
    item<QLineEdit>(*j, "ed_nome")->setText(QStringLiteral("dipirona"));
    item<QLineEdit>(*j, "ed_grupo")->setText(QStringLiteral("ANALGESICO"));
    item<QPlainTextEdit>(*j, "ed_bulario")->setPlainText(QStringLiteral("Bula"));
    item<QPlainTextEdit>(*j, "ed_posologia")->setPlainText(QStringLiteral("1 cp 6/6h"));
    item<QPushButton>(*j, "btgravar")->click();
    // Only the name is upper-cased. Group, leaflet and posology are stored as typed.
    EXPECT_EQ(coluna(QStringLiteral("select mdrc_nome || '|' || mdrc_grupo || '|' || mdrc_bulario || '|' || "
                                    "mdrc_posologia from cdmedrec where mdrc_codigo = '0001'")),
              QStringLiteral("DIPIRONA|ANALGESICO|Bula|1 cp 6/6h"));
    // A saved medication's posology never passes on to the next one.
    EXPECT_TRUE(item<QPlainTextEdit>(*j, "ed_posologia")->toPlainText().isEmpty());
    EXPECT_TRUE(item<QPlainTextEdit>(*j, "ed_bulario")->toPlainText().isEmpty());
    item<QLineEdit>(*j, "ed_nome")->setText(QStringLiteral("SORO"));
    item<QPushButton>(*j, "btgravar")->click();
    // coalesce makes a NULL posology and an empty one compare alike.
    EXPECT_EQ(coluna(QStringLiteral("select coalesce(mdrc_posologia, '') from cdmedrec where mdrc_codigo = '0002'")),
              QString());
    // An empty name writes nothing and says nothing; an unknown code is emptied.
    item<QPushButton>(*j, "btgravar")->click();
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from cdmedrec")), QStringLiteral("2"));
    sai(*j, "ed_codigo", QStringLiteral("77"));
    EXPECT_TRUE(item<QLineEdit>(*j, "ed_codigo")->text().isEmpty());
    // A known code fills the fields, and "&Limpar" empties every one of them.
    sai(*j, "ed_codigo", QStringLiteral("1"));
    EXPECT_EQ(item<QLineEdit>(*j, "ed_nome")->text(), QStringLiteral("DIPIRONA"));
    EXPECT_EQ(item<QPlainTextEdit>(*j, "ed_posologia")->toPlainText(), QStringLiteral("1 cp 6/6h"));
    item<QPlainTextEdit>(*j, "ed_posologia")->setPlainText(QStringLiteral("1 cp 8/8h"));
    item<QPushButton>(*j, "btgravar")->click();
    EXPECT_EQ(coluna(QStringLiteral("select mdrc_posologia from cdmedrec where mdrc_codigo = '0001'")),
              QStringLiteral("1 cp 8/8h"));
    item<QPushButton>(*j, "btlimpar")->click();
    // Every line edit is cleared, not just the code.
    for (const char* c : {"ed_codigo", "ed_nome", "ed_grupo"})
        EXPECT_TRUE(item<QLineEdit>(*j, c)->text().isEmpty()) << c;
    EXPECT_TRUE(item<QPlainTextEdit>(*j, "ed_posologia")->toPlainText().isEmpty());
    EXPECT_TRUE(user.messages.isEmpty());
    // Deletion asks first; an unknown code is told.
    sai(*j, "ed_codigo", QStringLiteral("2"));
    // One "yes" answers the single confirmation this deletion asks.
    user.answers = {true};
    item<QPushButton>(*j, "btexcluir")->click();
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from cdmedrec")), QStringLiteral("1"));
    // Code "0002" no longer exists, so this click gets the message instead of a question.
    item<QPushButton>(*j, "btexcluir")->click();
    EXPECT_EQ(user.messages, QStringList{QString::fromUtf8("Registro não cadastrado !")});
    // "&Consultar" picks one through the lookup, without its "&Incluir".
    bool incluir = true;
    user.onDialog[QStringLiteral("Frmconsultamedreceituario")] = [&](QDialog& d) {
        incluir = item<QPushButton>(d, "btincluir")->isVisibleTo(&d);
        // Hands back the first row, the only one left, which is "0001" DIPIRONA.
        static_cast<TFrmconsulta&>(d).btsairClick();
        return d.result();
    };
    item<QPushButton>(*j, "btconsultar")->click();
    EXPECT_FALSE(incluir);
    EXPECT_EQ(item<QLineEdit>(*j, "ed_nome")->text(), QStringLiteral("DIPIRONA"));
}

TEST_F(Cadastros, EachRegistrysNextActionFollowsItsOwnSave)
{
    // One user alone: a save, another save of the same row, then its deletion; nothing refused.
    auto m = janela("Tfrmmedreceituario");
    sai(*m, "ed_codigo", QStringLiteral("1"));
    // The second save still reaches "0001", so unlike the template registry this window keeps the
    // loaded code after saving an existing row.
    for (const char* grupo : {"PRIMEIRO", "SEGUNDO"}) {
        item<QLineEdit>(*m, "ed_grupo")->setText(QString::fromLatin1(grupo));
        item<QPushButton>(*m, "btgravar")->click();
        EXPECT_EQ(coluna(QStringLiteral("select mdrc_grupo from cdmedrec where mdrc_codigo = '0001'")),
                  QString::fromLatin1(grupo));
    }
    user.answers = {true};
    item<QPushButton>(*m, "btexcluir")->click();
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from cdmedrec where mdrc_codigo = '0001'")), QStringLiteral("0"));
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();

    auto t = janela("Tfrmcadreceitas");
    // A template save clears the code, so the code is re-entered before each save.
    for (const char* texto : {"PRIMEIRO", "SEGUNDO"}) {
        sai(*t, "ed_codigo", QStringLiteral("1"));
        item<QTextEdit>(*t, "texto")->setPlainText(QString::fromLatin1(texto));
        item<QPushButton>(*t, "btgravar")->click();
        EXPECT_EQ(coluna(QStringLiteral("select rc_texto from cdreceita where rc_codigo = '0001'")),
                  QString::fromLatin1(texto));
    }
    sai(*t, "ed_codigo", QStringLiteral("1"));
    user.answers = {true};
    item<QPushButton>(*t, "btexcluir")->click();
    EXPECT_EQ(modelos(QStringLiteral("rc_codigo = '0001'")), 0);
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(Cadastros, MedicationLookup)
{
    // A name with "%" and digits, used to test the wildcard cases below.
    executa(
        QStringLiteral("insert into cdmedrec (mdrc_codigo, mdrc_nome, mdrc_posologia) values ('0050', "
                       "'AMOX 100%', 'X')"));
    auto j = janela("TFrmconsultamedreceituario");
    auto& l = static_cast<TFrmconsulta&>(*j);
    // Sorted by name: "AMOX 100%" comes before "AMOXICILINA 500MG" (0002), because a space sorts
    // before "I", and both come before DIPIRONA and LOSARTANA.
    EXPECT_EQ(codigos(l, QStringLiteral("mdrc_codigo")).join(QLatin1Char(' ')), QStringLiteral("0050 0002 0001 0003"))
        << "every medication as it opens, by name";
    testing_support::child<ui::Edit>(l, QStringLiteral("EditNome"))->setText(QStringLiteral("AMOX"));
    EXPECT_EQ(l.linhas(), 2);
    testing_support::child<ui::Edit>(l, QStringLiteral("EditNome"))->setText(QStringLiteral("AMOX 10%"));
    // "AMOX 10" followed by anything matches only the new row, since AMOXICILINA has "I" after
    // AMOX.
    EXPECT_EQ(l.linhas(), 1) << "\"%\" is LIKE's wildcard";
    testing_support::child<ui::Edit>(l, QStringLiteral("EditNome"))->setText(QStringLiteral("%100"));
    EXPECT_EQ(l.linhas(), 1);
    // Narrows the list to one row, whose current index the double click then uses.
    testing_support::child<ui::Edit>(l, QStringLiteral("EditNome"))->setText(QStringLiteral("AMOXICILINA"));
    // A double click shows the medication read-only.
    QString nome;
    bool leitura = false;
    // The detail dialog is replaced, and the handler checks that both its name and posology are
    // read-only.
    user.onDialog[QStringLiteral("frmconsultamedreceituariomed")] = [&](QDialog& d) {
        nome = item<QLineEdit>(d, "ed_nome")->text();
        leitura = item<QLineEdit>(d, "ed_nome")->isReadOnly() && item<QPlainTextEdit>(d, "ed_posologia")->isReadOnly();
        return 0;
    };
    emit item<QTableView>(*j, "DBGrid1")->doubleClicked(item<QTableView>(*j, "DBGrid1")->currentIndex());
    EXPECT_EQ(nome, QStringLiteral("AMOXICILINA 500MG"));
    EXPECT_TRUE(leitura);
    // "&Incluir" opens the registry; coming back lists every medication again.
    user.onDialog[QStringLiteral("frmmedreceituario")] = [](QDialog&) { return 0; };
    item<QPushButton>(*j, "btincluir")->click();
    EXPECT_TRUE(user.dialogsShown.contains(QStringLiteral("frmmedreceituario")));
    // After the registry closes, the list holds all four medications again, not the filtered one.
    EXPECT_EQ(l.linhas(), 4);
    l.defineatual(1);
    item<QPushButton>(*j, "btsair")->click();
    // Row 1 in name order is "0002".
    EXPECT_EQ(sessao().retcodigo, QStringLiteral("0002"));
    EXPECT_EQ(sessao().rettexto, QStringLiteral("AMOXICILINA 500MG"));
    // An empty list hands back an empty code.
    executa(QStringLiteral("delete from cdmedrec"));
    auto v = janela("TFrmconsultamedreceituario");
    // "&Sair" on an empty list leaves the returned code empty.
    item<QPushButton>(*v, "btsair")->click();
    EXPECT_TRUE(sessao().retcodigo.isEmpty());
}

TEST_F(Cadastros, MedicationListPrintout)
{
    // The system name shows up in the page header as "QUENOR Q H M".
    sessao().nmsistema = QStringLiteral("QUENOR");
    // Gives one medication a history so the Histórico column has a value to check.
    executa(QStringLiteral("update cdmedrec set mdrc_historico = 'USO ADULTO' where mdrc_codigo = '0003'"));
    for (const bool numerica : {false, true}) {
        SCOPED_TRACE(numerica);
        const QString pdf = ws.dir() + (numerica ? QStringLiteral("/num.pdf") : QStringLiteral("/alfa.pdf"));
        QString durante;
        user.onDialog[QStringLiteral("printPreview")] = [&](QDialog& d) {
            // Reads the parent window's message while the preview is open. parentWidget is checked
            // so a preview without a parent yields an empty string, not a null dereference.
            durante = d.parentWidget() ? d.parentWidget()->findChild<QLabel*>(QStringLiteral("lb_mensagem"))->text()
                                       : QString();
            d.findChild<print::PreviewWidget*>()->savePdf(pdf);
            return 0;
        };
        auto j = janela("Tfrmconmedreceituario");
        item<QRadioButton>(*j, numerica ? "op_numerica" : "op_alfabetica")->setChecked(true);
        item<QPushButton>(*j, "btimprimir")->click();
        EXPECT_EQ(durante, QStringLiteral("Aguarde Processamento da Consulta..."));
        // The processing message is cleared once printing ends.
        EXPECT_TRUE(item<QLabel>(*j, "lb_mensagem")->text().isEmpty());
        const QString t = pdftest::Pdf(pdf).text(0);
        for (const char* e : {"CLINICA TESTE", "QUENOR Q H M", "Emissão:", "Pag.: 1", "MEDICAMENTOS DO RECEITUÁRIO",
                              "Código", "Medicação", "Histórico", "USO ADULTO"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();
        const qsizetype amox = t.indexOf(QStringLiteral("AMOXICILINA")), dip = t.indexOf(QStringLiteral("DIPIRONA")),
                        los = t.indexOf(QStringLiteral("LOSARTANA"));
        ASSERT_TRUE(amox >= 0 && dip >= 0 && los >= 0) << t.toStdString();
        // Numeric order follows codes (0001 DIPIRONA, 0002 AMOXICILINA, 0003 LOSARTANA).
        // Alphabetical order follows names.
        if (numerica)
            EXPECT_TRUE(dip < amox && amox < los) << t.toStdString();
        else
            EXPECT_TRUE(amox < dip && dip < los) << t.toStdString();
    }
}

// Two workstations save a new template at the same moment: both compute the same next code; the one
// that loses the race takes the code after it.
TEST(DuasEstacoesReceitas, TemplatesSavedAtOnceKeepBoth)
{
    testing_support::FirebirdServer servidor;
    // The test is skipped where no Firebird server is available.
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    testing_support::TestWorkspace ws;
    // Points the workspace at this server with its password encoded by the program's own table.
    ws.writeConfig(servidor.prefixFor(ws.prefix()), codificasenha(servidor.password(), tabelasenha()));
    ScriptedUser user;
    // This test has no fixture, so it creates and later destroys the data module itself.
    TDM::cria(ws.dir());
    atendimento_teste::entracomomedico();
    registrajanelasreceitas();
    {
        // The other workstation: its insert of the next code stays uncommitted until this one's insert of
        // the same code waits on it.
        testing_support::HeldRows outra(
            DM().caminhos().bdqhm, servidor.password(),
            db::scalar(DM().bdqhm(), QStringLiteral("select current_connection from rdb$database")).toLongLong(),
            {QStringLiteral("insert into cdreceita")}, [](QSqlDatabase& b) {
                db::execute(b, QStringLiteral("insert into cdreceita (rc_codigo, rc_nome, rc_usuario) values "
                                              "('0004', 'DA OUTRA ESTACAO', 'ADM')"));
            });
        // Returns once the other connection's insert of "0004" is done but not committed.
        outra.waitHeld();
        auto j = criajanela(QStringLiteral("Tfrmcadreceitas"));
        j->show();
        item<QLineEdit>(*j, "ED_NOME")->setText(QStringLiteral("DESTA ESTACAO"));
        // With demo codes 0001 to 0003, this save also computes "0004". It waits on the
        // uncommitted row, and once that row wins, it takes "0005".
        item<QPushButton>(*j, "btgravar")->click();
        // join is true only if this connection was seen waiting on the other's insert.
        EXPECT_TRUE(outra.join()) << "the save never met the other workstation's insert";
    }
    EXPECT_EQ(coluna(QStringLiteral("select rc_nome from cdreceita where rc_codigo = '0004'")),
              QStringLiteral("DA OUTRA ESTACAO"));
    EXPECT_EQ(coluna(QStringLiteral("select rc_nome from cdreceita where rc_codigo = '0005'")),
              QStringLiteral("DESTA ESTACAO"));
    // Losing the race is handled without any message to the user.
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    TDM::destroi();
}

TEST_F(Cadastros, ScreenReadersSayEveryValueWithItsName)
{
    // Each registered prescription window is built and checked in turn.
    for (const char* classe : {"Tfrmreceita", "Tfrmreceitavisualizar", "TFrmconsultareceita", "Tfrmcadreceitas",
                               "Tfrmmedreceituario", "TFrmconsultamedreceituario", "Tfrmconmedreceituario"}) {
        SCOPED_TRACE(classe);
        auto j = criajanela(QString::fromLatin1(classe));
        ASSERT_TRUE(j);
        j->show();
        acessivel::conferejanela(*j);
    }
    // The read-only detail is built directly and loaded with medication "0001", as in the double
    // click above.
    Tfrmconsultamedreceituariomed detalhe;
    detalhe.carrega(QStringLiteral("0001"));
    detalhe.show();
    acessivel::conferejanela(detalhe);
}
