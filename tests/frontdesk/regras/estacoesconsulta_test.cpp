// Two reception workstations on one Firebird server, each a process of its own: both load the same
// visits of the day (as the desk lists them, and the billable line as its windows read it), then the
// first saves each visit and the second saves it after the first did. The second's save rests on what
// it loaded, which the first changed: it is refused and writes nothing, whatever the two saves are.
#include "attendance/regras/estacoesavulsas.h"
#include "foundation/regras/configqcf.h"
#include "frontdesk/comum.h"
#include "frontdesk/regras/acoes.h"
#include "frontdesk/regras/agenda.h"
#include "frontdesk/regras/confirmacao.h"
#include "frontdesk/regras/recebimentocaixa.h"
#include "frontdesk/regras/remarcacao.h"
#include "platform/text/dates.h"
#include "servidor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

using namespace recepcao_teste;

namespace {

// How a workstation's process learns its part, besides estacoesavulsas' folder and number.
const char* const kSinais = "CLINICA_ESTACAO_SINAIS";
const char* const kOperacao = "CLINICA_ESTACAO_OPERACAO";
const char* const kPrimeira = "CLINICA_ESTACAO_PRIMEIRA";
const char* const kDia = "CLINICA_ESTACAO_DIA";
constexpr int kRodadas = 10;

QString hora(int estacao) { return estacao == 0 ? QStringLiteral("11:10") : QStringLiteral("12:20"); }

// One save of a workstation on a visit it loaded before any save: "ok", or the refusal's message.
QString salva(const QSqlDatabase& bd, const QString& operacao, int estacao, const QVariantMap& visita,
              const db::ComoLida& linha, const std::optional<caixa::Item>& item, const QDate& dia)
{
    const agenda::LinhaAgenda l = agenda::linhade(visita);
    try {
        if (operacao == QLatin1String("confirma")) {
            Confirmacao c;
            c.registro = QString::number(l.registro);
            c.codigo = l.mat;
            c.nome = visita.value(QStringLiteral("pc_nome")).toString();
            c.data = text::dateText(l.data);
            c.hora = hora(estacao);
            c.tipo = QStringLiteral("C");
            c.conv = QStringLiteral("02");
            c.setor = QStringLiteral("001");
            c.guia = QStringLiteral("GUIA%1").arg(estacao);
            c.medicovisita = l.medico;
            c.preco = 150 + 20 * estacao;
            c.visita = agenda::visitacomolida(visita);
            c.linha = linha;
            gravaconfirmacao(bd, c, QStringLiteral("0001"), QStringLiteral("E%1").arg(estacao));
        } else if (operacao == QLatin1String("remarca") || operacao == QLatin1String("cancela")) {
            Remarcacao r;
            r.registro = l.registro;
            r.codigo = l.mat;
            r.nome = visita.value(QStringLiteral("pc_nome")).toString();
            r.data = l.data;
            r.hora = l.hora;
            r.cdconv = l.conv;
            r.cdmedico = l.medico;
            r.cr = l.cr;
            r.medicoconsulta = visita.value(QStringLiteral("rp_nome")).toString();
            r.novadata = text::dateText(dia.addDays(7));
            r.novahora = hora(estacao);
            r.novomedico = l.medico;
            r.novoconv = l.conv;
            r.crnovo = l.cr;
            r.novaguia = QStringLiteral("REM%1").arg(estacao);
            r.visita = agenda::visitacomolida(visita);
            r.linha = linha;
            if (operacao == QLatin1String("remarca"))
                gravaremarcacao(bd, r, precoremarcacao(bd, r, QStringLiteral("0001")), QStringLiteral("0001"),
                                QStringLiteral("E%1").arg(estacao));
            else
                cancelaconsulta(bd, r, QStringLiteral("0001"), QStringLiteral("E%1").arg(estacao));
        } else {
            if (!item)
                return QStringLiteral("nothing loaded");
            caixa::Recebimento r;
            r.caixa = QStringLiteral("000001");
            r.tpmov = QStringLiteral("001");
            r.tpdoc = QStringLiteral("1");
            r.data = DM().dataservidor().date();
            r.hora = QTime(10, 15);
            r.item = *item;
            r.hist = item->hist;
            r.valor = item->total;
            caixa::gravarecebimento(bd, r, QStringLiteral("REC"), QStringLiteral("N"), DM().dataservidor().date(),
                                    QDate::currentDate());
        }
    } catch (const agenda::Recusa& x) {
        return x.mensagem;
    } catch (const db::LinhaAlterada& x) {
        return x.text();
    } catch (const caixa::Recusa& x) {
        return x.mensagem();
    } catch (const db::DbError& x) {
        return QStringLiteral("failed: ") + x.text();
    } catch (const std::exception& x) {
        return QStringLiteral("failed: ") + QString::fromUtf8(x.what());
    }
    return QStringLiteral("ok");
}

// The workstation's side: loads every visit first, says ready, and after the go saves them in turn,
// each only once the workstation before it has saved that visit. One line per visit: "register result".
void estacao(const QString& pasta, const QString& sinais, int numero)
{
    TDM::cria(pasta);
    entracomorecepcao();
    const QString operacao = qEnvironmentVariable(kOperacao);
    const int primeira = qEnvironmentVariableIntValue(kPrimeira);
    const QDate dia = QDate::fromString(qEnvironmentVariable(kDia), Qt::ISODate);
    const QSqlDatabase bd = DM().bdqhm();
    // What the desk listed and what its windows read, before anyone saves.
    const QList<QVariantMap> lista =
        agenda::visitasdodia(QStringLiteral("0001"), dia, QString(), DM().dataservidor().date());
    QMap<int, QVariantMap> visitas;
    for (const QVariantMap& v : lista)
        visitas.insert(v.value(QStringLiteral("hp_registro")).toInt(), v);
    QMap<int, db::ComoLida> linhas;
    QMap<int, std::optional<caixa::Item>> itens;
    for (int i = 0; i < kRodadas; ++i) {
        linhas.insert(primeira + i, agenda::linhacomolida(bd, primeira + i, QStringLiteral("0001")));
        if (operacao == QLatin1String("caixa"))
            itens.insert(
                primeira + i,
                caixa::carrega(bd, caixa::Tipo::Consulta, QString::number(primeira + i), QStringLiteral("N")).item);
    }
    QFile saida;
    QTextStream linhasaida;
    estacoesavulsas::esperavai(sinais, numero, saida, linhasaida);
    for (int i = 0; i < kRodadas; ++i) {
        const int reg = primeira + i;
        if (numero > 0) {
            const QString antes = estacoesavulsas::arquivo(sinais, QStringLiteral("feito%1_").arg(numero - 1), reg);
            QElapsedTimer espera;
            espera.start();
            while (!QFile::exists(antes) && espera.elapsed() < 120000)
                QThread::msleep(2);
        }
        linhasaida << reg << ' '
                   << salva(bd, operacao, numero, visitas.value(reg), linhas.value(reg), itens.value(reg), dia) << '\n';
        linhasaida.flush();
        QFile(estacoesavulsas::arquivo(sinais, QStringLiteral("feito%1_").arg(numero), reg)).open(QIODevice::WriteOnly);
    }
    TDM::destroi();
}

class EstacoesConsulta : public ServidorRecepcao {
protected:
    // Runs the two workstations, the first doing `primeira`, the second `segunda`, on kRodadas visits
    // from register `reg`; returns what each workstation was told, by register.
    std::array<QMap<int, QString>, 2> roda(const char* primeira, const char* segunda, int reg)
    {
        QTemporaryDir sinais;
        std::array<std::unique_ptr<QProcess>, 2> processos;
        for (int n = 0; n < 2; ++n) {
            auto& p = processos[size_t(n)];
            p = std::make_unique<QProcess>();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QString::fromLatin1(estacoesavulsas::kPasta), ws.dir());
            env.insert(QString::fromLatin1(estacoesavulsas::kNumero), QString::number(n));
            env.insert(QString::fromLatin1(kSinais), sinais.path());
            env.insert(QString::fromLatin1(kOperacao), QString::fromLatin1(n == 0 ? primeira : segunda));
            env.insert(QString::fromLatin1(kPrimeira), QString::number(reg));
            env.insert(QString::fromLatin1(kDia), dia.toString(Qt::ISODate));
            p->setProcessEnvironment(env);
            p->setWorkingDirectory(ws.dir());
            p->setProcessChannelMode(QProcess::MergedChannels);
            p->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_filter=ConsultaEstacaoChild.*")});
        }
        QElapsedTimer t;
        t.start();
        auto prontas = [&] {
            for (int n = 0; n < 2; ++n)
                if (!QFile::exists(estacoesavulsas::arquivo(sinais.path(), QStringLiteral("pronta"), n)))
                    return false;
            return true;
        };
        while (!prontas() && t.elapsed() < 120000)
            QThread::msleep(10);
        QFile(estacoesavulsas::arquivo(sinais.path(), QStringLiteral("vai"))).open(QIODevice::WriteOnly);
        std::array<QMap<int, QString>, 2> r;
        for (int n = 0; n < 2; ++n) {
            QProcess& p = *processos[size_t(n)];
            EXPECT_TRUE(testing_support::ended(p, 600000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
                << "workstation " << n << ": " << p.readAll().toStdString();
            QFile f(estacoesavulsas::arquivo(sinais.path(), QStringLiteral("estacao"), n));
            if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
                continue;
            while (!f.atEnd()) {
                const QString l = QString::fromUtf8(f.readLine()).trimmed();
                r[size_t(n)].insert(l.section(QLatin1Char(' '), 0, 0).toInt(), l.section(QLatin1Char(' '), 1));
            }
        }
        return r;
    }
};

}  // namespace

// One workstation of the tests below, in a process of its own.
TEST(ConsultaEstacaoChild, SavesVisitsAsLoaded)
{
    const QString pasta = qEnvironmentVariable(estacoesavulsas::kPasta);
    if (pasta.isEmpty() || qEnvironmentVariable(kSinais).isEmpty())
        GTEST_SKIP() << "a workstation of EstacoesConsulta";
    estacao(pasta, qEnvironmentVariable(kSinais), qEnvironmentVariableIntValue(estacoesavulsas::kNumero));
}

TEST_F(EstacoesConsulta, WhatAnotherWorkstationSavedSinceTheLoadIsNeverUndone)
{
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    const QString alterada = QString::fromUtf8(agenda::MSG_CONSULTA_ALTERADA);
    const struct {
        const char* primeira;
        const char* segunda;
        const char* cr;  // the kind of the visits
        // What the first workstation's save left, which must stay.
        std::function<void(int)> confere;
    } casos[] = {
        // Two desks confirm one booked visit: the first's guide, time and price stay.
        {"confirma", "confirma", "A",
         [](int reg) {
             EXPECT_EQ(visita(reg).value(QStringLiteral("hp_hora")).toString(), QStringLiteral("11:10")) << reg;
             EXPECT_EQ(linhafat(reg).value(QStringLiteral("mex_guia")).toString(), QStringLiteral("GUIA0")) << reg;
             EXPECT_EQ(linhafat(reg).value(QStringLiteral("mex_valor")).toDouble(), 150.0) << reg;
         }},
        // A reschedule loaded before another desk confirmed: the confirmation stays, on its day.
        {"confirma", "remarca", "A",
         [this](int reg) {
             EXPECT_EQ(visita(reg).value(QStringLiteral("hp_cr")).toString(), QStringLiteral("C")) << reg;
             EXPECT_EQ(visita(reg).value(QStringLiteral("hp_data")).toDate(), dia) << reg;
             EXPECT_EQ(linhafat(reg).value(QStringLiteral("mex_guia")).toString(), QStringLiteral("GUIA0")) << reg;
         }},
        // The other order: the reschedule's day and time stay.
        {"remarca", "confirma", "A",
         [this](int reg) {
             EXPECT_EQ(visita(reg).value(QStringLiteral("hp_cr")).toString(), QStringLiteral("A")) << reg;
             EXPECT_EQ(visita(reg).value(QStringLiteral("hp_data")).toDate(), dia.addDays(7)) << reg;
             EXPECT_EQ(visita(reg).value(QStringLiteral("hp_hora")).toString(), QStringLiteral("11:10")) << reg;
         }},
        // Received by the cashier while a reschedule window was open on it: it stays on its day.
        {"caixa", "remarca", "C",
         [this](int reg) {
             EXPECT_FALSE(linhafat(reg).value(QStringLiteral("mex_dtbaixa")).isNull()) << reg;
             EXPECT_EQ(visita(reg).value(QStringLiteral("hp_data")).toDate(), dia) << reg;
             EXPECT_EQ(linhafat(reg).value(QStringLiteral("mex_data")).toDate(), dia) << reg;
         }},
        // ... and is not cancelled either.
        {"caixa", "cancela", "C",
         [](int reg) {
             EXPECT_FALSE(visita(reg).isEmpty()) << reg;
             EXPECT_FALSE(linhafat(reg).isEmpty()) << reg;
         }},
    };
    int reg = 960000;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.primeira) + " then " + c.segunda);
        reg += 100;
        for (int i = 0; i < kRodadas; ++i) {
            NovaVisita v{reg + i, QStringLiteral("000003"), dia};
            v.cr = QString::fromLatin1(c.cr);
            v.hora = QStringLiteral("08:%1").arg(i, 2, 10, QLatin1Char('0'));
            inserevisita(v);
        }
        const auto r = roda(c.primeira, c.segunda, reg);
        for (int i = 0; i < kRodadas; ++i) {
            EXPECT_EQ(r[0].value(reg + i), QStringLiteral("ok")) << reg + i;
            EXPECT_EQ(r[1].value(reg + i), alterada) << reg + i;
            c.confere(reg + i);
        }
    }
}
