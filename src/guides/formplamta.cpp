// The internment guide of the PLAMTA plan.
#include "guides/formplamta.h"
#include "guides/planos.h"

#include <QPlainTextEdit>

Tfrmplamta::Tfrmplamta(QWidget* parent)
    : guia::Layout(QStringLiteral("Tfrmplamta"), QStringLiteral("Guia do PLAMTA"), QPageLayout::Portrait, parent)
{
    // The "TX" memo is declared before the box that names it.
    memo(QStringLiteral("TX"));
    // Rectangles are placed in the page units that guia::Desenho uses, with y growing down the
    // page.
    guia::Desenho& d = m_desenho;
    d.figura(QRectF(1, 0.8, 2.5, 2.5), QStringLiteral("logo"));
    d.texto(QRectF(4, 0.8, 15, 0.8), QStringLiteral("IAPEP"), 16, true, Qt::AlignHCenter | Qt::AlignTop);
    d.texto(QRectF(4, 1.7, 15, 0.5), QStringLiteral("INSTITUTO DE ASSISTÊNCIA E PREVIDÊNCIA DO ESTADO DO PIAUÍ"), 10,
            false, Qt::AlignHCenter | Qt::AlignTop);
    d.texto(QRectF(4, 2.2, 15, 0.5), QStringLiteral("PLAMTA DIVISÃO DE SEGURO SAÚDE"), 10, true,
            Qt::AlignHCenter | Qt::AlignTop);
    d.texto(QRectF(4, 2.7, 15, 0.5), QStringLiteral("GUIA DE INTERNAÇÃO"), 10, true, Qt::AlignHCenter | Qt::AlignTop);
    double y = 3.8;
    // Nine label and field pairs, each placed 0.65 below the one before. Starting at 3.8, the last
    // pair sits at 9.0 and y ends at 9.65; the 0.5 gap after it gives 10.15.
    for (const auto& [legenda, campo] :
         {std::pair{"ESTABELECIMENTO DE SAÚDE", "estab"}, std::pair{"Nome do Paciente", "pac"},
          std::pair{"Condição", "cond"}, std::pair{"Data de Nascto", "nasc"}, std::pair{"Sexo", "sexo"},
          std::pair{"Matrícula No.", "mat"}, std::pair{"Caráter da Solicitação", "carater"},
          std::pair{"Tipo de Clínica", "tipo"}, std::pair{"Procedimento Solicitado", "proced"}}) {
        planos::par(d, 1.5, y, legenda, campo);
        y += 0.65;
    }
    y += 0.5;
    d.texto(QRectF(1.5, y + 0.8, 8, 0.5), QStringLiteral("Assinatura e Carimbo do Médico"), 9, false,
            Qt::AlignHCenter | Qt::AlignTop);
    d.texto(QRectF(11, y + 0.8, 8, 0.5), QStringLiteral("Assinatura do Diretor do DSS"), 9, false,
            Qt::AlignHCenter | Qt::AlignTop);
    // The underscore lines are drawn 0.5 above the two captions, at 10.45 above captions at 10.95,
    // so the captions sit under the signature lines.
    d.texto(QRectF(1.5, y + 0.3, 8, 0.5), QString(40, QLatin1Char('_')), 9, false, Qt::AlignHCenter | Qt::AlignTop);
    d.texto(QRectF(11, y + 0.3, 8, 0.5), QString(40, QLatin1Char('_')), 9, false, Qt::AlignHCenter | Qt::AlignTop);
    // The date row goes at 11.75; only the physician's side gets a filled "data" value, while the
    // director's side stays a blank to write in.
    y += 1.6;
    d.texto(QRectF(1.5, y, 1.5, 0.5), QStringLiteral("Data"), 9);
    d.valor(QRectF(3, y, 6, 0.5), QStringLiteral("data"), 10, true);
    d.texto(QRectF(11, y, 1.5, 0.5), QStringLiteral("Data"), 9);
    d.texto(QRectF(12.5, y, 6.5, 0.5), QStringLiteral("______/_______/___________"), 9);
    // The box starts at 12.65 and ends at 23.68.
    y += 0.9;
    // 689x417 pixels.
    d.caixa(QRectF(1.3, y, 18.23, 11.03), QString(), QStringLiteral("TX"), 10).quebra = true;
    criacampos();
    // The image fills the "logo" figure placed at the top left.
    definefigura(QStringLiteral("logo"), logoguia(QStringLiteral("guias/logoplamta")));
}
