// The reception's windows saved by an accelerator with the focus still in the field just typed: the
// field's exit runs first, as a click on the button runs it, and what it refuses is never stored.
// Where two buttons share a letter, Alt+G is the save.
#include "balcao.h"
#include "frontdesk/cdreq.h"
#include "frontdesk/confcons.h"
#include "frontdesk/consagendada.h"
#include "frontdesk/remarcons.h"
#include "platform/text/dates.h"
#include "platform/ui/codefield.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using namespace recepcao_teste;
using testing_support::pressAccelerator;
using testing_support::typeInPlace;

namespace {

// Puts a text in a field and runs its exit, as leaving it does.
void digitaesai(ui::Edit* campo, const QString& texto)
{
    // Setting the text does not run the field's exit; emitting exited() afterwards stands in for
    // leaving the field, so its padding, lookup or refusal happens before the next step.
    campo->setText(texto);
    emit campo->exited();
}

// Looks up a child QLineEdit by object name; the tests type into it in place and press
// accelerators in it.
QLineEdit* campodo(QWidget& j, const char* nome) { return child<QLineEdit>(j, QString::fromLatin1(nome)); }

// Fixture over Balcao that adds a visit inserter and a column reader, both keyed by the visit's
// registro.
class Aceleradores : public Balcao {
protected:
    // A visit of the test's day, booked (cr "A") or confirmed, at 10:00.
    void novavisita(int registro, const char* cr)
    {
        // Patient 000003 on the fixture's day; only cr is set here, and every other value stays as
        // NovaVisita gives it.
        NovaVisita v{registro, QStringLiteral("000003"), dia};
        v.cr = QString::fromLatin1(cr);
        inserevisita(v);
    }
    QString coluna(int registro, const char* nome)
    {
        // Trimmed before comparison, so trailing blanks in the stored value do not fail checks
        // against literals such as "10:00".
        return visita(registro).value(QString::fromLatin1(nome)).toString().trimmed();
    }
};

}  // namespace

TEST_F(Aceleradores, RescheduleToAnImpossibleTimeByAltGStoresNothing)
{
    novavisita(900901, "C");
    auto d = balcao(QStringLiteral("0001"), dia);
    // Selects visit 900901 in the reception window before the reschedule button reads the
    // selection.
    escolhe(*d, 900901);
    // The handler runs when the reschedule window is shown. It types into ed_novahora without
    // leaving it and presses Alt+G, so the field's exit must run inside the accelerator. The
    // window's result is returned as the dialog's outcome.
    user.onDialog[QStringLiteral("frmremarcarconsulta")] = [&](QDialog& j) {
        QApplication::setActiveWindow(&j);
        typeInPlace(campodo(j, "ed_novahora"), QStringLiteral("2561"));
        // The returned flag is checked, so an accelerator that nothing took counts as a failure,
        // not as a silent pass.
        EXPECT_TRUE(pressAccelerator(campodo(j, "ed_novahora"), Qt::Key_G));
        return j.result();
    };
    d->btremarcarClick();
    // '2561' is refused by the time check (25 is no hour), and that refusal is the only message.
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Hora Inválida !")});
    // Both the visit row and its billing row keep 10:00: the refused time reached neither table.
    EXPECT_EQ(coluna(900901, "hp_hora"), QStringLiteral("10:00"));
    EXPECT_EQ(linhafat(900901).value(QStringLiteral("mex_hora")).toString().trimmed(), QStringLiteral("10:00"));
}

TEST_F(Aceleradores, QuickBookingByAltGStoresThePaddedInsurerAndRefusesAnImpossibleTime)
{
    // Any window of the patient register class is replaced by 'cadastroteste', whose handler puts
    // 000003 in the session's returned code and accepts. The booking therefore gets a patient
    // without a real register window.
    substitui(QStringLiteral("Tfrmcadpaciente"), QStringLiteral("cadastroteste"));
    user.onDialog[QStringLiteral("cadastroteste")] = [](QDialog&) {
        sessao().retcodigo = QStringLiteral("000003");
        return int(QDialog::Accepted);
    };
    auto d = balcao(QStringLiteral("0001"), dia);
    struct Caso {
        const char* campo;
        const char* digitado;
        const char* mensagem;  // "" when the booking is stored
    };
    const Caso casos[] = {{"ed_conv", "2", ""}, {"ed_hora", "2561", "Hora Inválida !"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        // The booking's record number is predicted as the contador_movmex generator value, read
        // with 0 as its second argument, plus one. The test can then find the row that was stored,
        // or prove that none exists.
        const int numero = int(DM().gerador(QStringLiteral("contador_movmex"), 0)) + 1;
        user.messages.clear();
        // Each case fills the same complete booking (time 15:30, doctor 1, insurer 3, description,
        // sector 20). It then types the case's text into that case's field and presses Alt+G while
        // the focus is still there.
        user.onDialog[QStringLiteral("frmcadconsultaagendada")] = [&](QDialog& j) {
            QApplication::setActiveWindow(&j);
            child<QPushButton>(j, QStringLiteral("BitBtn1"))->click();
            child<ui::TimeField>(j, QStringLiteral("ed_hora"))->setText(QStringLiteral("15:30"));
            digitaesai(child<ui::CodeField>(j, QStringLiteral("ed_medico")), QStringLiteral("1"));
            digitaesai(child<ui::Edit>(j, QStringLiteral("ed_conv")), QStringLiteral("3"));
            child<ui::Edit>(j, QStringLiteral("ed_desc"))->setText(QStringLiteral("PRIMEIRA VEZ"));
            digitaesai(child<ui::CodeField>(j, QStringLiteral("ed_setor")), QStringLiteral("20"));
            // For ed_conv, the typed '2' replaces the earlier insurer 3 without an exit, so a
            // stored '02' proves the exit ran and padded the value during Alt+G.
            typeInPlace(campodo(j, c.campo), QString::fromLatin1(c.digitado));
            EXPECT_TRUE(pressAccelerator(campodo(j, c.campo), Qt::Key_G));
            return j.result();
        };
        d->BitBtn7Click();
        // An empty mensagem means the booking must be stored with no message.
        if (*c.mensagem) {
            EXPECT_EQ(user.messages, QStringList{QString::fromUtf8(c.mensagem)});
            // With the time refused, no visit exists under the predicted number.
            EXPECT_TRUE(visita(numero).isEmpty());
        } else {
            EXPECT_EQ(user.messages, QStringList());
            EXPECT_EQ(coluna(numero, "hp_conv"), QStringLiteral("02"));
            EXPECT_EQ(coluna(numero, "hp_hora"), QStringLiteral("15:30"));
            EXPECT_EQ(linhafat(numero).value(QStringLiteral("mex_conv")).toString(), QStringLiteral("02"));
        }
    }
}

TEST_F(Aceleradores, ConfirmationByAltGRefusesAnImpossibleTimeThenSavesNotTheGuide)
{
    // Visit 900911 starts booked (cr 'A'); a confirmation turns cr into 'C'.
    novavisita(900911, "A");
    // The patient's last consultation long ago: no return to be told of.
    executa(QStringLiteral("update cdpac set pc_ultcon = :d where pc_mat = '000003'"),
            {{QStringLiteral("d"), hoje.addDays(-40)}});
    auto d = balcao(QStringLiteral("0001"), dia);
    // Set if the guide button's click ever fires; it must stay false, because Alt+G has to reach
    // '&Gravar'.
    bool guia = false;
    auto confirma = [&](const char* hora) {
        escolhe(*d, 900911);
        // hora is copied into the handler because the handler stays stored in user.onDialog after
        // this call of confirma returns.
        user.onDialog[QStringLiteral("frmconfirmaconsulta")] = [&, hora](QDialog& j) {
            QApplication::setActiveWindow(&j);
            QObject::connect(child<QPushButton>(j, QStringLiteral("BitBtn1")), &QPushButton::clicked, &j,
                             [&guia] { guia = true; });
            digitaesai(child<ui::Edit>(j, QStringLiteral("ed_conv")), QStringLiteral("2"));
            child<ui::Edit>(j, QStringLiteral("ed_matconv"))->setText(QStringLiteral("00123456789099999"));
            child<ui::Edit>(j, QStringLiteral("ed_plano"))->setText(QStringLiteral("ESPECIAL"));
            child<ui::Edit>(j, QStringLiteral("ed_guia"))->setText(QStringLiteral("G55"));
            child<ui::Edit>(j, QStringLiteral("ed_desc"))->setText(QStringLiteral("CHEGOU"));
            child<ui::DateField>(j, QStringLiteral("ed_valid"))->setText(QStringLiteral("31/12/2030"));
            typeInPlace(campodo(j, "ed_hora"), QString::fromLatin1(hora));
            EXPECT_TRUE(pressAccelerator(campodo(j, "ed_hora"), Qt::Key_G));
            return j.result();
        };
        d->btcadconsultaClick();
    };
    // First attempt: '2561' is refused, so the visit keeps its time and stays booked.
    confirma("2561");
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Hora Inválida !")});
    EXPECT_EQ(coluna(900911, "hp_hora"), QStringLiteral("10:00"));
    EXPECT_EQ(coluna(900911, "hp_cr"), QStringLiteral("A"));
    // "&Gravar" and "&Guia TISS" share the letter: Alt+G confirms.
    user.messages.clear();
    // Second attempt: '1510' is stored as 15:10 and the visit is confirmed, while the guide button
    // is never clicked.
    confirma("1510");
    EXPECT_EQ(user.messages, QStringList());
    EXPECT_FALSE(guia);
    EXPECT_EQ(coluna(900911, "hp_hora"), QStringLiteral("15:10"));
    EXPECT_EQ(coluna(900911, "hp_cr"), QStringLiteral("C"));
}

TEST_F(Aceleradores, RequisitionExamAddedByAltEIsReadFirstAndAltGSaves)
{
    sessao().prm39 = QStringLiteral("OF");  // no receipt window after the save
    // Sets the exam data the requisition window reads; 0003 is the exam added further on.
    executa(QStringLiteral("update cdexame set ex_classif = 'CONS', ex_labtexto = 'U' where ex_codigo = '0001'"));
    executa(QStringLiteral("update cdexame set ex_labtexto = 'L' where ex_codigo = '0003'"));
    Tfrmcadrequisicao w;
    w.show();
    QApplication::setActiveWindow(&w);
    // Types into a field and tabs out, so each field's exit runs as it would for a user.
    auto sai = [&](const char* nome, const QString& texto) {
        typeInPlace(campodo(w, nome), texto);
        QTest::keyClick(campodo(w, nome), Qt::Key_Tab);
    };
    child<QPushButton>(w, QStringLiteral("btcad"))->click();
    sai("ed_nome", QStringLiteral("JOANA XAVIER"));
    sai("ed_dtnas", QStringLiteral("10051980"));
    sai("ed_sexo", QStringLiteral("F"));
    sai("ed_end", QStringLiteral("RUA B, 20"));
    sai("ed_fone", QStringLiteral("(86)3222-0000"));
    sai("ed_medico", QStringLiteral("1"));
    sai("ed_conv", QStringLiteral("3"));
    auto* lista = child<QTableWidget>(w, QStringLiteral("lista"));
    // A code that does not exist is emptied by its exit: nothing is added.
    typeInPlace(campodo(w, "ed_exame"), QStringLiteral("9876"));
    EXPECT_TRUE(pressAccelerator(campodo(w, "ed_exame"), Qt::Key_E));
    EXPECT_EQ(lista->rowCount(), 0);
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("lb_exame"))->text(), QStringLiteral("Exame não existe"));
    // "3" is read as the exam 0003 and added with its name.
    typeInPlace(campodo(w, "ed_exame"), QStringLiteral("3"));
    // '3' is padded to 0003 by the exit before Alt+E adds it, so the new row holds the padded
    // code.
    EXPECT_TRUE(pressAccelerator(campodo(w, "ed_exame"), Qt::Key_E));
    ASSERT_EQ(lista->rowCount(), 1);
    EXPECT_EQ(lista->item(0, 0)->text(), QStringLiteral("0003"));
    EXPECT_FALSE(lista->item(0, 1)->text().trimmed().isEmpty());
    // "&Gravar" and the group list's "&G" share the letter: Alt+G saves.
    bool grupo = false, gravar = false;
    // Both buttons are watched, because only btgravar may fire for Alt+G.
    QObject::connect(child<QPushButton>(w, QStringLiteral("confexameg")), &QPushButton::clicked, &w,
                     [&grupo] { grupo = true; });
    QObject::connect(child<QPushButton>(w, QStringLiteral("btgravar")), &QPushButton::clicked, &w,
                     [&gravar] { gravar = true; });
    // The address changes without leaving the field; the stored 'RUA C, 30' shows that the save
    // read the field's current text.
    typeInPlace(campodo(w, "ed_end"), QStringLiteral("RUA C, 30"));
    EXPECT_TRUE(pressAccelerator(campodo(w, "ed_end"), Qt::Key_G));
    EXPECT_TRUE(gravar);
    EXPECT_FALSE(grupo);
    // Exactly one patient row holds the name together with the new address.
    EXPECT_EQ(conta(
                  QStringLiteral("select count(*) from cdpac where pc_nome = 'JOANA XAVIER' and pc_end = 'RUA C, 30'")),
              1);
}

namespace {

class AceleradoresCaixa : public Balcao {
protected:
    // Creates an urgency account for patient 000003 with item lines of 0.10 and 0.20, plus extra
    // when it is above zero. The account therefore totals 0.30 + extra: 0.30 for 900521 and 5.30
    // for 900522.
    void contaurgencia(const char* numero, double extra)
    {
        executa(QStringLiteral("insert into cdcontapc (ctpc_cdatend, ctpc_mat, ctpc_data, ctpc_hora, ctpc_conv, "
                               "ctpc_proced, ctpc_medico, ctpc_vlpago, ctpc_remessa) values "
                               "(:n, '000003', :d, '08:00', '01', '0003', '0002', 0, '')"),
                {{"n", QString::fromLatin1(numero)}, {"d", dia}});
        // A zero extra is skipped, so account 900521 gets two lines, not three.
        for (double v : {0.10, 0.20, extra})
            if (v > 0)
                executa(QStringLiteral("insert into cdmvfinc (mv_cdatend, mv_mat, mv_qtde, mv_valor) values "
                                       "(:n, '000003', 1, :v)"),
                        {{"n", QString::fromLatin1(numero)}, {"v", v}});
    }
    // The whole cdcontapc row of one account; ctpc_vlpago is read from it.
    QVariantMap contapc(const char* numero)
    {
        return linha(QStringLiteral("select * from cdcontapc where ctpc_cdatend = :n"),
                     {{"n", QString::fromLatin1(numero)}});
    }
    // Only the columns a correction could change, so the before/after comparison ignores the rest
    // of the row.
    QVariantMap movimento(const char* codigo)
    {
        return linha(QStringLiteral("select mvcx_tpmov, mvcx_valor, mvcx_hist, mvcx_docto, mvcx_hora from cdmvcaixa "
                                    "where mvcx_codigo = :c"),
                     {{"c", QString::fromLatin1(codigo)}});
    }
};

}  // namespace

TEST_F(AceleradoresCaixa, AccountClosedByAltFIsTheOneTypedWithItsOwnFigures)
{
    contaurgencia("900521", 0);
    contaurgencia("900522", 5.00);
    // Return loads 900521 and shows its total as '0,30' (comma decimal). 900522 is then typed over
    // it, and Alt+F closes the account while the focus is still in the field.
    user.onDialog[QStringLiteral("frmfechacontaambulatorio")] = [&](QDialog& j) {
        QApplication::setActiveWindow(&j);
        auto* atend = campodo(j, "ed_atend");
        atend->setFocus();
        atend->setText(QStringLiteral("900521"));
        QTest::keyClick(atend, Qt::Key_Return);
        EXPECT_EQ(campodo(j, "ed_total")->text().trimmed(), QStringLiteral("0,30"));
        // Account B typed over A, closed without leaving the field.
        typeInPlace(atend, QStringLiteral("900522"));
        EXPECT_TRUE(pressAccelerator(atend, Qt::Key_F));
        // The dialog result is 0; executajanela must still return a value.
        return 0;
    };
    ASSERT_TRUE(executajanela(QStringLiteral("Tfrmfechacontaambulatorio")).has_value());
    // 900521 was only loaded, never closed, so its paid value stays 0.
    EXPECT_DOUBLE_EQ(contapc("900521").value("ctpc_vlpago").toDouble(), 0);
    const double pago = contapc("900522").value("ctpc_vlpago").toDouble();
    // 900522 may stay unpaid or be paid its own 5.30, but never A's 0.30.
    EXPECT_NE(pago, 0.30) << "B closed with A's figures";
    EXPECT_TRUE(pago == 0 || qFuzzyCompare(pago, 5.30)) << pago;
}

TEST_F(AceleradoresCaixa, MovementCorrectionByAltGKeepsTheRowTypedAsItWas)
{
    // Two credit movement types and a cash box of today's date hold the two movements inserted
    // below.
    executa(QStringLiteral(
        "insert into cdtpmvcx (tpmvcx_codigo, tpmvcx_nome, tpmvcx_dc) values ('901', 'RECEBIMENTO', 'C')"));
    executa(QStringLiteral(
        "insert into cdtpmvcx (tpmvcx_codigo, tpmvcx_nome, tpmvcx_dc) values ('902', 'SUPRIMENTO', 'C')"));
    executa(QStringLiteral("insert into cdcaixa (cdcx_codigo, cdcx_usuario, cdcx_data) values ('900001', 'REC', :d)"),
            {{"d", hoje}});
    const struct {
        const char* codigo;
        const char* tpmov;
        double valor;
        const char* hist;
    } movimentos[] = {{"9000021", "901", 150, "PRIMEIRO"}, {"9000022", "902", 80, "SEGUNDO"}};
    for (const auto& m : movimentos)
        executa(QStringLiteral("insert into cdmvcaixa (mvcx_codigo, mvcx_caixa, mvcx_tpmov, mvcx_valor, mvcx_data, "
                               "mvcx_hora, mvcx_usuario, mvcx_dc, mvcx_tpdoc, mvcx_hist) values (:c, '900001', :t, :v, "
                               ":d, '08:00', 'REC', 'C', '1', :h)"),
                {{"c", QString::fromLatin1(m.codigo)},
                 {"t", QString::fromLatin1(m.tpmov)},
                 {"v", m.valor},
                 {"d", hoje},
                 {"h", QString::fromLatin1(m.hist)}});
    // B's row is read before the window opens, for comparison afterwards.
    const QVariantMap antes = movimento("9000022");
    user.onDialog[QStringLiteral("frmacertomovtocaixa")] = [&](QDialog& j) {
        QApplication::setActiveWindow(&j);
        auto* reg = campodo(j, "ed_reg");
        // A is loaded by tabbing out (its history PRIMEIRO shows). B is then typed without leaving
        // the field and saved by Alt+G.
        typeInPlace(reg, QStringLiteral("9000021"));
        QTest::keyClick(reg, Qt::Key_Tab);
        EXPECT_EQ(campodo(j, "ed_hist")->text(), QStringLiteral("PRIMEIRO"));
        typeInPlace(reg, QStringLiteral("9000022"));
        EXPECT_TRUE(pressAccelerator(reg, Qt::Key_G));
        return 0;
    };
    executajanela(QStringLiteral("Tfrmacertomovtocaixa"));
    // B's row must be unchanged and A must keep its 150: the save wrote neither row with the
    // other's fields.
    EXPECT_EQ(movimento("9000022"), antes) << "B was written with A's fields";
    EXPECT_DOUBLE_EQ(movimento("9000021").value(QStringLiteral("mvcx_valor")).toDouble(), 150);
}
