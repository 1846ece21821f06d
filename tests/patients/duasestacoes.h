#pragma once
// Two workstations on one Firebird server, each a process of this program, editing one row at the same
// time: every edit loads the row, changes it as a user would and saves apart. The first workstation is
// the test's own process; it starts the second (this program again, one "...Child" test) in a working
// folder of its own beside the first one's, and both start their edits together once both are ready.
// Edits that load then save the same row call juntas() between the two, so that every save of one
// workstation meets one of the other's, on any machine.
#include "foundation/regras/configqcf.h"
#include "foundation/regras/dmbase.h"
#include "support/barreira.h"
#include "support/databases.h"
#include "support/servers.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <cstdio>
#include <functional>
#include <memory>

namespace duasestacoes {

// What a workstation's edits were told.
struct Edicoes {
    int salvas = 0;
    int recusadas = 0;   // refused with the "changed by another user" message
    QStringList outras;  // anything else: what was shown
    void conta(const QStringList& mensagens, const QString& alterada)
    {
        if (mensagens.isEmpty())
            ++salvas;
        else if (mensagens == QStringList{alterada})
            ++recusadas;
        else
            outras << mensagens.join(QLatin1Char('|'));
    }
};

// The variable that tells the second workstation its part (empty: not started by a test).
inline const char* const kParte = "CLINICA_DUAS_ESTACOES";
// The folder where the two workstations meet.
inline const char* const kEncontro = "CLINICA_DUAS_ESTACOES_ENCONTRO";

// This process's side of the meetings, while the two workstations edit.
inline std::unique_ptr<testing_support::Barreira>& encontro()
{
    static std::unique_ptr<testing_support::Barreira> b;
    return b;
}

// Waits until the other workstation has come here too, and both go on at once. Out of a two-workstation
// run, goes on.
inline void juntas()
{
    if (encontro() && !encontro()->espera())
        ADD_FAILURE() << "the other workstation did not come to edit at the same time";
}

// This process as part `parte` of the meetings in `pasta`, until it ends its edits.
class Participa {
public:
    Participa(const QString& pasta, int parte)
    {
        encontro() = std::make_unique<testing_support::Barreira>(pasta, 2, parte);
    }
    ~Participa()
    {
        encontro()->sai();
        encontro().reset();
    }
    Participa(const Participa&) = delete;
    Participa& operator=(const Participa&) = delete;
};

// The second workstation's side: the databases of the working folder, then `edita` once both are ready.
inline void outra(const std::function<void()>& prepara, const std::function<Edicoes()>& edita)
{
    TDM::cria(QDir::currentPath());
    prepara();
    std::printf("PRONTA\n");
    std::fflush(stdout);
    Edicoes r;
    {
        Participa aqui(qEnvironmentVariable(kEncontro), 1);
        juntas();
        r = edita();
    }
    std::printf("SALVAS %d RECUSADAS %d\n", r.salvas, r.recusadas);
    for (const QString& o : r.outras)
        std::printf("OUTRA %s\n", o.toUtf8().constData());
    std::fflush(stdout);
    TDM::destroi();
}

// The first workstation: its databases on `servidor`, reached through config.qcf in `ws`.
inline void entra(const testing_support::FirebirdServer& servidor, testing_support::TestWorkspace& ws)
{
    ws.writeConfig(servidor.prefixFor(ws.prefix()), codificasenha(servidor.password(), tabelasenha()));
    TDM::cria(ws.dir());
}

struct Resultado {
    Edicoes aqui, ali;
    QString saida;  // the second workstation's output
};

// Starts the second workstation (`filtro` names its test, `parte` its part) and, once both are ready,
// runs `edita` here while it runs its own.
inline Resultado roda(const QString& pasta, const QString& filtro, const QString& parte,
                      const std::function<Edicoes()>& edita)
{
    Resultado r;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kParte), parte);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString ponto = QDir(pasta).filePath(QStringLiteral("encontro"));
    QDir(ponto).removeRecursively();
    QDir().mkpath(ponto);
    env.insert(QString::fromLatin1(kEncontro), ponto);
    p.setProcessEnvironment(env);
    // A workstation of its own has a working folder of its own (the editors keep their backup copies
    // there): the second one gets the first one's settings in a folder beside them.
    const QString propria = QDir(pasta).filePath(QStringLiteral("estacao2"));
    QDir().mkpath(propria);
    for (const QString& nome : {QStringLiteral("config.qcf"), QStringLiteral("estacao.ini")}) {
        QFile::remove(QDir(propria).filePath(nome));
        QFile::copy(QDir(pasta).filePath(nome), QDir(propria).filePath(nome));
    }
    p.setWorkingDirectory(propria);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filtro});
    if (!p.waitForStarted()) {
        ADD_FAILURE() << "the second workstation did not start";
        return r;
    }
    QByteArray saida;
    while (!saida.contains("PRONTA") && p.waitForReadyRead(60000))
        saida += p.readAll();
    if (!saida.contains("PRONTA")) {
        ADD_FAILURE() << saida.constData();
        return r;
    }
    {
        Participa aqui(ponto, 0);
        juntas();
        r.aqui = edita();
    }
    if (!testing_support::ended(p, 300000))
        ADD_FAILURE() << "the second workstation did not end";
    saida += p.readAll();
    r.saida = QString::fromUtf8(saida);
    EXPECT_EQ(p.exitCode(), 0) << saida.constData();
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("SALVAS (\\d+) RECUSADAS (\\d+)")).match(r.saida);
    if (!m.hasMatch()) {
        ADD_FAILURE() << saida.constData();
        return r;
    }
    r.ali.salvas = m.captured(1).toInt();
    r.ali.recusadas = m.captured(2).toInt();
    const QRegularExpression linha(QStringLiteral("^OUTRA (.*)$"), QRegularExpression::MultilineOption);
    for (auto it = linha.globalMatch(r.saida); it.hasNext();)
        r.ali.outras << it.next().captured(1);
    return r;
}

// What every such test requires: each edit was saved or refused, and each save told as saved counts.
inline void confere(const Resultado& r, int edicoes, int contagem)
{
    EXPECT_TRUE(r.aqui.outras.isEmpty()) << r.aqui.outras.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(r.ali.outras.isEmpty()) << r.ali.outras.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(r.aqui.salvas + r.aqui.recusadas, edicoes);
    EXPECT_EQ(r.ali.salvas + r.ali.recusadas, edicoes) << r.saida.toStdString();
    // No save told as saved was overwritten by the other workstation's.
    EXPECT_EQ(contagem, r.aqui.salvas + r.ali.salvas);
    EXPECT_GT(r.aqui.recusadas + r.ali.recusadas, 0) << "the two workstations never edited at the same time";
}

}  // namespace duasestacoes
