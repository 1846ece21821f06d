#pragma once
// Requisitions of the tests' own for the receipt: patient 000003 with known data, exams T001 to T040,
// insurers "T1" (prices shown) and "T2" (not shown), a contact and a partner.
#include "frontdesk/comum.h"
#include "frontdesk/regras/comprovantereq.h"

namespace recepcao_teste {

inline QString pad(const QString& s, int n) { return s.leftJustified(n, QLatin1Char(' '), true); }

class ComprovanteReq : public BaseRecepcao {
protected:
    void SetUp() override
    {
        BaseRecepcao::SetUp();
        Sessao& s = sessao();
        s.empendereco = QStringLiteral("RUA DAS FLORES 10");
        s.empbairro = QStringLiteral("CENTRO");
        s.empfone = QStringLiteral("3333-4444");
        executa(QStringLiteral(
            "insert into cdconv (cv_codigo, cv_nome, cv_exibe) values ('T1', 'CONVENIO TESTE SAUDE', 'S')"));
        executa(QStringLiteral("insert into cdconv (cv_codigo, cv_nome, cv_exibe) values ('T2', 'PLANO OCULTO', 'N')"));
        executa(
            QStringLiteral("insert into cdcontatos (ct_registro, ct_nome, ct_tipo, ct_fone) values "
                           "(901, 'CONTATO TESTE', 'C', '3232-1111')"));
        executa(
            QStringLiteral("insert into cdcontatos (ct_registro, ct_nome, ct_tipo, ct_fone) values "
                           "(902, 'PARCEIRO TESTE', 'P', '3232-2222')"));
        executa(QStringLiteral("update cdresp set rp_nome = 'ANA BEATRIZ COSTA' where rp_codigo = '0001'"));
        executa(QStringLiteral(
                    "update cdpac set pc_nome = 'PEDRO HENRIQUE ALVES', pc_fone = '3232-0000', "
                    "pc_dtnas = :n, pc_end = 'RUA A 1', pc_bairro = 'VILA NOVA', pc_cidade = 'CAMPINAS', "
                    "pc_uf = 'SP', pc_cep = '13000000', pc_sexo = 'M', pc_ecivil = 'C' where pc_mat = '000003'"),
                {{QStringLiteral("n"), QDate(2024, 5, 21)}});
        for (int i = 1; i <= 40; ++i)
            executa(QStringLiteral("insert into cdexame (ex_codigo, ex_nome) values (:c, :n)"),
                    {{QStringLiteral("c"), QStringLiteral("T%1").arg(i, 3, 10, QLatin1Char('0'))},
                     {QStringLiteral("n"), QStringLiteral("EXAME T%1").arg(i, 3, 10, QLatin1Char('0'))}});
    }
    struct Nova {
        QString numero = QStringLiteral("700001");
        QString conv = QStringLiteral("T1");
        int contato = 901, parceria = 0;
        QString obs = QStringLiteral("JEJUM 8H");
        // Exam lines: insurer, value and collection post of each.
        struct Item {
            QString conv;
            double valor;
            QString posto = QStringLiteral("001");
        };
        QList<Item> itens;
    };
    comprovantereq::Requisicao cria(const Nova& n)
    {
        executa(QStringLiteral(
                    "insert into cdrequisicao (rq_codigo, rq_mat, rq_data, rq_conv, rq_hora, rq_medico, "
                    "rq_dtentrega, rq_hrentrega, rq_guia, rq_matconv, rq_usuario, rq_medpac, rq_obs, rq_contato, "
                    "rq_parceria, rq_postocoleta, rq_senha) values (:cd, '000003', :d, :cv, '09:15', '0001', :e, "
                    "'16:00', 'G77', 'MAT123', 'REC', 'DR FULANO', :obs, :ct, :pc, '001', 'S99')"),
                {{QStringLiteral("cd"), n.numero},
                 {QStringLiteral("d"), QDate(2031, 5, 19)},
                 {QStringLiteral("cv"), n.conv},
                 {QStringLiteral("e"), QDate(2031, 5, 22)},
                 {QStringLiteral("obs"), n.obs},
                 {QStringLiteral("ct"), n.contato},
                 {QStringLiteral("pc"), n.parceria}});
        int i = 0;
        for (const Nova::Item& it : n.itens) {
            ++i;
            executa(QStringLiteral(
                        "insert into cdmvmex (mex_registro, mex_mat, mex_data, mex_medico, mex_conv, mex_exame, "
                        "mex_valor, mex_qtde, mex_requisicao, mex_postocoleta) values (:r, '000003', :d, '0001', "
                        ":cv, :ex, :vl, 1, :rq, :pt)"),
                    {{QStringLiteral("r"), 800000 + n.numero.toInt() % 1000 * 100 + i},
                     {QStringLiteral("d"), QDate(2031, 5, 19)},
                     {QStringLiteral("cv"), it.conv},
                     {QStringLiteral("ex"), QStringLiteral("T%1").arg(i, 3, 10, QLatin1Char('0'))},
                     {QStringLiteral("vl"), it.valor},
                     {QStringLiteral("rq"), n.numero},
                     {QStringLiteral("pt"), it.posto}});
        }
        comprovantereq::Requisicao r;
        EXPECT_TRUE(r.carrega(DM().bdqhm(), n.numero));
        return r;
    }
    static Nova itens(int quantos, const QString& conv = QStringLiteral("T1"), double valor = 0.335)
    {
        Nova n;
        n.conv = conv;
        for (int i = 0; i < quantos; ++i)
            n.itens << Nova::Item{conv, valor};
        return n;
    }
    const QDate emissao{2031, 5, 20};
    // The receipts' age counts to the main window's date: the emission's day.
    static void diadosistema() { sessao().datasis = QStringLiteral("20/05/2031"); }
};

}  // namespace recepcao_teste
