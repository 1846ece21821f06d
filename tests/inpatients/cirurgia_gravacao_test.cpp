// The surgery booking's save, called directly, writes only what leaving the editor's fields lets
// through: real times and dates, codes zero-filled that exist; a stored value stays as it is.
#include "cirurgia_comum.h"
#include "inpatients/regras/cirurgia.h"
#include "platform/text/dates.h"

using namespace cirurgia_teste;

namespace {

// Builds a booking whose fields all pass gravacirurgia's checks: a name, a date thirty days after
// today, a real time, and surgeon, procedure and insurer codes already zero-filled. Each refusal
// case below then spoils exactly one field, so the message returned can only come from that field.
Cirurgia novacirurgiadireta()
{
    Cirurgia c;
    c.ed_nome = QStringLiteral("PACIENTE DA GRAVACAO");
    c.ed_data = text::dateText(hoje().addDays(30));
    c.ed_hora = QStringLiteral("08:00");
    c.ed_medico = QStringLiteral("0001");
    c.ed_proced = QStringLiteral("0004");
    c.ed_conv = QStringLiteral("02");
    return c;
}

}  // namespace

// Both halves call gravacirurgia directly, with no editor open, so nothing that leaving a field
// would do has run first; whatever is refused or zero-filled here is done by the save itself.
TEST_F(Cirurgias, ABookingSavedDirectlyWritesOnlyWhatTheFieldsLetThrough)
{
    // Each entry changes one field of a fresh base booking and names the exact message the save
    // must return. The message also tags the failure output, so a broken case is named in the
    // report.
    const struct {
        void (*muda)(Cirurgia&);
        const char* mensagem;
    } recusas[] = {
        {[](Cirurgia& c) { c.ed_hora = QStringLiteral("25:61"); }, "Hora Inválida !"},
        {[](Cirurgia& c) { c.ed_hora = QStringLiteral("  :  "); }, "Hora Inválida !"},
        {[](Cirurgia& c) { c.ed_hi = QStringLiteral("07:75"); }, "Hora Inválida !"},
        {[](Cirurgia& c) { c.ed_hf = QStringLiteral("24:00"); }, "Hora Inválida !"},
        {[](Cirurgia& c) { c.ed_duracao = QStringLiteral("99:99"); }, "Hora Inválida !"},
        {[](Cirurgia& c) { c.ed_dtnasc = QStringLiteral("31/02/1980"); }, "Data Inválida !"},
        {[](Cirurgia& c) { c.ed_data = QStringLiteral("31/02/2030"); }, "Informe a data !"},
        {[](Cirurgia& c) { c.ed_codigo = QStringLiteral("99999"); }, "Paciente não cadastrado !"},
        {[](Cirurgia& c) { c.ed_conv = QStringLiteral("9"); }, "Convênio não existe"},
        {[](Cirurgia& c) { c.ed_medico = QStringLiteral("77"); }, "Médico não existe"},
        {[](Cirurgia& c) { c.ed_proced = QStringLiteral("9999"); }, "Procedimento não existe"},
        {[](Cirurgia& c) { c.ed_anest = QStringLiteral("77"); }, "anestesista não existe"},
        {[](Cirurgia& c) { c.ed_acomod = QStringLiteral("999"); }, "Acomodação não existe"},
        {[](Cirurgia& c) { c.ed_diag1 = QStringLiteral("ZZZ9"); }, "Diagnóstico não existe"},
    };
    // Counted before the loop, so the check after it shows that none of the refused saves inserted
    // a row.
    const int reservas = conta(QStringLiteral("cdagendacirurgia"));
    for (const auto& c : recusas) {
        // A new booking for each case, so the field spoiled by one case cannot carry over into the
        // next.
        Cirurgia x = novacirurgiadireta();
        c.muda(x);
        // Today's date as text and an empty third argument, as for a booking never stored; the
        // alteration test below passes instead what lecirurgia read.
        const GravacaoCirurgia g = gravacirurgia(x, text::dateText(hoje()), {});
        EXPECT_FALSE(g.gravada) << c.mensagem;
        EXPECT_EQ(g.mensagem, QString::fromUtf8(c.mensagem)) << c.mensagem;
    }
    // Still the same count: every refusal returned before anything was written.
    EXPECT_EQ(conta(QStringLiteral("cdagendacirurgia")), reservas);

    // Codes as their exits leave them.
    Cirurgia x = novacirurgiadireta();
    // A name no other row has, so reserva finds this booking alone.
    x.ed_nome = QStringLiteral("PACIENTE DOS CODIGOS");
    // The codes are typed short, as a user would type them: insurer "2" must be stored as "02",
    // surgeon "1" as "0001", procedure "4" as "0004" and patient "3" as "000003".
    x.ed_conv = QStringLiteral("2");
    x.ed_medico = QStringLiteral("1");
    x.ed_proced = QStringLiteral("4");
    x.ed_codigo = QStringLiteral("3");
    const GravacaoCirurgia g = gravacirurgia(x, text::dateText(hoje()), {});
    // ASSERT ends the test here, since the checks below read a row that would not exist.
    ASSERT_TRUE(g.gravada) << g.mensagem.toStdString();
    const QVariantMap r = reserva(QStringLiteral("PACIENTE DOS CODIGOS"));
    // Compared trimmed, so trailing spaces in the stored column do not affect the result.
    EXPECT_EQ(r.value(QStringLiteral("agcir_conv")).toString().trimmed(), QStringLiteral("02"));
    EXPECT_EQ(r.value(QStringLiteral("agcir_medico")).toString().trimmed(), QStringLiteral("0001"));
    EXPECT_EQ(r.value(QStringLiteral("agcir_proced")).toString().trimmed(), QStringLiteral("0004"));
    EXPECT_EQ(r.value(QStringLiteral("agcir_mat")).toString().trimmed(), QStringLiteral("000003"));
}

TEST_F(Cirurgias, AStoredCodeWhoseRowIsGoneStillLetsTheBookingBeAltered)
{
    // A booking of the demo data; ASSERT stops the test if it is missing.
    const QVariantMap antes = reserva(QStringLiteral("MARIA APARECIDA DOS SANTOS"));
    ASSERT_FALSE(antes.isEmpty());
    // The booking's register number is the key for the update below and for lecirurgia.
    const int registro = antes.value(QStringLiteral("agcir_registro")).toInt();
    // The surgeon's row is gone; the booking is altered all the same, its surgeon kept.
    executa(QStringLiteral("update cdagendacirurgia set agcir_medico = '0999' where agcir_registro = :r"),
            {{QStringLiteral("r"), registro}});
    // lecirurgia loads the booking as stored, surgeon 0999 included; l->gravada is then passed to
    // the save as what was stored.
    const std::optional<CirurgiaLida> l = lecirurgia(registro);
    ASSERT_TRUE(l);
    Cirurgia c = l->c;
    // Mode "A" makes the save alter the stored booking rather than insert a new one.
    c.ed_fazer = QStringLiteral("A");
    c.Memo1 = QStringLiteral("ALTERADA");
    const GravacaoCirurgia g = gravacirurgia(c, text::dateText(hoje()), l->gravada);
    EXPECT_TRUE(g.gravada) << g.mensagem.toStdString();
    // The surgeon code is still 0999: the save neither refused the dangling code nor replaced it.
    EXPECT_EQ(reserva(QStringLiteral("MARIA APARECIDA DOS SANTOS")).value(QStringLiteral("agcir_medico")).toString(),
              QStringLiteral("0999"));
}
