// The counters of a walk-in save on the demo data: the next numbers they give are not taken already.
#include "attendance/comum.h"
#include "support/databases.h"

#include <gtest/gtest.h>
#include <QSet>

using namespace atendimento_teste;

TEST(GuiasDemo, NextNumbersOfEachCounterAreNotStoredGuides)
{
    testing_support::TestWorkspace ws;
    TDM::cria(ws.dir());
    // The tables and columns that keep an insurer's guide numbers, with the insurer's column.
    const struct {
        const char* tabela;
        const char* convenio;
        const char* guia;
    } colunas[] = {
        {"cdhistp", "hp_conv", "hp_guia"},       {"cdmvmex", "mex_conv", "mex_guia"},
        {"cdmvmex", "mex_conv", "mex_tissreg"},  {"cdcontapc", "ctpc_conv", "ctpc_guia"},
        {"cdcontapc", "ctpc_conv", "ctpc_tissreg"}, {"cdprt", "pc_conv", "pc_guia"},
        {"cdprt", "pc_conv", "pc_tissreg"},      {"cdrequisicao", "rq_conv", "rq_guia"},
        {"cdrequisicao", "rq_conv", "rq_tissreg"},
    };
    const QList<QVariantMap> convenios = db::rows(
        DM().bdqhm(), QStringLiteral("select cv_codigo, cv_seqr from cdconv where cv_seqr > 1 order by cv_codigo"));
    ASSERT_FALSE(convenios.isEmpty()) << "no insurer keeps a guide counter";
    for (const QVariantMap& cv : convenios) {
        const QString codigo = cv.value(QStringLiteral("cv_codigo")).toString();
        QSet<QString> guardadas;
        for (const auto& c : colunas)
            for (const QVariantMap& g :
                 db::rows(DM().bdqhm(),
                          QStringLiteral("select distinct trim(%1) as guia from %2 where %3 = :cv")
                              .arg(QString::fromLatin1(c.guia), QString::fromLatin1(c.tabela),
                                   QString::fromLatin1(c.convenio)),
                          {{QStringLiteral("cv"), codigo}}))
                guardadas << g.value(QStringLiteral("guia")).toString();
        // The next hundred numbers the save would draw.
        const qlonglong contador = cv.value(QStringLiteral("cv_seqr")).toLongLong();
        for (qlonglong n = contador + 1; n <= contador + 100; ++n)
            EXPECT_FALSE(guardadas.contains(QString::number(n))) << "insurer " << codigo.toStdString() << ": " << n;
    }
    TDM::destroi();
}

// The register and the urgency's account come from generators: past every one the demo rows use.
TEST(GuiasDemo, GeneratorsStandPastTheNumbersStored)
{
    testing_support::TestWorkspace ws;
    TDM::cria(ws.dir());
    const struct {
        const char* gerador;
        const char* maior;
    } casos[] = {
        {"contador_movmex", "select max(hp_registro) from cdhistp"},
        {"contador_movmex", "select max(mex_registro) from cdmvmex"},
        {"contador_atendimento", "select max(cast(ctpc_cdatend as integer)) from cdcontapc"},
    };
    for (const auto& c : casos)
        EXPECT_LE(db::scalar(DM().bdqhm(), QString::fromLatin1(c.maior)).toLongLong(),
                  DM().gerador(QString::fromLatin1(c.gerador), 0))
            << c.maior;
    TDM::destroi();
}
