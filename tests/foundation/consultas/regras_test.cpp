// The rules that single members add to the family: search columns, filters, clicks, detail views.
#include "fixture.h"
#include "platform/ui/limite.h"

#include "foundation/consultaconv.h"
#include "foundation/consultadef.h"
#include "foundation/consultaexame.h"
#include "foundation/consultapront.h"
#include "foundation/consultarequisicao.h"
#include "foundation/consultas.h"
#include "foundation/consultatabelaexternausuario.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

namespace {

// Reference cast: a wrong window class throws and fails the test at the call.
template <typename T>
T& como(QDialog& d)
{
    return dynamic_cast<T&>(d);
}

QRadioButton* radio(QDialog& d, const char* nome) { return child<QRadioButton>(d, QString::fromLatin1(nome)); }

// Clicks column 1 of the row. scrollTo comes first so visualRect lies inside the viewport; an
// off-screen row would give a point outside it. The click goes to the viewport because the view
// takes mouse input there.
void clicalinha(TFrmconsulta& j, int linha)
{
    const QModelIndex i = child<QTableView>(j, QStringLiteral("DBGrid1"))->model()->index(linha, 1);
    child<QTableView>(j, QStringLiteral("DBGrid1"))->scrollTo(i);
    QTest::mouseClick(child<QTableView>(j, QStringLiteral("DBGrid1"))->viewport(), Qt::LeftButton, {},
                      child<QTableView>(j, QStringLiteral("DBGrid1"))->visualRect(i).center());
}

// A double click on a row: the row becomes current, then the grid reports the double click.
void duploclique(TFrmconsulta& j, int linha)
{
    clicalinha(j, linha);
    // The reported index is the same row and column as the click, so the handler sees the row just
    // made current.
    emit child<QTableView>(j, QStringLiteral("DBGrid1"))
        ->doubleClicked(child<QTableView>(j, QStringLiteral("DBGrid1"))->model()->index(linha, 1));
}

}  // namespace

// The search column chosen by the radios is applied at the next keystroke only. Here "4" lists
// nothing by name, the CRM radio alone leaves 0 rows, and typing "5" then searches "45" by CRM.
TEST_F(Consultas, ProfessionalSearchColumnChangesAtTheNextKeystroke)
{
    abre(QStringLiteral("TFrmconsultaresp"), {}, [&](QDialog& d) {
        auto& j = como<TFrmconsulta>(d);
        digita(child<ui::Edit>(j, QStringLiteral("EditNome")), QStringLiteral("4"));
        EXPECT_EQ(j.linhas(), 0) << "no name starts with 4";
        radio(d, "op_crm")->click();
        EXPECT_EQ(j.linhas(), 0) << "a new column alone does not search";
        digita(child<ui::Edit>(j, QStringLiteral("EditNome")), QStringLiteral("5"));
        // "45" inside the CRM of the four active professionals; the inactive 567890 stays out.
        EXPECT_EQ(j.linhas(), 4);
        // The first of the four is ANA SOUZA.
        EXPECT_EQ(j.valor(0, QStringLiteral("RP_NOME")), QStringLiteral("ANA SOUZA"));
        radio(d, "op_cpf")->click();
        apaga(child<ui::Edit>(j, QStringLiteral("EditNome")));
        digita(child<ui::Edit>(j, QStringLiteral("EditNome")), QStringLiteral("390"));
        ASSERT_EQ(j.linhas(), 1);
        // The CPF search finds professional 0004 even though no specialty row joins it, so
        // ESP_NOME is empty.
        EXPECT_EQ(j.atual(QStringLiteral("RP_CODIGO")), QStringLiteral("0004"));
        EXPECT_TRUE(j.atual(QStringLiteral("ESP_NOME")).isEmpty()) << "found without a specialty row";
        radio(d, "op_nome")->click();
        apaga(child<ui::Edit>(j, QStringLiteral("EditNome")));
        // Typed with accents, searched as the registry stores names.
        digita(child<ui::Edit>(j, QStringLiteral("EditNome")), QStringLiteral("joão d'"));
        // Letters are upper-cased as typed, keeping the accent in the field. The search still
        // finds the registry's "JOAO D'AVILA".
        EXPECT_EQ(child<ui::Edit>(j, QStringLiteral("EditNome"))->text(), QStringLiteral("JOÃO D'"));
        EXPECT_EQ(j.linhas(), 1);
        // btsair confirms the current row, 0004, checked after the window closes.
        child<QPushButton>(j, QStringLiteral("btsair"))->click();
    });
    EXPECT_EQ(sessao().retcodigo, QStringLiteral("0004"));
    EXPECT_EQ(sessao().rettexto, QStringLiteral("JOAO D'AVILA"));
}

// `depois` is the row count after btnovapesquisa, which differs by member as the row comments say.
TEST_F(Consultas, NewSearchFollowsTheEmptyTextRule)
{
    const struct {
        const char* classe;
        const char* texto;
        int depois;
    } casos[] = {
        {"TFrmconsultaresp", "ANA", 0},        // nothing: the list is closed
        {"TFrmconsultaconv", "UNI", 5},        // every active insurer again
        {"TFrmconsultasetor", "REC", 1},       // only the field is emptied
        {"TFrmconsultarequisicao", "ANA", 0},  // the list is closed, the fields keep their text
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.classe);
        abre(QString::fromLatin1(c.classe), {}, [&](QDialog& d) {
            auto& j = como<TFrmconsulta>(d);
            digita(child<ui::Edit>(j, QStringLiteral("EditNome")), QString::fromLatin1(c.texto));
            // Enter is sent only to members whose default exit is off, where it searches (the
            // requisitions). On the others, Enter would confirm and close.
            if (!j.config().sairpadrao)
                enter(child<ui::Edit>(j, QStringLiteral("EditNome")));
            EXPECT_GT(j.linhas(), 0);
            child<QToolButton>(j, QStringLiteral("btnovapesquisa"))->click();
            EXPECT_EQ(j.linhas(), c.depois);
            // The field is emptied unless the member's novapesquisa is NovaPesquisa::Fecha. There
            // the list closes and the typed text stays, as for TFrmconsultarequisicao.
            EXPECT_EQ(child<ui::Edit>(j, QStringLiteral("EditNome"))->text().isEmpty(),
                      j.config().novapesquisa != NovaPesquisa::Fecha);
            child<QPushButton>(j, QStringLiteral("btsair"))->click();
        });
    }
}

TEST_F(Consultas, DiagnosisBoxSwitchesContainsAndStartsWith)
{
    abre(QStringLiteral("TFrmconsultadiagnostico"), {}, [&](QDialog& d) {
        auto& j = como<TFrmconsultadiagnostico>(d);
        EXPECT_EQ(j.windowTitle(), QStringLiteral("Consultar Diagnósticos | CID10"));
        // One line per CID10 chapter, 22 in all, from A00-B99 to U04-U99.
        EXPECT_EQ(child<QPlainTextEdit>(j, QStringLiteral("mmcapitulos"))->toPlainText().split('\n').size(), 22);
        EXPECT_TRUE(child<QPlainTextEdit>(j, QStringLiteral("mmcapitulos"))
                        ->toPlainText()
                        .startsWith(QStringLiteral("A00-B99")));
        EXPECT_TRUE(child<QPlainTextEdit>(j, QStringLiteral("mmcapitulos"))
                        ->toPlainText()
                        .endsWith(QStringLiteral("U04-U99 Códigos para propósitos especiais")));
        auto* caixa = child<QCheckBox>(d, QStringLiteral("ckpesquisa"));
        // Checked means the text is matched anywhere in the name, which is why "MELLITUS" lists 2
        // rows.
        EXPECT_TRUE(caixa->isChecked());
        EXPECT_EQ(caixa->text(), QStringLiteral("pesquisar  no texto"));
        digita(child<ui::Edit>(j, QStringLiteral("EditNome")), QStringLiteral("MELLITUS"));
        EXPECT_EQ(j.linhas(), 2);
        // Unchecking switches to a match on the name's start and gives the focus back to EditNome.
        // The list keeps its rows until the text changes.
        caixa->click();
        EXPECT_TRUE(child<ui::Edit>(j, QStringLiteral("EditNome"))->hasFocus());
        EXPECT_EQ(j.linhas(), 2) << "the new match waits for the next change";
        // "MELLITU" now has to be a name's start; none is, so the list is empty.
        QTest::keyClick(child<ui::Edit>(j, QStringLiteral("EditNome")), Qt::Key_Backspace);
        EXPECT_EQ(j.linhas(), 0);
        apaga(child<ui::Edit>(j, QStringLiteral("EditNome")));
        // A start-of-name text matches again under the new rule, giving 2 rows.
        digita(child<ui::Edit>(j, QStringLiteral("EditNome")), QStringLiteral("DIAB"));
        EXPECT_EQ(j.linhas(), 2);
        child<QPushButton>(j, QStringLiteral("btsair"))->click();
    });
}

TEST_F(Consultas, ProcedureGroupsFilterKindAndColumn)
{
    abre(QStringLiteral("TFrmconsultaproced"), {}, [&](QDialog& d) {
        auto& j = como<TFrmconsulta>(d);
        // The search field takes at most 30 characters.
        EXPECT_EQ(ui::lengthLimit(child<ui::Edit>(j, QStringLiteral("EditNome"))), 30);
        // With the classification column, "1" lists the single procedure 0007.
        radio(d, "op_classif")->click();
        digita(child<ui::Edit>(j, QStringLiteral("EditNome")), QStringLiteral("1"));
        ASSERT_EQ(j.linhas(), 1);
        EXPECT_EQ(j.atual(QStringLiteral("PD_CODIGO")), QStringLiteral("0007"));
        radio(d, "op_nome")->click();
        // op_outros excludes the SUS kind, so "CONSULTA" lists 2 rows rather than the 3 the family
        // table lists with no kind filter.
        radio(d, "op_outros")->click();
        apaga(child<ui::Edit>(j, QStringLiteral("EditNome")));
        digita(child<ui::Edit>(j, QStringLiteral("EditNome")), QStringLiteral("CONSULTA"));
        EXPECT_EQ(j.linhas(), 2) << "the SUS procedure is not among the others";
        radio(d, "op_sus")->click();
        // A radio change takes effect at the next text change. A space followed by Backspace
        // restores "CONSULTA" and triggers that change, leaving the one SUS procedure.
        QTest::keyClick(child<ui::Edit>(j, QStringLiteral("EditNome")), Qt::Key_Space);
        QTest::keyClick(child<ui::Edit>(j, QStringLiteral("EditNome")), Qt::Key_Backspace);
        EXPECT_EQ(j.linhas(), 1);
        EXPECT_EQ(j.atual(QStringLiteral("PD_TIPO")), QStringLiteral("S"));
        child<QPushButton>(j, QStringLiteral("btsair"))->click();
    });
}

TEST_F(Consultas, CbhpmEditionRadiosSearchAgain)
{
    abre(QStringLiteral("TFrmconsultacbhpm"), {}, [&](QDialog& d) {
        auto& j = como<TFrmconsulta>(d);
        // This member has no new-search button.
        EXPECT_FALSE(j.findChild<QToolButton*>(QStringLiteral("btnovapesquisa")));
        EXPECT_TRUE(radio(d, "op_5ed")->isChecked());
        digita(child<ui::Edit>(j, QStringLiteral("EditNome")), QStringLiteral("CONSULTORIO"));
        EXPECT_EQ(j.linhas(), 1);
        // Unlike the other radios in this file, the edition radios search again at once: 5th
        // edition 1 row, all editions 2 rows, 3rd edition 0 rows.
        radio(d, "op_todas")->click();
        EXPECT_EQ(j.linhas(), 2);
        radio(d, "op_3ed")->click();
        EXPECT_EQ(j.linhas(), 0);
        child<QPushButton>(j, QStringLiteral("btsair"))->click();
    });
    // Confirming with no row listed leaves the code empty.
    EXPECT_TRUE(sessao().retcodigo.isEmpty());
}

TEST_F(Consultas, CostCentreRowClickSearchesByItsName)
{
    abre(QStringLiteral("TFrmconsultacc"), {}, [&](QDialog& d) {
        auto& j = como<TFrmconsulta>(d);
        ASSERT_EQ(j.linhas(), 5);
        // Taken before the click so the copy into EditNome can be compared. The same row's name,
        // INTERNACAO, is what the confirm hands back.
        const QString nome = j.valor(3, QStringLiteral("CC_NOME"));
        clicalinha(j, 3);
        EXPECT_EQ(child<ui::Edit>(j, QStringLiteral("EditNome"))->text(), nome);
        // Searching by that full name leaves only the clicked row.
        EXPECT_EQ(j.linhas(), 1);
        child<QPushButton>(j, QStringLiteral("btsair"))->click();
    });
    EXPECT_EQ(sessao().rettexto, QStringLiteral("INTERNACAO"));
}

TEST_F(Consultas, TussRowClickHandsTheRowBackAtOnce)
{
    abre(QStringLiteral("TFrmconsultatuss"), {}, [&](QDialog& d) {
        auto& j = como<TFrmconsulta>(d);
        // A click writes the pair at once and leaves the window open; the Enter below is what
        // closes it.
        clicalinha(j, 2);
        EXPECT_EQ(sessao().retcodigo, QStringLiteral("40304361"));
        EXPECT_EQ(sessao().rettexto, QStringLiteral("HEMOGRAMA COM CONTAGEM DE PLAQUETAS"));
        // The arrow keys and Enter choose as well.
        child<QTableView>(j, QStringLiteral("DBGrid1"))->setFocus();
        // Two Up presses move from row 2 to row 0, whose pair 10101012 / CONSULTA EM CONSULTORIO
        // the Enter confirms.
        QTest::keyClick(child<QTableView>(j, QStringLiteral("DBGrid1")), Qt::Key_Up);
        QTest::keyClick(child<QTableView>(j, QStringLiteral("DBGrid1")), Qt::Key_Up);
        enter(child<QTableView>(j, QStringLiteral("DBGrid1")));
    });
    EXPECT_EQ(sessao().retcodigo, QStringLiteral("10101012"));
    EXPECT_EQ(sessao().rettexto, QStringLiteral("CONSULTA EM CONSULTORIO"));
}

TEST_F(Consultas, TissTableListsByCodeOrEveryTable)
{
    // With the caller's table "SAIDA", only that table's 5 rows list, ordered by code from 11 to
    // 41. The confirm hands back the first row, ALTA CURADO.
    abre(
        QStringLiteral("TFrmconsultatabelatiss"),
        [](QDialog& d) { definetexto(d, QStringLiteral("ed_tabela"), QStringLiteral("SAIDA")); },
        [&](QDialog& d) {
            auto& j = como<TFrmconsulta>(d);
            ASSERT_EQ(j.linhas(), 5);
            EXPECT_EQ(j.valor(0, QStringLiteral("TB_CODIGO")), QStringLiteral("11"));
            EXPECT_EQ(j.valor(4, QStringLiteral("TB_CODIGO")), QStringLiteral("41"));
            child<QPushButton>(j, QStringLiteral("btsair"))->click();
        });
    EXPECT_EQ(sessao().rettexto, QStringLiteral("ALTA CURADO"));
    // Without a caller table, all 15 rows of all tables list, starting with ACIDENTE code 0.
    // "ALTA" then matches 4 rows across the tables.
    abre(QStringLiteral("TFrmconsultatabelatiss"), {}, [&](QDialog& d) {
        auto& j = como<TFrmconsulta>(d);
        EXPECT_EQ(j.linhas(), 15);
        EXPECT_EQ(j.valor(0, QStringLiteral("TB_TABELA")), QStringLiteral("ACIDENTE"));
        EXPECT_EQ(j.valor(0, QStringLiteral("TB_CODIGO")), QStringLiteral("0"));
        digita(child<ui::Edit>(j, QStringLiteral("EditNome")), QStringLiteral("ALTA"));
        EXPECT_EQ(j.linhas(), 4) << "every table's rows named ALTA";
        child<QPushButton>(j, QStringLiteral("btsair"))->click();
    });
}

TEST_F(Consultas, ContactKindComesFromTheCaller)
{
    // The kind "C" is set by the caller before showing. Under it, typing "C" lists nothing and "F"
    // lists one row, which Enter confirms as code 1.
    abre(
        QStringLiteral("TFrmconsultacontatos"),
        [](QDialog& d) { definetexto(d, QStringLiteral("ed_tabela"), QStringLiteral("C")); },
        [&](QDialog& d) {
            auto& j = como<TFrmconsulta>(d);
            digita(child<ui::Edit>(j, QStringLiteral("EditNome")), QStringLiteral("C"));
            EXPECT_EQ(j.linhas(), 0) << "the partner clinic is of kind P";
            apaga(child<ui::Edit>(j, QStringLiteral("EditNome")));
            digita(child<ui::Edit>(j, QStringLiteral("EditNome")), QStringLiteral("F"));
            EXPECT_EQ(j.linhas(), 1);
            enter(child<ui::Edit>(j, QStringLiteral("EditNome")));
        });
    EXPECT_EQ(sessao().retcodigo, QStringLiteral("1"));
}

TEST_F(Consultas, InsurerDetailViewAndReactivation)
{
    QString urgencia, obs, valor;
    // Registered before abre so the scripted user handles the detail view opened by the double
    // click. It captures the fields and leaves with btsair.
    user.onDialog[QStringLiteral("frmconsultaconvdetalhe")] = [&](QDialog& v) {
        auto& dv = como<Tfrmconsultaconvdetalhe>(v);
        urgencia = child<QLineEdit>(dv, QStringLiteral("ed_urgencia"))->text();
        obs = child<QPlainTextEdit>(dv, QStringLiteral("mm_obs"))->toPlainText();
        valor = child<QLineEdit>(dv, QStringLiteral("ed_valor"))->text();
        EXPECT_EQ(child<QLineEdit>(dv, QStringLiteral("ed_codigo"))->text(), QStringLiteral("05"));
        EXPECT_EQ(child<QLineEdit>(dv, QStringLiteral("ed_validade"))->text(), QStringLiteral("30"));
        child<QPushButton>(dv, QStringLiteral("btsair"))->click();
        return v.result();
    };
    abre(QStringLiteral("TFrmconsultaconv"), {}, [&](QDialog& d) {
        auto& j = como<TFrmconsulta>(d);
        EXPECT_EQ(child<QLabel>(j, QStringLiteral("lb_aviso"))->text(),
                  QStringLiteral("Clique duplo para visualizar mais informações"));
        digita(child<ui::Edit>(j, QStringLiteral("EditNome")), QStringLiteral("SAO"));
        ASSERT_EQ(j.linhas(), 1);
        duploclique(j, 0);
        // The view formats the urgency amount with a thousands dot and two decimals, padded on the
        // left, followed by the hours.
        EXPECT_EQ(urgencia, QStringLiteral("   1.500,50 das: 08:00 a 18:00"));
        EXPECT_EQ(valor, QStringLiteral("110,00"));
        EXPECT_EQ(obs, QStringLiteral("AUTORIZACAO PREVIA PARA EXAMES DE IMAGEM."));
        // Back from the view the lookup lists every active insurer again.
        EXPECT_TRUE(child<ui::Edit>(j, QStringLiteral("EditNome"))->text().isEmpty());
        // On returning from the view, the text is emptied, all 5 active insurers list again, and
        // row 0 is current.
        EXPECT_EQ(j.linhas(), 5);
        EXPECT_EQ(j.linhaatual(), 0);
        digita(child<ui::Edit>(j, QStringLiteral("EditNome")), QStringLiteral("ZZ"));
        // With nothing listed, a double click on no row shows "Selecione o Convênio !" and opens
        // no second view, so the view count stays at 1.
        child<QTableView>(j, QStringLiteral("DBGrid1"))->doubleClicked(QModelIndex());
        child<QPushButton>(j, QStringLiteral("btsair"))->click();
    });
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Selecione o Convênio !")});
    EXPECT_EQ(user.dialogsShown.count(QStringLiteral("frmconsultaconvdetalhe")), 1);
}

TEST_F(Consultas, ExamDetailView)
{
    QStringList campos;
    // The handler returns Accepted without touching the view; only its seven fields are read.
    user.onDialog[QStringLiteral("frmconsultaexamedetalhe")] = [&](QDialog& v) {
        auto& dv = como<Tfrmconsultaexamedetalhe>(v);
        campos = {child<QLineEdit>(dv, QStringLiteral("ed_codigo"))->text(),
                  child<QLineEdit>(dv, QStringLiteral("ed_descricao"))->text(),
                  child<QLineEdit>(dv, QStringLiteral("ed_classif"))->text(),
                  child<QLineEdit>(dv, QStringLiteral("ed_matcoleta"))->text(),
                  child<QLineEdit>(dv, QStringLiteral("ed_previsao"))->text(),
                  child<QLineEdit>(dv, QStringLiteral("ed_tipo"))->text(),
                  child<QLineEdit>(dv, QStringLiteral("ed_metodo"))->text()};
        return QDialog::Accepted;
    };
    abre(QStringLiteral("TFrmconsultaexame"), {}, [&](QDialog& d) {
        auto& j = como<TFrmconsulta>(d);
        digita(child<ui::Edit>(j, QStringLiteral("EditNome")), QStringLiteral("HEMO"));
        duploclique(j, 0);
        apaga(child<ui::Edit>(j, QStringLiteral("EditNome")));
        digita(child<ui::Edit>(j, QStringLiteral("EditNome")), QStringLiteral("ZZ"));
        // An invalid index with an empty list gives the message checked below instead of a view.
        child<QTableView>(j, QStringLiteral("DBGrid1"))->doubleClicked(QModelIndex());
        child<QPushButton>(j, QStringLiteral("btsair"))->click();
    });
    EXPECT_EQ(campos, (QStringList{"0003", "HEMOGRAMA COMPLETO", "LABORATORIO", "SANGUE", "1", "L", "AUTOMATIZADO"}));
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Selecione o Exame !")});
}

TEST_F(Consultas, DrugPanelOverTheGrid)
{
    abre(QStringLiteral("TFrmconsultadef"), {}, [&](QDialog& d) {
        auto& j = como<TFrmconsultadef>(d);
        digita(child<ui::Edit>(j, QStringLiteral("EditNome")), QStringLiteral("DIP"));
        duploclique(j, 0);
        // The double click shows the info panel over the grid. The text below has 16 lines, with
        // headings marked "** ".
        EXPECT_TRUE(j.painelvisivel());
        const QStringList linhas = child<QPlainTextEdit>(j, QStringLiteral("mminfo"))->toPlainText().split('\n');
        ASSERT_EQ(linhas.size(), 16);
        EXPECT_EQ(linhas[0], QStringLiteral("** Posologia"));
        EXPECT_EQ(linhas[1], QStringLiteral("1 COMPRIMIDO ATE DE 6 EM 6 HORAS."));
        EXPECT_EQ(linhas[14], QStringLiteral("** Contra Indicação"));
        EXPECT_EQ(linhas[15], QStringLiteral("HIPERSENSIBILIDADE A DIPIRONA."));
        // A double click on the text hides the panel.
        QTest::mouseDClick(child<QPlainTextEdit>(j, QStringLiteral("mminfo"))->viewport(), Qt::LeftButton);
        EXPECT_FALSE(j.painelvisivel());
        apaga(child<ui::Edit>(j, QStringLiteral("EditNome")));
        digita(child<ui::Edit>(j, QStringLiteral("EditNome")), QStringLiteral("ZZ"));
        // With nothing listed, the double click shows "Selecione o registro !" and the panel stays
        // hidden.
        child<QTableView>(j, QStringLiteral("DBGrid1"))->doubleClicked(QModelIndex());
        EXPECT_FALSE(j.painelvisivel());
        child<QPushButton>(j, QStringLiteral("btsair"))->click();
    });
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Selecione o registro !")});
}

TEST_F(Consultas, UserChosenTableByCodeOrDirectory)
{
    // btsair in the reference lookup confirms its first row, table 001 AMB 92, which bttabela then
    // writes back into ed_tabela.
    user.onDialog[QStringLiteral("Frmconsultatabelaref")] = [&](QDialog& r) {
        child<QPushButton>(r, QStringLiteral("btsair"))->click();  // the first table by name
        return r.result();
    };
    abre(QStringLiteral("TFrmconsultatabelaexternausuario"), {}, [&](QDialog& d) {
        auto& j = como<TFrmconsultatabelaexternausuario>(d);
        EXPECT_EQ(d.focusWidget(), child<ui::CodeField>(j, QStringLiteral("ed_tabela")));
        // Typing a name before a table is chosen shows a message, keeps the list closed and
        // returns the focus to ed_tabela.
        digita(child<ui::Edit>(j, QStringLiteral("EditNome")), QStringLiteral("D"));
        EXPECT_EQ(user.messages, QStringList{QStringLiteral("Informe qual a tabela a ser pesquisada")});
        EXPECT_FALSE(j.aberta());
        EXPECT_EQ(d.focusWidget(), child<ui::CodeField>(j, QStringLiteral("ed_tabela")));
        apaga(child<ui::Edit>(j, QStringLiteral("EditNome")));
        child<ui::CodeField>(j, QStringLiteral("ed_tabela"))->setFocus();
        // An unknown code, 99, shows "Item não existe" in ed_externo and clears the code field.
        digita(child<ui::CodeField>(j, QStringLiteral("ed_tabela")), QStringLiteral("99"));
        QTest::keyClick(child<ui::CodeField>(j, QStringLiteral("ed_tabela")), Qt::Key_Tab);
        EXPECT_EQ(child<QLineEdit>(j, QStringLiteral("ed_externo"))->text(), QStringLiteral("Item não existe"));
        EXPECT_TRUE(child<ui::CodeField>(j, QStringLiteral("ed_tabela"))->text().isEmpty());
        child<ui::CodeField>(j, QStringLiteral("ed_tabela"))->setFocus();
        digita(child<ui::CodeField>(j, QStringLiteral("ed_tabela")), QStringLiteral("50"));
        // Enter pads "50" to "050", shows its name, moves the focus on to EditNome and does not
        // confirm.
        enter(child<ui::CodeField>(j, QStringLiteral("ed_tabela")));
        EXPECT_EQ(child<ui::CodeField>(j, QStringLiteral("ed_tabela"))->text(), QStringLiteral("050"));
        EXPECT_EQ(child<QLineEdit>(j, QStringLiteral("ed_externo"))->text(), QStringLiteral("BRASINDICE"));
        EXPECT_EQ(d.focusWidget(), child<ui::Edit>(j, QStringLiteral("EditNome")));
        EXPECT_TRUE(d.isVisible()) << "Enter in the table field does not confirm";
        child<QToolButton>(j, QStringLiteral("bttabela"))->click();
        EXPECT_EQ(child<ui::CodeField>(j, QStringLiteral("ed_tabela"))->text(), QStringLiteral("001"));
        EXPECT_EQ(child<QLineEdit>(j, QStringLiteral("ed_externo"))->text(), QStringLiteral("AMB 92"));
        EXPECT_EQ(d.focusWidget(), child<ui::CodeField>(j, QStringLiteral("ed_tabela")));
        QTest::keyClick(child<ui::CodeField>(j, QStringLiteral("ed_tabela")), Qt::Key_Down);
        // The search runs in table 001, where "DIA" lists one row, and Enter confirms it as
        // 00010014.
        digita(child<ui::Edit>(j, QStringLiteral("EditNome")), QStringLiteral("DIA"));
        EXPECT_EQ(j.linhas(), 1);
        enter(child<ui::Edit>(j, QStringLiteral("EditNome")));
    });
    EXPECT_EQ(sessao().retcodigo, QStringLiteral("00010014"));
    EXPECT_EQ(sessao().rettexto, QStringLiteral("DIARIA DE ENFERMARIA"));
}

TEST_F(Consultas, ReferenceTableNewSearchLeavesTheListEmpty)
{
    abre(QStringLiteral("TFrmconsultatabelaref"), {}, [&](QDialog& d) {
        auto& j = como<TFrmconsulta>(d);
        // The member has no visible search field and opens already listing its 2 rows.
        EXPECT_FALSE(child<ui::Edit>(j, QStringLiteral("EditNome"))->isVisibleTo(&d));
        EXPECT_EQ(j.linhas(), 2);
        // A new search leaves the list empty, so the confirm hands back an empty code.
        child<QToolButton>(j, QStringLiteral("btnovapesquisa"))->click();
        EXPECT_EQ(j.linhas(), 0);
        child<QPushButton>(j, QStringLiteral("btsair"))->click();
    });
    EXPECT_TRUE(sessao().retcodigo.isEmpty());
}

// ---- hospital stays and requisitions ----

TEST_F(Consultas, StayLookupOpensOnTheLatestAdmissionOfThePeriod)
{
    // The period defaults to the last 20 days. Of its 2 stays, row 1 is current on opening.
    abre(QStringLiteral("TFrmconsultapront"), {}, [&](QDialog& d) {
        auto& j = como<TFrmconsultapront>(d);
        const QDate hoje = QDate::currentDate();
        EXPECT_EQ(child<ui::DateField>(j, QStringLiteral("ed_dt1"))->text(),
                  hoje.addDays(-20).toString(QStringLiteral("dd/MM/yyyy")));
        EXPECT_EQ(child<ui::DateField>(j, QStringLiteral("ed_dt2"))->text(),
                  hoje.toString(QStringLiteral("dd/MM/yyyy")));
        ASSERT_EQ(j.linhas(), 2);
        EXPECT_EQ(j.linhaatual(), 1);
        // The stay whose admitting professional has no row is listed too.
        EXPECT_EQ(j.atual(QStringLiteral("PC_PRONT")), QStringLiteral("0000002"));
        // The admitting professional has no row, so RP_NOME is empty while the stay still lists.
        EXPECT_TRUE(j.atual(QStringLiteral("RP_NOME")).isEmpty());
        digita(child<ui::Edit>(j, QStringLiteral("EditNome")), QStringLiteral("A"));
        // A name search ignores the period; 0000003 is listed second.
        EXPECT_EQ(j.linhas(), 2) << "the name search ignores the period";
        EXPECT_EQ(j.valor(1, QStringLiteral("PC_PRONT")), QStringLiteral("0000003"));
        apaga(child<ui::Edit>(j, QStringLiteral("EditNome")));
        // With the text emptied, the 2 stays of the period are joined by the ward's open stays, 5
        // rows in all.
        EXPECT_EQ(j.linhas(), 5) << "the two open stays of the ward too";
        child<ui::DateField>(j, QStringLiteral("ed_dt1"))->setFocus();
        // Widening the start date and pressing btconsultar still lists 5 rows and makes 0000002
        // current.
        child<ui::DateField>(j, QStringLiteral("ed_dt1"))->setText(QStringLiteral("01/01/2024"));
        child<QToolButton>(j, QStringLiteral("btconsultar"))->click();
        EXPECT_EQ(j.linhas(), 5);
        EXPECT_EQ(j.atual(QStringLiteral("PC_PRONT")), QStringLiteral("0000002"));
        // 31/02/2024 is no real date: leaving the field shows "Data Inválida !" and keeps the
        // focus there.
        child<ui::DateField>(j, QStringLiteral("ed_dt1"))->setText(QStringLiteral("31/02/2024"));
        QTest::keyClick(child<ui::DateField>(j, QStringLiteral("ed_dt1")), Qt::Key_Tab);
        EXPECT_EQ(user.messages, QStringList{QStringLiteral("Data Inválida !")});
        EXPECT_TRUE(child<ui::DateField>(j, QStringLiteral("ed_dt1"))->hasFocus());
        child<ui::DateField>(j, QStringLiteral("ed_dt1"))->setText(QStringLiteral("01/01/2024"));
        child<QToolButton>(j, QStringLiteral("btconsultar"))->click();
        // Enter in the search field confirms the current stay, 0000002.
        enter(child<ui::Edit>(j, QStringLiteral("EditNome")));
    });
    EXPECT_EQ(sessao().retcodigo, QStringLiteral("0000002"));
}

TEST_F(Consultas, RequisitionLookupSearchesOnEnterWithinThePeriod)
{
    abre(QStringLiteral("TFrmconsultarequisicao"), {}, [&](QDialog& d) {
        auto& j = como<TFrmconsultarequisicao>(d);
        // The requisitions' period starts 500 days back.
        EXPECT_EQ(child<ui::DateField>(j, QStringLiteral("ed_dt1"))->text(),
                  QDate::currentDate().addDays(-500).toString(QStringLiteral("dd/MM/yyyy")));
        // btsair is not the default button, so Enter in EditNome searches instead of confirming.
        EXPECT_FALSE(child<QPushButton>(j, QStringLiteral("btsair"))->isDefault());
        digita(child<ui::Edit>(j, QStringLiteral("EditNome")), QStringLiteral("ANA"));
        EXPECT_FALSE(j.aberta()) << "typing alone lists nothing";
        enter(child<ui::Edit>(j, QStringLiteral("EditNome")));
        EXPECT_TRUE(d.isVisible()) << "Enter searches, it does not confirm";
        EXPECT_EQ(j.linhas(), 1);
        apaga(child<ui::Edit>(j, QStringLiteral("EditNome")));
        // An empty text with Enter lists every requisition of the period.
        enter(child<ui::Edit>(j, QStringLiteral("EditNome")));
        // The demo holds one requisition whose insurer has no row.
        const int doperiodo =
            db::scalar(DM().bdqhm(), QStringLiteral("select count(*) from cdrequisicao where rq_data >= :d"),
                       {{QStringLiteral("d"), QDate::currentDate().addDays(-500)}})
                .toInt();
        // At least two rows are required so the check covers the requisition whose insurer has no
        // row alongside the others.
        ASSERT_GE(doperiodo, 2);
        EXPECT_EQ(j.linhas(), doperiodo) << "every requisition of the period, also one whose insurer has no row";
        // With the start date cleared, a new search plus Enter opens no list.
        child<ui::DateField>(j, QStringLiteral("ed_dt1"))->clear();
        child<QToolButton>(j, QStringLiteral("btnovapesquisa"))->click();
        enter(child<ui::Edit>(j, QStringLiteral("EditNome")));
        EXPECT_FALSE(j.aberta()) << "no search with an empty start date";
        child<QPushButton>(j, QStringLiteral("btsair"))->click();
    });
    EXPECT_TRUE(sessao().retcodigo.isEmpty());
}

// The professionals' names and the stays' patient names are searched as the registry stores names,
// and a "%" or "_" typed there is LIKE's wildcard; a plain text is still the name's start.
TEST_F(Consultas, ProfessionalAndStayNamesTakeTypedWildcards)
{
    // `achados` lists the codes in the order the grid shows them, so order counts when several
    // rows match.
    const struct {
        const char* classe;
        const char* texto;
        const char* codigo;  // the column of the code listed
        QStringList achados;
    } casos[] = {
        {"TFrmconsultaresp", "%LIMA", "RP_CODIGO", {"0002"}},
        {"TFrmconsultaresp", "%A%COSTA", "RP_CODIGO", {"0003"}},
        {"TFrmconsultaresp", "_NA", "RP_CODIGO", {"0001"}},
        {"TFrmconsultaresp", "joão%", "RP_CODIGO", {"0004"}},
        {"TFrmconsultaresp", "%PRADO", "RP_CODIGO", {}},  // inactive
        {"TFrmconsultaresp", "LIMA", "RP_CODIGO", {}},
        {"TFrmconsultapront", "%LIMA", "PC_PRONT", {"0000002"}},
        {"TFrmconsultapront", "_NA", "PC_PRONT", {"0000002"}},
        {"TFrmconsultapront", "%MARCOS%", "PC_PRONT", {"0000003"}},
        {"TFrmconsultapront", "LIMA", "PC_PRONT", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.classe) + " " + c.texto);
        abre(QString::fromLatin1(c.classe), {}, [&](QDialog& d) {
            auto& j = como<TFrmconsulta>(d);
            digita(child<ui::Edit>(j, QStringLiteral("EditNome")), QString::fromUtf8(c.texto));
            QStringList achados;
            for (int i = 0; i < j.linhas(); ++i)
                achados << j.valor(i, QString::fromLatin1(c.codigo));
            EXPECT_EQ(achados, c.achados);
            child<QPushButton>(j, QStringLiteral("btsair"))->click();
        });
    }
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(u'|').toStdString();
}

// The requisition lookup searches the patient's name as typed: accents and a "%" are characters of
// the name's start.
TEST_F(Consultas, RequisitionLookupSearchesTheNameAsTyped)
{
    // Patients written by other modules of the suite, with and without the accent.
    for (const auto& [mat, nome] : {std::pair{"000777", "JOSÉ DA SILVA"}, std::pair{"000778", "JOSE DA SILVA"}}) {
        // Two patients differ only by the accent. Each gets a requisition with the same code as
        // the patient, dated yesterday so it falls inside the 500-day period.
        db::execute(DM().bdqhm(),
                    QStringLiteral(
                        "insert into cdpac (pc_mat, pc_nome, pc_medico, pc_conv) values (:m, :n, '0001', '01')"),
                    {{QStringLiteral("m"), QString::fromLatin1(mat)}, {QStringLiteral("n"), QString::fromUtf8(nome)}});
        db::execute(DM().bdqhm(),
                    QStringLiteral("insert into cdrequisicao (rq_codigo, rq_mat, rq_data, rq_conv, rq_medico) "
                                   "values (:m, :m, current_date - 1, '01', '0001')"),
                    {{QStringLiteral("m"), QString::fromLatin1(mat)}});
    }
    const struct {
        const char* texto;
        QStringList achados;
    } casos[] = {
        {"JOSÉ", {"000777"}},
        {"JOSE", {"000778"}},
        {"ANA", {"000001"}},
        {"ANA%", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        abre(QStringLiteral("TFrmconsultarequisicao"), {}, [&](QDialog& d) {
            auto& j = como<TFrmconsultarequisicao>(d);
            digita(child<ui::Edit>(j, QStringLiteral("EditNome")), QString::fromUtf8(c.texto));
            enter(child<ui::Edit>(j, QStringLiteral("EditNome")));
            QStringList achados;
            for (int i = 0; i < j.linhas(); ++i)
                achados << j.valor(i, QStringLiteral("RQ_CODIGO"));
            EXPECT_EQ(achados, c.achados);
            child<QPushButton>(j, QStringLiteral("btsair"))->click();
        });
    }
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(u'|').toStdString();
}

TEST_F(Consultas, RequisitionExamViewShowsEveryExam)
{
    // A requisition of 85 exams, one of them of an exam with no catalogue row.
    db::execute(DM().bdqhm(),
                QStringLiteral("insert into cdrequisicao (rq_codigo, rq_mat, rq_data, rq_conv, rq_medico) "
                               "values ('000090', '000002', current_date, '01', '0001')"));
    // 85 exams with records 1000 to 1084. Only the last (i == 84) uses exam 0999, which has no
    // catalogue row.
    for (int i = 0; i < 85; ++i)
        db::execute(DM().bdqhm(),
                    QStringLiteral("insert into cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_exame, "
                                   "mex_data, mex_hora, mex_requisicao, mex_dtentrega, mex_usuario) values "
                                   "(:r, '000002', '0001', '01', :ex, current_date, '10:00', '000090', "
                                   "date '1899-12-30', 'REC')"),
                    {{QStringLiteral("r"), 1000 + i},
                     {QStringLiteral("ex"), i == 84 ? QStringLiteral("0999") : QStringLiteral("0003")}});
    // Stays at -1 if the exam view never opens.
    int linhas = -1;
    QString titulo, entrega, nome84;
    user.onDialog[QStringLiteral("frmconsultarequisicaoexame")] = [&](QDialog& v) {
        auto& e = como<Tfrmconsultarequisicaoexame>(v);
        linhas = child<QTableWidget>(e, QStringLiteral("StringGrid1"))->rowCount();
        titulo = child<QLineEdit>(e, QStringLiteral("ed_titulo"))->text();
        // Column 8 holds the delivery date. The stored 1899-12-30 must show as empty.
        entrega = child<QTableWidget>(e, QStringLiteral("StringGrid1"))->item(0, 8)->text();
        // The exam with no catalogue row still appears, showing its code in column 0.
        nome84 = child<QTableWidget>(e, QStringLiteral("StringGrid1"))->item(84, 0)->text();
        child<QPushButton>(e, QStringLiteral("btsair"))->click();
        return v.result();
    };
    abre(QStringLiteral("TFrmconsultarequisicao"), {}, [&](QDialog& d) {
        auto& j = como<TFrmconsulta>(d);
        // "JOSE" lists only requisition 000090 of patient JOSE CARLOS PEREIRA.
        digita(child<ui::Edit>(j, QStringLiteral("EditNome")), QStringLiteral("JOSE"));
        enter(child<ui::Edit>(j, QStringLiteral("EditNome")));
        ASSERT_EQ(j.linhas(), 1);
        duploclique(j, 0);
        child<QPushButton>(j, QStringLiteral("btsair"))->click();
    });
    EXPECT_EQ(linhas, 85);
    EXPECT_EQ(titulo, QStringLiteral("Requisição: 000090 JOSE CARLOS PEREIRA"));
    EXPECT_TRUE(entrega.isEmpty()) << "no delivery date";
    EXPECT_EQ(nome84, QStringLiteral("0999"));
    // The view closes back into the lookup, and btsair then confirms the requisition the double
    // click was on.
    EXPECT_EQ(sessao().retcodigo, QStringLiteral("000090"));
}

TEST_F(Consultas, GridShowsDatesAndAmountsInTheProgramsFormat)
{
    abre(QStringLiteral("TFrmconsultaconv"), {}, [&](QDialog& d) {
        auto& j = como<TFrmconsulta>(d);
        digita(child<ui::Edit>(j, QStringLiteral("EditNome")), QStringLiteral("SAO"));
        const QAbstractItemModel* m = child<QTableView>(j, QStringLiteral("DBGrid1"))->model();
        EXPECT_EQ(m->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Valor Normal"));
        // The grid writes the same amount shown as "   1.500,50" in the detail view as "1500,5": a
        // decimal comma, no thousands dot and no trailing zero.
        EXPECT_EQ(m->data(m->index(0, 6)).toString(), QStringLiteral("1500,5"));
        child<QPushButton>(j, QStringLiteral("btsair"))->click();
    });
    abre(QStringLiteral("TFrmconsultapront"), {}, [&](QDialog& d) {
        auto& j = como<TFrmconsulta>(d);
        const QAbstractItemModel* m = child<QTableView>(j, QStringLiteral("DBGrid1"))->model();
        // Dates in the grid read dd/MM/yyyy.
        EXPECT_EQ(m->data(m->index(0, 7)).toString(), QStringLiteral("14/03/1958"));
        child<QPushButton>(j, QStringLiteral("btsair"))->click();
    });
}
