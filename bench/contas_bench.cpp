// The ambulatory account search on generated patients (1,000,000 by default; CLINICA_BENCH_PACIENTES
// names other sizes, comma-separated): the patient search with an empty text (every patient, by
// name) and with "MARIA", timed through the window up to the first 256 rows in its grid, beside the
// same statement in isql-fb (SET STATS, "ROWS 256"). Every fifth patient has an account; the account
// query of the first listed patient is timed too. Medians of the same number of runs on each side.
// The generated databases are kept beside this program (bench-dados-contas/).
#include "accounts/conambul.h"
#include "foundation/consulta.h"
#include "foundation/instalacao.h"
#include "foundation/regras/configqcf.h"
#include "foundation/regras/dmbase.h"
#include "platform/db/query.h"
#include "platform/ui/edit.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include "base.h"
#include "isql.h"

#include <cstdio>

namespace {

constexpr int kVezesContas = 7;

const char* kGeracaoContas = R"(
EXECUTE BLOCK AS
DECLARE i INTEGER = 0;
DECLARE p VARCHAR(20);
DECLARE m VARCHAR(20);
BEGIN
  DELETE FROM cdcontapc;
  DELETE FROM cdpac;
  WHILE (i < %1) DO BEGIN
    p = DECODE(MOD(i, 20), 0,'MARIA',1,'JOSE',2,'ANA',3,'JOAO',4,'ANTONIO',5,'FRANCISCO',6,'CARLOS',7,'PAULO',8,'PEDRO',
      9,'LUCAS',10,'LUIZ',11,'MARCOS',12,'LUIS',13,'GABRIEL',14,'RAFAEL',15,'FRANCISCA',16,'DANIEL',17,'MARCELO',18,'BRUNO',
      'JULIANA');
    m = DECODE(MOD(i / 20, 20), 0,'SILVA',1,'SANTOS',2,'OLIVEIRA',3,'SOUZA',4,'RODRIGUES',5,'FERREIRA',6,'ALVES',7,'PEREIRA',
      8,'LIMA',9,'GOMES',10,'COSTA',11,'RIBEIRO',12,'MARTINS',13,'CARVALHO',14,'ALMEIDA',15,'LOPES',16,'SOARES',17,'FERNANDES',
      18,'VIEIRA','BARBOSA');
    INSERT INTO cdpac (pc_mat, pc_nome, pc_dtnas, pc_cidade, pc_uf, pc_end, pc_bairro, pc_fone, pc_cpf, pc_ultcon, pc_ultint)
    VALUES (LPAD(:i, 6, '0'), :p || ' ' || :m || ' ' || LPAD(:i, 7, '0'), DATEADD(MOD(:i * 7919, 34000) DAY TO DATE '1930-01-01'),
      'CAMPINAS', 'SP', 'RUA ' || :m || ', ' || MOD(:i, 2000), 'CENTRO', '(19)3' || LPAD(MOD(:i, 10000000), 7, '0'),
      LPAD(:i, 11, '0'), DATE '1899-12-30', DATE '1899-12-30');
    IF (MOD(i, 5) = 0) THEN
      INSERT INTO cdcontapc (ctpc_cdatend, ctpc_mat, ctpc_data, ctpc_conv, ctpc_proced, ctpc_medico, ctpc_vltxsv,
        ctpc_vlmedicacao, ctpc_vlpago, ctpc_dtpago)
      VALUES (LPAD(:i / 5, 6, '0'), LPAD(:i, 6, '0'), DATEADD(-MOD(:i, 3650) DAY TO CURRENT_DATE), '01', '0001', '0001',
        10.5, 3.25, 0, DATE '1899-12-30');
    i = i + 1;
  END
END
)";

QString g_senhacontas;

double mscontas(double s) { return s * 1000; }

// Time of one search through the window: the text typed, Enter, the grid's first 256 rows fetched.
double pesquisa(Tfrmconsultacontaambulatorio& j, const QString& texto)
{
    auto* campo = benchsupport::controle<ui::Edit>(j, "EditNome");
    campo->setText(texto);
    QElapsedTimer t;
    t.start();
    QTest::keyClick(campo, Qt::Key_Return);
    ModeloConsulta& m = *j.Querypesq();
    while (m.rowCount() < 256 && m.canFetchMore())
        m.fetchMore();
    return t.nsecsElapsed() / 1e9;
}

int rodacontas(int pacientes, const QString& raiz)
{
    const QString pasta = raiz + QStringLiteral("/pacientes-") + QString::number(pacientes);
    const QString prefixo = pasta + QStringLiteral("/base");
    const QString banco = caminhosbanco(prefixo, QStringLiteral("1")).bdqhm;
    const bool novo = !QFileInfo::exists(banco);
    if (novo) {
        if (!benchsupport::criabase(pasta, true, g_senhacontas))
            return 1;
    }
    QDir::setCurrent(pasta);
    TDM::cria(pasta);
    if (novo) {
        // Generated through the program's own connection: the embedded engine lets one process at a time
        // open the file.
        QElapsedTimer t;
        t.start();
        db::execute(DM().bdqhm(), QString::fromLatin1(kGeracaoContas).arg(pacientes));
        db::execute(DM().bdqhm(), QStringLiteral("SET STATISTICS INDEX idx_cdpac_pc_nome"));
        db::execute(DM().bdqhm(), QStringLiteral("SET STATISTICS INDEX idx_cdcontapc_ctpc_mat"));
        std::printf("%d patients generated in %.1f s (%s)\n", pacientes, t.elapsed() / 1000.0, qPrintable(pasta));
    }
    struct Linha {
        QString nome, isqlsql;
        double janela = 0;
    };
    std::vector<Linha> linhas;
    const QString sqlpac = QStringLiteral(
        "select first 256 pc_mat, pc_nome, pc_ultcon, pc_ultint, pc_end, pc_cpf, pc_bairro, pc_cidade, pc_fone "
        "from cdpac where pc_nome starting with '%1' order by pc_nome;");
    for (const char* texto : {"", "MARIA"}) {
        Tfrmconsultacontaambulatorio j;
        j.show();
        pesquisa(j, QString::fromLatin1(texto));  // warm-up
        std::vector<double> tempos;
        for (int i = 0; i < kVezesContas; ++i)
            tempos.push_back(pesquisa(j, QString::fromLatin1(texto)));
        linhas.push_back({QString::fromLatin1(*texto ? texto : "(empty)"), sqlpac.arg(QString::fromLatin1(texto)),
                          benchsupport::mediana(tempos)});
        // The accounts of the first patient listed.
        std::vector<double> contas;
        benchsupport::controle<QTableView>(j, "DBGrid1")->selectRow(0);
        for (int i = 0; i < kVezesContas; ++i) {
            QElapsedTimer t;
            t.start();
            QTest::mouseClick(benchsupport::controle<QPushButton>(j, "btconsultar"), Qt::LeftButton);
            contas.push_back(t.nsecsElapsed() / 1e9);
        }
        const QString mat = j.Querypesq()->texto(0, QStringLiteral("pc_mat"));
        linhas.push_back(
            {QStringLiteral("  accounts of the first"),
             QStringLiteral("select ctpc_cdatend, ctpc_data, ctpc_docto, ctpc_guia, ctpc_vlmedicacao, ctpc_vltxsv, "
                            "ctpc_dtpago, ctpc_vlpago, cv_nome, pd_nome from cdcontapc, cdconv, cdproced where "
                            "ctpc_conv = cv_codigo and ctpc_proced = pd_codigo and ctpc_mat = '%1' order by ctpc_data;")
                 .arg(mat),
             benchsupport::mediana(contas)});
    }
    // isql-fb opens the file once this process has let it go.
    TDM::destroi();
    std::printf("\n%d patients: account search, first 256 rows (median of %d, ms)\n", pacientes, kVezesContas);
    std::printf("%-28s %10s %10s\n", "search", "window", "isql-fb");
    for (const Linha& l : linhas)
        std::printf("%-28s %10.2f %10.2f\n", qPrintable(l.nome), mscontas(l.janela),
                    mscontas(benchsupport::tempoisql(banco, g_senhacontas, l.isqlsql, kVezesContas)));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    benchsupport::semtela();
    QApplication app(argc, argv);
    g_senhacontas = benchsupport::senha();
    QList<int> tamanhos{1000000};
    if (!qEnvironmentVariableIsEmpty("CLINICA_BENCH_PACIENTES")) {
        tamanhos.clear();
        for (const QString& t : qEnvironmentVariable("CLINICA_BENCH_PACIENTES").split(QLatin1Char(',')))
            tamanhos << t.toInt();
    }
    const QString raiz = QCoreApplication::applicationDirPath() + QStringLiteral("/bench-dados-contas");
    for (int n : tamanhos)
        if (rodacontas(n, raiz) != 0)
            return 1;
    return 0;
}
