// The SP/SADT guide layout of the earlier numbering.
#include "guides/guiasadtmedico.h"
#include "foundation/princip.h"
#include "foundation/regras/cadastros.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "guides/regras/leituras.h"
#include "guides/sadt.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"
#include "platform/text/quebras.h"

#include <QLineEdit>
#include <QPlainTextEdit>

Tfrmguiasadtmedico::Tfrmguiasadtmedico(QWidget* parent)
    : guia::Layout(QStringLiteral("Tfrmguiasadtmedico"), QStringLiteral("Guia de SADT/SP"), QPageLayout::Landscape,
                   parent)
{
    // ed_registro and exames are inputs that the opener fills and antesimprimir reads; neither is
    // a value place of the drawing, so neither prints.
    edit(QStringLiteral("ed_registro"), QStringLiteral("0"));
    memo(QStringLiteral("exames"));
    guia::Desenho& d = m_desenho;
    const double x = 0.5;
    // The convenio's name goes in the top-left corner at 11 points, bold; antesimprimir keeps at
    // most 15 characters of it.
    d.valor(QRectF(x, 0.5, 5, 0.8), QStringLiteral("qrlconv"), 11, true);
    d.texto(QRectF(5.5, 0.6, 18.5, 0.6), QString::fromUtf8(sadt::kTitulo), 8, true, Qt::AlignHCenter | Qt::AlignTop,
            QStringLiteral("Verdana"));
    // The number box has no value place, so only its caption and frame print.
    d.caixa(QRectF(24.5, 0.5, 4.7, 0.8), QStringLiteral("2-Nº"));
    // The widths 4+5+4.5+4.5+4.5+6.2 add up to 28.7, so the row runs from 0.5 to 29.2, the same
    // span as the section bars.
    d.linha(x, 1.5, 0.8,
            {{4, QStringLiteral("1-Registro ANS"), QStringLiteral("qrlRegistroANS")},
             {5, QStringLiteral("3-Nº Guia Principal")},
             {4.5, QStringLiteral("4-Data da Autorização")},
             {4.5, QStringLiteral("5-Senha")},
             {4.5, QStringLiteral("6-Data Validade da Senha")},
             {6.2, QStringLiteral("7-Data de Emissão da Guia"), QStringLiteral("qrlDataEmissao"), 6, true,
              QStringLiteral("Verdana")}});
    d.secao(QRectF(x, 2.4, 28.7, 0.4), QStringLiteral("Dados do Beneficiário"));
    d.linha(x, 2.9, 0.8,
            {{6, QStringLiteral("8-Número da Carteira"), QStringLiteral("qrlNumeroCarteira")},
             {4, QStringLiteral("9-Plano"), QStringLiteral("qrlPlano")},
             {4, QStringLiteral("10-Validade da Carteira"), QStringLiteral("qrlValidadeCarteira")},
             {9, QStringLiteral("11-Nome"), QStringLiteral("qrlNomeBeneficiario"), 6, true, QStringLiteral("Verdana")},
             {5.7, QStringLiteral("12-Número do Cartão Nacional de Saúde"), QStringLiteral("qrlCNS")}});
    d.secao(QRectF(x, 3.8, 28.7, 0.4), QStringLiteral("Dados do Contratado Solicitante"));
    d.linha(x, 4.3, 0.8,
            {{6, QStringLiteral("13-Código na Operadora/CNPJ/CPF"), QStringLiteral("qrlCNPJ")},
             {17.7, QStringLiteral("14-Nome do Contratado"), QStringLiteral("qrlNomeContratado")},
             {5, QStringLiteral("15-Código CNES"), QStringLiteral("qrlCNES")}});
    d.linha(x, 5.1, 0.8,
            {{11, QStringLiteral("16-Nome do Profissional Solicitante"), QStringLiteral("qrlNomeProfissional")},
             {5, QStringLiteral("17-Conselho Profissional"), QStringLiteral("qrlConselho")},
             {5, QStringLiteral("18-Número no Conselho"), QStringLiteral("qrlNumeroConselho")},
             {2.7, QStringLiteral("19-UF"), QStringLiteral("qrlUF")},
             {5, QStringLiteral("20-Código CBO S"), QStringLiteral("qrlCBO")}});
    d.secao(QRectF(x, 6.0, 28.7, 0.4), QStringLiteral("Dados da Solicitação/Procedimentos e Exames Solicitados"));
    // These widths add up to 15, so the row ends at 15.5, exactly where the indication box at 408
    // begins; 15.5+13.7 also reaches 29.2.
    d.linha(x, 6.5, 0.8,
            {{5, QStringLiteral("21-Data/Hora da Solicitação")},
             {7, QStringLiteral("22-Caráter da Solicitação"), QStringLiteral("qrlCarater"), 8, false,
              QStringLiteral("Arial"), QStringLiteral("E - Eletiva U - Urgência/Emergência")},
             {3, QStringLiteral("23-CID 10"), QStringLiteral("qrlCIDPrincipal")}});
    // The value place motivo has no widget of its own, so criacampos makes a hidden label for it,
    // which the opener fills.
    d.caixa(QRectF(15.5, 6.5, 13.7, 0.8),
            QStringLiteral(
                "24-Indicação Clínica (Obrigatório se pequena cirurgia, terapia, consulta referenciada e alto custo)"),
            QStringLiteral("motivo"));
    // One large box: the column captions, and the exam list under the description.
    d.caixa(QRectF(x, 7.4, 28.7, 3.6), QString());
    double cx = x;
    // The column widths 2+4+17.7+2.5+2.5 add up to the full 28.7, and each caption starts 0.05 cm
    // inside its column.
    for (const auto& [w, t] :
         {std::pair{2.0, "25-Tabela"}, std::pair{4.0, "26-Código do Procedimento"}, std::pair{17.7, "27-Descrição"},
          std::pair{2.5, "28-Qtd. Solicit"}, std::pair{2.5, "29-Qtd. Autoriz."}}) {
        d.texto(QRectF(cx + 0.05, 7.43, w, 0.3), QString::fromUtf8(t), 6);
        cx += w;
    }
    // The list starts at 6.5, that is 0.5+2+4, which is where the description column begins.
    // Courier New is fixed-width, so padding every line to the same length lines the trailing "1"
    // up from one line to the next.
    guia::Item& lista = d.valor(QRectF(6.5, 7.8, 22.6, 3.1), QStringLiteral("qrlExames"), 8, false,
                                Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Courier New"));
    // Each exam stays on a single printed line; the list does not wrap at the box's width.
    lista.quebra = false;
    d.secao(QRectF(x, 11.1, 28.7, 0.4), QStringLiteral("Dados do Contratado Executante"));
    // The nine widths add up to 28.7. None of these boxes names a value place, so they print as
    // blank boxes.
    d.linha(x, 11.6, 0.8,
            {{5, QStringLiteral("30-Código da Operadora/CNPJ/CPF")},
             {8, QStringLiteral("31-Nome do Contratado")},
             {1.2, QStringLiteral("32-T.L.")},
             {6, QStringLiteral("33-34-35-Logradouro - Nro - Compl.")},
             {3, QStringLiteral("36-Município")},
             {1, QStringLiteral("37-UF")},
             {1.5, QStringLiteral("38-Código IBGE")},
             {1.5, QStringLiteral("39-CEP")},
             {1.5, QStringLiteral("40-Código CNES")}});
    d.linha(x, 12.4, 0.8,
            {{5, QStringLiteral("40a-Código na Operadora/CPF do Exec. Complement.")},
             {9, QStringLiteral("41-Nome do Profissional Executante/Complementar")},
             {3.5, QStringLiteral("42-Conselho Profissional")},
             {3.5, QStringLiteral("43-Número no Conselho")},
             {1.5, QStringLiteral("44-UF")},
             {3.2, QStringLiteral("45-Código CBO S")},
             {3, QStringLiteral("45a-Grau de Particip.")}});
    d.secao(QRectF(x, 13.3, 28.7, 0.4), QStringLiteral("Dados do Atendimento/Procedimento Realizado"));
    // The row is 1.3 cm high so the three-line footnotes fit under the captions.
    d.linha(x, 13.8, 1.3,
            {{9, QStringLiteral("46-Tipo de Atendimento"), QStringLiteral("qrlTipoAtendimento"), 6, false,
              QStringLiteral("Arial"),
              QStringLiteral(
                  "01-remoção 02-peq.cirurgia 03-terapias 04-consultas\n05-exames 06-atend.domiciliar 07-SADT "
                  "internado\n08-quimioterapia 09-radioterapia 10-TRS terapia renal substitutiva")},
             {6, QStringLiteral("47-Indicação de Acidente"), QString(), 6, false, QStringLiteral("Arial"),
              QStringLiteral("0-Acidente ou doença relacionado ao trabalho 1-Trânsito 2-Outros")},
             {5, QStringLiteral("48-Tipo de Saída"), QString(), 6, false, QStringLiteral("Arial"),
              QStringLiteral("1-Retorno 2-Retorno SADT 3-Referência \n4-Internação 5-Alta 6-Óbito")},
             {4, QStringLiteral("49-Tipo de Doença"), QString(), 6, false, QStringLiteral("Arial"),
              QStringLiteral("A-Aguda C-Crônica")},
             {4.7, QStringLiteral("50-Tempo de Doença"), QString(), 6, false, QStringLiteral("Arial"),
              QStringLiteral("A-Ano M-Mese D-Dia")}});
    // Printed inside each signature box as blank day, month and year marks.
    const QString assina = QStringLiteral("   /   /");
    double ax = x;
    for (const char* t :
         {"86-Data e Assinatura do Solicitante", "87-Data e Assinatura do Responsável pela Autorização",
          "88-Data e Assinatura do Beneficiário ou Responsável", "89-Data e Assinatura do Prestador Executante"}) {
        // Four boxes of 7.175 cm add up to 28.7 cm, filling the row edge to edge.
        d.caixa(QRectF(ax, 18.3, 7.175, 2.0), QString::fromUtf8(t));
        d.texto(QRectF(ax + 0.2, 19.5, 3, 0.5), assina, 8, false, Qt::AlignLeft | Qt::AlignTop,
                QStringLiteral("Verdana"));
        ax += 7.175;
    }
    // Called last, after every item exists, so every value place in the drawing gets a hidden
    // label.
    criacampos();
}

// The exam text and 115 go to espacosdireita, then "1" is appended as the requested quantity.
QString Tfrmguiasadtmedico::linhaexame(const QString& exame) { return espacosdireita(exame, 115) + QLatin1Char('1'); }

void Tfrmguiasadtmedico::antesimprimir()
{
    bool ok = false;
    // When ed_registro is not a whole number, l stays empty, so every field read from it prints
    // blank.
    const int reg = valor(QStringLiteral("ed_registro")).trimmed().toInt(&ok);
    QVariantMap l;
    if (ok)
        l = guias::visitaguiasadt(reg);
    const QVariantMap rp = sadt::profissional();
    // A key that is absent from the map reads as an empty string.
    auto t = [](const QVariantMap& m, const char* c) { return m.value(QString::fromLatin1(c)).toString(); };

    // A memo's lines: a final line break opens no line of its own.
    QStringList exames;
    for (const QString& e : text::boxLines(valor(QStringLiteral("exames"))))
        exames << linhaexame(e);
    // Printed lines are joined with '\n', so each exam takes one line of the list box.
    define(QStringLiteral("qrlExames"), exames.join(QLatin1Char('\n')));
    // Fixed codes: per the footnotes drawn on the guide, "E" means elective and "05" means exams.
    define(QStringLiteral("qrlCarater"), QStringLiteral("E"));
    define(QStringLiteral("qrlTipoAtendimento"), QStringLiteral("05"));
    define(QStringLiteral("qrlNumeroCarteira"), t(l, "pc_matconv"));
    define(QStringLiteral("qrlPlano"), t(l, "pc_plconv"));
    define(QStringLiteral("qrlValidadeCarteira"), sadt::data(l.value(QStringLiteral("pc_validconv"))));
    define(QStringLiteral("qrlNomeBeneficiario"), t(l, "pc_nome"));
    define(QStringLiteral("qrlCNS"), t(l, "pc_cns"));
    define(QStringLiteral("qrlRegistroANS"), t(l, "cv_ans"));
    // Only the first 15 characters print, which keeps the name to the top-left corner.
    define(QStringLiteral("qrlconv"), t(l, "cv_nome").left(15));
    define(QStringLiteral("qrlDataEmissao"), text::dateText(hojesistema()));
    // The requesting contractor comes from the session's company: its tax id, legal name and CNES
    // code.
    const Sessao& s = sessao();
    define(QStringLiteral("qrlCNPJ"), s.empcgc);
    define(QStringLiteral("qrlNomeContratado"), s.emprazao);
    define(QStringLiteral("qrlCNES"), s.empcnes);
    // The requesting professional's name, council, number, state and CBO code all come from
    // sadt::profissional.
    define(QStringLiteral("qrlNomeProfissional"), t(rp, "rp_nome"));
    define(QStringLiteral("qrlConselho"), t(rp, "rp_conselho"));
    define(QStringLiteral("qrlNumeroConselho"), t(rp, "rp_crm"));
    define(QStringLiteral("qrlUF"), t(rp, "rp_uf"));
    define(QStringLiteral("qrlCBO"), t(rp, "rp_cbos"));
}
