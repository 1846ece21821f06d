// Rescheduling from the desk: an urgency moved to another physician, an attended visit, a visit of a
// remittance batch or received by the cashier; and a confirmation that fails keeps what was typed.
#include "balcao.h"
#include "frontdesk/confcons.h"
#include "frontdesk/remarcons.h"
#include "platform/ui/codefield.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"

#include <QTest>

using namespace recepcao_teste;

namespace {

// Fixture over Balcao: urgencia builds one urgency visit with its account rows and returns the
// desk with that visit selected, and medicos runs one of the count queries below for a single
// physician code.
class RemarcaBalcao : public Balcao {
protected:
    // A desk with an urgency of account 000777 (two fees, a second line) selected.
    std::unique_ptr<Tfrmagendaconsulta> urgencia()
    {
        // Visit 900601 of patient 000003 on the test day; cr U makes it an urgency, insurer 04,
        // and cdatend 000777 ties it to the account rows inserted below.
        NovaVisita u{900601, QStringLiteral("000003"), dia};
        u.cr = QStringLiteral("U");
        u.conv = QStringLiteral("04");
        u.cdatend = QStringLiteral("000777");
        inserevisita(u);
        executa(QStringLiteral("insert into cdcontapc (ctpc_cdatend, ctpc_mat, ctpc_medico) values ('000777', '000003', '0001')"));
        executa(QStringLiteral("insert into cdmvfinc (mv_cdatend, mv_mat, mv_medico, mv_qtde, mv_valor) values "
                               "('000777', '000003', '0001', 1, 10)"));
        executa(QStringLiteral("insert into cdmvfinc (mv_cdatend, mv_mat, mv_medico, mv_qtde, mv_valor) values "
                               "('000777', '000003', '0001', 2, 5)"));
        executa(QStringLiteral("insert into cdmvmex (mex_registro, mex_mat, mex_exame, mex_cr, mex_medico, mex_cdatend) "
                               "values (900602, '000003', '0003', 'E', '0001', '000777')"));
        auto d = balcao(QStringLiteral("0001"), dia);
        escolhe(*d, 900601);
        // For an urgency the rescheduling window must offer neither a new kind nor a new date,
        // only a new physician: 2 is typed and btgravar saves, and the tests later expect it
        // stored as 0002.
        user.onDialog[QStringLiteral("frmremarcarconsulta")] = [](QDialog& j) {
            auto& r = dynamic_cast<Tfrmremarcarconsulta&>(j);
            EXPECT_FALSE(child<ui::Edit>(r, QStringLiteral("ed_crnovo"))->isEnabled());
            EXPECT_FALSE(child<ui::DateField>(r, QStringLiteral("ed_novadata"))->isEnabled());
            child<ui::CodeField>(r, QStringLiteral("ed_novomedico"))->setText(QStringLiteral("2"));
            // setText alone does not run the field's exit handling, so exited is emitted by hand,
            // as leaving the field would.
            emit child<ui::CodeField>(r, QStringLiteral("ed_novomedico"))->exited();
            child<QPushButton>(r, QStringLiteral("btgravar"))->click();
            // The window's result is handed back to the desk as the dialog's return code.
            return r.result();
        };
        // The handler is only registered here; it runs when a test calls btremarcarClick.
        return d;
    }
    // Binds :m to the physician code and returns the single count of one of the three queries.
    int medicos(const char* sql, const char* medico)
    {
        return conta(QString::fromLatin1(sql), {{QStringLiteral("m"), QString::fromLatin1(medico)}});
    }
};

// The three counts a move must carry over together: header, financial lines and exam lines of
// account 000777 for the physician bound to :m.
const char* const kConta = "select count(*) from cdcontapc where ctpc_cdatend = '000777' and ctpc_medico = :m";
const char* const kFinc = "select count(*) from cdmvfinc where mv_cdatend = '000777' and mv_medico = :m";
const char* const kLinhas = "select count(*) from cdmvmex where mex_cdatend = '000777' and mex_medico = :m";

}  // namespace

TEST_F(RemarcaBalcao, AnUrgencyMovesToAnotherPhysicianOnlyWhenConfirmed)
{
    auto d = urgencia();
    const QString pergunta = QStringLiteral("Esta conta Ambulatorial será do médico informado, Deseja Continuar ?");
    // answers is consumed by the questions in order; false declines the continue question, so
    // every count stays on 0001 and no ACERTO CONSULTA audit row is written.
    user.answers = {false};
    d->btremarcarClick();
    EXPECT_EQ(user.questions, QStringList{pergunta});
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Consulta não atualizada !")});
    EXPECT_EQ(medicos(kConta, "0001"), 1);
    EXPECT_EQ(medicos(kFinc, "0001"), 2);
    EXPECT_EQ(medicos(kLinhas, "0001"), 2);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cAdaudit where aud_tipo = 'ACERTO CONSULTA'")), 0);

    user.messages.clear();
    user.answers = {true};
    // The visit is selected again so the second click acts on 900601.
    escolhe(*d, 900601);
    d->btremarcarClick();
    // Accepted, all three counts move from 0001 to 0002 together (1, 2 and 2), the visit keeps
    // kind U and exactly one audit row records the change.
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Atualização realizada com sucesso !")});
    EXPECT_EQ(medicos(kConta, "0002"), 1);
    EXPECT_EQ(medicos(kFinc, "0002"), 2);
    EXPECT_EQ(medicos(kLinhas, "0002"), 2);
    EXPECT_EQ(visita(900601).value(QStringLiteral("hp_medico")).toString(), QStringLiteral("0002"));
    EXPECT_EQ(visita(900601).value(QStringLiteral("hp_cr")).toString(), QStringLiteral("U"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cAdaudit where aud_tipo = 'ACERTO CONSULTA'")), 1);
    // The visit left this physician's day.
    EXPECT_EQ(child<QLabel>(*d, QStringLiteral("lb_qtdeconsulta"))->text(), QStringLiteral("000"));
}

TEST_F(RemarcaBalcao, AnUrgencySaveThatFailsWritesNothingAndCloses)
{
    auto d = urgencia();
    // The audit insert is made to fail; every count and the visit's physician are then expected to
    // stay on 0001, so no partial move is left behind.
    falhaem(QStringLiteral("cAdaudit"));
    user.answers = {true};
    d->btremarcarClick();
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Atualização NÃO realizada !")});
    EXPECT_EQ(medicos(kConta, "0001"), 1);
    EXPECT_EQ(medicos(kFinc, "0001"), 2);
    EXPECT_EQ(medicos(kLinhas, "0001"), 2);
    EXPECT_EQ(visita(900601).value(QStringLiteral("hp_medico")).toString(), QStringLiteral("0001"));
}

TEST_F(RemarcaBalcao, AnAttendedVisitIsChangedOrCancelledByAnAdministratorOnly)
{
    NovaVisita v{900611, QStringLiteral("000003"), dia};
    // Status 4 is the attended visit; an ordinary user gets the refusal and no window, and the
    // visit remains.
    v.status = QStringLiteral("4");
    inserevisita(v);
    auto d = balcao(QStringLiteral("0001"), dia);
    escolhe(*d, 900611);
    d->btremarcarClick();
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Consulta já atendida pelo médico, impossível atualizar ")});
    EXPECT_TRUE(user.dialogsShown.isEmpty());
    EXPECT_FALSE(visita(900611).isEmpty());

    // As administrator (usadm S) the same message still appears, but the window opens with
    // atendida set and its cancel deletes the visit and writes one CONS EXC JA ATEND audit row.
    sessao().usadm = QStringLiteral("S");
    user.messages.clear();
    bool atendida = false;
    user.answers = {true};
    user.onDialog[QStringLiteral("frmremarcarconsulta")] = [&atendida](QDialog& j) {
        auto& r = dynamic_cast<Tfrmremarcarconsulta&>(j);
        atendida = r.atendida;
        child<QPushButton>(r, QStringLiteral("btcancelar"))->click();
        return r.result();
    };
    d->btremarcarClick();
    EXPECT_TRUE(atendida);
    EXPECT_EQ(user.messages, (QStringList{QStringLiteral("Consulta já atendida pelo médico, impossível atualizar "),
                                          QStringLiteral("Cancelamento da consulta realizada com sucesso !")}));
    EXPECT_TRUE(visita(900611).isEmpty());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cAdaudit where aud_tipo = 'CONS EXC JA ATEND'")), 1);
}

TEST_F(RemarcaBalcao, ARemittanceStopsAUserAndAClosedOneBlocksAnAdministrator)
{
    inserevisita(NovaVisita{900621, QStringLiteral("000003"), dia});
    // Batch 1 on the visit's line; the cancel test shows batch 1 blocking and batch 2 not, so this
    // is the closed case.
    executa(QStringLiteral("update cdmvmex set mex_remessa = '1' where mex_registro = 900621"));
    auto d = balcao(QStringLiteral("0001"), dia);
    escolhe(*d, 900621);
    d->btremarcarClick();
    ASSERT_EQ(user.messages.size(), 1);
    // Only the start of the batch notice is checked; the rest of its text is not.
    EXPECT_TRUE(user.messages[0].startsWith(QStringLiteral(">>>>   PERTENCE A REMESSA   <<<<<<")));
    EXPECT_TRUE(user.dialogsShown.isEmpty());
    sessao().usadm = QStringLiteral("S");
    user.messages.clear();
    // An administrator gets past the notice but is stopped by the closed batch, again with no
    // window shown.
    d->btremarcarClick();
    EXPECT_EQ(user.messages.last(), QStringLiteral("CONSULTA BLOQUEADA, CONTATE ADMINISTRADOR"));
    EXPECT_TRUE(user.dialogsShown.isEmpty());
    // "Acerto " tells and still opens, without the cancel.
    executa(QStringLiteral("update cdmvmex set mex_caixa = '000042' where mex_registro = 900621"));
    user.messages.clear();
    bool cancelavel = true;
    // Records whether btcancelar is visible; a visit received by cashier 000042 must open without
    // it.
    user.onDialog[QStringLiteral("frmremarcarconsulta")] = [&cancelavel](QDialog& j) {
        cancelavel = !child<QPushButton>(j, QStringLiteral("btcancelar"))->isHidden();
        return int(QDialog::Rejected);
    };
    // BitBtn14 is the Acerto path: for an administrator it shows the batch notice, the block and
    // the cashier number, then still opens the window; mid(1) skips the notice.
    d->BitBtn14Click();
    EXPECT_EQ(user.messages.mid(1), (QStringList{QStringLiteral("CONSULTA BLOQUEADA, CONTATE ADMINISTRADOR"),
                                                 QStringLiteral("Consulta já recebida pelo caixa: 000042")}));
    EXPECT_EQ(user.dialogsShown, QStringList{QStringLiteral("frmremarcarconsulta")});
    EXPECT_FALSE(cancelavel);
    // Back to an ordinary user, the same button only refuses.
    sessao().usadm = QStringLiteral("N");
    user.messages.clear();
    d->BitBtn14Click();
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Acerto somente como administrador")});
}

TEST_F(RemarcaBalcao, ACancelWithARemittanceTypedShowsTheBatchAndCancelsNothing)
{
    inserevisita(NovaVisita{900631, QStringLiteral("000003"), dia});
    auto d = balcao(QStringLiteral("0001"), dia);
    const QString bloqueada = QStringLiteral("CONSULTA BLOQUEADA, CONTATE ADMINISTRADOR");
    const struct {
        const char* remessa;
        bool mostra;    // the batch is shown
        bool bloqueia;  // and, closed, it blocks
    } casos[] = {{"1", true, true}, {"2", true, false}, {"99", false, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.remessa);
        user.messages.clear();
        escolhe(*d, 900631);
        bool aberta = false;
        user.onDialog[QStringLiteral("frmremarcarconsulta")] = [&](QDialog& j) {
            auto& r = dynamic_cast<Tfrmremarcarconsulta&>(j);
            // The batch is typed in the window and cancel is clicked with a real mouse event; the
            // window must stay open with result 0.
            testing_support::typeInPlace(child<ui::Edit>(r, QStringLiteral("ed_remessa")),
                                         QString::fromLatin1(c.remessa));
            QTest::mouseClick(child<QPushButton>(r, QStringLiteral("btcancelar")), Qt::LeftButton);
            aberta = r.isVisible() && r.result() == 0;
            return int(QDialog::Rejected);
        };
        d->btremarcarClick();
        EXPECT_TRUE(aberta);
        QStringList esperadas;
        if (c.bloqueia)
            esperadas << bloqueada;
        // Expected size is the block message if any plus one for the notice: 2 for batch 1, 1 for
        // batch 2, 0 for 99.
        ASSERT_EQ(user.messages.size(), esperadas.size() + (c.mostra ? 1 : 0)) << user.messages.join('|').toStdString();
        if (c.mostra)
            EXPECT_TRUE(user.messages.first().startsWith(QStringLiteral(">>>>   PERTENCE A REMESSA   <<<<<<")));
        EXPECT_EQ(user.messages.mid(c.mostra ? 1 : 0), esperadas);
        EXPECT_TRUE(user.questions.isEmpty());
        EXPECT_FALSE(visita(900631).isEmpty());
        EXPECT_FALSE(linhafat(900631).isEmpty());
    }
}

TEST_F(RemarcaBalcao, AnInsurerLeftEmptyBecomesZeroZero)
{
    // Insurer 00 must exist so that the emptied field, once left, is named SEM CONVENIO.
    executa(QStringLiteral("insert into cdconv (cv_codigo, cv_nome, cv_valor) values ('00', 'SEM CONVENIO', 0)"));
    inserevisita(NovaVisita{900661, QStringLiteral("000003"), dia});
    auto d = balcao(QStringLiteral("0001"), dia);
    escolhe(*d, 900661);
    QString campo, nome, naosaiu;
    user.onDialog[QStringLiteral("frmremarcarconsulta")] = [&](QDialog& j) {
        auto& r = dynamic_cast<Tfrmremarcarconsulta&>(j);
        auto* conv = child<ui::CodeField>(r, QStringLiteral("ed_novoconv"));
        // Emptied without leaving it, a save still asks for the insurer.
        testing_support::typeInPlace(conv, QString());
        child<ui::Edit>(r, QStringLiteral("ed_obs"))->setText(QStringLiteral("SEM CONVENIO"));
        child<QPushButton>(r, QStringLiteral("btgravar"))->click();
        // Kept here because later messages are appended to the same list.
        naosaiu = user.messages.value(0);
        // Left empty, it holds "00" and the insurer's name.
        QTest::keyClick(conv, Qt::Key_Tab);
        campo = conv->text();
        nome = child<QLabel>(r, QStringLiteral("lb_novoconv"))->text();
        QTest::mouseClick(child<QPushButton>(r, QStringLiteral("btgravar")), Qt::LeftButton);
        return r.result();
    };
    d->btremarcarClick();
    EXPECT_EQ(naosaiu, QStringLiteral("Deverá informar o Convênio !"));
    EXPECT_EQ(campo, QStringLiteral("00"));
    EXPECT_EQ(nome, QStringLiteral("SEM CONVENIO"));
    EXPECT_EQ(user.messages.last(), QStringLiteral("Atualização realizada com sucesso !"));
    // The save writes 00 both to the visit and to its billing line.
    EXPECT_EQ(visita(900661).value(QStringLiteral("hp_conv")).toString(), QStringLiteral("00"));
    EXPECT_EQ(linhafat(900661).value(QStringLiteral("mex_conv")).toString(), QStringLiteral("00"));
}

TEST_F(RemarcaBalcao, AConfirmationThatFailsKeepsTheWindowAndItsValues)
{
    NovaVisita v{900641, QStringLiteral("000003"), dia};
    v.cr = QStringLiteral("A");
    inserevisita(v);
    const QVariantMap antes = visita(900641);
    // Only updates of cdmvmex fail, so the confirmation's save fails after the window has taken
    // the values.
    falhaem(QStringLiteral("cdmvmex"), QStringLiteral("update"));
    auto d = balcao(QStringLiteral("0001"), dia);
    escolhe(*d, 900641);
    user.onDialog[QStringLiteral("frmconfirmaconsulta")] = [](QDialog& j) {
        auto& c = dynamic_cast<Tfrmconfirmaconsulta&>(j);
        child<ui::Edit>(c, QStringLiteral("ed_conv"))->setText(QStringLiteral("2"));
        emit child<ui::Edit>(c, QStringLiteral("ed_conv"))->exited();
        child<ui::Edit>(c, QStringLiteral("ed_desc"))->setText(QStringLiteral("CHEGOU"));
        child<QPushButton>(c, QStringLiteral("btgravar"))->click();
        // Result 0 means the window stays open; the description and the insurer, typed as 2 and
        // shown zero-filled as 02, remain for another try.
        EXPECT_EQ(c.result(), 0);
        EXPECT_EQ(child<ui::Edit>(c, QStringLiteral("ed_desc"))->text(), QStringLiteral("CHEGOU"));
        EXPECT_EQ(child<ui::Edit>(c, QStringLiteral("ed_conv"))->text(), QStringLiteral("02"));
        return c.result();
    };
    d->btcadconsultaClick();
    EXPECT_EQ(user.messages.last(), QStringLiteral("Atualização não Realizada !"));
    // The whole visit row equals its snapshot taken before the desk opened, so nothing partial was
    // written.
    EXPECT_EQ(visita(900641), antes);
}

TEST_F(RemarcaBalcao, AConfirmationOfAnUrgencyRowIsRefusedAndSavesNothing)
{
    NovaVisita v{900651, QStringLiteral("000003"), dia};
    v.cr = QStringLiteral("U");
    inserevisita(v);
    auto d = balcao(QStringLiteral("0001"), dia);
    escolhe(*d, 900651);
    // The desk opens the confirmation for a booked-only selection; here the list's current row is an
    // urgency, as when the cursor moved after the choice.
    child<ui::Edit>(*d, QStringLiteral("ed_cr"))->setText(QStringLiteral("A"));
    user.onDialog[QStringLiteral("frmconfirmaconsulta")] = [](QDialog& j) {
        auto& c = dynamic_cast<Tfrmconfirmaconsulta&>(j);
        child<ui::Edit>(c, QStringLiteral("ed_conv"))->setText(QStringLiteral("02"));
        child<QPushButton>(c, QStringLiteral("btgravar"))->click();
        return c.result();
    };
    d->btcadconsultaClick();
    ASSERT_FALSE(user.messages.isEmpty());
    EXPECT_EQ(user.messages.first(), QStringLiteral("Consulta de Urgência, impossível Alterar !"));
    EXPECT_EQ(user.messages.last(), QStringLiteral("Atualização não Realizada !"));
    // The visit stays an urgency.
    EXPECT_EQ(visita(900651).value(QStringLiteral("hp_cr")).toString(), QStringLiteral("U"));
}
