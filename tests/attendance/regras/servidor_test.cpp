// Walk-in desks of eight workstations saving at once on one Firebird server, each workstation a process
// of its own running the desk's save; and the server itself, reached on the loopback address only.
#include "attendance/comum.h"
#include "estacoesavulsas.h"
#include "foundation/regras/configqcf.h"
#include "support/databases.h"
#include "support/servers.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QSet>
#include <QTcpSocket>

using namespace atendimento_teste;

namespace {

// The addresses of the sockets listening on `porta`, as the kernel lists them (IPv4 and IPv6).
QStringList escutando(int porta)
{
    QStringList enderecos;
    for (const char* tabela : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile f(QString::fromLatin1(tabela));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        f.readLine();  // the header
        while (!f.atEnd()) {
            const QStringList campos = QString::fromLatin1(f.readLine()).simplified().split(QLatin1Char(' '));
            // "0A" is LISTEN; the local address is hex, each 32-bit word in the machine's byte order.
            if (campos.size() < 4 || campos.at(3) != QLatin1String("0A"))
                continue;
            const QStringList local = campos.at(1).split(QLatin1Char(':'));
            if (local.size() != 2 || local.at(1).toInt(nullptr, 16) != porta)
                continue;
            const QByteArray hex = QByteArray::fromHex(local.at(0).toLatin1());
            QByteArray bytes;
            for (int i = 0; i + 4 <= hex.size(); i += 4)
                for (int k = 3; k >= 0; --k)
                    bytes.append(hex.at(i + k));
            const QHostAddress a = bytes.size() == 4
                                       ? QHostAddress(quint32(quint8(bytes[0])) << 24 | quint32(quint8(bytes[1])) << 16 |
                                                      quint32(quint8(bytes[2])) << 8 | quint32(quint8(bytes[3])))
                                       : QHostAddress(reinterpret_cast<const quint8*>(bytes.constData()));
            enderecos << a.toString();
        }
    }
    return enderecos;
}

}  // namespace

TEST(ServidorTeste, ListensOnTheLoopbackAddressOnly)
{
    testing_support::FirebirdServer servidor;
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    EXPECT_EQ(escutando(servidor.port()), QStringList{QStringLiteral("127.0.0.1")});
    for (const QHostAddress& a : QNetworkInterface::allAddresses()) {
        if (a.isLoopback() || a.isLinkLocal())
            continue;
        QTcpSocket s;
        s.connectToHost(a, quint16(servidor.port()));
        EXPECT_FALSE(s.waitForConnected(3000)) << a.toString().toStdString();
    }
}

// One workstation of the test below, in a process of its own.
TEST(GuiaEstacaoChild, SavesWalkIns)
{
    const QString pasta = qEnvironmentVariable(estacoesavulsas::kPasta);
    if (pasta.isEmpty())
        GTEST_SKIP() << "a workstation of GuiaOitoEstacoes";
    estacoesavulsas::estacao(pasta, qEnvironmentVariableIntValue(estacoesavulsas::kNumero),
                             qEnvironmentVariableIntValue(estacoesavulsas::kGravacoes));
}

// Eight workstations register walk-ins for one insurer at the same time, 50 each, often for the same
// patient: every save succeeds, each with a guide number of its own, and the counter ends on the last.
TEST(GuiaOitoEstacoes, EverySaveSucceedsWithADistinctGuide)
{
    testing_support::FirebirdServer servidor;
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    testing_support::TestWorkspace ws;
    ws.writeConfig(servidor.prefixFor(ws.prefix()), codificasenha(servidor.password(), tabelasenha()));
    TDM::cria(ws.dir());
    const qlonglong inicio = coluna(QStringLiteral("select cv_seqr from cdconv where cv_codigo = '02'")).toLongLong();
    const qlonglong registro = DM().gerador(QStringLiteral("contador_movmex"), 0);
    const int estacoes = 8, gravacoes = 50, total = estacoes * gravacoes;
    const estacoesavulsas::Resultado r =
        estacoesavulsas::roda(ws.dir(), QCoreApplication::applicationFilePath(),
                              {QStringLiteral("--gtest_filter=GuiaEstacaoChild.*")}, estacoes, gravacoes);
    EXPECT_TRUE(r.falhas.isEmpty()) << r.falhas.size() << " failed, first: " << r.falhas.value(0).toStdString();
    EXPECT_EQ(r.gravadas, total);
    EXPECT_EQ(r.guiaporregistro.size(), total) << "distinct registers";
    EXPECT_EQ(r.guias.size(), total) << "distinct guides";
    EXPECT_EQ(QSet<QString>(r.contas.cbegin(), r.contas.cend()).size(), r.contas.size()) << "distinct accounts";
    // The guides are the counter's next numbers, none skipped, and the counter ends on the last.
    for (const QString& g : r.guias)
        EXPECT_TRUE(g.toLongLong() > inicio && g.toLongLong() <= inicio + total) << g.toStdString();
    EXPECT_EQ(coluna(QStringLiteral("select cv_seqr from cdconv where cv_codigo = '02'")).toLongLong(), inicio + total);
    // What is stored is what each workstation was told, once each.
    const QList<QVariantMap> visitas =
        db::rows(DM().bdqhm(), QStringLiteral("select h.hp_registro, h.hp_guia, m.mex_guia, m.mex_tissreg "
                                              "from cdhistp h join cdmvmex m on m.mex_registro = h.hp_registro "
                                              "where h.hp_registro > :r"),
                 {{QStringLiteral("r"), registro}});
    EXPECT_EQ(visitas.size(), total);
    for (const QVariantMap& v : visitas) {
        const QString reg = v.value(QStringLiteral("hp_registro")).toString();
        const QString guia = r.guiaporregistro.value(reg);
        EXPECT_EQ(v.value(QStringLiteral("hp_guia")).toString(), guia) << reg.toStdString();
        EXPECT_EQ(v.value(QStringLiteral("mex_guia")).toString(), guia) << reg.toStdString();
        EXPECT_EQ(v.value(QStringLiteral("mex_tissreg")).toString(), guia) << reg.toStdString();
    }
    TDM::destroi();
}
