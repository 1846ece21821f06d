// Patient searches on 1,000,000 generated patients: through the patient search window (the
// statement, its bound values, the rows fetched into the grid's model), next to the same statement
// run by Firebird's own isql-fb on the same database. The "ratio" counter reads window / isql.
#include "foundation/regras/configqcf.h"
#include "foundation/regras/dmbase.h"
#include "foundation/instalacao.h"
#include "patients/conspac.h"
#include "platform/ui/edit.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include "isql.h"

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kPacientes = 1000000;

QString g_banco;
QString g_senha;

// Forty first names, fifty middle and thirty last names; one patient in 997 bears a rare surname.
const char* kGeracao = R"(
SET TERM ^;
EXECUTE BLOCK AS
DECLARE i INTEGER = 0;
DECLARE p VARCHAR(20);
DECLARE m VARCHAR(20);
DECLARE u VARCHAR(20);
BEGIN
  DELETE FROM cdpac;
  WHILE (i < %1) DO BEGIN
    p = DECODE(MOD(i, 40), 0,'MARIA',1,'JOSE',2,'ANA',3,'JOAO',4,'ANTONIO',5,'FRANCISCO',6,'CARLOS',7,'PAULO',8,'PEDRO',
      9,'LUCAS',10,'LUIZ',11,'MARCOS',12,'LUIS',13,'GABRIEL',14,'RAFAEL',15,'FRANCISCA',16,'DANIEL',17,'MARCELO',18,'BRUNO',
      19,'EDUARDO',20,'FELIPE',21,'RAIMUNDO',22,'RODRIGO',23,'ANTONIA',24,'ADRIANA',25,'JULIANA',26,'MARCIA',27,'FERNANDA',
      28,'PATRICIA',29,'ALINE',30,'SANDRA',31,'CAMILA',32,'AMANDA',33,'BRUNA',34,'JESSICA',35,'LETICIA',36,'JULIA',
      37,'LUCIANA',38,'VANESSA','MARIANA');
    m = DECODE(MOD(i / 40, 50), 0,'SILVA',1,'SANTOS',2,'OLIVEIRA',3,'SOUZA',4,'RODRIGUES',5,'FERREIRA',6,'ALVES',7,'PEREIRA',
      8,'LIMA',9,'GOMES',10,'COSTA',11,'RIBEIRO',12,'MARTINS',13,'CARVALHO',14,'ALMEIDA',15,'LOPES',16,'SOARES',17,'FERNANDES',
      18,'VIEIRA',19,'BARBOSA',20,'ROCHA',21,'DIAS',22,'NASCIMENTO',23,'ANDRADE',24,'MOREIRA',25,'NUNES',26,'MARQUES',
      27,'MACHADO',28,'MENDES',29,'FREITAS',30,'CARDOSO',31,'RAMOS',32,'GONCALVES',33,'SANTANA',34,'TEIXEIRA',35,'ARAUJO',
      36,'CAVALCANTI',37,'MONTEIRO',38,'PINTO',39,'MOURA',40,'CORREIA',41,'BORGES',42,'CAMPOS',43,'REIS',44,'MIRANDA',
      45,'BATISTA',46,'PIRES',47,'TAVARES',48,'D''AVILA','FONSECA');
    u = IIF(MOD(i, 997) = 0, 'ZANFORLIN', DECODE(MOD(i / 2000, 30), 0,'SILVA',1,'SANTOS',2,'OLIVEIRA',3,'SOUZA',4,'RODRIGUES',
      5,'FERREIRA',6,'ALVES',7,'PEREIRA',8,'LIMA',9,'GOMES',10,'COSTA',11,'RIBEIRO',12,'MARTINS',13,'CARVALHO',14,'ALMEIDA',
      15,'LOPES',16,'SOARES',17,'FERNANDES',18,'VIEIRA',19,'BARBOSA',20,'ROCHA',21,'DIAS',22,'NASCIMENTO',23,'ANDRADE',
      24,'MOREIRA',25,'NUNES',26,'MARQUES',27,'MACHADO',28,'MENDES','FREITAS'));
    INSERT INTO cdpac (pc_mat, pc_nome, pc_dtnas, pc_iniciais, pc_medico, pc_conv, pc_cns, pc_usuario, pc_cidade, pc_uf,
      pc_end, pc_bairro, pc_fone, pc_ident, pc_mae, pc_ultcon, pc_ultmov)
    VALUES (LPAD(:i, 6, '0'), :p || ' ' || :m || ' ' || :u, DATEADD(MOD(:i * 7919, 34000) DAY TO DATE '1930-01-01'),
      LEFT(:p, 1) || LEFT(:m, 1) || LEFT(:u, 1), LPAD(MOD(:i, 7) + 1, 4, '0'), LPAD(MOD(:i, 6) + 1, 2, '0'),
      '7' || LPAD(:i, 14, '0'), DECODE(MOD(:i, 3), 0, 'ADM', 1, 'REC', 'MED'), 'CAMPINAS', 'SP',
      'RUA ' || :u || ', ' || MOD(:i, 2000), 'CENTRO', '(19)3' || LPAD(MOD(:i, 10000000), 7, '0'), LPAD(:i, 9, '0'),
      'MAE DE ' || :p, DATE '1899-12-30', CURRENT_DATE);
    i = i + 1;
  END
END^
SET TERM ;^
COMMIT;
SET STATISTICS INDEX idx_cdpac_pc_nome;
SET STATISTICS INDEX idx_cdpac_pc_dtnas;
SET STATISTICS INDEX idx_cdpac_pc_cns;
SET STATISTICS INDEX idx_cdpac_pc_usuario;
SET STATISTICS INDEX idx_cdpac_pc_iniciais_pc_dtnas;
COMMIT;
)";

double tempoisql(const QString& sql, int vezes)
{
    return benchsupport::tempoisql(g_banco, g_senha, sql + QStringLiteral(";"), vezes);
}

struct Busca {
    const char* nome;
    const char* modo;
    const char* texto;    // search field
    const char* data;     // date field
    const char* literal;  // the bound value as an isql literal
    int vezesisql;
    QString sql;      // the statement the window ran
    double isql = 0;  // seconds per run in isql-fb
    int linhas = 0;
};

Busca g_buscas[] = {
    {"NamePrefix", "op_nome", "FRANCISCA OLIVEIRA", "", "'FRANCISCA OLIVEIRA'", 100},
    {"SurnameContains", "op_sobrenome", "ZANFORLIN", "", "'%ZANFORLIN%'", 5},
    {"BirthDate", "op_dtnsc", "", "01/06/1975", "'1975-06-01'", 200},
    {"Code", "op_reg", "543210", "", "'543210'", 1000},
};

// One search through the window, as the user starts it; returns the rows fetched.
int pesquisa(TFrmconsultapac& j, const Busca& b)
{
    if (QString::fromLatin1(b.modo) == QLatin1String("op_reg")) {
        j.EditNome->clear();
        j.EditNome->setText(QString::fromLatin1(b.texto));  // searches as typed
    } else {
        j.EditNome->setText(QString::fromLatin1(b.texto));
        j.ed_dt->setText(QString::fromLatin1(b.data));
        j.btconsultarClick();
    }
    return j.linhas();
}

std::unique_ptr<TFrmconsultapac> janela(const Busca& b)
{
    auto j = std::make_unique<TFrmconsultapac>();
    j->findChild<QRadioButton*>(QString::fromLatin1(b.modo))->click();
    return j;
}

void BM_Busca(benchmark::State& state, Busca* b)
{
    auto j = janela(*b);
    int linhas = 0;
    QElapsedTimer t;
    t.start();
    for (auto _ : state)
        benchmark::DoNotOptimize(linhas = pesquisa(*j, *b));
    const double porvez = t.nsecsElapsed() / 1e9 / double(state.iterations());
    state.counters["rows"] = linhas;
    state.counters["isql_ms"] = b->isql * 1000;
    state.counters["ratio"] = porvez / b->isql;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    benchmark::Initialize(&argc, argv);
    g_senha = qEnvironmentVariable("ISC_PASSWORD", QStringLiteral("masterkey"));
    if (qEnvironmentVariableIsEmpty("ISC_USER"))
        qputenv("ISC_USER", "SYSDBA");

    QTemporaryDir pasta;
    const QString prefixo = pasta.filePath(QStringLiteral("base"));
    try {
        criabancos(prefixo, QStringLiteral("1"), true, g_senha);
        gravaconfigqcf(pasta.path(), prefixo, g_senha, false);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    g_banco = caminhosbanco(prefixo, QStringLiteral("1")).bdqhm;
    QElapsedTimer t;
    t.start();
    benchsupport::isql(g_banco, g_senha, QString::fromLatin1(kGeracao).arg(kPacientes));
    std::printf("%d patients generated in %.1f s\n", kPacientes, t.elapsed() / 1000.0);

    // The statements the window runs, with their values in place of the parameters, for isql-fb.
    QDir::setCurrent(pasta.path());
    TDM::cria(pasta.path());
    for (Busca& b : g_buscas) {
        auto j = janela(b);
        b.linhas = pesquisa(*j, b);
        b.sql = j->modelo().query().lastQuery();
        b.sql.replace(QStringLiteral(":pesquisa"), QString::fromLatin1(b.literal));
    }
    TDM::destroi();
    for (Busca& b : g_buscas) {
        b.isql = tempoisql(b.sql, b.vezesisql);
        std::printf("%-16s %6d rows  isql-fb %8.3f ms  %s\n", b.nome, b.linhas, b.isql * 1000, qPrintable(b.sql));
    }

    TDM::cria(pasta.path());
    for (Busca& b : g_buscas)
        benchmark::RegisterBenchmark(b.nome, BM_Busca, &b)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    TDM::destroi();
    return 0;
}
