// The visits the consultation's viewers and printouts list, read on a fresh copy of the demo data
// with visits of a patient of the test's own: the period, the order, and a restricted history.
#include "consultation/regras/evolucoes.h"
#include "attendance/comum.h"
#include "support/databases.h"

#include <gtest/gtest.h>

using namespace atendimento_teste;

namespace {

// The patient that every visit inserted below belongs to. Each test reads its visits back through
// the rules' functions and never through its own queries.
const QString kPaciente = QStringLiteral("770001");

// A visit of the test's patient in `tabela`.
void visita(const char* tabela, int registro, const QDate& dia, const char* hora, const char* medico)
{
    // The table name is formatted into the text because a table cannot be a bound parameter. The
    // description "VISITA <registro>" is what `registros` reads back to tell the rows apart.
    executa(QStringLiteral("insert into %1 (hp_registro, hp_mat, hp_data, hp_hora, hp_medico, hp_cr, hp_descricao) "
                           "values (:r, :m, :d, :h, :md, 'C', :ds)")
                .arg(QString::fromLatin1(tabela)),
            {{QStringLiteral("r"), registro},
             {QStringLiteral("m"), kPaciente},
             {QStringLiteral("d"), dia},
             {QStringLiteral("h"), QString::fromLatin1(hora)},
             {QStringLiteral("md"), QString::fromLatin1(medico)},
             {QStringLiteral("ds"), QStringLiteral("VISITA %1").arg(registro)}});
}

// Reduces rows to their hp_descricao, so each assertion compares which visits came back and in
// what order by their "VISITA n" text alone.
QStringList registros(const QList<QVariantMap>& l)
{
    QStringList r;
    for (const QVariantMap& m : l)
        r << m.value(QStringLiteral("hp_descricao")).toString();
    return r;
}

}  // namespace

class Evolucoes : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Builds the data module over the workspace with a callback that always returns "1".
        // `TearDown` destroys it again, so every test starts from a fresh copy.
        TDM::cria(ws.dir(), [] { return std::optional<QString>(QStringLiteral("1")); });
        // Logs in as the physician whose code, as `RestrictionFollowsTheSession` shows, is 0001.
        // That is the code most visits below carry.
        entracomomedico();
        // Two physicians' visits, one of them with no registry row, and one outside the period.
        visita("cdhistp", 990001, dia.addDays(-10), "08:00", "0001");
        visita("cdhistp", 990002, dia, "09:00", "0099");
        // Shares `dia` with 990002 and is expected ahead of it in every list that holds both.
        visita("cdhistp", 990003, dia, "07:30", "0001");
        // Forty days back, so it falls outside the `dia-30 .. dia` window, but the panel's
        // statement, which takes no dates, still returns it.
        visita("cdhistp", 990004, dia.addDays(-40), "10:00", "0001");
        // Written to cdhistpbrisa, so only `Tabela::Brisa` reads it and no other list in this file
        // shows it.
        visita("cdhistpbrisa", 990005, dia.addDays(-5), "11:00", "0001");
    }
    void TearDown() override { TDM::destroi(); }
    testing_support::TestWorkspace ws;
    // Every visit date and window is relative to this day. For example, `dia.addDays(-30)` is
    // 2003-05-21, which keeps 990001 (2003-06-10) and leaves out 990004 (2003-05-11).
    const QDate dia{2003, 6, 20};
};

TEST_F(Evolucoes, PeriodListsNewestDayFirstAndKeepsTheRestriction)
{
    // Per the case names, an empty optional means no physician filter and a set code filters by
    // it. A null QString stands for a restricted user without a code and must return nothing, not
    // every visit.
    const struct {
        const char* caso;
        std::optional<QString> medico;
        QStringList esperadas;
    } casos[] = {
        {"every physician", std::nullopt, {"VISITA 990003", "VISITA 990002", "VISITA 990001"}},
        {"one physician", QStringLiteral("0001"), {"VISITA 990003", "VISITA 990001"}},
        {"a restricted user with no physician code", QString(), {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(registros(evolucoes::visitasperiodo(kPaciente, dia.addDays(-30), dia, c.medico)), c.esperadas)
            << c.caso;
}

TEST_F(Evolucoes, PrintedHistoryReadsTheTableAsked)
{
    // The Visitas table gives the same three visits in the same order as the unfiltered period
    // list.
    EXPECT_EQ(registros(evolucoes::historicoimpresso(evolucoes::Tabela::Visitas, kPaciente, dia.addDays(-30), dia,
                                                     std::nullopt)),
              (QStringList{"VISITA 990003", "VISITA 990002", "VISITA 990001"}));
    EXPECT_EQ(registros(evolucoes::historicoimpresso(evolucoes::Tabela::Brisa, kPaciente, dia.addDays(-30), dia,
                                                     std::nullopt)),
              QStringList{"VISITA 990005"});
}

TEST_F(Evolucoes, RestrictionFollowsTheSession)
{
    // With the session as logged in, no restriction applies, so no physician code is returned.
    EXPECT_EQ(evolucoes::medicorestrito(), std::nullopt);
    // Marking the session's history as restricted makes `medicorestrito` return the logged-in
    // physician's own code.
    sessao().histrestrito = QStringLiteral("S");
    EXPECT_EQ(evolucoes::medicorestrito(), std::optional<QString>(QStringLiteral("0001")));
    // The panel's grid runs the statement with its parameters as given.
    const evolucoes::Consulta c = evolucoes::consultapainel(kPaciente, evolucoes::medicorestrito());
    // Runs the panel's statement on the main connection, binding every named parameter exactly as
    // `consultapainel` returned it.
    db::Query q(DM().bdqhm(), c.sql);
    for (auto i = c.parametros.cbegin(); i != c.parametros.cend(); ++i)
        q.bind(i.key(), i.value());
    QStringList lidos;
    for (const QVariantMap& r : q.rows())
        lidos << r.value(QStringLiteral("hp_registro")).toString();
    // 990002 of physician 0099 is left out by the restriction, while 990004 at -40 days appears
    // because the panel applies no period.
    EXPECT_EQ(lidos, (QStringList{"990003", "990001", "990004"}));
}
