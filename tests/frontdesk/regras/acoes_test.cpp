// The desk's own writes without windows: the queue toggle and the conversion into an urgency account.
#include "frontdesk/comum.h"
#include "frontdesk/regras/acoes.h"

#include <QRegularExpression>

using namespace recepcao_teste;

namespace {

// Builds an agenda row with only registro, cr and date set, the fields the two checks read.
agenda::LinhaAgenda linhacom(const char* cr, const QDate& data)
{
    agenda::LinhaAgenda l;
    l.registro = 1;
    l.cr = QString::fromLatin1(cr);
    l.data = data;
    return l;
}

// Fixture whose conversao fills every field the urgency conversion needs for patient 000003, and
// which counts accounts and audit rows.
class AcoesAgenda : public BaseRecepcao {
protected:
    agenda::Conversao conversao(int registro)
    {
        agenda::Conversao c;
        c.registro = QString::number(registro);
        c.mat = QStringLiteral("000003");
        c.conv = QStringLiteral("03");
        c.plconv = QStringLiteral("NACIONAL");
        c.matconv = QStringLiteral("7770001234");
        c.medico = QStringLiteral("0001");
        c.data = dia;
        c.nomepac = QStringLiteral("PEDRO HENRIQUE ALVES");
        // The date is formatted dd/MM/yyyy here, and that same string reappears in the audit text
        // compared below.
        c.datapac = dia.toString(QStringLiteral("dd/MM/yyyy"));
        c.horapac = QStringLiteral("10:00");
        c.usuario = QStringLiteral("REC");
        c.ccusto = QStringLiteral("02");
        return c;
    }
    int contas() { return conta(QStringLiteral("select count(*) from cdcontapc")); }
    int auditorias() { return conta(QStringLiteral("select count(*) from cAdaudit")); }
};

}  // namespace

TEST(ChecagemAgenda, ToggleAndUnmarkStopWithTheirMessages)
{
    const QDate d(2027, 3, 1);
    const struct {
        const char* mat;
        const char* cr;
        QDate data;
        const char* alterna;  // nullptr: goes on
        const char* desmarca;
    } casos[] = {
        {"", "C", d, "Selecione a Consulta !", "Selecione a Consulta !"},
        {"000001", "X", d, "Consulta Cancelada !", "Consulta Cancelada !"},
        {"000001", "A", d, "Consulta Somente Agendada, Confirme a Consulta !", "Consulta Agendada !"},
        {"000001", "U", d, nullptr, "Consulta de Urgência !"},
        {"000001", "C", QDate(1899, 12, 30), "Selecione a Consulta !", "Selecione a Consulta !"},
        {"000001", "", QDate(), "Selecione a Consulta !", "Selecione a Consulta !"},
        {"000001", "R", d, nullptr, nullptr},
    };
    for (const auto& c : casos) {
        const auto a = agenda::verificaalternancia(QString::fromLatin1(c.mat), linhacom(c.cr, c.data));
        const auto m = agenda::verificadesmarcacao(QString::fromLatin1(c.mat), linhacom(c.cr, c.data));
        // Both value and has_value are checked because value_or alone cannot tell no message from
        // an empty one.
        EXPECT_EQ(a.value_or(QString()), QString::fromUtf8(c.alterna ? c.alterna : "")) << c.cr;
        EXPECT_EQ(a.has_value(), c.alterna != nullptr) << c.cr;
        EXPECT_EQ(m.value_or(QString()), QString::fromUtf8(c.desmarca ? c.desmarca : "")) << c.cr;
        EXPECT_EQ(m.has_value(), c.desmarca != nullptr) << c.cr;
    }
}

TEST(ChecagemAgenda, ToggleWritesNextForEveryStateButNext)
{
    const struct {
        const char* de;
        const char* para;
    } casos[] = {{"1", "3"}, {"2", "3"}, {"3", "2"}, {"4", "3"}, {"5", "3"}, {"", "3"}};
    for (const auto& c : casos)
        EXPECT_EQ(agenda::proximoestado(QString::fromLatin1(c.de)), QString::fromLatin1(c.para)) << c.de;
}

TEST_F(AcoesAgenda, ToggleChangesTheSelectedVisitOnly)
{
    NovaVisita a{900101, QStringLiteral("000003"), dia};
    a.status = QStringLiteral("4");
    // The copy differs only in registro and doctor, so a write keyed on patient, day and time
    // would touch both visits.
    NovaVisita b = a;  // the same patient, day and time with another physician
    b.registro = 900102;
    b.medico = QStringLiteral("0002");
    inserevisita(a);
    inserevisita(b);
    agenda::gravaestado(DM().bdqhm(), 900101, agenda::proximoestado(QStringLiteral("4")));
    // Writing the new state also clears hp_senha of the selected visit, while the other visit
    // keeps its state and "P12".
    EXPECT_EQ(visita(900101).value(QStringLiteral("hp_status_atend")).toString(), QStringLiteral("3"));
    EXPECT_EQ(visita(900101).value(QStringLiteral("hp_senha")).toString(), QString());
    EXPECT_EQ(visita(900102).value(QStringLiteral("hp_status_atend")).toString(), QStringLiteral("4"));
    EXPECT_EQ(visita(900102).value(QStringLiteral("hp_senha")).toString(), QStringLiteral("P12"));
    // A registro with no visit raises DbError.
    EXPECT_THROW(agenda::gravaestado(DM().bdqhm(), 900199, QStringLiteral("3")), db::DbError);
}

TEST_F(AcoesAgenda, ConversionChecksComeBeforeTheQuestion)
{
    // An urgency visit and a missing patient each give a message; a scheduled visit with a patient
    // gives none.
    EXPECT_EQ(agenda::verificaconversao(QStringLiteral("U"), QStringLiteral("000001")).value_or(QString()),
              QStringLiteral("A consulta já é de urgência"));
    EXPECT_EQ(agenda::verificaconversao(QStringLiteral("C"), QString()).value_or(QString()),
              QStringLiteral("Selecione o paciente"));
    EXPECT_FALSE(agenda::verificaconversao(QStringLiteral("A"), QStringLiteral("000001")));
}

TEST_F(AcoesAgenda, ConversionWritesTheAccountTheVisitTheLineAndTheAudit)
{
    for (const char* cr : {"C", "A", "R"}) {
        SCOPED_TRACE(cr);
        // Adding the character code keeps registros distinct: 'C' 67 gives 900177, 'A' 65 gives
        // 900175, 'R' 82 gives 900192.
        const int reg = 900110 + cr[0];
        NovaVisita v{reg, QStringLiteral("000003"), dia};
        v.cr = QString::fromLatin1(cr);
        inserevisita(v);
        // Reading the generator with step 0 leaves it as it is; the account must take the next
        // value, padded to six digits, e.g. 41 gives "000042".
        const qlonglong antes = DM().gerador(QStringLiteral("contador_atendimento"), 0);
        const int auditoriasantes = auditorias();
        agenda::Conversao c = conversao(reg);
        // The new account number is written back into c.conta, which the checks below compare
        // against.
        agenda::convertenaurgencia(DM().bdqhm(), c);
        EXPECT_EQ(c.conta, QString::number(antes + 1).rightJustified(6, QLatin1Char('0')));
        const QVariantMap h = visita(reg);
        // The visit becomes urgency "U", carries the account number and its description reads "Cd.
        // atend: " followed by that number.
        EXPECT_EQ(h.value(QStringLiteral("hp_cr")).toString(), QStringLiteral("U"));
        EXPECT_EQ(h.value(QStringLiteral("hp_cdatend")).toString(), c.conta);
        EXPECT_EQ(h.value(QStringLiteral("hp_descricao")).toString(), QStringLiteral("Cd. atend: ") + c.conta);
        const QVariantMap m = linhafat(reg);
        EXPECT_EQ(m.value(QStringLiteral("mex_cr")).toString(), QStringLiteral("U"));
        EXPECT_EQ(m.value(QStringLiteral("mex_cdatend")).toString(), c.conta);
        // The billing line is switched to "U" as well, with the same account and a quantity of 1.
        EXPECT_EQ(m.value(QStringLiteral("mex_qtde")).toDouble(), 1.0);
        const QVariantMap a =
            linha(QStringLiteral("select * from cdcontapc where ctpc_cdatend = :c"), {{QStringLiteral("c"), c.conta}});
        const std::map<QString, QVariant> esperado = {
            {QStringLiteral("ctpc_mat"), QStringLiteral("000003")},
            {QStringLiteral("ctpc_data"), dia},
            {QStringLiteral("ctpc_conv"), QStringLiteral("03")},
            {QStringLiteral("ctpc_guia"), QString()},
            {QStringLiteral("ctpc_plconv"), QStringLiteral("NACIONAL")},
            {QStringLiteral("ctpc_usuario"), QStringLiteral("REC")},
            {QStringLiteral("ctpc_proced"), QStringLiteral("0001")},
            {QStringLiteral("ctpc_ccusto"), QStringLiteral("02")},
            {QStringLiteral("ctpc_medico"), QStringLiteral("0001")},
            {QStringLiteral("ctpc_dtcad"), QDate::currentDate()},
            {QStringLiteral("ctpc_temlaudo"), QStringLiteral("N")},
            {QStringLiteral("ctpc_matconv"), QStringLiteral("7770001234")},
            {QStringLiteral("ctpc_vltxsv"), 0.0},
            {QStringLiteral("ctpc_setor"), QStringLiteral("001")},
            {QStringLiteral("ctpc_senha"), QString()},
            {QStringLiteral("ctpc_tissreg"), QString()},
            {QStringLiteral("ctpc_tiss_tpatend"), QStringLiteral("05")},
            {QStringLiteral("ctpc_tiss_indacidente"), QStringLiteral("2")},
            {QStringLiteral("ctpc_tiss_tiposaida"), QStringLiteral("2")},
            {QStringLiteral("ctpc_tiss_tipodoenca"), QStringLiteral("A")},
            {QStringLiteral("ctpc_tiss_carater"), QStringLiteral("U")},
        };
        // Compared as strings, so dates, texts and the 0.0 fee are all checked in one loop against
        // their text forms.
        for (const auto& [col, val] : esperado)
            EXPECT_EQ(a.value(col).toString(), val.toString()) << col.toStdString();
        for (const char* nulo : {"ctpc_segurado", "ctpc_dtvalidconv", "ctpc_cid", "ctpc_remessa"})
            EXPECT_TRUE(a.value(QString::fromLatin1(nulo)).isNull()) << nulo;
        // The hour is the clock's, so only its HH:MM shape is checked.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d$"))
                        .match(a.value(QStringLiteral("ctpc_hora")).toString())
                        .hasMatch());
        EXPECT_EQ(auditorias(), auditoriasantes + 1);
        // The audit row is found by its type and by the prefix "Atd: " and the account, then its
        // whole text is compared.
        const QVariantMap au = linha(QStringLiteral("select * from cAdaudit where aud_tipo = 'INC ATEND URG' and "
                                                    "aud_acao starting with :a"),
                                     {{QStringLiteral("a"), QStringLiteral("Atd: ") + c.conta}});
        EXPECT_EQ(au.value(QStringLiteral("aud_acao")).toString(),
                  QStringLiteral("Atd: ") + c.conta + QStringLiteral(" pac: PEDRO HENRIQUE ALVES DT: ") + c.datapac +
                      QStringLiteral(" 10:00"));
        EXPECT_EQ(au.value(QStringLiteral("aud_usuario")).toString(), QStringLiteral("REC"));
    }
}

TEST_F(AcoesAgenda, AVisitConvertedMeanwhileMakesNoSecondAccount)
{
    inserevisita(NovaVisita{900120, QStringLiteral("000003"), dia});
    agenda::Conversao c = conversao(900120);
    agenda::convertenaurgencia(DM().bdqhm(), c);
    const int depois = contas(), aud = auditorias();
    agenda::Conversao outra = conversao(900120);
    // The second conversion of a visit already converted raises DbError and adds no account and no
    // audit row.
    EXPECT_THROW(agenda::convertenaurgencia(DM().bdqhm(), outra), db::DbError);
    EXPECT_EQ(contas(), depois);
    EXPECT_EQ(auditorias(), aud);
    // The visit keeps the first account number.
    EXPECT_EQ(visita(900120).value(QStringLiteral("hp_cdatend")).toString(), c.conta);
    agenda::Conversao vazia = conversao(900120);
    vazia.registro.clear();
    // An empty registro is refused with invalid_argument.
    EXPECT_THROW(agenda::convertenaurgencia(DM().bdqhm(), vazia), std::invalid_argument);
}

TEST_F(AcoesAgenda, AConversionThatFailsHalfWayWritesNothing)
{
    inserevisita(NovaVisita{900130, QStringLiteral("000003"), dia});
    const QVariantMap h = visita(900130), m = linhafat(900130);
    const int antes = contas(), aud = auditorias();
    // Only the audit write fails, yet the visit, the line and the account tables all come out as
    // before, so the writes are undone together.
    falhaem(QStringLiteral("cAdaudit"));
    agenda::Conversao c = conversao(900130);
    EXPECT_THROW(agenda::convertenaurgencia(DM().bdqhm(), c), db::DbError);
    // On failure the account number is not written back.
    EXPECT_TRUE(c.conta.isEmpty());
    EXPECT_EQ(visita(900130), h);
    EXPECT_EQ(linhafat(900130), m);
    EXPECT_EQ(contas(), antes);
    EXPECT_EQ(auditorias(), aud);
}

TEST_F(AcoesAgenda, TheBillableLineShowsItsRemittanceCashierAndContact)
{
    inserevisita(NovaVisita{900140, QStringLiteral("000003"), dia});
    executa(QStringLiteral("update cdmvmex set mex_remessa = '1', mex_caixa = '000007', mex_contato = 2 "
                           "where mex_registro = 900140"));
    // Returns the billing line of a visit with remittance and cashier as text and contact as a
    // number, or an empty result for an unknown registro.
    const auto l = agenda::linhafaturavel(900140);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->remessa, QStringLiteral("1"));
    EXPECT_EQ(l->caixa, QStringLiteral("000007"));
    EXPECT_EQ(l->contato, 2);
    EXPECT_FALSE(agenda::linhafaturavel(900199));
}
