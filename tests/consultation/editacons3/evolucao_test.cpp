// The evolution editor on the demo data, filled by control name as the attendance desk hands a visit
// over: visit 4 is today's waiting urgency of patient 000005 with ambulatory account 000001, visit 3
// a waiting return without account, visit 11 an attended visit of thirty days ago.
#include "attendance/comum.h"
#include "consultation/editacons3.h"
#include "consultation/registro.h"
#include "consultation/regras/evolucao3.h"
#include "foundation/consulta.h"
#include "foundation/funcoesestacao.h"
#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "linhas.h"
#include "platform/db/query.h"
#include "platform/print/document.h"
#include "platform/ui/edit.h"
#include "platform/ui/memo.h"
#include "prescriptions/layoutsreceita.h"
#include "prescriptions/registro.h"
#include "support/databases.h"
#include "support/pdf.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using testing_support::child;
using testing_support::ScriptedUser;
using testing_support::TestWorkspace;

using namespace evolucao_teste;

namespace {

// Date format used both to fill the date controls and to parse the dates in the evolution grid,
// e.g. 1 Feb 2024 becomes "01/02/2024".
const QString kFormato = QStringLiteral("dd/MM/yyyy");

// Switches the failure of account updates that the failing-save test installs.
void falha(bool ligada)
{
    // Sets the USER_SESSION context variable FALHA, which Firebird keeps per connection, so only
    // DM().bdqhm()'s session sees it. The trigger that FailedSaveWritesNothingAndKeepsTheText
    // creates reads it, which lets falha(false) switch the failure off without dropping the
    // trigger.
    db::scalar(DM().bdqhm(), QStringLiteral("select rdb$set_context('USER_SESSION', 'FALHA', :f) from rdb$database"),
               {{QStringLiteral("f"), ligada ? QStringLiteral("S") : QStringLiteral("N")}});
}

// Turns a stored date into the editor's text: 1899-12-30 gives "Não Houve", 2024-02-01 gives
// "01/02/2024". A null or non-date value gives an invalid QDate, whose toString is empty.
QString data(const QVariant& v)
{
    const QDate d = v.toDate();
    return d == QDate(1899, 12, 30) ? QStringLiteral("Não Houve") : d.toString(kFormato);
}

// A control of the editor by its name; a missing one fails the test.
template <typename T>
T* ctl(QObject& janela, const char* nome)
{
    return child<T>(janela, QString::fromLatin1(nome));
}

// Sets a control of the editor as the desk does; a control missing from the editor fails the test.
void poe(QDialog& j, const QString& nome, const QString& texto)
{
    // Called only for its check, its result thrown away, so a misspelt or missing control name
    // fails here instead of being passed to definetexto.
    child<QWidget>(j, nome);
    definetexto(j, nome, texto);
}

// The desk's hand-over of a visit to the evolution editor: every control of its column.
void entrega(QDialog& j, int registro)
{
    // The left join still returns the visit when it has no convênio; cv_nome and cv_cnpj then come
    // back empty.
    db::Query v(DM().bdqhm(),
                QStringLiteral("select h.hp_registro, h.hp_mat, h.hp_data, h.hp_hora, h.hp_cdatend, c.cv_nome, "
                               "c.cv_cnpj from cdhistp h left join cdconv c on c.cv_codigo = h.hp_conv "
                               "where h.hp_registro = :r"));
    v.bind(QStringLiteral("r"), registro);
    // An ASSERT inside a void helper returns only from entrega; the caller goes on with an editor
    // that was never filled.
    ASSERT_TRUE(v.first());
    const QVariantMap pc = paciente(v.str(QStringLiteral("hp_mat")));
    // Reads one column of the patient's row as text; a NULL column gives an empty string.
    auto col = [&pc](const char* c) { return pc.value(QString::fromLatin1(c)).toString(); };
    poe(j, QStringLiteral("lb_reg"), QString::number(registro));
    poe(j, QStringLiteral("lb_mat"), v.str(QStringLiteral("hp_mat")));
    poe(j, QStringLiteral("lb_data"), v.date(QStringLiteral("hp_data")).toString(kFormato));
    poe(j, QStringLiteral("lb_hora"), v.str(QStringLiteral("hp_hora")));
    poe(j, QStringLiteral("ed_cdatend"), v.str(QStringLiteral("hp_cdatend")));
    poe(j, QStringLiteral("lb_conv"), v.str(QStringLiteral("cv_nome")));
    poe(j, QStringLiteral("lb_email"), col("pc_email"));
    poe(j, QStringLiteral("lb_nomepac"), col("pc_nome"));
    // The line is built from padded parts: the name padded to 57 and the convênio to 9 by
    // espacosdireita, then a fixed age text that is not computed from the birth date.
    poe(j, QStringLiteral("lb_nome"),
        espacosdireita(col("pc_nome"), 57) + QStringLiteral(" Conv.: ") +
            espacosdireita(v.str(QStringLiteral("cv_nome")), 9) + QStringLiteral(" Idade: 40 anos"));
    poe(j, QStringLiteral("ed_nomemedico"), QStringLiteral("DRA. ANA SOUZA"));
    poe(j, QStringLiteral("ed_carimbo"), QStringLiteral("DRA. ANA SOUZA\nCRM 12345-SP"));
    // Each of the 26 names fills ed_<name> from pc_<name>, e.g. "hfam" sets ed_hfam from pc_hfam;
    // the std::string temporary lasts until col has read its c_str.
    for (const char* c :
         {"end",     "bairro", "cidade", "uf",     "cep",         "conjuge",  "loctrab",   "sexo",  "nat",
          "matconv", "cpf",    "resp",   "ecivil", "celular",     "ident",    "cor",       "pai",   "mae",
          "email",   "fone",   "prof",   "hfam",   "antecedente", "aparelho", "cirurgias", "obspac"})
        poe(j, QStringLiteral("ed_") + QString::fromLatin1(c), col((std::string("pc_") + c).c_str()));
    // Dates are reformatted with kFormato; the last visit and last admission go through data() so
    // the 1899-12-30 value shows its text.
    poe(j, QStringLiteral("ed_dtnas"), pc.value(QStringLiteral("pc_dtnas")).toDate().toString(kFormato));
    poe(j, QStringLiteral("ed_ultcon"), data(pc.value(QStringLiteral("pc_ultcon"))));
    poe(j, QStringLiteral("ed_ultint"), data(pc.value(QStringLiteral("pc_ultint"))));
    // These three controls keep the editor's own names and capitals, unlike the lb_/ed_ pattern
    // above.
    poe(j, QStringLiteral("LB_CNPJCONV"), v.str(QStringLiteral("cv_cnpj")));
    poe(j, QStringLiteral("asonasc"), pc.value(QStringLiteral("pc_dtnas")).toDate().toString(kFormato));
    poe(j, QStringLiteral("asoRG"), col("pc_ident"));
}

// The history view of a past visit: no saving, texts read-only, no list and no shortcut panel.
void somenteleitura(Tfrmeditaconsulta3& j)
{
    // The save button is disabled, thirteen text boxes and the description become read-only, and
    // the gpp and tb_1 panels are hidden.
    habilita(j, QStringLiteral("btgravar"), false);
    for (const char* c : {"mm_qp", "mm_hd", "mm_antfam", "mm_antpes", "mm_exg", "mm_exl", "mm_exc", "mm_dt", "ed_hfam",
                          "ed_antecedente", "ed_aparelho", "ed_cirurgias", "ed_obspac"})
        child<QPlainTextEdit>(j, QString::fromLatin1(c))->setReadOnly(true);
    child<QLineEdit>(j, QStringLiteral("ed_descricao"))->setReadOnly(true);
    mostra(j, QStringLiteral("gpp"), false);
    mostra(j, QStringLiteral("tb_1"), false);
}

// A window of another subsystem, stood in by a dialog with the named controls.
void registrafalsa(const QString& classe, const QStringList& edits, const QStringList& memos = {})
{
    // The factory lambda holds copies of classe, edits and memos, so it stays valid after
    // registrafalsa returns. The object name drops the first letter, e.g. "Tfrmimagens" becomes
    // "frmimagens", which is the key the tests give user.onDialog.
    registrajanela(classe, [classe, edits, memos] {
        auto j = std::make_unique<QDialog>();
        j->setObjectName(classe.mid(1));
        for (const QString& e : edits)
            (new QLineEdit(j.get()))->setObjectName(e);
        for (const QString& m : memos)
            (new QPlainTextEdit(j.get()))->setObjectName(m);
        return j;
    });
}

}  // namespace

class Evolucao : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDM::cria(ws.dir());
        registrajanelasfundacao();
        registrajanelasconsulta();
        atendimento_teste::entracomomedico();
        // Non-administrator by default; AttendedVisitOfAnotherDayLocksForNonAdministrators changes
        // it for each case.
        sessao().usadm = QStringLiteral("N");
    }
    void TearDown() override { TDM::destroi(); }

    // The editor as the desk opens it, shown.
    std::unique_ptr<Tfrmeditaconsulta3> abre(int registro, bool leitura = false)
    {
        // The editor is made through the registry. When the cast fails, j still owns the dialog
        // and deletes it as nullptr is returned. Only after a successful cast is ownership moved
        // from j to d.
        std::unique_ptr<QDialog> j = criajanela(QStringLiteral("Tfrmeditaconsulta3"));
        auto* e = qobject_cast<Tfrmeditaconsulta3*>(j.get());
        if (!e)
            return nullptr;
        j.release();
        std::unique_ptr<Tfrmeditaconsulta3> d(e);
        // The hand-over and the read-only switch come before show(), because
        // VisitMissingClosesTheWindow shows the editor already reporting an unknown visit when it
        // is shown.
        entrega(*d, registro);
        if (leitura)
            somenteleitura(*d);
        d->show();
        // Made active so key clicks, focus moves and focusWidget() checks act on this window.
        QApplication::setActiveWindow(d.get());
        return d;
    }
    // Leaves a code field as a user does: types, then the exit check.
    static void digita(ui::Edit* campo, const QString& codigo)
    {
        // setText alone does not run the field's exit check; emitting exited() runs it as leaving
        // the field would, filling or clearing the name beside it.
        campo->setText(codigo);
        emit campo->exited();
    }

    TestWorkspace ws;
    ScriptedUser user;
};

TEST_F(Evolucao, SaveWritesVisitPatientAndAccountInOneGo)
{
    // A known value, so the test can see the save replace it with an empty but non-NULL hp_senha.
    executa(QStringLiteral("update cdhistp set hp_senha = 'P12' where hp_registro = 4"));
    auto d = abre(4);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Evolução"));
    EXPECT_EQ(ctl<QTabWidget>(*d, "tb_tab")->currentIndex(), 0);
    EXPECT_TRUE(ctl<QRadioButton>(*d, "op_aguda")->isChecked());
    EXPECT_TRUE(ctl<ui::Memo>(*d, "ed_tudo")->isReadOnly());
    EXPECT_EQ(ctl<ui::Memo>(*d, "mm_laboral")->toPlainText(), Tfrmeditaconsulta3::modelolaboral());
    // 17 line breaks, so the work-history model shown on opening has 18 lines.
    EXPECT_EQ(ctl<ui::Memo>(*d, "mm_laboral")->toPlainText().count(QLatin1Char('\n')), 17);
    EXPECT_EQ(ctl<QLabel>(*d, "lb_codmedico")->text(), QStringLiteral("0001"));
    EXPECT_EQ(ctl<ui::Edit>(*d, "ed_descricao")->text(), QStringLiteral("cd atend 000001"));

    // secoes, caixas and colunas share one order by index, e.g. index 2 pairs mm_exl with hp_cexl,
    // not the screen's order.
    const QStringList secoes{
        QStringLiteral("DOR TORACICA"), QStringLiteral("HA 2 DIAS"),      QStringLiteral("PA 150X90"),
        QStringLiteral("BEG"),          QStringLiteral("PAI CARDIOPATA"), QStringLiteral("TABAGISTA"),
        QStringLiteral("ECG"),          QStringLiteral("OBSERVACAO")};
    ui::Memo* const caixas[] = {ctl<ui::Memo>(*d, "mm_qp"),     ctl<ui::Memo>(*d, "mm_hd"),
                                ctl<ui::Memo>(*d, "mm_exl"),    ctl<ui::Memo>(*d, "mm_exg"),
                                ctl<ui::Memo>(*d, "mm_antfam"), ctl<ui::Memo>(*d, "mm_antpes"),
                                ctl<ui::Memo>(*d, "mm_exc"),    ctl<ui::Memo>(*d, "mm_dt")};
    for (int i = 0; i < 8; ++i)
        caixas[i]->setPlainText(secoes[i]);
    ctl<ui::Edit>(*d, "ed_descricao")->setText(QStringLiteral("URGENCIA CLINICA"));
    // digita rather than setText, so the exit check looks the code up and fills lb_diag1.
    digita(ctl<ui::Edit>(*d, "ed_diag1"), QStringLiteral("I10"));
    EXPECT_EQ(ctl<ui::Edit>(*d, "lb_diag1")->text(), QStringLiteral("HIPERTENSAO ESSENCIAL (PRIMARIA)"));
    digita(ctl<ui::Edit>(*d, "ed_procedsus"), QStringLiteral("0301060029"));
    EXPECT_EQ(ctl<ui::Edit>(*d, "lb_procedsus")->text(),
              QStringLiteral("ATENDIMENTO DE URGENCIA C/ OBSERVACAO ATE 24 HORAS EM ATENCAO ESPECIALIZADA"));
    ctl<QRadioButton>(*d, "op_cronica")->setChecked(true);
    ctl<ui::Memo>(*d, "mm_laboral")->setPlainText(QStringLiteral("Descrição das atividades: pedreiro"));
    ctl<ui::Memo>(*d, "ed_hfam")->setPlainText(QStringLiteral("MAE DIABETICA"));
    ctl<ui::Memo>(*d, "ed_antecedente")->setPlainText(QStringLiteral("HAS"));
    ctl<ui::Memo>(*d, "ed_aparelho")->setPlainText(QStringLiteral("SEM QUEIXAS"));
    ctl<ui::Memo>(*d, "ed_cirurgias")->setPlainText(QStringLiteral("APENDICECTOMIA"));
    ctl<ui::Memo>(*d, "ed_obspac")->setPlainText(QStringLiteral("ALERGICA A DIPIRONA"));

    // One click must save without a message, accept the dialog and hide it.
    QTest::mouseClick(ctl<QPushButton>(*d, "btgravar"), Qt::LeftButton);
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(d->result(), int(QDialog::Accepted));
    EXPECT_FALSE(d->isVisible());

    const QVariantMap v = visita(4);
    const char* const colunas[] = {"hp_cqp",     "hp_chd",     "hp_cexl", "hp_cexg",
                                   "hp_cantfam", "hp_cantpes", "hp_cexc", "hp_cdt"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(v.value(QString::fromLatin1(colunas[i])).toString(), secoes[i]) << colunas[i];
    EXPECT_EQ(v.value(QStringLiteral("hp_descricao")).toString(), QStringLiteral("URGENCIA CLINICA"));
    EXPECT_EQ(v.value(QStringLiteral("hp_diag1")).toString(), QStringLiteral("I10"));
    EXPECT_EQ(v.value(QStringLiteral("hp_procedsus")).toString(), QStringLiteral("0301060029"));
    EXPECT_EQ(v.value(QStringLiteral("hp_tipodoenca")).toString(), QStringLiteral("C"));
    EXPECT_EQ(v.value(QStringLiteral("hp_status_atend")).toString(), QStringLiteral("4"));
    // The attendance time depends on the clock, so only its hh:mm form is checked.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d$"))
                    .match(v.value(QStringLiteral("hp_tempo_atend")).toString())
                    .hasMatch());
    // Stored as an empty string, not NULL.
    EXPECT_FALSE(v.value(QStringLiteral("hp_senha")).isNull());
    EXPECT_EQ(v.value(QStringLiteral("hp_senha")).toString(), QString());
    EXPECT_EQ(v.value(QStringLiteral("hp_laboral")).toString(), QStringLiteral("Descrição das atividades: pedreiro"));

    const QVariantMap pc = paciente(QStringLiteral("000005"));
    EXPECT_EQ(pc.value(QStringLiteral("pc_hfam")).toString(), QStringLiteral("MAE DIABETICA"));
    EXPECT_EQ(pc.value(QStringLiteral("pc_antecedente")).toString(), QStringLiteral("HAS"));
    EXPECT_EQ(pc.value(QStringLiteral("pc_aparelho")).toString(), QStringLiteral("SEM QUEIXAS"));
    EXPECT_EQ(pc.value(QStringLiteral("pc_cirurgias")).toString(), QStringLiteral("APENDICECTOMIA"));
    EXPECT_EQ(pc.value(QStringLiteral("pc_obspac")).toString(), QStringLiteral("ALERGICA A DIPIRONA"));

    // The visit's account 000001 receives the same diagnosis and procedure as the visit.
    const QVariantMap ct = conta(QStringLiteral("000001"));
    EXPECT_EQ(ct.value(QStringLiteral("ctpc_diag")).toString(), QStringLiteral("I10"));
    EXPECT_EQ(ct.value(QStringLiteral("ctpc_procedsus")).toString(), QStringLiteral("0301060029"));
}

// The visit's account re-billed at another workstation while the editor is open: the save is refused
// with the message, nothing is written and the window stays with what was typed.
TEST_F(Evolucao, AnAccountRebilledElsewhereIsNotWrittenOver)
{
    // Opened before the update below, so the editor's copy of the account is already old when it
    // saves.
    auto d = abre(4);
    ASSERT_TRUE(d);
    // Another workstation re-billing the account, done directly in the database.
    executa(QStringLiteral("update cdcontapc set ctpc_procedsus = '0301010072' where ctpc_cdatend = '000001'"));
    ctl<ui::Memo>(*d, "mm_hd")->setPlainText(QStringLiteral("HD DA JANELA"));
    digita(ctl<ui::Edit>(*d, "ed_diag1"), QStringLiteral("I10"));
    digita(ctl<ui::Edit>(*d, "ed_procedsus"), QStringLiteral("0301060029"));
    QTest::mouseClick(ctl<QPushButton>(*d, "btgravar"), Qt::LeftButton);
    // Exactly one message, the account-changed text, and the window keeps what was typed.
    EXPECT_EQ(user.messages, QStringList{QString::fromUtf8(MSG_CONTA_EVOLUCAO3_ALTERADA)});
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(ctl<ui::Memo>(*d, "mm_hd")->toPlainText(), QStringLiteral("HD DA JANELA"));
    EXPECT_EQ(conta(QStringLiteral("000001")).value(QStringLiteral("ctpc_procedsus")).toString(),
              QStringLiteral("0301010072"));
    // The visit was not written either: the refusal covers the whole save.
    EXPECT_NE(visita(4).value(QStringLiteral("hp_chd")).toString(), QStringLiteral("HD DA JANELA"));
}

TEST_F(Evolucao, EmptyCodesAreStoredAsNullAndNoAccountIsLeftAlone)
{
    // Both codes are reset at the top of each pass too, because the pass for visit 4 clears them.
    executa(QStringLiteral(
        "update cdcontapc set ctpc_diag = 'A09', ctpc_procedsus = '0301010064' where ctpc_cdatend = '000001'"));
    // Both visits hold the same codes, so the editor shows the same names whichever visit is
    // opened.
    executa(
        QStringLiteral("update cdhistp set hp_diag1 = 'R51', hp_procedsus = '0301010072' where hp_registro in (3, 4)"));
    struct Caso {
        int registro;
        bool conta;
    };
    // Visit 3 has no account, so the account must keep 'A09'; visit 4 is tied to account 000001,
    // whose codes must become NULL.
    for (const Caso k : {Caso{3, false}, Caso{4, true}}) {
        executa(QStringLiteral(
            "update cdcontapc set ctpc_diag = 'A09', ctpc_procedsus = '0301010064' where ctpc_cdatend = '000001'"));
        auto d = abre(k.registro);
        EXPECT_EQ(ctl<ui::Edit>(*d, "ed_diag1")->text(), QStringLiteral("R51"));
        EXPECT_EQ(ctl<ui::Edit>(*d, "lb_diag1")->text(), QStringLiteral("CEFALEIA"));
        EXPECT_EQ(ctl<ui::Edit>(*d, "lb_procedsus")->text(),
                  QStringLiteral("CONSULTA MEDICA EM ATENCAO ESPECIALIZADA"));
        // Cleared without the exit check, as a user emptying the fields and saving at once.
        ctl<ui::Edit>(*d, "ed_diag1")->clear();
        ctl<ui::Edit>(*d, "ed_procedsus")->clear();
        // Calls the save slot directly. AttendedVisitOfAnotherDayLocksForNonAdministrators and
        // HistoryViewCannotSave show the slot itself refuses when saving is not allowed.
        d->btgravarClick();
        const QVariantMap v = visita(k.registro);
        EXPECT_TRUE(v.value(QStringLiteral("hp_diag1")).isNull()) << k.registro;
        EXPECT_TRUE(v.value(QStringLiteral("hp_procedsus")).isNull()) << k.registro;
        EXPECT_EQ(v.value(QStringLiteral("hp_status_atend")).toString(), QStringLiteral("4"));
        const QVariantMap ct = conta(QStringLiteral("000001"));
        // The NULL check equals k.conta: false for visit 3, whose account is left alone, and true
        // for visit 4, whose account is cleared.
        EXPECT_EQ(ct.value(QStringLiteral("ctpc_diag")).isNull(), k.conta) << k.registro;
        EXPECT_EQ(ct.value(QStringLiteral("ctpc_procedsus")).isNull(), k.conta) << k.registro;
    }
}

TEST_F(Evolucao, OccupationalColumnsAreLeftAsStored)
{
    // Fills every occupational column of visit 3, none of which the evolution editor shows.
    executa(QStringLiteral(
        "update cdhistp set hp_asotipo = 'P', hp_asor1 = 'RUIDO', hp_asor2 = 'POEIRA', hp_asor3 = 'CALOR', "
        "hp_asodt1 = '01/02/2024', hp_asodt2 = '02/02/2024', hp_asodt3 = '03/02/2024', "
        "hp_asodt4 = '04/02/2024', hp_asodt5 = '05/02/2024', hp_asopd1 = 'AUDIOMETRIA', "
        "hp_asopd2 = 'ESPIROMETRIA', hp_asopd3 = 'HEMOGRAMA', hp_asopd4 = 'RX TORAX', "
        "hp_asopd5 = 'ACUIDADE', hp_asocl = 'A' where hp_registro = 3"));
    const QStringList aso{QStringLiteral("hp_asotipo"), QStringLiteral("hp_asor1"),  QStringLiteral("hp_asor2"),
                          QStringLiteral("hp_asor3"),   QStringLiteral("hp_asodt1"), QStringLiteral("hp_asodt2"),
                          QStringLiteral("hp_asodt3"),  QStringLiteral("hp_asodt4"), QStringLiteral("hp_asodt5"),
                          QStringLiteral("hp_asopd1"),  QStringLiteral("hp_asopd2"), QStringLiteral("hp_asopd3"),
                          QStringLiteral("hp_asopd4"),  QStringLiteral("hp_asopd5"), QStringLiteral("hp_asocl")};
    // Snapshot taken before opening, compared column by column after a save that edited only a
    // section.
    const QVariantMap antes = visita(3);
    auto d = abre(3);
    ctl<ui::Memo>(*d, "mm_qp")->setPlainText(QStringLiteral("CHECK-UP OCUPACIONAL"));
    d->btgravarClick();
    const QVariantMap depois = visita(3);
    EXPECT_EQ(depois.value(QStringLiteral("hp_cqp")).toString(), QStringLiteral("CHECK-UP OCUPACIONAL"));
    for (const QString& c : aso) {
        // Non-NULL first, so two NULLs cannot pass the equality check.
        EXPECT_FALSE(depois.value(c).isNull()) << c.toStdString();
        EXPECT_EQ(depois.value(c), antes.value(c)) << c.toStdString();
    }
}

TEST_F(Evolucao, AttendedVisitOfAnotherDayLocksForNonAdministrators)
{
    struct Caso {
        int dias;
        const char* status;
        const char* usadm;
        bool travada;
    };
    // Each case gives the day offset from the server date, the stored status, usadm and whether
    // the visit is locked. Yesterday or tomorrow with status "4" and "N" locks; "S" or an empty
    // usadm does not; today does not; status "2" does not.
    const Caso casos[] = {{-1, "4", "N", true}, {-1, "4", "S", false}, {-1, "4", "", false},
                          {0, "4", "N", false}, {1, "4", "N", true},   {-1, "2", "N", false}};
    for (const Caso& k : casos) {
        const QString rotulo =
            QStringLiteral("%1 %2 %3").arg(k.dias).arg(QString::fromLatin1(k.status), QString::fromLatin1(k.usadm));
        // The date is taken from the server's clock, so each offset counts from the same today the
        // database holds.
        executa(QStringLiteral("update cdhistp set hp_data = :d, hp_status_atend = :s where hp_registro = 3"),
                {{QStringLiteral("d"), DM().dataservidor().date().addDays(k.dias)},
                 {QStringLiteral("s"), QString::fromLatin1(k.status)}});
        // Set before abre, so each opening sees its case's administrator flag.
        sessao().usadm = QString::fromLatin1(k.usadm);
        auto d = abre(3);
        EXPECT_EQ(d->bloqueada(), k.travada) << rotulo.toStdString();
        EXPECT_EQ(ctl<QPushButton>(*d, "btgravar")->isEnabled(), !k.travada) << rotulo.toStdString();
        EXPECT_EQ(ctl<QGroupBox>(*d, "o_n1")->isEnabled(), !k.travada) << rotulo.toStdString();
        EXPECT_EQ(ctl<ui::Edit>(*d, "ed_descricao")->isEnabled(), !k.travada) << rotulo.toStdString();
        // Fourteen boxes, the notes and the work history among them, must all be read-only exactly
        // when the visit is locked.
        for (ui::Memo* m :
             {ctl<ui::Memo>(*d, "mm_qp"), ctl<ui::Memo>(*d, "mm_hd"), ctl<ui::Memo>(*d, "mm_exl"),
              ctl<ui::Memo>(*d, "mm_exg"), ctl<ui::Memo>(*d, "mm_antfam"), ctl<ui::Memo>(*d, "mm_antpes"),
              ctl<ui::Memo>(*d, "mm_exc"), ctl<ui::Memo>(*d, "mm_dt"), ctl<ui::Memo>(*d, "ed_hfam"),
              ctl<ui::Memo>(*d, "ed_cirurgias"), ctl<ui::Memo>(*d, "ed_antecedente"), ctl<ui::Memo>(*d, "ed_aparelho"),
              ctl<ui::Memo>(*d, "ed_obspac"), ctl<ui::Memo>(*d, "mm_laboral")})
            EXPECT_EQ(m->isReadOnly(), k.travada) << rotulo.toStdString() << " " << m->objectName().toStdString();
        // The expected hint carries the visit date in kFormato, worked out from the same server
        // date and offset.
        const QString data = DM().dataservidor().date().addDays(k.dias).toString(kFormato);
        const QString dica = k.travada
                                 ? QStringLiteral("Esta consulta não pode mais ser alterada, Data da consulta: ") + data
                                 : QStringLiteral("Use a aba evolução modelo I ou evolução modelo II ");
        EXPECT_EQ(ctl<QLabel>(*d, "Label41")->text(), dica) << rotulo.toStdString();
        if (k.travada) {
            // The keys and lookups that only read still work.
            EXPECT_TRUE(ctl<QPushButton>(*d, "btsair")->isEnabled());
            EXPECT_TRUE(ctl<QPushButton>(*d, "btf7")->isEnabled());
            const QString antes = visita(3).value(QStringLiteral("hp_cqp")).toString();
            // The direct call gets past the disabled button; the unchanged hp_cqp shows the save
            // itself refuses a locked visit.
            d->btgravarClick();
            EXPECT_EQ(visita(3).value(QStringLiteral("hp_cqp")).toString(), antes);
        }
    }
}

TEST_F(Evolucao, HistoryViewCannotSave)
{
    // The history view: the hand-over is followed by somenteleitura before the editor is shown.
    auto d = abre(3, true);
    EXPECT_FALSE(ctl<QPushButton>(*d, "btgravar")->isEnabled());
    EXPECT_TRUE(ctl<ui::Memo>(*d, "mm_qp")->isReadOnly());
    EXPECT_FALSE(ctl<QGroupBox>(*d, "gpp")->isVisible());
    EXPECT_FALSE(ctl<QGroupBox>(*d, "tb_1")->isVisible());
    ctl<ui::Memo>(*d, "mm_hd")->setPlainText(QStringLiteral("ALTERADO"));
    // A direct call despite the disabled button: the window stays open, the status stays "2" and
    // hp_chd stays empty.
    d->btgravarClick();
    EXPECT_TRUE(d->isVisible());
    const QVariantMap v = visita(3);
    EXPECT_EQ(v.value(QStringLiteral("hp_status_atend")).toString(), QStringLiteral("2"));
    EXPECT_TRUE(v.value(QStringLiteral("hp_chd")).toString().isEmpty());
}

TEST_F(Evolucao, FailedSaveWritesNothingAndKeepsTheText)
{
    // The account update fails after the visit and the patient were written in the same transaction.
    executa(QStringLiteral("create exception falha_teste 'conta bloqueada'"));
    executa(
        QStringLiteral("create trigger tg_falha_conta for cdcontapc before update as begin "
                       "if (rdb$get_context('USER_SESSION', 'FALHA') = 'S') then exception falha_teste; end"));
    falha(true);
    // Whole-row snapshots, so a write to any column of the visit or the patient breaks the map
    // equality below.
    const QVariantMap antes = visita(4);
    const QVariantMap pcantes = paciente(QStringLiteral("000005"));
    auto d = abre(4);
    ctl<ui::Memo>(*d, "mm_qp")->setPlainText(QStringLiteral("TEXTO QUE NAO PODE SE PERDER"));
    ctl<ui::Memo>(*d, "ed_hfam")->setPlainText(QStringLiteral("NOVA HISTORIA"));
    digita(ctl<ui::Edit>(*d, "ed_diag1"), QStringLiteral("J45"));
    d->btgravarClick();
    // The account fails after the visit and patient were written; the generic message and the
    // unchanged rows show all three writes were undone together.
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Histórico não cadastrado !")});
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(ctl<ui::Memo>(*d, "mm_qp")->toPlainText(), QStringLiteral("TEXTO QUE NAO PODE SE PERDER"));
    EXPECT_EQ(ctl<ui::Memo>(*d, "ed_hfam")->toPlainText(), QStringLiteral("NOVA HISTORIA"));
    EXPECT_TRUE(visita(4) == antes);
    EXPECT_TRUE(paciente(QStringLiteral("000005")) == pcantes);

    // Once the cause is gone the same window saves what it kept.
    falha(false);
    // The same window retries with the text it kept, now that falha(false) has disarmed the
    // trigger.
    d->btgravarClick();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(visita(4).value(QStringLiteral("hp_cqp")).toString(), QStringLiteral("TEXTO QUE NAO PODE SE PERDER"));
    EXPECT_EQ(conta(QStringLiteral("000001")).value(QStringLiteral("ctpc_diag")).toString(), QStringLiteral("J45"));
}

TEST_F(Evolucao, VisitRemovedMeanwhileIsNotSaved)
{
    const QVariantMap pcantes = paciente(QStringLiteral("000003"));
    auto d = abre(3);
    // The visit is deleted after the editor loaded it.
    executa(QStringLiteral("delete from cdhistp where hp_registro = 3"));
    ctl<ui::Memo>(*d, "ed_hfam")->setPlainText(QStringLiteral("NAO GRAVAR"));
    d->btgravarClick();
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Histórico não cadastrado !")});
    EXPECT_TRUE(d->isVisible());
    // The patient's notes were not written, although ed_hfam changed: a missing visit stops the
    // whole save.
    EXPECT_TRUE(paciente(QStringLiteral("000003")) == pcantes);
}

TEST_F(Evolucao, VisitMissingClosesTheWindow)
{
    // Built without the hand-over: only the visit and patient labels are set, and 999999 names no
    // visit.
    auto d = std::make_unique<Tfrmeditaconsulta3>();
    ctl<QLabel>(*d, "lb_reg")->setText(QStringLiteral("999999"));
    ctl<QLabel>(*d, "lb_mat")->setText(QStringLiteral("000001"));
    d->show();
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Consulta não cadastrada !")});
    // Pending events are run before the visibility check; the window then is hidden and rejected.
    QCoreApplication::processEvents();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->result(), int(QDialog::Rejected));
}

TEST_F(Evolucao, StoredDiseaseTypeIsShown)
{
    struct Caso {
        QVariant armazenado;
        bool cronica;
    };
    // The third case binds a NULL typed as string, which must open as acute like "A".
    const Caso casos[] = {{QStringLiteral("C"), true},
                          {QStringLiteral("A"), false},
                          {QVariant(QMetaType(QMetaType::QString)), false}};
    for (const Caso& k : casos) {
        executa(QStringLiteral("update cdhistp set hp_tipodoenca = :t where hp_registro = 3"),
                {{QStringLiteral("t"), k.armazenado}});
        auto d = abre(3);
        EXPECT_EQ(ctl<QRadioButton>(*d, "op_cronica")->isChecked(), k.cronica) << k.armazenado.toString().toStdString();
        EXPECT_EQ(ctl<QRadioButton>(*d, "op_aguda")->isChecked(), !k.cronica);
        d->btgravarClick();
        // The save writes "C" or "A" every time, so a NULL stored type comes back as "A".
        EXPECT_EQ(visita(3).value(QStringLiteral("hp_tipodoenca")).toString(),
                  k.cronica ? QStringLiteral("C") : QStringLiteral("A"));
    }
}

TEST_F(Evolucao, ModelTwoInstallationEditsOneText)
{
    // Model II is chosen by this exact company name; "ORVALE LTDA" further down is not.
    sessao().emprazao = QStringLiteral("ORVALE");
    // The stored sections are joined with no separator; their trailing blanks give the spaces,
    // e.g. "QP " + "HD " ... + "DT" gives "QP HD EXL EXG FAM PES EXC DT".
    executa(QStringLiteral(
        "update cdhistp set hp_cqp = 'QP ', hp_chd = 'HD ', hp_cexl = 'EXL ', hp_cexg = 'EXG ', "
        "hp_cantfam = 'FAM ', hp_cantpes = 'PES ', hp_cexc = 'EXC ', hp_cdt = 'DT' where hp_registro = 3"));
    auto d = abre(3);
    // Model II opens on tab 3 with the single text editable, and the eight sections read-only and
    // empty.
    EXPECT_EQ(ctl<QTabWidget>(*d, "tb_tab")->currentIndex(), 3);
    EXPECT_FALSE(ctl<ui::Memo>(*d, "ed_tudo")->isReadOnly());
    EXPECT_TRUE(ctl<ui::Memo>(*d, "mm_qp")->isReadOnly());
    EXPECT_TRUE(ctl<ui::Memo>(*d, "mm_qp")->toPlainText().isEmpty());
    EXPECT_EQ(ctl<ui::Memo>(*d, "ed_tudo")->toPlainText(), QStringLiteral("QP HD EXL EXG FAM PES EXC DT"));
    // The save puts the whole joined text into hp_cqp and leaves the other seven columns empty.
    d->btgravarClick();
    QVariantMap v = visita(3);
    EXPECT_EQ(v.value(QStringLiteral("hp_cqp")).toString(), QStringLiteral("QP HD EXL EXG FAM PES EXC DT"));
    for (const char* c : {"hp_chd", "hp_cexl", "hp_cexg", "hp_cantfam", "hp_cantpes", "hp_cexc", "hp_cdt"})
        EXPECT_TRUE(v.value(QString::fromLatin1(c)).toString().isEmpty()) << c;

    // A text longer than the four slices of 4,000 is kept whole and comes back whole.
    QString longo;
    // 18,000 characters cycling A to Z, longer than the slices shown below.
    for (int i = 0; i < 18000; ++i)
        longo += QChar(u'A' + i % 26);
    d = abre(3);
    ctl<ui::Memo>(*d, "ed_tudo")->setPlainText(longo);
    d->btgravarClick();
    v = visita(3);
    // The split traced: 3999 + 4000 + 4000 + 6001 = 18000, so hp_cexg takes everything past the
    // first three slices.
    EXPECT_EQ(v.value(QStringLiteral("hp_cqp")).toString().size(), 3999);
    EXPECT_EQ(v.value(QStringLiteral("hp_chd")).toString().size(), 4000);
    EXPECT_EQ(v.value(QStringLiteral("hp_cexl")).toString().size(), 4000);
    EXPECT_EQ(v.value(QStringLiteral("hp_cexg")).toString().size(), 6001);
    d = abre(3);
    // Reopened, the slices join back into exactly the text that was saved.
    EXPECT_EQ(ctl<ui::Memo>(*d, "ed_tudo")->toPlainText(), longo);

    // Elsewhere the sections are stored as typed and the single text stays out of the way.
    sessao().emprazao = QStringLiteral("ORVALE LTDA");
    // Under another company name the single text stays read-only and empty, and mm_qp shows
    // hp_cqp's 3999 characters.
    d = abre(3);
    EXPECT_TRUE(ctl<ui::Memo>(*d, "ed_tudo")->isReadOnly());
    EXPECT_TRUE(ctl<ui::Memo>(*d, "ed_tudo")->toPlainText().isEmpty());
    EXPECT_EQ(ctl<ui::Memo>(*d, "mm_qp")->toPlainText().size(), 3999);
}

// Texts longer than their boxes take, opened and saved with nothing edited, are stored whole: the
// sections, the work history and the patient's notes, and the one text of Model II.
TEST_F(Evolucao, LongTextsOpenedAndSavedUneditedStayWhole)
{
    // Builds an exact-length text ending in "FIM": the mark, then " texto N" with N the current
    // length, until long enough, then cut to tamanho-3 plus "FIM". E.g. "hp_cqp" (6 characters)
    // first gains " texto 6". The result depends only on its arguments, so the checks rebuild it.
    auto longo = [](const char* marca, int tamanho) {
        QString t = QString::fromLatin1(marca);
        while (t.size() < tamanho)
            t += QStringLiteral(" texto %1").arg(t.size());
        return t.left(tamanho - 3) + QStringLiteral("FIM");
    };
    const char* const secoes[] = {"hp_cqp",     "hp_chd",     "hp_cexl", "hp_cexg",
                                  "hp_cantfam", "hp_cantpes", "hp_cexc", "hp_cdt"};
    // Each section gets 5003 characters, beyond the 3999 or 4000 that typing allows in a box, as
    // TypingStopsAtTheBoxLimit shows.
    for (const char* c : secoes)
        executa(QStringLiteral("update cdhistp set %1 = :t where hp_registro = 3").arg(QString::fromLatin1(c)),
                {{QStringLiteral("t"), longo(c, 5003)}});
    executa(QStringLiteral("update cdhistp set hp_laboral = :t where hp_registro = 3"),
            {{QStringLiteral("t"), longo("laboral", 4503)}});
    const QString mat = visita(3).value(QStringLiteral("hp_mat")).toString();
    for (const char* c : {"pc_hfam", "pc_antecedente", "pc_aparelho", "pc_cirurgias", "pc_obspac"})
        executa(QStringLiteral("update cdpac set %1 = :t where pc_mat = :m").arg(QString::fromLatin1(c)),
                {{QStringLiteral("t"), longo(c, 4503)}, {QStringLiteral("m"), mat}});
    // Opened and saved with nothing edited, so any cut made when loading into the boxes would show
    // in the stored columns.
    auto d = abre(3);
    QTest::mouseClick(ctl<QPushButton>(*d, "btgravar"), Qt::LeftButton);
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(d->isVisible());
    QVariantMap v = visita(3);
    for (const char* c : secoes)
        EXPECT_EQ(v.value(QString::fromLatin1(c)).toString(), longo(c, 5003)) << c;
    EXPECT_EQ(v.value(QStringLiteral("hp_laboral")).toString(), longo("laboral", 4503));
    const QVariantMap pc = paciente(mat);
    for (const char* c : {"pc_hfam", "pc_antecedente", "pc_aparelho", "pc_cirurgias", "pc_obspac"})
        EXPECT_EQ(pc.value(QString::fromLatin1(c)).toString(), longo(c, 4503)) << c;

    // Model II shows the eight sections as one text of 40,024 characters, over its box's 20,000.
    sessao().emprazao = QStringLiteral("ORVALE");
    // The eight sections joined in the order of secoes, which is what the single text must show.
    QString junto;
    for (const char* c : secoes)
        junto += longo(c, 5003);
    d = abre(3);
    EXPECT_EQ(ctl<ui::Memo>(*d, "ed_tudo")->toPlainText(), junto);
    QTest::mouseClick(ctl<QPushButton>(*d, "btgravar"), Qt::LeftButton);
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    v = visita(3);
    QString lido;
    // Only the joined stored text is compared here, not how it is split between the eight columns.
    for (const char* c : secoes)
        lido += v.value(QString::fromLatin1(c)).toString();
    EXPECT_EQ(lido, junto);
}

TEST_F(Evolucao, TypingStopsAtTheBoxLimit)
{
    auto d = abre(3);
    // Made editable for this test, since outside Model II the single text opens read-only.
    ctl<ui::Memo>(*d, "ed_tudo")->setReadOnly(false);
    struct Caso {
        ui::Memo* caixa;
        int limite;
    };
    for (const Caso& k : {Caso{ctl<ui::Memo>(*d, "mm_qp"), 3999}, Caso{ctl<ui::Memo>(*d, "mm_laboral"), 4000},
                          Caso{ctl<ui::Memo>(*d, "ed_tudo"), 20000}}) {
        // One below the limit, then two keys: only 'y' fits and 'z' is dropped, e.g. mm_qp goes
        // from 3998 to 3999.
        k.caixa->setPlainText(QString(k.limite - 1, QLatin1Char('x')));
        k.caixa->moveCursor(QTextCursor::End);
        QTest::keyClicks(k.caixa, QStringLiteral("yz"));
        EXPECT_EQ(k.caixa->toPlainText().size(), k.limite) << k.caixa->objectName().toStdString();
        EXPECT_TRUE(k.caixa->toPlainText().endsWith(QLatin1Char('y')));
    }
}

TEST_F(Evolucao, CodesAreCheckedWhenLeft)
{
    auto d = abre(3);
    struct Caso {
        ui::Edit* campo;
        QString codigo;
        QString fica;
        QString nome;
        QStringList mensagens;
    };
    // Five cases: a valid code stays and shows its name; an unknown code is cleared and the name
    // field shows the not-found text with no message box; the group code E11 is cleared, its name
    // shown and one message given.
    const Caso casos[] = {
        {ctl<ui::Edit>(*d, "ed_diag1"),
         QStringLiteral("I10"),
         QStringLiteral("I10"),
         QStringLiteral("HIPERTENSAO ESSENCIAL (PRIMARIA)"),
         {}},
        {ctl<ui::Edit>(*d, "ed_diag1"), QStringLiteral("X99"), QString(), QStringLiteral("Diagnóstico não existe"), {}},
        {ctl<ui::Edit>(*d, "ed_diag1"),
         QStringLiteral("E11"),
         QString(),
         QStringLiteral("DIABETES MELLITUS NAO-INSULINO-DEPENDENTE"),
         {QStringLiteral("Código de Grupo, selecione novamente !")}},
        {ctl<ui::Edit>(*d, "ed_procedsus"),
         QStringLiteral("0301010064"),
         QStringLiteral("0301010064"),
         QStringLiteral("CONSULTA MEDICA EM ATENCAO BASICA"),
         {}},
        {ctl<ui::Edit>(*d, "ed_procedsus"),
         QStringLiteral("999"),
         QString(),
         QStringLiteral("Procedimento não existe"),
         {}},
    };
    for (const Caso& k : casos) {
        // Cleared for each case, so each case's messages are compared alone.
        user.messages.clear();
        digita(k.campo, k.codigo);
        EXPECT_EQ(k.campo->text(), k.fica) << k.codigo.toStdString();
        // The name field checked is the one paired with the code field of the case.
        EXPECT_EQ((k.campo == ctl<ui::Edit>(*d, "ed_diag1") ? ctl<ui::Edit>(*d, "lb_diag1")
                                                            : ctl<ui::Edit>(*d, "lb_procedsus"))
                      ->text(),
                  k.nome)
            << k.codigo.toStdString();
        EXPECT_EQ(user.messages, k.mensagens) << k.codigo.toStdString();
    }
    // Enter walks from the diagnosis to the procedure and on to the save button.
    ctl<ui::Edit>(*d, "ed_diag1")->setFocus();
    QTest::keyClick(ctl<ui::Edit>(*d, "ed_diag1"), Qt::Key_Return);
    EXPECT_EQ(d->focusWidget(), ctl<ui::Edit>(*d, "ed_procedsus"));
    QTest::keyClick(ctl<ui::Edit>(*d, "ed_procedsus"), Qt::Key_Return);
    EXPECT_EQ(d->focusWidget(), ctl<QPushButton>(*d, "btgravar"));
    // Enter on the procedure only moves focus to the save button; it does not save.
    EXPECT_TRUE(d->isVisible());
}

TEST_F(Evolucao, LookupsFillTheCodeOnlyWhenConfirmed)
{
    auto d = abre(3);
    // vez counts the lookups opened; the second one (vez is 1) is rejected and the others answer.
    int vez = 0;
    auto responde = [&](QDialog& j) {
        if (vez++ == 1)
            return int(QDialog::Rejected);
        // The answer depends on the lookup's object name: J45 for the diagnosis, a procedure code
        // for the other.
        sessao().retcodigo = j.objectName() == QStringLiteral("Frmconsultadiagnostico") ? QStringLiteral("J45")
                                                                                        : QStringLiteral("0301010072");
        sessao().rettexto = QStringLiteral("ESCOLHIDO");
        return int(QDialog::Accepted);
    };
    user.onDialog[QStringLiteral("Frmconsultadiagnostico")] = responde;
    user.onDialog[QStringLiteral("Frmconsultaprocedsus")] = responde;
    QTest::mouseClick(ctl<QPushButton>(*d, "SpeedButton4"), Qt::LeftButton);
    EXPECT_EQ(ctl<ui::Edit>(*d, "ed_diag1")->text(), QStringLiteral("J45"));
    EXPECT_EQ(ctl<ui::Edit>(*d, "lb_diag1")->text(), QStringLiteral("ESCOLHIDO"));
    EXPECT_EQ(d->focusWidget(), ctl<ui::Edit>(*d, "ed_diag1"));
    // A leftover code in the session: the rejected second lookup must not put it in ed_procedsus.
    sessao().retcodigo = QStringLiteral("000001");  // left over from another lookup
    QTest::mouseClick(ctl<QPushButton>(*d, "SpeedButton6"), Qt::LeftButton);
    EXPECT_TRUE(ctl<ui::Edit>(*d, "ed_procedsus")->text().isEmpty());
    QTest::mouseClick(ctl<QPushButton>(*d, "SpeedButton6"), Qt::LeftButton);
    EXPECT_EQ(ctl<ui::Edit>(*d, "ed_procedsus")->text(), QStringLiteral("0301010072"));
    // The order of the lookups that were opened: the diagnosis lookup once, then the procedure
    // lookup twice.
    EXPECT_EQ(user.dialogsShown,
              (QStringList{QStringLiteral("Frmconsultadiagnostico"), QStringLiteral("Frmconsultaprocedsus"),
                           QStringLiteral("Frmconsultaprocedsus")}));
}

// The real lookups, with the pair still holding another window's answer: only a confirmed row
// reaches the editor; closing the lookup, or confirming a search that found nothing, changes nothing.
TEST_F(Evolucao, LookupClosedWithoutAChoiceLeavesTheCodesAlone)
{
    // Known codes before each case, so a lookup that changes nothing can be checked against them.
    executa(QStringLiteral("update cdhistp set hp_diag1 = 'I10', hp_procedsus = '0301010064' where hp_registro = 3"));
    struct Caso {
        const char* nome;
        const char* botao;
        const char* janela;
        const char* busca;
        bool confirma;  // presses "&Sair"; otherwise the lookup is closed from its title bar
        const char* codigo;
        const char* texto;
    };
    // For each lookup: closed from the title bar, confirmed on a search with no row, and confirmed
    // on a row. Only the last changes the code and the name.
    const Caso casos[] = {
        {"CID closed", "SpeedButton4", "Frmconsultadiagnostico", "ASMA", false, "I10",
         "HIPERTENSAO ESSENCIAL (PRIMARIA)"},
        {"CID confirmed on an empty list", "SpeedButton4", "Frmconsultadiagnostico", "XYZW", true, "I10",
         "HIPERTENSAO ESSENCIAL (PRIMARIA)"},
        {"CID confirmed on a row", "SpeedButton4", "Frmconsultadiagnostico", "ASMA", true, "J45", "ASMA"},
        {"SUS closed", "SpeedButton6", "Frmconsultaprocedsus", "ATENDIMENTO", false, "0301010064",
         "CONSULTA MEDICA EM ATENCAO BASICA"},
        {"SUS confirmed on an empty list", "SpeedButton6", "Frmconsultaprocedsus", "XYZW", true, "0301010064",
         "CONSULTA MEDICA EM ATENCAO BASICA"},
        {"SUS confirmed on a row", "SpeedButton6", "Frmconsultaprocedsus", "ATENDIMENTO", true, "0301060029",
         "ATENDIMENTO DE URGENCIA C/ OBSERVACAO ATE 24 HORAS EM ATENCAO ESPECIALIZADA"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        auto d = abre(3);
        ASSERT_TRUE(d);
        // The button decides which code field and which name field the case checks.
        const bool cid = QByteArray(k.botao) == "SpeedButton4";
        auto* codigo = child<QLineEdit>(*d, cid ? QStringLiteral("ed_diag1") : QStringLiteral("ed_procedsus"));
        auto* nome = child<QLineEdit>(*d, cid ? QStringLiteral("lb_diag1") : QStringLiteral("lb_procedsus"));
        // The session pair already holds another window's answer, so a lookup that passed it on
        // unchanged would show up here.
        sessao().retcodigo = QStringLiteral("AV.PRE-ANEST.");
        sessao().rettexto = QStringLiteral("AVALIACAO PRE-ANESTESICA");
        int linhas = -1;
        // Types the search into the real lookup, records how many rows it found, then confirms or
        // closes it; the dialog's own result is returned.
        user.onDialog[QString::fromLatin1(k.janela)] = [&](QDialog& j) {
            auto& c = dynamic_cast<TFrmconsulta&>(j);
            QTest::keyClicks(testing_support::child<ui::Edit>(c, QStringLiteral("EditNome")),
                             QString::fromLatin1(k.busca));
            linhas = c.linhas();
            if (k.confirma)
                testing_support::child<QPushButton>(c, QStringLiteral("btsair"))->click();
            else
                c.close();
            return c.result();
        };
        QTest::mouseClick(child<QPushButton>(*d, QString::fromLatin1(k.botao)), Qt::LeftButton);
        // The search finds one row, except "XYZW", which finds none; that search is used only in
        // the confirming cases.
        EXPECT_EQ(linhas, k.confirma && QByteArray(k.busca) == "XYZW" ? 0 : 1);
        EXPECT_EQ(codigo->text(), QString::fromLatin1(k.codigo));
        EXPECT_EQ(nome->text(), QString::fromLatin1(k.texto));
        // Saved, then the stored code must equal the one expected in the field.
        QTest::mouseClick(ctl<QPushButton>(*d, "btgravar"), Qt::LeftButton);
        const QVariantMap v = visita(3);
        EXPECT_EQ(v.value(cid ? QStringLiteral("hp_diag1") : QStringLiteral("hp_procedsus")).toString(),
                  QString::fromLatin1(k.codigo));
        // Resets the codes and puts the status back to '2' for the next opening, since the save
        // sets it to "4".
        executa(
            QStringLiteral("update cdhistp set hp_diag1 = 'I10', hp_procedsus = '0301010064', hp_status_atend = '2' "
                           "where hp_registro = 3"));
    }
    // No message was shown in any of the six cases.
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
}

// Controls that show a value carry it in their accessible name, with their caption.
TEST_F(Evolucao, FiguresAreReadWithTheirCaption)
{
    auto d = abre(4);
    ASSERT_TRUE(d);
    const QString data = child<QLabel>(*d, QStringLiteral("lb_data"))->text();
    const QString hora = child<QLabel>(*d, QStringLiteral("lb_hora"))->text();
    ASSERT_FALSE(data.isEmpty());
    ASSERT_FALSE(hora.isEmpty());
    // A value label's accessible name is its caption, a space, then the value it shows.
    EXPECT_EQ(child<QLabel>(*d, QStringLiteral("lb_data"))->accessibleName(), QStringLiteral("Data ") + data);
    EXPECT_EQ(child<QLabel>(*d, QStringLiteral("lb_hora"))->accessibleName(), QStringLiteral("Hora ") + hora);
    // Fields name their caption and show their value as text.
    EXPECT_EQ(child<QLineEdit>(*d, QStringLiteral("lb_nome"))->accessibleName(), QStringLiteral("Paciente"));
    EXPECT_EQ(child<QLineEdit>(*d, QStringLiteral("lb_diag1"))->accessibleName(), QStringLiteral("Diagnóstico"));
    // Every visible label that shows a value and no caption of its own: none hides its value.
    for (QLabel* l : d->findChildren<QLabel*>()) {
        // Labels that are hidden, empty or without an accessible name are skipped.
        if (!l->isVisibleTo(d.get()) || l->text().isEmpty() || l->accessibleName().isEmpty())
            continue;
        EXPECT_TRUE(l->accessibleName().contains(l->text())) << l->objectName().toStdString();
    }
}

TEST_F(Evolucao, TabMovesThroughTheSectionsInTheirOrder)
{
    auto d = abre(3);
    // Each pair is a box and the box that Tab must move to from it; this is not the order of
    // secoes in the save test.
    const std::pair<ui::Memo*, ui::Memo*> ordem[] = {{ctl<ui::Memo>(*d, "mm_qp"), ctl<ui::Memo>(*d, "mm_exl")},
                                                     {ctl<ui::Memo>(*d, "mm_exl"), ctl<ui::Memo>(*d, "mm_antfam")},
                                                     {ctl<ui::Memo>(*d, "mm_antfam"), ctl<ui::Memo>(*d, "mm_antpes")},
                                                     {ctl<ui::Memo>(*d, "mm_antpes"), ctl<ui::Memo>(*d, "mm_hd")},
                                                     {ctl<ui::Memo>(*d, "mm_hd"), ctl<ui::Memo>(*d, "mm_exg")},
                                                     {ctl<ui::Memo>(*d, "mm_exg"), ctl<ui::Memo>(*d, "mm_exc")},
                                                     {ctl<ui::Memo>(*d, "mm_exc"), ctl<ui::Memo>(*d, "mm_dt")}};
    for (const auto& [de, para] : ordem) {
        de->setFocus();
        QTest::keyClick(de, Qt::Key_Tab);
        EXPECT_EQ(d->focusWidget(), para) << de->objectName().toStdString();
        // Tab moved focus and put no tab character into the text.
        EXPECT_FALSE(de->toPlainText().contains(QLatin1Char('\t')));
    }
}

TEST_F(Evolucao, EvolutionListShowsThePatientsVisits)
{
    registrafalsa(QStringLiteral("Tfrmeditacontasultaexibir"), {});
    QString exibida;
    user.onDialog[QStringLiteral("frmeditacontasultaexibir")] = [&](QDialog&) {
        exibida = sessao().retcodigo;
        return int(QDialog::Accepted);
    };
    struct Caso {
        const char* restrito;
        int linhas;
        const char* ultima;
    };
    // An extra attended visit of patient 000001, 60 days back, by physician '0002'.
    executa(
        QStringLiteral("insert into cdhistp (hp_registro, hp_mat, hp_data, hp_hora, hp_medico, hp_cr, hp_status_atend) "
                       "values (50, '000001', current_date - 60, '10:00', '0002', 'C', '4')"));
    // With histrestrito "N" the list has 3 rows, the oldest being visit 50; with "S" it has 2, the
    // oldest being visit 11.
    for (const Caso& k : {Caso{"N", 3, "50"}, Caso{"S", 2, "11"}}) {
        sessao().histrestrito = QString::fromLatin1(k.restrito);
        auto d = abre(1);
        QAbstractItemModel* m = ctl<QTableView>(*d, "DBGrid1")->model();
        ASSERT_EQ(m->rowCount(), k.linhas) << k.restrito;
        int visiveis = 0;
        // Exactly two columns are visible, titled Data and ST.
        for (int c = 0; c < m->columnCount(); ++c)
            if (!ctl<QTableView>(*d, "DBGrid1")->isColumnHidden(c)) {
                ++visiveis;
                const QString titulo = m->headerData(c, Qt::Horizontal).toString();
                EXPECT_TRUE(titulo == QStringLiteral("Data") || titulo == QStringLiteral("ST")) << titulo.toStdString();
            }
        EXPECT_EQ(visiveis, 2);
        // Newest first; a click shows the visit of its row.
        for (int r = 1; r < k.linhas; ++r)
            EXPECT_GT(QDate::fromString(m->index(r - 1, 2).data().toString(), kFormato),
                      QDate::fromString(m->index(r, 2).data().toString(), kFormato));
        auto* grade = ctl<QTableView>(*d, "DBGrid1");
        // The oldest row is scrolled into view first, so the click lands on its cell.
        const QModelIndex ultima = m->index(k.linhas - 1, 2);
        grade->scrollTo(ultima);
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(ultima).center());
        EXPECT_EQ(exibida, QString::fromLatin1(k.ultima));
    }
}

TEST_F(Evolucao, FunctionKeysReachTheirWindowsFromAnyControl)
{
    registrafalsa(QStringLiteral("Tfrmimagens"), {QStringLiteral("ed_dadospac"), QStringLiteral("ed_mat")});
    registrafalsa(QStringLiteral("Tfrmreceita"),
                  {QStringLiteral("lb_email"), QStringLiteral("lb_reg"), QStringLiteral("ed_pac"),
                   QStringLiteral("ed_cpf"), QStringLiteral("ed_rg"), QStringLiteral("ed_celular"),
                   QStringLiteral("ed_data"), QStringLiteral("ed_hora"), QStringLiteral("ed_nome"),
                   QStringLiteral("ed_medico"), QStringLiteral("ed_endereco")},
                  {QStringLiteral("memo"), QStringLiteral("ed_carimbo")});
    registrafalsa(QStringLiteral("Tfrmreceitavisualizar"), {QStringLiteral("ed_mat")});
    executa(QStringLiteral("update cdhistp set hp_receita = 'LOSARTANA 50MG' where hp_registro = 11"));
    QMap<QString, QMap<QString, QString>> vistos;
    // Records each text control by name under the window's name; for the prescription viewer it
    // also puts "11" in the session as the visit chosen.
    auto guarda = [&](QDialog& j) {
        QMap<QString, QString> campos;
        for (QLineEdit* e : j.findChildren<QLineEdit*>())
            campos[e->objectName()] = e->text();
        for (QPlainTextEdit* e : j.findChildren<QPlainTextEdit*>())
            campos[e->objectName()] = e->toPlainText();
        vistos[j.objectName()] = campos;
        if (j.objectName() == QStringLiteral("frmreceitavisualizar"))
            sessao().retcodigo = QStringLiteral("11");
        return int(QDialog::Accepted);
    };
    for (const char* n : {"frmimagens", "frmreceita", "frmreceitavisualizar"})
        user.onDialog[QString::fromLatin1(n)] = guarda;
    // The exam lookup answers with one exam text.
    user.onDialog[QStringLiteral("Frmconsultaexame")] = [](QDialog&) {
        sessao().rettexto = QStringLiteral("HEMOGRAMA COMPLETO");
        return int(QDialog::Accepted);
    };

    auto d = abre(4);
    // Filled first, so F3's added exam can be seen on a new line after it.
    ctl<ui::Memo>(*d, "mm_exc")->setPlainText(QStringLiteral("GLICEMIA"));
    // F9 acts although its button is hidden; the keys work from a section and from a code field alike.
    ctl<ui::Memo>(*d, "mm_qp")->setFocus();
    QTest::keyClick(ctl<ui::Memo>(*d, "mm_qp"), Qt::Key_F9);
    const QMap<QString, QString> img = vistos.value(QStringLiteral("frmimagens"));
    EXPECT_EQ(img.value(QStringLiteral("ed_mat")), QStringLiteral("000005"));
    EXPECT_EQ(img.value(QStringLiteral("ed_dadospac")),
              ctl<ui::Edit>(*d, "lb_nome")->text() +
                  QStringLiteral(" End: RUA DAS PALMEIRAS, 12 bairro: JARDIM NOVA EUROPA Fone: (19)3226-5050"));

    // F3 pressed in a code field adds the chosen exam below the existing text.
    QTest::keyClick(ctl<ui::Edit>(*d, "ed_diag1"), Qt::Key_F3);
    EXPECT_EQ(ctl<ui::Memo>(*d, "mm_exc")->toPlainText(), QStringLiteral("GLICEMIA\nHEMOGRAMA COMPLETO"));

    // F8 opens the viewer; visit 11's prescription is then brought into ed_receita and a message
    // points to F2.
    QTest::keyClick(ctl<ui::Memo>(*d, "mm_hd"), Qt::Key_F8);
    EXPECT_EQ(vistos.value(QStringLiteral("frmreceitavisualizar")).value(QStringLiteral("ed_mat")),
              QStringLiteral("000005"));
    EXPECT_EQ(ctl<QPlainTextEdit>(*d, "ed_receita")->toPlainText(), QStringLiteral("LOSARTANA 50MG"));
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Clique em F2 para visualizar a receita")});

    // Set after the hand-over, to show that F2 sends the field's current value.
    ctl<ui::Edit>(*d, "ed_cpf")->setText(QStringLiteral("61728394031"));
    QTest::keyClick(ctl<ui::Memo>(*d, "mm_hd"), Qt::Key_F2);
    const QMap<QString, QString> rc = vistos.value(QStringLiteral("frmreceita"));
    EXPECT_EQ(rc.value(QStringLiteral("memo")), QStringLiteral("LOSARTANA 50MG"));
    EXPECT_EQ(rc.value(QStringLiteral("lb_reg")), QStringLiteral("4"));
    EXPECT_EQ(rc.value(QStringLiteral("ed_pac")), QStringLiteral("000005"));
    EXPECT_EQ(rc.value(QStringLiteral("ed_cpf")), QStringLiteral("61728394031"));
    EXPECT_EQ(rc.value(QStringLiteral("ed_rg")), QStringLiteral("456789012"));
    EXPECT_EQ(rc.value(QStringLiteral("ed_data")), ctl<QLabel>(*d, "lb_data")->text());
    EXPECT_EQ(rc.value(QStringLiteral("ed_hora")), QStringLiteral("09:30"));
    EXPECT_EQ(rc.value(QStringLiteral("ed_nome")), ctl<ui::Edit>(*d, "lb_nome")->text());
    EXPECT_EQ(rc.value(QStringLiteral("ed_medico")), QStringLiteral("Dr(a). DRA. ANA SOUZA"));
    EXPECT_EQ(rc.value(QStringLiteral("ed_carimbo")), QStringLiteral("DRA. ANA SOUZA\nCRM 12345-SP"));
    // The address is joined with spaces from street, district, city, state and postcode.
    EXPECT_EQ(rc.value(QStringLiteral("ed_endereco")),
              QStringLiteral("RUA DAS PALMEIRAS, 12 JARDIM NOVA EUROPA CAMPINAS SP 13040001"));
    // The past prescription is offered once.
    EXPECT_TRUE(ctl<QPlainTextEdit>(*d, "ed_receita")->toPlainText().isEmpty());

    // The printouts and forms of later work are there but do nothing yet.
    for (QPushButton* b :
         {ctl<QPushButton>(*d, "BitBtn6"), ctl<QPushButton>(*d, "BitBtn7"), ctl<QPushButton>(*d, "BitBtn8"),
          ctl<QPushButton>(*d, "BitBtn9"), ctl<QPushButton>(*d, "BitBtn18")})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(d->isVisible());
}

TEST_F(Evolucao, F4PrintsTheExamRequestOnPrescriptionPaper)
{
    const QString arquivo = ws.path(QStringLiteral("requisicao.pdf"));
    // Printing for this user goes to the file, which is then read back as PDF.
    testing_support::printToFile(user, arquivo);
    auto d = abre(4);
    ctl<ui::Memo>(*d, "mm_exc")->setPlainText(QStringLiteral("HEMOGRAMA COMPLETO\nGLICEMIA DE JEJUM"));
    // F4 pressed from a section; the session is left with orientation "R".
    QTest::keyClick(ctl<ui::Memo>(*d, "mm_qp"), Qt::Key_F4);
    EXPECT_EQ(sessao().orientacao, QStringLiteral("R"));
    const pdftest::Pdf pdf(arquivo);
    const QString t = pdf.text(0);
    for (const QString& s : {QStringLiteral("REQUISIÇÃO DE EXAMES"), QStringLiteral("HEMOGRAMA COMPLETO"),
                             QStringLiteral("GLICEMIA DE JEJUM"), ctl<QLabel>(*d, "lb_nomepac")->text()})
        EXPECT_TRUE(t.contains(s)) << s.toStdString();
    // The page is taller than wide.
    EXPECT_LT(pdf.size(0).width(), pdf.size(0).height()) << "portrait prescription paper";

    // The client whose request has a layout of its own prints it on the text device.
    sessao().emprazao = QStringLiteral("MQRT HOSPITAL");
    auto m = abre(4);
    EXPECT_TRUE(ctl<QPushButton>(*m, "btf4")->isEnabled());
}

TEST_F(Evolucao, F7PrintsTheVisitAsOnScreen)
{
    const QString arquivo = ws.path(QStringLiteral("atendimento.pdf"));
    testing_support::printToFile(user, arquivo);
    auto d = abre(4);
    ctl<ui::Memo>(*d, "mm_qp")->setPlainText(QStringLiteral("DOR NO PEITO"));
    ctl<ui::Memo>(*d, "mm_hd")->setPlainText(QStringLiteral("INICIO HA DUAS HORAS\n\nSEM IRRADIACAO"));
    ctl<ui::Memo>(*d, "mm_dt")->setPlainText(QStringLiteral("OBSERVACAO"));
    digita(ctl<ui::Edit>(*d, "ed_diag1"), QStringLiteral("I10"));
    QTest::keyClick(ctl<ui::Memo>(*d, "mm_qp"), Qt::Key_F7);
    // F7 leaves "hml" in retcodigo and orientation "P" in the session.
    EXPECT_EQ(sessao().retcodigo, QStringLiteral("hml"));
    EXPECT_EQ(sessao().orientacao, QStringLiteral("P"));
    const pdftest::Pdf pdf(arquivo);
    const QString t = pdf.text(0);
    // The page is wider than tall.
    EXPECT_GT(pdf.size(0).width(), pdf.size(0).height());
    for (const QString& s :
         {QStringLiteral("CLINICA TESTE"), QStringLiteral("ATENDIMENTO CLÍNICO"),
          QStringLiteral("MÉDICO: DRA. ANA SOUZA"), QStringLiteral("CID 10: I10 HIPERTENSAO ESSENCIAL"),
          QStringLiteral("QUEIXA PRINCIPAL"), QStringLiteral("DOR NO PEITO"), QStringLiteral("H. D. ATUAL"),
          QStringLiteral("SEM IRRADIACAO"), QStringLiteral("DIAGNÓSTICO E TRATAMENTO"), QStringLiteral("por MED")})
        EXPECT_TRUE(t.contains(s)) << s.toStdString();
    // The exam sections and the procedure line, left empty in this test, do not appear in the
    // printout.
    for (const QString& s :
         {QStringLiteral("EXAME GERAL"), QStringLiteral("EXAME FÍSICO"), QStringLiteral("Proced...")})
        EXPECT_FALSE(t.contains(s)) << s.toStdString();
    // The header comes before the body, the sections in the printed order.
    EXPECT_LT(t.indexOf(QStringLiteral("ATENDIMENTO")), t.indexOf(QStringLiteral("Data.....")));
    EXPECT_LT(t.indexOf(QStringLiteral("QUEIXA PRINCIPAL")), t.indexOf(QStringLiteral("H. D. ATUAL")));
    EXPECT_LT(t.indexOf(QStringLiteral("H. D. ATUAL")), t.indexOf(QStringLiteral("DIAGNÓSTICO E TRATAMENTO")));
    EXPECT_TRUE(d->isVisible());
}

// "F4 (A4)" prints the complementary-exam section on the A4 prescription layout, the physician as
// "Dr(a). " and the name, the address joined from the personal data; DUNAR sends its own layout to
// the printer.
TEST_F(Evolucao, F4A4PrintsTheExamSectionOnTheA4Layout)
{
    auto d = abre(4);
    // With no layout registered the button is disabled; the editor is opened again after
    // registering, since the check happens at opening.
    EXPECT_FALSE(ctl<QPushButton>(*d, "BitBtn8")->isEnabled()) << "no layouts in the program";
    registralayoutsreceita();
    d = abre(4);
    ctl<ui::Memo>(*d, "mm_exc")->setPlainText(QStringLiteral("HEMOGRAMA COMPLETO\nGLICEMIA DE JEJUM"));
    QHash<QString, QString> campos;
    // Keeps the A4 layout's fields, to compare them with the editor's controls.
    user.onDialog[QStringLiteral("Tfrmreceitaa4")] = [&](QDialog& j) {
        campos = qobject_cast<Tfrmlayoutreceita*>(&j)->campos();
        return int(QDialog::Accepted);
    };
    QPushButton* b = ctl<QPushButton>(*d, "BitBtn8");
    ASSERT_TRUE(b->isEnabled());
    b->click();
    EXPECT_EQ(campos.value(QStringLiteral("rc_texto")), QStringLiteral("HEMOGRAMA COMPLETO\nGLICEMIA DE JEJUM"));
    EXPECT_EQ(campos.value(QStringLiteral("rc_medico")),
              QStringLiteral("Dr(a). ") + ctl<QLineEdit>(*d, "ed_nomemedico")->text());
    EXPECT_EQ(campos.value(QStringLiteral("rc_paciente")), ctl<QLabel>(*d, "lb_nomepac")->text());
    QStringList endereco;
    for (const char* c : {"ed_end", "ed_bairro", "ed_cidade", "ed_uf", "ed_cep"})
        endereco << ctl<ui::Edit>(*d, c)->text();
    EXPECT_FALSE(endereco.join(QString()).isEmpty());
    EXPECT_EQ(campos.value(QStringLiteral("rc_enderecopac")), endereco.join(QLatin1Char(' ')));
    // The date line comes from linhadatareceita.
    EXPECT_EQ(campos.value(QStringLiteral("rc_data")), linhadatareceita());

    // DUNAR: straight to the printer, nothing previewed (this machine tells the user it has none).
    sessao().emprazao = QStringLiteral("DUNAR");
    user.dialogsShown.clear();
    user.messages.clear();
    b->click();
    EXPECT_FALSE(user.dialogsShown.contains(QStringLiteral("Tfrmreceitaa4dunar")));
    // The missing-printer message is expected only on a machine with no printer.
    if (!print::hasPrinter())
        EXPECT_TRUE(user.messages.contains(print::noPrinterMessage()));
    // Undoes the registrations made by registralayoutsreceita.
    for (const QString& c : layoutreceita::classes())
        desregistrajanela(c);
}
