// Booking limits saved ("Alt+G") or deleted ("Alt+E") with the focus still in the field just typed:
// the physician is zero-filled and must exist, the date must be one, as leaving the fields asks.
#include "fixture.h"
#include "foundation/escritorio/aglmmd.h"
#include "foundation/escritorio/consaglm.h"
#include "platform/ui/fields.h"

namespace {

QString aglmlinhas()
{
    QStringList l;
    for (const QVariantMap& r : db::rows(DM().bdqhm(), QStringLiteral("select aglm_medico, aglm_data, aglm_qtde from "
                                                                      "cdagendamedicolimite order by 1, 2")))
        l << r.value(QStringLiteral("aglm_medico")).toString() + QLatin1Char(' ') +
                 r.value(QStringLiteral("aglm_data")).toDate().toString(QStringLiteral("dd/MM/yyyy")) +
                 QLatin1Char(' ') + r.value(QStringLiteral("aglm_qtde")).toString();
    return l.join(QLatin1Char('|'));
}

}  // namespace

TEST_F(Escritorio, BookingLimitSavedByItsAcceleratorChecksThePair)
{
    entra(QStringLiteral("REC"), QStringLiteral("N"));
    // A limit of physician 0005 on the day typed below, for the deletes.
    db::execute(DM().bdqhm(),
                QStringLiteral("insert into cdagendamedicolimite (aglm_medico, aglm_data, aglm_qtde, aglm_usuario) "
                               "values ('0005', :d, 8, 'ADM')"),
                {{QStringLiteral("d"), QDate(2026, 3, 10)}});
    struct Caso {
        const char* campo;
        const char* digitado;
        Qt::Key tecla;
        const char* mensagem;
        const char* depois;  // the rows afterwards when something is written
    };
    const Caso casos[] = {
        {"ed_medico", "99", Qt::Key_G, "Médico não existe", ""},
        {"ed_data", "31022026", Qt::Key_G, "Data Inválida !", ""},
        {"ed_medico", "99", Qt::Key_E, "Médico não existe", ""},
        {"ed_medico", "4", Qt::Key_G, "", "0004 10/03/2026 3|0005 10/03/2026 8"},
        {"ed_medico", "5", Qt::Key_E, "", "0004 10/03/2026 3"},
    };
    user.defaultAnswer = true;
    for (const Caso& c : casos) {
        // A physician that does not exist is told beside the field by its exit, which empties it: the
        // button is not pressed, as a click on it would not be.
        QString nome;
        SCOPED_TRACE(std::string(c.campo) + " " + c.digitado);
        const QString antes = aglmlinhas();
        abre(QStringLiteral("Tfrmcadagendalimite"), [&](QDialog& d) {
            auto& j = static_cast<Tfrmcadagendalimite&>(d);
            digita(child<ui::CodeField>(j, QStringLiteral("ed_medico")), QStringLiteral("6"));
            child<ui::DateField>(j, QStringLiteral("ed_data"))->setFocus(Qt::MouseFocusReason);
            child<ui::DateField>(j, QStringLiteral("ed_data"))->setCursorPosition(0);
            QTest::keyClicks(child<ui::DateField>(j, QStringLiteral("ed_data")), QStringLiteral("10032026"));
            digita(child<ui::Edit>(j, QStringLiteral("ed_qtde")), QStringLiteral("3"));
            auto* campo = d.findChild<QLineEdit*>(QString::fromLatin1(c.campo));
            testing_support::typeInPlace(campo, QString::fromLatin1(c.digitado));
            user.messages.clear();
            ASSERT_TRUE(campo->hasFocus());
            ASSERT_TRUE(testing_support::pressAccelerator(campo, c.tecla));
            nome = child<QLineEdit>(j, QStringLiteral("lb_medico"))->text();
        });
        QStringList ditos = user.messages;
        if (nome == QStringLiteral("Médico não existe"))
            ditos << nome;
        if (*c.mensagem) {
            EXPECT_EQ(ditos, QStringList{QString::fromUtf8(c.mensagem)});
            EXPECT_EQ(aglmlinhas(), antes);
        } else {
            EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(aglmlinhas(), QString::fromLatin1(c.depois));
        }
    }
    // What was saved is listed with its physician.
    abre(QStringLiteral("TFrmconsultaagendalimite"), [&](QDialog& d) {
        auto& lista = static_cast<TFrmconsulta&>(d);
        ASSERT_EQ(lista.linhas(), 1);
        EXPECT_EQ(lista.valor(0, QStringLiteral("AGLM_MEDICO")), QStringLiteral("0004"));
    });
}
