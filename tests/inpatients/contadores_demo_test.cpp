// The demo databases' generators start past every number their rows hold, so the first numbers drawn
// on a demo never land on a patient, stay, visit or requisition the demo already has.
#include "foundation/regras/dmbase.h"
#include "platform/db/query.h"
#include "support/databases.h"

#include <gtest/gtest.h>
#include <QRegularExpression>
#include <QSet>

namespace {

enum class BaseDemo { Principal, Imagens, Estoque, Almoxarifado };

QSqlDatabase bancodemo(BaseDemo b)
{
    switch (b) {
    case BaseDemo::Principal:
        return DM().bdqhm();
    case BaseDemo::Imagens:
        return DM().bdqhmimg();
    case BaseDemo::Estoque:
        return DM().bdqrv();
    case BaseDemo::Almoxarifado:
        return DM().bdqrvalmx();
    }
    return {};
}

const char* nomebancodemo(BaseDemo b)
{
    switch (b) {
    case BaseDemo::Principal:
        return "bdqhm";
    case BaseDemo::Imagens:
        return "bdqhmimg";
    case BaseDemo::Estoque:
        return "bdqrv";
    case BaseDemo::Almoxarifado:
        return "bdqrvalmx";
    }
    return "";
}

// Each generator of each database with the "table.column"s that take the numbers it draws (a row
// that names one by reference counts: a new number must not meet it either). A generator the
// program does not draw from lists no column.
struct ContadorDemo {
    BaseDemo base;
    const char* gerador;
    QStringList colunas;
};

const QList<ContadorDemo>& contadoresdemo()
{
    static const QList<ContadorDemo> c = {
        {BaseDemo::Principal,
         "contador_paciente",
         {"cdpac.pc_mat", "cdprt.pc_mat", "cdhistp.hp_mat", "cdmvmex.mex_mat", "cdcontapc.ctpc_mat",
          "cdrequisicao.rq_mat"}},
        {BaseDemo::Principal, "contador_prontuario", {"cdprt.pc_pront", "cdpercusopront.pcpc_pront"}},
        {BaseDemo::Principal, "contador_movmex", {"cdmvmex.mex_registro", "cdhistp.hp_registro"}},
        {BaseDemo::Principal,
         "contador_atendimento",
         {"cdcontapc.ctpc_cdatend", "cdhistp.hp_cdatend", "cdmvmex.mex_cdatend"}},
        {BaseDemo::Principal, "contador_imagem", {"cdimagem.img_codigo"}},
        {BaseDemo::Principal, "contador_cdprontdocmodelo", {"cdprontdocmodelo.md_registro"}},
        {BaseDemo::Principal,
         "contador_requisicao",
         {"cdrequisicao.rq_codigo", "cdmvmex.mex_requisicao", "cdhistp.hp_requisicao"}},
        {BaseDemo::Principal, "contador_orcamento", {"cdorcamento.oc_codigo"}},
        {BaseDemo::Principal, "contador_ocorrencia", {"cdocorrencia.oc_registro"}},
        {BaseDemo::Principal, "contador_movcaixa", {"cdmvcaixa.mvcx_codigo"}},
        {BaseDemo::Principal, "contador_movcontato", {"cdmvcontato.mv_registro"}},
        {BaseDemo::Principal, "contador_prenatal", {"cdprenatal.p_registro"}},
        {BaseDemo::Estoque, "contador_sequencial", {}},
        {BaseDemo::Estoque, "contador_pedido", {}},
        {BaseDemo::Almoxarifado, "contador_pedido", {"cdpedido.pd_pedido"}},
    };
    return c;
}

// The highest whole number a column holds (text columns hold zero-filled numbers); 0 for none.
qlonglong maiornumerodemo(const QSqlDatabase& bd, const QString& tabelacoluna)
{
    const QString tabela = tabelacoluna.section(QLatin1Char('.'), 0, 0);
    const QString coluna = tabelacoluna.section(QLatin1Char('.'), 1, 1);
    db::Query q(bd, QStringLiteral("select %1 from %2 where %1 is not null").arg(coluna, tabela));
    q.exec();
    static const QRegularExpression numero(QStringLiteral("^\\s*\\d+\\s*$"));
    qlonglong maior = 0;
    while (q.next()) {
        const QString v = q.value(0).toString();
        if (numero.match(v).hasMatch())
            maior = std::max(maior, v.trimmed().toLongLong());
    }
    return maior;
}

QSet<QString> geradoresdemo(const QSqlDatabase& bd)
{
    QSet<QString> r;
    db::Query q(bd, QStringLiteral("select trim(rdb$generator_name) from rdb$generators where "
                                   "coalesce(rdb$system_flag, 0) = 0"));
    q.exec();
    while (q.next())
        r.insert(q.value(0).toString().trimmed().toLower());
    return r;
}

class BancosDemo : public ::testing::Test {
protected:
    void SetUp() override { TDM::cria(ws.dir()); }
    void TearDown() override { TDM::destroi(); }
    testing_support::TestWorkspace ws;
};

}  // namespace

TEST_F(BancosDemo, EveryGeneratorStartsPastTheNumbersItsRowsHold)
{
    for (BaseDemo b : {BaseDemo::Principal, BaseDemo::Imagens, BaseDemo::Estoque, BaseDemo::Almoxarifado}) {
        const QSqlDatabase bd = bancodemo(b);
        // Every generator of the database is in the table above, so none is left unchecked.
        QSet<QString> listados;
        for (const ContadorDemo& c : contadoresdemo())
            if (c.base == b)
                listados.insert(QString::fromLatin1(c.gerador).toLower());
        EXPECT_EQ(geradoresdemo(bd), listados) << nomebancodemo(b);
        for (const ContadorDemo& c : contadoresdemo()) {
            if (c.base != b)
                continue;
            // The next number drawn is the current value plus one.
            const qlonglong atual =
                db::scalar(bd, QStringLiteral("select gen_id(%1, 0) from rdb$database").arg(QLatin1String(c.gerador)))
                    .toLongLong();
            for (const QString& coluna : c.colunas)
                EXPECT_GE(atual, maiornumerodemo(bd, coluna)) << nomebancodemo(b) << ' ' << c.gerador << " draws "
                                                              << atual + 1 << ", already in " << coluna.toStdString();
        }
    }
}
