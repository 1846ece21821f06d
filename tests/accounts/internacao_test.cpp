// The stay statement window on fixture stays: 0009001 (UNIMED, discharged: daily rates, gas therapy,
// small taxes, a private row, a negative row, a movement without service, exams, fees, stock exits of
// every kind) and 0009002 (the same stay still open, with secondary procedures).
#include "accounts/internacao/emiconta.h"
#include "support/script.h"
#include "comum.h"
#include "foundation/regras/funcoes.h"
#include "foundation/visualiz.h"
#include "patients/documentos/registrodocumentos.h"
#include "platform/ui/codefield.h"
#include "platform/db/query.h"
#include "support/pdf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using contas_teste::referencia;
using contas_teste::semdata;
using text::Decimal;

namespace {

// Runs a fixed statement with no bound values. The text is read as Latin-1, so this helper only
// suits plain ASCII SQL such as the catalogue rows in SetUp.
void executa(const QSqlDatabase& db, const char* sql) { db::execute(db, QString::fromLatin1(sql)); }

// One stay with its movements; `pront` 0009001 discharged, 0009002 open.
void criaestada(const QString& pront, bool alta)
{
    const QSqlDatabase hm = DM().bdqhm();
    // The stay row for `pront`. `alta` picks the discharge date: 2026-03-06 for the discharged
    // 0009001, and 1899-12-30 for the open 0009002. Every fixture in this file writes 1899-12-30
    // for an open stay, and TissStaySummary checks that this date never reaches the printed page.
    db::execute(hm,
                QStringLiteral(
                    "insert into cdprt (pc_pront, pc_mat, pc_nome, pc_end, pc_bairro, pc_cidade, pc_uf, pc_cep, "
                    "pc_medico, pc_conv, pc_matconv, pc_plconv, pc_guia, pc_leito, pc_proced, pc_proced2, "
                    "pc_proced3, pc_dtadm, pc_hradm, pc_dtalta, pc_hralta, pc_diag1cid, pc_obsct) values "
                    "(:p, '000050', 'ROBERTO FONSECA DE ALMEIDA NETO', 'RUA DAS PALMEIRAS, 15', 'CENTRO', "
                    "'CAMPINAS', 'SP', '13010000', '0002', '02', '0099887766', 'EMPRESA', 'G-7788', "
                    "'APTO 204', '0005', '0004', '0777', '2026-03-02', '08:30', :alta, '10:00', 'K35', "
                    "'CONFERIDA')"),
                {{QStringLiteral("p"), pront},
                 {QStringLiteral("alta"), alta ? QVariant(QDate(2026, 3, 6)) : QVariant(QDate(1899, 12, 30))}});
    // Adds one movement of the stay under insurer 02. A null `medico` binds NULL to both the
    // physician and the procedure; otherwise the procedure is 0005. Quantity and value arrive as
    // text and are bound as doubles, so "0.5" and "-50" reach the table as numbers. The expected
    // sums in TaxesStatementSums show that `cob` C rows are the insurer's part and P rows are the
    // private part.
    const auto mv = [&](const char* serv, const char* medico, const char* qtde, const char* valor, const char* cob,
                        const char* cc, const char* cred) {
        db::execute(hm,
                    QStringLiteral("insert into cdmvfinc (mv_pront, mv_serv, mv_conv, mv_qtde, mv_valor, mv_medico, "
                                   "mv_proced, mv_cobconv, mv_ccusto, mv_usuario, mv_medicocredenciado) values "
                                   "(:p, :s, '02', :q, :v, :m, :pd, :c, :cc, 'FAT', :cr)"),
                    {{QStringLiteral("p"), pront},
                     {QStringLiteral("s"), QString::fromLatin1(serv)},
                     {QStringLiteral("q"), QString::fromLatin1(qtde).toDouble()},
                     {QStringLiteral("v"), QString::fromLatin1(valor).toDouble()},
                     {QStringLiteral("m"), medico ? QVariant(QString::fromLatin1(medico)) : QVariant()},
                     {QStringLiteral("pd"), medico ? QVariant(QStringLiteral("0005")) : QVariant()},
                     {QStringLiteral("c"), QString::fromLatin1(cob)},
                     {QStringLiteral("cc"), QString::fromLatin1(cc)},
                     {QStringLiteral("cr"), QString::fromLatin1(cred)}});
    };
    // Two insurer daily rates of 350,00 and one private one. The insurer-only daily sum is
    // therefore 700,00. With the private part it is 1.050,00, and the private part alone is
    // 350,00.
    mv("T901", nullptr, "1", "350", "C", "03", "");
    mv("T901", nullptr, "1", "350", "C", "03", "");
    mv("T901", nullptr, "1", "350", "P", "03", "");
    // 90 units of the gas service at 0,50 make 45,00. The statement prints this as 1:30 at 30,00,
    // which is 90 minutes shown as hours and minutes at the hourly price.
    mv("T902", nullptr, "90", "0.5", "C", "03", "");
    // Kind T taxes: 0,10 and 0,20 in centre 03, 0,10 in centre 04, and a row of -50,00 that enters
    // neither the sums nor the text. With the 12,34 and 45,00 rows below, the tax sum is 0,10 +
    // 0,20 + 0,10 + 12,34 + 45,00 = 57,74.
    mv("T903", nullptr, "1", "0.1", "C", "03", "");
    mv("T903", nullptr, "1", "0.2", "C", "03", "");
    mv("T903", nullptr, "1", "0.1", "C", "04", "");
    mv("T903", nullptr, "1", "-50", "C", "03", "");
    // A kind E service in centre 04, counted with the taxes. Together with the 0,10 row in centre
    // 04 it makes the 45,10 of the case limited to that centre.
    mv("T904", nullptr, "1", "45", "C", "04", "");
    // A service code with no catalogue row. It is still charged: its 12,34 is part of the 57,74
    // tax sum.
    mv("9999", nullptr, "1", "12.34", "C", "03", "");
    // Three kind P fees in centre 03: one of 800,00 flagged S, and two of 400,00 for another
    // physician flagged N. Each group adds to the 800,00 that both fee sums expect. The N rows
    // print with a trailing `*`, as the "credenciado N" case shows.
    mv("T905", "0001", "1", "800", "C", "03", "S");
    mv("T905", "0002", "1", "400", "C", "03", "N");
    mv("T905", "0002", "1", "400", "C", "03", "N");
    // Exam rows carry an explicit register number and always sit in centre 04. The only centre-03
    // exams in these tests are added by the tests themselves.
    const auto mex = [&](int reg, const char* exame, const char* qtde, const char* valor, const char* cob) {
        db::execute(hm,
                    QStringLiteral("insert into cdmvmex (mex_registro, mex_pront, mex_exame, mex_qtde, mex_valor, "
                                   "mex_cobconv, mex_ccusto) values (:r, :p, :e, :q, :v, :c, '04')"),
                    {{QStringLiteral("r"), reg},
                     {QStringLiteral("p"), pront},
                     {QStringLiteral("e"), QString::fromLatin1(exame)},
                     {QStringLiteral("q"), QString::fromLatin1(qtde).toDouble()},
                     {QStringLiteral("v"), QString::fromLatin1(valor).toDouble()},
                     {QStringLiteral("c"), QString::fromLatin1(cob)}});
    };
    // Register numbers differ per stay (90011 to 90013 and 90021 to 90023), so both stays' exams
    // share one table. Rows added later at 90018 to 90020, from 91000, from 93001 and from 94000
    // never meet these.
    const int base = alta ? 90010 : 90020;
    // The insurer exams 25,50 and 1,5 x 10,00 = 15,00 make the SADT sum 40,50. The private 99,00
    // brings it to 139,50 when the private part is included, and is the whole 99,00 of the private
    // part alone.
    mex(base + 1, "0003", "1", "25.5", "C");
    mex(base + 2, "0004", "1.5", "10", "C");
    mex(base + 3, "0004", "1", "99", "P");
    // Stock exits go to the other database, bdqrv. All are dated 2026-03-03, all are in centre 03
    // and all are marked 'S'. The open stay's medication sheet prints that date on its lines.
    const auto item = [&](const char* it, const char* grupo, const char* qtde, const char* preco, const char* cob,
                          const char* classe) {
        db::execute(DM().bdqrv(),
                    QStringLiteral(
                        "insert into cdmvitem (mv_item, mv_ccusto, mv_tiposip, mv_laborat, mv_qtde, mv_vlpv, "
                        "mv_dtlanc, mv_usuario, mv_convcx, mv_classe, mv_codpront, mv_es) values "
                        "(:i, '03', :g, '0001', :q, :v, '2026-03-03', 'FAR', :c, :cl, :p, 'S')"),
                    {{QStringLiteral("i"), QString::fromLatin1(it)},
                     {QStringLiteral("g"), QString::fromLatin1(grupo)},
                     {QStringLiteral("q"), QString::fromLatin1(qtde).toDouble()},
                     {QStringLiteral("v"), QString::fromLatin1(preco).toDouble()},
                     {QStringLiteral("c"), QString::fromLatin1(cob)},
                     {QStringLiteral("cl"), QString::fromLatin1(classe)},
                     {QStringLiteral("p"), pront}});
    };
    // Medication: 10 x 0,35 = 3,50, plus 2 x 12,80 = 25,60, plus 5,00 for group X, plus 0,00 gives
    // the insurer sum 34,10. The private 4 x 0,35 = 1,40 lifts it to 35,50. The class 00009 row of
    // 9,00 enters none of the expected sums.
    item("000001", "1", "10", "0.35", "C", "00001");
    item("000004", "2", "2", "12.8", "C", "00001");
    item("000003", "X", "1", "5", "C", "00001");
    item("000002", "1", "3", "0", "C", "00001");
    item("000001", "1", "4", "0.35", "P", "00001");
    item("000001", "1", "1", "9", "C", "00009");
}

}  // namespace

// The fixture over BaseContas. Each test starts from SetUp's catalogue and the two stays, adds its
// own rows, and then drives either the statement window or ContaInternacao directly.
class ContaInternacaoJanela : public BaseContas {
protected:
    void SetUp() override
    {
        BaseContas::SetUp();
        const QSqlDatabase hm = DM().bdqhm();
        // One service per kind letter that the sums read. T901 (D) feeds the daily-rate sum, T902
        // (G) the gas sum, T903 (T) and T904 (E) the tax sum, and T905 (P) the two fee sums.
        executa(hm, "insert into cdserv (sv_codigo, sv_nome, sv_tpe) values ('T901', 'DIARIA DE UTI ADULTO', 'D')");
        executa(hm, "insert into cdserv (sv_codigo, sv_nome, sv_tpe) values ('T902', 'OXIGENIO POR MINUTO', 'G')");
        executa(hm, "insert into cdserv (sv_codigo, sv_nome, sv_tpe) values ('T903', 'TAXA DE CURATIVO', 'T')");
        executa(hm, "insert into cdserv (sv_codigo, sv_nome, sv_tpe) values ('T904', 'ELETROCARDIOGRAMA', 'E')");
        executa(hm, "insert into cdserv (sv_codigo, sv_nome, sv_tpe) values ('T905', 'HONORARIO CIRURGICO', 'P')");
        executa(hm, "update cdserv set sv_classif = 'HONOR.CIR' where sv_codigo = 'T905'");
        // Rows of reference table 002 give the codes that expected statement lines start with:
        // 60.01.001 for the daily rate, 31003079 for procedure 0005 on the fee lines, and 40304361
        // for exam 0003.
        executa(hm,
                "insert into cdtabrefpc (tbrfpc_tabela, tbrfpc_serv, tbrfpc_proced, tbrfpc_classif) values "
                "('002', 'T901', '0000', '60.01.001')");
        executa(hm,
                "insert into cdtabrefpc (tbrfpc_tabela, tbrfpc_serv, tbrfpc_proced, tbrfpc_classif) values "
                "('002', '0000', '0005', '31003079')");
        executa(hm,
                "insert into cdtabrefpc (tbrfpc_tabela, tbrfpc_exame, tbrfpc_classif) values "
                "('002', '0003', '40304361')");
        // Every test begins with both stays built from the same movements. The only difference is
        // that 0009001 is discharged and 0009002 is open.
        criaestada(QStringLiteral("0009001"), true);
        criaestada(QStringLiteral("0009002"), false);
    }
    // A discharged stay with stock exits only: item runs whose price changes and small prices.
    void criasaidas(const QString& pront, bool alta,
                    const QList<std::tuple<const char*, const char*, const char*, const char*>>& itens)
    {
        // A bare stay row under insurer 02 with procedure 0005. It is either discharged on
        // 2026-03-06 or open with 1899-12-30.
        db::execute(DM().bdqhm(),
                    QStringLiteral(
                        "insert into cdprt (pc_pront, pc_mat, pc_nome, pc_medico, pc_conv, pc_proced, pc_dtadm, "
                        "pc_hradm, pc_dtalta) values (:p, '000051', 'LUCIA HELENA MARTINS', '0002', '02', '0005', "
                        "'2026-03-02', '08:30', :alta)"),
                    {{QStringLiteral("p"), pront},
                     {QStringLiteral("alta"), alta ? QVariant(QDate(2026, 3, 6)) : QVariant(QDate(1899, 12, 30))}});
        // Each stock row gets the next day of March 2026, starting from the 1st. An open stay's
        // sheet therefore prints 01/03, 02/03 and 03/03 on its lines. The tuple order is item,
        // group, quantity, price.
        int dia = 1;
        for (const auto& [it, grupo, qtde, preco] : itens)
            db::execute(DM().bdqrv(),
                        QStringLiteral(
                            "insert into cdmvitem (mv_item, mv_ccusto, mv_tiposip, mv_qtde, mv_vlpv, mv_dtlanc, "
                            "mv_convcx, mv_classe, mv_codpront, mv_es) values (:i, '03', :g, :q, :v, :d, 'C', "
                            "'00001', :p, 'S')"),
                        {{QStringLiteral("i"), QString::fromLatin1(it)},
                         {QStringLiteral("g"), QString::fromLatin1(grupo)},
                         {QStringLiteral("q"), QString::fromLatin1(qtde).toDouble()},
                         {QStringLiteral("v"), QString::fromLatin1(preco).toDouble()},
                         {QStringLiteral("d"), QDate(2026, 3, dia++)},
                         {QStringLiteral("p"), pront}});
    }

    // Creates the window by its class name through criajanela and hands ownership to a unique_ptr
    // of the concrete type before showing it. A failed creation is reported by EXPECT_TRUE, which
    // records the failure without stopping the test.
    std::unique_ptr<Tfrmemissaoconta> abre()
    {
        auto j = criajanela(QStringLiteral("Tfrmemissaoconta"));
        EXPECT_TRUE(j);
        auto d = std::unique_ptr<Tfrmemissaoconta>(static_cast<Tfrmemissaoconta*>(j.release()));
        d->show();
        return d;
    }
    // Sets every choice before the print click so the click reads them all: the form button, the
    // preview and port boxes, then the stay number. Callers pass short numbers such as "9001".
    void imprime(Tfrmemissaoconta& d, QRadioButton* forma, const QString& pront, bool previa, bool matricial)
    {
        forma->click();
        testing_support::child<QCheckBox>(d, QStringLiteral("op_visualizar"))->setChecked(previa);
        testing_support::child<QCheckBox>(d, QStringLiteral("op_imp"))->setChecked(matricial);
        testing_support::child<ui::Edit>(d, QStringLiteral("ed_prontpac"))->setText(pront);
        QTest::mouseClick(testing_support::child<QPushButton>(d, QStringLiteral("btimprimir")), Qt::LeftButton);
    }
    // The lines of the next preview.
    QStringList* previa()
    {
        // Clears the last capture and registers a handler for the preview dialog that copies its
        // lines and accepts it. The returned pointer points to the fixture's own member, so the
        // caller reads it after the print. Every later preview shown while the handler stays
        // registered overwrites it.
        m_previa.clear();
        user.onDialog[QStringLiteral("frmvisualiza")] = [this](QDialog& d) {
            m_previa = dynamic_cast<Tfrmvisualiza&>(d).linhas;
            return int(QDialog::Accepted);
        };
        return &m_previa;
    }
    // The lines of the most recent captured preview. It is empty until a preview opens.
    QStringList m_previa;
};

TEST_F(ContaInternacaoJanela, MainRoadTaxesAndFullStatementToPreviewPortAndPrinter)
{
    auto d = abre();
    // The defaults of a fresh window: form op_M, payer choice op_excluir, and port LPT1.
    EXPECT_TRUE(testing_support::child<QRadioButton>(*d, QStringLiteral("op_M"))->isChecked());
    EXPECT_TRUE(testing_support::child<QRadioButton>(*d, QStringLiteral("op_excluir"))->isChecked());
    EXPECT_EQ(testing_support::child<QComboBox>(*d, QStringLiteral("imps"))->currentText(), QStringLiteral("LPT1"));

    // Taxes and services of the discharged stay, two copies, into the preview.
    QStringList* linhas = previa();
    // Two copies are ticked only for this print and unticked right after, so the port print below
    // makes a single copy.
    testing_support::child<QCheckBox>(*d, QStringLiteral("op_vias"))->setChecked(true);
    imprime(*d, testing_support::child<QRadioButton>(*d, QStringLiteral("op_c")), QStringLiteral("9001"), true, false);
    testing_support::child<QCheckBox>(*d, QStringLiteral("op_vias"))->setChecked(false);
    // After a print the window clears the stay number field.
    EXPECT_TRUE(testing_support::child<ui::Edit>(*d, QStringLiteral("ed_prontpac"))->text().isEmpty());
    ASSERT_FALSE(linhas->isEmpty());
    const QString previsto = linhas->join(QLatin1Char('\n'));
    // Two copies give two headings, and page numbers run on as 001 then 002 instead of restarting
    // for the second copy.
    EXPECT_EQ(previsto.count(QStringLiteral("DEMONSTRATIVO DA CONTA")), 2);
    EXPECT_TRUE(previsto.contains(QStringLiteral(" Pag: 001"))) << previsto.toStdString();
    EXPECT_TRUE(previsto.contains(QStringLiteral(" Pag: 002")));
    // The preview file is written in the current directory, not in a folder named after the
    // session's period.
    EXPECT_FALSE(d->arquivoprevia.contains(QLatin1Char('/') + sessao().periodo + QLatin1Char('/')));
    EXPECT_TRUE(QFileInfo(d->arquivoprevia).absolutePath() == QDir::current().absolutePath());

    // The same stay on the port, with the printer's codes; and the full statement after it.
    imprime(*d, testing_support::child<QRadioButton>(*d, QStringLiteral("op_c")), QStringLiteral("9001"), false, true);
    // A port print writes lpt1.out, which arquivo reads back as text.
    const QString porta = arquivo(QStringLiteral("lpt1.out"));
    // The port output holds character 15 and the page-end character 12, both sent through to the
    // port.
    EXPECT_TRUE(porta.contains(QChar(15)));
    EXPECT_TRUE(porta.contains(QChar(12)));
    // Compared with the stored reference conta_C1_9001.txt, with semdata applied to both sides.
    EXPECT_EQ(semdata(porta), semdata(referencia(QStringLiteral("conta_C1_9001.txt"), porta)));

    // Typing LPT2 into the combo sends the next print to lpt2.out, so it never mixes with the
    // lpt1.out read above.
    testing_support::child<QComboBox>(*d, QStringLiteral("imps"))->setEditText(QStringLiteral("LPT2"));
    imprime(*d, testing_support::child<QRadioButton>(*d, QStringLiteral("op_a1")), QStringLiteral("9002"), false, true);
    const QString completa = arquivo(QStringLiteral("lpt2.out"));
    EXPECT_EQ(semdata(completa), semdata(referencia(QStringLiteral("conta_C_9002.txt"), completa)));

    // The default printer, here a PDF.
    d->arquivopdf = ws.path(QStringLiteral("conta.pdf"));
    imprime(*d, testing_support::child<QRadioButton>(*d, QStringLiteral("op_c")), QStringLiteral("9002"), false, false);
    pdftest::Pdf lido(d->arquivopdf);
    QString paginas;
    // The text of every page is joined, so the checks below do not depend on where a page breaks.
    for (int i = 0; i < lido.pages(); ++i)
        paginas += lido.text(i);
    EXPECT_TRUE(paginas.contains(QStringLiteral("DEMONSTRATIVO DA CONTA")));
    EXPECT_TRUE(paginas.contains(QStringLiteral("RESUMO DA CONTA")));
    // No message was raised to the user at any point in the test.
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(ContaInternacaoJanela, StayAndCostCentreLookup)
{
    auto d = abre();
    testing_support::child<ui::Edit>(*d, QStringLiteral("ed_prontpac"))->setText(QStringLiteral("9001"));
    // Leaving the field looks the stay up. "9001" is padded to seven digits, and the name label
    // shows only the first 30 characters of the fixture's longer name.
    d->ed_prontpacExit();
    EXPECT_EQ(testing_support::child<ui::Edit>(*d, QStringLiteral("ed_prontpac"))->text(), QStringLiteral("0009001"));
    EXPECT_EQ(testing_support::child<QLabel>(*d, QStringLiteral("lb_nome"))->text(), QStringLiteral("ROBERTO FONSECA DE ALMEIDA NET"));
    // The loaded account's discharge flag.
    EXPECT_EQ(d->conta().alta, QStringLiteral("S"));
    EXPECT_EQ(d->conta().procnome[0], QStringLiteral("TRATAMENTO CLINICO DE PNEUMONIA"));
    EXPECT_TRUE(d->conta().procnome[1].isEmpty());  // a code with no catalogue row

    testing_support::child<ui::Edit>(*d, QStringLiteral("ed_prontpac"))->setText(QStringLiteral("9002"));
    d->ed_prontpacExit();
    // The open stay reads as N. With op_simula ticked, the same stay loaded again reads as S.
    EXPECT_EQ(d->conta().alta, QStringLiteral("N"));
    testing_support::child<QCheckBox>(*d, QStringLiteral("op_simula"))->setChecked(true);
    d->ed_prontpacExit();
    EXPECT_EQ(d->conta().alta, QStringLiteral("S"));

    // An unknown stay puts the not-found text in the label and empties the field. The print click
    // that follows has no stay, so no lpt1.out is written.
    testing_support::child<ui::Edit>(*d, QStringLiteral("ed_prontpac"))->setText(QStringLiteral("12345"));
    d->ed_prontpacExit();
    EXPECT_EQ(testing_support::child<QLabel>(*d, QStringLiteral("lb_nome"))->text(), QStringLiteral("Prontuário não existe"));
    EXPECT_TRUE(testing_support::child<ui::Edit>(*d, QStringLiteral("ed_prontpac"))->text().isEmpty());
    // Nothing printed for a missing stay.
    QTest::mouseClick(testing_support::child<QPushButton>(*d, QStringLiteral("btimprimir")), Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(ws.path(QStringLiteral("lpt1.out"))));

    // The cost-centre field pads "3" to "03" and shows that centre's name. An unknown code shows
    // the not-found text and empties the field.
    testing_support::child<ui::Edit>(*d, QStringLiteral("ed_ccusto"))->setText(QStringLiteral("3"));
    testing_support::child<ui::CodeField>(*d, QStringLiteral("ed_ccusto"))->check();
    EXPECT_EQ(testing_support::child<ui::Edit>(*d, QStringLiteral("ed_ccusto"))->text(), QStringLiteral("03"));
    EXPECT_EQ(testing_support::child<QLabel>(*d, QStringLiteral("lb_cc"))->text(), QStringLiteral("INTERNACAO"));
    testing_support::child<ui::Edit>(*d, QStringLiteral("ed_ccusto"))->setText(QStringLiteral("77"));
    testing_support::child<ui::CodeField>(*d, QStringLiteral("ed_ccusto"))->check();
    EXPECT_EQ(testing_support::child<QLabel>(*d, QStringLiteral("lb_cc"))->text(), QStringLiteral("C.Custo não existe"));
    EXPECT_TRUE(testing_support::child<ui::Edit>(*d, QStringLiteral("ed_ccusto"))->text().isEmpty());
}

// The sums of the taxes-and-services statement under each choice, exact to the cent.
TEST_F(ContaInternacaoJanela, TaxesStatementSums)
{
    // One choice of payer and cost centre. The expected sums are decimal text with a dot, and
    // `linha` must appear verbatim among the statement's lines.
    struct Caso {
        const char* nome;
        const char* pront;
        ContaInternacao::Pagador pagador;
        const char* ccusto;
        const char* diarias;
        const char* taxas;
        const char* gaso;
        const char* sadt;
        const char* medicacao;
        const char* pagar;
        const char* naoincluido;
        const char* linha;  // a line the statement must show
    };
    using P = ContaInternacao::Pagador;
    // Unless a choice narrows them, the sums are 700 daily, 57,74 taxes, 45 gas, 40,50 SADT, 34,10
    // medication and 800 for each fee sum. With the private part included: 1050 daily, 139,50
    // SADT, 35,50 medication. The private part alone keeps only 350, 99 and 1,40. Centre 04 keeps
    // its 45,10 taxes and the 40,50 SADT. The open stay prints each daily rate on its own line (01
    // x 350,00) while the sum stays 700.
    const Caso casos[] = {
        // Discharged: two insurer daily rates merged, the private one left out; 0,10 + 0,20 + 0,10 + 12,34
        // (no service row) + 45,00 (kind E) in taxes; 90 minutes at 0,50 as 1:30, 30,00, 45,00.
        {"alta", "0009001", P::SemParticular, "", "700", "57.74", "45", "40.5", "34.1", "800", "800",
         "60.01.001       DIARIA DE UTI ADULTO          02        350,00        700,00"},
        {"aberta", "0009002", P::SemParticular, "", "700", "57.74", "45", "40.5", "34.1", "800", "800",
         "60.01.001       DIARIA DE UTI ADULTO          01        350,00        350,00"},
        {"particular incluido", "0009001", P::ComParticular, "", "1050", "57.74", "45", "139.5", "35.5", "800", "800",
         "60.01.001       DIARIA DE UTI ADULTO          03        350,00      1.050,00"},
        {"so particular", "0009001", P::SoParticular, "", "350", "0", "0", "99", "1.4", "0", "0",
         "60.01.001       DIARIA DE UTI ADULTO          01        350,00        350,00"},
        {"centro de custo", "0009001", P::SemParticular, "04", "0", "45.1", "0", "40.5", "0", "0", "0",
         "*** CENTRO DE DIAGNOSTICO ***"},
        {"gasoterapia", "0009002", P::SemParticular, "", "700", "57.74", "45", "40.5", "34.1", "800", "800",
         "                OXIGENIO POR MINUTO      1:30            30,00         45,00"},
        {"credenciado N", "0009002", P::SemParticular, "", "700", "57.74", "45", "40.5", "34.1", "800", "800",
         "31003079       HONORARIO CIRU CARLOS ALBERTO LIM  01     400,00       400,00 *"},
    };
    // Each case opens a fresh ContaInternacao without the window and sets payer, cost centre and
    // stay number. It then renders the taxes statement into a TextoConta, and only after that are
    // the totals and lines read.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ContaInternacao conta;
        ASSERT_TRUE(conta.abre(QString::fromLatin1(c.pront), false));
        conta.pagador = c.pagador;
        conta.ccusto = QString::fromLatin1(c.ccusto);
        conta.campoprontuario = QString::fromLatin1(c.pront);
        TextoConta t;
        conta.conta_C1(t);
        // These literals always parse, so the optional is dereferenced directly. Both sides go
        // through toString(2), so the comparison is on the two-decimal text.
        const auto dec = [](const char* v) { return *Decimal::parse(QString::fromLatin1(v)); };
        EXPECT_EQ(conta.totais.diarias.toString(2), dec(c.diarias).toString(2));
        EXPECT_EQ(conta.totais.taxas.toString(2), dec(c.taxas).toString(2));
        EXPECT_EQ(conta.totais.gasoterapia.toString(2), dec(c.gaso).toString(2));
        EXPECT_EQ(conta.totais.sadt.toString(2), dec(c.sadt).toString(2));
        EXPECT_EQ(conta.totais.medicacao.toString(2), dec(c.medicacao).toString(2));
        EXPECT_EQ(conta.totais.medicos.toString(2), dec(c.pagar).toString(2));
        EXPECT_EQ(conta.totais.medicosnaoincluido.toString(2), dec(c.naoincluido).toString(2));
        const QStringList l = t.linhas();
        EXPECT_TRUE(l.contains(QString::fromLatin1(c.linha))) << l.join(QLatin1Char('\n')).toStdString();
        // Under every payer and cost centre, the -50,00 row never appears in the statement text.
        EXPECT_FALSE(t.texto().contains(QStringLiteral("-50,00")));
    }
}

TEST_F(ContaInternacaoJanela, MedicationSheetsToThePort)
{
    auto d = abre();
    // The port box is ticked here ahead of time; imprime ticks it again with the same value.
    testing_support::child<QCheckBox>(*d, QStringLiteral("op_imp"))->setChecked(true);
    imprime(*d, testing_support::child<QRadioButton>(*d, QStringLiteral("op_d")), QStringLiteral("9001"), false, true);
    const QString d2 = arquivo(QStringLiteral("lpt1.out"));
    EXPECT_EQ(semdata(d2), semdata(referencia(QStringLiteral("conta_D2_9001.txt"), d2)));

    // Model 02 on an open stay: the taxes statement, then the stock list by group with dates.
    testing_support::child<QComboBox>(*d, QStringLiteral("imps"))->setEditText(QStringLiteral("LPT2"));
    // op_J is enabled here before it is clicked.
    testing_support::child<QRadioButton>(*d, QStringLiteral("op_J"))->setEnabled(true);
    imprime(*d, testing_support::child<QRadioButton>(*d, QStringLiteral("op_J")), QStringLiteral("9002"), false, true);
    const QString d3 = arquivo(QStringLiteral("lpt2.out"));
    EXPECT_EQ(semdata(d3), semdata(referencia(QStringLiteral("conta_J_9002.txt"), d3)));
    // On the open stay each stock line carries its date; the 2026-03-03 rows print it followed by
    // "**".
    EXPECT_TRUE(d3.contains(QStringLiteral("03/03/2026**")));
}

// The stock sheets' runs: each line its quantity times its own price, so the printed total always
// equals the sum of the rows.
TEST_F(ContaInternacaoJanela, StockRunsAndCheckTotal)
{
    using Itens = QList<std::tuple<const char*, const char*, const char*, const char*>>;
    // One stay of stock exits. `total` is the expected printed medication total, in decimal text
    // with a dot.
    struct Caso {
        const char* nome;
        bool alta;
        Itens itens;
        QStringList linhas;  // pieces that must appear, in order, in the medication sheet
        const char* total;
    };
    // "2 2 3": two rows of 1 at 2,00 join as 02 x 2,00 = 4,00, and the 3,00 row starts its own
    // line with the "** vl.direfere *" mark, so 4 + 3 = 7. "10 10 12" gives 20 + 12 = 32.
    // Different items never join: 0,10 + 0,20 + 3 x 0,10 = 0,60. The open stay prints one row per
    // line with its date, giving 2 + 3 + 0 = 5.
    const Caso casos[] = {
        {"2 2 3",
         true,
         {{"000001", "1", "1", "2"}, {"000001", "1", "1", "2"}, {"000001", "1", "1", "3"}},
         {QStringLiteral("02         2,00        4,00 "),
          QStringLiteral("01         3,00        3,00  ** vl.direfere *")},
         "7"},
        {"10 10 12",
         true,
         {{"000004", "2", "1", "10"}, {"000004", "2", "1", "10"}, {"000004", "2", "1", "12"}},
         {QStringLiteral("02        10,00       20,00 "),
          QStringLiteral("01        12,00       12,00  ** vl.direfere *")},
         "32"},
        {"0,10 e 0,20",
         true,
         {{"000001", "1", "1", "0.1"}, {"000002", "1", "1", "0.2"}, {"000003", "1", "3", "0.1"}},
         {QStringLiteral("01         0,10        0,10 "), QStringLiteral("01         0,20        0,20 ")},
         "0.6"},
        {"aberta",
         false,
         {{"000001", "1", "1", "2"}, {"000001", "1", "1", "3"}, {"000002", "1", "2", "0"}},
         {QStringLiteral("01         2,00        2,00 01/03/2026"),
          QStringLiteral("01         3,00        3,00 02/03/2026"),
          QStringLiteral("02         0,00        0,00 03/03/2026*")},
         "5"},
    };
    // Each case gets its own stay, 0009101 to 0009104, so no case sees the previous case's rows.
    // For n = 1 the number is "00091" + "01".
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString pront = QStringLiteral("00091") + QString::number(++n).rightJustified(2, QLatin1Char('0'));
        criasaidas(pront, c.alta, c.itens);
        ContaInternacao conta;
        ASSERT_TRUE(conta.abre(pront, false));
        conta.campoprontuario = pront;
        TextoConta t;
        conta.conta_D2(t);
        const QString texto = t.linhas().join(QLatin1Char('\n'));
        // Each piece is searched from where the previous one was found, so the pieces must appear
        // in the given order. A missing piece fails its expectation and leaves the search position
        // unchanged.
        qsizetype pos = 0;
        for (const QString& l : c.linhas) {
            const qsizetype achou = texto.indexOf(l, pos);
            EXPECT_GE(achou, 0) << l.toStdString() << "\n" << texto.toStdString();
            pos = std::max<qsizetype>(achou, pos);
        }
        // The printed total must equal the check total kept alongside it, and the sheet must not
        // print its "erro vl." mark.
        EXPECT_EQ(conta.totais.impresso.toString(2), Decimal::parse(QString::fromLatin1(c.total))->toString(2));
        EXPECT_TRUE(conta.totais.impresso == conta.totais.conferencia);
        EXPECT_FALSE(texto.contains(QStringLiteral("erro vl."))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("TOTAL MAT./MED.: ")));
    }
}

TEST_F(ContaInternacaoJanela, StayWithoutStockPrintsNoMedicationSheet)
{
    // A discharged stay with no stock rows at all.
    criasaidas(QStringLiteral("0009199"), true, {});
    ContaInternacao conta;
    ASSERT_TRUE(conta.abre(QStringLiteral("0009199"), false));
    conta.campoprontuario = QStringLiteral("0009199");
    TextoConta t;
    conta.conta_D2(t);
    // Both medication sheets write nothing and count no page.
    conta.conta_D3(t);
    EXPECT_TRUE(t.vazio());
    EXPECT_EQ(conta.pagina, 0);
}

namespace {

// A PLAMTA stay (insurer 07): fees of two physicians (one private row), exams in runs of 10,00 10,00
// 12,00, three equal ones and fractional quantities.
void criaplamta(bool alta)
{
    // Stay 0009301 under insurer 07, with the insured's name in pc_segurad and an empty guide. It
    // is discharged on 2026-04-09 or left open.
    const QSqlDatabase hm = DM().bdqhm();
    db::execute(hm,
                QStringLiteral(
                    "insert into cdprt (pc_pront, pc_mat, pc_nome, pc_segurad, pc_end, pc_bairro, pc_medico, "
                    "pc_conv, pc_matconv, pc_guia, pc_proced, pc_dtadm, pc_hradm, pc_dtalta, pc_obsct) values "
                    "('0009301', '000052', 'MARIA DAS GRACAS SOUSA', 'JOSE RIBAMAR SOUSA', 'RUA SAO PEDRO, 9', "
                    "'CENTRO', '0001', '07', 'PL-445566', '', '0005', '2026-04-01', '07:00', :alta, 'OBS PL')"),
                {{QStringLiteral("alta"), alta ? QVariant(QDate(2026, 4, 9)) : QVariant(QDate(1899, 12, 30))}});
    // Fee rows of T905 with procedure 0005 in centre 03: 500,00 and 250,50 for the insurer, and a
    // private 120,00 that no sheet of this stay prints.
    const auto mv = [&](const char* medico, const char* valor, const char* cob) {
        db::execute(hm,
                    QStringLiteral("insert into cdmvfinc (mv_pront, mv_serv, mv_conv, mv_qtde, mv_valor, mv_medico, "
                                   "mv_proced, mv_cobconv, mv_ccusto) values ('0009301', 'T905', '07', 1, :v, :m, "
                                   "'0005', :c, '03')"),
                    {{QStringLiteral("v"), QString::fromLatin1(valor).toDouble()},
                     {QStringLiteral("m"), QString::fromLatin1(medico)},
                     {QStringLiteral("c"), QString::fromLatin1(cob)}});
    };
    mv("0001", "500", "C");
    mv("0001", "120", "P");
    mv("0002", "250.5", "C");
    // The lambda pre-increments, so register numbers start at 93001.
    int reg = 93000;
    const auto mex = [&](const char* exame, const char* qtde, const char* valor, const char* cc) {
        db::execute(hm,
                    QStringLiteral("insert into cdmvmex (mex_registro, mex_pront, mex_exame, mex_qtde, mex_valor, "
                                   "mex_cobconv, mex_ccusto, mex_data, mex_usuario, mex_postocoleta) values (:r, "
                                   "'0009301', :e, :q, :v, 'C', :cc, '2026-04-02', 'LAB', '001')"),
                    {{QStringLiteral("r"), ++reg},
                     {QStringLiteral("e"), QString::fromLatin1(exame)},
                     {QStringLiteral("q"), QString::fromLatin1(qtde).toDouble()},
                     {QStringLiteral("v"), QString::fromLatin1(valor).toDouble()},
                     {QStringLiteral("cc"), QString::fromLatin1(cc)}});
    };
    // Exam 0003 at 10, 10, 12 prints as the run 02 x 10,00 = 20,00 and then 01 x 12,00. Three 0004
    // exams at 8,00 print as 03 x 8,00 = 24,00. Exam 0001 with quantities 1,5 and 0,5 joins as 02
    // x 20,00 = 40,00. The SADT total is 20 + 12 + 24 + 40 = 96,00.
    mex("0003", "1", "10", "04");
    mex("0003", "1", "10", "04");
    mex("0003", "1", "12", "04");
    mex("0004", "1", "8", "04");
    mex("0004", "1", "8", "04");
    mex("0004", "1", "8", "04");
    mex("0001", "1.5", "20", "03");
    mex("0001", "0.5", "20", "03");
}

}  // namespace

TEST_F(ContaInternacaoJanela, PlamtaStayFullStatementWithSheetsTwoCopies)
{
    criaplamta(true);
    auto d = abre();
    testing_support::child<QCheckBox>(*d, QStringLiteral("op_plante"))->setChecked(true);
    testing_support::child<QCheckBox>(*d, QStringLiteral("op_vias"))->setChecked(true);
    // Full statement op_a of the insurer 07 stay, with the op_plante sheets and two copies, sent
    // to the port.
    imprime(*d, testing_support::child<QRadioButton>(*d, QStringLiteral("op_a")), QStringLiteral("9301"), false, true);
    const QString porta = arquivo(QStringLiteral("lpt1.out"));
    EXPECT_EQ(semdata(porta), semdata(referencia(QStringLiteral("conta_A_9301.txt"), porta)));
    // Each copy: the statement, two PLAMTA sheets and two PLANTE sheets, pages numbered on.
    EXPECT_EQ(porta.count(QStringLiteral("IAPEP - Instituto")), 4);
    // Each sheet kind appears twice per copy, so four times in the two copies.
    EXPECT_EQ(porta.count(QStringLiteral("IPMT - Instituto")), 4);
    QStringList paginas;
    // Page numbers collected in order must read 1, 2, 3 and so on, with no gap and no restart
    // between the two copies.
    static const QRegularExpression pag(QStringLiteral("Pag: (\\d\\d\\d)"));
    for (auto it = pag.globalMatch(porta); it.hasNext();)
        paginas << it.next().captured(1);
    ASSERT_FALSE(paginas.isEmpty());
    for (int i = 0; i < paginas.size(); ++i)
        EXPECT_EQ(paginas.at(i).toInt(), i + 1) << paginas.join(QLatin1Char(',')).toStdString();
    // The month and year come from the stay's April 2026 dates, and the insured's name comes from
    // pc_segurad.
    EXPECT_TRUE(porta.contains(QStringLiteral("Mes/ano: 04/2026")));
    EXPECT_TRUE(porta.contains(QStringLiteral("01. Nome do Segurado: JOSE RIBAMAR SOUSA")));
    // The private fee row stays off both sheets.
    EXPECT_FALSE(porta.contains(QStringLiteral("120,00")));

    // The SADT sheet of the PLAMTA stay: one list by exam name.
    testing_support::child<QCheckBox>(*d, QStringLiteral("op_vias"))->setChecked(false);
    // One copy, to LPT2. This stay's SADT sheet prints a single list without cost-centre totals.
    testing_support::child<QComboBox>(*d, QStringLiteral("imps"))->setEditText(QStringLiteral("LPT2"));
    imprime(*d, testing_support::child<QRadioButton>(*d, QStringLiteral("op_s")), QStringLiteral("9301"), false, true);
    const QString sadt = arquivo(QStringLiteral("lpt2.out"));
    EXPECT_EQ(semdata(sadt), semdata(referencia(QStringLiteral("conta_H1_9301.txt"), sadt)));
    EXPECT_FALSE(sadt.contains(QStringLiteral("Total do Centro de Custo")));
}

TEST_F(ContaInternacaoJanela, SadtSheetByCostCentreAndNoPlamtaSheetForOtherInsurers)
{
    auto d = abre();
    // For the insurer 02 stay the op_e sheet writes no port file, or only an empty one.
    imprime(*d, testing_support::child<QRadioButton>(*d, QStringLiteral("op_e")), QStringLiteral("9001"), false, true);
    EXPECT_FALSE(QFile::exists(ws.path(QStringLiteral("lpt1.out"))) && !arquivo(QStringLiteral("lpt1.out")).isEmpty());
    // The same stay's SADT sheet groups exams by cost centre and closes each centre with its
    // total.
    imprime(*d, testing_support::child<QRadioButton>(*d, QStringLiteral("op_s")), QStringLiteral("9001"), false, true);
    const QString sadt = arquivo(QStringLiteral("lpt1.out"));
    EXPECT_EQ(semdata(sadt), semdata(referencia(QStringLiteral("conta_H_9001.txt"), sadt)));
    EXPECT_TRUE(sadt.contains(QStringLiteral("Total do Centro de Custo")));
}

// The payer choice passes over SADT rows one by one: a cost centre whose exams are all private keeps
// its heading with a zero total, and a stay whose exams are all private still prints its sheet.
TEST_F(ContaInternacaoJanela, SadtPayerChoiceSkipsRowsNotHeadings)
{
    // A private exam in centre 03, the only exam there for 0009001. Once excluded, centre 03 still
    // prints its heading with a total of 0,00.
    const QSqlDatabase hm = DM().bdqhm();
    executa(hm,
            "insert into cdmvmex (mex_registro, mex_pront, mex_exame, mex_qtde, mex_valor, mex_cobconv, mex_ccusto) "
            "values (90018, '0009001', '0003', 1, 7, 'P', '03')");
    // A private row at another value ends a run of the discharged stay even though it is passed over.
    executa(hm,
            "insert into cdmvmex (mex_registro, mex_pront, mex_exame, mex_qtde, mex_valor, mex_cobconv, mex_ccusto) "
            "values (90019, '0009001', '0003', 1, 30, 'P', '04')");
    // An insurer 0003 row at 25,50 in centre 04, like register 90011. The two 25,50 rows print as
    // two lines of 01. The insurer SADT total becomes 25,50 + 15,00 + 25,50 = 66,00.
    executa(hm,
            "insert into cdmvmex (mex_registro, mex_pront, mex_exame, mex_qtde, mex_valor, mex_cobconv, mex_ccusto) "
            "values (90020, '0009001', '0003', 1, 25.5, 'C', '04')");
    // Every exam of the open stay is made private. Its sheet still prints, with a SADT total of
    // 0,00.
    executa(hm, "update cdmvmex set mex_cobconv = 'P' where mex_pront = '0009002'");
    // Centre 03's name is read from the table so its heading can be checked without writing it
    // here.
    const QString nome03 = db::scalar(hm, QStringLiteral("select cc_nome from cdccusto where cc_codigo = '03'")).toString();
    ASSERT_FALSE(nome03.isEmpty());
    auto d = abre();
    // op_excluir leaves the private rows out.
    testing_support::child<QRadioButton>(*d, QStringLiteral("op_excluir"))->click();
    const struct {
        const char* pront;
        QStringList presentes;
        const char* total;
    } casos[] = {
        {"9001",
         {nome03, QStringLiteral("Total do Centro de Custo: ") + QStringLiteral("          0,00")},
         "         66,00"},
        {"9002", {}, "          0,00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pront);
        // Removes the previous output so the read below sees only this print.
        QFile::remove(ws.path(QStringLiteral("lpt1.out")));
        imprime(*d, testing_support::child<QRadioButton>(*d, QStringLiteral("op_s")), QString::fromLatin1(c.pront),
                false, true);
        QString texto = arquivo(QStringLiteral("lpt1.out"));
        // Control characters 12, 15 and 18 are removed so the expected texts match even where a
        // code falls inside them.
        for (const QChar codigo : {QChar(12), QChar(15), QChar(18)})
            texto.remove(codigo);
        for (const QString& p : c.presentes)
            EXPECT_TRUE(texto.contains(p)) << p.toStdString() << "\n" << texto.toStdString();
        if (QLatin1String(c.pront) == QLatin1String("9001"))
            EXPECT_EQ(texto.count(QStringLiteral("    01         25,50         25,50")), 2) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Total do S.A.D.T.         ") + QString::fromLatin1(c.total)))
            << texto.toStdString();
    }
}

// SADT runs of a discharged stay: the same exam at the same value joins, a new value starts a line,
// and fractional quantities add exactly.
TEST_F(ContaInternacaoJanela, SadtRuns)
{
    criaplamta(true);
    ContaInternacao conta;
    ASSERT_TRUE(conta.abre(QStringLiteral("0009301"), false));
    conta.campoprontuario = QStringLiteral("0009301");
    TextoConta t;
    conta.conta_H(t);
    const QString texto = t.linhas().join(QLatin1Char('\n'));
    for (const char* l : {"HEMOGRAMA COMPLETO       POSTO CENTRAL      02         10,00         20,00",
                          "HEMOGRAMA COMPLETO       POSTO CENTRAL      01         12,00         12,00",
                          "GLICEMIA DE JEJUM        POSTO CENTRAL      03          8,00         24,00",
                          "POSTO CENTRAL      02         20,00         40,00"})
        EXPECT_TRUE(texto.contains(QString::fromLatin1(l))) << l << "\n" << texto.toStdString();
    EXPECT_EQ(conta.totais.totalsadt.toString(2), QStringLiteral("96.00"));
}

// 45 exams in the first cost centre, more than a page holds: the open stay lists them one a row and
// keeps the centre's rows together down to its total, the page ending only after it; the discharged
// stay (the values alternate, so no two rows join) ends the page after the line that fills it.
TEST_F(ContaInternacaoJanela, SadtPagesByCostCentre)
{
    // Adds 45 exams of 0004 in centre 03 to each stay. Registers start at 91000 for 0009001 (its
    // seventh character is '1') and at 92000 for 0009002. Values alternate between 10,00 and 11,00
    // by the parity of i, so no two neighbours join.
    for (const char* pront : {"0009001", "0009002"})
        for (int i = 0; i < 45; ++i)
            db::execute(DM().bdqhm(),
                        QStringLiteral("insert into cdmvmex (mex_registro, mex_pront, mex_exame, mex_qtde, "
                                       "mex_valor, mex_cobconv, mex_ccusto) values (:r, :p, '0004', 1, :v, 'C', "
                                       "'03')"),
                        {{QStringLiteral("r"), (pront[6] == '1' ? 91000 : 92000) + i},
                         {QStringLiteral("p"), QString::fromLatin1(pront)},
                         {QStringLiteral("v"), i % 2 ? 11.0 : 10.0}});
    auto d = abre();
    // The open stay fits all 45 lines and centre 03's total on page one, and moves centre 04's
    // single insurer 0004 row to page two. The discharged stay breaks after 40 lines and carries
    // the other 5 plus that row to page two, with no total on page one.
    const struct {
        const char* pront;
        QList<int> porpagina;  // exam lines on each page; the last centre's one row on the last page
        int totaisnaprimeira;  // cost-centre totals on the first page
    } casos[] = {
        {"9002", {45, 1}, 1},
        {"9001", {40, 6}, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pront);
        QFile::remove(ws.path(QStringLiteral("lpt1.out")));
        imprime(*d, testing_support::child<QRadioButton>(*d, QStringLiteral("op_s")), QString::fromLatin1(c.pront),
                false, true);
        const QString porta = arquivo(QStringLiteral("lpt1.out"));
        // Every page ends with a page-end character, so two pages split into three parts, the last
        // of them empty.
        QStringList paginas = porta.split(QChar(12));
        ASSERT_EQ(paginas.size(), 3) << porta.toStdString();  // two pages, each closed by a page end
        EXPECT_TRUE(paginas.takeLast().isEmpty());
        QList<int> linhas;
        for (int i = 0; i < paginas.size(); ++i) {
            // Each page repeats the heading and carries its own number.
            EXPECT_EQ(paginas[i].count(QStringLiteral("DEMONSTRATIVO DA CONTA")), 1);
            EXPECT_TRUE(paginas[i].contains(QStringLiteral(" Pag: 00%1").arg(i + 1)));
            linhas << int(paginas[i].count(QStringLiteral("GLICEMIA DE JEJUM")));
        }
        EXPECT_EQ(linhas, c.porpagina);
        EXPECT_EQ(paginas[0].count(QStringLiteral("Total do Centro de Custo: ")), c.totaisnaprimeira);
        // The second centre begins with its name wherever it falls.
        EXPECT_TRUE(paginas[1].contains(QStringLiteral("CENTRO DE DIAGNOSTICO")));
        EXPECT_TRUE(paginas[1].contains(QStringLiteral("Total do S.A.D.T.         ")));
    }
}

namespace {

// A stay with `servicos` insurer-charged services without physician and `estoque` stock exits.
void criaguia(const QString& pront, int servicos, int estoque)
{
    // A stay under insurer 02 with a registration number, the newborn flag S and a validity date
    // of 1899-12-30.
    const QSqlDatabase hm = DM().bdqhm();
    db::execute(hm,
                QStringLiteral(
                    "insert into cdprt (pc_pront, pc_mat, pc_nome, pc_medico, pc_conv, pc_proced, pc_dtadm, "
                    "pc_tissreg, pc_mulher_rn, pc_dtvalidconv) values (:p, '000053', 'PEDRO HENRIQUE ALVES', "
                    "'0002', '02', '0005', '2026-05-01', 'TISS-778899', 'S', '1899-12-30')"),
                {{QStringLiteral("p"), pront}});
    // Services cycle through T901 to T904. The T902 rows (i % 4 == 1) are 90 x 0,50 = 45,00; all
    // others are 1 x 10,00.
    static const char* const servs[] = {"T901", "T902", "T903", "T904"};
    for (int i = 0; i < servicos; ++i)
        db::execute(hm,
                    QStringLiteral("insert into cdmvfinc (mv_pront, mv_serv, mv_conv, mv_data, mv_qtde, mv_valor, "
                                   "mv_cobconv) values (:p, :s, '02', '2026-05-02', :q, :v, 'C')"),
                    {{QStringLiteral("p"), pront},
                     {QStringLiteral("s"), QString::fromLatin1(servs[i % 4])},
                     {QStringLiteral("q"), i % 4 == 1 ? 90 : 1},
                     {QStringLiteral("v"), i % 4 == 1 ? 0.5 : 10.0}});
    // A fee with a physician and a private row: never on the guide.
    db::execute(hm,
                QStringLiteral("insert into cdmvfinc (mv_pront, mv_serv, mv_conv, mv_qtde, mv_valor, mv_medico, "
                               "mv_cobconv) values (:p, 'T905', '02', 1, 999, '0001', 'C')"),
                {{QStringLiteral("p"), pront}});
    db::execute(hm,
                QStringLiteral("insert into cdmvfinc (mv_pront, mv_serv, mv_conv, mv_qtde, mv_valor, mv_cobconv) "
                               "values (:p, 'T903', '02', 1, 888, 'P')"),
                {{QStringLiteral("p"), pront}});
    // Stock rows cycle through groups 1, 2 and X, each at 2 x 1,25 = 2,50.
    static const char* const grupos[] = {"1", "2", "X"};
    for (int i = 0; i < estoque; ++i)
        db::execute(DM().bdqrv(),
                    QStringLiteral("insert into cdmvitem (mv_item, mv_tiposip, mv_qtde, mv_vlpv, mv_dtlanc, mv_convcx, "
                                   "mv_classe, mv_codpront) values ('000001', :g, 2, 1.25, '2026-05-03', 'C', '00001', "
                                   ":p)"),
                    {{QStringLiteral("g"), QString::fromLatin1(grupos[i % 3])}, {QStringLiteral("p"), pront}});
}

}  // namespace

// The TISS forms through the report set-up into a PDF, read back page by page.
TEST_F(ContaInternacaoJanela, TissOtherExpensesGuidePages)
{
    // One guide print. `paginas` is the expected page count; `rodape` says whether the totals
    // footer appears on the last page.
    struct Caso {
        const char* pront;
        int servicos, estoque, paginas;
        QStringList ultimapagina;  // texts of the last page
        bool rodape;
    };
    // 14 service rows overflow the 13 a page holds, so a second page starts again at row 01. 5
    // services plus 3 stock rows make 8 rows on one page, where rows 08, 07, 06 and 04 are
    // checked. A stay with no rows prints one page with the title and no footer.
    const Caso casos[] = {
        {"0009401", 14, 0, 2, {QStringLiteral("| 01-| 4 |")}, true},
        {"0009402",
         5,
         3,
         1,
         {QStringLiteral("| 08-| 3 |"), QStringLiteral("| 07-| 3 |"), QStringLiteral("| 06-| 2 |"),
          QStringLiteral("| 04-| 1 |")},
         true},
        {"0009403", 0, 0, 1, {QStringLiteral("GUIA DE OUTRAS DESPESAS")}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pront);
        // Each case builds its own stay and opens a fresh window.
        criaguia(QString::fromLatin1(c.pront), c.servicos, c.estoque);
        auto d = abre();
        const QString pdf = ws.path(QString::fromLatin1(c.pront) + QStringLiteral(".pdf"));
        // The print-options dialog is answered by choosing a file destination with this case's PDF
        // name.
        user.onDialog[QStringLiteral("printOptions")] = [&pdf](QDialog& o) {
            testing_support::child<QRadioButton>(o, QStringLiteral("destFile"))->click();
            testing_support::child<QLineEdit>(o, QStringLiteral("fileName"))->setText(pdf);
            return int(QDialog::Accepted);
        };
        imprime(*d, testing_support::child<QRadioButton>(*d, QStringLiteral("op_goutras")), QString::fromLatin1(c.pront), false, false);
        // Unlike the text forms, this form leaves the stay number in the field after printing.
        EXPECT_EQ(testing_support::child<ui::Edit>(*d, QStringLiteral("ed_prontpac"))->text(), QString::fromLatin1(c.pront));
        // Printing this form leaves the session orientation set to "P".
        EXPECT_EQ(sessao().orientacao, QStringLiteral("P"));
        pdftest::Pdf lido(pdf);
        ASSERT_EQ(lido.pages(), c.paginas);
        const QString ultima = lido.text(lido.pages() - 1);
        for (const QString& t : c.ultimapagina)
            EXPECT_TRUE(ultima.contains(t)) << t.toStdString() << "\n" << ultima.toStdString();
        EXPECT_EQ(ultima.contains(QStringLiteral("17 Total gases Medicinais")), c.rodape);
        if (c.rodape) {
            // Every row whole on the paper, above the totals at 18 cm.
            const auto total = lido.find(lido.pages() - 1, QStringLiteral("15-Valor Total R$"));
            ASSERT_TRUE(total);
            EXPECT_LT(total->right(), lido.size(0).width());
            // The first page's last row: a page holds 13.
            const QString ultima0 =
                QStringLiteral("| %1-").arg(std::min(c.servicos + c.estoque, 13), 2, 10, QLatin1Char('0'));
            const auto ultimalinha = lido.find(0, ultima0);
            ASSERT_TRUE(ultimalinha) << ultima0.toStdString() << "\n" << lido.text(0).toStdString();
            // That row's bottom must be above 18.0 in the units find reports.
            EXPECT_LT(ultimalinha->bottom(), 18.0);
        }
        EXPECT_FALSE(ultima.contains(QStringLiteral("999,00")));
        EXPECT_FALSE(ultima.contains(QStringLiteral("888,00")));
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(ContaInternacaoJanela, TissGuideTotalsPerBox)
{
    // Five services (T901, T902, T903, T904, T901) and three stock rows, one of each group.
    criaguia(QStringLiteral("0009402"), 5, 3);
    ContaInternacao conta;
    ASSERT_TRUE(conta.abre(QStringLiteral("0009402"), false));
    // Indexed by each line's box code. The expectations read boxes 1 to 5.
    Decimal porcd[6];
    for (const LinhaOutrasDespesas& l : conta.outrasdespesas())
        porcd[l.cd.toInt()] += l.total;
    // Gas: 90 minutes at 0,50; fees 10,00 x 2 (one kind E); daily rates 10,00 x 2; stock 2 x 1,25 each,
    // the group "X" as material.
    EXPECT_EQ(porcd[1].toString(2), QStringLiteral("45.00"));
    // Box 2 holds one stock row of 2,50. Box 3 holds the other two, 5,00, with group X among them.
    EXPECT_EQ(porcd[2].toString(2), QStringLiteral("2.50"));
    EXPECT_EQ(porcd[3].toString(2), QStringLiteral("5.00"));
    EXPECT_EQ(porcd[4].toString(2), QStringLiteral("20.00"));
    EXPECT_EQ(porcd[5].toString(2), QStringLiteral("20.00"));
}

TEST_F(ContaInternacaoJanela, TissStaySummary)
{
    // A stay with no movements; its summary fits on one page.
    criaguia(QStringLiteral("0009404"), 0, 0);
    auto d = abre();
    const QString pdf = ws.path(QStringLiteral("resumo.pdf"));
    user.onDialog[QStringLiteral("printOptions")] = [&pdf](QDialog& o) {
        testing_support::child<QRadioButton>(o, QStringLiteral("destFile"))->click();
        testing_support::child<QLineEdit>(o, QStringLiteral("fileName"))->setText(pdf);
        return int(QDialog::Accepted);
    };
    imprime(*d, testing_support::child<QRadioButton>(*d, QStringLiteral("op_resumo")), QStringLiteral("9404"), false, false);
    pdftest::Pdf lido(pdf);
    ASSERT_EQ(lido.pages(), 1);
    const QString t = lido.text(0);
    EXPECT_TRUE(t.contains(QStringLiteral("GUIA DE RESUMO DE INTERNAÇÃO")));
    EXPECT_TRUE(t.contains(QStringLiteral("TISS-778899")));
    EXPECT_TRUE(t.contains(QStringLiteral("PEDRO HENRIQUE ALVES")));
    // The newborn flag S prints as an X against the newborn-care box.
    EXPECT_TRUE(t.contains(QStringLiteral(" X |atend. ao RN na sala parto")));
    EXPECT_FALSE(t.contains(QStringLiteral("30/12/1899")));
}

// The records viewer's "Visualizar a conta" opens the statement of the chosen stay: the stay number
// written in, the preview ticked, and every other choice out of reach (forms, payer part, printer,
// cost centre, receipt, copies and the other boxes). "&Imprimir" previews the default form without
// the private part.
TEST_F(ContaInternacaoJanela, RecordsViewerOpensThePreviewWithEveryChoiceHidden)
{
    // Registers the document windows so the viewer can be created by its class name.
    registrajanelasdocumentos();
    // The patient search returns the fixture patient's code, 000050.
    user.onDialog[QStringLiteral("Frmconsultapac")] = [](QDialog&) {
        sessao().retcodigo = QStringLiteral("000050");
        return int(QDialog::Accepted);
    };
    QStringList* linhas = previa();
    QStringList ocultos, visiveis;
    bool aberta = false;
    // Runs while the statement window is open. It checks the stay number and the preview box,
    // sorts each control into visible or hidden, prints, and accepts.
    user.onDialog[QStringLiteral("frmemissaoconta")] = [&](QDialog& j) {
        aberta = true;
        auto& d = static_cast<Tfrmemissaoconta&>(j);
        EXPECT_EQ(testing_support::child<ui::Edit>(d, QStringLiteral("ed_prontpac"))->text(), QStringLiteral("0009001"));
        EXPECT_TRUE(testing_support::child<QCheckBox>(d, QStringLiteral("op_visualizar"))->isChecked());
        const QList<QWidget*> controles = {testing_support::child<QGroupBox>(d, QStringLiteral("gbformulario")),  testing_support::child<QGroupBox>(d, QStringLiteral("gbtesouraria")), testing_support::child<QGroupBox>(d, QStringLiteral("gbimpressora")), testing_support::child<ui::Edit>(d, QStringLiteral("ed_ccusto")), testing_support::child<QLabel>(d, QStringLiteral("lbccusto")),
                                           testing_support::child<QLabel>(d, QStringLiteral("lb_cc")),         testing_support::child<QToolButton>(d, QStringLiteral("pesqccusto")),   testing_support::child<QPushButton>(d, QStringLiteral("BitBtn1")),      testing_support::child<QCheckBox>(d, QStringLiteral("op_vias")),   testing_support::child<QCheckBox>(d, QStringLiteral("op_plante")),
                                           testing_support::child<QCheckBox>(d, QStringLiteral("op_visualizar")), testing_support::child<QCheckBox>(d, QStringLiteral("op_imp")),       testing_support::child<QCheckBox>(d, QStringLiteral("op_vias3")),     testing_support::child<QCheckBox>(d, QStringLiteral("op_simula")), testing_support::child<QCheckBox>(d, QStringLiteral("op_gaso")),
                                           testing_support::child<QRadioButton>(d, QStringLiteral("op_a")),          testing_support::child<QRadioButton>(d, QStringLiteral("op_somente")),   testing_support::child<QRadioButton>(d, QStringLiteral("op_incluir")),   testing_support::child<QComboBox>(d, QStringLiteral("imps")),      testing_support::child<ui::Edit>(d, QStringLiteral("ed_prontpac")),
                                           testing_support::child<QPushButton>(d, QStringLiteral("btimprimir")),    testing_support::child<QPushButton>(d, QStringLiteral("btsair"))};
        // Names are sorted in the list's order, so the expected lists below follow that same
        // order.
        for (QWidget* w : controles)
            (w->isVisible() ? visiveis : ocultos) << w->objectName();
        // The print is clicked inside the handler; the preview it opens is captured by the handler
        // that previa registered.
        QTest::mouseClick(testing_support::child<QPushButton>(d, QStringLiteral("btimprimir")), Qt::LeftButton);
        return int(QDialog::Accepted);
    };
    // Runs the viewer. The callback registers a handler under the viewer's own object name; when
    // the viewer shows, the handler runs the query and clicks, then double-clicks, the 0009001
    // row. That row must bring up the statement window, as `aberta` is asserted afterwards. The
    // handler then clicks BitBtn2.
    const auto r = executajanela(QStringLiteral("Tfrmprontdigitalizado"), [&](QDialog& v) {
        user.onDialog[v.objectName()] = [&](QDialog& j) {
            testing_support::child<QPushButton>(j, QStringLiteral("btconsultar"))->click();
            auto* grade = testing_support::child<QTableWidget>(j, QStringLiteral("DBGrid1"));
            for (int i = 0; i < grade->rowCount(); ++i)
                if (grade->item(i, 0) && grade->item(i, 0)->text() == QLatin1String("0009001")) {
                    const QPoint p = grade->visualItemRect(grade->item(i, 0)).center();
                    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, p);
                    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, p);
                }
            testing_support::child<QPushButton>(j, QStringLiteral("BitBtn2"))->click();
            return int(QDialog::Accepted);
        };
    });
    ASSERT_TRUE(r);
    ASSERT_TRUE(aberta);
    // Everything but the stay field, the print button and the exit button is hidden.
    EXPECT_EQ(ocultos,
              (QStringList{QStringLiteral("gbformulario"), QStringLiteral("gbtesouraria"),
                           QStringLiteral("gbimpressora"), QStringLiteral("ed_ccusto"), QStringLiteral("lbccusto"),
                           QStringLiteral("lb_cc"), QStringLiteral("pesqccusto"), QStringLiteral("BitBtn1"),
                           QStringLiteral("op_vias"), QStringLiteral("op_plante"), QStringLiteral("op_visualizar"),
                           QStringLiteral("op_imp"), QStringLiteral("op_vias3"), QStringLiteral("op_simula"),
                           QStringLiteral("op_gaso"), QStringLiteral("op_a"), QStringLiteral("op_somente"),
                           QStringLiteral("op_incluir"), QStringLiteral("imps")}));
    EXPECT_EQ(visiveis,
              (QStringList{QStringLiteral("ed_prontpac"), QStringLiteral("btimprimir"), QStringLiteral("btsair")}));
    const QString texto = linhas->join(QLatin1Char('\n'));
    ASSERT_TRUE(texto.contains(QStringLiteral("DEMONSTRATIVO DA CONTA"))) << texto.toStdString();
    // The default preview carries the "*CV*" mark and the medication and SADT totals, but no
    // insurer-07 sheet heading, and nothing goes to the port.
    EXPECT_TRUE(texto.contains(QStringLiteral("*CV*")));
    EXPECT_TRUE(texto.contains(QStringLiteral("TOTAL MAT./MED.:")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Total do S.A.D.T.")));
    EXPECT_FALSE(texto.contains(QStringLiteral("IAPEP - Instituto")));
    EXPECT_FALSE(QFile::exists(ws.path(QStringLiteral("lpt1.out"))));
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
}

// Every text form, with and without the PLANTE sheets where the form has them, in one and in two
// copies, for a stay of another insurer and for a PLAMTA stay, on the default printer: each page
// read back carries text. A form with nothing to print sends no page at all.
TEST_F(ContaInternacaoJanela, EveryPageOfEveryStatementHasText)
{
    criaplamta(true);
    auto d = abre();
    // The nine text forms tried on each stay.
    const QList<QRadioButton*> formas = {testing_support::child<QRadioButton>(*d, QStringLiteral("op_a")), testing_support::child<QRadioButton>(*d, QStringLiteral("op_a1")), testing_support::child<QRadioButton>(*d, QStringLiteral("op_J")), testing_support::child<QRadioButton>(*d, QStringLiteral("op_M")), testing_support::child<QRadioButton>(*d, QStringLiteral("op_M1")),
                                         testing_support::child<QRadioButton>(*d, QStringLiteral("op_c")), testing_support::child<QRadioButton>(*d, QStringLiteral("op_d")),  testing_support::child<QRadioButton>(*d, QStringLiteral("op_e")), testing_support::child<QRadioButton>(*d, QStringLiteral("op_s"))};
    int n = 0;
    for (const char* pront : {"9001", "9301"})
        for (QRadioButton* forma : formas)
            for (bool plante : {false, true}) {
                // The op_plante variant exists only for op_a, op_J and op_M. That makes 12
                // combinations, times two copy counts gives 24 prints per stay, and 48 over both
                // stays.
                if (plante && forma != testing_support::child<QRadioButton>(*d, QStringLiteral("op_a")) && forma != testing_support::child<QRadioButton>(*d, QStringLiteral("op_J")) && forma != testing_support::child<QRadioButton>(*d, QStringLiteral("op_M")))
                    continue;
                for (int vias : {1, 2}) {
                    const QString caso = QStringLiteral("%1 %2%3, %4 via(s)")
                                             .arg(QString::fromLatin1(pront), forma->objectName(),
                                                  plante ? QStringLiteral(" + PLANTE") : QString())
                                             .arg(vias);
                    SCOPED_TRACE(caso.toStdString());
                    testing_support::child<QCheckBox>(*d, QStringLiteral("op_plante"))->setChecked(plante);
                    testing_support::child<QCheckBox>(*d, QStringLiteral("op_vias"))->setChecked(vias == 2);
                    // Each print gets its own PDF name from `n`, so an absent file means this
                    // print sent nothing at all.
                    d->arquivopdf = ws.path(QStringLiteral("conta%1.pdf").arg(++n));
                    imprime(*d, forma, QString::fromLatin1(pront), false, false);
                    // Nothing to print: the PLAMTA physicians' sheet of a stay of another insurer, and
                    // the medication sheet of the PLAMTA stay, which has no stock exits.
                    if ((forma == testing_support::child<QRadioButton>(*d, QStringLiteral("op_e")) && QLatin1String(pront) == QLatin1String("9001")) ||
                        (forma == testing_support::child<QRadioButton>(*d, QStringLiteral("op_d")) && QLatin1String(pront) == QLatin1String("9301"))) {
                        // A form with nothing to print must leave no PDF behind.
                        EXPECT_FALSE(QFile::exists(d->arquivopdf));
                        continue;
                    }
                    pdftest::Pdf lido(d->arquivopdf);
                    ASSERT_GT(lido.pages(), 0);
                    // Every page read back must have some text after trimming.
                    for (int i = 0; i < lido.pages(); ++i)
                        EXPECT_FALSE(lido.text(i).trimmed().isEmpty()) << "page " << i + 1 << " of " << lido.pages();
                }
            }
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(ContaInternacaoJanela, CopiesRunOnInOneOutput)
{
    struct Caso {
        bool duas, tres;
        int vias;
    };
    // op_vias gives 2 copies and op_vias3 gives 3; with both ticked, op_vias3 wins.
    for (const Caso& c : {Caso{false, false, 1}, Caso{true, false, 2}, Caso{false, true, 3}, Caso{true, true, 3}}) {
        SCOPED_TRACE(c.vias);
        QFile::remove(ws.path(QStringLiteral("lpt1.out")));
        // A new window for each case, so no tick carries over.
        auto d = abre();
        testing_support::child<QCheckBox>(*d, QStringLiteral("op_vias"))->setChecked(c.duas);
        testing_support::child<QCheckBox>(*d, QStringLiteral("op_vias3"))->setChecked(c.tres);
        imprime(*d, testing_support::child<QRadioButton>(*d, QStringLiteral("op_c")), QStringLiteral("9002"), false, true);
        const QString porta = arquivo(QStringLiteral("lpt1.out"));
        // Copies run on in one output: N headings, pages numbered up to N and never N+1, and one
        // page-end character per copy.
        EXPECT_EQ(porta.count(QStringLiteral("DEMONSTRATIVO DA CONTA")), c.vias);
        EXPECT_TRUE(porta.contains(QStringLiteral(" Pag: 00%1").arg(c.vias)));
        EXPECT_FALSE(porta.contains(QStringLiteral(" Pag: 00%1").arg(c.vias + 1)));
        EXPECT_EQ(porta.count(QChar(12)), c.vias);
    }
}

// Three charges of 1,5 x 3,33 of each kind on an open PLAMTA stay: every line prints 5,00 and every
// sub-total and total adds the lines printed above it (15,00 a kind), on every sheet.
TEST_F(ContaInternacaoJanela, TotalsAddTheFiguresPrintedAboveThem)
{
    const QSqlDatabase hm = DM().bdqhm();
    // An open stay, 0009401, under insurer 07.
    executa(hm,
            "insert into cdprt (pc_pront, pc_mat, pc_nome, pc_medico, pc_conv, pc_proced, pc_dtadm, pc_hradm, "
            "pc_dtalta) values ('0009401', '000053', 'ANTONIO CARLOS LIMA', '0001', '07', '0005', '2026-05-04', "
            "'09:00', '1899-12-30')");
    // Each pass adds one row of each kind (tax T903, fee T905, exam 0003, stock item) at 1,5 x
    // 3,33 = 4,995, which prints as 5,00. The totals must add the printed figures: 3 x 5,00 =
    // 15,00, not 14,985 rounded to 14,99.
    for (int i = 0; i < 3; ++i) {
        executa(hm,
                "insert into cdmvfinc (mv_pront, mv_serv, mv_conv, mv_qtde, mv_valor, mv_cobconv, mv_ccusto) "
                "values ('0009401', 'T903', '07', 1.5, 3.33, 'C', '03')");
        executa(hm,
                "insert into cdmvfinc (mv_pront, mv_serv, mv_conv, mv_qtde, mv_valor, mv_medico, mv_proced, "
                "mv_cobconv, mv_ccusto) values ('0009401', 'T905', '07', 1.5, 3.33, '0001', '0005', 'C', '03')");
        db::execute(hm,
                    QStringLiteral("insert into cdmvmex (mex_registro, mex_pront, mex_exame, mex_qtde, mex_valor, "
                                   "mex_cobconv, mex_ccusto) values (:r, '0009401', '0003', 1.5, 3.33, 'C', '04')"),
                    {{QStringLiteral("r"), 94000 + i}});
        executa(DM().bdqrv(),
                "insert into cdmvitem (mv_item, mv_ccusto, mv_tiposip, mv_qtde, mv_vlpv, mv_dtlanc, mv_convcx, "
                "mv_classe, mv_codpront, mv_es) values ('000001', '03', '1', 1.5, 3.33, '2026-05-05', 'C', "
                "'00001', '0009401', 'S')");
    }
    auto d = abre();
    // `linhas` counts the standalone 5,00 figures a form prints; `totais` lists texts that must
    // appear verbatim.
    const struct {
        QRadioButton* forma;
        int linhas;  // lines that print 5,00
        QStringList totais;
    } casos[] = {
        {testing_support::child<QRadioButton>(*d, QStringLiteral("op_c")),
         6,
         {QStringLiteral("Total de Taxas/Servicos: ") + espacos(39) + QStringLiteral("       15,00"),
          QStringLiteral("Parte Medica a pagar:        ") + QStringLiteral("       15,00"),
          QStringLiteral("Total de Diarias.......:         0,00  Total de Taxas/Servicos:        15,00"),
          QStringLiteral("Total da Gasoterapia...:         0,00  Total S.A.D.T..........:        15,00"),
          QStringLiteral("Total do Mat./Med......:        15,00  Total parte Medica.....:        15,00"),
          QStringLiteral("Total Hospitalar.......:        45,00  Total Geral............:        60,00")}},
        {testing_support::child<QRadioButton>(*d, QStringLiteral("op_a1")),
         12,
         {QStringLiteral("MEDICAMENTOS ALOJAMENTO....:") + espacos(28) + QStringLiteral("         15,00"),
          QStringLiteral("Total de Diarias.......:         0,00  Total de Taxas/Servicos:        15,00"),
          QStringLiteral("Total da Gasoterapia...:         0,00  Total S.A.D.T..........:        15,00"),
          QStringLiteral("Total do Mat./Med......:        15,00  Total parte Medica.....:        15,00"),
          QStringLiteral("Total Hospitalar.......:        45,00  Total Geral............:        60,00")}},
        {testing_support::child<QRadioButton>(*d, QStringLiteral("op_d")),
         3,
         {QStringLiteral("MEDICAMENTOS...............:") + espacos(28) + QStringLiteral("         15,00"),
          QStringLiteral("TOTAL MAT./MED.: ") + espacos(39) + QStringLiteral("         15,00")}},
        {testing_support::child<QRadioButton>(*d, QStringLiteral("op_s")), 3, {QStringLiteral("Total do S.A.D.T.         ") + QStringLiteral("         15,00")}},
        {testing_support::child<QRadioButton>(*d, QStringLiteral("op_e")), 3, {QStringLiteral("!   ") + espacos(11) + QStringLiteral("!       15,00!")}},
    };
    // Matches 5,00 only when not preceded by a digit, dot or comma, so 15,00, 45,00 and 60,00 are
    // not counted.
    static const QRegularExpression cinco(QStringLiteral("(?<![\\d.,])5,00"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.forma->objectName().toStdString());
        QFile::remove(ws.path(QStringLiteral("lpt1.out")));
        // The stay number is given short, as "9401".
        imprime(*d, c.forma, QStringLiteral("9401"), false, true);
        QString texto = arquivo(QStringLiteral("lpt1.out"));
        for (const QChar codigo : {QChar(12), QChar(15), QChar(18)})
            texto.remove(codigo);
        EXPECT_EQ(texto.count(cinco), c.linhas) << texto.toStdString();
        for (const QString& total : c.totais)
            EXPECT_TRUE(texto.contains(total)) << total.toStdString() << "\n" << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("erro vl.")));
    }
}
