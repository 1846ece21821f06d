// The searches that run as the user types, and those started by a button, on generated patients
// (250,000, 500,000 and 1,000,000 by default: the register holds six digits, so 1,000,000 is the
// most; CLINICA_BENCH_PACIENTES names other sizes, comma-separated). Each keystroke of a realistic
// typing is timed through the window, up to its first 256 rows in the grid's model, beside every
// statement the window ran for it (the counts that choose the order too): in Firebird's C API
// (prepared once; per run a transaction, execute, fetch up to 256 rows, commit, the rows put in a
// plain QTableWidget: the list's floor)
// and in isql-fb (fed with -i, its own SET STATS figure, every row fetched, "rows 256" added). A
// button search is timed to all its rows beside its floor: the statements it runs, every row fetched
// as text, the first 256 put in a plain QTableWidget (the surname search: one full read of the table, then the rows
// sorted by name); each search runs in one window opened for its warm-up, so that its statements are prepared once as
// the floor's are. Window and floor run in turn, after a warm-up; medians and the median of the pair ratios are
// printed. The generated databases are kept beside this program (bench-dados/). CLINICA_BENCH_CASOS names the searches
// to time.
#include "foundation/consultapront.h"
#include "foundation/instalacao.h"
#include "foundation/janelas.h"
#include "foundation/regras/configqcf.h"
#include "foundation/regras/dmbase.h"
#include "patients/conspac.h"
#include "patients/conspacdunar.h"
#include "patients/regras/pesquisapaciente.h"
#include "platform/ui/edit.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTableWidgetItem>
#include "base.h"
#include "fbapi.h"
#include "isql.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int kVezes = 7;  // runs of each figure, on each side

QString g_senha;

// Forty first names, fifty middle and thirty last names; one patient in 997 bears a rare surname.
// C.N.S. numbers share the prefix "700000000". The BRISA unit's table holds the same patients, and
// every fifth patient has a hospital stay.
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
DELETE FROM cdpacBRISA;
INSERT INTO cdpacBRISA (pc_mat, pc_nome, pc_dtnas, pc_medico, pc_conv, pc_usuario, pc_cidade, pc_uf, pc_end,
  pc_bairro, pc_fone, pc_ident, pc_mae, pc_ultcon, pc_ultmov)
  SELECT pc_mat, pc_nome, pc_dtnas, pc_medico, pc_conv, pc_usuario, pc_cidade, pc_uf, pc_end, pc_bairro, pc_fone,
    pc_ident, pc_mae, pc_ultcon, pc_ultmov FROM cdpac;
DELETE FROM cdprt;
INSERT INTO cdprt (pc_pront, pc_mat, pc_nome, pc_dtadm, pc_hradm, pc_medico, pc_conv, pc_end, pc_bairro, pc_dtnas,
  pc_usuario)
  SELECT '1' || pc_mat, pc_mat, pc_nome, DATEADD(-MOD(CAST(pc_mat AS INTEGER), 3650) DAY TO CURRENT_DATE), '08:00',
    pc_medico, pc_conv, pc_end, pc_bairro, pc_dtnas, pc_usuario FROM cdpac WHERE MOD(CAST(pc_mat AS INTEGER), 5) = 0;
COMMIT;
SET STATISTICS INDEX idx_cdpacbrisa_pc_nome;
SET STATISTICS INDEX idx_cdprt_pc_nome;
SET STATISTICS INDEX idx_cdprt_pc_dtadm;
SET STATISTICS INDEX idx_cdpac_pc_nome;
SET STATISTICS INDEX idx_cdpac_pc_dtnas;
SET STATISTICS INDEX idx_cdpac_pc_cns;
SET STATISTICS INDEX idx_cdpac_pc_usuario;
SET STATISTICS INDEX idx_cdpac_pc_iniciais_pc_dtnas;
COMMIT;
)";

struct Passo {
    QString texto;  // the text after this key
    QString sql;    // the statement the window ran for it (empty: none)
    QVariantMap valores;
    std::vector<double> janela, razoes;
    double capi = 0, isql = 0, capiantes = 0;
    int linhas = 0;
};

struct Digitacao {
    const char* nome;
    const char* classe;  // window
    const char* modo;    // radio, or empty
    const char* texto;   // typed key by key
    const char* antes;   // the statement's order before this change (C API), or empty
    const char* conta;   // the count the window runs before its statement (":pesquisa" bound), or empty
    std::vector<Passo> passos;
};

// The count that chooses a search's order: rows of `condicao` through the index of `coluna`, up to the
// window's limit (EscolhaOrdem::kPoucos).
// `condicao` starts with the column's name.
QString contagem(const char* condicao)
{
    const QString c = QString::fromLatin1(condicao);
    return QStringLiteral("select count(*) from (select first ") +
           QString::number(pesquisapaciente::EscolhaOrdem::kPoucos) + QStringLiteral(" 1 as um from cdpac where ") + c +
           QStringLiteral(" order by ") + c.section(QLatin1Char(' '), 0, 0) + QStringLiteral(")");
}

// How many of the first EscolhaOrdem::kAmostra patients in name order meet `condicao`: the window asks
// it first of a typed prefix, to choose how the name index is walked.
QString amostragem(const char* condicao)
{
    const QString c = QString::fromLatin1(condicao);
    return QStringLiteral("select count(*) from (select first ") +
           QString::number(pesquisapaciente::EscolhaOrdem::kAmostra) + QLatin1Char(' ') +
           c.section(QLatin1Char(' '), 0, 0) + QStringLiteral(" from cdpac order by pc_nome) primeiros where ") + c;
}

std::unique_ptr<TFrmconsulta> criajanela(const Digitacao& d)
{
    std::unique_ptr<TFrmconsulta> j;
    const QString c = QString::fromLatin1(d.classe);
    if (c == QLatin1String("TFrmconsultapacdunar"))
        j = std::make_unique<TFrmconsultapacdunar>();
    else if (c == QLatin1String("TFrmconsultapront"))
        j = std::make_unique<TFrmconsultapront>();
    else
        j = std::make_unique<TFrmconsultapac>();
    if (*d.modo)
        j->findChild<QRadioButton*>(QString::fromLatin1(d.modo))->click();
    return j;
}

ui::Edit* campobusca(QWidget& j) { return benchsupport::controle<ui::Edit>(j, "EditNome"); }

int primeiras(TFrmconsulta& j)
{
    ModeloConsulta& m = j.modelo();
    while (m.rowCount() < 256 && m.canFetchMore())
        m.fetchMore();
    return std::min(256, m.rowCount());
}

// One typing through the window: each key's time up to its first rows; the statements recorded.
void digita(Digitacao& d, bool grava)
{
    auto j = criajanela(d);
    QString sql;
    QVariantMap valores;
    QObject::connect(j.get(), &TFrmconsulta::pesquisou, j.get(), [&](const QVariantMap& v) {
        valores = v;
        sql = j->modelo().comando();
    });
    const QString texto = QString::fromUtf8(d.texto);
    for (int i = 0; i < texto.size(); ++i) {
        sql.clear();
        QElapsedTimer t;
        t.start();
        campobusca(*j)->insert(texto.mid(i, 1));
        const int n = j->modelo().aberto() ? primeiras(*j) : 0;
        const double s = t.nsecsElapsed() / 1e9;
        Passo& p = d.passos[size_t(i)];
        p.janela.push_back(s);
        if (grava) {
            p.texto = campobusca(*j)->text();
            p.sql = sql;
            p.valores = valores;
            p.linhas = n;
        }
    }
}

// The statement as it stood before: sorted by the expression whatever the number of rows found.
QString ordemantes(QString sql)
{
    sql.replace(QStringLiteral(" order by pc_nome || ''"), QStringLiteral(" order by pc_nome"));
    return sql.replace(QStringLiteral(" order by pc_nome"), QStringLiteral(" order by pc_nome || ''"));
}

// The rows a grid shows first, put in a plain QTableWidget: what a list's floor does with its rows.
void mostra(QTableWidget& grade, const QList<QStringList>& linhas)
{
    const int n = int(std::min<qsizetype>(linhas.size(), 256));
    grade.clear();
    grade.setRowCount(n);
    grade.setColumnCount(n ? int(linhas.first().size()) : 0);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < linhas.at(r).size(); ++c)
            grade.setItem(r, c, new QTableWidgetItem(linhas.at(r).at(c)));
}

struct Clique {
    const char* nome;
    const char* modo;
    const char* texto;
    const char* data;
    const char* condicao;  // the count's condition, for the searches that count first
    std::vector<double> primeiras, todas, piso, razoes;
    int linhas = 0;
    int linhaspiso = 0;
    QString sql = {};  // the window's statement
    QVariantMap valores = {};
};

// One search through the window `j`, open since the warm-up: its statements prepared once, as the
// floor's are.
void clica(Clique& c, TFrmconsultapac& j)
{
    j.findChild<QRadioButton*>(QString::fromLatin1(c.modo))->click();
    campobusca(j)->setText(QString::fromLatin1(c.texto));
    definetexto(j, QStringLiteral("ed_dt"), QString::fromLatin1(c.data));
    QElapsedTimer t;
    double primeiro = -1;
    auto olha = [&] {
        if (primeiro < 0 && j.modelo().rowCount() >= 256)
            primeiro = t.nsecsElapsed() / 1e9;
    };
    // Connected for this search only: the window serves the next one.
    QObject receptor;
    QObject::connect(&j.modelo(), &QAbstractItemModel::modelReset, &receptor, olha);
    QObject::connect(&j.modelo(), &QAbstractItemModel::layoutChanged, &receptor, olha);
    QObject::connect(&j, &TFrmconsulta::pesquisou, &receptor, [&](const QVariantMap& v) {
        c.valores = v;
        c.sql = j.modelo().comando();
    });
    t.start();
    j.btconsultarClick();
    if (j.modelo().aberto())
        primeiras(j);
    olha();
    const double todas = [&] {
        j.linhas();
        return t.nsecsElapsed() / 1e9;
    }();
    c.primeiras.push_back(primeiro < 0 ? todas : primeiro);
    c.todas.push_back(todas);
    c.linhas = j.linhas();
}

// The floor of a button search: the statements the window runs, every row fetched as text and the
// first shown in a plain table; the surname search reads the whole table once and sorts what it found
// by name.
void piso(Clique& c, benchsupport::FbApi& api, QTableWidget& grade)
{
    QElapsedTimer t;
    t.start();
    const QString modo = QString::fromLatin1(c.modo);
    QList<QStringList> linhas;
    if (modo == QLatin1String("op_sobrenome")) {
        c.linhaspiso =
            api.roda(QStringLiteral(
                         "select pc_mat, pc_nome, pc_ident, pc_dtnas, pc_ultcon, pc_ultmov, pc_fone, pc_end, "
                         "pc_bairro, pc_cidade, pc_uf, pc_mae, pc_conv, cv_nome, pc_medico, rp_nome, pc_usuario, "
                         "pc_cpf, cv_codigo, rp_codigo from cdpac left join cdconv on cv_codigo = pc_conv "
                         "left join cdresp on rp_codigo = pc_medico where pc_nome like :pesquisa"),
                     c.valores, INT_MAX, &linhas);
        std::stable_sort(linhas.begin(), linhas.end(),
                         [](const QStringList& a, const QStringList& b) { return a.at(1) < b.at(1); });
    } else {
        if (*c.condicao)
            api.roda(contagem(c.condicao), c.valores, 1);
        c.linhaspiso = api.roda(c.sql, c.valores, INT_MAX, &linhas);
    }
    mostra(grade, linhas);
    c.piso.push_back(t.nsecsElapsed() / 1e9);
}

double ms(double s) { return s * 1000; }

int roda(int pacientes, const QString& raiz)
{
    const QString pasta = raiz + QStringLiteral("/pacientes-") + QString::number(pacientes);
    const QString prefixo = pasta + QStringLiteral("/base");
    const QString banco = caminhosbanco(prefixo, QStringLiteral("1")).bdqhm;
    benchsupport::confere(pacientes > 0 && pacientes <= 1000000,
                          "the register holds six digits: 1 to 1,000,000 patients");
    if (!QFileInfo::exists(banco)) {
        if (!benchsupport::criabase(pasta, true, g_senha))
            return 1;
        QElapsedTimer t;
        t.start();
        benchsupport::isql(banco, g_senha, QString::fromLatin1(kGeracao).arg(pacientes));
        std::printf("%d patients generated in %.1f s (%s)\n", pacientes, t.elapsed() / 1000.0, qPrintable(pasta));
    }
    // A database kept from an earlier run is checked as a new one is.
    benchsupport::confere(
        benchsupport::valorisql(banco, g_senha, QStringLiteral("select count(*) from cdpac")).toInt() == pacientes,
        "the patients table does not hold the patients generated");

    std::vector<Digitacao> digitacoes = {
        {"CNS", "TFrmconsultapac", "op_cns", "700000000123456", "x", "pc_cns starting with :pesquisa", {}},
        {"Reg.", "TFrmconsultapac", "op_reg", "543210", "", "", {}},
        {"DUNAR Incremental, common", "TFrmconsultapacdunar", "op_incremental", "MARIA SILVA", "", "", {}},
        {"DUNAR Incremental, rare", "TFrmconsultapacdunar", "op_incremental", "LUCAS D'AVILA ZANFORLIN", "", "", {}},
        {"Stay lookup, name", "TFrmconsultapront", "", "JULIANA SOUZA", "", "", {}},
    };
    std::vector<Clique> cliques = {
        {"Nome", "op_nome", "FRANCISCA OLIVEIRA", "", "", {}, {}, {}, {}},
        {"Sobrenome, rare", "op_sobrenome", "ZANFORLIN", "", "", {}, {}, {}, {}},
        {"Sobrenome, common", "op_sobrenome", "SILVA", "", "", {}, {}, {}, {}},
        {"Dt.nsc", "op_dtnsc", "", "01/06/1975", "pc_dtnas = :pesquisa", {}, {}, {}, {}},
        {"Usuario, many", "op_usuario", "ADM", "", "pc_usuario = :pesquisa", {}, {}, {}, {}},
        {"Usuario, none", "op_usuario", "XYZ", "", "pc_usuario = :pesquisa", {}, {}, {}, {}},
    };
    // CLINICA_BENCH_CASOS, when set, names the searches timed (a comma-separated list of names' starts).
    if (!qEnvironmentVariableIsEmpty("CLINICA_BENCH_CASOS")) {
        const QStringList casos = qEnvironmentVariable("CLINICA_BENCH_CASOS").split(QLatin1Char(','));
        const auto fora = [&casos](const char* nome) {
            return std::none_of(casos.cbegin(), casos.cend(),
                                [nome](const QString& c) { return QString::fromUtf8(nome).startsWith(c); });
        };
        std::erase_if(digitacoes, [&](const Digitacao& d) { return fora(d.nome); });
        std::erase_if(cliques, [&](const Clique& c) { return fora(c.nome); });
    }
    for (Digitacao& d : digitacoes)
        d.passos.resize(size_t(QString::fromUtf8(d.texto).size()));

    QDir::setCurrent(pasta);
    TDM::cria(pasta);
    {
        benchsupport::FbApi api(banco, QStringLiteral("SYSDBA"), g_senha);
        // A warm-up run, then window and floor in turn.
        // The counts the window runs for a key, chosen as the window chooses them.
        pesquisapaciente::EscolhaOrdem escolha;
        // The first rows shown in a plain table, as a list's floor does.
        QTableWidget grade;
        const auto pisodigitacao = [&api, &escolha, &grade](const Digitacao& d, const Passo& p) {
            if (*d.conta) {
                const auto conta = [&](const QString& sql) {
                    QList<QStringList> n;
                    api.roda(sql, p.valores, 1, &n);
                    return n.value(0).value(0).toInt();
                };
                escolha.escolhe(
                    p.valores.value(QStringLiteral("pesquisa")).toString(), true,
                    [&] { return conta(amostragem(d.conta)); }, [&] { return conta(contagem(d.conta)); });
            }
            QList<QStringList> linhas;
            api.roda(p.sql, p.valores, 256, &linhas);
            mostra(grade, linhas);
        };
        for (Digitacao& d : digitacoes) {
            digita(d, true);
            for (Passo& p : d.passos) {
                p.janela.clear();
                if (!p.sql.isEmpty())
                    pisodigitacao(d, p);
            }
            std::vector<std::vector<double>> v(d.passos.size()), a(d.passos.size());
            for (int i = 0; i < kVezes; ++i) {
                digita(d, false);
                for (size_t k = 0; k < d.passos.size(); ++k) {
                    Passo& p = d.passos[k];
                    if (p.sql.isEmpty())
                        continue;
                    QElapsedTimer t;
                    t.start();
                    pisodigitacao(d, p);
                    v[k].push_back(t.nsecsElapsed() / 1e9);
                    p.razoes.push_back(p.janela.back() / v[k].back());
                    if (*d.antes) {
                        t.restart();
                        api.roda(ordemantes(p.sql), p.valores, 256);
                        a[k].push_back(t.nsecsElapsed() / 1e9);
                    }
                }
            }
            for (size_t k = 0; k < d.passos.size(); ++k) {
                d.passos[k].capi = benchsupport::mediana(v[k]);
                d.passos[k].capiantes = benchsupport::mediana(a[k]);
            }
        }
        for (Clique& c : cliques) {
            TFrmconsultapac j;
            clica(c, j);
            piso(c, api, grade);
            c.primeiras.clear();
            c.todas.clear();
            c.piso.clear();
            for (int i = 0; i < kVezes; ++i) {
                clica(c, j);
                piso(c, api, grade);
                c.razoes.push_back(c.todas.back() / c.piso.back());
            }
            benchsupport::confere(c.linhas == c.linhaspiso, "a search and its floor found different rows");
        }
    }
    TDM::destroi();

    // isql-fb opens the database with an engine of its own, once this process has let it go.
    for (Digitacao& d : digitacoes)
        for (Passo& p : d.passos)
            if (!p.sql.isEmpty())
                p.isql =
                    benchsupport::tempoisql(banco, g_senha,
                                            benchsupport::comliterais(p.sql, p.valores) + QStringLiteral(" rows 256;"),
                                            kVezes);

    std::printf("\n== %d patients: typing, ms to the first 256 rows after each key (median of %d)\n", pacientes,
                kVezes);
    std::printf("%-28s %-24s %7s %9s %9s %7s %9s %9s\n", "search", "text", "rows", "window", "C API", "ratio",
                "isql-fb", "C before");
    for (const Digitacao& d : digitacoes) {
        for (const Passo& p : d.passos) {
            std::printf("%-28s %-24s %7d %9.2f ", d.nome, qPrintable(p.texto), p.linhas,
                        ms(benchsupport::mediana(p.janela)));
            if (p.sql.isEmpty())
                std::printf("%9s %7s %9s", "-", "-", "-");
            else
                std::printf("%9.2f %7.2f %9.2f", ms(p.capi), benchsupport::mediana(p.razoes), ms(p.isql));
            if (*d.antes && !p.sql.isEmpty())
                std::printf(" %9.2f", ms(p.capiantes));
            std::printf("\n");
        }
        if (!d.passos.empty())
            std::printf("   %s\n", qPrintable(d.passos.back().sql));
    }
    std::printf("\n== %d patients: button searches, ms (median of %d)\n", pacientes, kVezes);
    std::printf("%-20s %-20s %8s %12s %10s %10s %7s\n", "search", "text", "rows", "first 256", "all rows", "floor",
                "ratio");
    for (const Clique& c : cliques)
        std::printf("%-20s %-20s %8d %12.2f %10.2f %10.2f %7.2f\n", c.nome, *c.texto ? c.texto : c.data, c.linhas,
                    ms(benchsupport::mediana(c.primeiras)), ms(benchsupport::mediana(c.todas)),
                    ms(benchsupport::mediana(c.piso)), benchsupport::mediana(c.razoes));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    benchsupport::semtela();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    g_senha = benchsupport::senha();
    QList<int> tamanhos{250000, 500000, 1000000};
    if (!qEnvironmentVariableIsEmpty("CLINICA_BENCH_PACIENTES")) {
        tamanhos.clear();
        for (const QString& t : qEnvironmentVariable("CLINICA_BENCH_PACIENTES").split(QLatin1Char(',')))
            tamanhos << t.toInt();
    }
    const QString raiz = QCoreApplication::applicationDirPath() + QStringLiteral("/bench-dados");
    for (int n : tamanhos)
        if (roda(n, raiz) != 0)
            return 1;
    return 0;
}
