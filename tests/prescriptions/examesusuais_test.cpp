// "Exames Usuais" and "Consultar Exames": the list handed back (order, trailing blanks, a name checked
// twice, "Todos", Enter), the physician's own list stored and reloaded in one transaction, and the
// exam lookup from the attendance editor's request tab.
#include "prescriptions/examesusuais.h"
#include "attendance/atendpac.h"
#include "attendance/registro.h"
#include "comum.h"
#include "consultation/registro.h"
#include "foundation/consulta.h"
#include "foundation/janelas.h"
#include "prescriptions/consexmedico.h"
#include "prescriptions/receita.h"
#include "prescriptions/registro.h"
#include "prescriptions/regras/examesusuais.h"
#include "support/script.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

using namespace receita_teste;
using atendimento_teste::coluna;
using atendimento_teste::executa;
using testing_support::child;
using testing_support::ScriptedUser;

namespace {

// Looks up the child of type T named nome under j. The literal is turned into a QString from
// Latin-1 so each test can name controls with plain C strings.
template <typename T>
T* controle(QObject& j, const char* nome)
{
    return child<T>(j, QString::fromLatin1(nome));
}

}  // namespace

// Fixture for the exam windows. Before each test it registers the prescription windows and empties
// the returned text, so an empty rettexto after closing means the window under test handed back
// nothing.
class ExamesUsuais : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        registrajanelasreceitas();
        // Without this, text left in the session by an earlier test could pass for this window's
        // result.
        sessao().rettexto.clear();
    }
    // Creates a new exams window by its registered class name and shows it. Calling it again gives
    // a new window that reads the stored list afresh. The returned pointer owns the dialog, so
    // assigning over it destroys the previous window.
    std::unique_ptr<QDialog> abre()
    {
        auto j = criajanela(QStringLiteral("Tfrmexamesusuais"));
        j->show();
        return j;
    }
    // The physician's own list. Checked items from it come first in the returned text, ahead of
    // any box.
    static QListWidget* meus(QDialog& j) { return controle<QListWidget>(j, "exm"); }
    // Scripted answers for message boxes and nested dialogs. The tests check its recorded messages
    // and dialogsShown.
    ScriptedUser user;
};

TEST_F(ExamesUsuais, EveryBoxWithItsCaption)
{
    // Every box by its name, with its caption to the trailing blank, in the order the list is handed back.
    const std::pair<const char*, const char*> caixas[] = {
        {"a1", "U.S. Transvaginal"},
        {"a2", "U.S. Gestacional"},
        {"a3", "U.S. Gestacional + Doppler"},
        {"a4", "U.S. Parede Abdominal"},
        {"b1", "U.S. das vias urinárias"},
        {"b2", "U.S. Pélvica"},
        {"b3", "U.S. Abdominal Total"},
        {"b4", "U.S. Abdominal Superior"},
        {"b5", "Cardiotocografia Basal"},
        {"c1", "Ácido úrico"},
        {"c2", "Colesterol total"},
        {"c3", "Glicemia de jejum"},
        {"c4", "Hemoglobina glicada"},
        {"c5", "HDL"},
        {"c6", "LDL"},
        {"c7", "VLDL"},
        {"c8", "Triglicérides"},
        {"d1", "Ácido úrico em urina de 24 horas"},
        {"d2", "Calciúria de 24 horas "},
        {"d3", "Ciratúria de 24 horas"},
        {"d4", "Creatinina em urina de 24 horas"},
        {"d5", "Urina I"},
        {"d6", "Urocultura(com antibiograma)"},
        {"d7", "Urina I com pesquisa de dismorfismo eritrocitário"},
        {"e1", "Creatinina"},
        {"e2", "Ureia"},
        {"f1", "Cálcio"},
        {"f2", "Cálcio ionizável"},
        {"f3", "Fósforo"},
        {"f4", "Magnésio"},
        {"f5", "Potássio"},
        {"f6", "Sódio"},
        {"g1", "PCR"},
        {"g2", "VHS"},
        {"h1", "Ácido fólico"},
        {"h2", "Coagulograma completo"},
        {"h3", "Eritograma"},
        {"h4", "Estradiol"},
        {"h5", "Fator RH"},
        {"h6", "Fator Reumatoide "},
        {"h7", "FAN"},
        {"h8", "Fosfatase Alcalina"},
        {"h9", "Glicose"},
        {"h10", "Glicose Pós-Prandial"},
        {"h11", "Hemoglobina"},
        {"h12", "Hemograma Completo"},
        {"h13", "Lipidograma"},
        {"h14", "Osteometria"},
        {"h15", "Parasitológico de Vezes"},
        {"h16", "Progesterona"},
        {"h17", "Sumário de Urina"},
        {"h18", "Testosterona"},
        {"h19", "TGO/TGP"},
        {"h20", "TSH, T3 e T4 livre"},
        {"CheckBox38", "Vitamina B12"},
        {"j1", "Colposcopia"},
        {"j2", "Citologia"},
        {"j3", "Histopatológico"},
        {"j4", "Histerossalpingografia"},
        {"j5", "Laparoscopia diagnóstica"},
        {"j6", "Mamografia"},
        {"j7", "Papanicolau"},
        {"j8", "Ressonância magnética"},
        {"j9", "U.S. Pélvica"},
        {"j10", "Videocolposcopia"},
        {"j11", "Vulvocospia"},
        {"k1", "ANTI-HCV"},
        {"k2", "Glicose"},
        {"k3", "VDRL"},
        {"k4", "HBsAG"},
        {"k5", "Sumário de urina"},
        {"k6", "ANTI-HIV 1 e 2"},
        {"k7", "Tipagem sanguínea"},
        {"k8", "Hemograma completo"},
        {"k9", "Sorologia toxoplasmose ( IgG e IgM)"},
        {"k10", "Sorologia citomegalovirus ( IgG e IgM)"},
        {"k11", "Sorologia rubeola ( IgG e IgM)"},
        {"k12", "25 OH VITAMINA D"},
        {"k13", "T4 LIVRE"},
        {"k14", "TSH"},
        {"k15", "Indicação para avaliação: Pré-Natal"},
        {"k16", "Beta HCG Quantitativo"},
    };
    auto j = abre();
    QStringList todas;
    for (QCheckBox* c : j->findChildren<QCheckBox*>())
        todas << c->objectName();
    EXPECT_EQ(todas.size(), int(std::size(caixas)) + 1) << todas.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(controle<QCheckBox>(*j, "td")->text(), QStringLiteral("Todos"));
    // Captions must match down to their trailing blanks ("Calciúria de 24 horas ", "Fator
    // Reumatoide "), and every box opens unchecked.
    for (const auto& [nome, titulo] : caixas) {
        auto* c = controle<QCheckBox>(*j, nome);
        EXPECT_EQ(c->text(), QString::fromUtf8(titulo)) << nome;
        EXPECT_FALSE(c->isChecked()) << nome;
    }
    // Everything ticked comes back in the order above.
    QStringList esperado;
    // All 82 boxes ticked. The expected text is their captions joined by '\n' in table order, with
    // repeated captions such as "U.S. Pélvica" (b2, j9) and "Glicose" (h9, k2) kept twice.
    for (const auto& [nome, titulo] : caixas) {
        controle<QCheckBox>(*j, nome)->setChecked(true);
        esperado << QString::fromUtf8(titulo);
    }
    controle<QPushButton>(*j, "btsair")->click();
    EXPECT_EQ(sessao().rettexto, esperado.join(QLatin1Char('\n')));
    // Cleared so the emptiness check below sees only the second window's result.
    sessao().rettexto.clear();
    // Reassigning j destroys the first, already closed window before the new one is shown.
    j = abre();
    // Nothing checked: nothing handed back.
    controle<QPushButton>(*j, "btsair")->click();
    EXPECT_TRUE(sessao().rettexto.isEmpty());
    // Even when nothing is handed back, btsair still closes the window.
    EXPECT_FALSE(j->isVisible());
}

TEST_F(ExamesUsuais, ReturnsMyItemsThenTheBoxesInOrder)
{
    auto j = abre();
    // The seeded stored list for the session's professional has two items, and the second keeps
    // its trailing blank.
    ASSERT_EQ(meus(*j)->count(), 2);
    EXPECT_EQ(meus(*j)->item(1)->text(), QStringLiteral("Vitamina D "));
    meus(*j)->item(1)->setCheckState(Qt::Checked);
    // Clicked in another order than they are handed back.
    for (const char* b : {"k2", "j9", "h6", "d2", "b2", "h9"})
        controle<QCheckBox>(*j, b)->click();
    const QString esperado = QString::fromUtf8(
        "Vitamina D \nU.S. Pélvica\nCalciúria de 24 horas \nFator Reumatoide \nGlicose\nU.S. Pélvica\nGlicose");
    // Enter hands back what "&Sair" does.
    QTest::keyClick(j.get(), Qt::Key_Return);
    EXPECT_EQ(sessao().rettexto, esperado);
    EXPECT_FALSE(j->isVisible());
    // In a second window the own item is checked after the boxes, and the result is the same.
    // rettexto is not cleared in between, so this equality also shows that a new result replaces
    // the old one rather than appending to it.
    auto k = abre();
    for (const char* b : {"k2", "j9", "h6", "d2", "b2", "h9"})
        controle<QCheckBox>(*k, b)->click();
    meus(*k)->item(1)->setCheckState(Qt::Checked);
    controle<QPushButton>(*k, "btsair")->click();
    EXPECT_EQ(sessao().rettexto, esperado);
}

TEST_F(ExamesUsuais, TodosChecksThePrenatalGroup)
{
    auto j = abre();
    auto* td = controle<QCheckBox>(*j, "td");
    // td checks k1 through k16 and nothing outside that group; j1 stays unchecked.
    td->click();
    for (int i = 1; i <= 16; ++i)
        EXPECT_TRUE(child<QCheckBox>(*j, QStringLiteral("k%1").arg(i))->isChecked()) << i;
    EXPECT_FALSE(controle<QCheckBox>(*j, "j1")->isChecked());
    // Unchecking k3 leaves k4 and the rest of the group checked. That gives 16 boxes minus VDRL,
    // which is the 15 lines expected below.
    controle<QCheckBox>(*j, "k3")->click();
    EXPECT_TRUE(controle<QCheckBox>(*j, "k4")->isChecked());
    controle<QPushButton>(*j, "btsair")->click();
    const QStringList l = sessao().rettexto.split(QLatin1Char('\n'));
    ASSERT_EQ(l.size(), 15);
    EXPECT_FALSE(l.contains(QStringLiteral("VDRL")));
    EXPECT_FALSE(l.contains(QStringLiteral("Todos")));
    EXPECT_EQ(l.last(), QStringLiteral("Beta HCG Quantitativo"));
    auto k = abre();
    // A second click on td unchecks the whole group again.
    controle<QCheckBox>(*k, "td")->click();
    controle<QCheckBox>(*k, "td")->click();
    for (int i = 1; i <= 16; ++i)
        EXPECT_FALSE(child<QCheckBox>(*k, QStringLiteral("k%1").arg(i))->isChecked()) << i;
}

TEST_F(ExamesUsuais, MyListIsStoredAndReloaded)
{
    auto j = abre();
    // The edit group exx starts hidden. BitBtn1 shows it with the stored list in ee, one item per
    // line.
    EXPECT_FALSE(controle<QGroupBox>(*j, "exx")->isVisible());
    controle<QPushButton>(*j, "BitBtn1")->click();
    EXPECT_TRUE(controle<QGroupBox>(*j, "exx")->isVisible());
    auto* ee = controle<QPlainTextEdit>(*j, "ee");
    EXPECT_EQ(ee->toPlainText(), QStringLiteral("Ferritina\nVitamina D "));
    // An item is checked before the list is rewritten. After BitBtn2 stores and reloads, item 0
    // comes back unchecked, so saving rebuilds the list instead of carrying over check states.
    meus(*j)->item(0)->setCheckState(Qt::Checked);
    ee->setPlainText(QStringLiteral("Ferritina\nZinco\nVitamina D "));
    controle<QPushButton>(*j, "BitBtn2")->click();
    EXPECT_FALSE(controle<QGroupBox>(*j, "exx")->isVisible());
    ASSERT_EQ(meus(*j)->count(), 3);
    EXPECT_EQ(meus(*j)->item(0)->checkState(), Qt::Unchecked);
    // The row holds CR LF between items although ee shows '\n', and the last item's trailing blank
    // survives the store.
    EXPECT_EQ(coluna(QStringLiteral("select rp_exames from cdrespanexo where rp_codigo = '0001'")),
              QStringLiteral("Ferritina\r\nZinco\r\nVitamina D "));
    auto k = abre();
    ASSERT_EQ(meus(*k)->count(), 3);
    EXPECT_EQ(meus(*k)->item(1)->text(), QStringLiteral("Zinco"));

    // A professional without a row gets one; a user without a professional code has no list.
    sessao().usresp = QStringLiteral("0002");
    auto m = abre();
    // Professional 0002 has no row yet, so the list is empty; saving then inserts a row holding
    // just "Lipase".
    EXPECT_EQ(meus(*m)->count(), 0);
    controle<QPushButton>(*m, "BitBtn1")->click();
    controle<QPlainTextEdit>(*m, "ee")->setPlainText(QStringLiteral("Lipase"));
    controle<QPushButton>(*m, "BitBtn2")->click();
    EXPECT_EQ(coluna(QStringLiteral("select rp_exames from cdrespanexo where rp_codigo = '0002'")),
              QStringLiteral("Lipase"));
    sessao().usresp.clear();
    // With usresp cleared, BitBtn1 is disabled, so there is no list to edit.
    auto n = abre();
    EXPECT_FALSE(controle<QPushButton>(*n, "BitBtn1")->isEnabled());
}

TEST_F(ExamesUsuais, AFinalLineBreakTypedInMyListAddsNoItem)
{
    sessao().usresp = QStringLiteral("0002");
    auto j = abre();
    QApplication::setActiveWindow(j.get());
    controle<QPushButton>(*j, "BitBtn1")->click();
    auto* ee = controle<QPlainTextEdit>(*j, "ee");
    ee->setFocus();
    // The typed text ends in a line break. The empty last line yields no item: two items, and the
    // returned text has no trailing '\n'.
    testing_support::typeText(ee, QStringLiteral("Ferritina\nZinco\n"));
    controle<QPushButton>(*j, "BitBtn2")->click();
    ASSERT_EQ(meus(*j)->count(), 2);
    EXPECT_EQ(meus(*j)->item(1)->text(), QStringLiteral("Zinco"));
    for (int i = 0; i < meus(*j)->count(); ++i)
        meus(*j)->item(i)->setCheckState(Qt::Checked);
    controle<QPushButton>(*j, "btsair")->click();
    // Only own items are checked and no boxes, so the result is just the two names joined by '\n'.
    EXPECT_EQ(sessao().rettexto, QStringLiteral("Ferritina\nZinco"));
    // Opened again, the stored list reads the same.
    auto k = abre();
    EXPECT_EQ(meus(*k)->count(), 2);
}

TEST_F(ExamesUsuais, AFailedStoreKeepsTheOldList)
{
    // The insert after the delete fails: the delete is undone with it.
    executa(QStringLiteral("create exception e_teste 'lista recusada'"));
    // A before-insert trigger that raises e_teste makes the insert fail after the delete has run
    // in the same transaction.
    executa(QStringLiteral("create trigger t_teste for cdrespanexo before insert as begin exception e_teste; end"));
    auto j = abre();
    controle<QPushButton>(*j, "BitBtn1")->click();
    controle<QPlainTextEdit>(*j, "ee")->setPlainText(QStringLiteral("Nova"));
    controle<QPushButton>(*j, "BitBtn2")->click();
    // Exactly one message reaches the user, carrying the database exception's text.
    ASSERT_EQ(user.messages.size(), 1);
    EXPECT_TRUE(user.messages[0].contains(QStringLiteral("lista recusada"))) << user.messages[0].toStdString();
    // On failure the edit group stays open with the typed text, so the user can retry. The row
    // keeps its old two lines, and the on-screen list is not reloaded.
    EXPECT_TRUE(controle<QGroupBox>(*j, "exx")->isVisible());
    EXPECT_EQ(controle<QPlainTextEdit>(*j, "ee")->toPlainText(), QStringLiteral("Nova"));
    EXPECT_EQ(coluna(QStringLiteral("select rp_exames from cdrespanexo where rp_codigo = '0001'")),
              QStringLiteral("Ferritina\r\nVitamina D "));
    EXPECT_EQ(meus(*j)->count(), 2);
}

TEST_F(ExamesUsuais, ExamLookup)
{
    // Two names that differ only by '%' versus '0' at the same place. A typed '%' then matches
    // both, showing it is taken as a wildcard and not literally.
    executa(
        QStringLiteral("insert into cdexamemedico (ex_registro, ex_nome, ex_medico, ex_classif) "
                       "values (6, 'PSA 100% LIVRE', '0003', 'LAB')"));
    executa(
        QStringLiteral("insert into cdexamemedico (ex_registro, ex_nome, ex_medico, ex_classif) "
                       "values (7, 'PSA 1000 LIVRE', '0003', 'LAB')"));
    // Opened by its registered class name and treated as the shared lookup base TFrmconsulta for
    // row access.
    auto w = criajanela(QStringLiteral("TFrmconsultaexamemedico"));
    ASSERT_TRUE(w);
    auto& l = static_cast<TFrmconsulta&>(*w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Consultar Exames"));
    w->show();
    // Every exam, whoever registered it, by name.
    ASSERT_EQ(l.linhas(), 7);
    EXPECT_EQ(l.valor(0, QStringLiteral("ex_nome")), QStringLiteral("ELETROCARDIOGRAMA"));
    // "%" and "_" typed stand for any text and any one character, anywhere in the name.
    const struct {
        const char* digitado;
        QStringList nomes;
    } casos[] = {
        {"100%", {QStringLiteral("PSA 100% LIVRE"), QStringLiteral("PSA 1000 LIVRE")}},
        {"PSA%LIVRE", {QStringLiteral("PSA 100% LIVRE"), QStringLiteral("PSA 1000 LIVRE")}},
        {"RX_DE", {QStringLiteral("RX DE TORAX PA E PERFIL")}},
        {"PSA 1_0_ L", {QStringLiteral("PSA 100% LIVRE"), QStringLiteral("PSA 1000 LIVRE")}},
        {"PSA 1_0_L", {}},
    };
    // Each case clears EditNome and types the pattern, and the list refilters as keys arrive.
    // Trace of "PSA 1_0_ L": "PSA 1", '_' takes '0', "0", '_' takes '%' or '0', then " L", so both
    // rows match. "PSA 1_0_L" needs 'L' where the names have a space, so no row matches.
    for (const auto& c : casos) {
        testing_support::child<ui::Edit>(l, QStringLiteral("EditNome"))->clear();
        QTest::keyClicks(testing_support::child<ui::Edit>(l, QStringLiteral("EditNome")),
                         QString::fromLatin1(c.digitado));
        QStringList nomes;
        for (int i = 0; i < l.linhas(); ++i)
            nomes << l.valor(i, QStringLiteral("ex_nome"));
        EXPECT_EQ(nomes, c.nomes) << c.digitado;
    }
    testing_support::child<ui::Edit>(l, QStringLiteral("EditNome"))->clear();
    QTest::keyClicks(testing_support::child<ui::Edit>(l, QStringLiteral("EditNome")), QStringLiteral("torax"));
    ASSERT_EQ(l.linhas(), 1);
    // Row 0 is selected, and Enter in the field triggers the default BitBtn1. It hands back the
    // classification in retcodigo and the name in rettexto, then closes the window.
    l.defineatual(0);
    EXPECT_TRUE(controle<QPushButton>(*w, "BitBtn1")->isDefault());
    QTest::keyClick(testing_support::child<ui::Edit>(l, QStringLiteral("EditNome")), Qt::Key_Return);
    EXPECT_EQ(sessao().retcodigo, QStringLiteral("IMAGEM"));
    EXPECT_EQ(sessao().rettexto, QStringLiteral("RX DE TORAX PA E PERFIL"));
    EXPECT_FALSE(w->isVisible());
}

// The opening lists the whole catalogue; a search text typed and emptied again still searches by the
// name, so an exam without a name is no longer listed.
TEST_F(ExamesUsuais, ExamLookupEmptiedAgainSearchesByTheName)
{
    // An exam with a null name but a classification, so it can only appear while no name filter
    // applies.
    executa(
        QStringLiteral("insert into cdexamemedico (ex_registro, ex_nome, ex_medico, ex_classif) "
                       "values (8, null, '0003', 'SEM NOME')"));
    auto w = criajanela(QStringLiteral("TFrmconsultaexamemedico"));
    ASSERT_TRUE(w);
    auto& l = static_cast<TFrmconsulta&>(*w);
    w->show();
    auto classificacoes = [&l] {
        QStringList c;
        for (int i = 0; i < l.linhas(); ++i)
            c << l.valor(i, QStringLiteral("ex_classif"));
        return c;
    };
    // Expected count read straight from the table, so the unfiltered opening must list every row.
    const int todas = coluna(QStringLiteral("select count(*) from cdexamemedico")).toInt();
    EXPECT_EQ(l.linhas(), todas);
    EXPECT_TRUE(classificacoes().contains(QStringLiteral("SEM NOME")));
    auto* campo = testing_support::child<ui::Edit>(l, QStringLiteral("EditNome"));
    // Typing and erasing one letter leaves the field empty but the name filter in force. A null
    // name never satisfies LIKE, so exactly one row drops out.
    QTest::keyClicks(campo, QStringLiteral("E"));
    QTest::keyClick(campo, Qt::Key_Backspace);
    ASSERT_TRUE(campo->text().isEmpty());
    EXPECT_EQ(l.linhas(), todas - 1);
    EXPECT_FALSE(classificacoes().contains(QStringLiteral("SEM NOME")));
}

TEST_F(ExamesUsuais, RoadFromTheAttendanceEditorRequestTab)
{
    registrajanelasatendimento();
    registrajanelasconsulta();
    sessao().usadm = QStringLiteral("N");
    // The desk lists today's waiting visits.
    sessao().datasis = DM().dataservidor().date().toString(QStringLiteral("dd/MM/yyyy"));
    // Each onDialog handler scripts a nested dialog, keyed by object name, when it opens, and
    // returns what exec would return.
    user.onDialog[QStringLiteral("frmexamesusuais")] = [&](QDialog& d) {
        controle<QCheckBox>(d, "c3")->click();
        controle<QCheckBox>(d, "k14")->click();
        // c3 and k14 give "Glicemia de jejum\nTSH" in table order; btsairClick is called directly
        // instead of clicking.
        static_cast<Tfrmexamesusuais&>(d).btsairClick();
        return d.result();
    };
    user.onDialog[QStringLiteral("Frmconsultaexamemedico")] = [&](QDialog& d) {
        auto& l = static_cast<TFrmconsulta&>(d);
        // "HEMO" filters the lookup. Row 0 is chosen and handed back, and its name must end ex2.
        QTest::keyClicks(testing_support::child<ui::Edit>(l, QStringLiteral("EditNome")), QStringLiteral("HEMO"));
        l.defineatual(0);
        l.btsairClick();
        return d.result();
    };
    QString ex2;
    user.onDialog[QStringLiteral("frmeditaconsulta4")] = [&](QDialog& e) {
        // Both buttons must be enabled; once both have run, ex2 holds what each dialog returned.
        // The editor is then rejected.
        for (const char* b : {"BitBtn48", "BitBtn7"}) {
            auto* botao = controle<QPushButton>(e, b);
            EXPECT_TRUE(botao->isEnabled()) << b;
            botao->click();
        }
        ex2 = controle<QTextEdit>(e, "ex2")->toPlainText();
        return int(QDialog::Rejected);
    };
    // Selects the waiting row whose hp_registro is 3; btatender then opens the attendance editor.
    Tfrmatendpaciente3 d;
    d.show();
    auto* grade = controle<QTableWidget>(d, "pesq_cons");
    for (int i = 0; i < grade->rowCount(); ++i)
        if (d.linhaespera(i).value(QStringLiteral("hp_registro")).toInt() == 3)
            grade->setCurrentCell(i, 1);
    controle<QPushButton>(d, "btatender")->click();
    ASSERT_TRUE(user.dialogsShown.contains(QStringLiteral("frmeditaconsulta4")));
    ASSERT_TRUE(user.dialogsShown.contains(QStringLiteral("frmexamesusuais")));
    EXPECT_TRUE(ex2.contains(QStringLiteral("Glicemia de jejum\nTSH"))) << ex2.toStdString();
    EXPECT_TRUE(ex2.trimmed().endsWith(QStringLiteral("HEMOGRAMA COMPLETO"))) << ex2.toStdString();
}

TEST_F(ExamesUsuais, ThePrescriptionWindowAppendsTheList)
{
    Tfrmreceita r;
    r.show();
    // memo starts with a line so the result shows the list appended after a line break rather than
    // replacing the text.
    controle<QTextEdit>(r, "memo")->setPlainText(QStringLiteral("PEDIDO:"));
    user.onDialog[QStringLiteral("frmexamesusuais")] = [&](QDialog& d) {
        controle<QCheckBox>(d, "e1")->click();
        controle<QCheckBox>(d, "e2")->click();
        // The keypad Enter key accepts the dialog the same way Return does.
        QTest::keyClick(&d, Qt::Key_Enter);
        return d.result();
    };
    controle<QPushButton>(r, "BitBtn3")->click();
    EXPECT_EQ(controle<QTextEdit>(r, "memo")->toPlainText(), QStringLiteral("PEDIDO:\nCreatinina\nUreia"));
}

// A list another program wrote, opened with "Editar meus exames" and saved, is stored byte for byte
// and read with every form of line break.
TEST_F(ExamesUsuais, MyListSavedUneditedIsStoredByteForByte)
{
    // Two stored forms: LF with a final break, and CR mixed with CR LF. Opening the edit group and
    // saving with no change must leave the column identical.
    for (const QString& lista :
         {QStringLiteral("Ferritina\nZinco\nVitamina D \n"), QStringLiteral("Ferritina\rZinco\r\nVitamina D ")}) {
        SCOPED_TRACE(lista.toStdString());
        executa(QStringLiteral("update cdrespanexo set rp_exames = :t where rp_codigo = '0001'"),
                {{QStringLiteral("t"), lista}});
        auto j = abre();
        controle<QPushButton>(*j, "BitBtn1")->click();
        controle<QPushButton>(*j, "BitBtn2")->click();
        EXPECT_EQ(coluna(QStringLiteral("select rp_exames from cdrespanexo where rp_codigo = '0001'")), lista);
        // In both forms the list reads three items, so every break form splits lines and a final
        // break adds no item.
        ASSERT_EQ(meus(*j)->count(), 3);
        EXPECT_EQ(meus(*j)->item(1)->text(), QStringLiteral("Zinco"));
        EXPECT_EQ(meus(*j)->item(2)->text(), QStringLiteral("Vitamina D "));
    }
}
