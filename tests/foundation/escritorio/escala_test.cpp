// The hospital's duty scale: edited here, read by the main window's duty line at the next login.
#include "foundation/escritorio/escala.h"
#include "fixture.h"

#include <QPlainTextEdit>

namespace {

// Every scale save writes an audit row with this type, and the counts below filter on it. Some
// tests compare against absolute counts, which holds only while a fresh database has no rows of
// this type.
const QString kTipoEscala = QStringLiteral("ALT ESCALA HOSP");

// Reads the stored scale straight from the parameter table, without the window. Lines typed as LF
// come back here as CR LF.
QString escalagravada() { return db::scalar(DM().bdqhm(), QStringLiteral("select prm_escala from cadprm")).toString(); }

// Counts only the scale's audit rows, so rows of other types written by the same session do not
// affect the comparisons.
int auditoriasdaescala()
{
    return db::scalar(DM().bdqhm(), QStringLiteral("select count(*) from cadaudit where aud_tipo = :t"),
                      {{QStringLiteral("t"), kTipoEscala}})
        .toInt();
}

// Replaces the whole scale by typing, as a user would.
void redigeescala(Tfrmescala& j, const QString& texto)
{
    // Focus must reach the memo before the keys do. Ctrl+A then Delete clears it, and typing goes
    // through the key path, so the memo's own input handling and length cap apply, unlike
    // setPlainText.
    child<ui::Memo>(j, QStringLiteral("memo"))->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(child<ui::Memo>(j, QStringLiteral("memo")), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(child<ui::Memo>(j, QStringLiteral("memo")), Qt::Key_Delete);
    testing_support::typeText(child<ui::Memo>(j, QStringLiteral("memo")), texto);
}

}  // namespace

TEST_F(Escritorio, DutyLinesSavedInTheScaleReachTheMainWindowAtTheNextLogin)
{
    // Dated duty lines are '@' followed by this date in dd/MM/yyyy. The date comes from the
    // database server through DM(), not from the local clock.
    const QString hoje = DM().dataservidor().date().toString(QStringLiteral("dd/MM/yyyy"));
    // This is 10 + 120 = 130 characters. The expected duty line is its first 100, while the editor
    // must keep all 130.
    const QString longo = QStringLiteral("DR. LONGO ") + QString(120, QLatin1Char('X'));
    // The order of the cases shows the later matching line winning. With '&' before today's '@',
    // the '@' line wins; with '@' before '&', the general line wins.
    const struct {
        QString escala;
        QString plantao;
    } casos[] = {
        {QStringLiteral("ESCALA DE PLANTAO\n&DR. GERAL\n@") + hoje + QStringLiteral("DR. HOJE"),
         QStringLiteral("DR. HOJE")},
        {QStringLiteral("@") + hoje + QStringLiteral("DR. HOJE\n&DR. GERAL"), QStringLiteral("DR. GERAL")},
        {QStringLiteral("&DR. GERAL\n@") + hoje + longo, longo.left(100)},
    };
    // Each case needs two logins. The first saves through the main window's button, and the second
    // shows the duty line read at login.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.escala.toStdString());
        // The count is taken before the save, so the check after it is relative to what earlier
        // cases wrote.
        const int auditorias = auditoriasdaescala();
        user.onDialog[QStringLiteral("frmescala")] = [&](QDialog& d) {
            auto& j = static_cast<Tfrmescala&>(d);
            QApplication::setActiveWindow(&j);
            // The main window's button is expected to have set the session mode to ESCALA before
            // the dialog shows.
            EXPECT_EQ(sessao().rettexto, QStringLiteral("ESCALA"));
            EXPECT_TRUE(child<QPushButton>(j, QStringLiteral("btgravar"))->isVisible());
            redigeescala(j, c.escala);
            // Saving and then leaving within one handler means the dialog closes and the login
            // callback returns.
            QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btgravar")), Qt::LeftButton);
            QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
            return j.result();
        };
        loga(QStringLiteral("ADM"), QStringLiteral("ADMIN"), [&](Tfrmprincipal& p) {
            const QString antes = child<QLineEdit>(p, QStringLiteral("ed_plantao"))->text();
            auto* bt = child<QPushButton>(p, QStringLiteral("btescala"));
            EXPECT_TRUE(bt->isEnabled());
            QTest::mouseClick(bt, Qt::LeftButton);
            // The duty line is read once, at login, so this session must still show the old value
            // after the save.
            EXPECT_EQ(child<QLineEdit>(p, QStringLiteral("ed_plantao"))->text(), antes)
                << "the duty line changes at the next login, not at once";
        });
        // Exactly one audit row is added per save.
        EXPECT_EQ(auditoriasdaescala(), auditorias + 1);

        QString reaberta;
        user.onDialog[QStringLiteral("frmescala")] = [&](QDialog& d) {
            auto& j = static_cast<Tfrmescala&>(d);
            // The memo text is only captured here. It is compared after the login returns, so a
            // mismatch is reported outside the dialog.
            reaberta = child<ui::Memo>(j, QStringLiteral("memo"))->toPlainText();
            QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
            return j.result();
        };
        loga(QStringLiteral("ADM"), QStringLiteral("ADMIN"), [&](Tfrmprincipal& p) {
            // At the next login, the saved scale decides the duty line.
            EXPECT_EQ(child<QLineEdit>(p, QStringLiteral("ed_plantao"))->text(), c.plantao);
            QTest::mouseClick(child<QPushButton>(p, QStringLiteral("btescala")), Qt::LeftButton);
        });
        // The 130-character line comes back whole. Only the duty line is cut to 100.
        EXPECT_EQ(reaberta, c.escala) << "the editor keeps every line whole";
        // Each typed LF is stored as CR LF, e.g. "A\nB" is stored as "A\r\nB".
        EXPECT_EQ(escalagravada(), QString(c.escala).replace(QLatin1Char('\n'), QLatin1String("\r\n")));
    }
    // One check across all cases: the failure message never appeared.
    EXPECT_FALSE(user.messages.contains(QStringLiteral("Escala nao atualizada !")));
}

TEST_F(Escritorio, EverySaveOfTheScaleAddsOneAuditRow)
{
    const int antes = auditoriasdaescala();
    // The session is set directly, with no login window. An admin flag of "S" allows saving.
    entra(QStringLiteral("ADM"), QStringLiteral("S"));
    // With no main window opening the dialog, the mode must be set by hand.
    sessao().rettexto = QStringLiteral("ESCALA");
    abre(QStringLiteral("Tfrmescala"), [&](QDialog& d) {
        auto& j = static_cast<Tfrmescala&>(d);
        const QString lido = child<ui::Memo>(j, QStringLiteral("memo"))->toPlainText();
        EXPECT_FALSE(lido.isEmpty()) << "the demo scale";
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btgravar")), Qt::LeftButton);
        EXPECT_EQ(auditoriasdaescala(), antes + 1);
        // A second save with identical text still adds its own audit row.
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btgravar")), Qt::LeftButton);
        EXPECT_EQ(auditoriasdaescala(), antes + 2) << "also when the text did not change";
        // Turning the stored CR LF back into LF must give exactly the text the memo showed.
        EXPECT_EQ(escalagravada().replace(QLatin1String("\r\n"), QLatin1String("\n")), lido);
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
    });
    const QList<QVariantMap> r =
        db::rows(DM().bdqhm(), QStringLiteral("select aud_usuario, aud_acao from cadaudit where aud_tipo = :t"),
                 {{QStringLiteral("t"), kTipoEscala}});
    // ASSERT stops here on a count mismatch, before last() is called on a list that might be
    // empty.
    ASSERT_EQ(r.size(), antes + 2);
    EXPECT_EQ(r.last().value(QStringLiteral("aud_usuario")).toString(), QStringLiteral("ADM"));
    EXPECT_EQ(r.last().value(QStringLiteral("aud_acao")).toString(),
              QStringLiteral("Usuario alterou a escala de plantoes"));
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
}

// A flag of "N" takes the save away; any other flag, an empty one included, saves.
TEST_F(Escritorio, EveryFlagButNSavesTheScale)
{
    // Each case gives the session admin flag, the mode the window is opened in, and whether a save
    // must land.
    const struct {
        const char* adm;
        const char* modo;
        bool grava;
    } casos[] = {
        {"S", "ESCALA", true}, {"", "ESCALA", true}, {"X", "ESCALA", true},
        {"N", "ESCALA", false}, {"S", "OUTRA", false}, {"S", "", false},
    };
    // Counts the saves that should land. On a fresh database, the audit count at the end must
    // equal it.
    int gravadas = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.adm) + "/" + c.modo);
        const QString antes = escalagravada();
        // Each case types a distinct line, so the stored text shows which case's save landed.
        const QString linha = QStringLiteral("&PLANTAO ") + QLatin1String(c.adm) + QLatin1String(c.modo);
        entra(QStringLiteral("MED"), QLatin1String(c.adm));
        sessao().rettexto = QLatin1String(c.modo);
        abre(QStringLiteral("Tfrmescala"), [&](QDialog& d) {
            auto& j = static_cast<Tfrmescala&>(d);
            // The save button shows only for the cases that save: mode ESCALA and a flag other
            // than "N".
            EXPECT_EQ(child<QPushButton>(j, QStringLiteral("btgravar"))->isVisible(), c.grava);
            const bool escala = QLatin1String(c.modo) == QLatin1String("ESCALA");
            // The memo is filled from the database only in ESCALA mode. In any other mode it opens
            // empty.
            EXPECT_EQ(child<ui::Memo>(j, QStringLiteral("memo"))->toPlainText().isEmpty(), !escala);
            redigeescala(j, linha);
            if (c.grava)
                QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btgravar")), Qt::LeftButton);
            else
                // Still editable on the screen; a save behind the button's back is refused.
                j.btgravarClick();
            QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
        });
        if (c.grava) {
            ++gravadas;
            EXPECT_TRUE(escalagravada().endsWith(linha)) << escalagravada().toStdString();
        } else {
            // A refused save leaves the stored scale exactly as it was before this case.
            EXPECT_EQ(escalagravada(), antes);
        }
    }
    // There is one audit row per landed save. Refused saves write none.
    EXPECT_EQ(auditoriasdaescala(), gravadas);
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
}

TEST_F(Escritorio, TheScaleBoxTakesAtMost9000Characters)
{
    entra(QStringLiteral("ADM"), QStringLiteral("S"));
    sessao().rettexto = QStringLiteral("ESCALA");
    abre(QStringLiteral("Tfrmescala"), [&](QDialog& d) {
        auto& j = static_cast<Tfrmescala&>(d);
        child<ui::Memo>(j, QStringLiteral("memo"))->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(child<ui::Memo>(j, QStringLiteral("memo")), Qt::Key_A, Qt::ControlModifier);
        // Pasting 9500 characters over the selection is cut to the 9000-character cap.
        testing_support::pasteText(child<ui::Memo>(j, QStringLiteral("memo")), QString(9500, QLatin1Char('A')));
        EXPECT_EQ(child<ui::Memo>(j, QStringLiteral("memo"))->toPlainText().size(), 9000);
        // Once the memo is full, a typed key adds nothing and replaces nothing.
        QTest::keyClick(child<ui::Memo>(j, QStringLiteral("memo")), Qt::Key_B);
        EXPECT_EQ(child<ui::Memo>(j, QStringLiteral("memo"))->toPlainText(), QString(9000, QLatin1Char('A')));
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
    });
}

TEST_F(Escritorio, AFailedScaleSaveLeavesNeitherTheChangeNorTheAuditRow)
{
    const QString antes = escalagravada();
    // This exception and the before-insert trigger below make every insert into the audit table
    // fail. TearDown destroys the database, so they do not outlive the test.
    db::execute(DM().bdqhm(), QStringLiteral("create exception e_teste 'falha'"));
    db::execute(DM().bdqhm(),
                QStringLiteral("create trigger t_teste for cadaudit before insert as begin exception e_teste; end"));
    entra(QStringLiteral("ADM"), QStringLiteral("S"));
    sessao().rettexto = QStringLiteral("ESCALA");
    abre(QStringLiteral("Tfrmescala"), [&](QDialog& d) {
        auto& j = static_cast<Tfrmescala&>(d);
        redigeescala(j, QStringLiteral("&DR. NOVO"));
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btgravar")), Qt::LeftButton);
        // The failed save shows exactly one message.
        EXPECT_EQ(user.messages, QStringList{QStringLiteral("Escala nao atualizada !")});
        // The typed text stays in the memo after the failure.
        EXPECT_EQ(child<ui::Memo>(j, QStringLiteral("memo"))->toPlainText(), QStringLiteral("&DR. NOVO"))
            << "kept for another try";
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
    });
    // The scale update and the audit insert go back together. The unchanged scale shows the update
    // was undone along with the failed audit row.
    EXPECT_EQ(escalagravada(), antes) << "the update went back with the audit row";
    EXPECT_EQ(auditoriasdaescala(), 0);
}

TEST_F(Escritorio, AScaleThatCannotBeReadIsNotSavedOver)
{
    // Dropping this column makes the window's read fail when it opens, as the single message
    // checked below shows.
    db::execute(DM().bdqhm(), QStringLiteral("alter table cadprm drop prm_escala_consultorio"));
    entra(QStringLiteral("ADM"), QStringLiteral("S"));
    sessao().rettexto = QStringLiteral("ESCALA");
    abre(QStringLiteral("Tfrmescala"), [&](QDialog& d) {
        auto& j = static_cast<Tfrmescala&>(d);
        EXPECT_EQ(user.messages.size(), 1) << "the database's error";
        // After a failed read, the save button is hidden.
        EXPECT_FALSE(child<QPushButton>(j, QStringLiteral("btgravar"))->isVisible());
        redigeescala(j, QStringLiteral("&X"));
        // Calling the slot directly checks that the refusal is in the method itself, not only in
        // the hidden button.
        j.btgravarClick();
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
    });
    // The message count is still one. A save attempt would have added "Escala nao atualizada !".
    EXPECT_EQ(user.messages.size(), 1) << "no save was tried";
    EXPECT_EQ(auditoriasdaescala(), 0);
}

// The scale another program wrote, opened and saved: byte for byte while unedited; a line typed at
// its end leaves every other line break in its own form.
TEST_F(Escritorio, TheScaleKeepsItsLineBreaks)
{
    const struct {
        const char* caso;
        QString escala;
        QString editada;  // after "&DR. NOVO" is typed on a new line at the end
    } casos[] = {
        {"LF", QStringLiteral("ESCALA\n&DR. GERAL\n"), QStringLiteral("ESCALA\n&DR. GERAL\n\n&DR. NOVO")},
        {"CR", QStringLiteral("ESCALA\r&DR. GERAL"), QStringLiteral("ESCALA\r&DR. GERAL\n&DR. NOVO")},
        {"mixed", QStringLiteral("ESCALA\r\nSEMANA\n&DR. GERAL\rFIM"),
         QStringLiteral("ESCALA\r\nSEMANA\n&DR. GERAL\rFIM\r\n&DR. NOVO")},
    };
    // One session serves every case. The mode is set again before each open.
    entra(QStringLiteral("ADM"), QStringLiteral("S"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The text is written straight to the table, bypassing the window, so its breaks are
        // exactly as given here.
        db::execute(DM().bdqhm(), QStringLiteral("update cadprm set prm_escala = :t"),
                    {{QStringLiteral("t"), c.escala}});
        // Each stored text is first saved unedited, then with a line typed at its end.
        for (const bool edita : {false, true}) {
            sessao().rettexto = QStringLiteral("ESCALA");
            abre(QStringLiteral("Tfrmescala"), [&](QDialog& d) {
                auto& j = static_cast<Tfrmescala&>(d);
                if (edita) {
                    auto* memo = child<ui::Memo>(j, QStringLiteral("memo"));
                    memo->setFocus(Qt::MouseFocusReason);
                    // Ctrl+End puts the cursor after the last character. In the LF case that is
                    // after the trailing break, so Return leaves an empty line between.
                    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
                    // Per the expected texts, the typed break is stored as LF in the LF and CR
                    // cases and as CR LF in the mixed case. Existing breaks keep their own form.
                    QTest::keyClick(memo, Qt::Key_Return);
                    testing_support::typeText(memo, QStringLiteral("&DR. NOVO"));
                }
                QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btgravar")), Qt::LeftButton);
                QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
            });
            EXPECT_EQ(escalagravada(), edita ? c.editada : c.escala) << (edita ? "edited" : "unedited");
            // The original text is restored so the edited pass, and the next case, start from it.
            db::execute(DM().bdqhm(), QStringLiteral("update cadprm set prm_escala = :t"),
                        {{QStringLiteral("t"), c.escala}});
        }
    }
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
}
