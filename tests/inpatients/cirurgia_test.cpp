// The surgery agenda as surgical staff use it: a patient booked, altered, confirmed with room and
// team, admitted, linked to the stay and closed; its refusals, orders, filters and colours, and what
// a failed save or deletion leaves.
#include "cirurgia_comum.h"
#include "platform/ui/limite.h"
#include "foundation/princip.h"
#include "inpatients/cirurgia/cadcirurgia.h"
#include "platform/text/dates.h"
#include "support/pdf.h"

#include <QAction>
#include <QCalendarWidget>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace cirurgia_teste;

namespace {

// Focuses the memo and types into it key by key, so it receives input as a user's typing rather
// than as text set directly.
void cirescreve(QWidget& j, const char* nome, const QString& t)
{
    auto* m = controle<QPlainTextEdit>(j, nome);
    m->setFocus();
    testing_support::typeText(m, t);
}

}  // namespace

// Follows one booking through every step, from the main menu to the printed map, each inside the
// dialog handler of the window that step opens.
TEST_F(Cirurgias, MainRoadFromTheMenuToTheMap)
{
    Tfrmprincipal principal;
    principal.show();
    // The menu action is looked up by object name; ASSERT stops the test if it is missing, since
    // everything else goes through it.
    QAction* item = principal.acao(QStringLiteral("AgendadeCirurgias1"));
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->isEnabled()) << "the menu item is lit";
    // The server's date as text, the editor's default date and the date in the grid, audit and
    // link texts checked below.
    const QString hoje = text::dateText(DM().dataservidor().date());
    const QString mapa = ws.dir() + QStringLiteral("/mapa.pdf");
    QString prontuario;
    // The agenda opens as a dialog, so every step runs inside this handler while it is open; the
    // handler ends by clicking btsair.
    user.onDialog[QStringLiteral("frmagendacirurgia")] = [&](QDialog& a) {
        EXPECT_EQ(a.windowTitle(), QStringLiteral("Agendamento de Cirurgias"));
        EXPECT_EQ(controle<QCalendarWidget>(a, "calend")->selectedDate(), DM().dataservidor().date());
        // The seven demo bookings of today, in the agenda's default order.
        EXPECT_EQ(pacientes(a),
                  (QStringList{"JULIANA MARTINS COSTA", "MARIA APARECIDA DOS SANTOS", "LUCAS GABRIEL FERREIRA",
                               "FRANCISCA DE SOUZA RIBEIRO", "ROBERTO NUNES SILVA", "JOSE CARLOS PEREIRA",
                               "ANA BEATRIZ OLIVEIRA LIMA"}));

        // Booked: a registered patient, surgeon, procedure, anesthetist, bed, CID and blood reserve.
        user.onDialog[QStringLiteral("frmcadcirurgia")] = [&](QDialog& e) {
            // The editor opened by BitBtn2 for a new booking, with the same title as the agenda.
            EXPECT_EQ(e.windowTitle(), QStringLiteral("Agendamento de Cirurgias"));
            EXPECT_EQ(texto(e, "ed_data"), hoje);
            // Five characters, as in "hh:mm": the default time comes from the server.
            EXPECT_EQ(texto(e, "ed_hora").size(), 5) << "the server's time";
            // The room group stays hidden while booking; it shows in confirm mode.
            EXPECT_FALSE(controle<QWidget>(e, "local")->isVisible());
            // Typing 8 and leaving the field zero-fills it to six digits and loads that patient's
            // name and birth date.
            digita(e, "ed_codigo", QStringLiteral("8"));
            EXPECT_EQ(texto(e, "ed_codigo"), QStringLiteral("000008"));
            EXPECT_EQ(texto(e, "ed_nome"), QStringLiteral("ANTONIO MARCOS RODRIGUES"));
            EXPECT_EQ(texto(e, "ed_dtnasc"), QStringLiteral("27/04/1972"));
            // "1130" becomes 11:30, and bt then shows the hour 11 with its count of bookings, 0
            // here.
            digita(e, "ed_hora", QStringLiteral("1130"));
            EXPECT_EQ(controle<QPushButton>(e, "bt")->text(), QStringLiteral("Para as 11 qt: 0"));
            digita(e, "ed_fone", QStringLiteral("(19)3333-4444"));
            digita(e, "ed_conv", QStringLiteral("2"));
            EXPECT_EQ(texto(e, "lb_conv"), QStringLiteral("UNIMED CAMPINAS"));
            digita(e, "ed_proced", QStringLiteral("5"));
            EXPECT_EQ(texto(e, "lb_proced"), QStringLiteral("APENDICECTOMIA"));
            digita(e, "ed_medico", QStringLiteral("2"));
            EXPECT_EQ(texto(e, "lb_medico"), QStringLiteral("CARLOS ALBERTO LIMA"));
            // Typed in lower case; it is stored as K29, as checked after the save.
            digita(e, "ed_diag1", QStringLiteral("k29"));
            EXPECT_EQ(texto(e, "lb_diag"), QStringLiteral("GASTRITE E DUODENITE"));
            digita(e, "ed_anest", QStringLiteral("3"));
            EXPECT_EQ(texto(e, "lb_anest"), QStringLiteral("MARCIA REGINA COSTA"));
            digita(e, "ed_acomod", QStringLiteral("4"));
            EXPECT_EQ(texto(e, "lb_acomod"), QStringLiteral("APARTAMENTO 102"));
            cirescreve(e, "Memo1", QStringLiteral("Jejum de 8 horas"));
            // Chooses the blood reserve, stored as agcir_sangue "S".
            marca(e, "op_sanguesim");
            clica(e, "btgravar");
            // The editor closes itself on a successful save; the Accepted returned only ends the
            // handler.
            EXPECT_FALSE(e.isVisible()) << "a saved booking closes the editor";
            return int(QDialog::Accepted);
        };
        // BitBtn2 opens the editor for a new booking.
        clica(a, "BitBtn2");
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
        const QString nome = QStringLiteral("ANTONIO MARCOS RODRIGUES");
        // Without the row, every check after this one would fail on a missing item, so the handler
        // returns at once.
        if (linhade(a, nome) < 0) {
            ADD_FAILURE() << "not listed when the editor closed";
            return int(QDialog::Rejected);
        }
        EXPECT_EQ(celula(a, nome, AG_STATUS), QStringLiteral("AG"));
        // Column 0 of a booked (AG) row is green; CellsAndColoursOfTheList checks the same colour
        // on every column.
        EXPECT_EQ(controle<QTableWidget>(a, "lista")->item(linhade(a, nome), 0)->background().color(),
                  QColor(0, 128, 0));
        QVariantMap r = reserva(nome);
        // The grid's register column must show the number the database gave this booking.
        const int registro = r.value(QStringLiteral("agcir_registro")).toInt();
        EXPECT_EQ(celula(a, nome, AG_REGISTRO), QString::number(registro));
        EXPECT_EQ(r.value(QStringLiteral("agcir_mat")), QStringLiteral("000008"));
        EXPECT_EQ(r.value(QStringLiteral("agcir_hora")), QStringLiteral("11:30"));
        EXPECT_EQ(r.value(QStringLiteral("agcir_dtnasc")).toDate(), QDate(1972, 4, 27));
        EXPECT_EQ(r.value(QStringLiteral("agcir_cid10")), QStringLiteral("K29"));
        EXPECT_EQ(r.value(QStringLiteral("agcir_obs")), QStringLiteral("Jejum de 8 horas"));
        EXPECT_EQ(r.value(QStringLiteral("agcir_usuario")), QStringLiteral("REC"));
        EXPECT_EQ(r.value(QStringLiteral("agcir_dtcad")).toDate(), DM().dataservidor().date());
        EXPECT_EQ(r.value(QStringLiteral("agcir_hrcad")).toString().size(), 5);
        // What a new booking stores of its own: status AG, not performed, empty times "  :  ", no
        // room, elective "E", anesthesia "G", size "P", contamination "LP", no video; blood "S"
        // from op_sanguesim, and accommodation "4" stored zero-filled as "004".
        const QString novos[][2] = {
            {"agcir_status", "AG"},          {"AGCIR_REALIZADO", "N"},     {"agcir_horainicio", "  :  "},
            {"agcir_horafinal", "  :  "},    {"agcir_duracao", "  :  "},   {"agcir_sala", ""},
            {"agcir_carater", "E"},          {"agcir_tipoanestesia", "G"}, {"agcir_porte", "P"},
            {"agcir_contaminacao", "LP"},    {"agcir_sangue", "S"},        {"agcir_video", "N"},
            {"agcir_fone", "(19)3333-4444"}, {"agcir_conv", "02"},         {"agcir_acomod", "004"}};
        // Each key is lowered, so the upper-case AGCIR_REALIZADO is looked up like the other
        // names.
        for (const auto& [col, v] : novos)
            EXPECT_EQ(r.value(col.toLower()).toString(), v) << col.toStdString();

        // Altered: a later time; the booking's author and date stay.
        seleciona(a, nome);
        // The same editor in alter mode, loaded with the stored booking.
        user.onDialog[QStringLiteral("frmcadcirurgia")] = [&](QDialog& e) {
            EXPECT_EQ(e.windowTitle(), QStringLiteral("Alterar Agendamento"));
            EXPECT_TRUE(controle<QWidget>(e, "prt")->isEnabled());
            EXPECT_EQ(texto(e, "ed_nome"), nome);
            EXPECT_EQ(texto(e, "lb_medico"), QStringLiteral("CARLOS ALBERTO LIMA"));
            EXPECT_EQ(texto(e, "lb_anest"), QStringLiteral("MARCIA REGINA COSTA"));
            EXPECT_TRUE(controle<QRadioButton>(e, "op_sanguesim")->isChecked());
            digita(e, "ed_hora", QStringLiteral("1200"));
            clica(e, "btgravar");
            return int(QDialog::Accepted);
        };
        // The session user changes before the alter, so the stored author stays REC while
        // agcir_r_usuario records ENF.
        sessao().uscodigo = QStringLiteral("ENF");
        clica(a, "BitBtn9");
        // The grid shows the new time at once; the agenda re-reads after the editor closes.
        EXPECT_EQ(celula(a, nome, AG_HORA), QStringLiteral("12:00")) << "re-read after the alter";
        r = reserva(nome);
        EXPECT_EQ(r.value(QStringLiteral("agcir_status")), QStringLiteral("AG"));
        EXPECT_EQ(r.value(QStringLiteral("agcir_usuario")), QStringLiteral("REC"));
        EXPECT_EQ(r.value(QStringLiteral("agcir_r_usuario")), QStringLiteral("ENF"));
        EXPECT_EQ(r.value(QStringLiteral("agcir_dtcad")).toDate(), DM().dataservidor().date());

        // Confirmed with room, anesthesia, size and team.
        seleciona(a, nome);
        // Confirm mode: the patient fields are locked and the room, anesthesia and team fields
        // shown.
        user.onDialog[QStringLiteral("frmcadcirurgia")] = [&](QDialog& e) {
            EXPECT_EQ(e.windowTitle(), QStringLiteral("Confirmar Cirurgia"));
            EXPECT_FALSE(controle<QWidget>(e, "prt")->isEnabled());
            EXPECT_FALSE(controle<QWidget>(e, "btinc")->isEnabled());
            EXPECT_TRUE(controle<QWidget>(e, "local")->isVisible());
            EXPECT_TRUE(controle<QWidget>(e, "ed_hi")->isVisible());
            // Going by RadioCodesWrittenAndReadBack: op_4 is room 4, op_a3 anesthesia "P", op_p2
            // size "M" and op_pot2 contamination "CT".
            marca(e, "op_4");
            marca(e, "op_a3");
            marca(e, "op_p2");
            marca(e, "op_pot2");
            digita(e, "ed_hi", QStringLiteral("1205"));
            // Names are upper-cased with their accents removed: "joão são josé" becomes "JOAO SAO
            // JOSE".
            digita(e, "ed_aux", QStringLiteral("joão são josé"));
            EXPECT_EQ(texto(e, "ed_aux"), QStringLiteral("JOAO SAO JOSE"));
            digita(e, "ed_ins", QStringLiteral("sandra lima"));
            digita(e, "ed_circulante", QStringLiteral("tereza dias"));
            clica(e, "btgravar");
            return int(QDialog::Accepted);
        };
        clica(a, "BitBtn12");
        EXPECT_EQ(celula(a, nome, AG_STATUS), QStringLiteral("CC")) << "re-read after the confirm";
        r = reserva(nome);
        // What the confirmation stores; the end time stays empty, and the nature and author stay
        // as booked.
        const QString confirmados[][2] = {{"agcir_sala", "4"},
                                          {"agcir_tipoanestesia", "P"},
                                          {"agcir_porte", "M"},
                                          {"agcir_contaminacao", "CT"},
                                          {"agcir_horainicio", "12:05"},
                                          {"agcir_horafinal", "  :  "},
                                          {"agcir_r_auxiliar", "JOAO SAO JOSE"},
                                          {"agcir_r_instrum", "SANDRA LIMA"},
                                          {"agcir_r_circulante", "TEREZA DIAS"},
                                          {"agcir_carater", "E"},
                                          {"agcir_usuario", "REC"}};
        for (const auto& [col, v] : confirmados)
            EXPECT_EQ(r.value(col).toString(), v) << col.toStdString();

        // Admitted from the agenda into bed 012.
        seleciona(a, nome);
        // BitBtn8 admits the booked patient; the admission editor opens with the booking's patient
        // number.
        user.onDialog[QStringLiteral("frmcadinternacao")] = [&](QDialog& i) {
            EXPECT_EQ(texto(i, "ed_codigo"), QStringLiteral("000008"));
            // Tab leaves ed_codigo so that its exit runs and loads the patient's name.
            controle<QWidget>(i, "ed_codigo")->setFocus();
            QTest::keyClick(controle<QWidget>(i, "ed_codigo"), Qt::Key_Tab);
            EXPECT_EQ(texto(i, "ed_nome"), nome);
            digita(i, "ed_medico", QStringLiteral("2"));
            digita(i, "ed_acomod", QStringLiteral("12"));
            digita(i, "ed_ccusto", QStringLiteral("3"));
            digita(i, "ed_proced", QStringLiteral("5"));
            clica(i, "btgravar");
            // The prontuario number is read from the label once the admission has been saved.
            prontuario = controle<QLabel>(i, "lb_codprt")->text();
            return int(QDialog::Accepted);
        };
        clica(a, "BitBtn8");
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
        // Seven digits, the width the stay link zero-fills to.
        EXPECT_EQ(prontuario.size(), 7);
        EXPECT_EQ(valor(QStringLiteral("select pc_mat from cdprt where pc_pront = :p"),
                        {{QStringLiteral("p"), prontuario}})
                      .toString(),
                  QStringLiteral("000008"));

        // Linked to that stay.
        seleciona(a, nome);
        // BitBtn10 links the booking to a stay; the dialog opens with the booking's number, name,
        // date and time.
        user.onDialog[QStringLiteral("frmagendacirurgiainformainternacao")] = [&](QDialog& l) {
            EXPECT_EQ(texto(l, "ed_reg"), QString::number(registro));
            EXPECT_EQ(texto(l, "ed_nome"), nome);
            EXPECT_EQ(texto(l, "ed_data"), hoje);
            EXPECT_EQ(texto(l, "ed_hora"), QStringLiteral("12:00"));
            // The number is typed without leading zeros; leaving the field pads it back to seven
            // digits.
            digita(l, "ed_pront", QString::number(prontuario.toInt()));
            EXPECT_EQ(texto(l, "ed_pront"), prontuario);
            // The label starts with the first 20 characters of the name, "ANTONIO MARCOS RODRI"
            // out of 24, followed at once by the date.
            EXPECT_TRUE(texto(l, "lb_pront").startsWith(QStringLiteral("ANTONIO MARCOS RODRI") + hoje));
            clica(l, "btgravar");
            return int(QDialog::Accepted);
        };
        clica(a, "BitBtn10");
        EXPECT_EQ(user.messages, QStringList{QStringLiteral("Cirurgia atualizada com sucesso !")});
        user.messages.clear();
        // The grid's stay column: the prontuario, the name cut to 15 characters ("ANTONIO MARCOS
        // "), then the accommodation and the date.
        EXPECT_TRUE(
            celula(a, nome, AG_PRONT)
                .startsWith(prontuario + QStringLiteral(" ANTONIO MARCOS  APARTAMENTO EXECUTIVO DO ANEX ") + hoje));
        // The link's audit text cuts the name to 15 characters too, then two spaces, so "ANTONIO
        // MARCOS " is followed by three spaces in all.
        EXPECT_EQ(
            valor(QStringLiteral("select aud_acao from cAdaudit where aud_tipo = 'CIRURGIA INF PRONT.'")).toString(),
            QStringLiteral("pac: ANTONIO MARCOS   dt.cirurg: ") + hoje + QStringLiteral(" 12:00 pront: ") + prontuario);

        // Closed with its end and duration; the stay and team stay as stored.
        seleciona(a, nome);
        // Close mode keeps the room, stay and team as confirmed; only the end and the duration are
        // typed.
        user.onDialog[QStringLiteral("frmcadcirurgia")] = [&](QDialog& e) {
            EXPECT_EQ(e.windowTitle(), QStringLiteral("Fechamento da Cirurgia"));
            EXPECT_TRUE(controle<QRadioButton>(e, "op_4")->isChecked());
            EXPECT_EQ(texto(e, "ed_pront"), prontuario);
            EXPECT_EQ(texto(e, "ed_aux"), QStringLiteral("JOAO SAO JOSE"));
            // "1340" is stored as 13:40 and "0135" as 01:35.
            digita(e, "ed_hf", QStringLiteral("1340"));
            digita(e, "ed_duracao", QStringLiteral("0135"));
            clica(e, "btgravar");
            return int(QDialog::Accepted);
        };
        clica(a, "BitBtn11");
        EXPECT_EQ(celula(a, nome, AG_STATUS), QStringLiteral("FC"));
        r = reserva(nome);
        EXPECT_EQ(r.value(QStringLiteral("agcir_status")), QStringLiteral("FC"));
        EXPECT_EQ(r.value(QStringLiteral("agcir_horafinal")), QStringLiteral("13:40"));
        EXPECT_EQ(r.value(QStringLiteral("agcir_duracao")), QStringLiteral("01:35"));
        EXPECT_EQ(r.value(QStringLiteral("agcir_pront")), prontuario);
        EXPECT_EQ(r.value(QStringLiteral("agcir_r_instrum")), QStringLiteral("SANDRA LIMA"));

        // The day's map, every status, as a list.
        user.onDialog[QStringLiteral("frmrelmapacirurgico")] = [&](QDialog& m) {
            // A list of the day's map over every status; printToFile sends the printed output to
            // mapa.
            marca(m, "op_lista");
            marca(m, "op_am");
            testing_support::printToFile(user, mapa);
            clica(m, "btimprimir");
            return int(QDialog::Accepted);
        };
        // BitBtn6 opens the map; btsair then closes the agenda, which ends the handler.
        clica(a, "BitBtn6");
        clica(a, "btsair");
        return int(QDialog::Accepted);
    };
    // Triggering the menu item opens the agenda, and the handler above runs while it is open.
    item->trigger();
    EXPECT_TRUE(user.dialogsShown.contains(QStringLiteral("frmagendacirurgia")));
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    // The first page of the printed map must name the booked patient and show the print total.
    pdftest::Pdf pdf(mapa);
    const QString t = pdf.text(0);
    EXPECT_TRUE(t.contains(QStringLiteral("MAPA CIRÚRGICO")));
    EXPECT_TRUE(t.contains(QStringLiteral("ANTONIO MARCOS RODRIGUES")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total da impressão:")));
}

// Each button is pressed on a booking of each status, or on an empty row, and must give either its
// refusal message or the window it opens.
TEST_F(Cirurgias, EachButtonRefusesWhatTheStatusForbids)
{
    auto a = agenda();
    struct Caso {
        const char* paciente;  // nullptr: an empty row selected
        const char* botao;
        const char* mensagem;  // "" when the window opens
        const char* janela;    // the window opened, with the mode of the editor
    };
    // Going by the messages, JULIANA's booking is closed, LUCAS's confirmed and MARIA's still
    // booked; a closed booking refuses every action, a confirmed one can only be closed.
    const Caso casos[] = {
        {"JULIANA MARTINS COSTA", "BitBtn9", "Cirurgia já fechada ", ""},
        {"JULIANA MARTINS COSTA", "BitBtn12", "Cirurgia já fechada ", ""},
        {"JULIANA MARTINS COSTA", "BitBtn11", "Cirurgia já fechada ", ""},
        {"JULIANA MARTINS COSTA", "btexc", "Exclusão somente de cirurgia agendada", ""},
        {"LUCAS GABRIEL FERREIRA", "BitBtn9", "Alteração somente para cirurgia agendada", ""},
        {"LUCAS GABRIEL FERREIRA", "BitBtn12", "Alteração somente para cirurgia agendada", ""},
        {"LUCAS GABRIEL FERREIRA", "BitBtn11", "", "frmcadcirurgia F"},
        {"MARIA APARECIDA DOS SANTOS", "BitBtn9", "", "frmcadcirurgia A"},
        {"MARIA APARECIDA DOS SANTOS", "BitBtn12", "", "frmcadcirurgia C"},
        {"MARIA APARECIDA DOS SANTOS", "BitBtn11", "", "frmcadcirurgia F"},
        {"ANA BEATRIZ OLIVEIRA LIMA", "BitBtn9", "", "frmcadcirurgia A"},
        {"ROBERTO NUNES SILVA", "BitBtn8", "", "frmcadinternacao "},
        {"ROBERTO NUNES SILVA", "BitBtn10", "", "frmagendacirurgiainformainternacao "},
        {nullptr, "BitBtn9", "selecione a cirurgia", ""},
        {nullptr, "BitBtn12", "selecione a cirurgia", ""},
        {nullptr, "BitBtn11", "selecione a cirurgia", ""},
        {nullptr, "BitBtn8", "Selecione o Paciente !", ""},
        {nullptr, "BitBtn10", "Selecione a Cirurgia !", ""},
        {nullptr, "btexc", "Selecione a Cirurgia !", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.paciente ? c.paciente : "empty row") + " " + c.botao);
        if (c.paciente)
            seleciona(*a, QString::fromLatin1(c.paciente));
        else
            controle<QTableWidget>(*a, "lista")->setCurrentCell(30, 0);
        user.messages.clear();
        user.dialogsShown.clear();
        QString aberta;
        // Each window a button may open records its object name and its ed_fazer mode, then is
        // rejected, so nothing is saved.
        for (const char* n : {"frmcadcirurgia", "frmcadinternacao", "frmagendacirurgiainformainternacao"})
            user.onDialog[QString::fromLatin1(n)] = [&aberta](QDialog& d) {
                auto* f = d.findChild<QLineEdit*>(QStringLiteral("ed_fazer"));
                aberta = d.objectName() + QLatin1Char(' ') + (f ? f->text() : QString());
                return int(QDialog::Rejected);
            };
        clica(*a, c.botao);
        // Messages are joined, so a case expecting none compares with an empty string.
        EXPECT_EQ(user.messages.join(QLatin1Char('|')), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(aberta, QString::fromLatin1(c.janela));
    }
    // Still seven bookings: every window opened was rejected.
    EXPECT_EQ(conta(QStringLiteral("cdagendacirurgia")), 7);
}

// Order and filter buttons re-read the list; the surgeon chosen in the lookup applies only at the
// next filter click.
TEST_F(Cirurgias, OrdersFiltersAndTheSurgeonChosen)
{
    auto a = agenda();
    struct Caso {
        const char* ordem;
        const char* filtro;
        QStringList lista;
    };
    // In the fourth case op_p with RadioButton4 lists all seven by patient name; op_cf keeps JOSE
    // and LUCAS, op_re keeps JULIANA alone.
    const Caso casos[] = {
        {"op_m", "op_cf", {"JOSE CARLOS PEREIRA", "LUCAS GABRIEL FERREIRA"}},
        {"op_s",
         "op_ag",
         {"MARIA APARECIDA DOS SANTOS", "ROBERTO NUNES SILVA", "ANA BEATRIZ OLIVEIRA LIMA",
          "FRANCISCA DE SOUZA RIBEIRO"}},
        {"op_p", "op_re", {"JULIANA MARTINS COSTA"}},
        {"op_p",
         "RadioButton4",
         {"ANA BEATRIZ OLIVEIRA LIMA", "FRANCISCA DE SOUZA RIBEIRO", "JOSE CARLOS PEREIRA", "JULIANA MARTINS COSTA",
          "LUCAS GABRIEL FERREIRA", "MARIA APARECIDA DOS SANTOS", "ROBERTO NUNES SILVA"}},
        {"op_s",
         "RadioButton4",
         {"MARIA APARECIDA DOS SANTOS", "ROBERTO NUNES SILVA", "ANA BEATRIZ OLIVEIRA LIMA", "JULIANA MARTINS COSTA",
          "LUCAS GABRIEL FERREIRA", "JOSE CARLOS PEREIRA", "FRANCISCA DE SOUZA RIBEIRO"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.ordem) + " " + c.filtro);
        // The order is clicked first and the filter second; the list is checked after both.
        clica(*a, c.ordem);
        clica(*a, c.filtro);
        EXPECT_EQ(pacientes(*a), c.lista);
    }

    // The surgeon chosen in the lookup filters at the next click; an empty return lists all again.
    user.onDialog[QStringLiteral("Frmconsultaresp")] = [](QDialog&) {
        // retcodigo is what the lookup hands back to the agenda when accepted.
        sessao().retcodigo = QStringLiteral("0001");
        return int(QDialog::Accepted);
    };
    clica(*a, "BitBtn4");
    EXPECT_EQ(texto(*a, "ed_nome"), QStringLiteral("ANA SOUZA"));
    // Choosing a surgeon fills its name but leaves the list as it was until op_d is clicked.
    EXPECT_EQ(pacientes(*a).size(), 7) << "not re-read on choosing";
    clica(*a, "op_d");
    EXPECT_EQ(pacientes(*a),
              (QStringList{"JULIANA MARTINS COSTA", "MARIA APARECIDA DOS SANTOS", "JOSE CARLOS PEREIRA"}));
    // A rejected lookup empties the chosen surgeon, so the next op_d lists all seven again.
    user.onDialog[QStringLiteral("Frmconsultaresp")] = [](QDialog&) { return int(QDialog::Rejected); };
    clica(*a, "BitBtn4");
    EXPECT_TRUE(texto(*a, "ed_nome").isEmpty());
    clica(*a, "op_d");
    EXPECT_EQ(pacientes(*a).size(), 7);

    // Another day without bookings shows none.
    auto* cal = controle<QCalendarWidget>(*a, "calend");
    // QCalendarWidget::setSelectedDate does not emit clicked, so it is emitted by hand, as the
    // agenda reacts to a click.
    cal->setSelectedDate(cal->selectedDate().addDays(1));
    emit cal->clicked(cal->selectedDate());
    EXPECT_TRUE(pacientes(*a).isEmpty());
}

// Checks what the grid derives from each booking, the empty cells of a booking lacking data, and
// the row colours by status.
TEST_F(Cirurgias, CellsAndColoursOfTheList)
{
    auto a = agenda();
    const QDate hoje = DM().dataservidor().date();
    // ROBERTO's booking has no birth date, no anesthetist and no stay, so those cells are empty.
    EXPECT_TRUE(celula(*a, QStringLiteral("ROBERTO NUNES SILVA"), AG_IDADE).isEmpty()) << "no birth date, no age";
    EXPECT_TRUE(celula(*a, QStringLiteral("ROBERTO NUNES SILVA"), AG_ANEST).isEmpty());
    EXPECT_TRUE(celula(*a, QStringLiteral("ROBERTO NUNES SILVA"), AG_PRONT).isEmpty());
    // Age in whole years from the birth date 14/03/1958: the year difference, less one while the
    // current date is before 14 March. Only the first five characters are compared, trimmed.
    EXPECT_EQ(celula(*a, QStringLiteral("MARIA APARECIDA DOS SANTOS"), AG_IDADE).left(5).trimmed(),
              QString::number(hoje.year() - 1958 - (hoje < QDate(hoje.year(), 3, 14) ? 1 : 0)));
    EXPECT_EQ(celula(*a, QStringLiteral("MARIA APARECIDA DOS SANTOS"), AG_ANEST),
              QStringLiteral("MARCIA REGINA COSTA"));
    EXPECT_EQ(celula(*a, QStringLiteral("MARIA APARECIDA DOS SANTOS"), AG_CONVENIO), QStringLiteral("UNIMED CAMPINAS"));
    EXPECT_EQ(celula(*a, QStringLiteral("MARIA APARECIDA DOS SANTOS"), AG_PROCED), QStringLiteral("APENDICECTOMIA"));
    // ANA BEATRIZ's surgeon code has no row; the booking is still listed, with the surgeon cell
    // left empty.
    EXPECT_TRUE(celula(*a, QStringLiteral("ANA BEATRIZ OLIVEIRA LIMA"), AG_CIRURGIAO).isEmpty())
        << "listed though its surgeon has no row";
    // The stay cell: seven-digit prontuario, name cut to 15 characters ("JOSE CARLOS PER"),
    // accommodation with its number and bed, and the admission date 25 days back with its time.
    EXPECT_EQ(celula(*a, QStringLiteral("JOSE CARLOS PEREIRA"), AG_PRONT),
              QStringLiteral("0000004 JOSE CARLOS PER APARTAMENTO 103 No: 05 Lt: 01 ") +
                  text::dateText(hoje.addDays(-25)) + QStringLiteral(" 14:00"));
    EXPECT_EQ(celula(*a, QStringLiteral("FRANCISCA DE SOUZA RIBEIRO"), AG_CARATER), QStringLiteral("U"));
    auto* l = controle<QTableWidget>(*a, "lista");
    const struct {
        const char* paciente;
        QColor cor;
    } cores[] = {{"JULIANA MARTINS COSTA", QColor(255, 0, 0)},
                 {"LUCAS GABRIEL FERREIRA", QColor(58, 110, 165)},
                 {"MARIA APARECIDA DOS SANTOS", QColor(0, 128, 0)}};
    // Every column of a coloured row has the same background, by status, and white text.
    for (const auto& c : cores) {
        const int r = linhade(*a, QString::fromLatin1(c.paciente));
        for (int col = 0; col < COLUNAS_AGENDA; ++col) {
            EXPECT_EQ(l->item(r, col)->background().color(), c.cor) << c.paciente;
            EXPECT_EQ(l->item(r, col)->foreground().color(), QColor(Qt::white));
        }
    }
    EXPECT_EQ(l->horizontalHeaderItem(AG_PRONT)->text(), QStringLiteral("Pront."));
    // The grid always has LINHAS_AGENDA rows; pacientes stops at the first row whose date cell is
    // empty.
    EXPECT_EQ(l->rowCount(), LINHAS_AGENDA);

    // The observation over the grid, and away with a double click on it.
    seleciona(*a, QStringLiteral("MARIA APARECIDA DOS SANTOS"));
    const int r = linhade(*a, QStringLiteral("MARIA APARECIDA DOS SANTOS"));
    // The centre of the patient cell; a click selects it and the double click that follows shows
    // the observation over the grid.
    const QPoint ponto = l->visualItemRect(l->item(r, AG_PACIENTE)).center();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, ponto);
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, ponto);
    auto* obs = controle<QPlainTextEdit>(*a, "ED_OBS");
    EXPECT_TRUE(obs->isVisible());
    // The observation text, upper-case, followed by blank lines and the instruction for closing
    // it.
    EXPECT_EQ(obs->toPlainText(),
              QStringLiteral("JEJUM DE 8 HORAS. TRAZER EXAMES.\n\n\n\nPARA SAIR CLIQUE DUPLO NA OBSERVAÇÃO"));
    // A double click on the observation hides it again.
    QTest::mouseDClick(obs->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(obs->isVisible());
}

// Deletion asks first; a refused deletion changes nothing, and a successful one writes its audit
// row.
TEST_F(Cirurgias, DeletionAsksWritesItsAuditAndSparesWhatFails)
{
    auto a = agenda();
    const QString hoje = text::dateText(DM().dataservidor().date());
    seleciona(*a, QStringLiteral("MARIA APARECIDA DOS SANTOS"));
    // The answer is no, so the question is asked once and nothing is deleted.
    user.answers = {false};
    clica(*a, "btexc");
    EXPECT_EQ(user.questions, QStringList{QStringLiteral("Confirma a Exclusão da Cirurgia Agendada ?")});
    EXPECT_EQ(conta(QStringLiteral("cdagendacirurgia")), 7);

    // A database that refuses the deletion: nothing changes, the list stays as it was.
    const int auditoria = conta(QStringLiteral("cAdaudit"));
    // A trigger raising an exception before every delete makes the database refuse the deletion.
    executa(QStringLiteral("create exception cir_recusa 'recusado'"));
    executa(
        QStringLiteral("create trigger cir_sem_exclusao for cdagendacirurgia before delete as begin exception "
                       "cir_recusa; end"));
    seleciona(*a, QStringLiteral("LUCAS GABRIEL FERREIRA"));
    user.answers = {true};
    clica(*a, "btexc");
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Cirurgia não excluida, tente novamente !")});
    EXPECT_EQ(conta(QStringLiteral("cdagendacirurgia")), 7);
    // The audit count is unchanged: no audit row for a deletion that did not happen.
    EXPECT_EQ(conta(QStringLiteral("cAdaudit")), auditoria);
    EXPECT_GE(linhade(*a, QStringLiteral("LUCAS GABRIEL FERREIRA")), 0);
    // The trigger is dropped; LUCAS's booking is still selected for the next deletion.
    executa(QStringLiteral("drop trigger cir_sem_exclusao"));

    // A confirmed surgery may be deleted, with its audit row.
    user.messages.clear();
    user.answers = {true};
    // A confirmed booking is deleted once the user answers yes.
    clica(*a, "btexc");
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(linhade(*a, QStringLiteral("LUCAS GABRIEL FERREIRA")), -1);
    EXPECT_TRUE(reserva(QStringLiteral("LUCAS GABRIEL FERREIRA")).isEmpty());
    const QVariantMap aud = linha(QStringLiteral("select * from cAdaudit where aud_tipo = 'EXC AGENDA CIRURGIA'"));
    // The audit text holds the patient number, the name, the surgery date and its time, 10:00 for
    // this booking.
    EXPECT_EQ(aud.value(QStringLiteral("aud_acao")),
              QStringLiteral("pac: 000006 LUCAS GABRIEL FERREIRA dt.cirurg: ") + hoje + QStringLiteral(" 10:00"));
    EXPECT_EQ(aud.value(QStringLiteral("aud_usuario")), QStringLiteral("REC"));
}

// The editor opened outside the agenda, with only the date set before show, for checks made on
// leaving fields and on saving.
TEST_F(Cirurgias, HourCountGroupCidAndFieldChecks)
{
    Tfrmcadcirurgia e;
    controle<QLineEdit>(e, "ed_data")->setText(text::dateText(DM().dataservidor().date()));
    e.show();
    QApplication::setActiveWindow(&e);
    digita(e, "ed_hora", QStringLiteral("1430"));
    // 14:30 on today's date: bt shows hour 14 with 2 bookings already at that hour.
    EXPECT_EQ(controle<QPushButton>(e, "bt")->text(), QStringLiteral("Para as 14 qt: 2"));
    // "2590" is refused with a message, and the field is emptied back to its mask.
    digita(e, "ed_hora", QStringLiteral("2590"));
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Hora Inválida !")});
    EXPECT_EQ(controle<QLineEdit>(e, "ed_hora")->displayText(), text::kEmptyTime);
    user.messages.clear();
    // A CID group code is refused and the field emptied.
    digita(e, "ed_diag1", QStringLiteral("e11"));
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Código de Grupo, selecione novamente !")});
    EXPECT_TRUE(texto(e, "ed_diag1").isEmpty());
    EXPECT_EQ(ui::lengthLimit(controle<QLineEdit>(e, "ed_diag1")), 6) << "as wide as the stored code";
    user.messages.clear();
    const struct {
        const char* campo;
        const char* digitado;
        const char* rotulo;
        const char* texto;
    } faltam[] = {{"ed_conv", "9", "lb_conv", "Convênio não existe"},
                  {"ed_proced", "99", "lb_proced", "Procedimento não existe"},
                  {"ed_medico", "99", "lb_medico", "Médico não existe"},
                  {"ed_anest", "77", "lb_anest", "anestesista não existe"},
                  {"ed_acomod", "99", "lb_acomod", "Acomodação não existe"},
                  {"ed_diag1", "X99", "lb_diag", "Diagnóstico não existe"}};
    // Each unknown code empties its field, and its label shows the message instead of a name.
    for (const auto& f : faltam) {
        digita(e, f.campo, QString::fromLatin1(f.digitado));
        EXPECT_TRUE(texto(e, f.campo).isEmpty()) << f.campo;
        EXPECT_EQ(texto(e, f.rotulo), QString::fromUtf8(f.texto));
    }
    // An unknown patient number gives a message rather than a label.
    digita(e, "ed_codigo", QStringLiteral("999"));
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Paciente não cadastrado !")});
    user.messages.clear();
    // 31/02 is not a date: a message, and the field reverts to its empty mask.
    digita(e, "ed_dtnasc", QStringLiteral("31022000"));
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Data Inválida !")});
    EXPECT_EQ(controle<QLineEdit>(e, "ed_dtnasc")->displayText(), text::kEmptyDate);
    // The save's checks in order.
    user.messages.clear();
    // Each save stops at the first failing check with one message: first the name, then the
    // surgeon, then the procedure, each filled before the next click.
    clica(e, "btgravar");
    digita(e, "ed_nome", QStringLiteral("Zé Ninguém"));
    // Upper-cased, accents removed.
    EXPECT_EQ(texto(e, "ed_nome"), QStringLiteral("ZE NINGUEM"));
    clica(e, "btgravar");
    digita(e, "ed_medico", QStringLiteral("1"));
    clica(e, "btgravar");
    EXPECT_EQ(user.messages, (QStringList{"Informe o Nome do Paciente !", "Informe o médico !",
                                          "Informe o Procedimento a ser realizado !"}));
    // None of the three failed saves inserted a row.
    EXPECT_EQ(conta(QStringLiteral("cdagendacirurgia")), 7);
}

// Confirming a surgery, leaving its end time counts the bookings of its hour again, those booked
// meanwhile at another workstation included.
TEST_F(Cirurgias, LeavingTheEndTimeCountsTheHourAgain)
{
    // Forty days ahead, a day the demo bookings leave empty.
    const QDate dia = DM().dataservidor().date().addDays(40);
    auto agenda = [&](const QString& paciente, const QString& hora) {
        executa(QStringLiteral("insert into cdagendacirurgia (agcir_mat, agcir_paciente, agcir_conv, agcir_medico, "
                               "agcir_data, agcir_hora, agcir_proced, agcir_status) values ('', :p, '02', '0001', "
                               ":d, :h, '0005', 'AG')"),
                {{QStringLiteral("p"), paciente}, {QStringLiteral("d"), dia}, {QStringLiteral("h"), hora}});
    };
    // Two bookings fall in hour 14 (14:00, 14:45) and one in hour 15.
    agenda(QStringLiteral("PACIENTE CONFIRMADO"), QStringLiteral("14:00"));
    agenda(QStringLiteral("PACIENTE DOIS"), QStringLiteral("14:45"));
    agenda(QStringLiteral("PACIENTE TRES"), QStringLiteral("15:00"));
    Tfrmcadcirurgia e;
    // Mode and register number are set before show, so show loads the booking in confirm mode.
    controle<QLineEdit>(e, "ed_fazer")->setText(QStringLiteral("C"));
    controle<QLineEdit>(e, "ed_reg")
        ->setText(reserva(QStringLiteral("PACIENTE CONFIRMADO")).value(QStringLiteral("agcir_registro")).toString());
    e.show();
    QApplication::setActiveWindow(&e);
    ASSERT_EQ(texto(e, "ed_hora"), QStringLiteral("14:00"));
    // Inserted after the editor loaded, as another workstation would, so the recount must include
    // it.
    agenda(QStringLiteral("PACIENTE OUTRA ESTACAO"), QStringLiteral("14:20"));
    const struct {
        const char* digitado;
        const char* fica;
        const char* mensagem;
    } casos[] = {{"1540", "15:40", ""}, {"2599", "  :  ", "Hora Inválida !"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        user.messages.clear();
        // bt is cleared first, so the text checked below can only come from this exit.
        controle<QPushButton>(e, "bt")->setText(QString());
        digita(e, "ed_hf", QString::fromLatin1(c.digitado));
        EXPECT_EQ(controle<QLineEdit>(e, "ed_hf")->displayText(), QString::fromLatin1(c.fica));
        EXPECT_EQ(user.messages, *c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList());
        // Three bookings at hour 14, namely 14:00, 14:45 and the new 14:20, and never the 15:00
        // one; the count is redone even when the typed end is refused.
        EXPECT_EQ(controle<QPushButton>(e, "bt")->text(), QStringLiteral("Para as 14 qt: 3"));
    }
    // The booked time is left as it was.
    EXPECT_EQ(texto(e, "ed_hora"), QStringLiteral("14:00"));
}

// Confirming a surgery: the start time is checked as the booked one, empty included; the end and the
// duration are each checked themselves and may stay empty.
TEST_F(Cirurgias, TheTimesOfAConfirmation)
{
    // Forty-one days ahead, so no other booking shares its day.
    executa(QStringLiteral("insert into cdagendacirurgia (agcir_mat, agcir_paciente, agcir_conv, agcir_medico, "
                           "agcir_data, agcir_hora, agcir_proced, agcir_status) values ('', 'PACIENTE DAS HORAS', "
                           "'02', '0001', :d, '10:00', '0005', 'AG')"),
            {{QStringLiteral("d"), DM().dataservidor().date().addDays(41)}});
    Tfrmcadcirurgia e;
    controle<QLineEdit>(e, "ed_fazer")->setText(QStringLiteral("C"));
    controle<QLineEdit>(e, "ed_reg")
        ->setText(reserva(QStringLiteral("PACIENTE DAS HORAS")).value(QStringLiteral("agcir_registro")).toString());
    e.show();
    QApplication::setActiveWindow(&e);
    const struct {
        const char* campo;
        const char* digitado;
        const char* fica;
        const char* mensagem;
    } casos[] = {
        {"ed_hi", "", "  :  ", "Hora Inválida !"},      {"ed_hi", "2561", "  :  ", "Hora Inválida !"},
        {"ed_hi", "0805", "08:05", ""},                  {"ed_hf", "", "  :  ", ""},
        {"ed_hf", "2599", "  :  ", "Hora Inválida !"},   {"ed_hf", "0950", "09:50", ""},
        {"ed_duracao", "", "  :  ", ""},                 {"ed_duracao", "9999", "  :  ", "Hora Inválida !"},
        {"ed_duracao", "0145", "01:45", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.digitado);
        user.messages.clear();
        digita(e, c.campo, QString::fromLatin1(c.digitado));
        EXPECT_EQ(controle<QLineEdit>(e, c.campo)->displayText(), QString::fromLatin1(c.fica));
        EXPECT_EQ(user.messages, *c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList());
    }
    // Leaving the duration does not change the end typed before it.
    EXPECT_EQ(texto(e, "ed_hf"), QStringLiteral("09:50")) << "leaving the duration leaves the end alone";
}

// An alter keeps every stored column it does not show; a confirmation shows and keeps the stored
// choices.
TEST_F(Cirurgias, WhatEachModeKeepsOfTheStoredBooking)
{
    auto a = agenda();
    // The team, stay and phone of a booking are kept by an alter that does not touch them.
    executa(
        QStringLiteral("update cdagendacirurgia set agcir_pront = '0000001', agcir_r_auxiliar = 'PAULO ROCHA', "
                       "agcir_r_instrum = 'SANDRA LIMA', agcir_r_circulante = 'TEREZA DIAS' where agcir_mat = "
                       "'000001'"));
    seleciona(*a, QStringLiteral("MARIA APARECIDA DOS SANTOS"));
    user.onDialog[QStringLiteral("frmcadcirurgia")] = [](QDialog& e) {
        // The team fields are hidden when altering, so they cannot be changed and must be kept.
        EXPECT_FALSE(controle<QWidget>(e, "ed_aux")->isVisible());
        digita(e, "ed_hora", QStringLiteral("0830"));
        clica(e, "btgravar");
        return int(QDialog::Accepted);
    };
    clica(*a, "BitBtn9");
    QVariantMap r = reserva(QStringLiteral("MARIA APARECIDA DOS SANTOS"));
    // Demo values the alter never touched, the new time 08:30 apart, stay as stored, as does the
    // creation time.
    const QString mantidos[][2] = {{"agcir_fone", "(19)99876-1234"},
                                   {"agcir_pront", "0000001"},
                                   {"agcir_r_auxiliar", "PAULO ROCHA"},
                                   {"agcir_r_instrum", "SANDRA LIMA"},
                                   {"agcir_r_circulante", "TEREZA DIAS"},
                                   {"agcir_hora", "08:30"},
                                   {"agcir_tipoanestesia", "G"},
                                   {"agcir_porte", "M"},
                                   {"agcir_hrcad", "09:15"},
                                   {"agcir_cid10", "K29"}};
    for (const auto& [col, v] : mantidos)
        EXPECT_EQ(r.value(col).toString(), v) << col.toStdString();
    // The creation date stays seven days before the server date, as in the demo data.
    EXPECT_EQ(r.value(QStringLiteral("agcir_dtcad")).toDate(), DM().dataservidor().date().addDays(-7));

    // An urgency stays one when altered (its group hidden) and when confirmed (its button checked).
    seleciona(*a, QStringLiteral("FRANCISCA DE SOUZA RIBEIRO"));
    user.onDialog[QStringLiteral("frmcadcirurgia")] = [](QDialog& e) {
        clica(e, "btgravar");
        return int(QDialog::Accepted);
    };
    // Altered with nothing changed, the urgency "U" is kept, though its group is hidden.
    clica(*a, "BitBtn9");
    EXPECT_EQ(reserva(QStringLiteral("FRANCISCA DE SOUZA RIBEIRO")).value(QStringLiteral("agcir_carater")),
              QStringLiteral("U"));
    seleciona(*a, QStringLiteral("FRANCISCA DE SOUZA RIBEIRO"));
    user.onDialog[QStringLiteral("frmcadcirurgia")] = [](QDialog& e) {
        // The confirmation editor checks the stored choices: urgency, room 3, anesthesia "G", size
        // "G", contamination "IN" and ICU.
        EXPECT_TRUE(controle<QRadioButton>(e, "op_urg")->isChecked());
        EXPECT_TRUE(controle<QRadioButton>(e, "op_3")->isChecked());
        EXPECT_TRUE(controle<QRadioButton>(e, "op_a1")->isChecked());
        EXPECT_TRUE(controle<QRadioButton>(e, "op_p3")->isChecked());
        EXPECT_TRUE(controle<QRadioButton>(e, "op_pot3")->isChecked());
        EXPECT_TRUE(controle<QRadioButton>(e, "op_utisim")->isChecked());
        clica(e, "btgravar");
        return int(QDialog::Accepted);
    };
    clica(*a, "BitBtn12");
    r = reserva(QStringLiteral("FRANCISCA DE SOUZA RIBEIRO"));
    // Confirmed, the booking keeps its urgency and stores status CC with room 3.
    EXPECT_EQ(r.value(QStringLiteral("agcir_carater")), QStringLiteral("U"));
    EXPECT_EQ(r.value(QStringLiteral("agcir_status")), QStringLiteral("CC"));
    EXPECT_EQ(r.value(QStringLiteral("agcir_sala")), QStringLiteral("3"));
    EXPECT_EQ(r.value(QStringLiteral("agcir_contaminacao")), QStringLiteral("IN"));
    EXPECT_EQ(r.value(QStringLiteral("agcir_uti")), QStringLiteral("S"));
}

// A booking typed without patient number or birth date stores a null date, and an alter keeps it
// null.
TEST_F(Cirurgias, ABookingWithoutBirthDateStoresNone)
{
    auto a = agenda();
    user.onDialog[QStringLiteral("frmcadcirurgia")] = [](QDialog& e) {
        digita(e, "ed_nome", QStringLiteral("Cláudio Mendes"));
        digita(e, "ed_hora", QStringLiteral("1700"));
        digita(e, "ed_medico", QStringLiteral("2"));
        digita(e, "ed_proced", QStringLiteral("3"));
        clica(e, "btgravar");
        return int(QDialog::Accepted);
    };
    clica(*a, "BitBtn2");
    // Stored upper-case without the accent, so it is read back as CLAUDIO MENDES.
    const QVariantMap r = reserva(QStringLiteral("CLAUDIO MENDES"));
    ASSERT_FALSE(r.isEmpty());
    // Null, not an empty or zero date; the age cell stays empty.
    EXPECT_TRUE(r.value(QStringLiteral("agcir_dtnasc")).isNull());
    EXPECT_TRUE(r.value(QStringLiteral("agcir_mat")).toString().isEmpty());
    EXPECT_TRUE(celula(*a, QStringLiteral("CLAUDIO MENDES"), AG_IDADE).isEmpty());
    // Altered, it still has none.
    seleciona(*a, QStringLiteral("CLAUDIO MENDES"));
    user.onDialog[QStringLiteral("frmcadcirurgia")] = [](QDialog& e) {
        // The alter editor shows the empty date mask, and saving writes no date.
        EXPECT_EQ(controle<QLineEdit>(e, "ed_dtnasc")->displayText(), text::kEmptyDate);
        clica(e, "btgravar");
        return int(QDialog::Accepted);
    };
    clica(*a, "BitBtn9");
    EXPECT_TRUE(reserva(QStringLiteral("CLAUDIO MENDES")).value(QStringLiteral("agcir_dtnasc")).isNull());
}

// btlimpar in alter mode turns the save into a new booking; in confirm mode it keeps the booking
// and clears the team.
TEST_F(Cirurgias, ClearWhileAlteringBooksAnewWhileConfirmingKeepsTheBooking)
{
    auto a = agenda();
    const QString select = QStringLiteral("select * from cdagendacirurgia where agcir_registro = :r");
    const int registro =
        reserva(QStringLiteral("MARIA APARECIDA DOS SANTOS")).value(QStringLiteral("agcir_registro")).toInt();
    // The whole stored row, to compare afterwards.
    const QVariantMap antes = linha(select, {{QStringLiteral("r"), registro}});
    seleciona(*a, QStringLiteral("MARIA APARECIDA DOS SANTOS"));
    user.onDialog[QStringLiteral("frmcadcirurgia")] = [&](QDialog& e) {
        const QString data = texto(e, "ed_data");
        // Clearing empties the register number and mode, but keeps the date and the time 08:00 of
        // the booking being altered.
        clica(e, "btlimpar");
        EXPECT_TRUE(texto(e, "ed_reg").isEmpty());
        EXPECT_TRUE(texto(e, "ed_fazer").isEmpty());
        EXPECT_EQ(texto(e, "ed_data"), data);
        EXPECT_EQ(texto(e, "ed_hora"), QStringLiteral("08:00"));
        EXPECT_TRUE(texto(e, "ed_nome").isEmpty());
        EXPECT_TRUE(texto(e, "lb_medico").isEmpty());
        // Patient 9 loads BEATRIZ CARVALHO GOMES.
        digita(e, "ed_codigo", QStringLiteral("9"));
        digita(e, "ed_medico", QStringLiteral("3"));
        digita(e, "ed_proced", QStringLiteral("5"));
        clica(e, "btgravar");
        return int(QDialog::Accepted);
    };
    clica(*a, "BitBtn9");
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    // Eight rows: a new booking, and the original row compares equal to its snapshot.
    EXPECT_EQ(conta(QStringLiteral("cdagendacirurgia")), 8) << "a second booking";
    EXPECT_EQ(linha(select, {{QStringLiteral("r"), registro}}), antes) << "the booking being altered is unchanged";
    const QVariantMap nova = reserva(QStringLiteral("BEATRIZ CARVALHO GOMES"));
    EXPECT_NE(nova.value(QStringLiteral("agcir_registro")).toInt(), registro);
    EXPECT_EQ(nova.value(QStringLiteral("agcir_mat")), QStringLiteral("000009"));
    EXPECT_EQ(nova.value(QStringLiteral("agcir_medico")), QStringLiteral("0003"));
    EXPECT_EQ(nova.value(QStringLiteral("agcir_hora")), QStringLiteral("08:00"));
    EXPECT_EQ(nova.value(QStringLiteral("agcir_status")), QStringLiteral("AG"));
    EXPECT_EQ(nova.value(QStringLiteral("agcir_usuario")), QStringLiteral("REC"));
    EXPECT_EQ(celula(*a, QStringLiteral("BEATRIZ CARVALHO GOMES"), AG_STATUS), QStringLiteral("AG"))
        << "listed once the editor closed";

    // Confirming, the mode, the booking and its patient stay; the team is cleared.
    const int registronovo = nova.value(QStringLiteral("agcir_registro")).toInt();
    seleciona(*a, QStringLiteral("BEATRIZ CARVALHO GOMES"));
    user.onDialog[QStringLiteral("frmcadcirurgia")] = [&](QDialog& e) {
        // In confirm mode clearing keeps the patient and clears the team field typed just before.
        digita(e, "ed_aux", QStringLiteral("ana"));
        clica(e, "btlimpar");
        EXPECT_EQ(texto(e, "ed_nome"), QStringLiteral("BEATRIZ CARVALHO GOMES"));
        EXPECT_TRUE(texto(e, "ed_aux").isEmpty());
        digita(e, "ed_medico", QStringLiteral("3"));
        digita(e, "ed_proced", QStringLiteral("5"));
        clica(e, "btgravar");
        return int(QDialog::Accepted);
    };
    clica(*a, "BitBtn12");
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    // Still eight: the confirmation updated the new booking rather than inserting another.
    EXPECT_EQ(conta(QStringLiteral("cdagendacirurgia")), 8);
    EXPECT_EQ(valor(QStringLiteral("select agcir_status from cdagendacirurgia where agcir_registro = :r"),
                    {{QStringLiteral("r"), registronovo}})
                  .toString(),
              QStringLiteral("CC"));
    // The original booking is still untouched.
    EXPECT_EQ(linha(select, {{QStringLiteral("r"), registro}}), antes);
}

TEST_F(Cirurgias, AFailedSaveChangesNothingAndKeepsWhatWasTyped)
{
    // A trigger raising an exception before every insert or update makes every save fail.
    executa(QStringLiteral("create exception cir_falha 'falha'"));
    executa(
        QStringLiteral("create trigger cir_sem_gravacao for cdagendacirurgia before insert or update as begin "
                       "exception cir_falha; end"));
    auto a = agenda();
    const QVariantMap antes = reserva(QStringLiteral("MARIA APARECIDA DOS SANTOS"));
    struct Caso {
        const char* botao;
        const char* selecionado;
    };
    // A new booking, an alter and a close, the last two on MARIA's booking.
    for (const Caso& c : {Caso{"BitBtn2", nullptr}, Caso{"BitBtn9", "MARIA APARECIDA DOS SANTOS"},
                          Caso{"BitBtn11", "MARIA APARECIDA DOS SANTOS"}}) {
        SCOPED_TRACE(c.botao);
        if (c.selecionado)
            seleciona(*a, QString::fromLatin1(c.selecionado));
        user.messages.clear();
        user.onDialog[QStringLiteral("frmcadcirurgia")] = [](QDialog& e) {
            // The name is typed only where the mode leaves its field enabled.
            if (controle<QWidget>(e, "ed_nome")->isEnabled())
                digita(e, "ed_nome", QStringLiteral("PACIENTE DIGITADO"));
            const QString nome = texto(e, "ed_nome");
            digita(e, "ed_medico", QStringLiteral("2"));
            digita(e, "ed_proced", QStringLiteral("3"));
            clica(e, "btgravar");
            // After the failed save the editor stays open with what was typed, names loaded by
            // lookups included.
            EXPECT_TRUE(e.isVisible()) << "the editor stays open";
            EXPECT_EQ(texto(e, "ed_nome"), nome);
            EXPECT_EQ(texto(e, "lb_medico"), QStringLiteral("CARLOS ALBERTO LIMA"));
            return int(QDialog::Rejected);
        };
        clica(*a, c.botao);
        // One message, the same for all three modes.
        EXPECT_EQ(user.messages, QStringList{QStringLiteral("Agendamento não Realizado !")});
        EXPECT_EQ(conta(QStringLiteral("cdagendacirurgia")), 7);
        // MARIA's stored row is unchanged by the failed alter and close.
        EXPECT_EQ(reserva(QStringLiteral("MARIA APARECIDA DOS SANTOS")), antes);
    }
}

// Leaving the prontuario field checks it against the booking's patient; each save of a link writes
// an audit row.
TEST_F(Cirurgias, StayLinkChecksTheStayAndAuditsEachLink)
{
    auto a = agenda();
    const QString hoje = text::dateText(DM().dataservidor().date());
    struct Caso {
        const char* paciente;
        const char* digitado;
        const char* campo;     // ed_pront after leaving it
        const char* mensagem;  // when leaving it
    };
    // JOSE's own stay 4 is accepted; "45" is emptied with no message; stay 4 is refused for MARIA
    // as another patient's; ROBERTO, with no patient number, accepts stay 5.
    const Caso casos[] = {
        {"JOSE CARLOS PEREIRA", "4", "0000004", ""},
        {"JOSE CARLOS PEREIRA", "45", "", ""},
        {"MARIA APARECIDA DOS SANTOS", "4", "", "Este prontuário é de outro paciente !"},
        {"MARIA APARECIDA DOS SANTOS", "1", "0000001", ""},
        {"ROBERTO NUNES SILVA", "5", "0000005", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.paciente) + " " + c.digitado);
        seleciona(*a, QString::fromLatin1(c.paciente));
        user.messages.clear();
        QString campo;
        user.onDialog[QStringLiteral("frmagendacirurgiainformainternacao")] = [&](QDialog& l) {
            digita(l, "ed_pront", QString::fromLatin1(c.digitado));
            campo = texto(l, "ed_pront");
            // Rejected after leaving the field, so none of these cases saves a link.
            return int(QDialog::Rejected);
        };
        clica(*a, "BitBtn10");
        EXPECT_EQ(campo, QString::fromLatin1(c.campo));
        EXPECT_EQ(user.messages.join(QLatin1Char('|')), QString::fromUtf8(c.mensagem));
    }

    // Saved twice: the second stay replaces the first, with an audit row for each.
    for (const char* p : {"3", "5"}) {
        seleciona(*a, QStringLiteral("ROBERTO NUNES SILVA"));
        user.onDialog[QStringLiteral("frmagendacirurgiainformainternacao")] = [&](QDialog& l) {
            // The first click saves with no prontuario and gets "Informe o prontuário !"; the
            // number is then typed and saved.
            clica(l, "btgravar");
            digita(l, "ed_pront", QString::fromLatin1(p));
            clica(l, "btgravar");
            return int(QDialog::Accepted);
        };
        user.messages.clear();
        clica(*a, "BitBtn10");
        EXPECT_EQ(user.messages, (QStringList{"Informe o prontuário !", "Cirurgia atualizada com sucesso !"}));
    }
    // The second link replaces the first.
    EXPECT_EQ(reserva(QStringLiteral("ROBERTO NUNES SILVA")).value(QStringLiteral("agcir_pront")),
              QStringLiteral("0000005"));
    QStringList auditoria;
    // Ordered by text, so the two audit rows compare in a fixed order.
    for (const QVariantMap& m : db::rows(DM().bdqhm(), QStringLiteral("select aud_acao from cAdaudit where aud_tipo = "
                                                                      "'CIRURGIA INF PRONT.' order by aud_acao")))
        auditoria << m.value(QStringLiteral("aud_acao")).toString();
    // The name is cut to 15 characters, "ROBERTO NUNES S", followed by two spaces.
    EXPECT_EQ(auditoria, (QStringList{"pac: ROBERTO NUNES S  dt.cirurg: " + hoje + " 14:45 pront: 0000003",
                                      "pac: ROBERTO NUNES S  dt.cirurg: " + hoje + " 14:45 pront: 0000005"}));
    EXPECT_TRUE(celula(*a, QStringLiteral("ROBERTO NUNES SILVA"), AG_PRONT).startsWith(QStringLiteral("0000005 ")));
}

// The read-only view opened by a double click on the grid, and the professional registry opened on
// the chosen surgeon.
TEST_F(Cirurgias, BookingViewAndTheSurgeonsAttendanceSettings)
{
    auto a = agenda();
    QMap<QString, QString> visto;
    user.onDialog[QStringLiteral("frmcadcirurgiavisualiz")] = [&](QDialog& v) {
        EXPECT_EQ(v.windowTitle(), QStringLiteral("Visualização da Agenda de Cirurgia"));
        // Every line edit of the view must be read-only; their texts are gathered for the checks
        // below.
        for (QLineEdit* e : v.findChildren<QLineEdit*>()) {
            EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
            visto[e->objectName()] = e->text();
        }
        visto[QStringLiteral("Memo1")] = controle<QPlainTextEdit>(v, "Memo1")->toPlainText();
        return int(QDialog::Accepted);
    };
    seleciona(*a, QStringLiteral("MARIA APARECIDA DOS SANTOS"));
    // Called directly, as a double click on the grid would call it.
    a->DBGrid1DblClick();
    EXPECT_EQ(visto.value(QStringLiteral("ed_codigo")), QStringLiteral("000001"));
    EXPECT_EQ(visto.value(QStringLiteral("ed_nome")), QStringLiteral("MARIA APARECIDA DOS SANTOS"));
    EXPECT_EQ(visto.value(QStringLiteral("ed_data")), text::dateText(DM().dataservidor().date()));
    EXPECT_EQ(visto.value(QStringLiteral("ed_hora")), QStringLiteral("08:00"));
    EXPECT_EQ(visto.value(QStringLiteral("ed_video")), QStringLiteral("N"));
    EXPECT_EQ(visto.value(QStringLiteral("ed_protese")), QStringLiteral("N"));
    EXPECT_EQ(visto.value(QStringLiteral("ed_conv")), QStringLiteral("UNIMED CAMPINAS"));
    EXPECT_EQ(visto.value(QStringLiteral("ed_medico")), QStringLiteral("ANA SOUZA"));
    EXPECT_EQ(visto.value(QStringLiteral("ed_proced")), QStringLiteral("APENDICECTOMIA"));
    // The accommodation shows its bed after "Lt:", while the anesthetist shows its code, 0003.
    EXPECT_EQ(visto.value(QStringLiteral("ed_acomod")), QStringLiteral("APARTAMENTO 102 Lt: 01"));
    EXPECT_EQ(visto.value(QStringLiteral("ed_anest")), QStringLiteral("0003"));
    EXPECT_EQ(visto.value(QStringLiteral("ed_dtnasc")), QStringLiteral("14/03/1958"));
    EXPECT_EQ(visto.value(QStringLiteral("ed_sangue")), QStringLiteral("S"));
    EXPECT_EQ(visto.value(QStringLiteral("ed_duracao")), QStringLiteral("02:00"));
    EXPECT_EQ(visto.value(QStringLiteral("Memo1")), QStringLiteral("JEJUM DE 8 HORAS. TRAZER EXAMES."));
    EXPECT_TRUE(visto.value(QStringLiteral("ed_setor")).isEmpty());
    // A booking without patient number fills nothing.
    visto.clear();
    seleciona(*a, QStringLiteral("ROBERTO NUNES SILVA"));
    // ROBERTO's booking has no patient number, so the view fills nothing.
    a->DBGrid1DblClick();
    EXPECT_TRUE(visto.value(QStringLiteral("ed_nome")).isEmpty());

    // The professional registry opens on the chosen surgeon with only the attendance settings open.
    user.onDialog[QStringLiteral("Frmconsultaresp")] = [](QDialog&) {
        // The lookup returns surgeon 0002, so BitBtn5 opens the registry on CARLOS ALBERTO LIMA.
        sessao().retcodigo = QStringLiteral("0002");
        return int(QDialog::Accepted);
    };
    clica(*a, "BitBtn4");
    bool aberto = false;
    user.onDialog[QStringLiteral("frmresponsavel")] = [&](QDialog& r) {
        aberto = true;
        EXPECT_EQ(texto(r, "ed_codigo"), QStringLiteral("0002"));
        EXPECT_EQ(texto(r, "ed_nome"), QStringLiteral("CARLOS ALBERTO LIMA"));
        // Every field and the delete button are disabled; only btinf stays enabled.
        for (const char* n : {"btexcluir", "ed_nome", "ed_end", "ed_cidade", "ed_bairro", "ed_fone", "ed_crm",
                              "ed_cpf", "ed_status", "ed_espec", "ed_perc"})
            EXPECT_FALSE(controle<QWidget>(r, n)->isEnabled()) << n;
        // The physician's additional information stays open.
        EXPECT_TRUE(controle<QWidget>(r, "btinf")->isEnabled());
        return int(QDialog::Accepted);
    };
    // BitBtn5 must have opened the registry.
    clica(*a, "BitBtn5");
    EXPECT_TRUE(aberto);
}

// Each radio button is checked in a confirmation, its code read from the column, then shown again
// as checked by a close-mode editor.
TEST_F(Cirurgias, RadioCodesWrittenAndReadBack)
{
    const int registro =
        reserva(QStringLiteral("MARIA APARECIDA DOS SANTOS")).value(QStringLiteral("agcir_registro")).toInt();
    struct Caso {
        const char* botao;
        const char* coluna;
        const char* codigo;
    };
    // Each button, the column it writes and the code stored for it.
    std::vector<Caso> casos = {
        {"op_a1", "agcir_tipoanestesia", "G"},
        {"op_a2", "agcir_tipoanestesia", "L"},
        {"op_a3", "agcir_tipoanestesia", "P"},
        {"op_a4", "agcir_tipoanestesia", "R"},
        {"op_a5", "agcir_tipoanestesia", "S"},
        {"op_a6", "agcir_tipoanestesia", "B"},
        {"op_p1", "agcir_porte", "P"},
        {"op_p2", "agcir_porte", "M"},
        {"op_p3", "agcir_porte", "G"},
        {"op_pot1", "agcir_contaminacao", "LP"},
        {"op_pot2", "agcir_contaminacao", "CT"},
        {"op_pot3", "agcir_contaminacao", "IN"},
        {"op_ele", "agcir_carater", "E"},
        {"op_urg", "agcir_carater", "U"},
        {"op_1", "agcir_sala", "1"},
        {"op_10", "agcir_sala", "10"},
        {"op_sanguesim", "agcir_sangue", "S"},
        {"op_sanguenao", "agcir_sangue", "N"},
        {"op_opmesim", "agcir_protese", "S"},
        {"op_videosim", "agcir_video", "S"},
        {"op_utisim", "agcir_uti", "S"},
        {"op_resim", "agcir_reoperacao", "S"},
        {"op_musim", "agcir_mudancaproced", "S"},
        {"op_munao", "agcir_mudancaproced", "N"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.botao);
        // Status back to AG before each case, since a confirmation sets CC and a confirmed booking
        // refuses a new confirmation.
        executa(QStringLiteral("update cdagendacirurgia set agcir_status = 'AG' where agcir_registro = :r"),
                {{QStringLiteral("r"), registro}});
        {
            // The confirming editor lives in its own scope, so it is destroyed before the column
            // is read.
            Tfrmcadcirurgia e;
            definetexto(e, QStringLiteral("ed_fazer"), QStringLiteral("C"));
            definetexto(e, QStringLiteral("ed_reg"), QString::number(registro));
            e.show();
            marca(e, c.botao);
            clica(e, "btgravar");
            EXPECT_FALSE(e.isVisible());
        }
        EXPECT_EQ(valor(QStringLiteral("select ") + QString::fromLatin1(c.coluna) +
                            QStringLiteral(" from cdagendacirurgia where agcir_registro = :r"),
                        {{QStringLiteral("r"), registro}})
                      .toString(),
                  QString::fromLatin1(c.codigo));
        // A close-mode editor on the same booking must show the stored code as the checked button.
        Tfrmcadcirurgia f;
        definetexto(f, QStringLiteral("ed_fazer"), QStringLiteral("F"));
        definetexto(f, QStringLiteral("ed_reg"), QString::number(registro));
        f.show();
        EXPECT_TRUE(controle<QRadioButton>(f, c.botao)->isChecked()) << "read back";
    }
    // No message came up in any of the confirmations or reads.
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
}
