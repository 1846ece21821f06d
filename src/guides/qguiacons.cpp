// The TISS consultation guide of one billable consultation line.
#include "guides/qguiacons.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "foundation/regras/tabelapreco.h"
#include "guides/regras/leituras.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"

Tfrmrelguiaconsulta::Tfrmrelguiaconsulta(QWidget* parent)
    : guia::Layout(QStringLiteral("Tfrmrelguiaconsulta"), QStringLiteral("Guia de Consulta"), QPageLayout::Portrait,
                   parent)
{
    // Kept for openers that fill it; the register comes through the session.
    edit(QStringLiteral("ed_registro"));
    // Cells drawn with no value name, such as 12-T.Log, 18-Código IBGE and CID (2) to (4), print
    // as empty boxes, because antesimprimir fills only the named places.
    guia::Desenho& d = m_desenho;
    const double x = 0.5;
    const QString verdana = QStringLiteral("Verdana");
    const QString arial = QStringLiteral("Arial");
    d.texto(QRectF(5.5, 0.6, 9, 0.7), QStringLiteral("GUIA DE CONSULTA"), 12, true, Qt::AlignHCenter | Qt::AlignTop,
            verdana);
    // caixa returns the drawn item, so its font can be switched to Verdana in the same statement.
    d.caixa(QRectF(15, 0.5, 5.5, 0.9), QStringLiteral("2-Nº"), QStringLiteral("qrlNumeroGuia"), 12, false).fonte =
        verdana;
    d.linha(x, 1.6, 0.8,
            {{6, QStringLiteral("1-Registro ANS"), QStringLiteral("qrlRegistroANS")},
             {14, QStringLiteral("3-Data de Emissão da Guia"), QStringLiteral("qrlDataEmissao"), 6, false, verdana}});
    d.secao(QRectF(x, 2.5, 20, 0.4), QStringLiteral("Dados do Beneficiário"));
    d.linha(x, 3.0, 0.8,
            {{7, QStringLiteral("4-Número da Carteira"), QStringLiteral("qrlNumeroCarteira")},
             {7, QStringLiteral("5-Plano"), QStringLiteral("qrlPlano")},
             {6, QStringLiteral("6-Validade da Carteira"), QStringLiteral("qrlValidadeCarteira")}});
    d.linha(x, 3.8, 0.8,
            {{13, QStringLiteral("7-Nome"), QStringLiteral("qrlNomeBeneficiario"), 6, false, verdana},
             {7, QStringLiteral("8-Número do Cartão Nacional de Saúde"), QStringLiteral("qrlCNS")}});
    d.secao(QRectF(x, 4.7, 20, 0.4), QStringLiteral("Dados do Contratado"));
    d.linha(x, 5.2, 0.8,
            {{6, QStringLiteral("9-Código na Operadora/CNPJ/CPF"), QStringLiteral("qrlCNPJ")},
             {10, QStringLiteral("10-Nome do Contratado"), QStringLiteral("qrlNomeContratado")},
             {4, QStringLiteral("11-Código CNES"), QStringLiteral("qrlCNES")}});
    // The six address cells add to 20 (1.5 + 8 + 4.5 + 1.2 + 2.3 + 2.5).
    d.linha(x, 6.0, 0.8,
            {{1.5, QStringLiteral("12-T.Log")},
             {8, QStringLiteral("13-14-15-Logradouro - Número - Complemento"), QStringLiteral("qrlEndereco")},
             {4.5, QStringLiteral("16-Município"), QStringLiteral("qrlCidade")},
             {1.2, QStringLiteral("17-UF"), QStringLiteral("qrlUFContratado")},
             {2.3, QStringLiteral("18-Código IBGE")},
             {2.5, QStringLiteral("19-CEP"), QStringLiteral("qrlCEP")}});
    d.linha(x, 6.8, 0.8,
            {{8, QStringLiteral("20-Nome do Profissional Executante"), QStringLiteral("qrlNomeProfissional")},
             {3.5, QStringLiteral("21-Conselho Profissional"), QStringLiteral("qrlConselho")},
             {3.5, QStringLiteral("22-Número no Conselho"), QStringLiteral("qrlNumeroConselho")},
             {1.5, QStringLiteral("23-UF"), QStringLiteral("qrlUF")},
             {3.5, QStringLiteral("24-Código CBO S"), QStringLiteral("qrlCBO")}});
    d.secao(QRectF(x, 7.7, 20, 0.4), QStringLiteral("Hipótese Diagnóstica"));
    d.linha(x, 8.2, 1.0,
            {{4, QStringLiteral("25-Tipo de Doença"), QStringLiteral("qrlTipoDoenca"), 8, false, arial,
              QStringLiteral("A-Aguda C-Crônica")},
             {5, QStringLiteral("26-Tempo da Doença"), QStringLiteral("qrlTempoDoenca"), 8, false, arial,
              QStringLiteral("A-Anos M-Meses D-Dias")},
             {11, QStringLiteral("27-Indicação de Acidente"), QStringLiteral("qrlIndicacaoAcidente"), 8, false, arial,
              QStringLiteral("0-Acidente ou doença relacionado ao trabalho 1-Trânsito 2-Outros")}});
    d.linha(x, 9.2, 0.8,
            {{5, QStringLiteral("28-CID Principal"), QStringLiteral("qrlCIDPrincipal")},
             {5, QStringLiteral("29-CID (2)")},
             {5, QStringLiteral("30-CID (3)")},
             {5, QStringLiteral("31-CID (4)")}});
    d.secao(QRectF(x, 10.1, 20, 0.4), QStringLiteral("Dados do Atendimento/Procedimento Realizado"));
    d.linha(x, 10.6, 0.8,
            {{5, QStringLiteral("32-Data do Atendimento"), QStringLiteral("qrlDataAtendimento"), 6, false, verdana},
             {5, QStringLiteral("33-Código Tabela"), QStringLiteral("qrlTabela"), 6, false, verdana},
             {10, QStringLiteral("34-Código Procedimento"), QStringLiteral("qrlCodigoProcedimento"), 6, false,
              verdana}});
    d.linha(x, 11.4, 1.0,
            {{8, QStringLiteral("35-Tipo de Consulta"), QStringLiteral("qrlTipoConsulta"), 8, false, arial,
              QStringLiteral("1-Primeira  2-Seguimento  3-Pré-Natal")},
             {12, QStringLiteral("36-Tipo de Saída"), QStringLiteral("qrlTipoSaida"), 8, false, arial,
              QStringLiteral("1-Retorno 2-Retorno SADT 3-Referência 4-Internação 5-Alta 6-Óbito")}});
    // The observation and signature boxes have no value places; the signature boxes carry only the
    // printed "/    /" date guides.
    d.caixa(QRectF(x, 12.5, 20, 3), QStringLiteral("37-Observação"));
    d.caixa(QRectF(x, 15.6, 10, 2.2), QStringLiteral("38-Data e Assinatura do Médico"));
    d.texto(QRectF(x + 0.2, 16.8, 4, 0.6), QStringLiteral("      /    /"), 10, false, Qt::AlignLeft | Qt::AlignTop,
            verdana);
    d.caixa(QRectF(10.5, 15.6, 10, 2.2), QStringLiteral("39-Data e Assinatura do Beneficiário ou Responsável"));
    d.texto(QRectF(10.7, 16.8, 4, 0.6), QStringLiteral("      /    /"), 10, false, Qt::AlignLeft | Qt::AlignTop,
            verdana);
    // criacampos comes after every drawing call, so each qrl value place has a field before
    // antesimprimir writes to it.
    criacampos();
}

void Tfrmrelguiaconsulta::antesimprimir()
{
    // A register that is no whole number finds no line: the guide prints with its boxes empty.
    bool ok = false;
    // The register is trimmed before conversion, so " 123 " reads as 123, while "12a" or an empty
    // retcodigo leaves ok false and l an empty map.
    const int reg = sessao().retcodigo.trimmed().toInt(&ok);
    QVariantMap l;
    if (ok)
        l = guias::visitaguiaconsulta(reg);
    // t returns the trimmed text of a column, or an empty string when the column is absent, as it
    // always is when no line was found.
    auto t = [&l](const char* c) { return l.value(QString::fromLatin1(c)).toString().trimmed(); };
    auto data = [&l](const char* c) {
        const QVariant v = l.value(QString::fromLatin1(c));
        // An absent column gives a null QVariant, so the date prints empty instead of as an
        // invalid date.
        return v.isNull() ? QString() : guia::dataguia(text::dateText(v.toDate()));
    };
    // The contracted party's fields come from the session's company data, not from the line, so
    // they print even when no line was found.
    const Sessao& s = sessao();
    define(QStringLiteral("qrlNumeroGuia"), t("mex_tissreg"));
    define(QStringLiteral("qrlRegistroANS"), t("cv_ans"));
    define(QStringLiteral("qrlDataEmissao"), data("mex_data"));
    define(QStringLiteral("qrlNumeroCarteira"), t("mex_matconv"));
    define(QStringLiteral("qrlPlano"), t("mex_plconv"));
    define(QStringLiteral("qrlValidadeCarteira"), data("mex_validcart"));
    define(QStringLiteral("qrlNomeBeneficiario"), t("pc_nome"));
    define(QStringLiteral("qrlCNS"), t("mex_cns"));
    define(QStringLiteral("qrlCNPJ"), s.empcgc);
    define(QStringLiteral("qrlNomeContratado"), s.emprazao);
    define(QStringLiteral("qrlCNES"), s.empcnes);
    define(QStringLiteral("qrlEndereco"), s.empendereco);
    define(QStringLiteral("qrlCidade"), s.empcidade);
    define(QStringLiteral("qrlUFContratado"), s.empuf);
    define(QStringLiteral("qrlCEP"), s.empcep);
    define(QStringLiteral("qrlNomeProfissional"), t("rp_nome"));
    define(QStringLiteral("qrlConselho"), t("rp_conselho"));
    define(QStringLiteral("qrlNumeroConselho"), t("rp_crm"));
    define(QStringLiteral("qrlUF"), t("rp_uf"));
    define(QStringLiteral("qrlCBO"), t("rp_cbos"));
    define(QStringLiteral("qrlTipoDoenca"), t("mex_tiss_tpdoenca"));
    define(QStringLiteral("qrlTempoDoenca"),
           (t("mex_tiss_tempodoenca") + QLatin1Char(' ') + t("mex_tiss_tempodoencaunid")).trimmed());
    define(QStringLiteral("qrlIndicacaoAcidente"), t("mex_tiss_indacidente"));
    define(QStringLiteral("qrlCIDPrincipal"), t("mex_diagcid"));
    // Both the emission date and the attendance date come from mex_data.
    define(QStringLiteral("qrlDataAtendimento"), data("mex_data"));
    define(QStringLiteral("qrlTabela"), t("cv_tabtiss"));
    define(QStringLiteral("qrlTipoConsulta"), t("mex_tiss_tpconsulta"));
    define(QStringLiteral("qrlTipoSaida"), t("mex_tiss_tpsaida"));
    QString classif;
    // The procedure code is looked up from the table cv_tabexm and exam mex_exame only when a line
    // was found; otherwise the box stays empty and the lookup is not run.
    if (!l.isEmpty())
        classif = classificacaotabela(DM().bdqhm(), t("cv_tabexm"), t("mex_exame"));
    define(QStringLiteral("qrlCodigoProcedimento"), classif);
}
