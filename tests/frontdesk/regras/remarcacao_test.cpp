// Rescheduling and cancelling a visit without the window: checks, prices, saves, cancels.
#include "frontdesk/comum.h"
#include "frontdesk/regras/remarcacao.h"

using namespace recepcao_teste;

namespace {

// The exam code that the price, save and cancel calls all receive as the consultation code.
const QString kExame = QStringLiteral("0001");

// Fixture whose helpers build a saved visit and count the audit and occurrence rows that the saves
// and cancels add.
class Remarca : public BaseRecepcao {
protected:
    // A visit of `cr` as the desk hands it over, new values equal to the old ones.
    Remarcacao remarcacao(int registro, const char* cr, const QString& conv = QStringLiteral("02"))
    {
        // Every visit belongs to patient 000003 on dia. Its line is priced at 150, which is the
        // "line holds 150" in the price test.
        NovaVisita v{registro, QStringLiteral("000003"), dia};
        v.cr = QString::fromLatin1(cr);
        v.conv = conv;
        v.valor = 150;
        // Writes the visit and its billing line; visita() and linhafat() later read them back by
        // registro.
        inserevisita(v);
        Remarcacao r;
        r.registro = registro;
        r.codigo = v.mat;
        r.nome = QStringLiteral("PEDRO HENRIQUE ALVES DA COSTA");
        r.data = dia;
        r.hora = v.hora;
        r.cdconv = conv;
        r.cdmedico = v.medico;
        r.cr = v.cr;
        r.medicoconsulta = QStringLiteral("ANA SOUZA DE OLIVEIRA");
        // The new date travels as typed text in dd/MM/yyyy form, because the checks must see the
        // window's blank mask "  /  /    ".
        r.novadata = dia.toString(QStringLiteral("dd/MM/yyyy"));
        // Every "new" value starts equal to the current one, so each test changes only the fields
        // it is about.
        r.novahora = v.hora;
        r.novomedico = v.medico;
        r.novoconv = conv;
        r.crnovo = v.cr;
        r.novaguia = QStringLiteral("G1");
        r.novamatconv = QStringLiteral("MAT1");
        r.plano = QStringLiteral("PLANO1");
        r.obs = QStringLiteral("VISITA DO TESTE");
        return r;
    }
    // Counts audit rows of one kind; the tests compare these counts before and after a call, or
    // against zero.
    int auditorias(const char* tipo)
    {
        return conta(QStringLiteral("select count(*) from cAdaudit where aud_tipo = :t"),
                     {{QStringLiteral("t"), QString::fromLatin1(tipo)}});
    }
    int ocorrencias() { return conta(QStringLiteral("select count(*) from cdocorrencia")); }
};

}  // namespace

TEST_F(Remarca, SaveChecksStopInTheirOrder)
{
    // Each case below changes a single field of this valid base and expects that field's message.
    Remarcacao base = remarcacao(900301, "C");
    const struct {
        std::function<void(Remarcacao&)> muda;
        const char* mensagem;
    } casos[] = {
        {[](Remarcacao& r) { r.cr = QStringLiteral("U"); }, "Consulta de Urgência, Impossível alterar"},
        {[](Remarcacao& r) { r.novoconv.clear(); }, "Deverá informar o Convênio !"},
        {[](Remarcacao& r) { r.codigo.clear(); }, "Consulta não selecionada !"},
        {[](Remarcacao& r) { r.novadata = QStringLiteral("  /  /    "); }, "Deverá informar nova data !"},
        {[](Remarcacao& r) { r.novahora = QStringLiteral("  :  "); }, "Deverá informar a hora !"},
        {[](Remarcacao& r) { r.crnovo.clear(); }, "Deverá informar o Status da Consulta !"},
        {[](Remarcacao& r) { r.novomedico.clear(); }, "Deverá informar o médico !"},
    };
    for (const auto& k : casos) {
        Remarcacao r = base;
        k.muda(r);
        // verificaremarcacao returns the first refusal message, or nothing when the change may be
        // saved.
        EXPECT_EQ(verificaremarcacao(r).value_or(QString()), QString::fromUtf8(k.mensagem));
    }
    EXPECT_FALSE(verificaremarcacao(base));
    // The old and new kinds are both "U", so this change is accepted.
    base.cr = base.crnovo = QStringLiteral("U");
    EXPECT_FALSE(verificaremarcacao(base));
}

TEST_F(Remarca, PriceFollowsTheKindsAndTheInsurer)
{
    // Insurer 02 bills 120, 03 bills 140; the line holds 150.
    const struct {
        const char* de;
        const char* para;
        const char* conv;
        const char* preco;
    } casos[] = {
        {"C", "C", "02", "150"}, {"C", "R", "02", "0"},   {"C", "A", "02", "0"},   {"R", "A", "02", "0"},
        {"A", "R", "02", "0"},   {"R", "C", "02", "120"}, {"A", "C", "02", "120"}, {"R", "R", "02", "150"},
        {"C", "R", "03", "140"}, {"C", "C", "03", "140"}, {"A", "A", "03", "140"},
    };
    // Each case gets a fresh registro (900311 onward), so no two cases share a visit or a line.
    int reg = 900310;
    for (const auto& c : casos) {
        // The visit is always created on insurer 02. Only novoconv decides whether the insurer
        // changes.
        Remarcacao r = remarcacao(++reg, c.de);
        r.crnovo = QString::fromLatin1(c.para);
        r.novoconv = QString::fromLatin1(c.conv);
        EXPECT_EQ(precoremarcacao(DM().bdqhm(), r, kExame).toString(), QString::fromLatin1(c.preco))
            << c.de << c.para << c.conv;
    }
    Remarcacao semlinha = remarcacao(900330, "C");
    // With a registro that has no billing line, the price comes out as zero instead of an error.
    semlinha.registro = 900399;
    EXPECT_TRUE(precoremarcacao(DM().bdqhm(), semlinha, kExame).isZero());
}

TEST_F(Remarca, SaveMovesTheVisitAndItsConsultationLineOnly)
{
    Remarcacao r = remarcacao(900340, "C");
    // A second line of another exam (0004) on a different registro. The save must leave it exactly
    // as it was.
    executa(QStringLiteral("insert into cdmvmex (mex_registro, mex_mat, mex_exame, mex_cr, mex_medico) "
                           "values (900341, '000003', '0004', 'C', '0001')"));
    const QVariantMap outra = linhafat(900341);
    const QDate nova = dia.addDays(3);
    r.novadata = nova.toString(QStringLiteral("dd/MM/yyyy"));
    r.novahora = QStringLiteral("16:45");
    r.novomedico = QStringLiteral("0002");
    r.novoconv = QStringLiteral("03");
    r.crnovo = QStringLiteral("R");
    r.novaguia = QStringLiteral("G2");
    r.novamatconv = QStringLiteral("MAT2");
    r.plano = QStringLiteral("PLANO2");
    r.contato = QStringLiteral("2");
    r.remessa = QStringLiteral("2");
    r.obs = QStringLiteral("REMARCADA");
    // The price passed in is the one computed from the new values: C to R on a new insurer 03
    // gives 140, which is the mex_valor expected below.
    gravaremarcacao(DM().bdqhm(), r, precoremarcacao(DM().bdqhm(), r, kExame), kExame, QStringLiteral("REC"));
    const QVariantMap h = visita(900340);
    const std::map<QString, QVariant> hp = {
        {QStringLiteral("hp_medico"), QStringLiteral("0002")}, {QStringLiteral("hp_data"), nova},
        {QStringLiteral("hp_matconv"), QStringLiteral("MAT2")}, {QStringLiteral("hp_guia"), QStringLiteral("G2")},
        {QStringLiteral("hp_hora"), QStringLiteral("16:45")},  {QStringLiteral("hp_conv"), QStringLiteral("03")},
        {QStringLiteral("hp_cr"), QStringLiteral("R")},        {QStringLiteral("hp_plconv"), QStringLiteral("PLANO2")},
        {QStringLiteral("hp_descricao"), QStringLiteral("REMARCADA")}, {QStringLiteral("hp_status_atend"), QStringLiteral("2")},
    };
    // Values are compared as strings, so dates and numbers match whatever variant type the driver
    // returns.
    for (const auto& [col, val] : hp)
        EXPECT_EQ(h.value(col).toString(), val.toString()) << col.toStdString();
    const QVariantMap m = linhafat(900340);
    const std::map<QString, QVariant> mex = {
        {QStringLiteral("mex_medico"), QStringLiteral("0002")}, {QStringLiteral("mex_data"), nova},
        {QStringLiteral("mex_hora"), QStringLiteral("16:45")},  {QStringLiteral("mex_conv"), QStringLiteral("03")},
        {QStringLiteral("mex_cr"), QStringLiteral("R")},        {QStringLiteral("mex_guia"), QStringLiteral("G2")},
        {QStringLiteral("mex_matconv"), QStringLiteral("MAT2")}, {QStringLiteral("mex_valor"), 140.0},
        {QStringLiteral("mex_medicolaudo"), QStringLiteral("0002")}, {QStringLiteral("mex_plconv"), QStringLiteral("PLANO2")},
        {QStringLiteral("mex_contato"), 2},                      {QStringLiteral("mex_remessa"), QStringLiteral("2")},
    };
    for (const auto& [col, val] : mex)
        EXPECT_EQ(m.value(col).toString(), val.toString()) << col.toStdString();
    // The other exam's line is compared column by column with its state before the save.
    EXPECT_EQ(linhafat(900341), outra);
    // A plain move of a consultation writes no "ACERTO CONSULTA" audit; only the urgency case
    // below expects one.
    EXPECT_EQ(auditorias("ACERTO CONSULTA"), 0);
}

TEST_F(Remarca, AnUrgencyMovedToAnotherPhysicianTakesItsWholeAccount)
{
    // An urgency on insurer 04. The following statements tie the visit, its line and an account
    // numbered 000777 together.
    Remarcacao r = remarcacao(900350, "U", QStringLiteral("04"));
    executa(QStringLiteral("update cdhistp set hp_cdatend = '000777' where hp_registro = 900350"));
    executa(QStringLiteral("update cdmvmex set mex_cdatend = '000777' where mex_registro = 900350"));
    executa(QStringLiteral("insert into cdcontapc (ctpc_cdatend, ctpc_mat, ctpc_medico) values ('000777', '000003', '0001')"));
    // Two finance rows: one under the old physician, and one whose physician is empty.
    executa(QStringLiteral("insert into cdmvfinc (mv_cdatend, mv_mat, mv_medico, mv_qtde, mv_valor) values "
                           "('000777', '000003', '0001', 1, 10)"));
    executa(QStringLiteral("insert into cdmvfinc (mv_cdatend, mv_mat, mv_medico, mv_qtde, mv_valor) values "
                           "('000777', '000003', '', 2, 5)"));
    // A second line of the same account for another exam. The whole account moves with the
    // physician, not just this visit.
    executa(QStringLiteral("insert into cdmvmex (mex_registro, mex_mat, mex_exame, mex_cr, mex_medico, mex_cdatend) "
                           "values (900351, '000003', '0003', 'E', '0001', '000777')"));
    r.atend = QStringLiteral("000777");
    r.crnovo = QStringLiteral("U");
    r.novomedico = QStringLiteral("0003");
    // Confirms that this change, an urgency kept as "U" with a new physician, is one whose account
    // must follow the physician.
    ASSERT_TRUE(mudamedicodaconta(r));
    gravaremarcacao(DM().bdqhm(), r, precoremarcacao(DM().bdqhm(), r, kExame), kExame, QStringLiteral("REC"));
    EXPECT_EQ(valor(QStringLiteral("select ctpc_medico from cdcontapc where ctpc_cdatend = '000777'")).toString(),
              QStringLiteral("0003"));
    // Both finance rows, including the one whose physician was empty, now carry 0003.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cdmvfinc where mv_cdatend = '000777' and mv_medico = '0003'")), 2);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cdmvmex where mex_cdatend = '000777' and mex_medico = '0003'")), 2);
    EXPECT_EQ(visita(900350).value(QStringLiteral("hp_medico")).toString(), QStringLiteral("0003"));
    // The audit text cuts the patient's name to 20 characters ("PEDRO HENRIQUE ALVES") and the
    // physician's to 10 ("ANA SOUZA "), with no space before "Med.:".
    EXPECT_EQ(valor(QStringLiteral("select aud_acao from cAdaudit where aud_tipo = 'ACERTO CONSULTA'")).toString(),
              QStringLiteral("pac: 000003 Dt: ") + dia.toString(QStringLiteral("dd/MM/yyyy")) +
                  QStringLiteral(" 10:00 PEDRO HENRIQUE ALVESMed.: ANA SOUZA "));
}

TEST_F(Remarca, ASaveThatFailsHalfWayWritesNothing)
{
    // Same setup as the account move, without the finance rows, so the save also has to write the
    // audit row.
    Remarcacao r = remarcacao(900360, "U", QStringLiteral("04"));
    executa(QStringLiteral("insert into cdcontapc (ctpc_cdatend, ctpc_mat, ctpc_medico) values ('000778', '000003', '0001')"));
    r.atend = QStringLiteral("000778");
    r.crnovo = QStringLiteral("U");
    r.novomedico = QStringLiteral("0002");
    r.remessa = QStringLiteral("2");
    const QVariantMap h = visita(900360), m = linhafat(900360);
    // Makes the write to the audit table fail; the visit and line updates come before it in the
    // same save.
    falhaem(QStringLiteral("cAdaudit"));
    EXPECT_THROW(gravaremarcacao(DM().bdqhm(), r, text::Decimal(0), kExame, QStringLiteral("REC")), db::DbError);
    // The visit, its line and the account's physician all keep their earlier values, so the
    // partial updates were undone together.
    EXPECT_EQ(visita(900360), h);
    EXPECT_EQ(linhafat(900360), m);
    EXPECT_EQ(valor(QStringLiteral("select ctpc_medico from cdcontapc where ctpc_cdatend = '000778'")).toString(),
              QStringLiteral("0001"));
    Remarcacao perdida = r;
    // A registro with no visit also throws DbError instead of saving nothing silently.
    perdida.registro = 900399;
    EXPECT_THROW(gravaremarcacao(DM().bdqhm(), perdida, text::Decimal(0), kExame, QStringLiteral("REC")), db::DbError);
}

TEST_F(Remarca, CancelChecksStopUrgenciesAndAttendedVisitsOfUsers)
{
    Remarcacao r = remarcacao(900370, "C");
    // The second argument is the user's admin flag. A visit not yet attended can be cancelled
    // without it.
    EXPECT_FALSE(verificacancelamento(r, QStringLiteral("N")));
    r.atendida = true;
    // Only exactly "S" lets an attended visit through; lowercase "s", empty and other values are
    // all refused.
    for (const char* adm : {"N", "", "s", "X"})
        EXPECT_EQ(verificacancelamento(r, QString::fromLatin1(adm)).value_or(QString()),
                  QStringLiteral("Consulta já atendida pelo médico, impossível atualizar "))
            << adm;
    EXPECT_FALSE(verificacancelamento(r, QStringLiteral("S")));
    // An urgency cannot be cancelled here even by an admin, because it belongs to the outpatient
    // account.
    r.cr = QStringLiteral("U");
    EXPECT_EQ(verificacancelamento(r, QStringLiteral("S")).value_or(QString()),
              QStringLiteral("Consulta de Urgência, para cancelar\ndeve ser através da conta Ambulatorial"));
    // With no visit selected, that message wins over the urgency one, so the selection is checked
    // first.
    r.codigo.clear();
    EXPECT_EQ(verificacancelamento(r, QStringLiteral("S")).value_or(QString()), QStringLiteral("Consulta não selecionada !"));
}

TEST_F(Remarca, CancelDeletesTheVisitAndLogsItByKind)
{
    // For each kind and attended state: how many "CONSULTA EXC" audits, "CONS EXC JA ATEND" audits
    // and occurrences a cancel adds, and the status text the occurrence must contain. An
    // appointment ("A") logs no occurrence; an attended return logs all three.
    const struct {
        int reg;
        const char* cr;
        bool atendida;
        int exc, jaatend, ocorr;
        const char* status;
    } casos[] = {
        {900381, "A", false, 1, 0, 0, "Status: A agendada"},
        {900382, "C", false, 1, 0, 1, "Status: C consulta"},
        {900383, "R", true, 1, 1, 1, "Status: R retorno"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cr);
        Remarcacao r = remarcacao(c.reg, c.cr);
        r.atendida = c.atendida;
        // A line of another exam, on registro + 100, which must survive the cancel.
        executa(QStringLiteral("insert into cdmvmex (mex_registro, mex_mat, mex_exame, mex_cr) values (:r, '000003', "
                               "'0004', 'E')"),
                {{QStringLiteral("r"), c.reg + 100}});
        const int exc = auditorias("CONSULTA EXC"), ja = auditorias("CONS EXC JA ATEND"), oc = ocorrencias();
        // The generator is read with increment 0, which draws no number. The cancel's occurrence
        // is then expected under the next value, gerador + 1.
        const qlonglong gerador = DM().gerador(QStringLiteral("contador_ocorrencia"), 0);
        cancelaconsulta(DM().bdqhm(), r, kExame, QStringLiteral("REC"));
        EXPECT_TRUE(visita(c.reg).isEmpty());
        EXPECT_TRUE(linhafat(c.reg).isEmpty());
        EXPECT_FALSE(linhafat(c.reg + 100).isEmpty()) << "a line of another exam stays";
        EXPECT_EQ(auditorias("CONSULTA EXC") - exc, c.exc);
        EXPECT_EQ(auditorias("CONS EXC JA ATEND") - ja, c.jaatend);
        EXPECT_EQ(ocorrencias() - oc, c.ocorr);
        // In this text the name is cut to "PEDRO HENRIQUE " and the physician to "ANA SOUZA ".
        // Both audit kinds share this text, hence the count c.exc + c.jaatend.
        const QString texto = QStringLiteral("pac: 000003 PEDRO HENRIQUE  Dt: ") +
                              dia.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 10:00 Med: ANA SOUZA  Status: ") +
                              QString::fromLatin1(c.cr);
        EXPECT_EQ(conta(QStringLiteral("select count(*) from cAdaudit where aud_acao = :a"), {{QStringLiteral("a"), texto}}),
                  c.exc + c.jaatend);
        if (c.ocorr) {
            const QVariantMap o = linha(QStringLiteral("select * from cdocorrencia where oc_registro = :r"),
                                        {{QStringLiteral("r"), gerador + 1}});
            EXPECT_EQ(o.value(QStringLiteral("oc_data")).toDate(), dia);
            EXPECT_EQ(o.value(QStringLiteral("oc_hora")).toString(), QStringLiteral("10:00"));
            EXPECT_EQ(o.value(QStringLiteral("oc_usuario")).toString(), QStringLiteral("REC"));
            EXPECT_EQ(o.value(QStringLiteral("oc_setor")).toString(), QStringLiteral("020"));
            EXPECT_EQ(o.value(QStringLiteral("oc_titulo")).toString(),
                      QStringLiteral("EXCLUSAO DE CONSULTA COM STATUS ") + QString::fromLatin1(c.cr));
            // The occurrence's history is exactly what textoocorrencia builds from the same
            // Remarcacao.
            EXPECT_EQ(o.value(QStringLiteral("oc_historico")).toString(), textoocorrencia(r));
            EXPECT_TRUE(textoocorrencia(r).contains(QString::fromLatin1(c.status)));
        }
    }
}

TEST_F(Remarca, ACancelThatFailsHalfWayDeletesNothing)
{
    Remarcacao r = remarcacao(900390, "C");
    const QVariantMap h = visita(900390), m = linhafat(900390);
    const int oc = ocorrencias();
    // Makes the occurrence insert fail. A "C" cancel writes one, so the failure comes after the
    // visit and line are deleted.
    falhaem(QStringLiteral("cdocorrencia"));
    EXPECT_THROW(cancelaconsulta(DM().bdqhm(), r, kExame, QStringLiteral("REC")), db::DbError);
    // The visit and line are back, no occurrence is left, and no deletion audit remains, so the
    // whole cancel was undone.
    EXPECT_EQ(visita(900390), h);
    EXPECT_EQ(linhafat(900390), m);
    EXPECT_EQ(ocorrencias(), oc);
    EXPECT_EQ(auditorias("CONSULTA EXC"), 0);
}
