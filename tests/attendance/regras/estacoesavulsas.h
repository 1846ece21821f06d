#pragma once
// Walk-in desks of several workstations registering at once on one Firebird server, each workstation a
// process of its own that runs the desk's save. The parent starts them (its own program again, with
// the arguments it names), lets them all start saving together, and reads what each was told.
#include "attendance/regras/consultaavulsa.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "support/servers.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QStringList>
#include <QTextStream>
#include <QThread>
#include <memory>
#include <vector>

namespace estacoesavulsas {

// How a workstation's process learns its part.
inline const char* const kPasta = "CLINICA_ESTACAO_PASTA";
inline const char* const kNumero = "CLINICA_ESTACAO";
inline const char* const kGravacoes = "CLINICA_ESTACAO_GRAVACOES";
// The insurer whose guide counter every workstation draws from.
inline const QString kConvenio = QStringLiteral("02");

inline QString arquivo(const QString& pasta, const QString& nome, int estacao = -1)
{
    return QDir(pasta).filePath(estacao < 0 ? nome : nome + QString::number(estacao));
}

// The workstation's side of the start: its results file opened into `saida` and `linhas`, "ready" said,
// and the parent's go awaited.
inline void esperavai(const QString& pasta, int numero, QFile& saida, QTextStream& linhas)
{
    saida.setFileName(arquivo(pasta, QStringLiteral("estacao"), numero));
    if (!saida.open(QIODevice::WriteOnly | QIODevice::Text))
        throw std::runtime_error("cannot write the workstation's results");
    linhas.setDevice(&saida);
    QFile(arquivo(pasta, QStringLiteral("pronta"), numero)).open(QIODevice::WriteOnly);
    QElapsedTimer espera;
    espera.start();
    while (!QFile::exists(arquivo(pasta, QStringLiteral("vai"))) && espera.elapsed() < 300000)
        QThread::msleep(2);
}

// The workstation's side, on the databases of config.qcf in `pasta`: physician 0001 logged in, it
// waits until the parent says go, then registers `gravacoes` walk-ins one after the other as the desk
// does (the insurer exit proposes the counter's next number, the save draws it), taking in turn four
// demo patients (so that two workstations often save for one patient at once), one urgency in five.
// Writes a line per save: "ok register guide TISS-register account" ("-" for none) or "falha text".
inline void estacao(const QString& pasta, int numero, int gravacoes)
{
    const QStringList pacientes{QStringLiteral("000001"), QStringLiteral("000002"), QStringLiteral("000004"),
                                QStringLiteral("000007")};
    TDM::cria(pasta);
    Sessao& s = sessao();
    s = Sessao();
    s.uscodigo = QStringLiteral("MED");
    s.usresp = QStringLiteral("0001");
    s.prm03 = QStringLiteral("1010CONSULTA");
    const QDate hoje = DM().dataservidor().date();
    QFile saida;
    QTextStream linhas;
    esperavai(pasta, numero, saida, linhas);
    const QSqlDatabase bd = DM().bdqhm();
    for (int i = 0; i < gravacoes; ++i) {
        ConsultaAvulsa c;
        c.pc_mat = pacientes.at((numero + i) % pacientes.size());
        c.pc_nome = db::scalar(bd, QStringLiteral("select pc_nome from cdpac where pc_mat = :m"),
                               {{QStringLiteral("m"), c.pc_mat}})
                        .toString();
        c.data = hoje.toString(QStringLiteral("dd/MM/yyyy"));
        c.hora = QStringLiteral("10:00");
        c.tipo = i % 5 == 0 ? QStringLiteral("U") : QStringLiteral("C");
        c.conv = kConvenio;
        c.setor = QStringLiteral("002");
        c.ccusto = QStringLiteral("01");
        c.medico = QStringLiteral("0001");
        c.validade = QStringLiteral("  /  /    ");
        c.numero = QString::number(db::scalar(bd, QStringLiteral("select cv_seqr from cdconv where cv_codigo = :cv"),
                                              {{QStringLiteral("cv"), kConvenio}})
                                       .toLongLong() +
                                   1);
        c.guia = c.numero;
        c.regtiss = c.numero;
        c.preco = 150;
        if (const auto f = verificaconsulta(c, hoje)) {
            linhas << "falha " << f->mensagem << '\n';
            continue;
        }
        try {
            gravaconsulta(c, hoje);
            linhas << "ok " << c.registro << ' ' << c.guia << ' ' << c.regtiss << ' '
                   << (c.conta.isEmpty() ? QStringLiteral("-") : c.conta) << '\n';
        } catch (const db::DbError& e) {
            linhas << "falha " << e.text().simplified() << '\n';
        }
    }
    linhas.flush();
    TDM::destroi();
}

// What the workstations were told.
struct Resultado {
    int gravadas = 0;
    QStringList falhas;  // the failures, and a workstation that did not end well
    QHash<QString, QString> guiaporregistro;
    QSet<QString> guias;
    QStringList contas;   // of the urgencies
    double segundos = 0;  // from go until the last workstation ended
};

// Starts `estacoes` workstations (the program `programa` with `argumentos`, each told `pasta`, its
// number and `gravacoes` through the environment), says go once all are ready, waits for them all.
inline Resultado roda(const QString& pasta, const QString& programa, const QStringList& argumentos, int estacoes,
                      int gravacoes)
{
    Resultado r;
    std::vector<std::unique_ptr<QProcess>> processos;
    for (int n = 0; n < estacoes; ++n) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kPasta), pasta);
        env.insert(QString::fromLatin1(kNumero), QString::number(n));
        env.insert(QString::fromLatin1(kGravacoes), QString::number(gravacoes));
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(pasta);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(programa, argumentos);
        processos.push_back(std::move(p));
    }
    QElapsedTimer t;
    t.start();
    auto prontas = [&] {
        for (int n = 0; n < estacoes; ++n)
            if (!QFile::exists(arquivo(pasta, QStringLiteral("pronta"), n)))
                return false;
        return true;
    };
    while (!prontas() && t.elapsed() < 60000)
        QThread::msleep(10);
    QFile(arquivo(pasta, QStringLiteral("vai"))).open(QIODevice::WriteOnly);
    t.restart();
    for (int n = 0; n < estacoes; ++n) {
        QProcess& p = *processos[size_t(n)];
        if (!testing_support::ended(p, 600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            r.falhas << QStringLiteral("workstation %1 did not end well: ").arg(n) + QString::fromUtf8(p.readAll());
    }
    r.segundos = t.nsecsElapsed() / 1e9;
    for (int n = 0; n < estacoes; ++n) {
        QFile f(arquivo(pasta, QStringLiteral("estacao"), n));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        while (!f.atEnd()) {
            const QString l = QString::fromUtf8(f.readLine()).trimmed();
            const QStringList c = l.split(QLatin1Char(' '));
            if (c.value(0) != QLatin1String("ok") || c.size() != 5) {
                r.falhas << l;
                continue;
            }
            ++r.gravadas;
            r.guiaporregistro.insert(c.at(1), c.at(2));
            r.guias << c.at(2);
            if (c.at(3) != c.at(2))
                r.falhas << QStringLiteral("TISS register apart from the guide: ") + l;
            if (c.at(4) != QLatin1String("-"))
                r.contas << c.at(4);
        }
    }
    return r;
}

}  // namespace estacoesavulsas
