// The visit saves called directly, as any caller may: what they write is checked inside them, and
// a row loaded earlier is written only while it still holds what was loaded.
#include "frontdesk/comum.h"
#include "frontdesk/regras/acoes.h"
#include "frontdesk/regras/agenda.h"
#include "frontdesk/regras/agendamento.h"
#include "frontdesk/regras/confirmacao.h"
#include "frontdesk/regras/preconsulta.h"
#include "frontdesk/regras/remarcacao.h"
#include "frontdesk/regras/resumoatend.h"
#include "platform/text/dates.h"

using namespace recepcao_teste;

namespace {

// Fixture that lists a visit and then builds the save requests a desk window would make from the
// listed row. Each request carries snapshots of the visit and its billing line as they were
// loaded.
class ValoresConsulta : public BaseRecepcao {
public:
    // The visit `registro` of patient 000003 and kind `cr` as the desk lists it.
    QVariantMap listada(int registro, const char* cr)
    {
        // Inserts the visit and looks it up among the day's visits as agenda::visitasdodia returns
        // them. If the register is missing from that list, the test fails and an empty map is
        // returned.
        NovaVisita v{registro, QStringLiteral("000003"), dia};
        v.cr = QString::fromLatin1(cr);
        inserevisita(v);
        for (const QVariantMap& l : agenda::visitasdodia(QStringLiteral("0001"), dia, QString(), hoje))
            if (l.value(QStringLiteral("hp_registro")).toInt() == registro)
                return l;
        ADD_FAILURE() << registro << " not listed";
        return {};
    }
    Remarcacao remarcacao(const QVariantMap& v)
    {
        // Every new value is set equal to the current one, so a case changes only the field it
        // tests. visita and linha hold what was read; the save compares them with the rows as they
        // stand when it writes.
        const agenda::LinhaAgenda l = agenda::linhade(v);
        Remarcacao r;
        r.registro = l.registro;
        r.codigo = l.mat;
        r.nome = QStringLiteral("PEDRO");
        r.data = l.data;
        r.hora = l.hora;
        r.cdconv = l.conv;
        r.cdmedico = l.medico;
        r.cr = l.cr;
        r.novadata = text::dateText(l.data);
        r.novahora = l.hora;
        r.novomedico = l.medico;
        r.novoconv = l.conv;
        r.crnovo = l.cr;
        r.visita = agenda::visitacomolida(v);
        r.linha = agenda::linhacomolida(DM().bdqhm(), l.registro, QStringLiteral("0001"));
        return r;
    }
    Confirmacao confirmacao(const QVariantMap& v)
    {
        // Built the same way, with a fixed hour, kind C, insurer, sector and price, plus the
        // snapshots of the visit and of the line.
        const agenda::LinhaAgenda l = agenda::linhade(v);
        Confirmacao c;
        c.registro = QString::number(l.registro);
        c.codigo = l.mat;
        c.nome = QStringLiteral("PEDRO");
        c.data = text::dateText(l.data);
        c.hora = QStringLiteral("10:20");
        c.tipo = QStringLiteral("C");
        c.conv = QStringLiteral("02");
        c.setor = QStringLiteral("001");
        c.medicovisita = l.medico;
        c.preco = 150;
        c.visita = agenda::visitacomolida(v);
        c.linha = agenda::linhacomolida(DM().bdqhm(), l.registro, QStringLiteral("0001"));
        return c;
    }
    // Runs a save and returns the message of an agenda::Recusa or the text of a db::LinhaAlterada.
    // An empty string means the save threw neither; any other exception passes on to the test.
    static QString recusa(const std::function<void()>& grava)
    {
        try {
            grava();
        } catch (const agenda::Recusa& r) {
            return r.mensagem;
        } catch (const db::LinhaAlterada& r) {
            return r.text();
        }
        return QString();
    }
};

}  // namespace

TEST_F(ValoresConsulta, AReschedulesImpossibleValuesAreRefusedAndItsCodesPadded)
{
    // Each refusal below must leave this row exactly as it was.
    const QVariantMap v = listada(975001, "C");
    const QVariantMap antes = visita(975001);
    const struct {
        std::function<void(Remarcacao&)> muda;
        const char* mensagem;
    } casos[] = {
        {[](Remarcacao& r) { r.novadata = QStringLiteral("31/02/2030"); }, "Data Inválida !"},
        {[](Remarcacao& r) { r.novahora = QStringLiteral("25:61"); }, "Hora Inválida !"},
        {[](Remarcacao& r) { r.novahora = QStringLiteral("1a:00"); }, "Hora Inválida !"},
        {[](Remarcacao& r) { r.novoconv = QStringLiteral("77"); }, "Convênio não existe"},
        {[](Remarcacao& r) { r.novomedico = QStringLiteral("9999"); }, "Médico não existe"},
        {[](Remarcacao& r) { r.contato = QStringLiteral("9999"); }, "Contato não existe"},
    };
    // A fresh request is built for each case, so only one field is wrong at a time. After each
    // refusal the visit row is compared with the one read before the cases.
    for (const auto& k : casos) {
        Remarcacao r = remarcacao(v);
        k.muda(r);
        EXPECT_EQ(recusa([&] {
                      gravaremarcacao(DM().bdqhm(), r, text::Decimal(0), QStringLiteral("0001"), QStringLiteral("REC"));
                  }),
                  QString::fromUtf8(k.mensagem));
        EXPECT_EQ(visita(975001), antes) << k.mensagem;
    }
    Remarcacao r = remarcacao(v);
    // The save pads short values: "9:5" becomes "09:05", insurer "3" becomes "03" and doctor "2"
    // becomes "0002". The insurer reaches the billing line too.
    r.novahora = QStringLiteral("9:5");
    r.novoconv = QStringLiteral("3");
    r.novomedico = QStringLiteral("2");
    gravaremarcacao(DM().bdqhm(), r, text::Decimal(0), QStringLiteral("0001"), QStringLiteral("REC"));
    EXPECT_EQ(visita(975001).value(QStringLiteral("hp_hora")).toString(), QStringLiteral("09:05"));
    EXPECT_EQ(visita(975001).value(QStringLiteral("hp_conv")).toString(), QStringLiteral("03"));
    EXPECT_EQ(visita(975001).value(QStringLiteral("hp_medico")).toString(), QStringLiteral("0002"));
    EXPECT_EQ(linhafat(975001).value(QStringLiteral("mex_conv")).toString(), QStringLiteral("03"));
}

TEST_F(ValoresConsulta, AConfirmationsImpossibleValuesAreRefusedAndItsInsurerPadded)
{
    const QVariantMap v = listada(975011, "A");
    const QVariantMap antes = visita(975011);
    const struct {
        std::function<void(Confirmacao&)> muda;
        const char* mensagem;
    } casos[] = {
        {[](Confirmacao& c) { c.hora = QStringLiteral("25:61"); }, "Hora Inválida !"},
        {[](Confirmacao& c) { c.hora = QStringLiteral("  :  "); }, "Hora Inválida !"},
        {[](Confirmacao& c) { c.data = QStringLiteral("31/02/2030"); }, "Data Inválida !"},
        {[](Confirmacao& c) { c.validade = QStringLiteral("31/02/2030"); }, "Data Inválida !"},
        {[](Confirmacao& c) { c.conv = QStringLiteral("77"); }, "Convênio não existe"},
        {[](Confirmacao& c) { c.setor = QStringLiteral("999"); }, "Setor/Localização não existe"},
        {[](Confirmacao& c) { c.codigo.clear(); }, "Informe o Nome do Paciente !"},
    };
    // As with reschedules, each case starts from a fresh confirmation and must leave the listed
    // visit unchanged.
    for (const auto& k : casos) {
        Confirmacao c = confirmacao(v);
        k.muda(c);
        EXPECT_EQ(recusa([&] { gravaconfirmacao(DM().bdqhm(), c, QStringLiteral("0001"), QStringLiteral("REC")); }),
                  QString::fromUtf8(k.mensagem));
        EXPECT_EQ(visita(975011), antes) << k.mensagem;
    }
    Confirmacao c = confirmacao(v);
    // Insurer "2" is stored as "02" on both the visit and the line, and "8:7" is stored as
    // "08:07".
    c.conv = QStringLiteral("2");
    c.hora = QStringLiteral("8:7");
    gravaconfirmacao(DM().bdqhm(), c, QStringLiteral("0001"), QStringLiteral("REC"));
    EXPECT_EQ(visita(975011).value(QStringLiteral("hp_conv")).toString(), QStringLiteral("02"));
    EXPECT_EQ(visita(975011).value(QStringLiteral("hp_hora")).toString(), QStringLiteral("08:07"));
    EXPECT_EQ(linhafat(975011).value(QStringLiteral("mex_conv")).toString(), QStringLiteral("02"));
}

TEST_F(ValoresConsulta, AQuickBookingNeedsAPatientARealTimeAndItsCodesPadded)
{
    auto agendamento = [this] {
        Agendamento a;
        a.codigo = QStringLiteral("000003");
        a.nome = QStringLiteral("PEDRO");
        a.data = text::dateText(dia);
        a.hora = QStringLiteral("15:30");
        a.medico = QStringLiteral("0002");
        a.conv = QStringLiteral("03");
        a.setor = QStringLiteral("020");
        return a;
    };
    // Visits counted before the cases, since a refused booking must add no row.
    const int visitas = conta(QStringLiteral("select count(*) from cdhistp"));
    const struct {
        std::function<void(Agendamento&)> muda;
        const char* mensagem;
    } casos[] = {
        {[](Agendamento& a) { a.codigo.clear(); }, "Informe o Nome do Paciente !"},
        {[](Agendamento& a) { a.codigo = QStringLiteral("999999"); }, "Paciente não cadastrado !"},
        {[](Agendamento& a) { a.hora = QStringLiteral("25:61"); }, "Hora Inválida !"},
        {[](Agendamento& a) { a.data = QStringLiteral("31/02/2030"); }, "Data Inválida !"},
        {[](Agendamento& a) { a.conv = QStringLiteral("77"); }, "Convênio não existe"},
        {[](Agendamento& a) { a.medico = QStringLiteral("9999"); }, "Médico não existe"},
        {[](Agendamento& a) { a.setor = QStringLiteral("999"); }, "Setor/Localização não existe"},
    };
    for (const auto& k : casos) {
        Agendamento a = agendamento();
        k.muda(a);
        EXPECT_EQ(recusa([&] { gravaagendamento(DM().bdqhm(), a, QStringLiteral("0001")); }),
                  QString::fromUtf8(k.mensagem));
        EXPECT_EQ(conta(QStringLiteral("select count(*) from cdhistp")), visitas) << k.mensagem;
    }
    // On success a.registro holds the new number. Doctor "2" becomes "0002", insurer "2" becomes
    // "02", and sector "20" becomes "020" on the billing line.
    Agendamento a = agendamento();
    a.conv = QStringLiteral("2");
    a.medico = QStringLiteral("2");
    a.setor = QStringLiteral("20");
    gravaagendamento(DM().bdqhm(), a, QStringLiteral("0001"));
    const QVariantMap h = visita(a.registro), m = linhafat(a.registro);
    EXPECT_EQ(h.value(QStringLiteral("hp_conv")).toString(), QStringLiteral("02"));
    EXPECT_EQ(h.value(QStringLiteral("hp_medico")).toString(), QStringLiteral("0002"));
    EXPECT_EQ(m.value(QStringLiteral("mex_conv")).toString(), QStringLiteral("02"));
    EXPECT_EQ(m.value(QStringLiteral("mex_setor")).toString(), QStringLiteral("020"));
}

TEST_F(ValoresConsulta, TheSummaryAndThePreConsultationRefuseADayThatIsNone)
{
    // A null first day, a null second day and the code "1x" each throw std::invalid_argument.
    EXPECT_THROW(linhasresumoatendimento(DM().bdqhm(), QString(), QDate(), hoje), std::invalid_argument);
    EXPECT_THROW(linhasresumoatendimento(DM().bdqhm(), QString(), hoje, QDate()), std::invalid_argument);
    EXPECT_THROW(linhasresumoatendimento(DM().bdqhm(), QStringLiteral("1x"), hoje, hoje), std::invalid_argument);
    const int linhas = conta(QStringLiteral("select count(*) from cdpreconsulta"));
    // A pre-consultation with a null day or an empty patient code throws std::invalid_argument,
    // and neither call adds a row.
    EXPECT_THROW(gravapreconsulta(DM().bdqhm(), QStringLiteral("000003"), QDate(), QStringLiteral("0001"),
                                  QStringLiteral("REC"), QString()),
                 std::invalid_argument);
    EXPECT_THROW(gravapreconsulta(DM().bdqhm(), QString(), dia, QStringLiteral("0001"), QStringLiteral("REC"),
                                  QString()),
                 std::invalid_argument);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cdpreconsulta")), linhas);
}

TEST_F(ValoresConsulta, ASaveOnAVisitChangedSinceItWasLoadedWritesNothing)
{
    // The text that every stale save in this test must return.
    const QString alterada = QString::fromUtf8(agenda::MSG_CONSULTA_ALTERADA);
    // What each save loaded: the visit as listed, its line as its window read it.
    struct Carregada {
        // v is the listed row; c and r are built from it before the other workstation's change.
        QVariantMap v;
        Confirmacao c;
        Remarcacao r;
    };
    // Each save loads its visit, another workstation changes a column the save rests on, the save is
    // refused and the other workstation's change stays.
    const struct {
        const char* nome;
        const char* cr;
        const char* mudanca;  // another workstation's statement on register :r
        std::function<void(Carregada&)> grava;
    } casos[] = {
        {"confirm after a confirmation", "A",
         "update cdhistp set hp_cr = 'C', hp_hora = '09:00' where hp_registro = :r",
         [](Carregada& k) { gravaconfirmacao(DM().bdqhm(), k.c, QStringLiteral("0001"), QStringLiteral("REC")); }},
        {"confirm after the line was received", "A",
         "update cdmvmex set mex_caixa = '000001', mex_dtbaixa = current_date where mex_registro = :r",
         [](Carregada& k) { gravaconfirmacao(DM().bdqhm(), k.c, QStringLiteral("0001"), QStringLiteral("REC")); }},
        {"reschedule after the line was received", "C",
         "update cdmvmex set mex_caixa = '000001', mex_dtbaixa = current_date where mex_registro = :r",
         [](Carregada& k) {
             // Moves the hour, so this reschedule asks for a real change and must still be refused
             // once the line has been received.
             k.r.novahora = QStringLiteral("17:00");
             gravaremarcacao(DM().bdqhm(), k.r, text::Decimal(0), QStringLiteral("0001"), QStringLiteral("REC"));
         }},
        {"reschedule after a confirmation", "A", "update cdhistp set hp_cr = 'C' where hp_registro = :r",
         [](Carregada& k) {
             gravaremarcacao(DM().bdqhm(), k.r, text::Decimal(0), QStringLiteral("0001"), QStringLiteral("REC"));
         }},
        {"cancel after a queue change", "C", "update cdhistp set hp_status_atend = '4' where hp_registro = :r",
         [](Carregada& k) { cancelaconsulta(DM().bdqhm(), k.r, QStringLiteral("0001"), QStringLiteral("REC")); }},
        {"queue toggle after a reschedule", "C", "update cdhistp set hp_hora = '18:00' where hp_registro = :r",
         [](Carregada& k) {
             // The toggle passes the visit as listed. An hour changed elsewhere must refuse it,
             // even though the toggle only sets the queue state.
             agenda::gravaestado(DM().bdqhm(), k.v.value(QStringLiteral("hp_registro")).toInt(), QStringLiteral("3"),
                                 agenda::visitacomolida(k.v));
         }},
        {"conversion after a confirmation", "A", "update cdhistp set hp_cr = 'C' where hp_registro = :r",
         [this](Carregada& k) {
             agenda::Conversao c;
             c.registro = k.v.value(QStringLiteral("hp_registro")).toString();
             c.mat = QStringLiteral("000003");
             c.data = dia;
             c.usuario = QStringLiteral("REC");
             // The conversion carries the listed visit as lida, which no longer matches once the
             // kind has been set to C.
             c.lida = agenda::visitacomolida(k.v);
             agenda::convertenaurgencia(DM().bdqhm(), c);
         }},
    };
    // ++reg gives each case a new visit, from 975101 for the first case up to 975107 for the
    // seventh.
    int reg = 975100;
    for (const auto& k : casos) {
        Carregada carregada;
        carregada.v = listada(++reg, k.cr);
        // Both requests are built from the listed row before the other workstation's statement, so
        // their snapshots hold the old values.
        carregada.c = confirmacao(carregada.v);
        carregada.r = remarcacao(carregada.v);
        // The other workstation's change, with :r bound to this case's register.
        executa(QString::fromLatin1(k.mudanca), {{QStringLiteral("r"), reg}});
        // Rows after the change: the refused save must leave exactly these, keeping the other
        // workstation's change.
        const QVariantMap h = visita(reg), m = linhafat(reg);
        const int contas = conta(QStringLiteral("select count(*) from cdcontapc"));
        EXPECT_EQ(recusa([&] { k.grava(carregada); }), alterada) << k.nome;
        EXPECT_EQ(visita(reg), h) << k.nome;
        EXPECT_EQ(linhafat(reg), m) << k.nome;
        // Not even a conversion's account may be written.
        EXPECT_EQ(conta(QStringLiteral("select count(*) from cdcontapc")), contas) << k.nome;
    }
}

TEST_F(ValoresConsulta, AVisitIsWrittenOnlyForItsOwnPatient)
{
    const QVariantMap v = listada(975201, "A");
    const QVariantMap antes = visita(975201);
    Confirmacao c = confirmacao(v);
    // Another patient's code on this visit's register. The visit snapshot is reset to a default
    // db::ComoLida, so the request differs from the listed visit only in the patient.
    c.codigo = QStringLiteral("000004");
    c.visita = db::ComoLida();
    EXPECT_THROW(gravaconfirmacao(DM().bdqhm(), c, QStringLiteral("0001"), QStringLiteral("REC")), db::DbError);
    Remarcacao r = remarcacao(v);
    r.codigo = QStringLiteral("000004");
    r.visita = db::ComoLida();
    // The reschedule request is changed the same way, and it must be refused first by the cancel
    // and then by the reschedule.
    EXPECT_THROW(cancelaconsulta(DM().bdqhm(), r, QStringLiteral("0001"), QStringLiteral("REC")), db::DbError);
    EXPECT_THROW(gravaremarcacao(DM().bdqhm(), r, text::Decimal(0), QStringLiteral("0001"), QStringLiteral("REC")),
                 db::DbError);
    // After the three refusals the visit is unchanged and its billing line still exists.
    EXPECT_EQ(visita(975201), antes);
    EXPECT_FALSE(linhafat(975201).isEmpty());
}
