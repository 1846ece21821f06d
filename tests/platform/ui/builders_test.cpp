// The shared widget builders: buttons and what Enter does to them, line edits and text boxes with their
// limits, radio buttons and check boxes, and the caption rows that put a field on a form.
#include "platform/ui/builders.h"
#include "platform/ui/botao.h"
#include "platform/ui/edit.h"
#include "platform/ui/grupos.h"
#include "platform/ui/memo.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTest>

#include "support/qtprint.h"

namespace {

// One case of the Enter parameter: the mode given to the builder and how many clicks Enter on the
// focused button should cause.
struct CasoEnter {
    ui::EnterNoBotao enter;
    int cliques;  // presses of the focused button after Enter
};

class BotaoEnter : public ::testing::TestWithParam<CasoEnter> {};

// The builder places the button into the given layout after the field, names it, and keeps the
// caption with its ampersand. Enter is then sent first to the focused button, then to the field.
TEST_P(BotaoEnter, EnterOnTheFocusedButtonOfADialog)
{
    QDialog janela;
    auto* barra = new QHBoxLayout(&janela);
    auto* campo = new ui::Edit(&janela);
    barra->addWidget(campo);
    // Passing the layout makes the builder add the button there, which is why it sits at index 1
    // after the field.
    auto* b = ui::botao(&janela, "btgrava", QStringLiteral("&Gravar"), barra, GetParam().enter);
    int cliques = 0;
    QObject::connect(b, &QPushButton::clicked, [&cliques] { ++cliques; });
    janela.show();
    QApplication::setActiveWindow(&janela);
    ASSERT_EQ(janela.findChild<QPushButton*>(QStringLiteral("btgrava")), b);
    EXPECT_EQ(barra->indexOf(b), 1);
    EXPECT_EQ(b->text(), QStringLiteral("&Gravar"));

    b->setFocus();
    QTest::keyClick(b, Qt::Key_Return);
    EXPECT_EQ(cliques, GetParam().cliques);
    // Enter in the field never presses a button that ignores it.
    campo->setFocus();
    QTest::keyClick(campo, Qt::Key_Return);
    // Only the Ignora case checks the count after Enter in the field; in the Pressiona case the
    // count after that key is not asserted.
    if (GetParam().enter == ui::EnterNoBotao::Ignora)
        EXPECT_EQ(cliques, 0);
}

// Ignora gives no click from Enter on the focused button, and Pressiona gives exactly one.
INSTANTIATE_TEST_SUITE_P(Casos, BotaoEnter,
                         ::testing::Values(CasoEnter{ui::EnterNoBotao::Ignora, 0},
                                           CasoEnter{ui::EnterNoBotao::Pressiona, 1}));

TEST(BotaoSemBarra, IsAChildOfTheWindowOutsideAnyLayout)
{
    QDialog janela;
    // A null layout leaves the button a child of the window and in no layout. The call without an
    // Enter argument shows that its default yields no autoDefault.
    auto* b = ui::botao(&janela, "pesqconv", QStringLiteral("&1"), nullptr, ui::EnterNoBotao::Pressiona);
    EXPECT_EQ(b->parentWidget(), &janela);
    EXPECT_EQ(b->objectName(), QStringLiteral("pesqconv"));
    EXPECT_TRUE(b->autoDefault());
    EXPECT_FALSE(ui::botao(&janela, "btsai", QStringLiteral("Sair"))->autoDefault());
}

// One line-edit case: the builder options, whether a digits-only validator is added, the keys
// typed, and the text that should remain.
struct CasoEdit {
    const char* nome;
    ui::OpcoesEdit opcoes;
    bool digitos;  // the window's validator takes only digits
    const char* digitado;
    const char* guardado;  // what the field holds after the typing
};

class EditDigitado : public ::testing::TestWithParam<CasoEdit> {};

TEST_P(EditDigitado, KeepsWhatItsSettingsAllow)
{
    // Static, so the validator outlives every field that points to it. \d* also accepts the empty
    // text, so a cleared field stays valid.
    static const QRegularExpressionValidator digitos(QRegularExpression(QStringLiteral("\\d*")));
    QWidget janela;
    ui::OpcoesEdit o = GetParam().opcoes;
    if (GetParam().digitos)
        o.validador = &digitos;
    auto* e = ui::edit(&janela, GetParam().nome, o);
    janela.show();
    QApplication::setActiveWindow(&janela);
    ASSERT_EQ(janela.findChild<ui::Edit*>(QString::fromLatin1(GetParam().nome)), e);
    e->setFocus();
    QTest::keyClicks(e, QString::fromUtf8(GetParam().digitado));
    // Worked cases: "spx" with maximo 2 keeps "sp", and "joao silva" with maximo 5 and uppercase
    // keeps "JOAO " with its space. For "1a2b345" the validator rejects the letters and maximo 4
    // drops the 5, leaving "1234". A read-only field keeps "abc" out, so it stays empty.
    EXPECT_EQ(e->text(), QString::fromUtf8(GetParam().guardado));
    EXPECT_EQ(e->isReadOnly(), o.leitura);
    // A larguraMaxima of zero or less means no limit, so the widget keeps Qt's default maximum,
    // QWIDGETSIZE_MAX.
    EXPECT_EQ(e->maximumWidth(), o.larguraMaxima > 0 ? o.larguraMaxima : QWIDGETSIZE_MAX);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, EditDigitado,
    ::testing::Values(CasoEdit{"ed_livre", {}, false, "Maria da Silva", "Maria da Silva"},
                      CasoEdit{"ed_uf", {.maximo = 2}, false, "spx", "sp"},
                      CasoEdit{"ed_nome", {.maximo = 5, .maiusculas = true}, false, "joao silva", "JOAO "},
                      CasoEdit{"ed_codigo", {.maximo = 4}, true, "1a2b345", "1234"},
                      CasoEdit{"ed_leito", {.leitura = true, .larguraMaxima = 70}, false, "abc", ""}));

TEST(EditFeitoPelaJanela, TakesTheNameAndLimitOfTheBuilder)
{
    QWidget janela;
    auto* d = new ui::Edit(&janela);
    // Given an existing Edit, the builder configures that same widget and returns it rather than
    // making a new one. Typing "uti2" with maximo 3 and uppercase leaves "UTI".
    EXPECT_EQ(ui::edit(d, "ed_setor", {.maximo = 3, .maiusculas = true}), d);
    janela.show();
    QApplication::setActiveWindow(&janela);
    d->setFocus();
    QTest::keyClicks(d, QStringLiteral("uti2"));
    EXPECT_EQ(janela.findChild<ui::Edit*>(QStringLiteral("ed_setor"))->text(), QStringLiteral("UTI"));
}

// Four letters are typed, then six are pasted into a box with a maximum of 6, so only "ef" of the
// paste fits. With tabMudaFoco, Tab moves the focus to the next field instead of inserting a tab,
// and the text stays "abcdef".
TEST(Texto, StopsTypingAndPastingAtItsMaximum)
{
    QWidget janela;
    auto* t = ui::texto(&janela, "ME_OBS", {.tabMudaFoco = true, .alturaMaxima = 80, .maximo = 6});
    auto* seguinte = ui::edit(&janela, "ed_seguinte");
    auto* l = new QVBoxLayout(&janela);
    l->addWidget(t);
    l->addWidget(seguinte);
    janela.show();
    QApplication::setActiveWindow(&janela);
    t->setFocus();
    QTest::keyClicks(t, QStringLiteral("abcd"));
    QApplication::clipboard()->setText(QStringLiteral("efghij"));
    QTest::keyClick(t, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(t->toPlainText(), QStringLiteral("abcdef"));
    EXPECT_EQ(t->maximumHeight(), 80);
    QTest::keyClick(t, Qt::Key_Tab);
    EXPECT_EQ(t->toPlainText(), QStringLiteral("abcdef"));
    EXPECT_TRUE(seguinte->hasFocus());
}

TEST(Texto, AMemoTakesTheMaximumAsItsOwn)
{
    QWidget janela;
    // Given a Memo, the builder sets the Memo's own maxLength to the maximum. Typing six letters
    // then keeps the first four.
    auto* m = ui::texto(new ui::Memo(&janela), "mm_qp", {.maximo = 4});
    EXPECT_EQ(m->maxLength(), 4);
    janela.show();
    QApplication::setActiveWindow(&janela);
    m->setFocus();
    QTest::keyClicks(m, QStringLiteral("abcdef"));
    EXPECT_EQ(m->toPlainText(), QStringLiteral("abcd"));
}

TEST(Leitura, ShowsAValueTheUserCannotChange)
{
    QWidget janela;
    // Leitura returns a plain QLineEdit, not a ui::Edit, and typing into it leaves the text set by
    // code unchanged.
    QLineEdit* e = ui::leitura(&janela, "ed_per");
    janela.show();
    QApplication::setActiveWindow(&janela);
    e->setText(QStringLiteral("01/2026"));
    e->setFocus();
    QTest::keyClicks(e, QStringLiteral("x"));
    EXPECT_EQ(janela.findChild<QLineEdit*>(QStringLiteral("ed_per"))->text(), QStringLiteral("01/2026"));
    EXPECT_EQ(qobject_cast<ui::Edit*>(e), nullptr);
}

TEST(Texto, ReadOnlyBoxTakesNoTyping)
{
    QWidget janela;
    // A read-only text box ignores typing and is still found by its object name as a
    // QPlainTextEdit.
    auto* t = ui::texto(&janela, "ME_HIST", {.leitura = true});
    janela.show();
    QApplication::setActiveWindow(&janela);
    t->setFocus();
    QTest::keyClicks(t, QStringLiteral("abc"));
    EXPECT_TRUE(t->toPlainText().isEmpty());
    EXPECT_EQ(janela.findChild<QPlainTextEdit*>(QStringLiteral("ME_HIST")), t);
}

TEST(RadioEMarca, AreNamedAndPutInTheirLayoutWhenOneIsGiven)
{
    QWidget janela;
    auto* h = new QHBoxLayout(&janela);
    // The radio built without a layout is not placed anywhere (index -1). The check box built with
    // h follows the first radio at index 1.
    auto* a = ui::radio(&janela, "op_a", QStringLiteral("Agendada"), h);
    auto* u = ui::radio(&janela, "op_u", QStringLiteral("Urgência"));
    auto* c = ui::marca(&janela, "cb_alta", QStringLiteral("Com alta"), h);
    EXPECT_EQ(h->indexOf(a), 0);
    EXPECT_EQ(h->indexOf(c), 1);
    EXPECT_EQ(h->indexOf(u), -1);
    janela.show();
    QApplication::setActiveWindow(&janela);
    QTest::mouseClick(janela.findChild<QRadioButton*>(QStringLiteral("op_a")), Qt::LeftButton);
    QTest::mouseClick(janela.findChild<QCheckBox*>(QStringLiteral("cb_alta")), Qt::LeftButton);
    EXPECT_TRUE(a->isChecked());
    EXPECT_TRUE(c->isChecked());
    EXPECT_EQ(u->text(), QStringLiteral("Urgência"));
}

TEST(Rotulo, ShowsNothingUntilFilledAndKeepsItsMinimumWidth)
{
    QWidget janela;
    // A caption starts empty and keeps the minimum width given. Without one, its minimum width is
    // 0. The text set later is read back through its object name.
    auto* l = ui::rotulo(&janela, "lb_setor", 120);
    EXPECT_TRUE(l->text().isEmpty());
    EXPECT_EQ(l->minimumWidth(), 120);
    EXPECT_EQ(ui::rotulo(&janela, "lb_conv")->minimumWidth(), 0);
    l->setText(QStringLiteral("ENFERMARIA"));
    EXPECT_EQ(ui::controlText(janela, "lb_setor"), QStringLiteral("ENFERMARIA"));
}

TEST(GrupoDeRadios, OneChoiceAmongItsOptionsInTheOrderGiven)
{
    QWidget janela;
    QRadioButton* aberto = nullptr;
    QRadioButton* todos = nullptr;
    // The pointer slots are optional: options given one get their radio button written there, and
    // the others do not.
    auto* g = ui::grupoDeRadios(&janela, QStringLiteral("Filtro"), Qt::Vertical,
                                {{"op_ab", QStringLiteral("Somente em aberto"), &aberto},
                                 {"op_re", QStringLiteral("Realizadas")},
                                 {"op_am", QStringLiteral("Todos"), &todos}});
    auto* v = new QVBoxLayout(&janela);
    v->addWidget(g);
    ASSERT_NE(aberto, nullptr);
    ASSERT_NE(todos, nullptr);
    auto* l = qobject_cast<QVBoxLayout*>(g->layout());
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->count(), 3);
    EXPECT_EQ(l->itemAt(0)->widget(), aberto);
    EXPECT_EQ(l->itemAt(2)->widget(), todos);
    EXPECT_EQ(g->title(), QStringLiteral("Filtro"));
    janela.show();
    QApplication::setActiveWindow(&janela);
    QTest::mouseClick(janela.findChild<QRadioButton*>(QStringLiteral("op_re")), Qt::LeftButton);
    todos->setFocus();
    QTest::keyClick(todos, Qt::Key_Space);
    EXPECT_TRUE(todos->isChecked());
    EXPECT_FALSE(janela.findChild<QRadioButton*>(QStringLiteral("op_re"))->isChecked());
    // A horizontal group gets a QHBoxLayout, while the vertical one above has a QVBoxLayout.
    auto* h = ui::grupoDeRadios(&janela, QStringLiteral("Ordem"), Qt::Horizontal, {{"op_S", QStringLiteral("Sala")}});
    EXPECT_NE(qobject_cast<QHBoxLayout*>(h->layout()), nullptr);
}

TEST(Colunas, FillsEachColumnBeforeTheNext)
{
    QWidget janela;
    auto* g = new QGridLayout(&janela);
    // With 3, item i goes to row i % 3 and column i / 3. For example item 4 lands at (1,1), and
    // seven items use three columns.
    ui::Colunas colunas(g, 3);
    QList<QRadioButton*> opcoes;
    for (int i = 0; i < 7; ++i)
        opcoes << colunas.poe(ui::radio(&janela, "op", QString::number(i)));
    // Row and column pairs for items 0 to 6, filled down each column before the next.
    const int esperado[][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(g->itemAtPosition(esperado[i][0], esperado[i][1])->widget(), opcoes.at(i)) << i;
    EXPECT_EQ(g->columnCount(), 3);
}

// The caption's accelerator gives the focus to its field, and the field is announced by the caption.
void confereLegenda(QWidget& janela, QLayoutItem* item, QWidget* campo, const QString& acessivel)
{
    // The caption must be a QLabel whose buddy is the field. The field's accessible name is the
    // caption without its ampersand, for example "&Nome" gives "Nome". The label must also be in
    // the same window.
    ASSERT_NE(item, nullptr);
    auto* l = qobject_cast<QLabel*>(item->widget());
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->buddy(), campo);
    EXPECT_EQ(campo->accessibleName(), acessivel);
    EXPECT_EQ(l->window(), &janela);
}

TEST(LinhaDeFormulario, FieldAloneOrInABoxWithWhatIsBesideIt)
{
    QWidget janela;
    auto* form = new QFormLayout(&janela);
    auto* nome = ui::edit(&janela, "ed_nome");
    auto* codigo = ui::edit(&janela, "ed_conv");
    auto* pesquisa = ui::botao(&janela, "pesqconv", QStringLiteral("..."));
    auto* lb = ui::rotulo(&janela, "lb_conv");
    // A field with nothing beside it goes straight into the field role and is returned. With
    // neighbours, the row holds a horizontal box of the field, the button and the caption. The 1
    // paired with lb gives it stretch 1, while the button keeps stretch 0.
    EXPECT_EQ(ui::linha(form, QStringLiteral("&Nome"), nome), nome);
    ui::linha(form, QStringLiteral("Convênio"), codigo, {pesquisa, {lb, 1}});
    janela.show();
    QApplication::setActiveWindow(&janela);
    confereLegenda(janela, form->itemAt(0, QFormLayout::LabelRole), nome, QStringLiteral("Nome"));
    confereLegenda(janela, form->itemAt(1, QFormLayout::LabelRole), codigo, QStringLiteral("Convênio"));
    EXPECT_EQ(form->itemAt(0, QFormLayout::FieldRole)->widget(), nome);
    auto* caixa = qobject_cast<QHBoxLayout*>(form->itemAt(1, QFormLayout::FieldRole)->layout());
    ASSERT_NE(caixa, nullptr);
    ASSERT_EQ(caixa->count(), 3);
    EXPECT_EQ(caixa->itemAt(0)->widget(), codigo);
    EXPECT_EQ(caixa->itemAt(1)->widget(), pesquisa);
    EXPECT_EQ(caixa->stretch(1), 0);
    EXPECT_EQ(caixa->stretch(2), 1);
    // A field alone still goes in a box when the row asks for one.
    auto* data = ui::edit(&janela, "ed_data");
    // Encosta wraps even a lone field in a box, which is checked on form row 2.
    ui::linha(form, QStringLiteral("Data"), data, {}, ui::FimDaLinha::Encosta);
    auto* so = qobject_cast<QHBoxLayout*>(form->itemAt(2, QFormLayout::FieldRole)->layout());
    ASSERT_NE(so, nullptr);
    EXPECT_EQ(so->itemAt(0)->widget(), data);
    // Alt+N gives the focus to the name, as the caption promises.
    codigo->setFocus();
    // Alt+N reaches the name field through the caption's buddy, even though the focus started in
    // another field.
    QTest::keyClick(&janela, Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(nome->hasFocus());
}

TEST(LinhaDeGrade, CaptionInItsColumnAndTheFieldsInTheNext)
{
    QWidget janela;
    auto* g = new QGridLayout(&janela);
    auto* leito = ui::edit(&janela, "ed_leito");
    auto* lb = ui::rotulo(&janela, "lb_leito");
    // In a grid the caption goes at the given cell (2,2) and the fields in the next column (2,3).
    // Mola adds a spacer as the box's third item, after the field and the caption beside it.
    EXPECT_EQ(ui::linha(g, 2, 2, QStringLiteral("Leito"), leito, {lb}, ui::FimDaLinha::Mola), leito);
    confereLegenda(janela, g->itemAtPosition(2, 2), leito, QStringLiteral("Leito"));
    auto* caixa = qobject_cast<QHBoxLayout*>(g->itemAtPosition(2, 3)->layout());
    ASSERT_NE(caixa, nullptr);
    ASSERT_EQ(caixa->count(), 3);
    EXPECT_EQ(caixa->itemAt(1)->widget(), lb);
    EXPECT_NE(caixa->itemAt(2)->spacerItem(), nullptr);
    // Without a stretch and with nothing beside it, the field still goes in its box.
    auto* data = ui::edit(&janela, "ed_data");
    // With the default ending, a lone field still gets a one-item box in column 1.
    ui::linha(g, 3, 0, QStringLiteral("Data"), data);
    auto* so = qobject_cast<QHBoxLayout*>(g->itemAtPosition(3, 1)->layout());
    ASSERT_NE(so, nullptr);
    EXPECT_EQ(so->count(), 1);
    // Alone, the field itself, across the columns asked.
    auto* nome = ui::edit(&janela, "ed_nome");
    // SoCampo puts the field itself in the grid spanning 3 columns, so both (4,1) and (4,3) report
    // the same widget.
    ui::linha(g, 4, 0, QStringLiteral("Nome"), nome, {}, ui::FimDaLinha::SoCampo, 3);
    EXPECT_EQ(g->itemAtPosition(4, 1)->widget(), nome);
    EXPECT_EQ(g->itemAtPosition(4, 3)->widget(), nome);
}

TEST(LinhaDeCaixa, CaptionThenField)
{
    QWidget janela;
    auto* v = new QVBoxLayout(&janela);
    auto* t = ui::texto(&janela, "ME_QUEIXA");
    // In a vertical box the caption goes first at index 0 and the field follows at index 1.
    EXPECT_EQ(ui::linha(v, QStringLiteral("Queixa"), t), t);
    confereLegenda(janela, v->itemAt(0), t, QStringLiteral("Queixa"));
    EXPECT_EQ(v->indexOf(t), 1);
}

// Each form line takes two rows of the grid: its caption, then the field under it.
TEST(LinhaAcima, CaptionAboveTheFieldInItsColumn)
{
    QWidget janela;
    auto* g = new QGridLayout(&janela);
    auto* familiar = ui::texto(&janela, "ed_hfam");
    auto* aparelho = ui::texto(&janela, "ed_aparelho");
    EXPECT_EQ(ui::acima(g, 0, 1, QStringLiteral("História Familiar"), familiar), familiar);
    EXPECT_EQ(ui::acima(g, 2, 0, QStringLiteral("&Aparelhos"), aparelho), aparelho);
    confereLegenda(janela, g->itemAtPosition(0, 1), familiar, QStringLiteral("História Familiar"));
    EXPECT_EQ(g->itemAtPosition(1, 1)->widget(), familiar);
    confereLegenda(janela, g->itemAtPosition(4, 0), aparelho, QStringLiteral("Aparelhos"));
    EXPECT_EQ(g->itemAtPosition(5, 0)->widget(), aparelho);
    EXPECT_EQ(g->itemAtPosition(0, 0), nullptr);
}

// A hidden field keeps what the window or another window puts in it, found by its name.
TEST(Oculto, HiddenFieldHoldsWhatItIsGiven)
{
    QWidget janela;
    // The field is created hidden, yet text set on it through findChild by name is kept and read
    // back.
    QLineEdit* e = ui::oculto(&janela, "ed_medico");
    janela.show();
    EXPECT_FALSE(e->isVisible());
    janela.findChild<QLineEdit*>(QStringLiteral("ed_medico"))->setText(QStringLiteral("0001"));
    EXPECT_EQ(e->text(), QStringLiteral("0001"));
}

// A display a click reaches and Tab passes over, or one nothing reaches; its name for screen readers.
TEST(Leitura, FocusAsAskedAndItsAccessibleName)
{
    QWidget janela;
    auto* v = new QVBoxLayout(&janela);
    auto* antes = ui::edit(&janela, "ed_antes");
    QLineEdit* clique = ui::leitura(&janela, "ed_prt", QStringLiteral("Paciente"), Qt::ClickFocus);
    QLineEdit* nunca = ui::leitura(&janela, "lb_saldo", QStringLiteral("Saldo"), Qt::NoFocus);
    auto* depois = ui::edit(&janela, "ed_depois");
    for (QWidget* w : std::initializer_list<QWidget*>{antes, clique, nunca, depois})
        v->addWidget(w);
    janela.show();
    QApplication::setActiveWindow(&janela);
    antes->setFocus();
    // Tab from "antes" skips both displays and reaches "depois", because neither focus policy
    // includes tab focus. A click focuses the ClickFocus display, while a click on the NoFocus one
    // leaves the focus where it was.
    QTest::keyClick(antes, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), depois);
    QTest::mouseClick(clique, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), clique);
    QTest::mouseClick(nunca, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), clique);
    EXPECT_TRUE(clique->isReadOnly());
    EXPECT_EQ(clique->accessibleName(), QStringLiteral("Paciente"));
    EXPECT_EQ(nunca->accessibleName(), QStringLiteral("Saldo"));
}

TEST(EditFeitoPelaJanela, WidthsAndANameForScreenReaders)
{
    QWidget janela;
    // Read-only, minimum and maximum widths, and the accessible name are all applied from one
    // options value.
    ui::Edit* e = ui::edit(
        &janela, "lb_pront",
        {.leitura = true, .larguraMaxima = 300, .larguraMinima = 260, .acessivel = QStringLiteral("Prontuário")});
    EXPECT_TRUE(e->isReadOnly());
    EXPECT_EQ(e->minimumWidth(), 260);
    EXPECT_EQ(e->maximumWidth(), 300);
    EXPECT_EQ(e->accessibleName(), QStringLiteral("Prontuário"));
}

TEST(GrupoDeRadios, NamedGroup)
{
    QWidget janela;
    QRadioButton* hora = nullptr;
    // The named overload names the group box and parents each radio button to the group itself.
    QGroupBox* g =
        ui::grupoDeRadios(&janela, "rgordemexames", QStringLiteral("Ordem dos exames"), Qt::Horizontal,
                          {{"rbexhora", QStringLiteral("Hora"), &hora}, {"rbexpaciente", QStringLiteral("Paciente")}});
    EXPECT_EQ(janela.findChild<QGroupBox*>(QStringLiteral("rgordemexames")), g);
    EXPECT_EQ(g->title(), QStringLiteral("Ordem dos exames"));
    ASSERT_NE(hora, nullptr);
    EXPECT_EQ(hora->parentWidget(), g);
    EXPECT_NE(g->findChild<QRadioButton*>(QStringLiteral("rbexpaciente")), nullptr);
}

// Rows go across a group's grid, so many on each of its lines, in the order given.
TEST(LinhasEmGrade, RowsAcrossTheGroupsGrid)
{
    QWidget janela;
    auto* raiz = new QVBoxLayout(&janela);
    // The group box is added to raiz as its first item, and the grid returned is the group's own
    // layout.
    QGridLayout* g = ui::gradeEmGrupo(&janela, QStringLiteral("Dados do Paciente"), raiz);
    auto* grupo = qobject_cast<QGroupBox*>(raiz->itemAt(0)->widget());
    ASSERT_NE(grupo, nullptr);
    EXPECT_EQ(grupo->title(), QStringLiteral("Dados do Paciente"));
    EXPECT_EQ(grupo->layout(), g);
    // With 2 lines per grid row, each line takes a caption column and a field column. Endereço
    // fills (0,0) and (0,1), Bairro fills (0,2) and (0,3), and Cidade wraps to row 1. SoCampo puts
    // Bairro directly at (0,3), while Cidade and its caption get a box at (1,1).
    ui::LinhasEmGrade linhas(g, 2);
    auto* end = ui::edit(&janela, "ed_end");
    auto* bairro = ui::edit(&janela, "ed_bairro");
    auto* cidade = ui::edit(&janela, "ed_cidade");
    auto* uf = ui::rotulo(&janela, "lb_uf");
    EXPECT_EQ(linhas.poe(QStringLiteral("Endereço"), end), end);
    linhas.poe(QStringLiteral("Bairro"), bairro, {}, ui::FimDaLinha::SoCampo);
    linhas.poe(QStringLiteral("Cidade"), cidade, {uf});
    confereLegenda(janela, g->itemAtPosition(0, 0), end, QStringLiteral("Endereço"));
    confereLegenda(janela, g->itemAtPosition(0, 2), bairro, QStringLiteral("Bairro"));
    EXPECT_EQ(g->itemAtPosition(0, 3)->widget(), bairro);
    confereLegenda(janela, g->itemAtPosition(1, 0), cidade, QStringLiteral("Cidade"));
    auto* caixa = qobject_cast<QHBoxLayout*>(g->itemAtPosition(1, 1)->layout());
    ASSERT_NE(caixa, nullptr);
    EXPECT_EQ(caixa->itemAt(1)->widget(), uf);
    // Placing the field in the group's grid makes the group box its parent, although it was
    // created on the window.
    EXPECT_EQ(cidade->parentWidget(), grupo);
}

}  // namespace
