// The exam budget without its window: items added and removed as the grid holds them, the checks of a
// save, the save in one transaction (a fault half-way leaves no row), two workstations saving at once on
// a Firebird server, the searches and the printout's lines.
#include "frontdesk/regras/orcamento.h"
#include "foundation/regras/funcoes.h"
#include "frontdesk/comum.h"
#include "servidor.h"

#include <QSet>

using namespace recepcao_teste;
namespace oc = orcamento;
using text::Decimal;

namespace {

// Builds a grid entry from UTF-8 C strings. Empty strings stand for missing codes, names or value.
oc::Entrada item(const char* exame, const char* taxa, const char* proced, const char* valor, const char* nomeexame = "",
                 const char* nometaxa = "", const char* nomeproced = "")
{
    oc::Entrada e;
    e.exame = QString::fromUtf8(exame);
    e.taxa = QString::fromUtf8(taxa);
    e.proced = QString::fromUtf8(proced);
    e.valor = QString::fromUtf8(valor);
    e.nomeexame = QString::fromUtf8(nomeexame);
    e.nometaxa = QString::fromUtf8(nometaxa);
    e.nomeproced = QString::fromUtf8(nomeproced);
    return e;
}

// Dereferences the parse result unchecked, so it takes only amounts that parse.
Decimal quantia(const char* s) { return *Decimal::parse(QString::fromLatin1(s)); }

// Insurer 02, post 001 and three items: an exam, a fee, and an exam with fee and procedure. They
// total 35,50 + 1,01 + 0,15 = 36,66.
oc::Orcamento tresitens()
{
    oc::Orcamento o;
    o.conv = QStringLiteral("02");
    o.posto = QStringLiteral("001");
    o.requisitante = QStringLiteral("Marta Lima");
    o.forma = QStringLiteral("PIX");
    o.obs = QStringLiteral("JEJUM");
    o.itens.adiciona(item("0003", "", "", "35,5", "HEMOGRAMA COMPLETO"));
    o.itens.adiciona(item("", "0001", "", "1.01", "", "TAXA DE SALA DE PROCEDIMENTO"));
    o.itens.adiciona(item("0004", "0002", "0003", "0,15", "GLICEMIA DE JEJUM", "TAXA DE OBSERVACAO"));
    return o;
}

}  // namespace

TEST(ItensOrcamento, RowsAreTakenByAnyCodeAndPricesAddExactly)
{
    oc::Itens l;
    // Refused: no code at all; the description is the exam's, else the procedure's, else the fee's.
    EXPECT_EQ(l.adiciona(item("", "", "", "10", "", "")), QString::fromUtf8(oc::MSG_SEM_CODIGO));
    // The description comes from the exam name, else the procedure name, else the fee name. The
    // value cell is 11 characters, right-aligned with a decimal comma. An empty value shows 0,00
    // and "1.01" shows 1,01.
    const struct {
        oc::Entrada e;
        const char* descricao;
        const char* celula;
    } casos[] = {
        {item("0003", "", "", "35,5", "HEMOGRAMA COMPLETO"), "HEMOGRAMA COMPLETO", "      35,50"},
        {item("", "0001", "", "1.01", "", "TAXA DE SALA"), "TAXA DE SALA", "       1,01"},
        {item("", "", "0003", "", "", "", "SUTURA"), "SUTURA", "       0,00"},
        {item("", "0002", "0005", "0,14", "", "TAXA", "APENDICECTOMIA"), "APENDICECTOMIA", "       0,14"},
    };
    for (const auto& c : casos) {
        // adiciona returns an empty optional on success and a message on refusal.
        ASSERT_FALSE(l.adiciona(c.e));
        EXPECT_EQ(l.itens().last().celulas[oc::DESCRICAO], QString::fromUtf8(c.descricao));
        EXPECT_EQ(l.itens().last().celulas[oc::VALOR], QString::fromLatin1(c.celula));
    }
    ASSERT_EQ(l.quantidade(), 4);
    // 35,50 + 1,01 + 0,00 + 0,14 = 36,65.
    EXPECT_EQ(l.total(), quantia("36.65"));
    EXPECT_EQ(oc::formatavalor(l.total()), QStringLiteral("      36,65"));
    // Row indices start at 0, so row 3 is the fourth and last item.
    EXPECT_TRUE(l.ocupada(3));
    EXPECT_FALSE(l.ocupada(4));

    // Removing the middle row: the rows below move up with their own codes, the total drops by its price.
    EXPECT_EQ(l.remove(4), QString::fromUtf8(oc::MSG_SELECIONE_EXAME));
    EXPECT_EQ(l.remove(-1), QString::fromUtf8(oc::MSG_SELECIONE_EXAME));
    // Removes the fee row of 1,01: 36,65 - 1,01 = 35,64. The SUTURA row moves up to index 1 with
    // its procedure 0003.
    ASSERT_FALSE(l.remove(1));
    ASSERT_EQ(l.quantidade(), 3);
    EXPECT_EQ(l.itens().at(1).celulas[oc::PROCED], QStringLiteral("0003"));
    EXPECT_EQ(l.itens().at(2).celulas[oc::TAXA], QStringLiteral("0002"));
    EXPECT_EQ(l.itens().at(2).celulas[oc::PROCED], QStringLiteral("0005"));
    EXPECT_EQ(l.total(), quantia("35.64"));

    // 499 items fill the grid; there is no row 500.
    l.limpa();
    // kMaxItens additions all succeed; the next one is refused with MSG_CHEIO and the count stays
    // at kMaxItens.
    for (int i = 0; i < oc::kMaxItens; ++i)
        ASSERT_FALSE(l.adiciona(item("0003", "", "", "1", "HEMOGRAMA")));
    EXPECT_EQ(l.adiciona(item("0003", "", "", "1", "HEMOGRAMA")), QString::fromUtf8(oc::MSG_CHEIO));
    EXPECT_EQ(l.quantidade(), oc::kMaxItens);
}

TEST(ItensOrcamento, SaveChecksInTheirOrder)
{
    oc::Orcamento o = tresitens();
    const struct {
        const char* conv;
        const char* posto;
        int selecionada;
        const char* mensagem;
    } casos[] = {
        {"", "", 0, oc::MSG_CONVENIO},
        {"02", "", 0, oc::MSG_POSTO},
        {"02", "001", -1, oc::MSG_SELECIONE_ITEM},
        {"02", "001", 3, oc::MSG_SELECIONE_ITEM},
        {"02", "001", 1, nullptr},
    };
    for (const auto& c : casos) {
        o.conv = QString::fromLatin1(c.conv);
        o.posto = QString::fromLatin1(c.posto);
        const auto f = oc::verifica(o, c.selecionada);
        if (c.mensagem)
            EXPECT_EQ(f, QString::fromUtf8(c.mensagem)) << c.selecionada;
        else
            EXPECT_FALSE(f);
    }
    // With no items, even index 0 fails the selection check.
    oc::Orcamento semitens;
    semitens.posto = QStringLiteral("001");
    semitens.conv = QStringLiteral("02");
    EXPECT_EQ(oc::verifica(semitens, 0), QString::fromUtf8(oc::MSG_SELECIONE_ITEM)) << "an empty grid";
}

class Orcamentos : public BaseRecepcao {};

TEST_F(Orcamentos, SaveWritesEveryItemUnderOneNumberAndAFaultWritesNone)
{
    const oc::Orcamento o = tresitens();
    // ultimoorcamento gives the last number as text zero-padded to 6 digits. grava returns the new
    // number as an int, one above it.
    const QString antes = oc::ultimoorcamento(DM().bdqhm());
    const int n = oc::grava(DM().bdqhm(), o, dia, QStringLiteral("REC"));
    EXPECT_EQ(zerosesquerda(QString::number(n), 6), oc::ultimoorcamento(DM().bdqhm()));
    EXPECT_EQ(n, antes.toInt() + 1);
    const QList<QVariantMap> l =
        db::rows(DM().bdqhm(), QStringLiteral("select * from cdorcamento where oc_codigo = :n"),
                 {{QStringLiteral("n"), n}});
    ASSERT_EQ(l.size(), 3);
    const struct {
        // Values are stored as decimals ("35.5" equals 35,50). The requisitant is stored
        // upper-cased, and oc_nome holds the item's description.
        const char *exame, *taxa, *proced, *nome, *valor;
    } esperado[] = {{"0003", "", "", "HEMOGRAMA COMPLETO", "35.5"},
                    {"", "0001", "", "TAXA DE SALA DE PROCEDIMENTO", "1.01"},
                    {"0004", "0002", "0003", "GLICEMIA DE JEJUM", "0.15"}};
    for (int i = 0; i < 3; ++i) {
        const QVariantMap& m = l.at(i);
        EXPECT_EQ(m.value(QStringLiteral("oc_exame")).toString(), QString::fromLatin1(esperado[i].exame));
        EXPECT_EQ(m.value(QStringLiteral("oc_taxa")).toString(), QString::fromLatin1(esperado[i].taxa));
        EXPECT_EQ(m.value(QStringLiteral("oc_proced")).toString(), QString::fromLatin1(esperado[i].proced));
        EXPECT_EQ(m.value(QStringLiteral("oc_nome")).toString(), QString::fromLatin1(esperado[i].nome));
        EXPECT_EQ(Decimal::fromVariant(m.value(QStringLiteral("oc_valor"))), quantia(esperado[i].valor));
        EXPECT_EQ(m.value(QStringLiteral("oc_data")).toDate(), dia);
        EXPECT_EQ(m.value(QStringLiteral("oc_req")).toString(), QStringLiteral("MARTA LIMA"));
        EXPECT_EQ(m.value(QStringLiteral("oc_conv")).toString(), QStringLiteral("02"));
        EXPECT_EQ(m.value(QStringLiteral("oc_posto")).toString(), QStringLiteral("001"));
        EXPECT_EQ(m.value(QStringLiteral("oc_forma")).toString(), QStringLiteral("PIX"));
        EXPECT_EQ(m.value(QStringLiteral("oc_obs")).toString(), QStringLiteral("JEJUM"));
        EXPECT_EQ(m.value(QStringLiteral("oc_usuario")).toString(), QStringLiteral("REC"));
    }

    // The third insert fails: the two before it are rolled back with it; the number drawn stays used.
    const int total = conta(QStringLiteral("select count(*) from cdorcamento"));
    // The callback receives the item index. At index 2 it runs an insert that throws db::DbError
    // inside grava's work, so the exception leaves grava.
    EXPECT_THROW(oc::grava(DM().bdqhm(), o, dia, QStringLiteral("REC"),
                           [](int i) {
                               if (i == 2)
                                   db::execute(DM().bdqhm(), QStringLiteral("insert into cdorcamento (oc_codigo) "
                                                                            "values ('nao e numero')"));
                           }),
                 db::DbError);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cdorcamento")), total);
    // The failed save still moved ultimoorcamento to n + 1, though no row carries that number.
    EXPECT_EQ(oc::ultimoorcamento(DM().bdqhm()), zerosesquerda(QString::number(n + 1), 6));
}

TEST_F(Orcamentos, SearchByNamePrefixElseByPeriodAndThePrintout)
{
    oc::Orcamento o = tresitens();
    // Budget a is dated `dia` for MARTA LIMA; budget b is dated three days later for MARCOS.
    const int a = oc::grava(DM().bdqhm(), o, dia, QStringLiteral("REC"));
    o.requisitante = QStringLiteral("MARCOS");
    const int b = oc::grava(DM().bdqhm(), o, dia.addDays(3), QStringLiteral("REC"));
    auto codigos = [](const QList<QVariantMap>& l) {
        QSet<int> s;
        for (const QVariantMap& m : l)
            s << m.value(QStringLiteral("oc_codigo")).toInt();
        return s;
    };
    // Lower-case "mar" finds both MARTA LIMA and MARCOS; the empty dates play no part when a name
    // is given.
    EXPECT_EQ(codigos(oc::pesquisa(DM().bdqhm(), QStringLiteral("mar"), {}, {})), (QSet<int>{a, b}));
    EXPECT_EQ(codigos(oc::pesquisa(DM().bdqhm(), QStringLiteral("MART"), dia.addDays(3), dia.addDays(3))), QSet<int>{a})
        << "a name searches whatever the period";
    // The result holds one row per item. a's three items lie in the period, while b, three days
    // after `dia`, lies outside it.
    EXPECT_EQ(oc::pesquisa(DM().bdqhm(), QString(), dia, dia.addDays(2)).size(), 3);
    EXPECT_EQ(codigos(oc::pesquisa(DM().bdqhm(), QString(), dia.addDays(1), dia.addDays(5))), QSet<int>{b});
    // An end before the start is refused; a one-day period passes.
    EXPECT_EQ(oc::verificaperiodo(dia, dia.addDays(-1)), QString::fromUtf8(oc::MSG_PERIODO));
    EXPECT_FALSE(oc::verificaperiodo(dia, dia));

    EXPECT_FALSE(oc::leorcamento(DM().bdqhm(), QStringLiteral("999999")));
    // The number can be given without padding; the loaded budget reports it padded to 6 digits.
    const auto imp = oc::leorcamento(DM().bdqhm(), QString::number(a));
    ASSERT_TRUE(imp);
    EXPECT_EQ(imp->numero, zerosesquerda(QString::number(a), 6));
    EXPECT_EQ(imp->requisitante, QStringLiteral("MARTA LIMA"));
    EXPECT_EQ(imp->data, dia.toString(QStringLiteral("dd/MM/yyyy")));
    // These session fields make up the second header line, joined with spaces and "Fone:".
    sessao().empendereco = QStringLiteral("RUA DAS FLORES, 10");
    sessao().empcidade = QStringLiteral("CAMPINAS");
    sessao().empuf = QStringLiteral("SP");
    sessao().empfone = QStringLiteral("(19)3232-0000");
    QStringList linhas;
    // The emission text is printed as passed in.
    for (const oc::LinhaImpressao& l : oc::linhasimpressao(*imp, QStringLiteral("01/02/2030 10:20")))
        linhas << l.texto;
    const QString n = imp->numero;
    auto brancos = [](int n) { return QString(n, QLatin1Char(' ')); };
    // Each item line pads the description so its value ends at column 56. For example, 18 + 33 + 5
    // for HEMOGRAMA COMPLETO, and 28 + 24 + 4 for the fee. The total 36,66 is the sum of the three
    // values.
    EXPECT_EQ(linhas,
              (QStringList{QStringLiteral("CLINICA SAO LUCAS") + brancos(23),
                           QStringLiteral("RUA DAS FLORES, 10 CAMPINAS SP Fone: (19)3232-0000"), QString(),
                           QString::fromUtf8("            ** Orçamento de Procedimentos Médicos ** "), QString(),
                           QString::fromUtf8("No. orçamento: ") + n + QStringLiteral("     Emissão: 01/02/2030 10:20"),
                           QString::fromUtf8("Convênio: UNIMED CAMPINAS") + brancos(13) +
                               QStringLiteral("Posto Coleta: POSTO CENTRAL") + brancos(2),
                           QStringLiteral("Exame/Procedimento") + brancos(33) + QStringLiteral("Valor"),
                           QStringLiteral("HEMOGRAMA COMPLETO") + brancos(33) + QStringLiteral("35,50"),
                           QStringLiteral("TAXA DE SALA DE PROCEDIMENTO") + brancos(24) + QStringLiteral("1,01"),
                           QStringLiteral("GLICEMIA DE JEJUM") + brancos(35) + QStringLiteral("0,15"), QString(),
                           QString::fromUtf8("TOTAL DO ORÇAMENTO:   R$") + brancos(10) + QStringLiteral("36,66")}));
}

using OrcamentoServidor = ServidorRecepcao;

// Two workstations save budgets at the same time: each save gets a number of its own and stores every
// item under it.
TEST_F(OrcamentoServidor, TwoWorkstationsSavingAtOnceGetDistinctNumbers)
{
    // Skips the test when no database server is available.
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    constexpr int kVezes = 30;
    // Two workstations, each saving kVezes times: 2 × 30 = 60 saves in all.
    testing_support::Race corrida(2, kVezes);
    QList<int> numeros;
    int falhas = 0;
    const oc::Orcamento o = tresitens();
    const QStringList semconexao =
        corrida.run(DM().caminhos().bdqhm, servidor.password(), [&](QSqlDatabase& bd, int e, int) {
            try {
                const int n = oc::grava(bd, o, dia, QStringLiteral("R%1").arg(e));
                // Appends go through record, so the two workstations never touch the shared list
                // and counter at once.
                corrida.record([&] { numeros << n; });
            } catch (const db::DbError&) {
                corrida.record([&] { ++falhas; });
            }
        });
    // run returns the workstations that could not connect; any entry voids the race.
    ASSERT_TRUE(semconexao.isEmpty()) << semconexao.join(QLatin1Char('|')).toStdString();
    // The result counts only if overlapped reports that the recorded saves ran at the same time.
    EXPECT_TRUE(testing_support::overlapped(corrida.saves()));
    EXPECT_EQ(falhas, 0);
    ASSERT_EQ(numeros.size(), 2 * kVezes);
    // All 60 numbers differ, and each one holds exactly the three items of its save.
    EXPECT_EQ(QSet<int>(numeros.begin(), numeros.end()).size(), 2 * kVezes) << "distinct numbers";
    for (int n : numeros)
        EXPECT_EQ(conta(QStringLiteral("select count(*) from cdorcamento where oc_codigo = :n"), {{"n", n}}), 3) << n;
}
