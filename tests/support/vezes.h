#pragma once
// Workstations in processes of their own that each load a row, then save over it one at a time in an
// order the parent sets, round after round: what a user sees when another workstation saved the same
// row while their window was open. The parent starts its own program again (a "...Child" suite) once
// per workstation; files in a shared folder say when each has loaded, whose turn it is to save and
// what its save answered.
#include "support/servers.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace testing_support {

inline const char* const kVezPasta = "CLINICA_VEZ_PASTA";
inline const char* const kVezEstacao = "CLINICA_VEZ_ESTACAO";
inline const char* const kVezRodadas = "CLINICA_VEZ_RODADAS";

inline QString vezArquivo(const QString& pasta, const char* nome, int rodada, int estacao = -1)
{
    QString n = QString::fromLatin1(nome) + QLatin1Char('-') + QString::number(rodada);
    if (estacao >= 0)
        n += QLatin1Char('-') + QString::number(estacao);
    return QDir(pasta).filePath(n);
}

// Waits until `arquivo` exists; false when `limiteMs` passed first (a workstation that died).
inline bool vezEspera(const QString& arquivo, int limiteMs = 300000, QProcess* processo = nullptr)
{
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(arquivo)) {
        if (t.elapsed() > limiteMs)
            return false;
        if (processo && processo->state() == QProcess::NotRunning && !QFile::exists(arquivo))
            return false;
        QThread::msleep(2);
    }
    return true;
}

inline void vezEscreve(const QString& arquivo, const QByteArray& conteudo = QByteArray())
{
    // Written aside and renamed, so a reader never sees it half written.
    QFile f(arquivo + QStringLiteral(".tmp"));
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size())
        throw std::runtime_error("cannot write " + arquivo.toStdString());
    f.close();
    if (!QFile::rename(arquivo + QStringLiteral(".tmp"), arquivo))
        throw std::runtime_error("cannot rename " + arquivo.toStdString());
}

// The workstation's side.
class VezEstacao {
public:
    VezEstacao()
        : m_pasta(qEnvironmentVariable(kVezPasta)),
          m_estacao(qEnvironmentVariableIntValue(kVezEstacao)),
          m_rodadas(qEnvironmentVariableIntValue(kVezRodadas))
    {
    }
    // False when this process was not started as a workstation (the suite then skips).
    bool valida() const { return !m_pasta.isEmpty(); }
    QString pasta() const { return m_pasta; }
    int estacao() const { return m_estacao; }
    int rodadas() const { return m_rodadas; }
    // Says the round's row is loaded, then waits for this workstation's turn to save.
    bool carregou(int rodada)
    {
        vezEscreve(vezArquivo(m_pasta, "carregou", rodada, m_estacao));
        return vezEspera(vezArquivo(m_pasta, "vez", rodada, m_estacao));
    }
    // What the save answered ("ok" or its message).
    void salvou(int rodada, const QString& resposta)
    {
        vezEscreve(vezArquivo(m_pasta, "salvou", rodada, m_estacao), resposta.toUtf8());
    }

private:
    QString m_pasta;
    int m_estacao = 0;
    int m_rodadas = 0;
};

// The parent's side: starts `estacoes` workstations (`programa` with `argumentos`), and in each of
// `rodadas` rounds waits until all have loaded, then lets them save one after the other in
// `ordem(rodada)`, each waited for, and calls `depois(rodada, respostas)` with each workstation's
// answer. Returns the failures (a workstation that died or did not answer).
inline QStringList vezRoda(const QString& pasta, const QString& programa, const QStringList& argumentos, int estacoes,
                           int rodadas, const std::function<QList<int>(int)>& ordem,
                           const std::function<void(int, const QStringList&)>& depois)
{
    QStringList falhas;
    std::vector<std::unique_ptr<QProcess>> processos;
    for (int n = 0; n < estacoes; ++n) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kVezPasta), pasta);
        env.insert(QString::fromLatin1(kVezEstacao), QString::number(n));
        env.insert(QString::fromLatin1(kVezRodadas), QString::number(rodadas));
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(pasta);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(programa, argumentos);
        processos.push_back(std::move(p));
    }
    bool viva = true;
    for (int r = 0; r < rodadas && viva; ++r) {
        for (int n = 0; n < estacoes && viva; ++n)
            if (!vezEspera(vezArquivo(pasta, "carregou", r, n), 300000, processos[size_t(n)].get())) {
                falhas << QStringLiteral("workstation %1 did not load round %2").arg(n).arg(r);
                viva = false;
            }
        QStringList respostas;
        for (int n = 0; n < estacoes; ++n)
            respostas << QString();
        for (int n : ordem(r)) {
            if (!viva)
                break;
            vezEscreve(vezArquivo(pasta, "vez", r, n));
            const QString salvou = vezArquivo(pasta, "salvou", r, n);
            if (!vezEspera(salvou, 300000, processos[size_t(n)].get())) {
                falhas << QStringLiteral("workstation %1 did not save round %2").arg(n).arg(r);
                viva = false;
                break;
            }
            QFile f(salvou);
            if (f.open(QIODevice::ReadOnly))
                respostas[n] = QString::fromUtf8(f.readAll());
        }
        if (viva)
            depois(r, respostas);
    }
    for (int n = 0; n < estacoes; ++n) {
        QProcess& p = *processos[size_t(n)];
        if (!viva)
            p.kill();
        if (!testing_support::ended(p, 300000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            falhas << QStringLiteral("workstation %1 did not end well: ").arg(n) + QString::fromUtf8(p.readAll());
    }
    return falhas;
}

}  // namespace testing_support
