// The visit description window, filled as an opener fills it.
#include "balcao.h"
#include "platform/text/dates.h"

#include <QLineEdit>
#include <QTest>

using namespace recepcao_teste;

namespace {

// Opens the description window as an opener would fill it, types `nova`, presses "&Gravar".
int descricao(testing_support::ScriptedUser& user, const QString& data, const QString& nova)
{
    // Stays -1 if the window is never shown, so a caller can tell that case apart from a result.
    int resultado = -1;
    user.onDialog[QStringLiteral("frmalterardescricaoconsulta")] = [&](QDialog& j) {
        QApplication::setActiveWindow(&j);
        auto* ed = child<QLineEdit>(j, QStringLiteral("ed_descricao"));
        // The existing text is selected so the typed text replaces it rather than adding to it.
        ed->selectAll();
        testing_support::typeText(ed, nova);
        // Return is pressed in the field before the button is clicked.
        QTest::keyClick(ed, Qt::Key_Return);
        child<QPushButton>(j, QStringLiteral("btgravar"))->click();
        resultado = j.result();
        return resultado;
    };
    // The initializer fills the window before it is shown, as a caller would: patient 000003,
    // insurer 02, the given date.
    executajanela(QStringLiteral("Tfrmalterardescricaoconsulta"), [&](QDialog& j) {
        definetexto(j, QStringLiteral("lb_mat"), QStringLiteral("000003"));
        definetexto(j, QStringLiteral("lb_conv"), QStringLiteral("02"));
        definetexto(j, QStringLiteral("ed_data"), data);
        definetexto(j, QStringLiteral("ed_nome"), QStringLiteral("PEDRO"));
        definetexto(j, QStringLiteral("ed_descricao"), QStringLiteral("VISITA DO TESTE"));
    });
    return resultado;
}

}  // namespace

TEST_F(Balcao, TheVisitDescriptionIsRewrittenOnEveryVisitOfThePatientInsurerAndDay)
{
    // Three visits of 000003 on the day, one under insurer 03 and one on the next day. Only the
    // three matching the window's insurer and day are rewritten.
    for (int i = 0; i < 3; ++i)
        inserevisita(NovaVisita{940000 + i, QStringLiteral("000003"), dia});
    NovaVisita outroconv{940010, QStringLiteral("000003"), dia};
    outroconv.conv = QStringLiteral("03");
    inserevisita(outroconv);
    inserevisita(NovaVisita{940011, QStringLiteral("000003"), dia.addDays(1)});

    // The typed description is stored in upper case.
    EXPECT_EQ(descricao(user, text::dateText(dia), QStringLiteral("retorno com exames")), int(QDialog::Accepted));
    EXPECT_TRUE(user.messages.isEmpty());
    for (int r : {940000, 940001, 940002})
        EXPECT_EQ(visita(r).value(QStringLiteral("hp_descricao")).toString(), QStringLiteral("RETORNO COM EXAMES")) << r;
    for (int r : {940010, 940011})
        EXPECT_EQ(visita(r).value(QStringLiteral("hp_descricao")).toString(), QStringLiteral("VISITA DO TESTE")) << r;

    // No visit that day: nothing changes, the window still closes.
    EXPECT_EQ(descricao(user, text::dateText(dia.addDays(5)), QStringLiteral("NADA")), int(QDialog::Accepted));
    // A day with no visit stores the text nowhere, yet the window is accepted.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cdhistp where hp_descricao = 'NADA'")), 0);

    // A day that is not a date: the message, the window open.
    EXPECT_EQ(descricao(user, QStringLiteral("31/02/20"), QStringLiteral("NADA")), 0);
    // '31/02/20' is no date, so the result is 0: the window stays open after this message.
    EXPECT_EQ(user.messages, QStringList{QString::fromUtf8("Histórico não atualizado, tente novamente !")});
}

