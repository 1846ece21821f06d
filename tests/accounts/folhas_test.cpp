// The sums and edge cases of the account papers, read from the text each sheet writes.
#include "accounts/regras/contaambulatorial.h"
#include "comum.h"
#include "platform/db/query.h"

using text::Decimal;

namespace {

// sql writes to the accounts database (bdqhm) and estoque to the stock one (bdqrv); each test's
// data lives in one of the two.
void sql(const QString& s, std::initializer_list<std::pair<QString, QVariant>> p = {})
{
    db::execute(DM().bdqhm(), s, p);
}

void estoque(const QString& s, std::initializer_list<std::pair<QString, QVariant>> p = {})
{
    db::execute(DM().bdqrv(), s, p);
}

// Returns the first line that contains the fragment, or an empty string when none does, so the
// absent-line checks use isEmpty.
QString linhacom(const QStringList& linhas, const QString& inicio)
{
    for (const QString& l : linhas)
        if (l.contains(inicio))
            return l;
    return QString();
}

}  // namespace

// Builds ContaAmbulatorial directly and reads each sheet's lines, with no window involved.
class FolhasConta : public BaseContas {
protected:
    // hoje is fixed at 2026-12-14 so ages and dated lines do not depend on the run day. abre must
    // find the account, or the test fails right there.
    ContaAmbulatorial conta(const QString& codigo)
    {
        ContaAmbulatorial c;
        c.hoje = QDate(2026, 12, 14);
        EXPECT_TRUE(c.abre(codigo));
        return c;
    }
    // Each call writes into a fresh TextoConta, so two sheets of the same account never share
    // lines.
    QStringList folha(const ContaAmbulatorial& c, void (ContaAmbulatorial::*f)(TextoConta&) const)
    {
        TextoConta t;
        (c.*f)(t);
        return t.linhas();
    }
};

TEST_F(FolhasConta, FullStatementTotalsAreExactSums)
{
    const ContaAmbulatorial c = conta(QStringLiteral("000101"));
    const QStringList l = folha(c, &ContaAmbulatorial::conta_C);
    // Each line is in cents where it is computed, and each total adds the lines: exams 1,005 and
    // 3 x 0,335 print 1,01 and 1,01; fees 0,145 and 2 x 2,675 print 0,15 and 5,35; physician 80;
    // stock 3 x 0,335, 2 x 1,005 and 12,5 print 1,01, 2,01 and 12,50.
    EXPECT_EQ(c.totais.exames.toString(), QStringLiteral("2.02"));
    // 0,15 + 5,35 = 5,50, and toString drops the trailing zero.
    EXPECT_EQ(c.totais.servicos.toString(), QStringLiteral("5.5"));
    EXPECT_EQ(c.totais.medicos.toString(), QStringLiteral("80"));
    // 1,01 + 2,01 + 12,50 = 15,52. This is the sum of the rounded lines, not of the exact 1,005 +
    // 2,01 + 12,5.
    EXPECT_EQ(c.totais.estoque.toString(), QStringLiteral("15.52"));
    EXPECT_EQ(l.filter(QStringLiteral("SUB-TOTAL: ")).first(), QStringLiteral("SUB-TOTAL:         2,02"));
    EXPECT_TRUE(linhacom(l, QStringLiteral("Tot.das Consultas/exames")).contains(QStringLiteral("        2,02")));
    EXPECT_TRUE(linhacom(l, QStringLiteral("Tot.das Taxas/Servicos..: ")).endsWith(QStringLiteral("        5,50")));
    EXPECT_TRUE(linhacom(l, QStringLiteral("Tot.Medicamento/Material: ")).endsWith(QStringLiteral("       15,52")));
    // 2,02 + 5,50 + 15,52 = 23,04 and 23,04 + 80,00 = 103,04: what the page shows adds up.
    const QString t = linhacom(l, QStringLiteral("total sem parte Medica..: "));
    EXPECT_TRUE(t.startsWith(QStringLiteral("total sem parte Medica..:        23,04"))) << t.toStdString();
    EXPECT_TRUE(t.endsWith(QStringLiteral("TOTAL DA CONTA..........:       103,04"))) << t.toStdString();
    // 3 x 0,335 prints 1,01; the minibar exit and the entry never appear.
    EXPECT_TRUE(linhacom(l, QStringLiteral("GLICEMIA")).endsWith(QStringLiteral("0,34          1,01 ")));
    EXPECT_TRUE(linhacom(l, QStringLiteral("SORO FISIOLOGICO")).isEmpty());
    EXPECT_TRUE(linhacom(l, QStringLiteral("LUVA DE PROCEDIMENTO")).isEmpty());
    EXPECT_EQ(l.filter(QStringLiteral("******* MEDICAMENTOS ********")).size(), 2);  // types 1 and 3
    EXPECT_EQ(l.filter(QStringLiteral("Sub-total        : ")).size(), 3);
}

TEST_F(FolhasConta, EmptySectionsStillPrintTheirTotals)
{
    // Removing the account's exams and stock rows, across both databases, leaves those sections
    // empty.
    sql(QStringLiteral("delete from cdmvmex where mex_cdatend = '000101'"));
    estoque(QStringLiteral("delete from cdmvitem where mv_clifor = '000101'"));
    const ContaAmbulatorial c = conta(QStringLiteral("000101"));
    const QStringList l = folha(c, &ContaAmbulatorial::conta_C);
    EXPECT_EQ(l.filter(QStringLiteral("SUB-TOTAL: ")).first(), QStringLiteral("SUB-TOTAL:         0,00"));
    // An empty stock section prints no mat/med sub-total line, but the summary still shows its
    // 0,00.
    EXPECT_TRUE(l.filter(QStringLiteral("SUB-TOTAL MAT/MED")).isEmpty());
    EXPECT_TRUE(linhacom(l, QStringLiteral("Tot.Medicamento/Material: ")).endsWith(QStringLiteral("        0,00")));
    // The open-account mark shares the line that begins with the procedure.
    EXPECT_TRUE(linhacom(l, QStringLiteral(" *CONTA ABERTA*")).startsWith(QStringLiteral("Proced..: ")));
}

TEST_F(FolhasConta, ManyExamsRunOnToTheirSubTotalBeforeThePageEnds)
{
    for (int i = 0; i < 45; ++i)
        sql(QStringLiteral("insert into cdmvmex (mex_registro, mex_mat, mex_exame, mex_conv, mex_qtde, mex_valor, "
                           "mex_cdatend) values (:r, '000009', '0007', '01', 1, 10, '000101')"),
            {{QStringLiteral("r"), 20000 + i}});
    TextoConta t;
    conta(QStringLiteral("000101")).conta_C(t);
    const QStringList l = t.linhas();
    // The consultations look at the page only after their sub-total: counter 11 after the column line,
    // hemogram, glycaemia and 45 ECG lines reach 58 and the sub-total 59, so the page ends there.
    QString texto = t.texto();
    // Splitting on form feeds gives the pages. The header count equals the pieces less one, which
    // fits a form feed after every page, the last included.
    const QStringList paginas = texto.split(QChar(12));
    ASSERT_GE(paginas.size(), 2);
    EXPECT_EQ(paginas[0].count(QStringLiteral("ELETROCARDIOGRAMA")), 45);
    // 45 x 10,00 + 2,02 = 452,02.
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("SUB-TOTAL:       452,02")));
    EXPECT_FALSE(paginas[0].contains(QStringLiteral("TAXAS E SERVICOS AMBULATORIAIS")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("DEMONSTRATIVO DA CONTA")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("TAXAS E SERVICOS AMBULATORIAIS")));
    EXPECT_EQ(l.filter(QStringLiteral("DEMONSTRATIVO DA CONTA")).size(), paginas.size() - 1);
}

TEST_F(FolhasConta, PlamtaSheetsOnePerPhysicianAndQuantityTimesValue)
{
    const ContaAmbulatorial c = conta(QStringLiteral("000102"));
    const QStringList e = folha(c, &ContaAmbulatorial::conta_E);
    // Rows for physicians 0001, 0002 and 0001 yield one sheet per physician, not per row.
    EXPECT_EQ(e.filter(QStringLiteral("05. Nome do Medico..: ")),
              QStringList({QStringLiteral("05. Nome do Medico..: ANA SOUZA"),
                           QStringLiteral("05. Nome do Medico..: CARLOS ALBERTO LIMA")}));
    const QStringList totais = e.filter(QStringLiteral("!   T O T A L"));
    ASSERT_EQ(totais.size(), 2);
    EXPECT_TRUE(totais[0].endsWith(QStringLiteral("      50,00!")));  // 2 x 10 + 30
    EXPECT_TRUE(totais[1].endsWith(QStringLiteral("      50,00!")));
    const QStringList f = folha(c, &ContaAmbulatorial::conta_F);
    // Professionals 20 + 50 + 30; the hospital row 2 x 10; the final total leaves the professionals out.
    EXPECT_EQ(f.filter(QStringLiteral("T O T A L =>")),
              QStringList(
                  {QStringLiteral("T O T A L =>                                                        100,00"),
                   QStringLiteral("T O T A L =>                                                         20,00")}));
    EXPECT_EQ(f.filter(QStringLiteral("Sub-total =>")).value(0),
              QStringLiteral("Sub-total =>                                                         20,00"));
    // Not a PLAMTA account: nothing.
    EXPECT_TRUE(folha(conta(QStringLiteral("000101")), &ContaAmbulatorial::conta_E).isEmpty());
    EXPECT_TRUE(folha(conta(QStringLiteral("000101")), &ContaAmbulatorial::conta_F).isEmpty());
}

TEST_F(FolhasConta, LabelsByModel)
{
    // Each row gives the label model (prm51), the number of labels and the line ends expected.
    // Models 01, 02 and 08 give nine lines per label, model 03 gives none, and a quantity of 0
    // gives none.
    const struct {
        const char* modelo;
        int quantidade;
        int linhas;
    } casos[] = {{"01", 2, 18}, {"02", 1, 9}, {"08", 3, 27}, {"03", 2, 0}, {"01", 0, 0}};
    const ContaAmbulatorial c = conta(QStringLiteral("000101"));
    for (const auto& k : casos) {
        // prm51 sits in the shared session, so it is set anew for every case before printing.
        sessao().prm51 = QString::fromLatin1(k.modelo);
        TextoConta t;
        c.conta_G(t, k.quantidade);
        EXPECT_EQ(t.texto().count(QStringLiteral("\r\n")), k.linhas) << k.modelo << " x" << k.quantidade;
    }
}

TEST_F(FolhasConta, SusGuideSlicesTheComplaint)
{
    // The 40-character complaint is set with a null history, so the history lines must come out
    // empty.
    sql(QStringLiteral("update cdcontapc set ctpc_cqp = :q, ctpc_chd = null where ctpc_cdatend = '000101'"),
        {{QStringLiteral("q"), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCD")}});
    // A visit row with its own complaint and history, which must not replace the account's.
    sql(
        QStringLiteral("insert into cdhistp (hp_registro, hp_mat, hp_cdatend, hp_cqp, hp_chd) values "
                       "(99001, '000009', '000101', 'QUEIXA DA VISITA', 'HISTORIA DA VISITA')"));
    const QStringList l = folha(conta(QStringLiteral("000101")), &ContaAmbulatorial::conta_H);
    ASSERT_GE(l.size(), 45);
    // The complaint is cut after 35 characters; the remaining 5 go on the next line.
    EXPECT_EQ(l[15], QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345678"));
    EXPECT_EQ(l[16], QStringLiteral("9ABCD"));
    for (int i = 17; i < 21; ++i)
        EXPECT_TRUE(l[i].isEmpty()) << i;
    // The account's own complaint brings its own (empty) history, not the visit's.
    for (int i = 24; i < 30; ++i)
        EXPECT_TRUE(l[i].isEmpty()) << i;
    EXPECT_TRUE(l[30].startsWith(QStringLiteral("CEFALEIA"))) << l[30].toStdString();
    EXPECT_TRUE(l[33].endsWith(QStringLiteral("0301060029")));
}

TEST_F(FolhasConta, GuideBackConsultationOfInsurer07AddsTheFees)
{
    // The account's own fees of 4,5 enter the guide's total.
    sql(QStringLiteral("update cdcontapc set ctpc_vltxsv = 4.5 where ctpc_cdatend = '000101'"));
    sql(
        QStringLiteral("insert into cdmvmex (mex_registro, mex_mat, mex_exame, mex_conv, mex_qtde, mex_valor, "
                       "mex_cdatend) values (20100, '000009', '0001', '07', 1, 100, '000101')"));
    // A 100,00 consultation of insurer 07 on the same account, which must appear as its own line.
    const QStringList l = folha(conta(QStringLiteral("000101")), &ContaAmbulatorial::conta_J);
    // Procedure line: every consultation-service (0001) row, the clinic's 0,145 and the physician's 80.
    EXPECT_EQ(l[12], QStringLiteral("SUTURA DE PEQUENOS FERIMENTOS  PEQ. CIRURGIA          0,15      80,00"));
    EXPECT_TRUE(l[13].startsWith(QStringLiteral("CONSULTA EM CONSULTORIO")));
    // 80,145 + the account's fees 4,5 + the consultation 100 = 184,645, printed once rounded.
    EXPECT_EQ(l[14], QString(47, QLatin1Char(' ')) + QStringLiteral("     184,65"));
    // The insurer's consultation is listed only once.
    EXPECT_TRUE(l.filter(QStringLiteral("CONSULTA EM CONSULTORIO")).size() == 1);
}

TEST_F(FolhasConta, AttendanceRecordAgeInCompletedYears)
{
    sql(QStringLiteral("update cdpac set pc_dtnas = DATE '2000-12-15' where pc_mat = '000009'"));
    const QStringList l = folha(conta(QStringLiteral("000101")), &ContaAmbulatorial::conta_R);
    // Born 2000-12-15 and printed on 2026-12-14, one day short of the birthday, so the age is 25,
    // not 26.
    EXPECT_TRUE(linhacom(l, QStringLiteral("Paciente: ")).endsWith(QStringLiteral("15/12/2000 25 anos")))
        << linhacom(l, QStringLiteral("Paciente: ")).toStdString();
}
