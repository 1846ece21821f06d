// The pre-consultation, opened by class name as the booking desk opens it and driven through its controls.
#include "balcao.h"
#include "platform/text/dates.h"

#include <QCheckBox>
#include <QPushButton>
#include <QLineEdit>

using namespace recepcao_teste;

namespace {

// Opens the pre-consultation as the desk does, lets `age` type, then presses "Gravar"; the dialog's result.
int preconsulta(testing_support::ScriptedUser& user, const QDate& dia, const std::function<void(QDialog&)>& age)
{
    // Starts at -1 so a caller can tell the scripted handler never ran; a dialog result is always
    // 0 or 1.
    int resultado = -1;
    user.onDialog[QStringLiteral("frmpreconsulta")] = [&](QDialog& j) {
        QApplication::setActiveWindow(&j);
        age(j);
        child<QPushButton>(j, QStringLiteral("bt"))->click();
        // Read right after the click: 1 when the save accepted and closed the dialog, 0 while it
        // is still open after a refusal or failure.
        resultado = j.result();
        return resultado;
    };
    // The window is created by class name, and the four fields the desk passes in are filled
    // before the scripted handler runs.
    executajanela(QStringLiteral("Tfrmpreconsulta"), [&](QDialog& j) {
        definetexto(j, QStringLiteral("ed_medico"), QStringLiteral("0001"));
        definetexto(j, QStringLiteral("ed_mat"), QStringLiteral("000003"));
        definetexto(j, QStringLiteral("ed_pac"), QStringLiteral("PEDRO"));
        definetexto(j, QStringLiteral("ed_data"), text::dateText(dia));
    });
    return resultado;
}

QVariantMap preconsultade(const QDate& dia)
{
    // Returns the pre-consultation of patient 000003 with doctor 0001 on that day, or an empty map
    // when none is stored.
    return linha(QStringLiteral("select * from cdpreconsulta where pre_mat = '000003' and pre_medico = '0001' "
                                "and pre_data = :d"),
                 {{QStringLiteral("d"), dia}});
}

}  // namespace

TEST_F(Balcao, APreConsultationTypedIsStoredAsOneTextAndTheWindowCloses)
{
    const int r = preconsulta(user, dia, [](QDialog& j) {
        EXPECT_EQ(child<QLineEdit>(j, QStringLiteral("ed_pac"))->text(), QStringLiteral("PEDRO"));
        // a1 gives "Peso: 72"; a2 is left blank so "Altura: " stays empty; a3 and a4 give "P.A.:
        // 12 x 8 mmHg".
        testing_support::typeText(child<QLineEdit>(j, QStringLiteral("a1")), QStringLiteral("72"));
        testing_support::typeText(child<QLineEdit>(j, QStringLiteral("a3")), QStringLiteral("12"));
        testing_support::typeText(child<QLineEdit>(j, QStringLiteral("a4")), QStringLiteral("8"));
        // Each ticked risk factor is written with a trailing comma, so b2 and b5 give
        // "Tabagismo,Stress,".
        child<QCheckBox>(j, QStringLiteral("b2"))->click();
        child<QCheckBox>(j, QStringLiteral("b5"))->click();
        testing_support::typeText(child<QLineEdit>(j, QStringLiteral("a12")), QStringLiteral("JEJUM"));
    });
    EXPECT_EQ(r, int(QDialog::Accepted));
    EXPECT_EQ(user.messages, QStringList{QString::fromUtf8("Inclusão realizada com sucesso")});
    const QVariantMap p = preconsultade(dia);
    EXPECT_EQ(p.value(QStringLiteral("pre_usuario")).toString(), QStringLiteral("REC"));
    // The parts are joined with CRLF into the single pre_texto column, with the observations from
    // a12 last.
    EXPECT_EQ(p.value(QStringLiteral("pre_texto")).toString(),
              QStringLiteral("Peso: 72 Altura: \r\nP.A.: 12 x 8 mmHg\r\nFatores de risco: Tabagismo,Stress,\r\n"
                             "Observações: JEJUM"));

    // Every field empty stores a row with an empty text.
    const QDate outro = dia.addDays(1);
    // With nothing typed the save still succeeds: exactly one row for that day, with an empty
    // text.
    EXPECT_EQ(preconsulta(user, outro, [](QDialog&) {}), int(QDialog::Accepted));
    EXPECT_EQ(preconsultade(outro).value(QStringLiteral("pre_texto")).toString(), QString());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cdpreconsulta where pre_data = :d"), {{QStringLiteral("d"), outro}}),
              1);
}

TEST_F(Balcao, APreConsultationThatCannotBeStoredKeepsTheWindowAndWhatWasTyped)
{
    // Another workstation stored the day's row after the desk's check: the key refuses a second one.
    executa(QStringLiteral("insert into cdpreconsulta (pre_mat, pre_data, pre_medico, pre_usuario, pre_texto) "
                           "values ('000003', :d, '0001', 'ADM', 'Temp.: 37')"),
            {{QStringLiteral("d"), dia}});
    QString digitado;
    // The row inserted above makes the save on the same day fail on the key; the refusal message
    // appears and the dialog result stays 0.
    EXPECT_EQ(preconsulta(user, dia,
                          [&](QDialog& j) {
                              testing_support::typeText(child<QLineEdit>(j, QStringLiteral("a6")), QStringLiteral("38"));
                          }),
              0);
    EXPECT_EQ(user.messages, QStringList{QString::fromUtf8("Pré-consulta já realizada, impossível refazer")});
    // The existing text, written by user ADM, is left untouched.
    EXPECT_EQ(preconsultade(dia).value(QStringLiteral("pre_texto")).toString(), QStringLiteral("Temp.: 37"));

    // The write breaks: the failure message, the text still in its field, nothing stored.
    user.messages.clear();
    // falhaem makes writes to cdpreconsulta fail from here on.
    falhaem(QStringLiteral("cdpreconsulta"));
    const QDate outro = dia.addDays(2);
    EXPECT_EQ(preconsulta(user, outro,
                          [&](QDialog& j) {
                              auto* a6 = child<QLineEdit>(j, QStringLiteral("a6"));
                              testing_support::typeText(a6, QStringLiteral("38"));
                              // The lambda presses "Gravar" itself and the helper presses it
                              // again, so the failure message appears twice.
                              child<QPushButton>(j, QStringLiteral("bt"))->click();
                              // Read after the failed save, this shows that the typed "38" is
                              // still in a6.
                              digitado = a6->text();
                          }),
              0);
    EXPECT_EQ(user.messages, (QStringList{QString::fromUtf8("Inclusão não realizada !"),
                                          QString::fromUtf8("Inclusão não realizada !")}));
    EXPECT_EQ(digitado, QStringLiteral("38"));
    // Two days ahead nothing was stored, so the lookup gives an empty map.
    EXPECT_TRUE(preconsultade(outro).isEmpty());
}


TEST_F(Balcao, TheDesksPreConsultationButtonOpensTheWindowForTheChosenVisitOnce)
{
    inserevisita(NovaVisita{950001, QStringLiteral("000003"), dia});
    auto d = balcao(QStringLiteral("0001"), dia);
    // The visit must be the desk's chosen row; the pre-consultation button works on that
    // selection.
    escolhe(*d, 950001);
    QString paciente;
    user.onDialog[QStringLiteral("frmpreconsulta")] = [&](QDialog& j) {
        QApplication::setActiveWindow(&j);
        // The patient's name shown in the window must be the one stored in cdpac for 000003.
        paciente = child<QLineEdit>(j, QStringLiteral("ed_pac"))->text();
        testing_support::typeText(child<QLineEdit>(j, QStringLiteral("a6")), QStringLiteral("36,8"));
        child<QPushButton>(j, QStringLiteral("bt"))->click();
        return j.result();
    };
    child<QPushButton>(*d, QStringLiteral("BitBtn16"))->click();
    EXPECT_EQ(paciente, valor(QStringLiteral("select pc_nome from cdpac where pc_mat = '000003'")).toString());
    // a6 holds the temperature, stored as "Temp.: " followed by the text typed, comma included.
    EXPECT_EQ(preconsultade(dia).value(QStringLiteral("pre_texto")).toString(), QStringLiteral("Temp.: 36,8"));
    EXPECT_EQ(user.messages, QStringList{QString::fromUtf8("Inclusão realizada com sucesso")});

    // The same visit again: the desk refuses before the window opens.
    user.messages.clear();
    // With no handler left, the refusal message must come from the desk before any window would
    // open.
    user.onDialog.erase(QStringLiteral("frmpreconsulta"));
    child<QPushButton>(*d, QStringLiteral("BitBtn16"))->click();
    EXPECT_EQ(user.messages, QStringList{QString::fromUtf8("Pré-consulta já realizada, impossível refazer")});
    // The refusal leaves the day's single row as it was.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cdpreconsulta where pre_mat = '000003' and pre_data = :d"),
                    {{QStringLiteral("d"), dia}}),
              1);
}
