// The statement window prepares its statements once and runs them again at each "&Imprimir": a second
// print of the same stay from the same window reads the daily rates and stock exits written since the
// first, for the full statement and the statement by cost centre alike.
#include "accounts/internacao/emiconta.h"
#include "comum.h"
#include "platform/db/query.h"
#include "platform/ui/edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class ContaInternacaoRelida : public BaseContas {
protected:
    void SetUp() override
    {
        BaseContas::SetUp();
        db::execute(DM().bdqhm(), QStringLiteral("insert into cdserv (sv_codigo, sv_nome, sv_tpe) values ('T911', "
                                                 "'DIARIA DE ENFERMARIA', 'D')"));
        db::execute(DM().bdqhm(),
                    QStringLiteral("insert into cdprt (pc_pront, pc_mat, pc_nome, pc_medico, pc_conv, pc_proced, "
                                   "pc_dtadm, pc_hradm) values ('0009501', '000060', 'MARIA DAS DORES LIMA', '0002', "
                                   "'02', '0005', '2026-04-01', '09:00')"));
        diaria(QStringLiteral("120.00"));
        saida(QStringLiteral("10"));
    }
    static void diaria(const QString& valor)
    {
        db::execute(DM().bdqhm(),
                    QStringLiteral("insert into cdmvfinc (mv_pront, mv_serv, mv_conv, mv_qtde, mv_valor, mv_cobconv, "
                                   "mv_ccusto, mv_usuario) values ('0009501', 'T911', '02', 1, :v, 'C', '03', 'FAT')"),
                    {{QStringLiteral("v"), valor}});
    }
    static void saida(const QString& qtde)
    {
        db::execute(DM().bdqrv(),
                    QStringLiteral("insert into cdmvitem (mv_item, mv_ccusto, mv_tiposip, mv_qtde, mv_vlpv, mv_dtlanc, "
                                   "mv_usuario, mv_convcx, mv_classe, mv_codpront, mv_es) values ('000001', '03', '1', "
                                   ":q, 0.35, '2026-04-02', 'FAR', 'C', '00001', '0009501', 'S')"),
                    {{QStringLiteral("q"), qtde}});
    }
    // One "&Imprimir" of the stay to the port LPT1: what it added to the port's file.
    QString imprime(Tfrmemissaoconta& d, const QString& forma)
    {
        const QString antes = arquivo(QStringLiteral("lpt1.out"));
        testing_support::child<QRadioButton>(d, forma)->click();
        testing_support::child<QCheckBox>(d, QStringLiteral("op_visualizar"))->setChecked(false);
        testing_support::child<QCheckBox>(d, QStringLiteral("op_imp"))->setChecked(true);
        testing_support::child<QComboBox>(d, QStringLiteral("imps"))->setEditText(QStringLiteral("LPT1"));
        testing_support::child<ui::Edit>(d, QStringLiteral("ed_prontpac"))->setText(QStringLiteral("9501"));
        QTest::mouseClick(testing_support::child<QPushButton>(d, QStringLiteral("btimprimir")), Qt::LeftButton);
        return arquivo(QStringLiteral("lpt1.out")).mid(antes.size());
    }
};

TEST_F(ContaInternacaoRelida, ASecondPrintReadsWhatWasWrittenSinceTheFirst)
{
    const struct {
        const char* forma;
        const char* diarias;  // the summary's daily rates, first and second print
        const char* diariasdepois;
        const char* estoque;  // the stock exit line's quantity and total, first and second print
        const char* estoquedepois;
    } casos[] = {
        {"op_a", "Total de Diarias.......:       120,00  Total", "Total de Diarias.......:       320,00  Total",
         "10         0,35        3,50", "25         0,35        8,75"},
        {"op_M", "Total de Diarias.......:       120,00  Total", "Total de Diarias.......:       320,00  Total",
         "10         0,35        3,50", "25         0,35        8,75"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.forma);
        auto j = criajanela(QStringLiteral("Tfrmemissaoconta"));
        ASSERT_TRUE(j);
        auto& d = static_cast<Tfrmemissaoconta&>(*j);
        d.show();
        const QString primeira = imprime(d, QString::fromLatin1(c.forma));
        EXPECT_TRUE(primeira.contains(QString::fromLatin1(c.diarias))) << primeira.toStdString();
        EXPECT_TRUE(primeira.contains(QString::fromLatin1(c.estoque))) << primeira.toStdString();

        diaria(QStringLiteral("200.00"));
        saida(QStringLiteral("25"));
        const QString segunda = imprime(d, QString::fromLatin1(c.forma));
        EXPECT_TRUE(segunda.contains(QString::fromLatin1(c.diariasdepois))) << segunda.toStdString();
        EXPECT_TRUE(segunda.contains(QString::fromLatin1(c.estoque))) << segunda.toStdString();
        EXPECT_TRUE(segunda.contains(QString::fromLatin1(c.estoquedepois))) << segunda.toStdString();
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();

        // The next case starts from the stay as it was.
        db::execute(DM().bdqhm(), QStringLiteral("delete from cdmvfinc where mv_pront = '0009501' and mv_valor = 200"));
        db::execute(DM().bdqrv(),
                    QStringLiteral("delete from cdmvitem where mv_codpront = '0009501' and mv_qtde = 25"));
    }
}

}  // namespace
