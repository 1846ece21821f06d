// The pictures list of one patient who has 200 pictures of 2 MB (CLINICA_BENCH_IMAGENS names other
// counts, comma-separated), through the list routine of the pictures window, then the same list with
// the opening of one picture, beside the list's statement in isql-fb (SET STATS). Medians of the same
// number of runs on each side. The generated databases are kept beside this program
// (bench-dados-imagens/).
#include "foundation/regras/configqcf.h"
#include "foundation/regras/dmbase.h"
#include "patients/imagens/regras/imagens.h"
#include "platform/db/query.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include "base.h"
#include "isql.h"

#include <cstdio>

namespace {

constexpr int kVezesImagens = 9;
constexpr int kTamanhoImagem = 2 * 1024 * 1024;

QString g_senhaimagens;

int rodaimagens(int quantidade, const QString& raiz)
{
    const QString pasta = raiz + QStringLiteral("/imagens-") + QString::number(quantidade);
    const QString prefixo = pasta + QStringLiteral("/base");
    const QString banco = caminhosbanco(prefixo, QStringLiteral("1")).bdqhm;
    const bool novo = !QFileInfo::exists(banco);
    if (novo && !benchsupport::criabase(pasta, true, g_senhaimagens))
        return 1;
    QDir::setCurrent(pasta);
    TDM::cria(pasta);
    const QString mat = QStringLiteral("000002");
    if (novo) {
        QElapsedTimer t;
        t.start();
        // A JPEG header followed by noise: the bytes are stored as they are.
        QByteArray figura(kTamanhoImagem, '\0');
        QRandomGenerator gerador(31);
        gerador.fillRange(reinterpret_cast<quint32*>(figura.data()), kTamanhoImagem / 4);
        figura[0] = char(0xFF);
        figura[1] = char(0xD8);
        figura[2] = char(0xFF);
        for (int i = 0; i < quantidade; ++i) {
            imagens::Nova n;
            n.mat = mat;
            n.data = QDate(2026, 1, 1).addDays(i);
            n.hora = QStringLiteral("10:00");
            n.titulo = QStringLiteral("IMAGEM ") + QString::number(i);
            n.obs = QStringLiteral("OBSERVACAO DA IMAGEM");
            n.imagem = figura;
            imagens::grava(DM().bdqhm(), n);
        }
        std::printf("%d pictures of 2 MB generated in %.1f s (%s)\n", quantidade, t.elapsed() / 1000.0,
                    qPrintable(pasta));
    }
    int linhas = int(imagens::lista(DM().bdqhm(), mat).size());  // warm-up
    std::vector<double> lista;
    std::vector<double> abre;
    for (int i = 0; i < kVezesImagens; ++i) {
        QElapsedTimer t;
        t.start();
        const QList<imagens::Imagem> l = imagens::lista(DM().bdqhm(), mat);
        lista.push_back(t.nsecsElapsed() / 1e9);
        linhas = int(l.size());
        t.restart();
        const QByteArray b = imagens::bytes(DM().bdqhm(), l.at(l.size() / 2).codigo);
        abre.push_back(t.nsecsElapsed() / 1e9);
        if (b.size() != kTamanhoImagem)
            return 1;
    }
    // For comparison: the same list reading every picture's bytes, as "select *" does.
    std::vector<double> todos;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        const QList<QVariantMap> r =
            db::rows(DM().bdqhm(),
                     QStringLiteral("select * from cdimagem where img_mat = :mt order by img_data,img_hora"),
                     {{QStringLiteral("mt"), mat}});
        todos.push_back(t.nsecsElapsed() / 1e9);
        if (r.size() != linhas)
            return 1;
    }
    TDM::destroi();
    const QString sql = QStringLiteral(
        "select img_codigo,img_data,img_hora,img_titulo,img_obs from cdimagem where img_mat = '000002' "
        "order by img_data,img_hora;");
    std::printf("\n%d pictures of 2 MB: list of %d rows, then one picture opened (median of %d, ms)\n", quantidade,
                linhas, kVezesImagens);
    std::printf("%-12s %-14s %-12s %16s\n", "list", "open one", "isql-fb", "with bytes (3)");
    std::printf("%-12.2f %-14.2f %-12.2f %16.2f\n", benchsupport::mediana(lista) * 1000,
                benchsupport::mediana(abre) * 1000,
                benchsupport::tempoisql(banco, g_senhaimagens, sql, kVezesImagens) * 1000,
                benchsupport::mediana(todos) * 1000);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    g_senhaimagens = benchsupport::senha();
    QList<int> quantidades{200};
    if (!qEnvironmentVariableIsEmpty("CLINICA_BENCH_IMAGENS")) {
        quantidades.clear();
        for (const QString& t : qEnvironmentVariable("CLINICA_BENCH_IMAGENS").split(QLatin1Char(',')))
            quantidades << t.toInt();
    }
    const QString raiz = QCoreApplication::applicationDirPath() + QStringLiteral("/bench-dados-imagens");
    for (int n : quantidades)
        if (rodaimagens(n, raiz) != 0)
            return 1;
    return 0;
}
