// The IAPEP plan's urgency attendance form.
#include "guides/iapepsaude.h"
#include "guides/planos.h"

#include <QPlainTextEdit>

Tfrmiapepsaude::Tfrmiapepsaude(QWidget* parent)
    : guia::Layout(QStringLiteral("Tfrmiapepsaude"), QStringLiteral("Iapep Saúde"), QPageLayout::Portrait, parent)
{
    // TX1 is the field declared for the urgency text box drawn below.
    memo(QStringLiteral("TX1"));
    guia::Desenho& d = m_desenho;
    d.valor(QRectF(1, 0.8, 19, 0.6), QStringLiteral("n1"), 12, true, Qt::AlignHCenter | Qt::AlignTop);
    // The header lines n2 to n4 stack 0.45 apart from y = 1.4, so n4 ends at 2.75 before a 0.4
    // gap.
    double y = 1.4;
    for (const char* n : {"n2", "n3", "n4"}) {
        d.valor(QRectF(1, y, 19, 0.45), QString::fromLatin1(n), 9, false, Qt::AlignHCenter | Qt::AlignTop);
        y += 0.45;
    }
    y += 0.4;
    d.texto(QRectF(1, y, 19, 0.6), QStringLiteral("Exame Especializado e Terapia Eletiva"), 12, true,
            Qt::AlignHCenter | Qt::AlignTop);
    y += 0.8;
    d.secao(QRectF(1.3, y, 18.2, 0.5), QStringLiteral("IDENTIFICAÇÃO DO PACIENTE"));
    y += 0.7;
    for (const auto& [legenda, campo] :
         {std::pair{"Nome do Paciente", "pac"}, std::pair{"Data Nascimento", "nasc"}, std::pair{"Sexo", "sexo"},
          std::pair{"Matrícula", "mat"}, std::pair{"Endereço:", "endereco"}, std::pair{"Bairro:", "bairro"},
          std::pair{"Cidade", "cidade"}, std::pair{"UF", "uf"}, std::pair{"CEP", "cep"},
          std::pair{"Data do Atendimento:", "data"}}) {
        // Each pair uses a caption width of 4 and sits 0.55 below the last, so the value column
        // starts at 5.5.
        planos::par(d, 1.5, y, legenda, campo, 4);
        y += 0.55;
    }
    y += 0.3;
    d.texto(QRectF(1.3, y, 18.2, 0.5), QStringLiteral("ATENDIMENTO DE URGÊNCIA"), 10, true);
    y += 0.6;
    // 665x445 pixels.
    d.caixa(QRectF(1.3, y, 17.6, 11.77), QString(), QStringLiteral("TX1"), 10).quebra = true;
    // The step of 12.2 leaves 0.43 below the 11.77-tall text box before the stamp lines.
    y += 12.2;
    for (int i = 1; i <= 4; ++i) {
        // Only md1 prints bold, because the bold flag is i == 1.
        d.valor(QRectF(1, y, 19, 0.45), QStringLiteral("md") + QString::number(i), 9, i == 1,
                Qt::AlignHCenter | Qt::AlignTop);
        y += 0.45;
    }
    criacampos();
}
