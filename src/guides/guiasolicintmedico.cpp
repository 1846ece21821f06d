// The TISS internment request guide.
#include "guides/guiasolicintmedico.h"

// Builds the page as a list of drawing items in m_desenho, with x = 0.5 as the left edge of every
// 20-wide row. cv and c25 are declared as the layout's fields before drawing, and criacampos at
// the end creates fields for the value places drawn.
Tfrmguiasolicinternacao::Tfrmguiasolicinternacao(QWidget* parent)
    : guia::Layout(QStringLiteral("Tfrmguiasolicinternacao"), QStringLiteral("Guia de Solicitação de Internação"),
                   QPageLayout::Portrait, parent)
{
    edit(QStringLiteral("cv"));
    memo(QStringLiteral("c25"));
    guia::Desenho& d = m_desenho;
    const double x = 0.5;
    const QString arial = QStringLiteral("Arial");
    // quebra lets the insurer name wrap inside its 7-wide, 1.2-tall box instead of running past
    // it.
    d.valor(QRectF(x, 0.6, 7, 1.2), QStringLiteral("qrlconv"), 14, true).quebra = true;
    d.texto(QRectF(7.5, 0.6, 8, 1.2), QStringLiteral("GUIA DE SOLICITAÇÃO \nDE INTERNAÇÃO"), 14, true,
            Qt::AlignHCenter | Qt::AlignTop);
    d.caixa(QRectF(16, 0.6, 4.5, 0.9), QStringLiteral("2-N."));
    // Each linha row is cells placed left to right at the given y and height, each with a width,
    // caption, value name, font size and optional bold, font and code legend; here 5 + 4 × 3.75 =
    // 20 fills the row.
    d.linha(x, 2.0, 0.8,
            {{5, QStringLiteral("1-Registro ANS"), QStringLiteral("c1"), 10, true},
             {3.75, QStringLiteral("3-Data da Autorização"), QStringLiteral("c2"), 9},
             {3.75, QStringLiteral("4-Senha"), QStringLiteral("c3"), 9},
             {3.75, QStringLiteral("5-Data Validade de Senha"), QStringLiteral("c4"), 9},
             {3.75, QStringLiteral("6-Data de Emissão Guia"), QStringLiteral("c5"), 9}});
    d.secao(QRectF(x, 2.9, 20, 0.4), QStringLiteral("Dados do Beneficiário"));
    d.linha(x, 3.4, 0.8,
            {{7, QStringLiteral("7-Número da Carteria"), QStringLiteral("c6"), 9},
             {7, QStringLiteral("8-Plano"), QStringLiteral("c7"), 9},
             {6, QStringLiteral("9-Validade da Carteira"), QStringLiteral("c8"), 9}});
    d.linha(x, 4.2, 0.8,
            {{13, QStringLiteral("10-Nome"), QStringLiteral("c9"), 9, true},
             {7, QStringLiteral("11-Número do Cartão Nacional de Saúde"), QStringLiteral("c10"), 9}});
    d.secao(QRectF(x, 5.1, 20, 0.4), QStringLiteral("Dados do Contratado Solicitante"));
    d.linha(x, 5.6, 0.8,
            {{6, QStringLiteral("12-Código na Operadora/CNPJ/CPF"), QStringLiteral("c11"), 9},
             {10, QStringLiteral("13-Nome do Contratado"), QStringLiteral("c12"), 9},
             {4, QStringLiteral("14-Código CNES"), QStringLiteral("c13"), 9}});
    // The cell widths 8 + 3.5 + 3.5 + 1.5 + 3.5 sum to the row's 20, as every row on this page
    // does.
    d.linha(x, 6.4, 0.8,
            {{8, QStringLiteral("15-Nome do Profissional Executante"), QStringLiteral("c14"), 9},
             {3.5, QStringLiteral("16-Conselho Profissional"), QStringLiteral("c15"), 9},
             {3.5, QStringLiteral("17-Número no Conselho"), QStringLiteral("c16"), 9},
             {1.5, QStringLiteral("18-UF"), QStringLiteral("c17"), 9},
             {3.5, QStringLiteral("19-CBOS"), QStringLiteral("c18"), 9}});
    d.secao(QRectF(x, 7.3, 20, 0.4), QStringLiteral("Dados do Contratado Solicitado/Dados da Internação"));
    d.linha(x, 7.8, 0.8,
            {{6, QStringLiteral("20-Código na Operadora/CNPJ"), QStringLiteral("c19"), 9},
             {14, QStringLiteral("21-Nome do Prestador"), QStringLiteral("c20"), 9}});
    // This row is 1.0 tall instead of 0.8 to fit the Arial legend that lists the allowed codes
    // under each caption.
    d.linha(x, 8.6, 1.0,
            {{5, QStringLiteral("22-Caráter da Solicitação"), QStringLiteral("c21"), 9, false, arial,
              QStringLiteral("E-Eletiva U-Urgência/Emergência")},
             {6, QStringLiteral("23-Tipo Atendimento"), QStringLiteral("c22"), 9, false, arial,
              QStringLiteral("1-Clínica 2-Cirúrgica 3-Obstétrica 4-Pediátrica 5-Psiquiátrica")},
             {5, QStringLiteral("24-Regime de Internação"), QStringLiteral("c23"), 9, false, arial,
              QStringLiteral("1-Hospitalar 2-Hospital-dia 3-Domiciliar")},
             {4, QStringLiteral("25-Qtde. Diárias Solicitadas"), QStringLiteral("c24"), 9}});
    // The clinical indication box is the c25 field declared above, and it wraps its text over the
    // 1.8 height.
    d.caixa(QRectF(x, 9.6, 20, 1.8), QStringLiteral("26-Indicação Clínica"), QStringLiteral("c25"), 10).quebra = true;
    d.linha(x, 11.4, 1.0,
            {{5, QStringLiteral("27-Tipo de Doença"), QStringLiteral("c26"), 9, false, arial,
              QStringLiteral("A-Aguda C-Crônica")},
             {5, QStringLiteral("28-Tempo de Doença"), QStringLiteral("c27"), 9, false, arial,
              QStringLiteral("A-Anos M-Meses D-Dias")},
             {10, QStringLiteral("29-Indicação de Acidente"), QStringLiteral("c28"), 9, false, arial,
              QStringLiteral("0-Acidente ou Doença Relacionado ao Trabalho 1-Trânsito 9-Outros")}});
    d.linha(x, 12.4, 0.8,
            {{5, QStringLiteral("30-CID 10 Principal"), QStringLiteral("c29"), 9},
             {5, QStringLiteral("31-CID 10(2)"), QStringLiteral("c30"), 9},
             {5, QStringLiteral("32-CID 10(3)"), QStringLiteral("c31"), 9},
             {5, QStringLiteral("33-CID 10(4)"), QStringLiteral("c32"), 9}});
    // Four lines of table, code, description, requested and authorised quantity.
    auto tabela = [&](double y, const QString& titulo, const QStringList& linhas, const QString& numeros) {
        d.secao(QRectF(x, y, 20, 0.4), titulo);
        // numeros must give at least five comma-separated numbers, because n[c] is read for c = 0
        // to 4.
        const QStringList n = numeros.split(QLatin1Char(','));
        // These widths add to 20, so the five boxes span the row exactly.
        const double larguras[] = {2, 3.5, 10.5, 2, 2};
        const char* const legendas[] = {"Tabela", "Código do Procedimento", "Descrição", "Qdte.Solict", "Qdte.Aut"};
        double cx = x;
        for (int c = 0; c < 5; ++c) {
            // Each box caption is its number joined to the legend, for example "34-Tabela" or
            // "38-Qdte.Aut".
            d.caixa(QRectF(cx, y + 0.45, larguras[c], 2.2), n[c] + QLatin1Char('-') + QString::fromUtf8(legendas[c]));
            // The c < 4 test leaves the fifth column, the authorised quantity, with a caption but
            // no value places. The other columns get four rows at y + 0.8 + l × 0.45, each named
            // by row prefix plus column number, so "c30" in column 1 is "c301" and "CX1" in column
            // 4 is "CX14".
            for (int l = 0; l < 4 && c < 4; ++l)
                d.valor(QRectF(cx + 0.1, y + 0.8 + l * 0.45, larguras[c] - 0.2, 0.45),
                        linhas[l] + QString::number(c + 1), 9);
            cx += larguras[c];
        }
    };
    // A table spans its 0.4 section plus a 0.45 gap and 2.2 of boxes, so this one ends at 15.95,
    // just before the next at 16.0, and that one ends at 18.65 before the section at 18.7.
    tabela(13.3, QStringLiteral("Procedimentos Solicitados"),
           {QStringLiteral("c30"), QStringLiteral("c40"), QStringLiteral("c50"), QStringLiteral("CX1")},
           QStringLiteral("34,35,36,37,38"));
    tabela(16.0, QStringLiteral("OPM Solicitados"),
           {QStringLiteral("c60"), QStringLiteral("c70"), QStringLiteral("c80"), QStringLiteral("CX2")},
           QStringLiteral("39,40,41,42,43"));
    d.secao(QRectF(x, 18.7, 20, 0.4), QStringLiteral("Dados de Autorização"));
    // The authorisation cells have captions only, so they print empty: 5 + 4 + 4 + 7 = 20.
    d.linha(x, 19.2, 0.8,
            {{5, QStringLiteral("45-Data Provável de Admissão Hospitalar")},
             {4, QStringLiteral("46-Qtde. Diárias Autorizadas")},
             {4, QStringLiteral("47-Tipo da Acomodação Autorizada")},
             {7, QStringLiteral("48-Código na Operadora/CNPJ")}});
    d.linha(x, 20.0, 0.8, {{15, QStringLiteral("49-Nome do Prestador Autorizado")}, {5, QStringLiteral("50-CNES")}});
    d.caixa(QRectF(x, 20.9, 20, 1.6), QStringLiteral("51-Observação"));
    // The three signature boxes sit side by side at 0.5, 7.16 and 13.82 with widths 6.66, 6.66 and
    // 6.68, adding to 20; only the physician's box has a value place, cdt.
    d.caixa(QRectF(x, 22.6, 6.66, 2.0), QStringLiteral("52-Data e Assinatura do Médico Solicitante"),
            QStringLiteral("cdt"), 10, true);
    d.texto(QRectF(x + 0.1, 23.9, 6.4, 0.5), QStringLiteral("_____________________________"), 9);
    d.caixa(QRectF(7.16, 22.6, 6.66, 2.0), QStringLiteral("53-Data e Assi. Beneficiário ou Responsável"));
    d.texto(QRectF(7.26, 23.9, 6.4, 0.5), QStringLiteral("__/__/____ _____________________"), 9);
    d.caixa(QRectF(13.82, 22.6, 6.68, 2.0), QStringLiteral("54-Data e Assinatura do Responsável pela Autorização"));
    d.texto(QRectF(13.92, 23.9, 6.4, 0.5), QStringLiteral("__/__/____ _____________________"), 9);
    // The defaults are written after criacampos, once the value places exist as fields: c23 is set
    // to 1 (Hospitalar in its legend) and c28 to 9 (Outros).
    criacampos();
    define(QStringLiteral("c23"), QStringLiteral("1"));
    define(QStringLiteral("c28"), QStringLiteral("9"));
}
