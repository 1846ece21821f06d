// The reception's road on the demo databases: a quick booking, its purple row, its confirmation with
// price, return check and TISS data, the queue toggle, a reschedule, a conversion into an urgency
// account and a cancel, every written column read back.
#include "balcao.h"
#include "frontdesk/confcons.h"
#include "frontdesk/consagendada.h"
#include "frontdesk/regras/agenda.h"
#include "frontdesk/remarcons.h"
#include "platform/text/dates.h"
#include "platform/ui/codefield.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"

#include <QRadioButton>

using namespace recepcao_teste;

namespace {

// Puts a text in a field and runs its exit, as leaving it does.
void preenche(ui::Edit* campo, const QString& texto)
{
    // Sets the text and emits exited, so the field's exit handling, such as lookups and padding,
    // runs before the next step.
    campo->setText(texto);
    emit campo->exited();
}

// Compares each expected column with the row through QVariant::toString; a missing column gives an
// invalid QVariant whose text is empty, so QString() matches missing, null or empty columns alike.
void confere(const QVariantMap& linha, const std::map<QString, QVariant>& esperado)
{
    // The column name is streamed into each failure message.
    for (const auto& [col, val] : esperado)
        EXPECT_EQ(linha.value(col).toString(), val.toString()) << col.toStdString();
}

}  // namespace

TEST_F(Balcao, FromQuickBookingToConfirmationToggleRescheduleConversionAndCancel)
{
    // dia as the date fields show it, for comparing with their texts.
    const QString data = text::dateText(dia);
    // The patient's last consultation is set 40 days back; the confirmation later shows this date
    // and leaves op_c checked.
    executa(QStringLiteral("update cdpac set pc_ultcon = :d where pc_mat = '000003'"), {{QStringLiteral("d"), hoje.addDays(-40)}});
    // Every registry call in this test returns patient 000003.
    substitui(QStringLiteral("Tfrmcadpaciente"), QStringLiteral("cadastroteste"));
    user.onDialog[QStringLiteral("cadastroteste")] = [](QDialog&) {
        sessao().retcodigo = QStringLiteral("000003");
        return int(QDialog::Accepted);
    };
    auto d = balcao(QStringLiteral("0001"), dia);
    // The count starts at "000" before any booking.
    EXPECT_EQ(child<QLabel>(*d, QStringLiteral("lb_qtdeconsulta"))->text(), QStringLiteral("000"));

    // "Ag.rápida": a booked-only visit for 15:30.
    const qlonglong numero = DM().gerador(QStringLiteral("contador_movmex"), 0) + 1;
    // The booking window must open on the desk's date; the registry fills the patient, and insurer
    // 03 comes from that patient.
    user.onDialog[QStringLiteral("frmcadconsultaagendada")] = [&](QDialog& j) {
        auto& a = dynamic_cast<Tfrmcadconsultaagendada&>(j);
        EXPECT_EQ(child<ui::DateField>(a, QStringLiteral("ed_data"))->text(), data);
        child<QPushButton>(a, QStringLiteral("BitBtn1"))->click();
        EXPECT_EQ(child<ui::Edit>(a, QStringLiteral("ed_conv"))->text(), QStringLiteral("03"));
        child<ui::TimeField>(a, QStringLiteral("ed_hora"))->setText(QStringLiteral("15:30"));
        // Code "1" with exit: the label names the doctor, and the visit stores it as "0001".
        preenche(child<ui::CodeField>(a, QStringLiteral("ed_medico")), QStringLiteral("1"));
        EXPECT_EQ(child<QLabel>(a, QStringLiteral("lb_medico"))->text(), QStringLiteral("ANA SOUZA"));
        preenche(child<ui::Edit>(a, QStringLiteral("ed_conv")), QStringLiteral("3"));
        child<ui::Edit>(a, QStringLiteral("ed_desc"))->setText(QStringLiteral("PRIMEIRA VEZ"));
        // Sector "20" with exit is stored as "020" in the billing row.
        preenche(child<ui::CodeField>(a, QStringLiteral("ed_setor")), QStringLiteral("20"));
        child<QPushButton>(a, QStringLiteral("btgravar"))->click();
        return a.result();
    };
    d->BitBtn7Click();
    EXPECT_EQ(user.messages, QStringList());
    // The visit row: status "2" and cr "A" for a booked-only visit; insurer card and plan come
    // from the patient.
    confere(visita(int(numero)), {{QStringLiteral("hp_mat"), QStringLiteral("000003")},
                                  {QStringLiteral("hp_data"), dia},
                                  {QStringLiteral("hp_hora"), QStringLiteral("15:30")},
                                  {QStringLiteral("hp_medico"), QStringLiteral("0001")},
                                  {QStringLiteral("hp_matconv"), QStringLiteral("7770001234")},
                                  {QStringLiteral("hp_plconv"), QStringLiteral("NACIONAL")},
                                  {QStringLiteral("hp_conv"), QStringLiteral("03")},
                                  {QStringLiteral("hp_cr"), QStringLiteral("A")},
                                  {QStringLiteral("hp_descricao"), QStringLiteral("PRIMEIRA VEZ")},
                                  {QStringLiteral("hp_status_atend"), QStringLiteral("2")}});
    // The billing row repeats the visit's data and adds sector, urgency flag "N" and exam "0001".
    confere(linhafat(int(numero)), {{QStringLiteral("mex_mat"), QStringLiteral("000003")},
                                    {QStringLiteral("mex_data"), dia},
                                    {QStringLiteral("mex_hora"), QStringLiteral("15:30")},
                                    {QStringLiteral("mex_medico"), QStringLiteral("0001")},
                                    {QStringLiteral("mex_matconv"), QStringLiteral("7770001234")},
                                    {QStringLiteral("mex_plconv"), QStringLiteral("NACIONAL")},
                                    {QStringLiteral("mex_conv"), QStringLiteral("03")},
                                    {QStringLiteral("mex_cr"), QStringLiteral("A")},
                                    {QStringLiteral("mex_consurgencia"), QStringLiteral("N")},
                                    {QStringLiteral("mex_setor"), QStringLiteral("020")},
                                    {QStringLiteral("mex_exame"), QStringLiteral("0001")}});

    // The list is not re-read until asked; then the booking is the purple row.
    EXPECT_EQ(child<QLabel>(*d, QStringLiteral("lb_qtdeconsulta"))->text(), QStringLiteral("000"));
    // F2 re-reads the list; the count rises to "001".
    d->teclafuncao(Qt::Key_F2);
    ASSERT_EQ(child<QLabel>(*d, QStringLiteral("lb_qtdeconsulta"))->text(), QStringLiteral("001"));
    // The one row's status and cr, passed to cordalinha with false and the monitor setting, must
    // give purple text.
    const QVariantMap roxa = d->lista()->linha(0);
    EXPECT_EQ(agenda::cordalinha(roxa.value(QStringLiteral("hp_status_atend")).toString(),
                                 roxa.value(QStringLiteral("hp_cr")).toString(), false, sessao().usmonitor)
                  .texto,
              agenda::CorTexto::Roxo);

    // "&Confirmar Consulta" on the booked visit: insurer 02 at the physician's price, no return.
    escolhe(*d, int(numero));
    // The window must come filled from the booking: register, sector "001" rather than the booked
    // "020", date and doctor.
    user.onDialog[QStringLiteral("frmconfirmaconsulta")] = [&](QDialog& j) {
        auto& c = dynamic_cast<Tfrmconfirmaconsulta&>(j);
        EXPECT_EQ(child<QLabel>(c, QStringLiteral("LB_MEDICO"))->text(), QStringLiteral("Para o Médico: ANA SOUZA"));
        EXPECT_EQ(child<ui::Edit>(c, QStringLiteral("ed_registro"))->text(), QString::number(numero));
        EXPECT_EQ(child<ui::CodeField>(c, QStringLiteral("ed_setor"))->text(), QStringLiteral("001"));
        EXPECT_EQ(child<ui::DateField>(c, QStringLiteral("ed_data"))->text(), data);
        EXPECT_EQ(child<ui::Edit>(c, QStringLiteral("ed_medicocon"))->text(), QStringLiteral("0001"));
        // Insurer "2" with exit: the label shows the insurer's name, the price becomes 150 and
        // op_c stays checked, with no return.
        preenche(child<ui::Edit>(c, QStringLiteral("ed_conv")), QStringLiteral("2"));
        EXPECT_EQ(child<QLabel>(c, QStringLiteral("lb_conv"))->text(), QStringLiteral("UNIMED CAMPINAS"));
        EXPECT_EQ(child<ui::Edit>(c, QStringLiteral("ed_ultcons"))->text(), text::dateText(hoje.addDays(-40)));
        EXPECT_EQ(c.preco.toString(), QStringLiteral("150"));
        EXPECT_TRUE(child<QRadioButton>(c, QStringLiteral("op_c"))->isChecked());
        child<ui::TimeField>(c, QStringLiteral("ed_hora"))->setText(QStringLiteral("15:10"));
        // A 17-character card number, read back as typed in both rows.
        child<ui::Edit>(c, QStringLiteral("ed_matconv"))->setText(QStringLiteral("00123456789099999"));
        child<ui::Edit>(c, QStringLiteral("ed_plano"))->setText(QStringLiteral("ESPECIAL"));
        child<ui::Edit>(c, QStringLiteral("ed_guia"))->setText(QStringLiteral("G55"));
        child<ui::Edit>(c, QStringLiteral("ed_senha"))->setText(QStringLiteral("AUT1"));
        child<ui::Edit>(c, QStringLiteral("ed_desc"))->setText(QStringLiteral("CHEGOU"));
        child<ui::DateField>(c, QStringLiteral("ed_valid"))->setText(QStringLiteral("31/12/2030"));
        // These two radio choices are read back among the TISS columns below.
        child<QRadioButton>(c, QStringLiteral("op_cs2"))->setChecked(true);
        child<QRadioButton>(c, QStringLiteral("op_sd1"))->setChecked(true);
        child<QPushButton>(c, QStringLiteral("btgravar"))->click();
        return c.result();
    };
    d->btcadconsultaClick();
    EXPECT_EQ(user.messages, QStringList());
    // The confirmation also writes the patient row: last consultation and last movement become
    // dia, and its time becomes 15:10.
    const QVariantMap p = linha(QStringLiteral("select * from cdpac where pc_mat = '000003'"));
    EXPECT_EQ(p.value(QStringLiteral("pc_ultcon")).toDate(), dia);
    EXPECT_EQ(p.value(QStringLiteral("pc_horacon")).toString(), QStringLiteral("15:10"));
    EXPECT_EQ(p.value(QStringLiteral("pc_ultmov")).toDate(), dia);
    // The visit row becomes "C" with the new time, insurer, card, plan, description and user.
    confere(visita(int(numero)), {{QStringLiteral("hp_hora"), QStringLiteral("15:10")},
                                  {QStringLiteral("hp_cr"), QStringLiteral("C")},
                                  {QStringLiteral("hp_conv"), QStringLiteral("02")},
                                  {QStringLiteral("hp_matconv"), QStringLiteral("00123456789099999")},
                                  {QStringLiteral("hp_plconv"), QStringLiteral("ESPECIAL")},
                                  {QStringLiteral("hp_descricao"), QStringLiteral("CHEGOU")},
                                  {QStringLiteral("hp_status_atend"), QStringLiteral("2")},
                                  {QStringLiteral("hp_usuario"), QStringLiteral("REC")}});
    // The billing row takes the price as both mex_valor and mex_valorpago (150), the guide and
    // authorization, cost centre "01" and the TISS choices; QString() entries expect empty or
    // null.
    confere(linhafat(int(numero)), {{QStringLiteral("mex_hora"), QStringLiteral("15:10")},
                                    {QStringLiteral("mex_cr"), QStringLiteral("C")},
                                    {QStringLiteral("mex_matconv"), QStringLiteral("00123456789099999")},
                                    {QStringLiteral("mex_plconv"), QStringLiteral("ESPECIAL")},
                                    {QStringLiteral("mex_conv"), QStringLiteral("02")},
                                    {QStringLiteral("mex_guia"), QStringLiteral("G55")},
                                    {QStringLiteral("mex_valor"), 150.0},
                                    {QStringLiteral("mex_setor"), QStringLiteral("001")},
                                    {QStringLiteral("mex_consurgencia"), QStringLiteral("N")},
                                    {QStringLiteral("mex_usuentrega"), QStringLiteral("REC")},
                                    {QStringLiteral("mex_senha"), QStringLiteral("AUT1")},
                                    {QStringLiteral("mex_ccusto"), QStringLiteral("01")},
                                    {QStringLiteral("mex_cns"), QString()},
                                    {QStringLiteral("mex_tissreg"), QString()},
                                    {QStringLiteral("mex_validcart"), QDate(2030, 12, 31)},
                                    {QStringLiteral("mex_tiss_tpconsulta"), QStringLiteral("2")},
                                    {QStringLiteral("mex_tiss_indacidente"), QStringLiteral("2")},
                                    {QStringLiteral("mex_tiss_tempodoenca"), QString()},
                                    {QStringLiteral("mex_tiss_tpdoenca"), QStringLiteral("A")},
                                    {QStringLiteral("mex_contato"), 0},
                                    {QStringLiteral("mex_tiss_tpsaida"), QStringLiteral("1")},
                                    {QStringLiteral("mex_tiss_tempodoencaunid"), QStringLiteral("D")},
                                    {QStringLiteral("mex_medicolaudo"), QStringLiteral("0001")},
                                    {QStringLiteral("mex_valorpago"), 150.0},
                                    {QStringLiteral("mex_partemedica"), 0.0},
                                    {QStringLiteral("mex_percmedica"), 0.0}});
    // After the save the desk's register field is emptied, while its current row already shows
    // "C".
    EXPECT_TRUE(child<ui::Edit>(*d, QStringLiteral("ed_registro"))->text().isEmpty());
    EXPECT_EQ(d->linhaatual().value(QStringLiteral("hp_cr")).toString(), QStringLiteral("C"));

    // "Atendido": next, then waiting again.
    child<ui::Edit>(*d, QStringLiteral("ed_mat"))->setText(QStringLiteral("000003"));
    d->BitBtn12Click();
    EXPECT_EQ(visita(int(numero)).value(QStringLiteral("hp_status_atend")).toString(), QStringLiteral("3"));
    d->BitBtn12Click();
    EXPECT_EQ(visita(int(numero)).value(QStringLiteral("hp_status_atend")).toString(), QStringLiteral("2"));

    // "&Remarcar/cancelar": to 16:40 as a return, the price drops to 0.
    user.onDialog[QStringLiteral("frmremarcarconsulta")] = [&](QDialog& j) {
        // The window must open filled: register, doctor code, insurer by name rather than code,
        // dia as the new date, contact "0", and not yet attended.
        auto& r = dynamic_cast<Tfrmremarcarconsulta&>(j);
        EXPECT_EQ(child<ui::Edit>(r, QStringLiteral("ed_registro"))->text(), QString::number(numero));
        EXPECT_EQ(child<ui::Edit>(r, QStringLiteral("ed_cdmedico"))->text(), QStringLiteral("0001"));
        EXPECT_EQ(child<ui::Edit>(r, QStringLiteral("ed_conv"))->text(), QStringLiteral("UNIMED CAMPINAS"));
        EXPECT_EQ(child<ui::DateField>(r, QStringLiteral("ed_novadata"))->text(), data);
        EXPECT_EQ(child<ui::CodeField>(r, QStringLiteral("ed_contato"))->text(), QStringLiteral("0"));
        EXPECT_FALSE(r.atendida);
        child<ui::TimeField>(r, QStringLiteral("ed_novahora"))->setText(QStringLiteral("16:40"));
        child<ui::Edit>(r, QStringLiteral("ed_crnovo"))->setText(QStringLiteral("R"));
        child<QPushButton>(r, QStringLiteral("btgravar"))->click();
        return r.result();
    };
    d->btremarcarClick();
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Atualização realizada com sucesso !")});
    // hp_guia reads empty here; the guide typed at confirmation was checked in mex_guia.
    confere(visita(int(numero)), {{QStringLiteral("hp_medico"), QStringLiteral("0001")},
                                  {QStringLiteral("hp_data"), dia},
                                  {QStringLiteral("hp_hora"), QStringLiteral("16:40")},
                                  {QStringLiteral("hp_cr"), QStringLiteral("R")},
                                  {QStringLiteral("hp_conv"), QStringLiteral("02")},
                                  {QStringLiteral("hp_guia"), QString()},
                                  {QStringLiteral("hp_descricao"), QStringLiteral("CHEGOU")}});
    // As a return the billed value drops from 150 to 0, while doctor and contact stay.
    confere(linhafat(int(numero)), {{QStringLiteral("mex_hora"), QStringLiteral("16:40")},
                                    {QStringLiteral("mex_cr"), QStringLiteral("R")},
                                    {QStringLiteral("mex_valor"), 0.0},
                                    {QStringLiteral("mex_medicolaudo"), QStringLiteral("0001")},
                                    {QStringLiteral("mex_contato"), 0}});
    // Cleared so the conversion's message count starts from zero.
    user.messages.clear();

    // The conversion into an urgency account.
    escolhe(*d, int(numero));
    // As at 305: the account number the conversion is expected to draw.
    const qlonglong numeroatend = DM().gerador(QStringLiteral("contador_atendimento"), 0) + 1;
    user.answers = {true};
    d->btctClick();
    // ASSERT: exactly this one question must be asked, and the single true answers it.
    ASSERT_EQ(user.questions, QStringList{QStringLiteral("Deseja Criar Conta Ambulatorial ?")});
    EXPECT_EQ(user.messages.size(), 1);  // the notice only
    // The account code is that number padded to six digits, e.g. 42 gives "000042".
    const QString numeroconta = QString::number(numeroatend).rightJustified(6, QLatin1Char('0'));
    // The visit turns "U" and records the account code, also in its description.
    confere(visita(int(numero)), {{QStringLiteral("hp_cr"), QStringLiteral("U")},
                                  {QStringLiteral("hp_cdatend"), numeroconta},
                                  {QStringLiteral("hp_descricao"), QStringLiteral("Cd. atend: ") + numeroconta}});
    confere(linhafat(int(numero)), {{QStringLiteral("mex_cr"), QStringLiteral("U")},
                                    {QStringLiteral("mex_cdatend"), numeroconta},
                                    {QStringLiteral("mex_qtde"), 1.0}});
    // The new account row: patient, date, insurer "02", doctor, user, cost centre "02" and TISS
    // nature "U".
    confere(linha(QStringLiteral("select * from cdcontapc where ctpc_cdatend = :c"), {{QStringLiteral("c"), numeroconta}}),
            {{QStringLiteral("ctpc_mat"), QStringLiteral("000003")},
             {QStringLiteral("ctpc_data"), dia},
             {QStringLiteral("ctpc_conv"), QStringLiteral("02")},
             {QStringLiteral("ctpc_medico"), QStringLiteral("0001")},
             {QStringLiteral("ctpc_usuario"), QStringLiteral("REC")},
             {QStringLiteral("ctpc_ccusto"), QStringLiteral("02")},
             {QStringLiteral("ctpc_tiss_carater"), QStringLiteral("U")}});
    EXPECT_TRUE(child<ui::Edit>(*d, QStringLiteral("ed_registro"))->text().isEmpty());
    // At once again: the register is spent, nothing is written.
    user.answers = {true};
    d->btctClick();
    EXPECT_EQ(user.messages.last(), QStringLiteral("Conta não cadastrada, Tente novamente !"));
    // The counter still equals numeroatend, so the second attempt drew no number.
    EXPECT_EQ(DM().gerador(QStringLiteral("contador_atendimento"), 0), numeroatend);

    // A cancel of another visit of the day, with its occurrence row.
    NovaVisita outra{900551, QStringLiteral("000004"), dia};
    // A separate time for the second visit of the day.
    outra.hora = QStringLiteral("09:00");
    inserevisita(outra);
    // F2 re-reads the list so the new visit has a row to choose.
    d->teclafuncao(Qt::Key_F2);
    escolhe(*d, 900551);
    user.messages.clear();
    user.answers = {true};
    // The handler presses cancel; the single true answers the confirmation question.
    user.onDialog[QStringLiteral("frmremarcarconsulta")] = [](QDialog& j) {
        child<QPushButton>(j, QStringLiteral("btcancelar"))->click();
        return dynamic_cast<Tfrmremarcarconsulta&>(j).result();
    };
    // Occurrences are counted before the cancel, so the check after can show exactly one was
    // added.
    const int ocorrencias = conta(QStringLiteral("select count(*) from cdocorrencia"));
    d->btremarcarClick();
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Cancelamento da consulta realizada com sucesso !")});
    EXPECT_TRUE(visita(900551).isEmpty());
    EXPECT_TRUE(linhafat(900551).isEmpty());
    // Both the visit and its billing row are deleted, and one occurrence row is added.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cdocorrencia")), ocorrencias + 1);
    // Exactly one deletion audit row exists after this single cancel.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cAdaudit where aud_tipo = 'CONSULTA EXC'")), 1);
    // The count is back to "001", so the list was re-read without the cancelled visit.
    EXPECT_EQ(child<QLabel>(*d, QStringLiteral("lb_qtdeconsulta"))->text(), QStringLiteral("001"));
}
