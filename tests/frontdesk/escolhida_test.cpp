// The desk's buttons act on the visit chosen by a double-click, never on another patient's row under
// the cursor; and the visit windows save only values their fields would take, whatever key saved.
#include "balcao.h"
#include "frontdesk/confcons.h"
#include "frontdesk/consagendada.h"
#include "frontdesk/regras/acoes.h"
#include "frontdesk/remarcons.h"
#include "platform/text/dates.h"
#include "platform/ui/codefield.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"

#include <QLineEdit>
#include <QPlainTextEdit>

using namespace recepcao_teste;

namespace {

// Patient 000003's booked visit chosen by a double-click, then a click on patient 000004's booked
// visit: the cursor is on the other patient's row.
class EscolhaBalcao : public Balcao {
protected:
    // Register numbers of the two bookings; being distinct, every check below can tell the chosen
    // visit's rows from the other patient's.
    static constexpr int kEscolhida = 970001;
    static constexpr int kOutra = 970002;
    // Books both visits on the same day with the same cr, chooses the first and only then selects
    // the second, so the desk comes back with the choice on kEscolhida and the cursor on kOutra's
    // row; cr defaults to "A".
    std::unique_ptr<Tfrmagendaconsulta> escolhaeoutra(const char* cr = "A")
    {
        NovaVisita a{kEscolhida, QStringLiteral("000003"), dia};
        a.cr = QString::fromLatin1(cr);
        inserevisita(a);
        NovaVisita b{kOutra, QStringLiteral("000004"), dia};
        b.cr = QString::fromLatin1(cr);
        // The second visit takes its own time and insurer code, while the first keeps whatever
        // NovaVisita holds by default.
        b.hora = QStringLiteral("11:00");
        b.conv = QStringLiteral("03");
        inserevisita(b);
        // The desk is opened for "0001" on dia only after both rows exist, so its list already
        // holds them.
        auto d = balcao(QStringLiteral("0001"), dia);
        // The order matters: choosing first and selecting after is what leaves choice and cursor
        // on different rows.
        escolhe(*d, kEscolhida);
        d->lista()->selecionalinha(linhade(*d, kOutra));
        return d;
    }
};

}  // namespace

TEST_F(EscolhaBalcao, TheConfirmationConfirmsTheChosenVisitWhereverTheCursorIs)
{
    auto d = escolhaeoutra();
    // Both of the other patient's rows are snapshotted whole before the confirmation, so any
    // column written to them shows up in the comparison.
    const QVariantMap outra = visita(kOutra), linhaoutra = linhafat(kOutra);
    // Emitting exited runs the insurer field's exit code as leaving it would, before the save; the
    // handler returns the dialog's result to the desk.
    user.onDialog[QStringLiteral("frmconfirmaconsulta")] = [](QDialog& j) {
        child<ui::Edit>(j, QStringLiteral("ed_conv"))->setText(QStringLiteral("02"));
        emit child<ui::Edit>(j, QStringLiteral("ed_conv"))->exited();
        child<QPushButton>(j, QStringLiteral("btgravar"))->click();
        return j.result();
    };
    d->btcadconsultaClick();
    EXPECT_EQ(visita(kOutra), outra);
    EXPECT_EQ(linhafat(kOutra), linhaoutra);
    // Confirmed: a consultation or, inside the insurer's return period, a return.
    EXPECT_NE(visita(kEscolhida).value(QStringLiteral("hp_cr")).toString(), QStringLiteral("A"));
    EXPECT_NE(linhafat(kEscolhida).value(QStringLiteral("mex_cr")).toString(), QStringLiteral("A"));
}

TEST_F(EscolhaBalcao, TheRescheduleMovesOrCancelsTheChosenVisitOnly)
{
    // Booked as "C", so the reschedule window opens on a confirmed visit.
    auto d = escolhaeoutra("C");
    const QVariantMap outra = visita(kOutra);
    user.onDialog[QStringLiteral("frmremarcarconsulta")] = [](QDialog& j) {
        // The window must be filled from the chosen visit's register, not from the row under the
        // cursor.
        EXPECT_EQ(child<ui::Edit>(j, QStringLiteral("ed_registro"))->text(), QString::number(kEscolhida));
        child<ui::TimeField>(j, QStringLiteral("ed_novahora"))->setText(QStringLiteral("16:40"));
        child<QPushButton>(j, QStringLiteral("btgravar"))->click();
        return j.result();
    };
    d->btremarcarClick();
    EXPECT_EQ(visita(kEscolhida).value(QStringLiteral("hp_hora")).toString(), QStringLiteral("16:40"));
    EXPECT_EQ(visita(kOutra), outra);

    // Chosen again (the move changed it), the cursor again on the other patient: the cancel.
    escolhe(*d, kEscolhida);
    // The cursor goes back to the other patient so the cancel is tested under the same split as
    // the move.
    d->lista()->selecionalinha(linhade(*d, kOutra));
    // Old messages are cleared so the check below sees only the cancel's message; the single true
    // answers the cancel's yes/no question.
    user.messages.clear();
    user.answers = {true};
    user.onDialog[QStringLiteral("frmremarcarconsulta")] = [](QDialog& j) {
        child<QPushButton>(j, QStringLiteral("btcancelar"))->click();
        return j.result();
    };
    d->btremarcarClick();
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Cancelamento da consulta realizada com sucesso !")});
    EXPECT_TRUE(visita(kEscolhida).isEmpty());
    EXPECT_EQ(visita(kOutra), outra);
    // Exactly one deletion audit row must name patient 000003 at the start of aud_acao, so the
    // audit records the chosen patient.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cAdaudit where aud_tipo = 'CONSULTA EXC' and aud_acao "
                                   "starting with 'pac: 000003'")),
              1);
}

TEST_F(EscolhaBalcao, TheQueueToggleNeverWritesAVisitOtherThanTheChosenOne)
{
    auto d = escolhaeoutra("C");
    // With the cursor off the chosen row the toggle refuses, and neither status moves from "2".
    d->BitBtn12Click();
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Selecione a Consulta !")});
    EXPECT_EQ(visita(kOutra).value(QStringLiteral("hp_status_atend")).toString(), QStringLiteral("2"));
    EXPECT_EQ(visita(kEscolhida).value(QStringLiteral("hp_status_atend")).toString(), QStringLiteral("2"));
    // On the chosen row: next, then waiting again, the desk's own write taken as the new choice.
    d->lista()->selecionalinha(linhade(*d, kEscolhida));
    d->BitBtn12Click();
    EXPECT_EQ(visita(kEscolhida).value(QStringLiteral("hp_status_atend")).toString(), QStringLiteral("3"));
    d->BitBtn12Click();
    EXPECT_EQ(visita(kEscolhida).value(QStringLiteral("hp_status_atend")).toString(), QStringLiteral("2"));
    // After the two toggles on the chosen visit, the other patient's status is still untouched.
    EXPECT_EQ(visita(kOutra).value(QStringLiteral("hp_status_atend")).toString(), QStringLiteral("2"));
}

TEST_F(EscolhaBalcao, AnotherPatientFromTheRegistryLeavesNoVisitToConvert)
{
    // The registry window is replaced by one named cadastroescolha, whose handler puts 000004 in
    // sessao().retcodigo and accepts.
    substitui(QStringLiteral("Tfrmcadpaciente"), QStringLiteral("cadastroescolha"));
    user.onDialog[QStringLiteral("cadastroescolha")] = [](QDialog&) {
        sessao().retcodigo = QStringLiteral("000004");
        return int(QDialog::Accepted);
    };
    auto d = escolhaeoutra("C");
    d->btincpacClick();
    // Picking another patient must empty the register and cr fields, so the desk keeps nothing
    // linked to the chosen visit.
    EXPECT_EQ(child<ui::Edit>(*d, QStringLiteral("ed_mat"))->text(), QStringLiteral("000004"));
    EXPECT_TRUE(child<ui::Edit>(*d, QStringLiteral("ed_registro"))->text().isEmpty());
    EXPECT_TRUE(child<ui::Edit>(*d, QStringLiteral("ed_cr"))->text().isEmpty());
    // Accounts are counted before the conversion so the check after can show that none was added.
    const int contas = conta(QStringLiteral("select count(*) from cdcontapc"));
    user.answers = {true};
    // Even with the question answered yes, the conversion finds no visit: it reports the account
    // as not registered, and the chosen visit keeps "C".
    d->btctClick();
    EXPECT_EQ(user.messages.last(), QStringLiteral("Conta não cadastrada, Tente novamente !"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cdcontapc")), contas);
    EXPECT_EQ(visita(kEscolhida).value(QStringLiteral("hp_cr")).toString(), QStringLiteral("C"));
}

TEST_F(EscolhaBalcao, ThePatientHistoryNamesTheChosenPatient)
{
    // Tfrmhistorico is built as a bare QDialog named historicoescolha with the two line edits, so
    // the handler can read what the desk filled in.
    registrajanela(QStringLiteral("Tfrmhistorico"), [] {
        auto j = std::make_unique<QDialog>();
        j->setObjectName(QStringLiteral("historicoescolha"));
        (new QLineEdit(j.get()))->setObjectName(QStringLiteral("ed_nome"));
        (new QLineEdit(j.get()))->setObjectName(QStringLiteral("ed_mat"));
        return j;
    });
    QString mat, nome;
    // mat and nome are captured by reference to carry the fields' texts out; rejecting closes the
    // window without further effect.
    user.onDialog[QStringLiteral("historicoescolha")] = [&](QDialog& j) {
        mat = child<QLineEdit>(j, QStringLiteral("ed_mat"))->text();
        nome = child<QLineEdit>(j, QStringLiteral("ed_nome"))->text();
        return int(QDialog::Rejected);
    };
    auto d = escolhaeoutra("C");
    d->BitBtn9Click();
    EXPECT_EQ(mat, QStringLiteral("000003"));
    // The name is compared with the database's own value for 000003 rather than with a literal.
    EXPECT_EQ(nome, valor(QStringLiteral("select pc_nome from cdpac where pc_mat = '000003'")).toString());
}

TEST_F(EscolhaBalcao, TheVisitWindowsRefuseWhatTheirFieldsRefuseWhateverKeySaves)
{
    auto d = escolhaeoutra("A");
    // The chosen visit's row before any attempt; every refused save must leave it exactly so.
    const QVariantMap antes = visita(kEscolhida);
    // The confirmation: a time typed and saved without leaving it.
    user.onDialog[QStringLiteral("frmconfirmaconsulta")] = [](QDialog& j) {
        child<ui::Edit>(j, QStringLiteral("ed_conv"))->setText(QStringLiteral("02"));
        emit child<ui::Edit>(j, QStringLiteral("ed_conv"))->exited();
        child<ui::TimeField>(j, QStringLiteral("ed_hora"))->setText(QStringLiteral("25:61"));
        child<QPushButton>(j, QStringLiteral("btgravar"))->click();
        // A refused save keeps the window open, so the handler can still read its state.
        EXPECT_TRUE(j.isVisible());
        return j.result();
    };
    d->btcadconsultaClick();
    EXPECT_EQ(user.messages.last(), QStringLiteral("Hora Inválida !"));
    EXPECT_EQ(visita(kEscolhida), antes);

    // The reschedule: an impossible date, then an impossible time.
    for (const auto& [campo, texto, mensagem] : {std::tuple{"ed_novadata", "31/02/2030", "Data Inválida !"},
                                                 std::tuple{"ed_novahora", "25:61", "Hora Inválida !"}}) {
        // Each round chooses the visit again and clears messages, so each round's checks see only
        // their own message.
        escolhe(*d, kEscolhida);
        user.messages.clear();
        // c and t copy the loop's bindings into the lambda; C++17 lambdas cannot capture
        // structured bindings directly.
        user.onDialog[QStringLiteral("frmremarcarconsulta")] = [c = campo, t = texto](QDialog& j) {
            child<QLineEdit>(j, QString::fromLatin1(c))->setText(QString::fromLatin1(t));
            child<QPushButton>(j, QStringLiteral("btgravar"))->click();
            EXPECT_TRUE(j.isVisible());
            return j.result();
        };
        d->btremarcarClick();
        // Streaming campo labels a failure with the field that caused it.
        EXPECT_EQ(user.messages, QStringList{QString::fromUtf8(mensagem)}) << campo;
        EXPECT_EQ(visita(kEscolhida), antes) << campo;
    }
}

TEST_F(Balcao, TheQuickBookingStoresOnlyAChosenPatientWithPaddedCodesAndARealTime)
{
    substitui(QStringLiteral("Tfrmcadpaciente"), QStringLiteral("cadastrorapido"));
    // escolhido is captured by reference, so changing it later changes what the next registry
    // visit returns.
    QString escolhido = QStringLiteral("000003");
    user.onDialog[QStringLiteral("cadastrorapido")] = [&escolhido](QDialog&) {
        sessao().retcodigo = escolhido;
        return int(QDialog::Accepted);
    };
    // The quick booking window is built and shown on its own, without the desk.
    Tfrmcadconsultaagendada j;
    j.show();
    child<QLineEdit>(j, QStringLiteral("ed_data"))->setText(text::dateText(dia));
    // Counts the visits stored on dia; the booking window's date is set to dia just above.
    auto visitas = [this] {
        return conta(QStringLiteral("select count(*) from cdhistp where hp_data = :d"), {{QStringLiteral("d"), dia}});
    };
    // BitBtn1 opens the replaced registry, whose answer fills ed_codigo.
    child<QPushButton>(j, QStringLiteral("BitBtn1"))->click();
    EXPECT_EQ(child<QLineEdit>(j, QStringLiteral("ed_codigo"))->text(), QStringLiteral("000003"));
    // The registry closed without a choice: no patient, whatever name was there.
    escolhido.clear();
    // With escolhido emptied, the registry hands back an empty code.
    child<QPushButton>(j, QStringLiteral("BitBtn1"))->click();
    child<QLineEdit>(j, QStringLiteral("ed_conv"))->setText(QStringLiteral("02"));
    child<QLineEdit>(j, QStringLiteral("ed_setor"))->setText(QStringLiteral("001"));
    child<QPushButton>(j, QStringLiteral("btgravar"))->click();
    EXPECT_EQ(user.messages.last(), QStringLiteral("Informe o Nome do Paciente !"));
    EXPECT_EQ(visitas(), 0);
    // Besides the day's count, no row anywhere may have been stored with an empty hp_mat.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cdhistp where hp_mat = ''")), 0);

    // A patient again; an impossible time typed and saved without leaving it.
    escolhido = QStringLiteral("000003");
    child<QPushButton>(j, QStringLiteral("BitBtn1"))->click();
    child<QLineEdit>(j, QStringLiteral("ed_setor"))->setText(QStringLiteral("001"));
    // The time is set without an exit, so only the save's own check can refuse it.
    child<QLineEdit>(j, QStringLiteral("ed_hora"))->setText(QStringLiteral("25:61"));
    child<QPushButton>(j, QStringLiteral("btgravar"))->click();
    EXPECT_EQ(user.messages.last(), QStringLiteral("Hora Inválida !"));
    EXPECT_EQ(visitas(), 0);
    // The insurer typed "2" and saved at once: stored as its field would leave it.
    child<QLineEdit>(j, QStringLiteral("ed_hora"))->setText(QStringLiteral("09:30"));
    child<QLineEdit>(j, QStringLiteral("ed_conv"))->setText(QStringLiteral("2"));
    // Its texts are stored as typed: none of its fields turns letters into capitals.
    testing_support::typeInPlace(child<QLineEdit>(j, QStringLiteral("ed_matconv")), QStringLiteral("ab12"));
    testing_support::typeInPlace(child<QLineEdit>(j, QStringLiteral("ed_plconv")), QStringLiteral("ouro"));
    testing_support::typeInPlace(child<QLineEdit>(j, QStringLiteral("ed_desc")), QStringLiteral("dor lombar"));
    child<QPushButton>(j, QStringLiteral("btgravar"))->click();
    // ASSERT, because the checks that follow read that single row.
    ASSERT_EQ(visitas(), 1);
    const QVariantMap v =
        linha(QStringLiteral("select * from cdhistp where hp_data = :d"), {{QStringLiteral("d"), dia}});
    EXPECT_EQ(v.value(QStringLiteral("hp_conv")).toString(), QStringLiteral("02"));
    EXPECT_EQ(v.value(QStringLiteral("hp_mat")).toString(), QStringLiteral("000003"));
    EXPECT_EQ(v.value(QStringLiteral("hp_hora")).toString(), QStringLiteral("09:30"));
    EXPECT_EQ(v.value(QStringLiteral("hp_matconv")).toString(), QStringLiteral("ab12"));
    EXPECT_EQ(v.value(QStringLiteral("hp_plconv")).toString(), QStringLiteral("ouro"));
    EXPECT_EQ(v.value(QStringLiteral("hp_descricao")).toString(), QStringLiteral("dor lombar"));
    // The billing row with the same register carries the padded insurer too.
    EXPECT_EQ(linhafat(v.value(QStringLiteral("hp_registro")).toInt()).value(QStringLiteral("mex_conv")).toString(),
              QStringLiteral("02"));
}

TEST_F(Balcao, TheAttendanceSummaryRefusesAnEmptiedDayInsteadOfCountingNothing)
{
    // A visit today means the summary would have something to count if its date range were read.
    NovaVisita v{970101, QStringLiteral("000003"), hoje};
    inserevisita(v);
    QStringList linhas;
    user.onDialog[QStringLiteral("frmresumoatendclinico")] = [&](QDialog& j) {
        // The start date is emptied before the save, so the summary's date check is what gets
        // tested.
        child<QLineEdit>(j, QStringLiteral("ed_dtinicio"))->clear();
        child<QPushButton>(j, QStringLiteral("btgravar"))->click();
        // The list text is read after the save attempt, while the window is still open.
        linhas = child<QPlainTextEdit>(j, QStringLiteral("lista"))->toPlainText().split(QLatin1Char('\n'));
        return int(QDialog::Rejected);
    };
    executajanela(QStringLiteral("Tfrmresumoatendclinico"));
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Data Inválida !")});
    // After the refusal, the list must not carry the "no attendance" line that an empty count
    // would print.
    EXPECT_FALSE(linhas.join(QLatin1Char('\n')).contains(QStringLiteral("NÃO HOUVE ATENDIMENTO")));
}
