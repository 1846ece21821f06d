// Material orders at hospital size: 3,000,000 rows of cdpedido (orders of three lines over three
// years) and 30,000 items of the stock room with their balances (CLINICA_BENCH_PEDIDOS names others
// as "rows,items"). Timed through the windows: "&Consultar" of the order search for the last month and
// the last year (the first rows shown, and every line fetched), and the item lookup typing a name
// (every line fetched, with and without "Somente com saldo ?"); beside them the same statements in
// isql-fb (SET STATS: the engine's work and the fetch of every row). Every figure is the median of the
// same number of runs. The generated databases are kept beside this program (bench-dados/).
#include "foundation/instalacao.h"
#include "foundation/regras/configqcf.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "orders/consped.h"
#include "orders/consultasalmox.h"
#include "orders/regras/pedido.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include "base.h"
#include "isql.h"

#include <cstdio>

namespace {

constexpr int kVezes = 5;
QString g_senha;

// Orders of three lines, their dates spread evenly over the last three years, the older ones closed;
// items "ITEM nnnnn" in two classes and four laboratories, each with a balance in the stock room (05)
// and in a ward (01).
const char* kGeracao = R"(
INSERT INTO cdclasse (cl_codigo, cl_nome, CL_TIPO) VALUES ('00001', 'MEDICAMENTOS', 'M');
INSERT INTO cdclasse (cl_codigo, cl_nome, CL_TIPO) VALUES ('00002', 'MATERIAIS', 'A');
INSERT INTO cdlaborat (lb_codigo, lb_nome) VALUES ('0001', 'EMS');
INSERT INTO cdlaborat (lb_codigo, lb_nome) VALUES ('0002', 'EUROFARMA');
INSERT INTO cdlaborat (lb_codigo, lb_nome) VALUES ('0003', 'BD BRASIL');
INSERT INTO cdlaborat (lb_codigo, lb_nome) VALUES ('0004', 'CREMER');
INSERT INTO cdsetor (st_codigo, st_nome) VALUES ('005', 'POSTO DE ENFERMAGEM');
INSERT INTO cdsetor (st_codigo, st_nome) VALUES ('003', 'PRONTO SOCORRO');
INSERT INTO cdccusto (cc_codigo, cc_nome) VALUES ('42', 'ENFERMARIAS');
INSERT INTO cdccusto (cc_codigo, cc_nome) VALUES ('05', 'ALMOXARIFADO');
INSERT INTO cdccusto (cc_codigo, cc_nome) VALUES ('01', 'AMBULATORIO');
COMMIT;
SET TERM ^;
EXECUTE BLOCK AS
DECLARE i INTEGER = 0;
DECLARE n INTEGER;
BEGIN
  WHILE (i < %2) DO BEGIN
    INSERT INTO cditem (it_codigo, it_referencia, it_nome, it_nome2, it_unid, it_classe, it_laborat, it_apres,
      it_tabela, it_inativo)
    VALUES (LPAD(:i, 6, '0'), '789' || LPAD(:i, 10, '0'), 'ITEM ' || LPAD(:i, 5, '0') || ' DESCRICAO',
      'GENERICO ' || LPAD(MOD(:i, 3000), 4, '0'), 'UN', IIF(MOD(:i, 2) = 0, '00001', '00002'),
      LPAD(MOD(:i, 4) + 1, 4, '0'), 'CAIXA', 'S', 'N');
    INSERT INTO cdsaldo (sld_codigo, sld_ccusto, sld_salatu, sld_vlpm, sld_vlpv, sld_vlpc)
    VALUES (LPAD(:i, 6, '0'), '05', MOD(:i, 500), 1, 2, 1);
    INSERT INTO cdsaldo (sld_codigo, sld_ccusto, sld_salatu, sld_vlpm, sld_vlpv, sld_vlpc)
    VALUES (LPAD(:i, 6, '0'), '01', MOD(:i, 40), 1, 2, 1);
    i = i + 1;
  END
  i = 0;
  WHILE (i < %1) DO BEGIN
    n = i / 3;
    INSERT INTO cdpedido (pd_pedido, pd_data, pd_hora, pd_obs, pd_setor, pd_ccusto, pd_usuario, pd_item, pd_qtde,
      pd_fechado, pd_pront, pd_tipo, pd_vlpv, pd_laborat, pd_es, pd_qtde_entrega, pd_tiposip)
    VALUES (:n + 1, DATEADD(-(1094 - CAST(:n AS BIGINT) * 1095 / (%1 / 3)) DAY TO CURRENT_DATE),
      LPAD(MOD(:n, 12) + 7, 2, '0') || ':' || LPAD(MOD(:n, 60), 2, '0'), 'PEDIDO ' || :n,
      IIF(MOD(:n, 2) = 0, '005', '003'), '42', 'MED', LPAD(MOD(:i * 7919, %2), 6, '0'), MOD(:i, 20) + 1,
      IIF(MOD(:n, 10) = 0, 'N', 'S'), '', IIF(MOD(:n, 15) = 0, 'D', 'P'), 0, '', IIF(MOD(:n, 15) = 0, 'E', 'S'), 0,
      '1');
    i = i + 1;
  END
END^
SET TERM ;^
COMMIT;
SET STATISTICS INDEX idx_cdpedido_pd_data;
SET STATISTICS INDEX idx_cdpedido_pd_pedido;
SET STATISTICS INDEX idx_cditem_it_nome;
COMMIT;
)";

double ms(double s) { return s * 1000; }

template <typename F>
double mediana(F&& f)
{
    std::vector<double> v;
    for (int i = 0; i <= kVezes; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        if (i > 0)  // the first run warms the cache
            v.push_back(t.nsecsElapsed() / 1e9);
    }
    return benchsupport::mediana(v);
}

int roda(int linhas, int itens, const QString& raiz)
{
    const QString pasta =
        raiz + QStringLiteral("/pedidos-") + QString::number(linhas) + QLatin1Char('-') + QString::number(itens);
    const QString prefixo = pasta + QStringLiteral("/base");
    const QString banco = caminhosbanco(prefixo, QStringLiteral("1")).bdqrvalmx;
    if (!QFileInfo::exists(banco)) {
        if (!benchsupport::criabase(pasta, false, g_senha))
            return 1;
        QElapsedTimer t;
        t.start();
        benchsupport::isql(banco, g_senha, QString::fromLatin1(kGeracao).arg(linhas).arg(itens));
        std::printf("%d order rows and %d items generated in %.1f s (%s)\n", linhas, itens, t.elapsed() / 1000.0,
                    qPrintable(pasta));
    }
    QDir::setCurrent(pasta);
    TDM::cria(pasta);
    Sessao& s = sessao();
    s.uscodigo = QStringLiteral("MED");
    s.prmccalmox = QStringLiteral("05");

    struct Busca {
        const char* nome;
        int dias;
        double primeiras = 0, todas = 0, isql = 0;
        int linhas = 0;
        QString sql = QString();
    };
    Busca buscas[] = {{"order search, last month", 30}, {"order search, last year", 365}};
    for (Busca& b : buscas) {
        TFrmconsultapedido w;
        auto* inicio = benchsupport::controle<ui::DateField>(w, "ed_dtinicio");
        auto* fim = benchsupport::controle<ui::DateField>(w, "ed_dtfinal");
        inicio->setValue(QDate::currentDate().addDays(-b.dias + 1));
        fim->setValue(QDate::currentDate());
        benchsupport::controle<QRadioButton>(w, "optodos")->setChecked(true);
        b.primeiras = mediana([&] { w.btconsultarClick(); });
        b.todas = mediana([&] {
            w.btconsultarClick();
            w.modelo().buscatudo();
        });
        b.linhas = w.modelo().rowCount();
        QVariantMap p;
        const QString sql = pedidos::sqlbusca(inicio->value(), fim->value(), pedidos::Situacao::Todos,
                                              pedidos::OrdemBusca::Data, p);
        b.sql = benchsupport::comliterais(sql, p) + QLatin1Char(';');
    }

    struct Item {
        const char* nome;
        QString texto;
        bool saldo;
        double janela = 0, isql = 0;
        int linhas = 0;
        QString sql = QString();
    };
    Item itensbusca[] = {{"item lookup \"ITEM 001\"", QStringLiteral("ITEM 001"), false},
                         {"item lookup \"ITEM 001\", with balance", QStringLiteral("ITEM 001"), true}};
    for (Item& it : itensbusca) {
        TFrmconsultaitemalmox d;
        benchsupport::controle<QCheckBox>(d, "cbsaldo")->setChecked(it.saldo);
        auto* campo = benchsupport::controle<ui::Edit>(d, "EditNome");
        it.janela = mediana([&] {
            campo->clear();
            campo->setText(it.texto);
            it.linhas = d.linhas();
        });
        QString sql = QStringLiteral(
            "select it_referencia, it_nome, it_unid, sld_salatu, it_apres, it_nome2, lb_nome, it_brasindice, cl_nome, "
            "it_classe, it_codigo, it_laborat, sld_codigo, sld_ccusto, cl_codigo, cl_tipo from cditem left join "
            "cdsaldo on sld_codigo = it_codigo join cdlaborat on lb_codigo = it_laborat join cdclasse on cl_codigo = "
            "it_classe where it_tabela = 'S'");
        if (it.saldo)
            sql += QStringLiteral(" and sld_ccusto = '05'");
        sql += QStringLiteral(" and it_nome starting with '") + it.texto + QStringLiteral("' order by it_nome;");
        it.sql = sql;
    }
    // isql-fb opens the files only once this process has let them go.
    TDM::destroi();
    for (Busca& b : buscas)
        b.isql = benchsupport::tempoisql(banco, g_senha, b.sql, kVezes);
    for (Item& it : itensbusca)
        it.isql = benchsupport::tempoisql(banco, g_senha, it.sql, kVezes);

    std::printf("\n%d order rows, %d items\n", linhas, itens);
    std::printf("%-40s %8s %14s %12s %10s\n", "", "lines", "first rows ms", "all rows ms", "isql-fb ms");
    for (const Busca& b : buscas)
        std::printf("%-40s %8d %14.1f %12.1f %10.1f\n", b.nome, b.linhas, ms(b.primeiras), ms(b.todas), ms(b.isql));
    for (const Item& it : itensbusca)
        std::printf("%-40s %8d %14s %12.1f %10.1f\n", it.nome, it.linhas, "", ms(it.janela), ms(it.isql));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    benchsupport::semtela();
    QApplication app(argc, argv);
    g_senha = benchsupport::senha();
    int linhas = 3000000, itens = 30000;
    if (!qEnvironmentVariableIsEmpty("CLINICA_BENCH_PEDIDOS")) {
        const QStringList t = qEnvironmentVariable("CLINICA_BENCH_PEDIDOS").split(QLatin1Char(','));
        linhas = t.value(0).toInt();
        itens = t.value(1).toInt();
    }
    return roda(linhas, itens, QCoreApplication::applicationDirPath() + QStringLiteral("/bench-dados"));
}
