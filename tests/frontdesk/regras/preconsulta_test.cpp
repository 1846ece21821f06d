// The pre-consultation's text and its row: composition, one row per patient, physician and day, and two
// workstations saving the same one on a Firebird server.
#include "foundation/regras/configqcf.h"
#include "frontdesk/comum.h"
#include "frontdesk/regras/preconsulta.h"
#include "frontdesk/regras/servidor.h"
#include "support/race.h"
#include "support/servers.h"

using namespace recepcao_teste;

TEST(TextoPreconsulta, LinesFollowTheFormsOrderOnlyForFilledItems)
{
    // Each case fills only the listed fields, using 1-based indexes, and sets only the listed risk
    // factors; the rest stay empty. For example, field 2 alone yields an empty text, but field 1
    // alone yields "Peso: 72 Altura: ". So the weight and height line is written when field 1 is
    // filled, not field 2. Likewise, field 4 alone adds nothing to the last case's "Medicação"
    // line.
    const struct {
        std::vector<std::pair<int, const char*>> campos;  // a-index (1-based), text
        std::vector<int> fatores;                          // b-index (1-based)
        const char* texto;
    } casos[] = {
        {{}, {}, ""},
        {{{1, "72"}}, {}, "Peso: 72 Altura: "},
        {{{2, "1,80"}}, {}, ""},
        {{}, {2, 5}, "Fatores de risco: Tabagismo,Stress,"},
        {{{1, "72"}, {2, "1,80"}, {3, "12"}, {4, "8"}, {5, "80"}, {6, "36,5"}, {7, "NORMAL"}, {8, "HEMOGRAMA"},
          {9, "APENDICE"}, {10, "DIPIRONA"}, {11, "AAS"}, {12, "JEJUM"}},
         {1, 2, 3, 4, 5, 6},
         "Peso: 72 Altura: 1,80\r\nP.A.: 12 x 8 mmHg\r\nFC: 80 bpm\r\nTemp.: 36,5\r\nPressão: NORMAL\r\n"
         "Fatores de risco: Diabetes,Tabagismo,Obesidade,Sedentarismo,Stress,Hipertensão,\r\n"
         "Exames Ant.: HEMOGRAMA\r\nCirurgias: APENDICE\r\nAlergias: DIPIRONA\r\nMedicação: AAS\r\n"
         "Observações: JEJUM"},
        {{{4, "8"}, {11, "AAS ≥ 1"}}, {}, "Medicação: AAS >= 1"},
    };
    for (const auto& c : casos) {
        Preconsulta p;
        // The table's indexes start at 1, so each one is shifted down before it indexes campos; an
        // index of 0 would wrap around as a size_t.
        for (const auto& [i, t] : c.campos)
            p.campos[size_t(i - 1)] = QString::fromUtf8(t);
        // Factors are also 1-based. Factors 2 and 5 give "Tabagismo,Stress,", listed in the fixed
        // factor order with a trailing comma.
        for (int i : c.fatores)
            p.fatores[size_t(i - 1)] = true;
        // The expected text is streamed so that a failing case names itself in the output.
        EXPECT_EQ(textopreconsulta(p), QString::fromUtf8(c.texto)) << c.texto;
    }
}

namespace {

// An empty subclass of BaseServidor, so the server test gets its own suite name and the base's
// server setup.
class PreconsultaServidor : public BaseServidor {};

}  // namespace

TEST_F(PreconsultaServidor, TwoWorkstationsSavingTheSameVisitStoreOneRowAndTellTheOther)
{
    // Without a reachable server the test is skipped, not failed.
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    // Each of the kVezes rounds uses its own day (dia + i), so every round contends for its own
    // row, keyed by patient, day and physician.
    constexpr int kVezes = 25;
    // Two workstations each run kVezes rounds; the race object hands each call its own connection,
    // the workstation number e and the round i.
    testing_support::Race corrida(2, kVezes);
    QMap<int, int> gravadas, recusadas;
    int falhas = 0;
    const QStringList semconexao =
        corrida.run(DM().caminhos().bdqhm, servidor.password(), [&](QSqlDatabase& bd, int e, int i) {
            try {
                const ResultadoPreconsulta r =
                    gravapreconsulta(bd, QStringLiteral("000003"), dia.addDays(i), QStringLiteral("0001"),
                                     QStringLiteral("RC%1").arg(e), QStringLiteral("Peso: %1 Altura: ").arg(e));
                // The shared tallies are updated only through corrida.record, never directly from
                // the workstation callbacks. Each round adds one outcome, Gravada or refused, to
                // the map for that round.
                corrida.record([&] { ++(r == ResultadoPreconsulta::Gravada ? gravadas : recusadas)[i]; });
            } catch (const db::DbError&) {
                // A database error is counted instead of escaping the callback, so one failed save
                // does not stop the other rounds; the test expects none.
                corrida.record([&] { ++falhas; });
            }
        });
    // semconexao lists the workstations that could not open a connection; if there are any, the
    // race did not really run, so the checks below would mean nothing.
    ASSERT_TRUE(semconexao.isEmpty()) << semconexao.join(QLatin1Char('\n')).toStdString();
    // The saves must really have overlapped in time; otherwise one stored row would prove nothing
    // about two concurrent saves.
    EXPECT_TRUE(testing_support::overlapped(corrida.saves()));
    EXPECT_EQ(falhas, 0);
    // For every round, exactly one workstation stores the row and the other is refused.
    for (int i = 0; i < kVezes; ++i) {
        EXPECT_EQ(gravadas.value(i), 1) << i;
        EXPECT_EQ(recusadas.value(i), 1) << i;
        // The table holds a single row for that patient, day and physician, whichever workstation
        // won.
        EXPECT_EQ(conta(QStringLiteral("select count(*) from cdpreconsulta where pre_mat = '000003' and pre_data = :d "
                                       "and pre_medico = '0001'"),
                        {{QStringLiteral("d"), dia.addDays(i)}}),
                  1);
    }
}
