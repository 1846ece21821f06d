// A stored amount that no money field holds (a price of 1e40 in a catalogue or on a line) is never
// read as zero: the cashier refuses the item and the requisition refuses the exam and the save, each
// with a message that names the value, and nothing is received or written.
#include "balcao.h"
#include "frontdesk/cdreq.h"
#include "platform/ui/edit.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using namespace recepcao_teste;
using testing_support::child;

namespace {

const QString kIlegivel = QStringLiteral("Valor gravado ilegível: 1e+40 !");

class ValorIlegivel : public Balcao {
protected:
    void SetUp() override
    {
        Balcao::SetUp();
        sessao().ultcaixa = QStringLiteral("000001");
    }
    static void digita(QDialog& j, const char* campo, const QString& texto)
    {
        auto* e = child<QLineEdit>(j, QString::fromLatin1(campo));
        testing_support::typeInPlace(e, texto);
        QTest::keyClick(e, Qt::Key_Return);
    }
    int mensagensilegiveis() const { return int(user.messages.filter(kIlegivel).size()); }
};

}  // namespace

TEST_F(ValorIlegivel, TheCashierRefusesAnItemWhoseAmountCannotBeRead)
{
    // A requisition priced 1e40; another whose exam line is; a consultation line; a stay; an account.
    executa(QStringLiteral("insert into cdrequisicao (rq_codigo, rq_mat, rq_data, rq_hora, rq_conv, rq_medico, "
                           "rq_usuario, rq_valor) values ('990010', '000003', :d, '08:00', '02', '0001', 'REC', 1e40)"),
            {{QStringLiteral("d"), dia}});
    executa(QStringLiteral("insert into cdrequisicao (rq_codigo, rq_mat, rq_data, rq_hora, rq_conv, rq_medico, "
                           "rq_usuario, rq_valor) values ('990020', '000003', :d, '08:00', '02', '0001', 'REC', 300)"),
            {{QStringLiteral("d"), dia}});
    for (const auto& [registro, req, valor] : {std::tuple{990011, "990010", 300.0}, std::tuple{990021, "990020", 1e40}})
        executa(QStringLiteral("insert into cdmvmex (mex_registro, mex_mat, mex_data, mex_exame, mex_cr, mex_valor, "
                               "mex_qtde, mex_requisicao) values (:r, '000003', :d, '0003', 'E', :v, 1, :q)"),
                {{QStringLiteral("r"), registro},
                 {QStringLiteral("d"), dia},
                 {QStringLiteral("v"), valor},
                 {QStringLiteral("q"), QString::fromLatin1(req)}});
    executa(QStringLiteral("insert into cdmvmex (mex_registro, mex_mat, mex_data, mex_exame, mex_cr, mex_valor, "
                           "mex_qtde, mex_conv) values (990031, '000003', :d, '0001', 'C', 1e40, 1, '02')"),
            {{QStringLiteral("d"), dia}});
    executa(QStringLiteral("insert into cdprt (pc_pront, pc_mat, pc_nome, pc_conv, pc_medico, pc_dtadm, pc_vltaxa) "
                           "values ('9900401', '000003', 'PACIENTE', '02', '0001', :d, 1e40)"),
            {{QStringLiteral("d"), dia}});
    executa(QStringLiteral("insert into cdcontapc (ctpc_cdatend, ctpc_mat, ctpc_data, ctpc_hora, ctpc_conv, "
                           "ctpc_proced, ctpc_medico, ctpc_vlpago, ctpc_dtpago, ctpc_vltxsv) values "
                           "('990050', '000003', :d, '08:00', '02', '0003', '0002', 10, :d, 1e40)"),
            {{QStringLiteral("d"), dia}});
    const struct {
        const char* tipo;
        const char* numero;
        const char* marca;  // the received mark that must stay empty
    } casos[] = {
        {"op_r", "990010", "select rq_baixausuario from cdrequisicao where rq_codigo = '990010'"},
        {"op_r", "990020", "select rq_baixausuario from cdrequisicao where rq_codigo = '990020'"},
        {"op_c", "990031", "select mex_baixausuario from cdmvmex where mex_registro = 990031"},
        {"op_pt", "9900401", "select pc_caixausuario from cdprt where pc_pront = '9900401'"},
        {"op_ct", "990050", "select ctpc_caixa from cdcontapc where ctpc_cdatend = '990050'"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.numero);
        user.messages.clear();
        user.onDialog[QStringLiteral("frmcadmovtocaixareceb")] = [&](QDialog& j) {
            QApplication::setActiveWindow(&j);
            digita(j, "ED_TPMOV", QStringLiteral("1"));
            digita(j, "ed_tpdoc", QStringLiteral("1"));
            child<QRadioButton>(j, QString::fromLatin1(caso.tipo))->click();
            digita(j, "ed_req", QString::fromLatin1(caso.numero));
            EXPECT_EQ(mensagensilegiveis(), 1) << user.messages.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(ui::controlText(j, "ed_req"), QString());
            // The number typed again and confirmed at once: refused the same way.
            testing_support::typeInPlace(child<QLineEdit>(j, QStringLiteral("ed_req")),
                                         QString::fromLatin1(caso.numero));
            QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btgravar")), Qt::LeftButton);
            EXPECT_EQ(mensagensilegiveis(), 2) << user.messages.join(QLatin1Char('|')).toStdString();
            return 0;
        };
        ASSERT_TRUE(executajanela(QStringLiteral("Tfrmcadmovtocaixareceb")));
        EXPECT_TRUE(valor(QString::fromLatin1(caso.marca)).toString().trimmed().isEmpty());
    }
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cdmvcaixa")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cdmvcontato")), 0);
}

// The insurer's consultation price, or a contact's price-table row, at 1e40: the requisition names the
// value and stores nothing.
TEST_F(ValorIlegivel, TheRequisitionRefusesAPriceThatCannotBeRead)
{
    sessao().prm39 = QStringLiteral("OF");  // no receipt window after a save
    executa(
        QStringLiteral("insert into cdcontatos (ct_registro, ct_nome, ct_tipo, ct_tbcontato) values "
                       "(901, 'DR INDICA', 'C', 'T9')"));
    executa(
        QStringLiteral("insert into cdtabrefpc (tbrfpc_tabela, tbrfpc_exame, tbrfpc_valor) values "
                       "('T9', '0003', 1e40)"));
    const struct {
        const char* nome;
        const char* precoconv;  // cv_valor of insurer 03
        const char* contato;    // typed in ed_contato
        const char* exame;      // the exam added
        bool incluido;          // the exam's line is added (the price is read only by the save)
    } casos[] = {
        {"consultation price", "1e40", "", "1", false},
        {"contact's table", "50", "901", "3", true},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        executa(QStringLiteral("update cdconv set cv_valor = %1 where cv_codigo = '03'")
                    .arg(QString::fromLatin1(caso.precoconv)));
        const int requisicoes = conta(QStringLiteral("select count(*) from cdrequisicao"));
        const int linhas = conta(QStringLiteral("select count(*) from cdmvmex"));
        Tfrmcadrequisicao w;
        w.show();
        QApplication::setActiveWindow(&w);
        const auto sai = [&w](const char* campo, const QString& texto) {
            auto* e = child<QLineEdit>(w, QString::fromLatin1(campo));
            testing_support::typeInPlace(e, texto);
            QTest::keyClick(e, Qt::Key_Tab);
        };
        user.messages.clear();
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("btcad")), Qt::LeftButton);
        sai("ed_data", hoje.toString(QStringLiteral("ddMMyyyy")));
        sai("ed_hora", QStringLiteral("0930"));
        sai("ed_nome", QStringLiteral("JOANA XAVIER"));
        sai("ed_dtnas", QStringLiteral("10051980"));
        sai("ed_sexo", QStringLiteral("F"));
        sai("ed_end", QStringLiteral("RUA B, 20"));
        sai("ed_medico", QStringLiteral("1"));
        sai("ed_conv", QStringLiteral("3"));
        if (*caso.contato)
            sai("ed_contato", QString::fromLatin1(caso.contato));
        sai("ed_exame", QString::fromLatin1(caso.exame));
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("confexame")), Qt::LeftButton);
        EXPECT_EQ(child<QTableWidget>(w, QStringLiteral("lista"))->rowCount(), caso.incluido ? 1 : 0);
        const int antes = mensagensilegiveis();
        EXPECT_EQ(antes > 0, !caso.incluido) << user.messages.join(QLatin1Char('|')).toStdString();
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("btgravar")), Qt::LeftButton);
        EXPECT_EQ(mensagensilegiveis(), antes + 1) << user.messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(conta(QStringLiteral("select count(*) from cdrequisicao")), requisicoes);
        EXPECT_EQ(conta(QStringLiteral("select count(*) from cdmvmex")), linhas);
    }
}
