// Support tickets: the user's own list, opening a ticket, its checks and the sector it carries.
#include "fixture.h"
#include "foundation/consulta.h"
#include "foundation/escritorio/chamadotecnico.h"
#include "platform/ui/edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTextEdit>

namespace {

// Collects the text of one grid column in row order; every row must hold an item in that column,
// as item() gives no item for an empty cell.
QStringList colunagrade(QTableWidget* g, int coluna)
{
    QStringList r;
    for (int i = 0; i < g->rowCount(); ++i)
        r << g->item(i, coluna)->text();
    return r;
}

// Picks a ticket type in the closed list by stepping with the arrow keys until the wanted entry is
// current, so the list reacts as it does to a user rather than to a direct setCurrentIndex.
void escolhetipo(Tfrmchamadotecnico& j, const QString& nome)
{
    child<QComboBox>(j, QStringLiteral("cbtipo"))->setFocus(Qt::MouseFocusReason);
    const int i = child<QComboBox>(j, QStringLiteral("cbtipo"))->findText(nome);
    // A fatal assertion here ends only this helper, not the calling test, which then carries on
    // with whatever type was current.
    ASSERT_GE(i, 0);
    // Keys as a user picks an entry of a closed list.
    while (child<QComboBox>(j, QStringLiteral("cbtipo"))->currentIndex() != i)
        QTest::keyClick(child<QComboBox>(j, QStringLiteral("cbtipo")),
                        child<QComboBox>(j, QStringLiteral("cbtipo"))->currentIndex() < i ? Qt::Key_Down : Qt::Key_Up);
}

}  // namespace

// As REC with only open tickets shown, the grid lists REC's two open ones, newest first by title
// in column 5. Unticking the filter adds the closed one; double-clicking it shows its problem and
// answer.
TEST_F(Escritorio, TicketListShowsTheUsersOwnOpenOnesNewestFirst)
{
    entra(QStringLiteral("REC"), QStringLiteral("N"));
    abre(QStringLiteral("Tfrmchamadotecnico"), [&](QDialog& d) {
        auto& j = static_cast<Tfrmchamadotecnico&>(d);
        EXPECT_TRUE(child<QCheckBox>(j, QStringLiteral("cbabertos"))->isChecked());
        // No type is chosen on opening, which is what lets the NoType case below leave the type
        // alone and still get its message.
        EXPECT_EQ(j.tipoescolhido(), 0);
        // The sector starts as the user's own, 001 for REC, with its name beside it.
        EXPECT_EQ(child<ui::CodeField>(j, QStringLiteral("ED_SETOR"))->text(), QStringLiteral("001"));
        EXPECT_EQ(child<QLineEdit>(j, QStringLiteral("lb_setor"))->text(), QStringLiteral("RECEPCAO"));
        EXPECT_EQ(child<QComboBox>(j, QStringLiteral("cbtipo"))->itemText(0), QStringLiteral("DUVIDA DE UTILIZACAO"))
            << "types by name";
        EXPECT_EQ(colunagrade(child<QTableWidget>(j, QStringLiteral("grade")), 5),
                  (QStringList{QStringLiteral("COMO REMARCAR UMA CONSULTA"),
                               QStringLiteral("IMPRESSORA DA RECEPCAO NAO IMPRIME")}));
        // Unticking "open only" widens the list to all three of REC's tickets: two pending (P)
        // then the closed one (F), which is row 2 used below.
        QTest::mouseClick(child<QCheckBox>(j, QStringLiteral("cbabertos")), Qt::LeftButton);
        EXPECT_EQ(colunagrade(child<QTableWidget>(j, QStringLiteral("grade")), 0),
                  (QStringList{QStringLiteral("P"), QStringLiteral("P"), QStringLiteral("F")}));
        // Column 6 holds the ticket's user; all three rows are REC's.
        EXPECT_EQ(colunagrade(child<QTableWidget>(j, QStringLiteral("grade")), 6),
                  QStringList(3, QStringLiteral("REC")))
            << "never another user's";
        // The closed ticket's answer in the details.
        const QPoint p = child<QTableWidget>(j, QStringLiteral("grade"))
                             ->visualItemRect(child<QTableWidget>(j, QStringLiteral("grade"))->item(2, 0))
                             .center();
        // A single click selects the row and the double click then opens its details, as a user
        // would.
        QTest::mouseClick(child<QTableWidget>(j, QStringLiteral("grade"))->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(child<QTableWidget>(j, QStringLiteral("grade"))->viewport(), Qt::LeftButton, {}, p);
        EXPECT_TRUE(child<QWidget>(j, QStringLiteral("pndetalhes"))->isVisible());
        EXPECT_EQ(child<QTextEdit>(j, QStringLiteral("edproblema"))->toPlainText(),
                  QStringLiteral("A agenda fecha sozinha ao abrir."));
        EXPECT_EQ(child<QTextEdit>(j, QStringLiteral("edsolucao"))->toPlainText(),
                  QStringLiteral("Atualizada a estacao; a agenda abre normalmente."));
        // Leaving the details hides the panel and brings the grid back.
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsairdetalhes")), Qt::LeftButton);
        EXPECT_FALSE(child<QWidget>(j, QStringLiteral("pndetalhes"))->isVisible());
        EXPECT_TRUE(child<QTableWidget>(j, QStringLiteral("grade"))->isVisible());
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
    });
    // Every message shown to the user is recorded; an empty list means nothing was told.
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
}

// The type list opens as a two-column table of name and number, sorted by name. A click on row 2's
// number picks IMPRESSORA, whose number is 3.
TEST_F(Escritorio, TicketTypeListShowsEachTypesNameAndNumber)
{
    entra(QStringLiteral("REC"), QStringLiteral("N"));
    abre(QStringLiteral("Tfrmchamadotecnico"), [&](QDialog& d) {
        auto& j = static_cast<Tfrmchamadotecnico&>(d);
        child<QComboBox>(j, QStringLiteral("cbtipo"))->showPopup();
        auto* lista = qobject_cast<QTableView*>(child<QComboBox>(j, QStringLiteral("cbtipo"))->view());
        ASSERT_NE(lista, nullptr);
        ASSERT_TRUE(lista->isVisible());
        const QAbstractItemModel* m = lista->model();
        // Exactly the two columns, so the number is shown and not a hidden column.
        ASSERT_EQ(m->columnCount(), 2);
        EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Desc."));
        EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Reg"));
        EXPECT_FALSE(lista->isColumnHidden(1));
        // The name column is wider than the number column.
        EXPECT_GT(lista->columnWidth(0), lista->columnWidth(1));
        QStringList linhas;
        for (int r = 0; r < m->rowCount(); ++r)
            linhas << m->index(r, 0).data().toString() + QLatin1Char('|') + m->index(r, 1).data().toString();
        EXPECT_EQ(linhas, (QStringList{QStringLiteral("DUVIDA DE UTILIZACAO|2"), QStringLiteral("ERRO NO SISTEMA|1"),
                                       QStringLiteral("IMPRESSORA|3"), QStringLiteral("SOLICITACAO DE MELHORIA|4")}));
        // A click on a type's number chooses that type.
        const QPoint p = lista->visualRect(m->index(2, 1)).center();
        // Clicking a cell of the number column both closes the list and chooses the row.
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, p);
        EXPECT_FALSE(lista->isVisible());
        EXPECT_EQ(child<QComboBox>(j, QStringLiteral("cbtipo"))->currentText(), QStringLiteral("IMPRESSORA"));
        // tipoescolhido gives the type's number (3), not its position in the list (2); that number
        // is what a saved ticket stores as ct_tipo.
        EXPECT_EQ(j.tipoescolhido(), 3);
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
    });
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
}

// REC opens an urgent printer ticket for sector 004. Saving clears title and description but keeps
// type, priority and sector, and also moves REC's stored sector to 004 while the session's stays
// as it was.
TEST_F(Escritorio, ReceptionistOpensATicketInAnotherSector)
{
    entra(QStringLiteral("REC"), QStringLiteral("N"));
    abre(QStringLiteral("Tfrmchamadotecnico"), [&](QDialog& d) {
        auto& j = static_cast<Tfrmchamadotecnico&>(d);
        escolhetipo(j, QStringLiteral("IMPRESSORA"));
        // Typing 4 and leaving the field zero-fills it to 004 and looks up its name.
        digita(child<ui::CodeField>(j, QStringLiteral("ED_SETOR")), QStringLiteral("4"));
        EXPECT_EQ(child<ui::CodeField>(j, QStringLiteral("ED_SETOR"))->text(), QStringLiteral("004"));
        EXPECT_EQ(child<QLineEdit>(j, QStringLiteral("lb_setor"))->text(), QStringLiteral("DIAGNOSTICO POR IMAGEM"));
        digita(child<QLineEdit>(j, QStringLiteral("edtitulo")), QStringLiteral("SEM TONER"));
        child<QTextEdit>(j, QStringLiteral("eddescricao"))->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(child<QTextEdit>(j, QStringLiteral("eddescricao")), QStringLiteral("Acabou o toner"));
        // Ctrl+B between the typed parts adds no characters: the stored description further down
        // is the two parts joined.
        QTest::keyClick(child<QTextEdit>(j, QStringLiteral("eddescricao")), Qt::Key_B, Qt::ControlModifier);
        QTest::keyClicks(child<QTextEdit>(j, QStringLiteral("eddescricao")), QStringLiteral(" da sala 2."));
        // Clicked 6 pixels from the left edge, halfway down, instead of at the centre QTest uses
        // by default.
        QTest::mouseClick(child<QRadioButton>(j, QStringLiteral("rburgente")), Qt::LeftButton, {},
                          QPoint(6, child<QRadioButton>(j, QStringLiteral("rburgente"))->height() / 2));
        // After the save the grid has three rows, REC's two open tickets plus the new one, which
        // comes first as the newest.
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btcadastrar")), Qt::LeftButton);
        EXPECT_TRUE(child<QLineEdit>(j, QStringLiteral("edtitulo"))->text().isEmpty());
        EXPECT_TRUE(child<QTextEdit>(j, QStringLiteral("eddescricao"))->toPlainText().isEmpty());
        EXPECT_EQ(child<QComboBox>(j, QStringLiteral("cbtipo"))->currentText(), QStringLiteral("IMPRESSORA"))
            << "type, priority and sector stay";
        EXPECT_TRUE(child<QRadioButton>(j, QStringLiteral("rburgente"))->isChecked());
        EXPECT_EQ(child<ui::CodeField>(j, QStringLiteral("ED_SETOR"))->text(), QStringLiteral("004"));
        EXPECT_EQ(child<QTableWidget>(j, QStringLiteral("grade"))->rowCount(), 3);
        EXPECT_EQ(child<QTableWidget>(j, QStringLiteral("grade"))->item(0, 5)->text(), QStringLiteral("SEM TONER"));
        // A second one in the same window writes the same sector again.
        digita(child<QLineEdit>(j, QStringLiteral("edtitulo")), QStringLiteral("PAPEL"));
        // The description is set directly here; only the second save and its fourth grid row
        // matter.
        child<QTextEdit>(j, QStringLiteral("eddescricao"))->setPlainText(QStringLiteral("Sem papel."));
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btcadastrar")), Qt::LeftButton);
        EXPECT_EQ(child<QTableWidget>(j, QStringLiteral("grade"))->rowCount(), 4);
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
    });
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
    // Exactly one SEM TONER row, with the user, type number, priority and pending status taken
    // from the screen.
    const QList<QVariantMap> r =
        db::rows(DM().bdqhm(), QStringLiteral("select * from cdchamadotec where ct_titulo = 'SEM TONER'"));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].value(QStringLiteral("ct_usuario")).toString(), QStringLiteral("REC"));
    EXPECT_EQ(r[0].value(QStringLiteral("ct_tipo")).toInt(), 3);
    EXPECT_EQ(r[0].value(QStringLiteral("ct_prioridade")).toString(), QStringLiteral("Urgente"));
    EXPECT_EQ(r[0].value(QStringLiteral("ct_desc")).toString(), QStringLiteral("Acabou o toner da sala 2."));
    EXPECT_EQ(r[0].value(QStringLiteral("ct_setor")).toString(), QStringLiteral("004"));
    EXPECT_EQ(r[0].value(QStringLiteral("ct_status")).toString(), QStringLiteral("P"));
    // Saving a ticket rewrites the user's stored sector to the one on the ticket.
    EXPECT_EQ(coluna(QStringLiteral("select us_setor from cadusu where us_codigo = 'REC'")), QStringLiteral("004"));
    EXPECT_EQ(sessao().ussetor, QString()) << "the session keeps its sector";
}

// The sector lookup is answered by a scripted dialog that filters by POSTO, takes its one row and
// closes; the chosen code and name return to the ticket window.
TEST_F(Escritorio, TicketSectorFromTheLookup)
{
    entra(QStringLiteral("REC"), QStringLiteral("N"));
    // onDialog intercepts the lookup when btsetor opens it; its return value stands as the
    // dialog's result.
    user.onDialog[QStringLiteral("Frmconsultasetor")] = [](QDialog& d) {
        auto& c = static_cast<TFrmconsulta&>(d);
        QTest::keyClicks(child<ui::Edit>(c, QStringLiteral("EditNome")), QStringLiteral("POSTO"));
        EXPECT_EQ(c.linhas(), 1);
        c.defineatual(0);
        c.btsairClick();
        return c.result();
    };
    abre(QStringLiteral("Tfrmchamadotecnico"), [&](QDialog& d) {
        auto& j = static_cast<Tfrmchamadotecnico&>(d);
        ASSERT_TRUE(child<QPushButton>(j, QStringLiteral("btsetor"))->isEnabled());
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsetor")), Qt::LeftButton);
        // Makes the ticket window active again after the lookup, so the focus check below sees the
        // code field's focus.
        QApplication::setActiveWindow(&j);
        EXPECT_EQ(child<ui::CodeField>(j, QStringLiteral("ED_SETOR"))->text(), QStringLiteral("005"));
        EXPECT_EQ(child<QLineEdit>(j, QStringLiteral("lb_setor"))->text(), QStringLiteral("POSTO DE ENFERMAGEM"));
        EXPECT_TRUE(child<ui::CodeField>(j, QStringLiteral("ED_SETOR"))->hasFocus());
        // An unknown sector is told in the label beside the field and empties the field, with no
        // message box.
        digita(child<ui::CodeField>(j, QStringLiteral("ED_SETOR")), QStringLiteral("99"));
        EXPECT_EQ(child<QLineEdit>(j, QStringLiteral("lb_setor"))->text(),
                  QStringLiteral("Setor/Localização não existe"));
        EXPECT_TRUE(child<ui::CodeField>(j, QStringLiteral("ED_SETOR"))->text().isEmpty());
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
    });
}

namespace {
// One missing-field case: each flag says whether that part is filled before saving, and mensagem
// is the only message expected.
struct CasoFalta {
    const char* nome;
    bool tipo, titulo, descricao, setor;
    const char* mensagem;
};
// The last case leaves everything out and still expects the title message, so the title is checked
// before the other fields.
const CasoFalta kFaltas[] = {
    {"NoTitle", true, false, true, true, "Informe o título"},
    {"NoDescription", true, true, false, true, "Informe a descrição"},
    {"NoType", false, true, true, true, "Informe o tipo do problema"},
    {"NoSector", true, true, true, false, "Informe o setor"},
    {"NothingAtAllAsksTheTitleFirst", false, false, false, false, "Informe o título"},
};
// Joins the Escritorio setup with the case parameter.
class ChamadoFalta : public Escritorio, public ::testing::WithParamInterface<CasoFalta> {};
}  // namespace

// Fills only the parts a case flags and presses save: exactly its one message is shown and no
// ticket row is added.
TEST_P(ChamadoFalta, NothingWritten)
{
    const CasoFalta& c = GetParam();
    entra(QStringLiteral("REC"), QStringLiteral("N"));
    const QString antes = coluna(QStringLiteral("select count(*) from cdchamadotec"));
    abre(QStringLiteral("Tfrmchamadotecnico"), [&](QDialog& d) {
        auto& j = static_cast<Tfrmchamadotecnico&>(d);
        if (c.tipo)
            escolhetipo(j, QStringLiteral("ERRO NO SISTEMA"));
        if (c.titulo)
            digita(child<QLineEdit>(j, QStringLiteral("edtitulo")), QStringLiteral("TITULO"));
        if (c.descricao)
            child<QTextEdit>(j, QStringLiteral("eddescricao"))->setPlainText(QStringLiteral("Descricao."));
        // Otherwise the sector keeps the user's default 001, so the field is emptied by keys,
        // selecting all then Backspace, as a user clears it.
        if (!c.setor) {
            child<ui::CodeField>(j, QStringLiteral("ED_SETOR"))->selectAll();
            child<ui::CodeField>(j, QStringLiteral("ED_SETOR"))->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(child<ui::CodeField>(j, QStringLiteral("ED_SETOR")), Qt::Key_Backspace);
        }
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btcadastrar")), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
    });
    EXPECT_EQ(user.messages, QStringList{QString::fromUtf8(c.mensagem)});
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from cdchamadotec")), antes);
}

// Each case's name becomes the test's suffix, e.g. Chamado/ChamadoFalta.NothingWritten/NoTitle.
INSTANTIATE_TEST_SUITE_P(Chamado, ChamadoFalta, ::testing::ValuesIn(kFaltas),
                         [](const auto& i) { return std::string(i.param.nome); });

// A trigger makes any change of a user's sector fail. The ticket save then fails as a whole: one
// message, no ticket row, REC's sector still 001 and the typed fields kept.
TEST_F(Escritorio, TicketWhoseSectorMoveFailsIsNotWritten)
{
    // The exception has to exist before the trigger that raises it can be created.
    db::execute(DM().bdqhm(), QStringLiteral("create exception esc_falha 'falha'"));
    db::execute(DM().bdqhm(), QStringLiteral("create trigger esc_falha_setor for cadusu before update as begin "
                                             "if (new.us_setor is distinct from old.us_setor) then exception "
                                             "esc_falha; end"));
    entra(QStringLiteral("REC"), QStringLiteral("N"));
    const QString antes = coluna(QStringLiteral("select count(*) from cdchamadotec"));
    abre(QStringLiteral("Tfrmchamadotecnico"), [&](QDialog& d) {
        auto& j = static_cast<Tfrmchamadotecnico&>(d);
        escolhetipo(j, QStringLiteral("ERRO NO SISTEMA"));
        // 003 differs from REC's 001, so saving tries to move the sector and the trigger fires;
        // keeping 001 would not.
        digita(child<ui::CodeField>(j, QStringLiteral("ED_SETOR")), QStringLiteral("003"));
        digita(child<QLineEdit>(j, QStringLiteral("edtitulo")), QStringLiteral("TITULO"));
        child<QTextEdit>(j, QStringLiteral("eddescricao"))->setPlainText(QStringLiteral("Descricao."));
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btcadastrar")), Qt::LeftButton);
        EXPECT_EQ(child<QLineEdit>(j, QStringLiteral("edtitulo"))->text(), QStringLiteral("TITULO")) << "fields kept";
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
    });
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Chamado não cadastrado !")});
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from cdchamadotec")), antes);
    EXPECT_EQ(coluna(QStringLiteral("select us_setor from cadusu where us_codigo = 'REC'")), QStringLiteral("001"));
}
