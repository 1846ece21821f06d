// Two reception desks saving one visit at the same moment: each a thread with a connection of its own
// on one Firebird server, running the program's own confirmation and reschedule. Both load the visit,
// then both save at once, so their transactions overlap: one save stands whole, the other is refused
// with the guard's message and writes nothing, however the engine ordered them.
#include "frontdesk/regras/acoes.h"
#include "frontdesk/regras/confirmacao.h"
#include "frontdesk/regras/remarcacao.h"
#include "platform/text/dates.h"
#include "servidor.h"

#include <array>
#include <atomic>
#include <thread>

using namespace recepcao_teste;

// A namespace of its own: the tests of this folder are compiled together.
namespace corridaconsulta {

class CorridaConsulta : public ServidorRecepcao {};

constexpr int kVisitas = 20;

QString hora(int estacao) { return estacao == 0 ? QStringLiteral("11:10") : QStringLiteral("12:20"); }

// The guide each save writes on the visit's line: whose save the line holds.
QString guia(const QString& operacao, int estacao) { return operacao.left(3).toUpper() + QString::number(estacao); }

// What a desk loaded before its save: the visit as its day list holds it and the line as its window
// reads it.
struct Carregada {
    QVariantMap visita;
    db::ComoLida linha;
};

Carregada carrega(const QSqlDatabase& bd, int registro)
{
    return {testing_support::firstRow(bd, QStringLiteral("select * from cdhistp where hp_registro = :r"),
                                      {{QStringLiteral("r"), registro}}),
            agenda::linhacomolida(bd, registro, QStringLiteral("0001"))};
}

// One desk's save over what it loaded: "ok", or the message the desk's window shows for a refusal.
QString salva(const QSqlDatabase& bd, const QString& operacao, int estacao, const Carregada& c, const QDate& dia)
{
    const agenda::LinhaAgenda l = agenda::linhade(c.visita);
    try {
        if (operacao == QLatin1String("confirma")) {
            Confirmacao k;
            k.registro = QString::number(l.registro);
            k.codigo = l.mat;
            k.nome = QStringLiteral("PACIENTE DA CORRIDA");
            k.data = text::dateText(l.data);
            k.hora = hora(estacao);
            k.tipo = QStringLiteral("C");
            k.conv = QStringLiteral("02");
            k.setor = QStringLiteral("001");
            k.guia = guia(operacao, estacao);
            k.medicovisita = l.medico;
            k.preco = 150;
            k.visita = agenda::visitacomolida(c.visita);
            k.linha = c.linha;
            gravaconfirmacao(bd, k, QStringLiteral("0001"), QStringLiteral("E%1").arg(estacao));
        } else {
            Remarcacao r;
            r.registro = l.registro;
            r.codigo = l.mat;
            r.nome = QStringLiteral("PACIENTE DA CORRIDA");
            r.data = l.data;
            r.hora = l.hora;
            r.cdconv = l.conv;
            r.cdmedico = l.medico;
            r.cr = l.cr;
            r.novadata = text::dateText(dia.addDays(7));
            r.novahora = hora(estacao);
            r.novomedico = l.medico;
            r.novoconv = l.conv;
            r.crnovo = l.cr;
            r.novaguia = guia(operacao, estacao);
            r.visita = agenda::visitacomolida(c.visita);
            r.linha = c.linha;
            gravaremarcacao(bd, r, precoremarcacao(bd, r, QStringLiteral("0001")), QStringLiteral("0001"),
                            QStringLiteral("E%1").arg(estacao));
        }
    } catch (const db::LinhaAlterada& x) {
        return x.text();
    } catch (const agenda::Recusa& x) {
        return x.mensagem;
    } catch (const db::DbError&) {
        // What the confirmation's and the reschedule's windows show for any other failure.
        return QString::fromUtf8(operacao == QLatin1String("confirma") ? MSG_CONFIRMACAO_NAO_GRAVADA
                                                                       : MSG_REMARCACAO_NAO_GRAVADA);
    }
    return QStringLiteral("ok");
}

}  // namespace corridaconsulta

using namespace corridaconsulta;

TEST_F(CorridaConsulta, TwoDesksSavingOneVisitAtOnceKeepOneSaveAndTellTheOtherTheVisitChanged)
{
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    const QString alterada = QString::fromUtf8(agenda::MSG_CONSULTA_ALTERADA);
    const struct {
        const char* primeira;
        const char* segunda;
    } casos[] = {{"confirma", "confirma"}, {"remarca", "remarca"}, {"confirma", "remarca"}};
    int reg = 970000;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.primeira) + " with " + c.segunda);
        reg += 100;
        for (int i = 0; i < kVisitas; ++i) {
            NovaVisita v{reg + i, QStringLiteral("000003"), dia};
            v.cr = QStringLiteral("A");
            v.status = QStringLiteral("1");
            v.hora = QStringLiteral("08:%1").arg(i, 2, 10, QLatin1Char('0'));
            inserevisita(v);
        }
        const std::array<QString, 2> operacao{QString::fromLatin1(c.primeira), QString::fromLatin1(c.segunda)};
        std::array<std::atomic<int>, kVisitas> carregadas{};
        std::array<std::array<QString, 2>, kVisitas> ditos;
        testing_support::Race corrida(2, kVisitas);
        const QStringList semconexao =
            corrida.run(DM().caminhos().bdqhm, servidor.password(), [&](QSqlDatabase& bd, int e, int i) {
                const Carregada lida = carrega(bd, reg + i);
                // Both desks have loaded the visit before either saves.
                ++carregadas[size_t(i)];
                while (carregadas[size_t(i)] < 2)
                    std::this_thread::yield();
                const QString dito = salva(bd, operacao[size_t(e)], e, lida, dia);
                corrida.record([&] { ditos[size_t(i)][size_t(e)] = dito; });
            });
        ASSERT_TRUE(semconexao.isEmpty()) << semconexao.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(testing_support::overlapped(corrida.saves()));
        for (int i = 0; i < kVisitas; ++i) {
            const std::array<QString, 2>& d = ditos[size_t(i)];
            const int ganhadora = d[0] == QLatin1String("ok") ? 0 : 1;
            const int perdedora = 1 - ganhadora;
            EXPECT_EQ(d[size_t(ganhadora)], QStringLiteral("ok")) << reg + i;
            EXPECT_EQ(d[size_t(perdedora)], alterada) << reg + i;
            // The save reported done stands whole; nothing of the refused one was written.
            EXPECT_EQ(visita(reg + i).value(QStringLiteral("hp_hora")).toString(), hora(ganhadora)) << reg + i;
            EXPECT_EQ(linhafat(reg + i).value(QStringLiteral("mex_guia")).toString(),
                      guia(operacao[size_t(ganhadora)], ganhadora))
                << reg + i;
            EXPECT_EQ(linhafat(reg + i).value(QStringLiteral("mex_hora")).toString(), hora(ganhadora)) << reg + i;
        }
    }
}
