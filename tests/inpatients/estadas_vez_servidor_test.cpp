// Two reception workstations, each a process of its own, load the same stay's transfer (or the same
// free bed for an admission) and then save one after the other: the second save, made from what it
// loaded before the first, is refused, and every open stay stands in exactly one bed, its own.
#include "inpatients/regras/movimentos.h"
#include "inpatients/regras/ocupacaoleito.h"
#include "platform/text/dates.h"
#include "servidor.h"
#include "support/vezes.h"

#include <QCoreApplication>

using namespace internacao_teste;

namespace {

const QString kEstadaVez = QStringLiteral("0000004");
constexpr int kRodadasEstada = 8;

// Even rounds: both move the stay, each to a free bed of its own. Odd rounds: workstation 0 moves
// the stay into the first free bed while workstation 1 admits a new patient into it.
bool vezadmite(int rodada, int estacao) { return rodada % 2 == 1 && estacao == 1; }
QList<int> vezordemestada(int rodada) { return rodada % 4 >= 2 ? QList<int>{1, 0} : QList<int>{0, 1}; }

QStringList vezlivres()
{
    QStringList l;
    db::Query q(DM().bdqhm(), QStringLiteral("select lt_codigo from cdacomd where coalesce(trim(lt_estado), '') in "
                                             "('', 'V') order by lt_codigo"));
    q.exec();
    while (q.next())
        l << q.str(QStringLiteral("lt_codigo")).trimmed();
    return l;
}

Internacao vezadmissao(const QString& leito, int rodada)
{
    Internacao i;
    i.pc_nome = QStringLiteral("PACIENTE DA RODADA %1").arg(rodada);
    i.pc_end = QStringLiteral("RUA DAS FLORES, 10");
    i.pc_cidade = QStringLiteral("CAMPINAS");
    i.pc_uf = QStringLiteral("SP");
    i.pc_sexo = QStringLiteral("F");
    i.pc_medico = QStringLiteral("0001");
    i.pc_conv = QStringLiteral("02");
    i.pc_dtnas = QStringLiteral("10/05/1975");
    i.pc_validconv = text::kEmptyDate;
    i.pc_ccusto = QStringLiteral("03");
    i.pc_acomod = leito;
    i.pc_dtadm = text::dateText(hoje());
    i.pc_hradm = QStringLiteral("10:30");
    return i;
}

}  // namespace

// One workstation of the test below, in a process of its own.
TEST(EstadasVezChild, LoadsThenSaves)
{
    testing_support::VezEstacao v;
    if (!v.valida())
        GTEST_SKIP() << "a workstation of AStayMovedOnTwoWorkstations";
    TDM::cria(v.pasta(), [] { return std::optional<QString>(QStringLiteral("1")); });
    entracomorecepcao();
    for (int r = 0; r < v.rodadas(); ++r) {
        // What each window shows when it is filled: the stay and its bed, and the free beds.
        const EstadaTransferencia e = leestadatransferencia(kEstadaVez);
        const QStringList l = vezlivres();
        ASSERT_GE(l.size(), 2);
        if (!v.carregou(r))
            break;
        QString resposta;
        if (vezadmite(r, v.estacao())) {
            const ResultadoInternacao a = gravainternacao(vezadmissao(l.at(0), r));
            resposta = a.gravada() ? QStringLiteral("ok") : a.mensagem;
        } else {
            Transferencia t;
            t.ed_pront = e.pc_pront;
            t.lb_dtadm = e.dtadm;
            t.lb_hradm = e.pc_hradm;
            t.ed_acomd = e.lt_codigo;
            t.ed_leito = e.descricao;
            t.ed_acomod = l.at(r % 2 == 1 ? 0 : v.estacao());
            t.ed_setor = QStringLiteral("005");
            t.ed_data = text::dateText(hoje());
            t.ed_hora = QStringLiteral("11:00");
            const QString m = gravatransferencia(t);
            resposta = m.isEmpty() ? QStringLiteral("ok") : m;
        }
        v.salvou(r, resposta);
    }
    TDM::destroi();
}

TEST_F(DuasEstacoesServidor, AStayMovedOnTwoWorkstations)
{
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    int percursos = conta(QStringLiteral("cdpercusopront where pcpc_pront = '0000004'"));
    const QStringList falhas = testing_support::vezRoda(
        ws.dir(), QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=EstadasVezChild.*")}, 2,
        kRodadasEstada, vezordemestada, [&](int r, const QStringList& respostas) {
            const QList<int> vez = vezordemestada(r);
            EXPECT_EQ(respostas.at(vez.at(0)), QStringLiteral("ok")) << "round " << r;
            // The second saved from a bed, or a free bed, that is no longer as it loaded it.
            const QString esperada = r % 2 == 0                ? QStringLiteral("Prontuário não atualizado !")
                                     : vezadmite(r, vez.at(1)) ? QStringLiteral("Esta acomodação está Ocupada !")
                                                               : QStringLiteral("Acomodação já ocupada !");
            EXPECT_EQ(respostas.at(vez.at(1)), esperada) << "round " << r;
            for (int n : vez)
                if (respostas.at(n) == QLatin1String("ok") && !vezadmite(r, n))
                    ++percursos;
            EXPECT_EQ(conta(QStringLiteral("cdpercusopront where pcpc_pront = '0000004'")), percursos) << "round " << r;
            // Every open stay stands in exactly one bed, the one it names; no occupied bed without one.
            const QString aberta = QStringLiteral(
                "(p.pc_dtsaida is null or p.pc_dtsaida = date '1899-12-30') and (p.pc_dtalta is null or "
                "p.pc_dtalta = date '1899-12-30')");
            EXPECT_EQ(valor(QStringLiteral("select count(*) from cdprt p where ") + aberta +
                            QStringLiteral(" and (select count(*) from cdacomd a where a.lt_pront = p.pc_pront and "
                                           "a.lt_codigo = p.pc_acomod and a.lt_estado = 'O') <> 1"))
                          .toInt(),
                      0)
                << "round " << r;
            EXPECT_EQ(valor(QStringLiteral("select count(*) from cdacomd where (lt_estado = 'O') <> "
                                           "(coalesce(lt_pront, '') <> '')"))
                          .toInt(),
                      0)
                << "round " << r;
        });
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QLatin1Char('\n')).toStdString();
}
