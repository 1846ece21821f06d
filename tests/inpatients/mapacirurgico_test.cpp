// The surgical map printed to PDF and read back: the list by room with its totals, the code filters,
// the complete and summary bodies, and the legend at the foot of every page.
#include "cirurgia_comum.h"
#include "foundation/regras/funcoes.h"
#include "inpatients/cirurgia/relmapacirurgico.h"
#include "inpatients/regras/cirurgiamapa.h"
#include "platform/text/dates.h"
#include "support/pdf.h"

#include <QCalendarWidget>
#include <QRegularExpression>

using namespace cirurgia_teste;

namespace {

struct MapaCirurgico : Cirurgias {
    // A day of its own, 30 days ahead, with six bookings in three rooms.
    QDate dia() const { return DM().dataservidor().date().addDays(30); }
    // The bookings fill rooms 1, 2 and 3 with three, two and one of them (A B C, D E, F), which
    // gives the room totals 03, 02 and 01 expected below. B and E are the urgencies, C, D and E
    // ask for an ICU bed, and A, C and E share surgeon 0001.
    void SetUp() override
    {
        // The base fixture's setup runs first, and the bookings below are added on top of what it
        // leaves.
        Cirurgias::SetUp();
        const struct {
            const char *paciente, *sala, *hora, *carater, *uti, *medico;
        } reservas[] = {
            {"PACIENTE A", "1", "07:00", "E", "N", "0001"}, {"PACIENTE B", "1", "09:00", "U", "N", "0002"},
            {"PACIENTE C", "1", "11:00", "E", "S", "0001"}, {"PACIENTE D", "2", "08:00", "E", "S", "0003"},
            {"PACIENTE E", "2", "10:00", "U", "S", "0001"}, {"PACIENTE F", "3", "13:00", "E", "N", "0002"},
        };
        // All six go on the same day, so a period of dia() to dia() prints just them.
        for (const auto& r : reservas)
            insere(QString::fromLatin1(r.paciente), QString::fromLatin1(r.sala), QString::fromLatin1(r.hora),
                   QString::fromLatin1(r.carater), QString::fromLatin1(r.uti), QString::fromLatin1(r.medico), dia());
    }
    // Writes one booking with status AG. The phone, insurer 02, procedure 0005, the N flags, LP,
    // P, G and user REC are fixed, and the tests look for these values in the printed line, e.g.
    // the run N N N N LP P G REC after PACIENTE B. agcir_mat is written empty.
    static void insere(const QString& paciente, const QString& sala, const QString& hora, const QString& carater,
                       const QString& uti, const QString& medico, const QDate& data)
    {
        // The date is bound as a QDate value rather than as formatted text.
        executa(QStringLiteral("insert into cdagendacirurgia (agcir_mat, agcir_paciente, agcir_fone, agcir_conv, "
                               "agcir_medico, agcir_data, agcir_hora, agcir_proced, agcir_status, agcir_carater, "
                               "agcir_uti, agcir_sangue, agcir_protese, agcir_video, agcir_reoperacao, "
                               "agcir_contaminacao, agcir_porte, agcir_tipoanestesia, agcir_usuario, agcir_sala) "
                               "values ('', :p, '(19)3000-0000', '02', :m, :d, :h, '0005', 'AG', :c, :u, 'N', 'N', "
                               "'N', 'N', 'LP', 'P', 'G', 'REC', :s)"),
                {{QStringLiteral("p"), paciente},
                 {QStringLiteral("m"), medico},
                 {QStringLiteral("d"), data},
                 {QStringLiteral("h"), hora},
                 {QStringLiteral("c"), carater},
                 {QStringLiteral("u"), uti},
                 {QStringLiteral("s"), sala}});
    }
    // Prints the map of the day with the choices made by `prepara`; the PDF's path.
    QString imprime(const std::function<void(QWidget&)>& prepara, QDate inicio = {}, QDate fim = {})
    {
        // m_n is incremented before use, so the first print of a test writes mapa1.pdf and the
        // second mapa2.pdf, and a later print never overwrites an earlier file.
        const QString caminho = ws.dir() + QStringLiteral("/mapa%1.pdf").arg(++m_n);
        // The window lives only for this call; the PDF is all that outlives it.
        Tfrmrelmapacirurgico m;
        m.show();
        // The window is shown and made active before any typing, in the same order that
        // ChecksOfTheWindow uses.
        QApplication::setActiveWindow(&m);
        // The date field takes digits only, so the formatted date has its slashes removed, the way
        // ChecksOfTheWindow types 10012027. An invalid inicio or fim, the default, falls back to
        // dia().
        digita(m, "ed_dtinicio", text::dateText(inicio.isValid() ? inicio : dia()).remove(QLatin1Char('/')));
        digita(m, "ed_dtfinal", text::dateText(fim.isValid() ? fim : dia()).remove(QLatin1Char('/')));
        // prepara runs after both dates are typed, so a case can still change them as well as set
        // filters and options.
        prepara(m);
        // The print target is set before the click, so the print started by btimprimir lands in
        // caminho.
        testing_support::printToFile(user, caminho);
        clica(m, "btimprimir");
        return caminho;
    }
    // Joins the text of all pages in page order with nothing between them, so names and totals can
    // be read across page breaks.
    static QString todo(const pdftest::Pdf& p)
    {
        QString t;
        for (int i = 0; i < p.pages(); ++i)
            t += p.text(i);
        return t;
    }
    // Patient names in order of appearance, repeats kept. The \b after the single letter rejects
    // longer names: PACIENTE X05 from the legend test is not matched, because X and 0 are both
    // word characters.
    static QStringList pacientesem(const QString& texto)
    {
        QStringList r;
        QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("PACIENTE [A-Z]\\b")).globalMatch(texto);
        while (it.hasNext())
            r << it.next().captured();
        return r;
    }
    // Print counter behind the file names; it starts at zero in each test's fixture.
    int m_n = 0;
};

// The words in this order on one line, however Poppler spaces them.
bool cirlinha(const QString& texto, const QStringList& palavras)
{
    // Each word is escaped, so the dots, parentheses and slashes of dates, phones and times match
    // literally.
    QStringList p;
    for (const QString& w : palavras)
        p << QRegularExpression::escape(w);
    // Words are joined by spaces or tabs only, never a newline. {"09:00", "PACIENTE B"} becomes
    // 09:00[ \t]+PACIENTE B, so a match needs the words side by side on one line with nothing
    // printed between them.
    return texto.contains(QRegularExpression(p.join(QStringLiteral("[ \t]+"))));
}

// The numbers of the total lines of a label, in print order.
QStringList cirtotais(const QString& texto, const QString& rotulo)
{
    QStringList r;
    QRegularExpressionMatchIterator it =
        QRegularExpression(QRegularExpression::escape(rotulo) + QStringLiteral("\\s*(\\d+)")).globalMatch(texto);
    while (it.hasNext())
        r << it.next().captured(1);
    return r;
}

}  // namespace

TEST_F(MapaCirurgico, ListByRoomWithItsTotalsAndLegend)
{
    // op_lista selects the list body, and the dates default to dia(), so the period holds just the
    // six bookings.
    pdftest::Pdf p(imprime([](QWidget& m) { marca(m, "op_lista"); }));
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    // Six bookings fit on one page; TheLegendOnEveryPage covers more than one.
    ASSERT_EQ(p.pages(), 1);
    const QString t = p.text(0);
    EXPECT_TRUE(t.contains(QStringLiteral("MAPA CIRÚRGICO")));
    EXPECT_TRUE(t.contains(text::dateText(dia()) + QStringLiteral(" a ") + text::dateText(dia())));
    EXPECT_TRUE(t.contains(QStringLiteral("ST SL Data")));
    // The order is by room, then by time within the room: room 1 gives A 07:00, B 09:00, C 11:00;
    // room 2 gives D 08:00, E 10:00; room 3 gives F 13:00.
    EXPECT_EQ(pacientesem(t),
              (QStringList{"PACIENTE A", "PACIENTE B", "PACIENTE C", "PACIENTE D", "PACIENTE E", "PACIENTE F"}));
    // One total per room in room order; the print total is their sum, 3 + 2 + 1 = 6, printed as
    // 06.
    EXPECT_EQ(cirtotais(t, QStringLiteral("Total da Sala:")), (QStringList{"03", "02", "01"}));
    EXPECT_EQ(cirtotais(t, QStringLiteral("Total da impressão:")), QStringList{"06"});
    EXPECT_TRUE(t.contains(QStringLiteral("Legenda: CAR-carater")));
    EXPECT_GT(p.size(0).width(), p.size(0).height()) << "A4 landscape";
    // A booking's line as the columns give it.
    EXPECT_TRUE(
        cirlinha(t, {"AG", "1", text::dateText(dia()), "09:00", "PACIENTE B", "CARLOS ALBERTO", "APENDICECTOMIA",
                     "UNIMED CAMPI", "(19)3000-0000", "U", "N", "N", "N", "N", "N", "LP", "P", "G", "REC"}));
}

TEST_F(MapaCirurgico, CodeFiltersOrdersAndStatus)
{
    struct Caso {
        const char* nome;
        std::function<void(QWidget&)> prepara;
        QStringList pacientes;
        QStringList grupos;  // the group totals
    };
    // A lowercase u still selects B and E, one in room 1 and one in room 2. ICU S selects C in
    // room 1 and D and E in room 2, giving 01 then 02. Surgeon 1 selects 0001 (A, C, E), and op_d
    // orders them by time across rooms, A 07:00, E 10:00, C 11:00, in a single day total of 03.
    // op_pc sorts by patient with no room totals, and op_re leaves no rows at all.
    const Caso casos[] = {
        {"urgencies",
         [](QWidget& m) { digita(m, "ed_carater", QStringLiteral("u")); },
         {"PACIENTE B", "PACIENTE E"},
         {"01", "01"}},
        {"with ICU bed",
         [](QWidget& m) { digita(m, "ed_uti", QStringLiteral("S")); },
         {"PACIENTE C", "PACIENTE D", "PACIENTE E"},
         {"01", "02"}},
        {"one surgeon, by date",
         [](QWidget& m) {
             // Typed as 1 but selects the bookings stored with 0001.
             digita(m, "ed_medico", QStringLiteral("1"));
             marca(m, "op_d");
         },
         {"PACIENTE A", "PACIENTE E", "PACIENTE C"},
         {"03"}},
        {"by patient, no groups",
         [](QWidget& m) { marca(m, "op_pc"); },
         {"PACIENTE A", "PACIENTE B", "PACIENTE C", "PACIENTE D", "PACIENTE E", "PACIENTE F"},
         {}},
        {"performed only", [](QWidget& m) { marca(m, "op_re"); }, {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // op_lista comes first, so each case's prepara adds its options to the list body.
        pdftest::Pdf p(imprime([&](QWidget& m) {
            marca(m, "op_lista");
            c.prepara(m);
        }));
        const QString t = todo(p);
        EXPECT_EQ(pacientesem(t), c.pacientes);
        // The label of the group totals follows the grouping: the case named for dates groups by
        // day, and the rest group by room.
        const QString rotulo = QString::fromLatin1(c.nome).contains(QLatin1String("date"))
                                   ? QStringLiteral("Total do Dia:")
                                   : QStringLiteral("Total da Sala:");
        EXPECT_EQ(cirtotais(t, rotulo), c.grupos);
        // An empty print has no print-total line at all. Otherwise the total is the patient count
        // as formataquantidade formats it.
        EXPECT_EQ(cirtotais(t, QStringLiteral("Total da impressão:")),
                  c.pacientes.isEmpty() ? QStringList()
                                        : QStringList{formataquantidade(QString::number(c.pacientes.size()), 1)});
    }
}

TEST_F(MapaCirurgico, CompleteAndSummaryBodies)
{
    // No option is touched, so the window's default body is printed: the complete one, without the
    // legend.
    pdftest::Pdf c(imprime([](QWidget&) {}));
    const QString tc = todo(c);
    EXPECT_TRUE(cirlinha(tc, {"Data", "Hora", "Paciente", "Médico", "Procedimento", "Convênio", "Telefone", "usu"}));
    EXPECT_TRUE(tc.contains(QStringLiteral("usu")));
    EXPECT_EQ(pacientesem(tc).size(), 6) << "one line per booking";
    // The complete body prints the surgeon and insurer names in full. The list line in
    // ListByRoomWithItsTotalsAndLegend expects shorter forms, directly followed by the next
    // column.
    EXPECT_TRUE(cirlinha(tc, {text::dateText(dia()), "09:00", "PACIENTE B", "CARLOS ALBERTO LIMA", "APENDICECTOMIA",
                              "UNIMED CAMPINAS", "(19)3000-0000", "REC"}));
    EXPECT_TRUE(tc.contains(QStringLiteral("CARLOS ALBERTO LIMA")));
    EXPECT_EQ(cirtotais(tc, QStringLiteral("Total da Sala:")), (QStringList{"03", "02", "01"}));
    // The legend belongs to the list body and is absent here.
    EXPECT_FALSE(tc.contains(QStringLiteral("Legenda:")));

    // op_res selects the summary body and op_cv groups it by insurer. All six bookings share
    // insurer 02, so the one insurer total of 06 equals the print total, and neither patient lines
    // nor the header are printed.
    pdftest::Pdf r(imprime([](QWidget& m) {
        marca(m, "op_res");
        marca(m, "op_cv");
    }));
    const QString tr = todo(r);
    EXPECT_TRUE(pacientesem(tr).isEmpty());
    EXPECT_FALSE(tr.contains(QStringLiteral("MAPA CIRÚRGICO"))) << "no header";
    EXPECT_EQ(cirtotais(tr, QStringLiteral("Total do Convênio:")), QStringList{"06"});
    EXPECT_EQ(cirtotais(tr, QStringLiteral("Total da impressão:")), QStringList{"06"});
}

// Ninety more bookings on the next day push the list past one page. Each page is checked for the
// legend, its page number and the legend's place below the body.
TEST_F(MapaCirurgico, TheLegendOnEveryPage)
{
    // Rooms run 1 to 10 by i % 10 + 1 and hours 00 to 23 by i % 24. The names PACIENTE X00 to X89
    // are not matched by pacientesem, so these bookings count only through totals and text
    // positions.
    for (int i = 0; i < 90; ++i)
        insere(QStringLiteral("PACIENTE X%1").arg(i, 2, 10, QLatin1Char('0')), QString::number(i % 10 + 1),
               QStringLiteral("%1:00").arg(i % 24, 2, 10, QLatin1Char('0')), QStringLiteral("E"), QStringLiteral("N"),
               QStringLiteral("0001"), dia().addDays(1));
    // The period covers dia() and the day after, so the print holds SetUp's 6 plus these 90: 96 in
    // all.
    pdftest::Pdf p(imprime([](QWidget& m) { marca(m, "op_lista"); }, dia(), dia().addDays(1)));
    ASSERT_GE(p.pages(), 2);
    // Room totals are summed over every page, since a room group can end on any page.
    int soma = 0;
    for (int i = 0; i < p.pages(); ++i) {
        const QString t = p.text(i);
        EXPECT_TRUE(t.contains(QStringLiteral("Legenda: CAR-carater"))) << "page " << i + 1;
        // Each page reads Página i de n, so the final page count must be known before the first
        // page is drawn.
        EXPECT_TRUE(t.contains(QStringLiteral("Página %1 de %2").arg(i + 1).arg(p.pages())));
        for (const QString& n : cirtotais(t, QStringLiteral("Total da Sala:")))
            soma += n.toInt();
        // The legend stands below every line of the body.
        const auto legenda = p.find(i, QStringLiteral("Legenda:"));
        ASSERT_TRUE(legenda);
        // Every PACIENTE found on the page, the X names included, must end above the top of the
        // legend.
        for (const QRectF& l : p.findAll(i, QStringLiteral("PACIENTE")))
            EXPECT_LT(l.bottom(), legenda->top());
    }
    EXPECT_EQ(cirtotais(todo(p), QStringLiteral("Total da impressão:")), QStringList{"96"});
    // The room totals add up to the print total only if no room group is lost or counted twice at
    // a page break.
    EXPECT_EQ(soma, 96) << "the room totals sum to the print total";
}

// Bookings the agenda lists without a surgeon row, an insurer or a procedure are on the map and in
// its totals, whatever the order and the format.
TEST_F(MapaCirurgico, BookingsWithoutSurgeonInsurerOrProcedureAreMapped)
{
    const struct {
        const char *paciente, *sala, *hora, *conv, *medico, *proced;
    } faltam[] = {
        {"PACIENTE G", "1", "12:00", "02", "0099", "0005"},  // a surgeon code with no row
        {"PACIENTE H", "2", "12:00", nullptr, "0002", "0005"},
        {"PACIENTE I", "4", "12:00", "02", nullptr, nullptr},
        {"PACIENTE J", "4", "06:00", "02", nullptr, "0005"},
    };
    // A null pointer becomes a null QVariant of string type, so the bind writes SQL null rather
    // than an empty string.
    auto nulo = [](const char* v) {
        return v ? QVariant(QString::fromLatin1(v)) : QVariant(QMetaType(QMetaType::QString));
    };
    // Only the listed columns are written; agcir_sangue to agcir_porte and agcir_tipoanestesia are
    // left out of this insert.
    for (const auto& f : faltam)
        executa(QStringLiteral("insert into cdagendacirurgia (agcir_mat, agcir_paciente, agcir_fone, agcir_conv, "
                               "agcir_medico, agcir_data, agcir_hora, agcir_proced, agcir_status, agcir_carater, "
                               "agcir_uti, agcir_usuario, agcir_sala) values ('', :p, '', :cv, :m, :d, :h, :pd, "
                               "'AG', 'E', 'N', 'REC', :s)"),
                {{QStringLiteral("p"), QString::fromLatin1(f.paciente)},
                 {QStringLiteral("cv"), nulo(f.conv)},
                 {QStringLiteral("m"), nulo(f.medico)},
                 {QStringLiteral("d"), dia()},
                 {QStringLiteral("h"), QString::fromLatin1(f.hora)},
                 {QStringLiteral("pd"), nulo(f.proced)},
                 {QStringLiteral("s"), QString::fromLatin1(f.sala)}});

    // What the agenda lists that day.
    auto a = agenda();
    auto* cal = controle<QCalendarWidget>(*a, "calend");
    // The date is selected, then the clicked signal is emitted by hand, as a click on the calendar
    // would emit it.
    cal->setSelectedDate(dia());
    emit cal->clicked(dia());
    QStringList agendados = pacientes(*a);
    // Sorted, so only the set of names is compared and not the agenda's order.
    agendados.sort();
    // Every case below compares the map with this list, so a wrong agenda ends the test here.
    ASSERT_EQ(agendados, (QStringList{"PACIENTE A", "PACIENTE B", "PACIENTE C", "PACIENTE D", "PACIENTE E",
                                      "PACIENTE F", "PACIENTE G", "PACIENTE H", "PACIENTE I", "PACIENTE J"}));

    // By room: room 1 holds A B C G (04), room 2 holds D E H (03), room 3 holds F (01) and room 4
    // holds I J (02). By surgeon: the null code holds I J (02), 0099 holds G (01), then 0001 holds
    // A C E (03), 0002 holds B F H (03) and 0003 holds D (01). By insurer: H alone (01) comes
    // before the nine with 02. By date: all ten fall on one day.
    const struct {
        const char* nome;
        std::function<void(QWidget&)> prepara;
        const char* rotulo;  // of the group totals
        QStringList grupos;
    } casos[] = {
        {"list by room", [](QWidget& m) { marca(m, "op_lista"); }, "Total da Sala:", {"04", "03", "01", "02"}},
        // Nameless surgeons first, each code a group of its own; then ANA, CARLOS and MARCIA.
        {"list by surgeon",
         [](QWidget& m) {
             marca(m, "op_lista");
             marca(m, "op_m");
         },
         "Total do Médico:",
         {"02", "01", "03", "03", "01"}},
        {"list by insurer",
         [](QWidget& m) {
             marca(m, "op_lista");
             marca(m, "op_cv");
         },
         "Total do Convênio:",
         {"01", "09"}},
        {"list by patient, every status",
         [](QWidget& m) {
             marca(m, "op_lista");
             marca(m, "op_pc");
             marca(m, "op_am");
         },
         "Total da Sala:",
         {}},
        {"complete by date", [](QWidget& m) { marca(m, "op_d"); }, "Total do Dia:", {"10"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case prints to a new file, and all its pages are read.
        const QString t = todo(pdftest::Pdf(imprime(c.prepara)));
        QStringList mapeados = pacientesem(t);
        mapeados.sort();
        // Sorted, since each grouping orders the patients differently.
        EXPECT_EQ(mapeados, agendados);
        EXPECT_EQ(cirtotais(t, QString::fromUtf8(c.rotulo)), c.grupos);
        // Each booking counts in the print total, including those with missing data.
        EXPECT_EQ(cirtotais(t, QStringLiteral("Total da impressão:")), QStringList{"10"});
    }
    // The lines keep their columns, the missing names blank.
    const QString t = todo(pdftest::Pdf(imprime([](QWidget& m) { marca(m, "op_lista"); })));
    // cirlinha needs adjacent words, so these lines show that empty columns print nothing. G's
    // procedure follows the patient directly, H's E follows the procedure where insurer and phone
    // would stand, and I's insurer follows the patient.
    EXPECT_TRUE(cirlinha(t, {"AG", "1", text::dateText(dia()), "12:00", "PACIENTE G", "APENDICECTOMIA", "UNIMED CAMPI",
                             "E", "N", "REC"}));
    EXPECT_TRUE(cirlinha(t, {"AG", "2", text::dateText(dia()), "12:00", "PACIENTE H", "CARLOS ALBERTO",
                             "APENDICECTOMIA", "E", "N", "REC"}));
    EXPECT_TRUE(
        cirlinha(t, {"AG", "4", text::dateText(dia()), "12:00", "PACIENTE I", "UNIMED CAMPI", "E", "N", "REC"}));
}

TEST_F(MapaCirurgico, ChecksOfTheWindow)
{
    Tfrmrelmapacirurgico m;
    m.show();
    QApplication::setActiveWindow(&m);
    // The start date defaults to the local current date.
    EXPECT_EQ(texto(m, "ed_dtinicio"), text::dateText(QDate::currentDate()));
    digita(m, "ed_dtinicio", QStringLiteral("10012027"));
    digita(m, "ed_dtfinal", QStringLiteral("09012027"));
    // The start is after the end, so the print is refused with a message and no dialog opens.
    clica(m, "btimprimir");
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Data Inicial Superior a data final !")});
    EXPECT_TRUE(user.dialogsShown.isEmpty());
    user.messages.clear();
    // The lookup dialog opened by SpeedButton3 is answered by setting the session's return code to
    // 0003 and accepting.
    user.onDialog[QStringLiteral("Frmconsultaresp")] = [](QDialog&) {
        sessao().retcodigo = QStringLiteral("0003");
        return int(QDialog::Accepted);
    };
    clica(m, "SpeedButton3");
    QApplication::setActiveWindow(&m);
    controle<QWidget>(m, "ed_anest")->setFocus();
    // Tab leaves the field, so its exit check runs; the chosen code must survive that check and
    // fill the label.
    QTest::keyClick(controle<QWidget>(m, "ed_anest"), Qt::Key_Tab);
    EXPECT_EQ(texto(m, "ed_anest"), QStringLiteral("0003")) << "the anesthetist chosen stays";
    EXPECT_EQ(controle<QLabel>(m, "lb_anest")->text(), QStringLiteral("MARCIA REGINA COSTA"));
    // An unknown insurer code is reported in the label, and the field is cleared.
    digita(m, "ed_conv", QStringLiteral("9"));
    EXPECT_EQ(controle<QLabel>(m, "lb_conv")->text(), QStringLiteral("Convênio não existe"));
    EXPECT_TRUE(texto(m, "ed_conv").isEmpty());
    digita(m, "ed_proced", QStringLiteral("5"));
    EXPECT_EQ(controle<QLabel>(m, "lb_proced")->text(), QStringLiteral("APENDICECTOMIA"));
    digita(m, "ed_medico", QStringLiteral("98"));
    EXPECT_EQ(controle<QLabel>(m, "lb_medico")->text(), QStringLiteral("Médico não existe"));
    // Unknown codes are reported only in the labels, with no message box.
    EXPECT_TRUE(user.messages.isEmpty());
}
