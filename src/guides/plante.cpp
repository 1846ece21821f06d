// The internment guide of the PLANTE plan.
#include "guides/plante.h"
#include "guides/planos.h"

#include <QPlainTextEdit>

Tfrmplante::Tfrmplante(QWidget* parent)
    : guia::Layout(QStringLiteral("Tfrmplante"), QStringLiteral("Guia PLANTE"), QPageLayout::Portrait, parent)
{
    guia::Desenho& d = m_desenho;
    // The logo is a named figure place, and its image is set after criacampos at the end.
    d.figura(QRectF(1, 0.8, 2.5, 2.5), QStringLiteral("logo"));
    d.texto(QRectF(4, 0.8, 15, 0.5), QStringLiteral("ESTADO DO PIAUÍ"), 10, false, Qt::AlignHCenter | Qt::AlignTop);
    d.texto(QRectF(4, 1.3, 15, 0.5), QStringLiteral("Instituto de Previdência dos"), 10, false,
            Qt::AlignHCenter | Qt::AlignTop);
    d.texto(QRectF(4, 1.8, 15, 0.5), QStringLiteral("Servidores do Município de Teresina - IPMT"), 10, false,
            Qt::AlignHCenter | Qt::AlignTop);
    d.texto(QRectF(4, 2.3, 15, 0.9), QStringLiteral("PLANTE"), 18, true, Qt::AlignHCenter | Qt::AlignTop,
            QStringLiteral("Arial Narrow"));
    d.texto(QRectF(4, 3.2, 15, 0.5), QStringLiteral("GUIA DE INTERNAÇÃO"), 10, true, Qt::AlignHCenter | Qt::AlignTop);
    // The ten pairs use the default caption width of 6 and sit 0.65 apart, so the last row is at
    // 10.05 and y leaves the loop at 10.7.
    double y = 4.2;
    for (const auto& [legenda, campo] :
         {std::pair{"ESTABELECIMENTO DE SAÚDE", "estab"}, std::pair{"Nome do Titular", "tit"},
          std::pair{"Nome do Paciente", "pac"}, std::pair{"Matrícula", "mat"}, std::pair{"Data de Nascimento", "nasc"},
          std::pair{"Sexo", "sexo"}, std::pair{"Caráter da Solicitação", "carater"},
          std::pair{"Tipo de Clínica", "tipo"}, std::pair{"Diagnóstico", "diag"},
          std::pair{"Procedimento Solicitado", "proced"}}) {
        planos::par(d, 1.5, y, legenda, campo);
        y += 0.65;
    }
    // The signature lines start 1.0 below the loop, at 11.7, made of 40 underscores centred over
    // the physician's caption on the left and the audit caption on the right.
    y += 1.0;
    d.texto(QRectF(1.5, y, 8, 0.5), QString(40, QLatin1Char('_')), 9, false, Qt::AlignHCenter | Qt::AlignTop);
    d.texto(QRectF(11, y, 8, 0.5), QString(40, QLatin1Char('_')), 9, false, Qt::AlignHCenter | Qt::AlignTop);
    d.texto(QRectF(1.5, y + 0.5, 8, 0.5), QStringLiteral("Assinatura e Carimbo do Médico"), 9, false,
            Qt::AlignHCenter | Qt::AlignTop);
    d.texto(QRectF(11, y + 0.5, 8, 0.5), QStringLiteral("Auditoria"), 9, false, Qt::AlignHCenter | Qt::AlignTop);
    y += 1.4;
    // One date line sits under each of the two signatures, at the same x positions 1.5 and 11.0.
    for (double xx : {1.5, 11.0})
        d.texto(QRectF(xx, y, 8, 0.5), QStringLiteral("Data ______/_______/___________"), 9);
    y += 1.2;
    // The section for the hospital holds printed blanks only, with no value places for the opener
    // to fill.
    d.secao(QRectF(1.5, y, 18, 0.5), QStringLiteral("Para uso do hospital"));
    y += 0.8;
    d.texto(QRectF(1.5, y, 9, 0.5), QStringLiteral("Data de Internação ______/_______/___________"), 9);
    d.texto(QRectF(11, y, 8, 0.5), QStringLiteral("Data de alta ______/_______/___________"), 9);
    y += 1.5;
    d.texto(QRectF(1.5, y, 8, 0.5), QString(40, QLatin1Char('_')), 9, false, Qt::AlignHCenter | Qt::AlignTop);
    d.texto(QRectF(1.5, y + 0.5, 8, 0.5), QStringLiteral("Carimbo e assinatura"), 9, false,
            Qt::AlignHCenter | Qt::AlignTop);
    d.texto(QRectF(11, y, 8, 0.5), QString(40, QLatin1Char('_')), 9, false, Qt::AlignHCenter | Qt::AlignTop);
    d.texto(QRectF(11, y + 0.5, 8, 0.5), QStringLiteral("Assinatura do segurado ou responsável"), 9, false,
            Qt::AlignHCenter | Qt::AlignTop);
    criacampos();
    // When the guias/logoplante setting is empty or unreadable, logoguia returns a null image for
    // the logo place.
    definefigura(QStringLiteral("logo"), logoguia(QStringLiteral("guias/logoplante")));
}
