// The quick booking without its window.
#include "frontdesk/comum.h"
#include "frontdesk/regras/agendamento.h"

using namespace recepcao_teste;

namespace {

// Fixture whose agendamento() builds a complete booking for patient 000003 that passes every
// check, so each test changes only what it is about.
class AgendaRapida : public BaseRecepcao {
protected:
    Agendamento agendamento()
    {
        Agendamento a;
        a.codigo = QStringLiteral("000003");
        a.nome = QStringLiteral("PEDRO");
        // The date travels as typed text in dd/MM/yyyy, the same form as the blank mask used
        // below.
        a.data = dia.toString(QStringLiteral("dd/MM/yyyy"));
        a.hora = QStringLiteral("15:30");
        a.medico = QStringLiteral("0002");
        a.conv = QStringLiteral("03");
        a.matconv = QStringLiteral("7770001234");
        a.plconv = QStringLiteral("NACIONAL");
        a.desc = QStringLiteral("PRIMEIRA VEZ");
        a.setor = QStringLiteral("020");
        return a;
    }
};

}  // namespace

// Each case blanks one field and expects its message and the control to focus: the nome check
// names no control, and an empty date points at btsair.
TEST_F(AgendaRapida, ChecksStopInTheirOrder)
{
    const struct {
        std::function<void(Agendamento&)> muda;
        const char* mensagem;
        const char* campo;
    } casos[] = {
        {[](Agendamento& a) { a.conv.clear(); }, "Informe o Convênio !", "ed_conv"},
        {[](Agendamento& a) { a.nome.clear(); }, "Informe o Nome do Paciente !", ""},
        {[](Agendamento& a) { a.data = QStringLiteral("  /  /    "); }, "Informe a data !", "btsair"},
        {[](Agendamento& a) { a.setor.clear(); }, "Informe o setor/localização !", "ed_setor"},
    };
    for (const auto& k : casos) {
        Agendamento a = agendamento();
        k.muda(a);
        const auto f = verificaagendamento(a);
        ASSERT_TRUE(f) << k.mensagem;
        EXPECT_EQ(f->mensagem, QString::fromUtf8(k.mensagem));
        EXPECT_EQ(f->campo, QString::fromLatin1(k.campo));
    }
    // The physician is the one field that no check stops when it is empty.
    Agendamento a = agendamento();
    a.medico.clear();
    EXPECT_FALSE(verificaagendamento(a)) << "a booking without a physician is accepted";
}

TEST_F(AgendaRapida, TheVisitAndItsLineShareOneNumber)
{
    // antes is the counter's value before the booking; the booking's number must be the next
    // value, and it is written back into a.registro.
    const qlonglong antes = DM().gerador(QStringLiteral("contador_movmex"), 0);
    Agendamento a = agendamento();
    gravaagendamento(DM().bdqhm(), a, QStringLiteral("0001"));
    EXPECT_EQ(a.registro, antes + 1);
    // The visit and its billing line are both found by that one number.
    const QVariantMap h = visita(a.registro);
    // This booking stores kind A and status 2, neither of which is set on the Agendamento; the
    // other columns are copied from it.
    const std::map<QString, QVariant> hp = {
        {QStringLiteral("hp_mat"), QStringLiteral("000003")},  {QStringLiteral("hp_data"), dia},
        {QStringLiteral("hp_hora"), QStringLiteral("15:30")},   {QStringLiteral("hp_medico"), QStringLiteral("0002")},
        {QStringLiteral("hp_matconv"), QStringLiteral("7770001234")}, {QStringLiteral("hp_plconv"), QStringLiteral("NACIONAL")},
        {QStringLiteral("hp_conv"), QStringLiteral("03")},      {QStringLiteral("hp_cr"), QStringLiteral("A")},
        {QStringLiteral("hp_descricao"), QStringLiteral("PRIMEIRA VEZ")}, {QStringLiteral("hp_status_atend"), QStringLiteral("2")},
    };
    for (const auto& [col, val] : hp)
        EXPECT_EQ(h.value(col).toString(), val.toString()) << col.toStdString();
    // No user is recorded on the visit.
    EXPECT_TRUE(h.value(QStringLiteral("hp_usuario")).isNull());
    const QVariantMap m = linhafat(a.registro);
    // The third argument of gravaagendamento ends up as mex_exame, and the line is not marked as
    // an urgency.
    const std::map<QString, QVariant> mex = {
        {QStringLiteral("mex_mat"), QStringLiteral("000003")},  {QStringLiteral("mex_data"), dia},
        {QStringLiteral("mex_hora"), QStringLiteral("15:30")},   {QStringLiteral("mex_medico"), QStringLiteral("0002")},
        {QStringLiteral("mex_matconv"), QStringLiteral("7770001234")}, {QStringLiteral("mex_plconv"), QStringLiteral("NACIONAL")},
        {QStringLiteral("mex_conv"), QStringLiteral("03")},      {QStringLiteral("mex_cr"), QStringLiteral("A")},
        {QStringLiteral("mex_consurgencia"), QStringLiteral("N")}, {QStringLiteral("mex_setor"), QStringLiteral("020")},
        {QStringLiteral("mex_exame"), QStringLiteral("0001")},
    };
    for (const auto& [col, val] : mex)
        EXPECT_EQ(m.value(col).toString(), val.toString()) << col.toStdString();
    // Value, user and guide stay null on the new line.
    for (const char* nulo : {"mex_valor", "mex_usuario", "mex_guia"})
        EXPECT_TRUE(m.value(QString::fromLatin1(nulo)).isNull()) << nulo;
}

TEST_F(AgendaRapida, ABookingWithoutAPhysicianIsStored)
{
    Agendamento a = agendamento();
    a.medico.clear();
    gravaagendamento(DM().bdqhm(), a, QStringLiteral("0001"));
    // An empty physician is stored as an empty string rather than refused.
    EXPECT_EQ(visita(a.registro).value(QStringLiteral("hp_medico")).toString(), QString());
}

TEST_F(AgendaRapida, AFailureHalfWayWritesNothing)
{
    const int visitas = conta(QStringLiteral("select count(*) from cdhistp"));
    const int linhas = conta(QStringLiteral("select count(*) from cdmvmex"));
    // The cdmvmex write is made to fail; the unchanged cdhistp count shows the visit is not kept
    // either, and a.registro stays 0.
    falhaem(QStringLiteral("cdmvmex"));
    Agendamento a = agendamento();
    EXPECT_THROW(gravaagendamento(DM().bdqhm(), a, QStringLiteral("0001")), db::DbError);
    EXPECT_EQ(a.registro, 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cdhistp")), visitas);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cdmvmex")), linhas);
}
