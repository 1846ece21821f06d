// Reception desks on one Firebird server admit patients into the same beds at once, each a copy of
// the program in a process of its own running the admission's own save: every stay gets a number of
// its own, every bed at most one stay, and every save told as done is stored.
#include "inpatients/regras/ocupacaoleito.h"
#include "platform/text/dates.h"
#include "servidor.h"
#include "support/race.h"

#include <QProcess>
#include <QSet>
#include <QThread>
#include <cstdio>
#include <iostream>
#include <memory>

using namespace internacao_teste;

namespace {

constexpr int kLeitos = 40;

QStringList leitos()
{
    QStringList l;
    for (int i = 1; i <= kLeitos; ++i)
        l << QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0'));
    return l;
}

Internacao admissao(const QString& leito, int estacao)
{
    Internacao i;
    i.pc_nome = QStringLiteral("PACIENTE DA RECEPCAO %1 LEITO %2").arg(estacao).arg(leito);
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
    i.pc_proced = QStringLiteral("0004");
    return i;
}

// One line a desk prints per save: "OK|FALHA bed stay start end message".
struct Relato {
    int estacao = 0;
    bool gravado = false;
    QString leito, pront, mensagem;
    qint64 inicio = 0, fim = 0;
};

}  // namespace

// A reception desk: started by the test below with the folder of its config.qcf, it admits a new
// patient into each bed once the test says go.
TEST(AdmissoesCorridaChild, Recepcao)
{
    const QString pasta = qEnvironmentVariable("CLINICA_CORRIDA_PASTA");
    if (pasta.isEmpty())
        GTEST_SKIP() << "run by DuasEstacoesServidor.RacingDesksNeverShareABedOrAStay";
    const int estacao = qEnvironmentVariableIntValue("CLINICA_CORRIDA_ESTACAO");
    TDM::cria(pasta, [] { return std::optional<QString>(QStringLiteral("1")); });
    entracomorecepcao();
    std::printf("PRONTO\n");
    std::fflush(stdout);
    // Every desk starts at the moment the test names, so that their saves meet on each bed.
    std::string vai;
    std::getline(std::cin, vai);
    const qint64 partida = QByteArray::fromStdString(vai).trimmed().toLongLong();
    while (QDateTime::currentMSecsSinceEpoch() < partida)
        QThread::msleep(1);
    for (const QString& leito : leitos()) {
        const qint64 inicio = QDateTime::currentMSecsSinceEpoch();
        const ResultadoInternacao r = gravainternacao(admissao(leito, estacao));
        const qint64 fim = QDateTime::currentMSecsSinceEpoch();
        std::printf("%s %s %s %lld %lld %s\n", r.mensagem.isEmpty() ? "OK" : "FALHA", qPrintable(leito),
                    qPrintable(r.pc_pront), static_cast<long long>(inicio), static_cast<long long>(fim),
                    r.mensagem.toUtf8().constData());
    }
    std::fflush(stdout);
    TDM::destroi();
}

TEST_F(DuasEstacoesServidor, RacingDesksNeverShareABedOrAStay)
{
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    constexpr int kEstacoes = 4;
    for (const QString& l : leitos())
        executa(QStringLiteral("insert into cdacomd (lt_codigo, lt_nome, LT_STATUS, lt_numero, lt_leito, lt_ccusto, "
                               "lt_unidade, lt_ordem, lt_ativo, lt_estado, lt_pront) values (:c, :n, 'E', :nr, '01', "
                               "'03', '1', 90, '', '', '')"),
                {{QStringLiteral("c"), l},
                 {QStringLiteral("n"), QStringLiteral("CORREDOR ") + l},
                 {QStringLiteral("nr"), l.right(2)}});
    const int estadas = conta(QStringLiteral("cdprt")), pacientes = conta(QStringLiteral("cdpac"));

    std::vector<std::unique_ptr<QProcess>> recepcoes;
    for (int e = 0; e < kEstacoes; ++e) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CLINICA_CORRIDA_PASTA"), ws.dir());
        env.insert(QStringLiteral("CLINICA_CORRIDA_ESTACAO"), QString::number(e));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(ws.dir());
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=AdmissoesCorridaChild.Recepcao")});
        ASSERT_TRUE(p->waitForStarted());
        recepcoes.push_back(std::move(p));
    }
    QList<QByteArray> saidas(kEstacoes);
    for (int e = 0; e < kEstacoes; ++e) {
        while (!saidas[e].contains("PRONTO\n") && recepcoes[e]->waitForReadyRead(60000))
            saidas[e] += recepcoes[e]->readAllStandardOutput();
        ASSERT_TRUE(saidas[e].contains("PRONTO\n")) << saidas[e].constData();
    }
    const QByteArray partida = QByteArray::number(QDateTime::currentMSecsSinceEpoch() + 500) + '\n';
    for (auto& p : recepcoes) {
        p->write(partida);
        ASSERT_TRUE(p->waitForBytesWritten());
    }
    QList<Relato> relatos;
    for (int e = 0; e < kEstacoes; ++e) {
        ASSERT_TRUE(testing_support::ended(*recepcoes[e], 120000));
        saidas[e] += recepcoes[e]->readAllStandardOutput();
        EXPECT_EQ(recepcoes[e]->exitCode(), 0) << saidas[e].constData();
        for (const QByteArray& linha : saidas[e].split('\n')) {
            const QStringList c = QString::fromUtf8(linha).split(QLatin1Char(' '));
            if (c.size() < 5 || (c[0] != QLatin1String("OK") && c[0] != QLatin1String("FALHA")))
                continue;
            relatos << Relato{e,
                              c[0] == QLatin1String("OK"),
                              c[1],
                              c[2],
                              c.mid(5).join(QLatin1Char(' ')),
                              c[3].toLongLong(),
                              c[4].toLongLong()};
        }
    }
    ASSERT_EQ(relatos.size(), kEstacoes * kLeitos);

    // The saves of different desks really ran at once.
    QList<testing_support::RaceSave> vezes;
    for (const Relato& r : relatos)
        vezes << testing_support::RaceSave{r.estacao, r.inicio, r.fim};
    EXPECT_TRUE(testing_support::overlapped(vezes));

    // A bed seen taken before the save draws its numbers refuses it with none drawn.
    QSet<QString> prontuarios;
    int sorteados = 0;
    int gravados = 0;
    for (const Relato& r : relatos) {
        if (!r.pront.isEmpty()) {
            prontuarios << r.pront;
            ++sorteados;
        }
        EXPECT_TRUE(!r.gravado || !r.pront.isEmpty());
        const int guardadas = valor(QStringLiteral("select count(*) from cdprt where pc_pront = :p and pc_acomod = :l"),
                                    {{QStringLiteral("p"), r.pront}, {QStringLiteral("l"), r.leito}})
                                  .toInt();
        if (r.gravado) {
            ++gravados;
            EXPECT_EQ(guardadas, 1) << "told as saved, not stored: " << r.pront.toStdString();
            EXPECT_EQ(valor(QStringLiteral("select lt_pront from cdacomd where lt_codigo = :l"),
                            {{QStringLiteral("l"), r.leito}})
                          .toString(),
                      r.pront);
        } else {
            EXPECT_FALSE(r.mensagem.isEmpty());
            EXPECT_EQ(guardadas, 0) << "told as failed, yet stored: " << r.pront.toStdString();
        }
    }
    EXPECT_EQ(prontuarios.size(), sorteados) << "a stay number drawn twice";
    // Each bed went to exactly one desk; nothing of the refused saves stayed behind.
    EXPECT_EQ(gravados, kLeitos);
    for (const QString& l : leitos())
        EXPECT_EQ(valor(QStringLiteral("select count(*) from cdprt where pc_acomod = :l"), {{QStringLiteral("l"), l}})
                      .toInt(),
                  1)
            << l.toStdString();
    EXPECT_EQ(conta(QStringLiteral("cdprt")), estadas + gravados);
    EXPECT_EQ(conta(QStringLiteral("cdpac")), pacientes + gravados);
}
