// The program as a process: it ends on a stop signal wherever it is, with its databases closed, and a
// second copy raises the first and ends without touching the databases. The real `clinica` runs on a
// copy of the demo databases, driven by a user loaded into it (roteiro/roteiro.cpp).
#include "area.h"
#include "foundation/regras/dmbase.h"
#include "support/databases.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

using namespace testing_support;

namespace {

// The real program on the databases of `ws`.
class Programa {
public:
    explicit Programa(const Area& ws)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Beside what the run preloads already (the shifted clock).
        env.insert(QStringLiteral("LD_PRELOAD"),
                   QStringLiteral(CLINICA_ROTEIRO) + QLatin1Char(':') + env.value(QStringLiteral("LD_PRELOAD")));
        env.insert(QStringLiteral("TMPDIR"), ws.temp());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_p.setProcessEnvironment(env);
        m_p.setWorkingDirectory(ws.dir());
        m_p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_p.start(QStringLiteral(CLINICA_PROGRAMA), {});
    }
    ~Programa()
    {
        if (m_p.state() != QProcess::NotRunning) {
            m_p.kill();
            m_p.waitForFinished(10000);
        }
    }

    // The first line not yet seen that begins with `inicio`; empty when none came in `ms`.
    QString espera(const QString& inicio, int ms = 60000)
    {
        QElapsedTimer t;
        t.start();
        for (;;) {
            while (m_p.canReadLine()) {
                const QString l = QString::fromUtf8(m_p.readLine()).trimmed();
                m_linhas << l;
                if (l.startsWith(inicio))
                    return l;
            }
            const qint64 resta = ms - t.elapsed();
            if (resta <= 0 || m_p.state() == QProcess::NotRunning)
                return QString();
            m_p.waitForReadyRead(int(resta));
        }
    }
    void manda(const QString& comando)
    {
        m_p.write(comando.toUtf8() + '\n');
        m_p.waitForBytesWritten(5000);
    }
    // Logs in as the administrator and waits for the main window.
    bool entra()
    {
        if (espera(QStringLiteral("janela frmabertura")).isEmpty())
            return false;
        manda(QStringLiteral("digita edusuario ADM"));
        manda(QStringLiteral("digita edsenha ADMIN"));
        manda(QStringLiteral("clica btentrar"));
        return !espera(QStringLiteral("janela frmprincipal")).isEmpty();
    }
    // Sends `sinal`; the exit code when the program ended by itself within a few seconds, else -1.
    int para(int sinal)
    {
        ::kill(pid_t(m_p.processId()), sinal);
        if (!m_p.waitForFinished(20000) || m_p.exitStatus() != QProcess::NormalExit)
            return -1;
        return m_p.exitCode();
    }
    QProcess& processo() { return m_p; }
    // Every line read so far.
    QString visto() const { return m_linhas.join(QLatin1String(" | ")); }

private:
    QProcess m_p;
    QStringList m_linhas;
};

// A new process's view: the databases attach and read.
void confereBancos(const TestWorkspace& ws, const std::function<void()>& alemDisso = {})
{
    TDM::cria(ws.dir());
    EXPECT_EQ(firstRow(DM().bdqhm(), QStringLiteral("select count(*) as n from cadusu where us_codigo = 'ADM'"))
                  .value(QStringLiteral("n"))
                  .toInt(),
              1);
    if (alemDisso)
        alemDisso();
    TDM::destroi();
}

}  // namespace

// SIGTERM at the login window; after logging in, SIGINT over a message box and SIGTERM over a window
// that refuses to close: each ends the program at once with 128 + the signal, its databases free.
TEST(Processo, EndsOnAStopSignalWhereverItIs)
{
    const struct {
        const char* nome;
        bool entra;
        const char* comando;  // opens a modal window
        const char* janela;   // the window then shown
        int sinal;
    } casos[] = {
        {"login window", false, nullptr, nullptr, SIGTERM},
        {"message box", true, "mensagem", "QMessageBox", SIGINT},
        {"window that refuses to close", true, "presa", "presa", SIGTERM},
        {"main window, hang-up", true, nullptr, nullptr, SIGHUP},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const Area ws;
        {
            Programa p(ws);
            if (c.entra)
                ASSERT_TRUE(p.entra()) << p.visto().toStdString();
            else
                ASSERT_FALSE(p.espera(QStringLiteral("janela frmabertura")).isEmpty()) << p.visto().toStdString();
            if (c.comando) {
                p.manda(QString::fromLatin1(c.comando));
                ASSERT_FALSE(p.espera(QStringLiteral("janela ") + QString::fromLatin1(c.janela)).isEmpty())
                    << p.visto().toStdString();
            }
            EXPECT_EQ(p.para(c.sinal), 128 + c.sinal) << p.visto().toStdString();
        }
        confereBancos(ws);
    }
}

// A stop while the phone book's save is held just before its commit leaves no entry; held just after
// it, the entry is there whole. Either way the program ends at once, its main thread still held.
TEST(Processo, ASaveUnderWayWhenStoppedIsStoredWholeOrNotAtAll)
{
    for (const char* momento : {"antes", "depois"}) {
        SCOPED_TRACE(momento);
        const Area ws;
        {
            Programa p(ws);
            ASSERT_TRUE(p.entra()) << p.visto().toStdString();
            p.manda(QStringLiteral("clica btagendatelefonica"));
            ASSERT_FALSE(p.espera(QStringLiteral("janela Frmconsultaagendatelefonica")).isEmpty())
                << p.visto().toStdString();
            p.manda(QStringLiteral("clica btcadastro"));
            ASSERT_FALSE(p.espera(QStringLiteral("janela frmagendatelefonica")).isEmpty()) << p.visto().toStdString();
            p.manda(QStringLiteral("digita ed_nome SINAL NO MEIO"));
            p.manda(QStringLiteral("digita ed_end RUA DA PARADA 15"));
            p.manda(QStringLiteral("digita ed_fone1 8633334444"));
            p.manda(QStringLiteral("segura %1 insert into cdagendatelef").arg(QLatin1String(momento)));
            p.manda(QStringLiteral("clica btgravar"));
            ASSERT_FALSE(p.espera(QStringLiteral("segurando")).isEmpty()) << p.visto().toStdString();
            EXPECT_EQ(p.para(SIGTERM), 128 + SIGTERM) << p.visto().toStdString();
        }
        confereBancos(ws, [&] {
            const QList<QVariantMap> linhas =
                db::rows(DM().bdqhm(), QStringLiteral("select agtl_end, agtl_fone from cdagendatelef where "
                                                      "agtl_nome = 'SINAL NO MEIO'"));
            if (QLatin1String(momento) == QLatin1String("antes")) {
                EXPECT_TRUE(linhas.isEmpty());
            } else {
                ASSERT_EQ(linhas.size(), 1);
                EXPECT_EQ(linhas[0].value(QStringLiteral("agtl_end")).toString(), QStringLiteral("RUA DA PARADA 15"));
                EXPECT_EQ(linhas[0].value(QStringLiteral("agtl_fone")).toString(), QStringLiteral("8633334444"));
            }
        });
    }
}

// A second copy started beside a running one raises it and ends, with no message and before it
// attaches the databases that the first copy's engine holds; the first goes on reading them.
TEST(Processo, ASecondCopyEndsAndLeavesTheFirstRunning)
{
    const Area ws;
    Programa primeira(ws);
    ASSERT_TRUE(primeira.entra()) << primeira.visto().toStdString();
    {
        Programa segunda(ws);
        ASSERT_TRUE(segunda.processo().waitForFinished(30000)) << segunda.visto().toStdString();
        EXPECT_EQ(segunda.processo().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(segunda.processo().exitCode(), 0);
        EXPECT_TRUE(segunda.espera(QStringLiteral("janela"), 0).isEmpty())
            << "the second copy showed a window: " << segunda.visto().toStdString();
    }
    ASSERT_EQ(primeira.processo().state(), QProcess::Running);
    primeira.manda(QStringLiteral("consulta bdqhm select count(*) from cadusu where us_codigo = 'ADM'"));
    EXPECT_EQ(primeira.espera(QStringLiteral("valor")), QStringLiteral("valor 1")) << primeira.visto().toStdString();
    EXPECT_EQ(primeira.para(SIGTERM), 128 + SIGTERM);
}
