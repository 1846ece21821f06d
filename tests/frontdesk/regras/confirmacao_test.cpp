// The confirmation of a booked-only visit without its window: checks, save, failures.
#include "frontdesk/comum.h"
#include "frontdesk/regras/confirmacao.h"

using namespace recepcao_teste;

namespace {

// Every test starts from visit 900201 of patient 000003, booked with kind "A", status "1", value 0
// and insurer "04", while confirmacao() sends kind "C" or "R", insurer "02" and price 150.10; so
// each saved column shows whether the confirmation's value replaced the seeded one.
class ConfirmaAgendada : public BaseRecepcao {
protected:
    void SetUp() override
    {
        BaseRecepcao::SetUp();
        NovaVisita v{900201, QStringLiteral("000003"), dia};
        v.cr = QStringLiteral("A");
        v.status = QStringLiteral("1");
        v.valor = 0;
        v.conv = QStringLiteral("04");
        inserevisita(v);
        // A billable line of another exam under the same register is never touched.
        executa(QStringLiteral("insert into cdmvmex (mex_registro, mex_mat, mex_exame, mex_cr, mex_valor) "
                               "values (900202, '000003', '0004', 'A', 9)"));
    }
    // Builds a confirmation for visit 900201 that passes every check; each test changes or clears
    // only the fields it is about. The date goes in as dd/MM/yyyy text, and the validity
    // "31/12/2030" is later expected back as the date 2030-12-31 in mex_validcart.
    Confirmacao confirmacao(const char* tipo)
    {
        Confirmacao c;
        c.registro = QStringLiteral("900201");
        c.codigo = QStringLiteral("000003");
        c.nome = QStringLiteral("PEDRO");
        c.data = dia.toString(QStringLiteral("dd/MM/yyyy"));
        c.hora = QStringLiteral("10:20");
        c.tipo = QString::fromLatin1(tipo);
        c.conv = QStringLiteral("02");
        c.desc = QStringLiteral("CHEGOU");
        c.setor = QStringLiteral("002");
        c.ccusto = QStringLiteral("03");
        c.validade = QStringLiteral("31/12/2030");
        c.senha = QStringLiteral("S1");
        c.matconv = QStringLiteral("00123456789099999");
        c.guia = QStringLiteral("G77");
        c.cns = QStringLiteral("898001160660003");
        c.plano = QStringLiteral("ESPECIAL");
        c.regtiss = QStringLiteral("R9");
        c.contato = QStringLiteral("2");
        c.medicovisita = QStringLiteral("0001");
        c.tpconsulta = QStringLiteral("2");
        c.indacidente = QStringLiteral("1");
        c.tempodoenca = QStringLiteral("3");
        c.tempodoencaunid = QStringLiteral("M");
        c.tpsaida = QStringLiteral("4");
        c.tpdoenca = QStringLiteral("G");
        // The parsed price 150.10 is what the consultation test expects as 150.1 in both mex_valor
        // and mex_valorpago.
        c.preco = *text::Decimal::parse(QStringLiteral("150.10"));
        return c;
    }
    // The whole patient row is returned, so tests can compare it entirely before and after a save.
    QVariantMap paciente() { return linha(QStringLiteral("select * from cdpac where pc_mat = '000003'")); }
};

}  // namespace

// Each case empties one required field and expects verificaconfirmacao to stop at that field, with
// its message and the name of the control it returns in campo; the name is empty for the patient's
// name.
TEST_F(ConfirmaAgendada, ChecksStopInTheirOrder)
{
    const struct {
        std::function<void(Confirmacao&)> muda;
        const char* mensagem;
        const char* campo;
    } casos[] = {
        {[](Confirmacao& c) { c.conv.clear(); }, "Informe o Convênio !", "ed_conv"},
        {[](Confirmacao& c) { c.nome.clear(); }, "Informe o Nome do Paciente !", ""},
        {[](Confirmacao& c) { c.data = QStringLiteral("  /  /    "); }, "Informe a data !", "btsair"},
        {[](Confirmacao& c) { c.setor.clear(); }, "Informe o setor/localização !", "ed_setor"},
    };
    // A fresh confirmation for each case, so only the one field under test is wrong.
    for (const auto& k : casos) {
        Confirmacao c = confirmacao("C");
        k.muda(c);
        const auto f = verificaconfirmacao(c);
        ASSERT_TRUE(f) << k.mensagem;
        EXPECT_EQ(f->mensagem, QString::fromUtf8(k.mensagem));
        EXPECT_EQ(f->campo, QString::fromLatin1(k.campo));
    }
    // An empty cost centre and an empty faturaretorno do not fail the check: verificaconfirmacao
    // writes the defaults "01" and "N" back into c.
    Confirmacao c = confirmacao("C");
    c.ccusto.clear();
    c.faturaretorno.clear();
    EXPECT_FALSE(verificaconfirmacao(c));
    EXPECT_EQ(c.ccusto, QStringLiteral("01"));
    EXPECT_EQ(c.faturaretorno, QStringLiteral("N"));
    // With the second argument true, a return ("R") passes, while the consultation c (now carrying
    // the filled-in defaults) fails.
    Confirmacao r = confirmacao("R");
    EXPECT_FALSE(verificaconfirmacao(r, true)) << "the insurer-data check is for consultations only";
    EXPECT_TRUE(verificaconfirmacao(c, true));
}

TEST_F(ConfirmaAgendada, AConsultationWritesThePatientTheVisitAndItsLine)
{
    gravaconfirmacao(DM().bdqhm(), confirmacao("C"), QStringLiteral("0001"), QStringLiteral("REC"));
    const QVariantMap p = paciente();
    EXPECT_EQ(p.value(QStringLiteral("pc_ultcon")).toDate(), dia);
    EXPECT_EQ(p.value(QStringLiteral("pc_horacon")).toString(), QStringLiteral("10:20"));
    EXPECT_EQ(p.value(QStringLiteral("pc_ultmov")).toDate(), dia);
    const QVariantMap h = visita(900201);
    const std::map<QString, QVariant> hp = {
        {QStringLiteral("hp_hora"), QStringLiteral("10:20")},       {QStringLiteral("hp_cr"), QStringLiteral("C")},
        {QStringLiteral("hp_conv"), QStringLiteral("02")},          {QStringLiteral("hp_matconv"), QStringLiteral("00123456789099999")},
        {QStringLiteral("hp_plconv"), QStringLiteral("ESPECIAL")},                   {QStringLiteral("hp_descricao"), QStringLiteral("CHEGOU")},
        {QStringLiteral("hp_status_atend"), QStringLiteral("2")},   {QStringLiteral("hp_usuario"), QStringLiteral("REC")},
        {QStringLiteral("hp_medico"), QStringLiteral("0001")},      {QStringLiteral("hp_data"), dia},
    };
    // Comparing as strings lets one map hold dates, text and numbers. For example, 150.1 compares
    // as "150.1" and contato 2 as "2".
    for (const auto& [col, val] : hp)
        EXPECT_EQ(h.value(col).toString(), val.toString()) << col.toStdString();
    const QVariantMap m = linhafat(900201);
    const std::map<QString, QVariant> mex = {
        {QStringLiteral("mex_hora"), QStringLiteral("10:20")},
        {QStringLiteral("mex_cr"), QStringLiteral("C")},
        {QStringLiteral("mex_matconv"), QStringLiteral("00123456789099999")},
        {QStringLiteral("mex_plconv"), QStringLiteral("ESPECIAL")},
        {QStringLiteral("mex_conv"), QStringLiteral("02")},
        {QStringLiteral("mex_guia"), QStringLiteral("G77")},
        {QStringLiteral("mex_valor"), 150.1},
        {QStringLiteral("mex_setor"), QStringLiteral("002")},
        {QStringLiteral("mex_consurgencia"), QStringLiteral("N")},
        {QStringLiteral("mex_usuentrega"), QStringLiteral("REC")},
        {QStringLiteral("mex_senha"), QStringLiteral("S1")},
        {QStringLiteral("mex_ccusto"), QStringLiteral("03")},
        {QStringLiteral("mex_cns"), QStringLiteral("898001160660003")},
        {QStringLiteral("mex_tissreg"), QStringLiteral("R9")},
        {QStringLiteral("mex_validcart"), QDate(2030, 12, 31)},
        {QStringLiteral("mex_tiss_tpconsulta"), QStringLiteral("2")},
        {QStringLiteral("mex_tiss_indacidente"), QStringLiteral("1")},
        {QStringLiteral("mex_tiss_tempodoenca"), QStringLiteral("3")},
        {QStringLiteral("mex_tiss_tpdoenca"), QStringLiteral("G")},
        {QStringLiteral("mex_contato"), 2},
        {QStringLiteral("mex_tiss_tpsaida"), QStringLiteral("4")},
        {QStringLiteral("mex_tiss_tempodoencaunid"), QStringLiteral("M")},
        {QStringLiteral("mex_medicolaudo"), QStringLiteral("0001")},
        {QStringLiteral("mex_valorpago"), 150.1},
        {QStringLiteral("mex_partemedica"), 0.0},
        {QStringLiteral("mex_percmedica"), 0.0},
    };
    for (const auto& [col, val] : mex)
        EXPECT_EQ(m.value(col).toString(), val.toString()) << col.toStdString();
    EXPECT_EQ(linhafat(900202).value(QStringLiteral("mex_cr")).toString(), QStringLiteral("A"));
}

// A return leaves pc_ultcon and pc_horacon as they were but still moves pc_ultmov to dia. Its line
// bills 0 while mex_valorpago still records 150.1. A blank validity "  /  /    " is stored as null
// and an empty contact as 0.
TEST_F(ConfirmaAgendada, AReturnWithoutGuideBillsNothingAndKeepsTheLastConsultation)
{
    const QVariantMap antes = paciente();
    Confirmacao c = confirmacao("R");
    c.validade = QStringLiteral("  /  /    ");
    c.contato.clear();
    gravaconfirmacao(DM().bdqhm(), c, QStringLiteral("0001"), QStringLiteral("REC"));
    const QVariantMap p = paciente();
    EXPECT_EQ(p.value(QStringLiteral("pc_ultcon")), antes.value(QStringLiteral("pc_ultcon")));
    EXPECT_EQ(p.value(QStringLiteral("pc_horacon")), antes.value(QStringLiteral("pc_horacon")));
    EXPECT_EQ(p.value(QStringLiteral("pc_ultmov")).toDate(), dia);
    const QVariantMap m = linhafat(900201);
    EXPECT_EQ(m.value(QStringLiteral("mex_valor")).toDouble(), 0.0);
    EXPECT_EQ(m.value(QStringLiteral("mex_valorpago")).toDouble(), 150.1);
    EXPECT_TRUE(m.value(QStringLiteral("mex_validcart")).isNull());
    EXPECT_EQ(m.value(QStringLiteral("mex_contato")).toInt(), 0);
    // With faturaretorno "S", valorfaturado gives the full 150.1 instead of nothing.
    c.faturaretorno = QStringLiteral("S");
    EXPECT_EQ(valorfaturado(c), *text::Decimal::parse(QStringLiteral("150.1")));
}

// Each failing save must leave the database exactly as it was before the attempt.
TEST_F(ConfirmaAgendada, AVisitGoneOrAFailureHalfWayWritesNothing)
{
    // Snapshots taken before any attempt, to compare against after each failure.
    const QVariantMap p = paciente(), m = linhafat(900201);
    Confirmacao semnumero = confirmacao("C");
    semnumero.registro.clear();
    // With no register the save fails with std::invalid_argument, whereas an unknown register such
    // as 900299 fails with db::DbError.
    EXPECT_THROW(gravaconfirmacao(DM().bdqhm(), semnumero, QStringLiteral("0001"), QStringLiteral("REC")),
                 std::invalid_argument);
    Confirmacao outra = confirmacao("C");
    outra.registro = QStringLiteral("900299");
    EXPECT_THROW(gravaconfirmacao(DM().bdqhm(), outra, QStringLiteral("0001"), QStringLiteral("REC")), db::DbError);
    EXPECT_EQ(paciente(), p);
    const QVariantMap h = visita(900201);
    // falhaem makes the update of cdmvmex fail. The patient and visit rows still equal their
    // snapshots afterwards, so the writes made earlier in the same save are undone with it.
    falhaem(QStringLiteral("cdmvmex"), QStringLiteral("update"));
    EXPECT_THROW(gravaconfirmacao(DM().bdqhm(), confirmacao("C"), QStringLiteral("0001"), QStringLiteral("REC")),
                 db::DbError);
    EXPECT_EQ(paciente(), p);
    EXPECT_EQ(visita(900201), h);
    EXPECT_EQ(linhafat(900201), m);
}
