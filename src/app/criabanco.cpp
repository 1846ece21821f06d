// Creates an installation's four databases under a folder and writes its config.qcf and a new estacao.ini.
#include "foundation/instalacao.h"
#include "foundation/regras/configqcf.h"
#include "platform/db/sinais.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv)
{
    db::endOnStopSignals();
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Cria os bancos de dados de uma empresa e o config.qcf."));
    p.addHelpOption();
    p.addOption(
        {QStringLiteral("prefixo"), QStringLiteral("Pasta sob a qual ficam os bancos."), QStringLiteral("pasta")});
    p.addOption({QStringLiteral("empresa"), QStringLiteral("Número da empresa (padrão 1)."), QStringLiteral("n"),
                 QStringLiteral("1")});
    p.addOption({QStringLiteral("demo"), QStringLiteral("Carrega os dados de demonstração.")});
    p.addOption({QStringLiteral("config"), QStringLiteral("Pasta onde gravar o config.qcf."), QStringLiteral("pasta")});
    p.addOption({QStringLiteral("servidor"), QStringLiteral("Prefixo gravado no config.qcf (padrão: o prefixo)."),
                 QStringLiteral("prefixo")});
    // The password never comes on the command line, where every user of the machine could read it.
    p.addOption(
        {QStringLiteral("arquivo-senha"),
         QStringLiteral("Arquivo cuja primeira linha é a senha do banco (padrão: variável ISC_PASSWORD ou masterkey)."),
         QStringLiteral("arquivo")});
    p.addOption({QStringLiteral("multi"), QStringLiteral("Instalação de várias empresas.")});
    p.process(app);
    if (!p.isSet(QStringLiteral("prefixo"))) {
        std::fprintf(stderr, "--prefixo is required\n");
        return 2;
    }
    const QString prefixo = QDir(p.value(QStringLiteral("prefixo"))).absolutePath();
    QString senha = qEnvironmentVariable("ISC_PASSWORD", QStringLiteral("masterkey"));
    if (p.isSet(QStringLiteral("arquivo-senha"))) {
        QFile f(p.value(QStringLiteral("arquivo-senha")));
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read the password file\n");
            return 2;
        }
        senha = QString::fromUtf8(f.readLine()).trimmed();
    }
    const QString servidor = p.isSet(QStringLiteral("servidor")) ? p.value(QStringLiteral("servidor")) : prefixo;
    // What config.qcf cannot hold stops the tool before any database or file exists.
    if (p.isSet(QStringLiteral("config"))) {
        if (const QString problema = problemaconfigqcf(servidor, senha); !problema.isEmpty()) {
            std::fprintf(stderr, "%s; nothing was written\n", problema.toLocal8Bit().constData());
            return 1;
        }
    }
    try {
        // The settings are written with the databases put in place: a stop cuts neither in two.
        criabancos(prefixo, p.value(QStringLiteral("empresa")), p.isSet(QStringLiteral("demo")), senha, [&] {
            if (p.isSet(QStringLiteral("config"))) {
                const QString pasta = p.value(QStringLiteral("config"));
                QDir().mkpath(pasta);
                gravaconfigqcf(pasta, servidor, senha, p.isSet(QStringLiteral("multi")));
                criaestacaoini(pasta);
            }
        });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
