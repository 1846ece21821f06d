// "Emissão da Receita" with the real windows on the demo databases: the roads from the main menu,
// from a desk and from the evolution editor's F8 then F2, the lookups by code, templates and their
// placeholders, the stores and their failures, the deletion and the history view.
#include "prescriptions/receita.h"
#include "attendance/atendpac.h"
#include "attendance/registro.h"
#include "comum.h"
#include "consultation/editacons3.h"
#include "consultation/registro.h"
#include "foundation/consulta.h"
#include "foundation/extenso.h"
#include "foundation/janelas.h"
#include "foundation/princip.h"
#include "platform/os/settings.h"
#include "platform/ui/edit.h"
#include "prescriptions/registro.h"
#include "support/script.h"

#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QUrl>

using namespace receita_teste;
using atendimento_teste::coluna;
using atendimento_teste::executa;
using testing_support::child;
using testing_support::ScriptedUser;

namespace {

// Same lookup as in the other test files: finds the child of j with the given type and Latin-1
// name.
template <typename T>
T* ctl(QObject& j, const char* nome)
{
    return child<T>(j, QString::fromLatin1(nome));
}

// Types a code and leaves the field, as the user does with Tab.
void digita(QDialog& j, const char* campo, const QString& texto)
{
    // The field must be a ui::Edit, since the exited signal below belongs to it.
    auto* e = ctl<ui::Edit>(j, campo);
    // The field is cleared first so the typed code replaces any earlier one instead of joining it.
    e->clear();
    // Typing key by key passes each character through the field's digit filter, as the user's
    // typing would.
    QTest::keyClicks(e, texto);
    // exited is what the window reacts to when the user leaves the field; emitting it runs the
    // lookup by code without moving focus.
    emit e->exited();
}

// Counts rows of cdreceitaexame matching onde, appended as raw SQL after where; '1 = 1' counts
// every row.
int conta(const QString& onde)
{
    return db::scalar(DM().bdqhm(), QStringLiteral("select count(*) from cdreceitaexame where ") + onde).toInt();
}

// Stored texts keep CRLF line breaks while the text boxes show LF, so expected column values are
// built from LF text through this.
QString crlf(QString t) { return t.replace(QLatin1Char('\n'), QStringLiteral("\r\n")); }

// Stands in for the desktop's PDF reader.
class Leitorpdf : public QObject {
    Q_OBJECT
public:
    // Local paths of the file URLs handed to the desktop, in the order they came.
    QStringList abertos;
public slots:
    // setUrlHandler calls the handler by method name, so it has to be a slot; the moc include at
    // the end of the file supplies that.
    void abre(const QUrl& url) { abertos << url.toLocalFile(); }
};

}  // namespace

// Fixture for the prescription window: the session date is the server's date, so rows dated
// current_date fall on the window's 'today', and the prescription windows are registered for
// criajanela.
class Receita : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        sessao().datasis = DM().dataservidor().date().toString(QStringLiteral("dd/MM/yyyy"));
        registrajanelasreceitas();
    }
    void TearDown() override
    {
        // The deletion test sets this workstation setting; clearing it here keeps it from carrying
        // into the next test.
        os::setWorkstationSetting(QStringLiteral("receita/usuarioexclusao2"), QString());
        Base::TearDown();
    }
    // The window as an opener shows it (the show runs its opening code).
    std::unique_ptr<Tfrmreceita> abre(const QString& pac = QString())
    {
        // The window is built directly, not through criajanela.
        auto j = std::make_unique<Tfrmreceita>();
        // The patient code goes in before show, so the opening code already sees it.
        ctl<QLineEdit>(*j, "ed_pac")->setText(pac);
        j->show();
        return j;
    }
    // memo is the prescription text box; most tests read the result from it.
    static QString texto(QDialog& j) { return ctl<QTextEdit>(j, "memo")->toPlainText(); }
    ScriptedUser user;
};

// Opens the window from the main menu's action, then fills patient, medication and template by
// code and stores twice, once with each store button.
TEST_F(Receita, RoadFromTheMainMenu)
{
    const QString hoje = sessao().datasis;
    bool aberta = false;
    user.onDialog[QStringLiteral("frmreceita")] = [&](QDialog& j) {
        aberta = true;
        // From the menu no physician is handed over.
        EXPECT_TRUE(ctl<QLineEdit>(j, "ed_medico")->text().isEmpty());
        // The code '1' is padded to six digits by the patient lookup, which then fills name,
        // insurance and age.
        digita(j, "ed_pac", QStringLiteral("1"));
        EXPECT_EQ(ctl<QLineEdit>(j, "ed_pac")->text(), QStringLiteral("000001"));
        EXPECT_EQ(ctl<QLineEdit>(j, "ed_nome")->text(), QStringLiteral("MARIA APARECIDA DOS SANTOS"));
        EXPECT_FALSE(ctl<QLineEdit>(j, "ed_conv")->text().isEmpty());
        EXPECT_TRUE(ctl<QLabel>(j, "lb_idade")->text().contains(QStringLiteral("Anos")));
        // A medication by its code, then the first prescription stored.
        digita(j, "ed_item", QStringLiteral("2"));
        EXPECT_EQ(ctl<QLineEdit>(j, "ed_desc")->text(), QStringLiteral("AMOXICILINA 500MG"));
        EXPECT_TRUE(ctl<QLineEdit>(j, "ed_item")->text().isEmpty());
        // A medication lookup appends its name, its posology, and a line of five spaces.
        EXPECT_EQ(texto(j), QStringLiteral("AMOXICILINA 500MG\n1 CAPSULA DE 8 EM 8 HORAS POR 7 DIAS\n     "));
        // BitBtn8 stores and clears the text for a new prescription, leaving the window open; the
        // stored one then shows in DBGrid2.
        ctl<QPushButton>(j, "BitBtn8")->click();
        EXPECT_EQ(user.messages,
                  QStringList{QString::fromUtf8("Receita salva com sucesso, já pode fazer uma nova receita ")});
        EXPECT_TRUE(texto(j).isEmpty());
        EXPECT_EQ(ctl<QTableWidget>(j, "DBGrid2")->rowCount(), 1);
        // A template whose placeholders take the patient's data, then "&Gravar e sair".
        digita(j, "ed_cdreceita", QStringLiteral("3"));
        EXPECT_EQ(ctl<QLineEdit>(j, "ed_nomereceita")->text(), QStringLiteral("LOSARTANA USO CONTINUO"));
        EXPECT_EQ(texto(j), QStringLiteral("PACIENTE: MARIA APARECIDA DOS SANTOS  CPF: 394.817.265-09\n"
                                           "LOSARTANA POTASSICA 50MG ---------- USO CONTINUO\n"
                                           "TOMAR 1 COMPRIMIDO AO DIA.\n") +
                                dataextenso(hoje) + QLatin1Char('.'));
        // btgravar stores and closes, so the dialog's result is handed back.
        ctl<QPushButton>(j, "btgravar")->click();
        return j.result();
    };
    Tfrmprincipal p;
    p.show();
    p.findChild<QAction*>(QStringLiteral("EmissaodoReceituario1"))->trigger();
    ASSERT_TRUE(aberta);
    // Both stores of this road are there, with the patient, type 'R', physician '0001', user 'MED'
    // and today's date.
    EXPECT_EQ(conta(QStringLiteral("rc_mat = '000001' and rc_tipo = 'R' and rc_medico = '0001' and rc_usuario = "
                                   "'MED' and cast(rc_data as date) = current_date")),
              2);
    // The stored text keeps the five-space line and has CRLF line breaks.
    EXPECT_EQ(coluna(QStringLiteral("select first 1 rc_texto from cdreceitaexame where rc_texto starting with 'AMOX'")),
              crlf(QStringLiteral("AMOXICILINA 500MG\n1 CAPSULA DE 8 EM 8 HORAS POR 7 DIAS\n     ")));
    EXPECT_EQ(conta(QStringLiteral("rc_texto starting with 'PACIENTE: MARIA APARECIDA DOS SANTOS'")), 1);
    // rc_hora is checked to parse as hh:mm.
    const QString hora = coluna(QStringLiteral("select first 1 rc_hora from cdreceitaexame"));
    EXPECT_TRUE(QTime::fromString(hora, QStringLiteral("hh:mm")).isValid()) << hora.toStdString();
}

// Opens the window from the desk's btreceituario for visit 3, checks what the desk hands over, and
// stores a medication under the physician of this road.
TEST_F(Receita, RoadFromTheDesk)
{
    registrajanelasatendimento();
    QMap<QString, QString> entregue;
    user.onDialog[QStringLiteral("frmreceita")] = [&](QDialog& j) {
        // The handed-over fields are read as soon as the window opens, before any lookup can
        // change them.
        for (const char* c : {"ed_pac", "ed_nome", "ed_medico", "ed_data", "ed_hora", "ed_crm"})
            entregue[QString::fromLatin1(c)] = ctl<QLineEdit>(j, c)->text();
        entregue[QStringLiteral("ed_carimbo")] = ctl<QPlainTextEdit>(j, "ed_carimbo")->toPlainText();
        // The earlier prescriptions of the patient handed over are listed at once.
        entregue[QStringLiteral("linhas")] = QString::number(ctl<QTableWidget>(j, "DBGrid2")->rowCount());
        digita(j, "ed_item", QStringLiteral("0001"));
        ctl<QPushButton>(j, "btgravar")->click();
        return j.result();
    };
    // An earlier prescription of patient 000003 by physician 0002 and user ADM; it must still be
    // listed, so the list does not filter by physician.
    executa(
        QStringLiteral("insert into cdreceitaexame (rc_mat, rc_medico, rc_data, rc_hora, rc_texto, rc_tipo, "
                       "rc_usuario) values ('000003', '0002', current_date - 3, '10:00', 'ANTIGA', 'R', 'ADM')"));
    Tfrmatendpaciente3 d;
    d.show();
    auto* grade = ctl<QTableWidget>(d, "pesq_cons");
    int linha = -1;
    for (int i = 0; i < grade->rowCount(); ++i)
        if (d.linhaespera(i).value(QStringLiteral("hp_registro")).toInt() == 3)
            linha = i;
    // The visit must be in the waiting list for the road to mean anything.
    ASSERT_GE(linha, 0);
    grade->setCurrentCell(linha, 1);
    ASSERT_TRUE(ctl<QPushButton>(d, "btreceituario")->isEnabled());
    ctl<QPushButton>(d, "btreceituario")->click();
    ASSERT_TRUE(user.dialogsShown.contains(QStringLiteral("frmreceita")));
    EXPECT_EQ(entregue.value(QStringLiteral("ed_pac")), QStringLiteral("000003"));
    EXPECT_EQ(entregue.value(QStringLiteral("ed_nome")), QStringLiteral("ANA BEATRIZ OLIVEIRA LIMA"));
    EXPECT_TRUE(entregue.value(QStringLiteral("ed_medico")).startsWith(QStringLiteral("Dr(a). ")));
    // The desk hands over the visit's time.
    EXPECT_EQ(entregue.value(QStringLiteral("ed_hora")), QStringLiteral("09:00"));
    EXPECT_FALSE(entregue.value(QStringLiteral("ed_data")).isEmpty());
    EXPECT_EQ(entregue.value(QStringLiteral("linhas")), QStringLiteral("1"));
    // The new row is under physician 0001, apart from the 0002 of the earlier row.
    EXPECT_EQ(conta(QStringLiteral("rc_mat = '000003' and rc_medico = '0001' and rc_texto starting with 'DIPIRONA'")),
              1);
}

// From the evolution editor, F8 chooses an earlier visit's prescription text from the history and
// F2 opens the prescription window holding it.
TEST_F(Receita, RoadFromTheEvolutionEditorF8ThenF2)
{
    registrajanelasatendimento();
    registrajanelasconsulta();
    Sessao& s = sessao();
    // The session user ADM and physician 0002 are what the stored row is checked for at the end.
    s.uscodigo = QStringLiteral("ADM");
    s.usresp = QStringLiteral("0002");
    s.usadm = QStringLiteral("N");
    // Two earlier visits of the patient with a prescription text; the older one is chosen.
    executa(QStringLiteral(
        "insert into cdhistp (hp_registro, hp_mat, hp_data, hp_hora, hp_medico, hp_cr, hp_status_atend, hp_receita) "
        "values (901, '000004', current_date - 40, '10:00', '0002', 'C', '4', 'PARACETAMOL GOTAS')"));
    executa(QStringLiteral(
        "insert into cdhistp (hp_registro, hp_mat, hp_data, hp_hora, hp_medico, hp_cr, hp_status_atend, hp_receita) "
        "values (902, '000004', current_date - 20, '10:00', '0002', 'C', '4', 'AMOXICILINA SUSPENSAO')"));
    QStringList listadas;
    user.onDialog[QStringLiteral("frmreceitavisualizar")] = [&](QDialog& j) {
        auto* g = ctl<QTableWidget>(j, "DBGrid1");
        for (int r = 0; r < g->rowCount(); ++r)
            listadas << g->item(r, 2)->text();
        EXPECT_EQ(g->rowCount(), 2);
        // The history lists the newer visit first, so row 1 is the older visit, whose text is
        // 'PARACETAMOL GOTAS'.
        emit g->cellClicked(1, 0);
        EXPECT_EQ(ctl<QTextEdit>(j, "rc")->toPlainText(), QStringLiteral("PARACETAMOL GOTAS"));
        ctl<QPushButton>(j, "btsair")->click();
        return j.result();
    };
    QString recebido, medico;
    user.onDialog[QStringLiteral("frmreceita")] = [&](QDialog& j) {
        recebido = texto(j);
        medico = ctl<QLineEdit>(j, "ed_medico")->text();
        ctl<QPushButton>(j, "btgravar")->click();
        return j.result();
    };
    // btf8 opens the history and then tells the user to press F2; btf2 then opens the prescription
    // window with the chosen text.
    user.onDialog[QStringLiteral("frmeditaconsulta3")] = [&](QDialog& j) {
        ctl<QPushButton>(j, "btf8")->click();
        EXPECT_TRUE(user.messages.contains(QStringLiteral("Clique em F2 para visualizar a receita")));
        ctl<QPushButton>(j, "btf2")->click();
        return int(QDialog::Rejected);
    };
    Tfrmatendpaciente3 d;
    d.show();
    auto* grade = ctl<QTableWidget>(d, "pesq_cons");
    for (int i = 0; i < grade->rowCount(); ++i)
        if (d.linhaespera(i).value(QStringLiteral("hp_registro")).toInt() == 9)
            grade->setCurrentCell(i, 1);
    // Double-clicking the waiting list opens visit 9 in the evolution editor.
    d.grid_consDblClick();
    EXPECT_EQ(listadas.size(), 2);
    EXPECT_EQ(recebido, QStringLiteral("PARACETAMOL GOTAS"));
    EXPECT_TRUE(medico.startsWith(QStringLiteral("Dr(a). ")));
    // Stored once, under the session's physician and user, with the text chosen from the older
    // visit.
    EXPECT_EQ(conta(QStringLiteral("rc_mat = '000004' and rc_medico = '0002' and rc_usuario = 'ADM' and rc_texto = "
                                   "'PARACETAMOL GOTAS'")),
              1);
}

// For each of the three editors the desk can open, F2 stores a new text, F8 finds it in the
// history and puts it in the editor, and a second F2 hands it back to the prescription window.
TEST_F(Receita, EachEditorsF8OffersThePrescriptionItsF2Stored)
{
    registrajanelasatendimento();
    registrajanelasconsulta();
    Sessao& s = sessao();
    s.uscodigo = QStringLiteral("ADM");
    s.usresp = QStringLiteral("0002");
    s.usadm = QStringLiteral("N");
    // The physician's registry entry chooses the editor the desk opens for visit 9 of patient 000004.
    const struct {
        const char* editor;
        const char* janela;
    } casos[] = {{"3", "frmeditaconsulta3"}, {"1", "frmeditaconsulta"}, {"2", "frmeditaconsultaof"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.janela);
        // The update makes physician 0002's entry select the editor of this case.
        executa(QStringLiteral("update cdresp set rp_iss = :iss where rp_codigo = '0002'"),
                {{QStringLiteral("iss"), QString::fromLatin1(c.editor)}});
        // Each case's text names its editor, so a row stored in an earlier case can never match
        // this case's checks.
        const QString escrita =
            QStringLiteral("NIMESULIDA 100MG\nTOMAR DE 12 EM 12 HORAS (EDITOR %1)").arg(QString::fromLatin1(c.editor));
        // F2: the prescription window stores what the physician wrote; the second F2 only looks.
        QStringList recebidos;
        // The first opening writes the text and stores it; the second only checks what it received
        // and leaves through BitBtn4.
        user.onDialog[QStringLiteral("frmreceita")] = [&](QDialog& j) {
            recebidos << texto(j);
            if (recebidos.size() == 1) {
                ctl<QTextEdit>(j, "memo")->setPlainText(escrita);
                ctl<QPushButton>(j, "btgravar")->click();
            } else {
                ctl<QPushButton>(j, "BitBtn4")->click();
            }
            return j.result();
        };
        // F8: the history lists it; a click on its row shows it and chooses it.
        int listadas = -1;
        // Each row is clicked in turn until the preview shows this case's text; listadas counts
        // that one row, and its date and physician columns are checked.
        user.onDialog[QStringLiteral("frmreceitavisualizar")] = [&](QDialog& j) {
            auto* g = ctl<QTableWidget>(j, "DBGrid1");
            listadas = 0;
            for (int r = 0; r < g->rowCount(); ++r) {
                emit g->cellClicked(r, 0);
                if (ctl<QTextEdit>(j, "rc")->toPlainText() == escrita) {
                    ++listadas;
                    EXPECT_EQ(g->item(r, 0)->text(), s.datasis);
                    EXPECT_FALSE(g->item(r, 2)->text().isEmpty()) << "the physician's name";
                    break;
                }
            }
            ctl<QPushButton>(j, "btsair")->click();
            return j.result();
        };
        QString buffer;
        // F2 stores, F8 chooses from the history, the editor's ed_receita is read, and a second F2
        // opens the prescription window with it.
        user.onDialog[QString::fromLatin1(c.janela)] = [&](QDialog& j) {
            QTest::keyClick(&j, Qt::Key_F2);
            QTest::keyClick(&j, Qt::Key_F8);
            buffer = ctl<QPlainTextEdit>(j, "ed_receita")->toPlainText();
            QTest::keyClick(&j, Qt::Key_F2);
            return int(QDialog::Rejected);
        };
        user.messages.clear();
        Tfrmatendpaciente3 d;
        d.show();
        auto* grade = ctl<QTableWidget>(d, "pesq_cons");
        for (int i = 0; i < grade->rowCount(); ++i)
            if (d.linhaespera(i).value(QStringLiteral("hp_registro")).toInt() == 9)
                grade->setCurrentCell(i, 1);
        d.grid_consDblClick();
        ASSERT_TRUE(user.dialogsShown.contains(QString::fromLatin1(c.janela)));
        // Exactly one row holds this case's text, stored with CRLF line breaks.
        EXPECT_EQ(db::scalar(DM().bdqhm(),
                             QStringLiteral("select count(*) from cdreceitaexame where rc_mat = '000004' and "
                                            "rc_medico = '0002' and rc_tipo = 'R' and rc_texto = :t"),
                             {{QStringLiteral("t"), crlf(escrita)}})
                      .toInt(),
                  1);
        // listadas stays -1 if the history never opened and 0 if it did not show the text.
        EXPECT_EQ(listadas, 1) << "F8 lists the prescription just stored";
        EXPECT_EQ(buffer, escrita);
        ASSERT_EQ(recebidos.size(), 2);
        EXPECT_EQ(recebidos[1], escrita) << "F2 hands the chosen prescription over";
        EXPECT_TRUE(user.messages.contains(QStringLiteral("Clique em F2 para visualizar a receita")));
    }
}

// Each case stores its own template and reads it back through the code field, checking how @nome,
// @cpf and @RG are replaced.
TEST_F(Receita, TemplatePlaceholders)
{
    const struct {
        const char* caso;
        const char* nome;
        const char* cpf;
        const char* rg;
        const char* modelo;
        const char* esperado;
    } casos[] = {
        {"CPF of 11 digits", "ANA", "39481726509", "", "CPF @cpf", "CPF 394.817.265-09"},
        {"short CPF", "ANA", "3948", "", "CPF @cpf.", "CPF 394.8."},
        {"empty CPF", "ANA", "", "", "CPF @cpf.", "CPF  ."},
        {"@RG is replaced, @rg is not", "ANA", "", "12.345", "@RG e @rg", "12.345 e @rg"},
        {"three on a line", "ANA", "", "", "@nome, @nome e @nome", "ANA, ANA e ANA"},
        {"a name holding the placeholder", "JOSE @nome", "", "", "Sr. @nome assina @nome",
         "Sr. JOSE @nome assina JOSE @nome"},
    };
    auto j = abre();
    // n is raised before use, so the cases get codes '0101' to '0106' once padded to four digits.
    int n = 100;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString codigo = QString::number(++n).rightJustified(4, QLatin1Char('0'));
        executa(QStringLiteral("insert into cdreceita (rc_codigo, rc_nome, rc_titulo, rc_texto, rc_tipo) values "
                               "(:cd, 'CASO', 'TITULO', :t, 'R')"),
                {{QStringLiteral("cd"), codigo}, {QStringLiteral("t"), QString::fromUtf8(c.modelo)}});
        ctl<QLineEdit>(*j, "ed_nome")->setText(QString::fromUtf8(c.nome));
        ctl<QLineEdit>(*j, "ed_cpf")->setText(QString::fromUtf8(c.cpf));
        ctl<QLineEdit>(*j, "ed_rg")->setText(QString::fromUtf8(c.rg));
        // The name, CPF and RG set above are what the template's placeholders take.
        digita(*j, "ed_cdreceita", codigo);
        EXPECT_EQ(texto(*j), QString::fromUtf8(c.esperado));
        EXPECT_EQ(ctl<QLineEdit>(*j, "ed_titulo")->text(), QStringLiteral("TITULO"));
        // After a template is loaded, its title comes from rc_titulo and the code field is
        // cleared.
        EXPECT_TRUE(ctl<QLineEdit>(*j, "ed_cdreceita")->text().isEmpty());
    }
}

// Codes with no row, a lookup closed without a choice and an unknown patient leave the text and
// title as they were.
TEST_F(Receita, CodesWithoutARowLeaveTheText)
{
    auto j = abre();
    ctl<QTextEdit>(*j, "memo")->setPlainText(QStringLiteral("ESCRITO"));
    ctl<QLineEdit>(*j, "ed_titulo")->setText(QStringLiteral("TITULO ANTERIOR"));
    digita(*j, "ed_cdreceita", QStringLiteral("77"));
    // The unknown code '77' shows the not-found text in the name field and clears the code.
    EXPECT_EQ(ctl<QLineEdit>(*j, "ed_nomereceita")->text(), QString::fromUtf8("Receita não existe"));
    EXPECT_TRUE(ctl<QLineEdit>(*j, "ed_cdreceita")->text().isEmpty());
    digita(*j, "ed_item", QStringLiteral("9"));
    EXPECT_EQ(ctl<QLineEdit>(*j, "ed_desc")->text(), QString::fromUtf8("Medicamento não existe"));
    EXPECT_TRUE(ctl<QLineEdit>(*j, "ed_item")->text().isEmpty());
    EXPECT_EQ(texto(*j), QStringLiteral("ESCRITO"));
    EXPECT_EQ(ctl<QLineEdit>(*j, "ed_titulo")->text(), QStringLiteral("TITULO ANTERIOR"));
    // A lookup closed without a choice changes nothing either.
    registrajanela(QStringLiteral("TFrmconsultareceita"), [] {
        auto d = std::make_unique<QDialog>();
        d->setObjectName(QStringLiteral("Frmconsultareceita"));
        (new QLineEdit(d.get()))->setObjectName(QStringLiteral("tipo"));
        return d;
    });
    ctl<QPushButton>(*j, "BitBtn1")->click();
    desregistrajanela(QStringLiteral("TFrmconsultareceita"));
    EXPECT_EQ(texto(*j), QStringLiteral("ESCRITO"));
    EXPECT_EQ(ctl<QLineEdit>(*j, "ed_titulo")->text(), QStringLiteral("TITULO ANTERIOR"));
    // An unknown patient is told and changes nothing.
    digita(*j, "ed_pac", QStringLiteral("999"));
    EXPECT_EQ(user.messages, QStringList{QString::fromUtf8("Paciente não existe !")});
    EXPECT_TRUE(ctl<QLineEdit>(*j, "ed_nome")->text().isEmpty());
}

// A posology is cut into lines of at most 80 characters: 150 gives two lines of 80 and 70, 80
// gives one, and none gives no posology line, though the five-space line still closes the text.
TEST_F(Receita, PosologyInSlicesOf80)
{
    const struct {
        int tamanho;
        int fatias;
    } casos[] = {{150, 2}, {80, 1}, {0, 0}};
    auto j = abre();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tamanho);
        QString p;
        for (int i = 0; i < c.tamanho; ++i)
            p += QChar(QLatin1Char('A' + (i / 10) % 26));
        // Firebird's update or insert replaces medication 0900 for each case.
        executa(QStringLiteral("update or insert into cdmedrec (mdrc_codigo, mdrc_nome, mdrc_posologia) values "
                               "('0900', 'REMEDIO', :p) matching (mdrc_codigo)"),
                {{QStringLiteral("p"), p}});
        // A medication lookup adds to the text, so the box is emptied before each case.
        ctl<QTextEdit>(*j, "memo")->clear();
        // '900' is padded to the '0900' stored above.
        digita(*j, "ed_item", QStringLiteral("900"));
        QStringList esperado{QStringLiteral("REMEDIO")};
        for (int f = 0; f < c.fatias; ++f)
            esperado << p.mid(f * 80, 80);
        esperado << QStringLiteral("     ");
        EXPECT_EQ(texto(*j), esperado.join(QLatin1Char('\n')));
    }
}

TEST_F(Receita, StoresNeedAPatientAndAProfessional)
{
    // Each store button has its own wording for the missing professional, so both buttons are
    // tried in each case.
    const struct {
        const char* pac;
        const char* usresp;
        const char* botao;
        const char* mensagem;
    } casos[] = {
        {"", "0001", "BitBtn8", "Para gravar a receita é necessário selecionar o paciente"},
        {"", "0001", "btgravar", "Para gravar a receita é necessário selecionar o paciente"},
        {"000001", "", "BitBtn8", "Para gravar a receita é necessário o usuário deve ser médico"},
        {"000001", "", "btgravar", "Para gravar a receita é necessário o usuário ser médico"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.botao) + " " + c.pac + "/" + c.usresp);
        // The messages are cleared again after abre, since opening the window may itself show
        // messages.
        user.messages.clear();
        // An empty usresp means the user is not a professional.
        sessao().usresp = QString::fromLatin1(c.usresp);
        auto j = abre(QString::fromLatin1(c.pac));
        user.messages.clear();
        ctl<QTextEdit>(*j, "memo")->setPlainText(QStringLiteral("TEXTO"));
        ctl<QPushButton>(*j, c.botao)->click();
        EXPECT_EQ(user.messages, QStringList{QString::fromUtf8(c.mensagem)});
        // A refused store keeps the window open and the text untouched.
        EXPECT_TRUE(j->isVisible());
        EXPECT_EQ(texto(*j), QStringLiteral("TEXTO"));
    }
    // Not one of the four refusals wrote a row.
    EXPECT_EQ(conta(QStringLiteral("1 = 1")), 0);
}

TEST_F(Receita, FailedStoreKeepsTheWindowAndTheText)
{
    // The trigger raises on every insert, so both store buttons fail.
    executa(QStringLiteral("create exception e_teste 'falha'"));
    executa(QStringLiteral("create trigger t_teste for cdreceitaexame before insert as begin exception e_teste; end"));
    auto j = abre(QStringLiteral("000001"));
    user.messages.clear();
    ctl<QTextEdit>(*j, "memo")->setPlainText(QStringLiteral("NAO SE PERDE"));
    ctl<QLineEdit>(*j, "ed_titulo")->setText(QStringLiteral("TITULO"));
    ctl<QPushButton>(*j, "BitBtn8")->click();
    ctl<QPushButton>(*j, "btgravar")->click();
    // Each button reports its own failure, and btgravar does not close the window.
    EXPECT_EQ(user.messages, QStringList(2, QString::fromUtf8("Receita não gravada !")));
    EXPECT_EQ(texto(*j), QStringLiteral("NAO SE PERDE"));
    // A failed store keeps the title, unlike a successful BitBtn8, which clears it.
    EXPECT_EQ(ctl<QLineEdit>(*j, "ed_titulo")->text(), QStringLiteral("TITULO"));
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(conta(QStringLiteral("1 = 1")), 0);
}

TEST_F(Receita, EmptyTextIsStoredAndTitleCleared)
{
    auto j = abre(QStringLiteral("000001"));
    ctl<QLineEdit>(*j, "ed_titulo")->setText(QStringLiteral("TITULO"));
    // btapagar clears the title along with the text.
    ctl<QPushButton>(*j, "btapagar")->click();
    EXPECT_TRUE(ctl<QLineEdit>(*j, "ed_titulo")->text().isEmpty()) << "a stale title never reaches the A4 layouts";
    ctl<QLineEdit>(*j, "ed_titulo")->setText(QStringLiteral("TITULO"));
    // An empty text is still stored, and the title is cleared after the store.
    ctl<QPushButton>(*j, "BitBtn8")->click();
    EXPECT_TRUE(ctl<QLineEdit>(*j, "ed_titulo")->text().isEmpty());
    EXPECT_EQ(conta(QStringLiteral("coalesce(rc_texto, '') = ''")), 1);
    // btgravar stores another empty row and closes the window as accepted.
    ctl<QPushButton>(*j, "btgravar")->click();
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(j->result(), int(QDialog::Accepted));
    EXPECT_EQ(conta(QStringLiteral("coalesce(rc_texto, '') = ''")), 2);
}

TEST_F(Receita, DeletionRemovesOnlyTheClickedRow)
{
    // A prescription, a certificate and a glasses prescription of one minute (all "R"), and a request.
    for (const char* t : {"RECEITA", "ATESTADO", "OCULOS"})
        executa(QStringLiteral(
                    "insert into cdreceitaexame (rc_mat, rc_medico, rc_data, rc_hora, rc_texto, rc_tipo, "
                    "rc_usuario) values ('000001', '0001', '2026-12-01 10:15:07.1234', '10:15', :t, 'R', 'MED')"),
                {{QStringLiteral("t"), QString::fromLatin1(t)}});
    // The 'E' request shares the text 'RECEITA' but is not listed, and it must survive the
    // deletion.
    executa(
        QStringLiteral("insert into cdreceitaexame (rc_mat, rc_medico, rc_data, rc_hora, rc_texto, rc_tipo, "
                       "rc_usuario) values ('000001', '0001', '2026-12-01 10:15:00', '10:15', 'RECEITA', 'E', 'MED')"));
    auto j = abre(QStringLiteral("000001"));
    auto* g = ctl<QTableWidget>(*j, "DBGrid2");
    ASSERT_EQ(g->rowCount(), 3);
    int linha = -1;
    // Rows are clicked until the preview shows 'RECEITA' to find its row, as the grid's order is
    // not assumed.
    for (int r = 0; r < g->rowCount(); ++r) {
        emit g->cellClicked(r, 0);
        if (ctl<QTextEdit>(*j, "rc")->toPlainText() == QStringLiteral("RECEITA"))
            linha = r;
    }
    ASSERT_GE(linha, 0);
    user.messages.clear();
    // Nobody named, then a user not named: nothing at all.
    ctl<QPushButton>(*j, "BitBtn15")->click();
    os::setWorkstationSetting(QStringLiteral("receita/usuarioexclusao2"), QStringLiteral("ADM"));
    ctl<QPushButton>(*j, "BitBtn15")->click();
    EXPECT_TRUE(user.messages.isEmpty());
    EXPECT_TRUE(user.questions.isEmpty());
    // The attendance editor's user is not this window's.
    os::setWorkstationSetting(QStringLiteral("receita/usuarioexclusao"), QStringLiteral("MED"));
    ctl<QPushButton>(*j, "BitBtn15")->click();
    os::setWorkstationSetting(QStringLiteral("receita/usuarioexclusao"), QString());
    EXPECT_TRUE(user.questions.isEmpty());
    EXPECT_EQ(conta(QStringLiteral("1 = 1")), 4);

    os::setWorkstationSetting(QStringLiteral("receita/usuarioexclusao2"), QStringLiteral("MED"));
    // With no current row, the button asks for a selection.
    g->setCurrentCell(-1, -1);
    ctl<QPushButton>(*j, "BitBtn15")->click();
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Selecione a receita")});
    g->setCurrentCell(linha, 0);
    // The confirmation is declined, and nothing is deleted.
    user.answers = {false};
    ctl<QPushButton>(*j, "BitBtn15")->click();
    EXPECT_EQ(conta(QStringLiteral("1 = 1")), 4);
    // The row is made current again before the confirmed click.
    g->setCurrentCell(linha, 0);
    user.answers = {true};
    ctl<QPushButton>(*j, "BitBtn15")->click();
    // The question was asked twice, once for each click past the selection check.
    EXPECT_EQ(user.questions, QStringList(2, QString::fromUtf8("Confirma a Exclusão da receita ?")));
    EXPECT_EQ(user.messages.last(), QString::fromUtf8("Receita excluída  com sucesso "));
    EXPECT_EQ(conta(QStringLiteral("rc_tipo = 'R' and rc_texto = 'RECEITA'")), 0);
    EXPECT_EQ(conta(QStringLiteral("rc_tipo = 'R' and rc_texto in ('ATESTADO', 'OCULOS')")), 2);
    EXPECT_EQ(conta(QStringLiteral("rc_tipo = 'E'")), 1);
    // The grid is refreshed to the two remaining rows.
    EXPECT_EQ(g->rowCount(), 2);

    // A row another workstation deleted meanwhile is told as gone, never as deleted here.
    for (int r = 0; r < g->rowCount(); ++r) {
        emit g->cellClicked(r, 0);
        if (ctl<QTextEdit>(*j, "rc")->toPlainText() == QStringLiteral("ATESTADO"))
            linha = r;
    }
    // The row is deleted in the database behind the window, as another workstation would.
    executa(QStringLiteral("delete from cdreceitaexame where rc_texto = 'ATESTADO'"));
    g->setCurrentCell(linha, 0);
    user.answers = {true};
    user.messages.clear();
    ctl<QPushButton>(*j, "BitBtn15")->click();
    // The window says the row was already deleted, not that it deleted it.
    EXPECT_EQ(user.messages, QStringList{QString::fromUtf8("Receita já excluída por outro usuário !")});
    EXPECT_EQ(conta(QStringLiteral("rc_tipo = 'R' and rc_texto = 'OCULOS'")), 1);
    // The grid drops the vanished row as well.
    EXPECT_EQ(g->rowCount(), 1);
}

TEST_F(Receita, OpeningMarginsAndTyping)
{
    {
        auto j = abre();
        // The window opens with 110 characters a line and a guide at 650.
        EXPECT_EQ(j->maxcaracteres(), 110);
        EXPECT_EQ(j->guia(), 650);
        EXPECT_TRUE(ctl<QPushButton>(*j, "btimprimir")->isEnabled());
        // The digital certificate, usual exams and certificates are there.
        for (const char* b : {"BitBtn12", "BitBtn3", "BitBtn5"})
            EXPECT_TRUE(ctl<QPushButton>(*j, b)->isEnabled()) << b;
        // The text box breaks a typed line already longer than the paper allows.
        auto* memo = ctl<QTextEdit>(*j, "memo");
        // 111 characters already exceed the 110 limit; the first typed key becomes a line break
        // and the second lands on the new line, giving 111 x's, a newline and 'b'.
        memo->setPlainText(QString(111, QLatin1Char('x')));
        memo->moveCursor(QTextCursor::End);
        QTest::keyClicks(memo, QStringLiteral("ab"));
        EXPECT_EQ(memo->toPlainText(), QString(111, QLatin1Char('x')) + QStringLiteral("\nb"));
        // ba5 takes its line length from recreglinha and its guide from recregmargemv; ba4 returns
        // to 110 characters.
        impressao().recreglinha = 70;
        impressao().recregmargemv = 400;
        ctl<QPushButton>(*j, "ba5")->click();
        EXPECT_EQ(j->maxcaracteres(), 70);
        EXPECT_EQ(j->guia(), 400);
        ctl<QPushButton>(*j, "ba4")->click();
        EXPECT_EQ(j->maxcaracteres(), 110);
        // Codes take digits only; Backspace and Delete still edit them.
        for (const char* nome : {"ed_pac", "ed_item", "ed_cdreceita"}) {
            SCOPED_TRACE(nome);
            auto* codigo = ctl<QLineEdit>(*j, nome);
            codigo->setFocus();
            codigo->clear();
            QTest::keyClicks(codigo, QStringLiteral("1a-2"));
            EXPECT_EQ(codigo->text(), QStringLiteral("12"));
            QTest::keyClick(codigo, Qt::Key_Backspace);
            EXPECT_EQ(codigo->text(), QStringLiteral("1"));
            QTest::keyClick(codigo, Qt::Key_Home);
            QTest::keyClick(codigo, Qt::Key_Delete);
            EXPECT_EQ(codigo->text(), QString());
        }
    }
    // A new window takes its opening guide from recreglinhav.
    impressao().recreglinhav = 300;
    EXPECT_EQ(abre()->guia(), 300);
    // With the session's emprazao set to 'DUNAR', the window opens with 85 characters and a guide
    // at 490, printing disabled, three more buttons disabled and BitBtn11 hidden.
    sessao().emprazao = QStringLiteral("DUNAR");
    auto j = abre();
    EXPECT_EQ(j->maxcaracteres(), 85);
    EXPECT_EQ(j->guia(), 490);
    EXPECT_FALSE(ctl<QPushButton>(*j, "btimprimir")->isEnabled());
    for (const char* b : {"BitBtn6", "BitBtn7", "BitBtn14"})
        EXPECT_FALSE(ctl<QPushButton>(*j, b)->isEnabled()) << b;
    EXPECT_FALSE(ctl<QPushButton>(*j, "BitBtn11")->isVisible());
}

TEST_F(Receita, PrintsTheTextOnPrescriptionPaper)
{
    auto j = abre(QStringLiteral("000001"));
    ctl<QPlainTextEdit>(*j, "ed_carimbo")->setPlainText(QStringLiteral("DRA. ANA SOUZA\nCRM-SP 123456"));
    ctl<QTextEdit>(*j, "memo")->setPlainText(QStringLiteral("DIPIRONA 500MG\nTOMAR SE DOR"));
    // op_dt is unchecked before printing.
    ctl<QCheckBox>(*j, "op_dt")->setChecked(false);
    const QString pdf = ws.dir() + QStringLiteral("/receita.pdf");
    // paraarquivo scripts the print to end up in the given PDF file.
    paraarquivo(user, pdf);
    ctl<QPushButton>(*j, "btimprimir")->click();
    // After printing, the window leaves 'NAO' in rettexto.
    EXPECT_EQ(sessao().rettexto, QStringLiteral("NAO"));
    const QString t = pdftest::Pdf(pdf).text(0);
    for (const char* esperado : {"MARIA APARECIDA DOS SANTOS", "DIPIRONA 500MG", "TOMAR SE DOR", "DRA. ANA SOUZA"})
        EXPECT_TRUE(t.contains(QString::fromLatin1(esperado))) << esperado << "\n" << t.toStdString();
}

// The history window is built by class name with ed_mat set before show, so it lists that patient
// as it opens.
class Historico : public Receita {
protected:
    std::unique_ptr<QDialog> abrehistorico(const QString& mat)
    {
        auto j = criajanela(QStringLiteral("Tfrmreceitavisualizar"));
        ctl<QLineEdit>(*j, "ed_mat")->setText(mat);
        j->show();
        return j;
    }
};

TEST_F(Historico, ListsTheVisitsAndTheIssuedPrescriptions)
{
    // Three visits of patient 000008: two on the same day, the later one inserted first, and a
    // later visit with an empty text.
    for (const auto& [reg, data, hora, texto] :
         {std::tuple{801, "2026-11-10", "15:00", "TARDE"}, std::tuple{802, "2026-11-10", "08:00", "MANHA"},
          std::tuple{803, "2026-11-20", "09:00", ""}}) {
        executa(QStringLiteral("insert into cdhistp (hp_registro, hp_mat, hp_data, hp_hora, hp_medico, hp_receita) "
                               "values (:r, '000008', :d, :h, '0001', :t)"),
                {{QStringLiteral("r"), reg},
                 {QStringLiteral("d"), QDate::fromString(QString::fromLatin1(data), Qt::ISODate)},
                 {QStringLiteral("h"), QString::fromLatin1(hora)},
                 {QStringLiteral("t"), QString::fromLatin1(texto)}});
    }
    // Issued texts of the same day: a prescription is listed, an exam request is not.
    for (const auto& [tipo, hora, texto] :
         {std::tuple{"R", "10:00", "EMITIDA\r\nDUAS LINHAS"}, std::tuple{"E", "11:00", "HEMOGRAMA"}})
        executa(QStringLiteral("insert into cdreceitaexame (rc_mat, rc_medico, rc_data, rc_hora, rc_texto, rc_tipo, "
                               "rc_usuario) values ('000008', '0001', :d, :h, :t, :k, 'ADM')"),
                {{QStringLiteral("d"), QDate(2026, 11, 10)},
                 {QStringLiteral("h"), QString::fromLatin1(hora)},
                 {QStringLiteral("t"), QString::fromLatin1(texto)},
                 {QStringLiteral("k"), QString::fromLatin1(tipo)}});
    // retcodigo starts at '0' so the checks below show which clicks change it.
    sessao().retcodigo = QStringLiteral("0");
    auto j = abrehistorico(QStringLiteral("000008"));
    auto* g = ctl<QTableWidget>(*j, "DBGrid1");
    // Four rows: the three visits and the one issued prescription of type 'R'.
    ASSERT_EQ(g->rowCount(), 4);
    // Newest date first; within a date, the earlier time first; an empty text is listed.
    EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("20/11/2026"));
    EXPECT_EQ(g->item(1, 1)->text(), QStringLiteral("08:00"));
    EXPECT_EQ(g->item(2, 0)->text(), QStringLiteral("10/11/2026"));
    EXPECT_EQ(g->item(2, 1)->text(), QStringLiteral("10:00"));
    EXPECT_EQ(g->item(3, 1)->text(), QStringLiteral("15:00"));
    // The arrow keys only look.
    g->setFocus();
    g->setCurrentCell(0, 0);
    // Moving with the Down key does not set retcodigo; only a click does.
    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(sessao().retcodigo, QStringLiteral("0"));
    // Clicking a visit shows its text and puts its hp_registro, 801, in retcodigo.
    emit g->cellClicked(3, 0);
    EXPECT_EQ(ctl<QTextEdit>(*j, "rc")->toPlainText(), QStringLiteral("TARDE"));
    EXPECT_EQ(sessao().retcodigo, QStringLiteral("801"));
    // An issued prescription belongs to no visit: its text goes back.
    emit g->cellClicked(2, 0);
    EXPECT_EQ(ctl<QTextEdit>(*j, "rc")->toPlainText(), QStringLiteral("EMITIDA\nDUAS LINHAS"));
    EXPECT_EQ(sessao().retcodigo, QStringLiteral("0"));
    EXPECT_EQ(sessao().rettexto, QStringLiteral("EMITIDA\r\nDUAS LINHAS"));
    // The empty visit still sets retcodigo to its registro, 803.
    emit g->cellClicked(0, 0);
    EXPECT_TRUE(ctl<QTextEdit>(*j, "rc")->toPlainText().isEmpty());
    EXPECT_EQ(sessao().retcodigo, QStringLiteral("803")) << "the last row clicked";
    ctl<QPushButton>(*j, "btsair")->click();
    EXPECT_FALSE(j->isVisible());

    sessao().retcodigo = QStringLiteral("0");
    // A patient with no visits or prescriptions lists nothing and leaves retcodigo at '0'.
    auto vazio = abrehistorico(QStringLiteral("000009"));
    EXPECT_EQ(ctl<QTableWidget>(*vazio, "DBGrid1")->rowCount(), 0);
    EXPECT_EQ(sessao().retcodigo, QStringLiteral("0"));
}

TEST_F(Receita, EveryControlTheOpenersFillIsThere)
{
    // The names each opener hands over: desks, evolution, procedure and ophthalmic editors.
    const char* nomes[] = {"memo",   "ed_pac", "ed_nome", "ed_medico",  "ed_carimbo", "ed_endereco", "lb_email",
                           "lb_reg", "ed_cpf", "ed_rg",   "ed_celular", "ed_data",    "ed_hora",     "ed_crm"};
    // The window is built but not shown, so only what its construction makes is checked.
    Tfrmreceita j;
    for (const char* n : nomes)
        EXPECT_NE(j.findChild<QWidget*>(QString::fromLatin1(n)), nullptr) << n;
    // These controls start hidden, checked against the window itself since it is not shown.
    for (const char* n : {"ed_titulo", "ed_rg", "ed_cpf", "ed_celular", "ed_medico", "ed_carimbo", "ed_endereco",
                          "lb_reg", "ed_data", "ed_hora", "ed_crm"})
        EXPECT_FALSE(j.findChild<QWidget*>(QString::fromLatin1(n))->isVisibleTo(&j)) << n;
    const struct {
        const char* classe;
        const char* controle;
    } outros[] = {{"Tfrmreceitavisualizar", "ed_mat"},
                  {"TFrmconsultareceita", "tipo"},
                  {"TFrmconsultareceita", "btincluir"},
                  {"Tfrmcadreceitas", "tipo"},
                  {"TFrmconsultamedreceituario", "btincluir"}};
    for (const auto& o : outros) {
        // Each other window is built by its class name, then checked for the control its opener
        // fills.
        auto w = criajanela(QString::fromLatin1(o.classe));
        ASSERT_TRUE(w) << o.classe;
        EXPECT_NE(w->findChild<QWidget*>(QString::fromLatin1(o.controle)), nullptr) << o.classe << " " << o.controle;
    }
}

// The ophthalmic attendance editor's buttons use the prescription module's template lookup for
// types 'R' and 'E' and its medication lookup.
TEST_F(Receita, AttendanceEditorTakesTemplatesAndMedicationsFromTheRegistries)
{
    registrajanelasatendimento();
    registrajanelasconsulta();
    sessao().usadm = QStringLiteral("N");
    QString tipoR, tipoE, rc2;
    QStringList listadosR;
    // The medication lookup gets 'DIP' in its name filter and is left; the editor's text then ends
    // with the DIPIRONA entry.
    user.onDialog[QStringLiteral("Frmconsultamedreceituario")] = [&](QDialog& d) {
        auto& l = static_cast<TFrmconsulta&>(d);
        testing_support::child<ui::Edit>(l, QStringLiteral("EditNome"))->setText(QStringLiteral("DIP"));
        l.btsairClick();
        return d.result();
    };
    // The lookup's 'tipo' field tells which list it shows: for 'E' it is left at once; for 'R' its
    // codes are collected and '0003' is chosen.
    user.onDialog[QStringLiteral("Frmconsultareceita")] = [&](QDialog& d) {
        auto& l = static_cast<TFrmconsulta&>(d);
        const QString tipo = ctl<QLineEdit>(d, "tipo")->text();
        if (tipo == QLatin1String("E")) {
            tipoE = tipo;
            l.btsairClick();
            return d.result();
        }
        tipoR = tipo;
        for (int i = 0; i < l.linhas(); ++i)
            listadosR << l.valor(i, QStringLiteral("rc_codigo"));
        l.defineatual(int(listadosR.indexOf(QStringLiteral("0003"))));
        l.btsairClick();
        return d.result();
    };
    user.onDialog[QStringLiteral("frmeditaconsulta4")] = [&](QDialog& e) {
        // BitBtn5 opens the 'R' template lookup, BitBtn11 the medication lookup, and BitBtn52,
        // after 'PEDIDO' is written in ex2, the 'E' lookup.
        for (const char* b : {"BitBtn5", "BitBtn11", "BitBtn52"})
            EXPECT_TRUE(ctl<QPushButton>(e, b)->isEnabled()) << b;
        ctl<QPushButton>(e, "BitBtn5")->click();
        ctl<QPushButton>(e, "BitBtn11")->click();
        rc2 = ctl<QTextEdit>(e, "rc2")->toPlainText();
        ctl<QTextEdit>(e, "ex2")->setPlainText(QStringLiteral("PEDIDO"));
        ctl<QPushButton>(e, "BitBtn52")->click();
        return int(QDialog::Rejected);
    };
    Tfrmatendpaciente3 d;
    d.show();
    auto* grade = ctl<QTableWidget>(d, "pesq_cons");
    for (int i = 0; i < grade->rowCount(); ++i)
        if (d.linhaespera(i).value(QStringLiteral("hp_registro")).toInt() == 3)
            grade->setCurrentCell(i, 1);
    ctl<QPushButton>(d, "btatender")->click();
    ASSERT_TRUE(user.dialogsShown.contains(QStringLiteral("frmeditaconsulta4")));
    EXPECT_EQ(tipoR, QStringLiteral("R"));
    // Only templates '0001' and '0003' are listed as 'R'.
    EXPECT_EQ(listadosR, (QStringList{QStringLiteral("0001"), QStringLiteral("0003")}));
    EXPECT_EQ(tipoE, QStringLiteral("E"));
    // Template 0003's placeholders take the patient of visit 3, with a formatted CPF, and the
    // medication follows at the end.
    EXPECT_TRUE(rc2.startsWith(QStringLiteral("PACIENTE: ANA BEATRIZ OLIVEIRA LIMA  CPF: 506.192.384-70\n")))
        << rc2.toStdString();
    EXPECT_TRUE(
        rc2.endsWith(QStringLiteral("DIPIRONA SODICA 500MG\n1 COMPRIMIDO DE 6 EM 6 HORAS SE DOR OU FEBRE\n     ")))
        << rc2.toStdString();
}

TEST_F(Receita, EarlierPrescriptionsAndTheCidLookup)
{
    // Two rows from two physicians on two days, plus a same-time 'E' request that must not be
    // listed.
    executa(QStringLiteral("insert into cdreceitaexame (rc_mat, rc_medico, rc_data, rc_hora, rc_texto, rc_tipo, "
                           "rc_usuario) values ('000001', '0002', current_date - 5, '11:00', :t, 'R', 'ADM')"),
            {{QStringLiteral("t"), QStringLiteral("ANTIGA 1\r\nLINHA 2")}});
    executa(
        QStringLiteral("insert into cdreceitaexame (rc_mat, rc_medico, rc_data, rc_hora, rc_texto, rc_tipo, "
                       "rc_usuario) values ('000001', '0001', current_date - 1, '09:00', 'RECENTE', 'R', 'MED')"));
    executa(
        QStringLiteral("insert into cdreceitaexame (rc_mat, rc_medico, rc_data, rc_hora, rc_texto, rc_tipo, "
                       "rc_usuario) values ('000001', '0001', current_date - 1, '09:00', 'PEDIDO', 'E', 'MED')"));
    auto j = abre();
    auto* g = ctl<QTableWidget>(*j, "DBGrid2");
    // The list stays empty until the patient code is confirmed, though rows exist.
    EXPECT_EQ(g->rowCount(), 0) << "empty until the patient is confirmed";
    digita(*j, "ed_pac", QStringLiteral("1"));
    // Prescriptions of every physician, newest first, requests left out.
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->item(1, 1)->text(), QStringLiteral("11:00"));
    emit g->cellClicked(1, 0);
    // The preview shows the stored CRLF text with LF line breaks.
    EXPECT_EQ(ctl<QTextEdit>(*j, "rc")->toPlainText(), QStringLiteral("ANTIGA 1\nLINHA 2"));
    ctl<QTextEdit>(*j, "memo")->setPlainText(QStringLiteral("SUBSTITUIDA"));
    // A double-click replaces the whole text, so 'SUBSTITUIDA' is gone.
    emit g->cellDoubleClicked(1, 0);
    EXPECT_EQ(texto(*j), QStringLiteral("ANTIGA 1\nLINHA 2"));

    // "&CID 10" appends the code chosen, alone on its line.
    registrajanelasfundacao();
    QString cid;
    // The lookup is searched, its first row made current, and that row's code recorded before
    // leaving.
    user.onDialog[QStringLiteral("Frmconsultadiagnostico")] = [&](QDialog& d) {
        auto& l = static_cast<TFrmconsulta&>(d);
        l.pesquisa();
        l.defineatual(0);
        cid = l.atual(QStringLiteral("cid_codigo"));
        l.btsairClick();
        return d.result();
    };
    ctl<QPushButton>(*j, "BitBtn2")->click();
    ASSERT_FALSE(cid.isEmpty());
    // The code goes on its own line after the existing text.
    EXPECT_EQ(texto(*j), QStringLiteral("ANTIGA 1\nLINHA 2\n") + cid);
}

TEST_F(Receita, LookupsClosedWithoutAChoiceChangeNothing)
{
    // The patient lookup belongs to another module: a stand-in closed the way the user closes it,
    // over a code an earlier lookup left behind.
    registrajanela(QStringLiteral("TFrmconsultapac"), [] {
        auto d = std::make_unique<QDialog>();
        d->setObjectName(QStringLiteral("Frmconsultapac"));
        return d;
    });
    QString escolha;
    // With escolha empty the handler empties retcodigo and rejects; with a code it leaves that
    // code in retcodigo and accepts.
    auto responde = [&](QDialog&) {
        sessao().retcodigo = escolha;
        if (escolha.isEmpty())
            return int(QDialog::Rejected);
        return int(QDialog::Accepted);
    };
    user.onDialog[QStringLiteral("Frmconsultapac")] = responde;
    user.onDialog[QStringLiteral("Frmconsultamedreceituario")] = responde;
    auto j = abre(QStringLiteral("000001"));
    digita(*j, "ed_item", QStringLiteral("2"));
    const QString nome = ctl<QLineEdit>(*j, "ed_nome")->text();
    const QString receita = texto(*j);
    ASSERT_EQ(ctl<QLineEdit>(*j, "ed_desc")->text(), QStringLiteral("AMOXICILINA 500MG"));

    // A code is in retcodigo before either lookup opens.
    sessao().retcodigo = QStringLiteral("000002");
    ctl<QPushButton>(*j, "btconspac")->click();
    ctl<QPushButton>(*j, "btconsmed")->click();
    EXPECT_TRUE(user.dialogsShown.contains(QStringLiteral("Frmconsultapac")));
    EXPECT_TRUE(user.dialogsShown.contains(QStringLiteral("Frmconsultamedreceituario")));
    // Neither closed lookup changed the patient, the medication or the text, and no message was
    // shown.
    EXPECT_EQ(ctl<QLineEdit>(*j, "ed_pac")->text(), QStringLiteral("000001"));
    EXPECT_EQ(ctl<QLineEdit>(*j, "ed_nome")->text(), nome);
    EXPECT_EQ(ctl<QLineEdit>(*j, "ed_desc")->text(), QStringLiteral("AMOXICILINA 500MG"));
    EXPECT_EQ(texto(*j), receita);
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();

    // A choice still comes in.
    escolha = QStringLiteral("0001");
    ctl<QPushButton>(*j, "btconsmed")->click();
    EXPECT_NE(ctl<QLineEdit>(*j, "ed_desc")->text(), QStringLiteral("AMOXICILINA 500MG"));
    EXPECT_TRUE(texto(*j).startsWith(receita + QLatin1Char('\n'))) << texto(*j).toStdString();
    EXPECT_GT(texto(*j).size(), receita.size() + 1);
    // The patient lookup registration is removed at the end.
    desregistrajanela(QStringLiteral("TFrmconsultapac"));
}

TEST_F(Receita, TelemedicinePdfOfTheText)
{
    Leitorpdf leitor;
    // File URLs the window hands to the desktop go to leitor instead, so no reader opens and the
    // opened path is recorded.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &leitor, "abre");
    auto j = abre(QStringLiteral("000001"));
    // lb_reg '45' gives the file name receita_000045.pdf, the number padded to six digits.
    definetexto(*j, QStringLiteral("lb_reg"), QStringLiteral("45"));
    ctl<QTextEdit>(*j, "memo")->setPlainText(QStringLiteral("LOSARTANA 50MG\nTOMAR 1 AO DIA"));
    ctl<QPushButton>(*j, "BitBtn9")->click();
    // The handler is removed before leitor goes out of scope.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    const QString caminho = ws.path(QStringLiteral("receita_000045.pdf"));
    ASSERT_TRUE(QFile::exists(caminho)) << user.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(leitor.abertos.size(), 1);
    // After creating the PDF, the window leaves 'criou' in rettexto.
    EXPECT_EQ(sessao().rettexto, QStringLiteral("criou"));
    const QString t = pdftest::Pdf(caminho).text(0);
    for (const char* e : {"MARIA APARECIDA DOS SANTOS", "LOSARTANA 50MG", "TOMAR 1 AO DIA"})
        EXPECT_TRUE(t.contains(QString::fromLatin1(e))) << e << "\n" << t.toStdString();
}

#include "receita_test.moc"
