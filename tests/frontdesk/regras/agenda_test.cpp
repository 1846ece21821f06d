// The day list, its colours, the agenda rules text and the printed line, without windows.
#include "frontdesk/comum.h"
#include "frontdesk/regras/agenda.h"

#include <tuple>

using namespace recepcao_teste;

namespace {

// Fixture for the day list of physician 0001: patient 000003 gets seven visits on dia, each with
// its own time, kind and insurer, plus visit 900008 under physician 0002, so every test reads one
// known set of rows.
class DiaAgenda : public BaseRecepcao {
protected:
    void SetUp() override
    {
        BaseRecepcao::SetUp();
        // One visit of each kind, out of time order, and one whose insurer has no row.
        const struct {
            int reg;
            const char* hora;
            const char* cr;
            // Visit 900007 uses insurer 99, which has no insurer row; the expected lists show that
            // it never reaches the day list.
            const char* conv;
        } v[] = {{900001, "11:00", "C", "02"}, {900002, "08:00", "U", "04"}, {900003, "09:30", "A", "01"},
                 {900004, "10:00", "R", "03"}, {900005, "07:00", "X", "02"}, {900006, "07:30", "E", "02"},
                 {900007, "12:00", "C", "99"}};
        // Rows go in out of time order, so the sorted results the tests expect must come from
        // visitasdodia and not from insertion order.
        for (const auto& x : v) {
            NovaVisita n{x.reg, QStringLiteral("000003"), dia};
            n.hora = QString::fromLatin1(x.hora);
            n.cr = QString::fromLatin1(x.cr);
            n.conv = QString::fromLatin1(x.conv);
            inserevisita(n);
        }
        // Same patient and day but physician 0002, so its absence from the lists shows the day
        // list keeps to the physician asked for.
        NovaVisita outro{900008, QStringLiteral("000003"), dia};
        outro.medico = QStringLiteral("0002");
        inserevisita(outro);
    }
    // Reduces each row to its time followed by its kind, e.g. "08:00U", in the order visitasdodia
    // returns; physician 0001 and hoje are fixed, and only the prm09 flag varies.
    QStringList horas(const QString& prm09)
    {
        QStringList r;
        for (const QVariantMap& m : agenda::visitasdodia(QStringLiteral("0001"), dia, prm09, hoje))
            r << m.value(QStringLiteral("hp_hora")).toString() + m.value(QStringLiteral("hp_cr")).toString();
        return r;
    }
};

}  // namespace

// Of the 0001 visits only 08:00 U, 09:30 A, 10:00 R and 11:00 C are listed, sorted by time, while
// the X, E and insurer-99 visits never appear; prm09 "N" also drops the U row, and empty, "S" or
// any other value keeps it.
TEST_F(DiaAgenda, UrgenciesAreListedUnlessPrm09IsN)
{
    const QStringList todas{QStringLiteral("08:00U"), QStringLiteral("09:30A"), QStringLiteral("10:00R"),
                            QStringLiteral("11:00C")};
    const QStringList semurgencias{QStringLiteral("09:30A"), QStringLiteral("10:00R"), QStringLiteral("11:00C")};
    const struct {
        const char* prm09;
        QStringList esperado;
    } casos[] = {{"N", semurgencias}, {"", todas}, {"S", todas}, {"X", todas}};
    // Each failure is tagged with its prm09; for the empty case the tag prints nothing.
    for (const auto& c : casos)
        EXPECT_EQ(horas(QString::fromLatin1(c.prm09)), c.esperado) << c.prm09;
}

// The age column is worked out against the reference date passed in, here hoje.
TEST_F(DiaAgenda, RowsCarryTheAgeOnTheGivenDay)
{
    // A birth date 4 years, 3 months and 2 days before hoje gives "4.3": whole years, a dot, then
    // whole months, with the days dropped.
    executa(QStringLiteral("update cdpac set pc_dtnas = :d where pc_mat = '000003'"),
            {{QStringLiteral("d"), hoje.addYears(-4).addMonths(-3).addDays(-2)}});
    const QList<QVariantMap> r = agenda::visitasdodia(QStringLiteral("0001"), dia, QStringLiteral("S"), hoje);
    // Same four rows as the prm09 test with "S", so the first row is the 08:00 visit.
    ASSERT_EQ(r.size(), 4);
    EXPECT_EQ(r.first().value(QStringLiteral("idade")).toString(), QStringLiteral("4.3"));
    // The printed line ends with the age and " anos", which is exactly the last 8 characters here.
    EXPECT_EQ(agenda::linhaimpressa(r.first()).right(8), QStringLiteral("4.3 anos"));
}

// Traces cordalinha's table: statuses 2, 3, 5 and 1 give green, teal, navy and default text; a
// selected row gets the yellow background; kind A gives purple for statuses 2 and 4, overriding
// the red of 4; monitor "M" on a selected A row drops both yellow and purple and sets padrao.
TEST(CoresAgenda, StateGivesTheTextColourAndBookedOnlyIsPurple)
{
    using agenda::CorTexto;
    const struct {
        const char* status;
        const char* cr;
        bool selecionada;
        const char* monitor;
        bool amarelo;
        CorTexto texto;
        bool padrao;
    } casos[] = {
        {"2", "C", false, "", false, CorTexto::Verde, false},   {"3", "C", false, "", false, CorTexto::Teal, false},
        {"4", "R", true, "", true, CorTexto::Vermelho, false},  {"5", "U", false, "", false, CorTexto::Marinho, false},
        {"1", "C", false, "", false, CorTexto::Padrao, false},  {"2", "A", false, "N", false, CorTexto::Roxo, false},
        {"4", "A", true, "", true, CorTexto::Roxo, false},      {"2", "A", true, "M", false, CorTexto::Padrao, true},
    };
    // Status and kind tag each failure, since several cases share a status.
    for (const auto& c : casos) {
        const agenda::CorLinha r = agenda::cordalinha(QString::fromLatin1(c.status), QString::fromLatin1(c.cr),
                                                      c.selecionada, QString::fromLatin1(c.monitor));
        EXPECT_EQ(r.fundoamarelo, c.amarelo) << c.status << c.cr;
        EXPECT_EQ(r.texto, c.texto) << c.status << c.cr;
        EXPECT_EQ(r.padrao, c.padrao) << c.status << c.cr;
    }
}

// Physician 0002 has no agenda rules, so the text falls back to warning without blocking, every
// day attended with empty times, all insurers and no blocked period; spacing is compared character
// for character, so even the uneven padding after Quinta and Domingo must stay.
TEST_F(DiaAgenda, APhysicianWithoutRulesAttendsEveryDayAndEveryInsurer)
{
    const QVariantMap rp = linha(QStringLiteral("select * from cdresp where rp_codigo = '0002'"));
    const QString esperado = QStringLiteral(
        "AVISA MAS NÃO BLOQUEIA O AGENDAMENTO\n\n"
        "Segunda ATENDE      Manhã    Tarde \n\n"
        "Terça ATENDE        Manhã    Tarde \n\n"
        "Quarta ATENDE       Manhã    Tarde \n\n"
        "Quinta  ATENDE      Manhã    Tarde \n\n"
        "Sexta ATENDE        Manhã    Tarde \n\n"
        "Sábado ATENDE       Manhã    Tarde \n\n"
        "Domingo ATENDE     Manhã    Tarde \n\n\n"
        "Atende todos os convênios \n\n\n"
        "Não existe Período Bloqueado\n\nObervações");
    // conveniosdaagenda turns the raw rp_ag_conv text into the insurers that textoregras lists;
    // both arguments come from the same row.
    EXPECT_EQ(agenda::textoregras(rp, agenda::conveniosdaagenda(rp.value(QStringLiteral("rp_ag_conv")).toString())),
              esperado);
}

TEST_F(DiaAgenda, RulesNameTheInsurersTheBlockedPeriodAndNoEndTimes)
{
    // Insurer 03 is made inactive before the text is built; with 99 having no row, the insurer
    // line below ends up with two names for the four codes.
    executa(QStringLiteral("update cdconv set cv_inativo = 'I' where cv_codigo = '03'"));
    // rp_ag_conv mixes single quotes, double quotes, bare codes and uneven spaces; RP_AG_OBS is
    // set to text that the final check proves is not printed.
    executa(QStringLiteral("update cdresp set RP_AG_BLOQUEIA = 'S', RP_AG_QUA = 'X', RP_AG_CONV = :cv, "
                           "RP_AG_INICIO = :i, RP_AG_FINAL = :f, RP_AG_OBS = 'NAO MOSTRAR' where rp_codigo = '0001'"),
            {{QStringLiteral("cv"), QStringLiteral("'01', '03',\"04\",99")},
             {QStringLiteral("i"), QDate(2027, 1, 5)},
             {QStringLiteral("f"), QDate(2027, 1, 20)}});
    const QVariantMap rp = linha(QStringLiteral("select * from cdresp where rp_codigo = '0001'"));
    // codigosconvenio strips quotes and spaces and keeps the codes in their written order,
    // inactive and unknown ones included.
    EXPECT_EQ(agenda::codigosconvenio(rp.value(QStringLiteral("rp_ag_conv")).toString()),
              (QStringList{QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("04"), QStringLiteral("99")}));
    // Split on every newline, so blank lines keep their indexes: the days sit at 2, 4 … 14, the
    // insurer heading at 17, its names at 18 and the blocked period at 21.
    const QStringList linhas =
        agenda::textoregras(rp, agenda::conveniosdaagenda(rp.value(QStringLiteral("rp_ag_conv")).toString()))
            .split(QLatin1Char('\n'));
    EXPECT_EQ(linhas.at(0), QStringLiteral("AVISA E BLOQUEIA O AGENDAMENTO"));
    EXPECT_EQ(linhas.at(2), QStringLiteral("Segunda ATENDE      Manhã 08:00   Tarde 14:00"));
    EXPECT_EQ(linhas.at(6), QStringLiteral("Manhã 08:00   Tarde 14:00"));  // Wednesday's flag is neither S nor N
    // Saturday, left as stored for 0001, is not attended, and a day not attended still prints
    // empty Manhã and Tarde slots.
    EXPECT_EQ(linhas.at(12), QStringLiteral("Sábado NÃO ATENDE   Manhã    Tarde "));
    EXPECT_EQ(linhas.at(17), QStringLiteral("Atende somente os convênios: "));
    EXPECT_EQ(linhas.at(18), QStringLiteral("PARTICULAR,SUS,"));
    // The blocked period shows both dates as dd/MM/yyyy.
    EXPECT_EQ(linhas.at(21), QStringLiteral("Período Bloqueado: 05/01/2027 a 20/01/2027"));
    EXPECT_EQ(linhas.last(), QStringLiteral("Obervações"));
    const QString todo = linhas.join(QLatin1Char('\n'));
    // The end times 12:00 and 18:00 must not appear anywhere; only the start of each shift is
    // printed.
    EXPECT_FALSE(todo.contains(QStringLiteral("12:00"))) << "morning end shown";
    EXPECT_FALSE(todo.contains(QStringLiteral("18:00"))) << "afternoon end shown";
    EXPECT_FALSE(todo.contains(QStringLiteral("NAO MOSTRAR")));
}

// Fixed-width printing: the time plus two spaces takes columns 0–6 and the kind label 7–17; the
// name is then cut after "DE" and the insurer after "CAMPINAS", each followed by its gap, and the
// description is padded with spaces before the age.
TEST(LinhaImpressa, PiecesAreCutOrPaddedToTheirWidths)
{
    QVariantMap v;
    v.insert(QStringLiteral("hp_hora"), QStringLiteral("09:30"));
    v.insert(QStringLiteral("hp_cr"), QStringLiteral("U"));
    v.insert(QStringLiteral("pc_nome"), QStringLiteral("MARIA APARECIDA DOS SANTOS DE OLIVEIRA"));
    v.insert(QStringLiteral("cv_nome"), QStringLiteral("UNIMED CAMPINAS COOPERATIVA"));
    v.insert(QStringLiteral("hp_descricao"), QStringLiteral("PRIMEIRA"));
    v.insert(QStringLiteral("idade"), QStringLiteral("68"));
    EXPECT_EQ(agenda::linhaimpressa(v), QStringLiteral("09:30  Urgência   MARIA APARECIDA DOS SANTOS DE   UNIMED CAMPINAS  "
                                                       "PRIMEIRA                                68 anos"));
    // Kinds X, E and empty have no label, yet they still fill the 11 columns with spaces, so the
    // name does not shift left.
    for (const char* cr : {"X", "E", ""}) {
        v.insert(QStringLiteral("hp_cr"), QString::fromLatin1(cr));
        EXPECT_EQ(agenda::linhaimpressa(v).mid(7, 11), QString(11, QLatin1Char(' '))) << cr;
    }
}

TEST_F(DiaAgenda, TheDeskOffersOnlyPhysiciansMarkedActive)
{
    // An unmarked physician (null) is no more offered than an inactive one.
    const struct {
        const char* codigo;
        const char* inativo;  // nullptr: null
        bool oferecido;
    } casos[] = {{"0001", "A", true}, {"0002", "I", false}, {"0003", nullptr, false}, {"0004", "", true}};
    // Every physician gets its flag before anything is read, so medicosativos sees all four cases
    // at once.
    for (const auto& c : casos)
        executa(QStringLiteral("update cdresp set rp_inativo = :i where rp_codigo = :c"),
                {{QStringLiteral("i"), c.inativo ? QVariant(QString::fromLatin1(c.inativo)) : QVariant()},
                 {QStringLiteral("c"), QString::fromLatin1(c.codigo)}});
    QStringList listados;
    // The list and the single lookup must agree for each case.
    for (const agenda::MedicoAgenda& m : agenda::medicosativos())
        listados << m.codigo;
    for (const auto& c : casos) {
        const QString codigo = QString::fromLatin1(c.codigo);
        EXPECT_EQ(listados.contains(codigo), c.oferecido) << c.codigo;
        const auto rp = agenda::medicoativo(codigo);
        ASSERT_EQ(rp.has_value(), c.oferecido) << c.codigo;
        if (rp)
            EXPECT_EQ(rp->texto(QStringLiteral("rp_codigo")), codigo);
    }
    // A code with no row gives no value, just as an inactive one does.
    EXPECT_FALSE(agenda::medicoativo(QStringLiteral("9999")).has_value());
}

TEST_F(DiaAgenda, LimitsLatestFirstAndPreConsultationOfTheDay)
{
    // Two limits for 0001 a week apart and one for 0002, showing that limitesdaagenda filters by
    // physician and orders by date, latest first.
    for (const auto& [medico, data, qtde] :
         {std::tuple{"0001", dia, 12}, std::tuple{"0001", dia.addDays(7), 8}, std::tuple{"0002", dia, 5}})
        executa(QStringLiteral("insert into cdagendamedicolimite (aglm_medico, aglm_data, aglm_qtde, aglm_usuario) "
                               "values (:m, :d, :q, 'REC')"),
                {{QStringLiteral("m"), QString::fromLatin1(medico)},
                 {QStringLiteral("d"), data},
                 {QStringLiteral("q"), qtde}});
    const QList<QVariantMap> limites = agenda::limitesdaagenda(QStringLiteral("0001"));
    ASSERT_EQ(limites.size(), 2);
    EXPECT_EQ(limites[0].value(QStringLiteral("aglm_data")).toDate(), dia.addDays(7));
    EXPECT_EQ(limites[0].value(QStringLiteral("aglm_qtde")).toInt(), 8);
    EXPECT_EQ(limites[1].value(QStringLiteral("aglm_qtde")).toInt(), 12);
    // A physician with no limit rows gets an empty list.
    EXPECT_TRUE(agenda::limitesdaagenda(QStringLiteral("0003")).isEmpty());

    // One pre-consultation: patient 000003 with physician 0001 on dia.
    executa(QStringLiteral("insert into cdpreconsulta (pre_mat, pre_data, pre_medico, pre_usuario) "
                           "values ('000003', :d, '0001', 'REC')"),
            {{QStringLiteral("d"), dia}});
    // preconsultafeita holds only when patient, physician and day all match; changing any one of
    // them gives false.
    const struct {
        const char* mat;
        const char* medico;
        int dias;
        bool feita;
    } casos[] = {{"000003", "0001", 0, true},
                 {"000003", "0001", 1, false},
                 {"000003", "0002", 0, false},
                 {"000004", "0001", 0, false}};
    for (const auto& c : casos)
        EXPECT_EQ(agenda::preconsultafeita(QString::fromLatin1(c.mat), QString::fromLatin1(c.medico),
                                           dia.addDays(c.dias)),
                  c.feita)
            << c.mat << c.medico << c.dias;
}
