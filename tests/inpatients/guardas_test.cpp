// The ward's saves over rows as their windows loaded them never refuse the user's own saves: a stay's
// observations saved twice from one window and again after the census opened it anew; a surgery booking
// altered twice from the agenda, again from an agenda opened anew, then deleted; a stay moved from bed to
// bed from one window and from another, then sent home; new stays admitted into free beds from one
// window and from another. Each over rows that hold, by right, lines ended by CR LF or CR alone,
// trailing blanks, NULL or empty text, the older program's zero dates.
#include "cirurgia_comum.h"
#include "inpatients/baixapac.h"
#include "inpatients/cdinter.h"
#include "inpatients/consitac.h"
#include "inpatients/trfacmd.h"
#include "platform/text/dates.h"

#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTextCursor>

using namespace cirurgia_teste;

namespace {

// One stored value to plant in a row: nome labels the case in the SCOPED_TRACE output, and valor
// is bound into the update that writes the row before any window reads it.
struct Guardado {
    const char* nome;
    QVariant valor;
};

// A string-typed variant with no value, used as the null case; the isNull() checks below pick it
// out to bind NULL into companion columns too.
const QVariant kNulo(QMetaType(QMetaType::QString));

class GuardasInternacao : public Cirurgias {
protected:
    // The census's row of a bed.
    static int linhade(QTableWidget* l, const char* leito)
    {
        // Column 1 of the census holds the bed code. The first matching row wins, and -1 means the
        // bed is not listed.
        for (int i = 0; i < l->rowCount(); ++i)
            if (l->item(i, 1)->text() == QLatin1String(leito))
                return i;
        return -1;
    }
    // Opens the observations of the stay in bed 005 from the census and appends each text, saving each.
    void anota(const QStringList& acrescimos)
    {
        // A new census window on each call, so every call reads the stay's row as it stands after
        // the previous saves.
        Tfrmsituacaoacomodacao censo;
        censo.show();
        auto* l = controle<QTableWidget>(censo, "lista");
        // ASSERT_GE leaves anota at once if bed 005 is not listed, before the unchecked row index
        // is used.
        ASSERT_GE(linhade(l, "005"), 0);
        // Making the bed's row current is what tells BitBtn6 which stay's observations to open.
        l->setCurrentCell(linhade(l, "005"), 0);
        // The handler must be in place before the click below, because it runs when that click
        // shows the observations dialog.
        user.onDialog[QStringLiteral("fmatualizaobservacoespront")] = [&](QDialog& d) {
            auto* t = controle<QPlainTextEdit>(d, "tx");
            for (const QString& a : acrescimos) {
                t->setFocus();
                // Focus and cursor at the end, so each typed text lands after what the dialog
                // loaded instead of replacing it.
                t->moveCursor(QTextCursor::End);
                testing_support::typeText(t, a);
                // Saving inside the loop gives one save per text from the same dialog, each over
                // the row as this dialog last saw it.
                clica(d, "btgravar");
            }
            clica(d, "btsair");
            return int(QDialog::Accepted);
        };
        // The click opens the observations dialog, which the handler above fills, saves and
        // closes.
        clica(censo, "BitBtn6");
    }
};

}  // namespace

TEST_F(GuardasInternacao, TheObservationsOfAStaySaveOverWhatTheCensusRead)
{
    // Every case is planted in the observations of stay 0000004, the stay held in bed 005 that
    // anota opens.
    const Guardado guardados[] = {
        {"lines ended by CR LF, trailing blanks", QStringLiteral("Fator RH: O+  \r\nJEJUM   \r\n")},
        {"lines ended by CR alone", QStringLiteral("Fator RH: O+\rJEJUM")},
        {"a blank first line and a tab", QStringLiteral("\r\n\tFator RH: O+")},
        {"null", kNulo},
        {"empty", QStringLiteral("")},
        {"blanks only", QStringLiteral("   ")},
    };
    const QString sql = QStringLiteral("select pc_texto from cdprt where pc_pront = '0000004'");
    for (const Guardado& g : guardados) {
        SCOPED_TRACE(g.nome);
        user.messages.clear();
        // The row is written straight to the database, not through a window, so the census reads
        // it exactly as planted.
        executa(QStringLiteral("update cdprt set pc_texto = :t where pc_pront = '0000004'"), {{"t", g.valor}});
        // The expected line break follows the planted text: "Fator RH: O+  \r\nJEJUM   \r\n" gives
        // CR LF, while CR alone, null, empty and blanks all give "\n", as toString() of the null
        // case is empty.
        const QString quebra = g.valor.toString().contains(QStringLiteral("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
        // Two texts saved from one dialog. Each typed "\n" must come back as the break chosen
        // above.
        anota({QStringLiteral("\nUM"), QStringLiteral("\nDOIS")});
        EXPECT_TRUE(valor(sql).toString().endsWith(QStringLiteral("UM") + quebra + QStringLiteral("DOIS")));
        // A second anota opens a new census and dialog, so this save goes over the row as re-read
        // after the first two.
        anota({QStringLiteral("\nTRES")});
        // For the CR LF case the stored text must end "UM\r\nDOIS\r\nTRES"; for the others it must
        // end "UM\nDOIS\nTRES".
        EXPECT_TRUE(valor(sql).toString().endsWith(QStringList{"UM", "DOIS", "TRES"}.join(quebra)));
        // A message at any point of the case counts as a refused save, and the joined messages
        // show which one.
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(GuardasInternacao, ASurgeryBookingIsAlteredFromOneAgendaAndFromAnotherThenDeleted)
{
    // The patient name is the key used to delete, insert, select and read back the booking.
    const QString nome = QStringLiteral("MARIA APARECIDA DOS SANTOS");
    const Guardado guardados[] = {
        {"as this program writes them", QStringLiteral("")},
        {"null", kNulo},
        {"trailing blanks", QStringLiteral("X   ")},
        {"several lines", QStringLiteral("A\r\nB")},
    };
    for (const Guardado& g : guardados) {
        SCOPED_TRACE(g.nome);
        user.messages.clear();
        // Deleting first leaves exactly one booking for this patient in each case, whatever an
        // earlier case left.
        executa(QStringLiteral("delete from cdagendacirurgia where agcir_paciente = :p"), {{"p", nome}});
        // :v fills the free-text columns (observation, phone and the three team roles). :c fills
        // room, CID-10, record and duration, and is NULL only in the null case; otherwise it is
        // empty text, including the "X   " and "A\r\nB" cases.
        executa(QStringLiteral(
                    "insert into cdagendacirurgia (agcir_mat, agcir_paciente, agcir_conv, agcir_medico, agcir_data, "
                    "agcir_hora, agcir_proced, agcir_status, agcir_carater, agcir_usuario, agcir_obs, agcir_fone, "
                    "agcir_r_auxiliar, agcir_r_instrum, agcir_r_circulante, agcir_sala, agcir_cid10, agcir_pront, "
                    "agcir_duracao) values ('000001', :p, '02', '0001', current_date, '08:00', '0005', 'AG', 'E', "
                    "'REC', :v, :v, :v, :v, :v, :c, :c, :c, :c)"),
                {{"p", nome}, {"v", g.valor}, {"c", g.valor.isNull() ? g.valor : QVariant(QStringLiteral(""))}});
        // Selects the booking in the given agenda, types a new time and saves. The stored time
        // must be the typed digits with a colon: "0900" is read back as "09:00".
        const auto altera = [&](QWidget& a, const char* hora) {
            seleciona(a, nome);
            // hora is captured by value, and every call replaces the handler, so each edit dialog
            // types its own time.
            user.onDialog[QStringLiteral("frmcadcirurgia")] = [hora](QDialog& e) {
                digita(e, "ed_hora", QString::fromLatin1(hora));
                clica(e, "btgravar");
                // Returns whatever result btgravar left on the dialog, so a refused save does not
                // pass as accepted.
                return e.result();
            };
            // BitBtn9 opens the edit dialog for the booking selected just above.
            clica(a, "BitBtn9");
            EXPECT_EQ(reserva(nome).value(QStringLiteral("agcir_hora")).toString(),
                      QString::fromLatin1(hora).insert(2, QLatin1Char(':')));
        };
        {
            // The first agenda lives only in this block. Its two saves both go over the row as
            // this one agenda loaded it.
            auto a = agenda();
            altera(*a, "0900");
            altera(*a, "1000");
        }
        // A new agenda loads the row as the earlier saves left it.
        auto a = agenda();
        altera(*a, "1100");
        seleciona(*a, nome);
        // The queued true answers the confirmation that the delete button asks.
        user.answers = {true};
        clica(*a, "btexc");
        // An empty result from reserva means the booking row is gone.
        EXPECT_TRUE(reserva(nome).isEmpty());
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(GuardasInternacao, AStayIsMovedTwiceFromOneWindowAndAgainFromAnotherThenSentHome)
{
    // Per case: what a free bed's state holds, and what the stay's discharge and exit dates hold
    // while unset.
    const struct {
        const char* nome;
        QVariant livre;  // the state of a free bed
        QVariant zero;   // an unset discharge or exit date
    } casos[] = {
        {"as this program writes them", QStringLiteral("V"), QVariant(QMetaType(QMetaType::QDate))},
        {"null", kNulo, QVariant(QMetaType(QMetaType::QDate))},
        {"empty", QStringLiteral(""), QDate(1899, 12, 30)},
        {"blank", QStringLiteral(" "), QDate(1899, 12, 30)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        user.messages.clear();
        // Stay 0000004 in bed 005; the beds it moves to free.
        executa(QStringLiteral("update cdacomd set lt_estado = :e, lt_pront = :p where lt_codigo in ('001', '004', "
                               "'012')"),
                {{"e", c.livre}, {"p", c.livre.isNull() ? c.livre : QVariant(QStringLiteral(""))}});
        executa(QStringLiteral("update cdacomd set lt_estado = 'O', lt_pront = '0000004' where lt_codigo = '005'"));
        // :z is bound once and used for both dates. pc_acomod '005' matches the bed planted just
        // above.
        executa(QStringLiteral("update cdprt set pc_dtalta = :z, pc_dtsaida = :z, pc_acomod = '005' where pc_pront = "
                               "'0000004'"),
                {{"z", c.zero}});
        // Types the stay, the session date, a time, the new bed and a sector, saves, then expects
        // the new bed to hold stay 0000004.
        const auto transfere = [](QWidget& j, const char* novo) {
            // The window is emptied after each transfer: its day and time are typed again.
            digita(j, "ed_pront", QStringLiteral("4"));
            // The session date with its slashes stripped, typed as the digits a user would key in.
            digita(j, "ed_data", QString(sessao().datasis).remove(QLatin1Char('/')));
            digita(j, "ed_hora", QStringLiteral("1015"));
            digita(j, "ed_acomod", QString::fromLatin1(novo));
            digita(j, "ed_setor", QStringLiteral("5"));
            clica(j, "btgravar");
            // The typed bed is padded to three digits to find its row: "12" becomes "012" and "1"
            // becomes "001".
            EXPECT_EQ(valor(QStringLiteral("select lt_pront from cdacomd where lt_codigo = :l"),
                            {{"l", QString::fromLatin1(novo).rightJustified(3, QLatin1Char('0'))}})
                          .toString(),
                      QStringLiteral("0000004"))
                << novo;
        };
        {
            // One window moves the stay twice, 005 to 012 and then to 001, each time over what
            // this window read before.
            Tfrmtransfacomodacaopront j;
            j.show();
            QApplication::setActiveWindow(&j);
            transfere(j, "12");
            transfere(j, "1");
        }
        // A second window moves the stay from 001 to 004, the bed it is in when sent home.
        Tfrmtransfacomodacaopront j;
        j.show();
        QApplication::setActiveWindow(&j);
        transfere(j, "4");
        // Sent home from the bed it is in now.
        Tfrminformarsaidapaciente s;
        // Bed, stay, name, exit date, admission date and time are set with setText before the
        // window is shown. Only sector and discharge type are typed through digita once it is
        // active.
        controle<QLineEdit>(s, "ed_codigo")->setText(QStringLiteral("004"));
        controle<QLineEdit>(s, "ed_pront")->setText(QStringLiteral("0000004"));
        controle<QLineEdit>(s, "ed_nome")->setText(QStringLiteral("JOSE CARLOS PEREIRA"));
        controle<QLineEdit>(s, "ed_dtsaida")->setText(sessao().datasis);
        // An admission 25 days before today, written in the program's own date text.
        controle<QLineEdit>(s, "ed_adm")->setText(text::dateText(hoje().addDays(-25)));
        controle<QLineEdit>(s, "ed_hora")->setText(QStringLiteral("11:15"));
        s.show();
        QApplication::setActiveWindow(&s);
        digita(s, "ed_setor", QStringLiteral("5"));
        digita(s, "ed_tpalta", QStringLiteral("12"));
        clica(s, "btgravar");
        // The exit date stored for the stay must be today.
        EXPECT_EQ(valor(QStringLiteral("select pc_dtsaida from cdprt where pc_pront = '0000004'")).toDate(), hoje());
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(GuardasInternacao, NewStaysTakeFreeBedsFromOneWindowAndFromAnother)
{
    const struct {
        const char* nome;
        QVariant livre;  // the state and stay of a free bed
    } casos[] = {{"as this program writes them", QStringLiteral("V")},
                 {"null", kNulo},
                 {"empty", QStringLiteral("")},
                 {"blank", QStringLiteral(" ")}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        user.messages.clear();
        // Frees beds 001, 004 and 012 with this case's state. Their stay column is NULL only in
        // the null case and empty text otherwise.
        executa(QStringLiteral("update cdacomd set lt_estado = :e, lt_pront = :p where lt_codigo in ('001', '004', "
                               "'012')"),
                {{"e", c.livre}, {"p", c.livre.isNull() ? c.livre : QVariant(QStringLiteral(""))}});
        // Fills an admission for the given bed and saves. The bed, padded to three digits, must
        // then read occupied ("O").
        const auto interna = [](QWidget& j, const char* leito) {
            preencheadmissao(j, QString::fromLatin1(leito));
            clica(j, "btgravar");
            EXPECT_EQ(valor(QStringLiteral("select lt_estado from cdacomd where lt_codigo = :l"),
                            {{"l", QString::fromLatin1(leito).rightJustified(3, QLatin1Char('0'))}})
                          .toString(),
                      QStringLiteral("O"))
                << leito;
        };
        {
            // One admission window takes beds 001 and 004 in turn.
            Tfrmcadinternacao j;
            j.show();
            QApplication::setActiveWindow(&j);
            interna(j, "1");
            interna(j, "4");
        }
        // A second window takes bed 012 after the first has been destroyed.
        Tfrmcadinternacao j;
        j.show();
        QApplication::setActiveWindow(&j);
        interna(j, "12");
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    }
}
