// The insurers' own guide forms: PLAMTA, PLANTE and the IAPEP urgency attendance form.
#include "guides/layouts.h"
#include "platform/os/settings.h"

#include <QPlainTextEdit>

namespace {

// Caption and value side by side, the value in Arial 10 bold.
void planopar(guia::Desenho& d, double x, double y, const char* legenda, const char* campo, double largura = 6)
{
    d.texto(QRectF(x, y, largura, 0.5), QString::fromUtf8(legenda), 9);
    d.valor(QRectF(x + largura, y, 19.5 - largura - x, 0.5), QString::fromLatin1(campo), 10, true);
}

}  // namespace

QImage logoguia(const QString& chave)
{
    const QString arquivo = os::workstationSetting(chave).toString();
    return arquivo.isEmpty() ? QImage() : QImage(arquivo);
}

Tfrmplamta::Tfrmplamta(QWidget* parent)
    : guia::Layout(QStringLiteral("Tfrmplamta"), QStringLiteral("Guia do PLAMTA"), QPageLayout::Portrait, parent)
{
    memo(QStringLiteral("TX"));
    guia::Desenho& d = m_desenho;
    d.figura(QRectF(1, 0.8, 2.5, 2.5), QStringLiteral("logo"));
    d.texto(QRectF(4, 0.8, 15, 0.8), QStringLiteral("IAPEP"), 16, true, Qt::AlignHCenter | Qt::AlignTop);
    d.texto(QRectF(4, 1.7, 15, 0.5), QStringLiteral("INSTITUTO DE ASSISTÊNCIA E PREVIDÊNCIA DO ESTADO DO PIAUÍ"), 10,
            false, Qt::AlignHCenter | Qt::AlignTop);
    d.texto(QRectF(4, 2.2, 15, 0.5), QStringLiteral("PLAMTA DIVISÃO DE SEGURO SAÚDE"), 10, true,
            Qt::AlignHCenter | Qt::AlignTop);
    d.texto(QRectF(4, 2.7, 15, 0.5), QStringLiteral("GUIA DE INTERNAÇÃO"), 10, true, Qt::AlignHCenter | Qt::AlignTop);
    double y = 3.8;
    for (const auto& [legenda, campo] :
         {std::pair{"ESTABELECIMENTO DE SAÚDE", "estab"}, std::pair{"Nome do Paciente", "pac"},
          std::pair{"Condição", "cond"}, std::pair{"Data de Nascto", "nasc"}, std::pair{"Sexo", "sexo"},
          std::pair{"Matrícula No.", "mat"}, std::pair{"Caráter da Solicitação", "carater"},
          std::pair{"Tipo de Clínica", "tipo"}, std::pair{"Procedimento Solicitado", "proced"}}) {
        planopar(d, 1.5, y, legenda, campo);
        y += 0.65;
    }
    y += 0.5;
    d.texto(QRectF(1.5, y + 0.8, 8, 0.5), QStringLiteral("Assinatura e Carimbo do Médico"), 9, false,
            Qt::AlignHCenter | Qt::AlignTop);
    d.texto(QRectF(11, y + 0.8, 8, 0.5), QStringLiteral("Assinatura do Diretor do DSS"), 9, false,
            Qt::AlignHCenter | Qt::AlignTop);
    d.texto(QRectF(1.5, y + 0.3, 8, 0.5), QString(40, QLatin1Char('_')), 9, false, Qt::AlignHCenter | Qt::AlignTop);
    d.texto(QRectF(11, y + 0.3, 8, 0.5), QString(40, QLatin1Char('_')), 9, false, Qt::AlignHCenter | Qt::AlignTop);
    y += 1.6;
    d.texto(QRectF(1.5, y, 1.5, 0.5), QStringLiteral("Data"), 9);
    d.valor(QRectF(3, y, 6, 0.5), QStringLiteral("data"), 10, true);
    d.texto(QRectF(11, y, 1.5, 0.5), QStringLiteral("Data"), 9);
    d.texto(QRectF(12.5, y, 6.5, 0.5), QStringLiteral("______/_______/___________"), 9);
    y += 0.9;
    // 689x417 pixels.
    d.caixa(QRectF(1.3, y, 18.23, 11.03), QString(), QStringLiteral("TX"), 10).quebra = true;
    criacampos();
    definefigura(QStringLiteral("logo"), logoguia(QStringLiteral("guias/logoplamta")));
}

Tfrmplante::Tfrmplante(QWidget* parent)
    : guia::Layout(QStringLiteral("Tfrmplante"), QStringLiteral("Guia PLANTE"), QPageLayout::Portrait, parent)
{
    guia::Desenho& d = m_desenho;
    d.figura(QRectF(1, 0.8, 2.5, 2.5), QStringLiteral("logo"));
    d.texto(QRectF(4, 0.8, 15, 0.5), QStringLiteral("ESTADO DO PIAUÍ"), 10, false, Qt::AlignHCenter | Qt::AlignTop);
    d.texto(QRectF(4, 1.3, 15, 0.5), QStringLiteral("Instituto de Previdência dos"), 10, false,
            Qt::AlignHCenter | Qt::AlignTop);
    d.texto(QRectF(4, 1.8, 15, 0.5), QStringLiteral("Servidores do Município de Teresina - IPMT"), 10, false,
            Qt::AlignHCenter | Qt::AlignTop);
    d.texto(QRectF(4, 2.3, 15, 0.9), QStringLiteral("PLANTE"), 18, true, Qt::AlignHCenter | Qt::AlignTop,
            QStringLiteral("Arial Narrow"));
    d.texto(QRectF(4, 3.2, 15, 0.5), QStringLiteral("GUIA DE INTERNAÇÃO"), 10, true, Qt::AlignHCenter | Qt::AlignTop);
    double y = 4.2;
    for (const auto& [legenda, campo] :
         {std::pair{"ESTABELECIMENTO DE SAÚDE", "estab"}, std::pair{"Nome do Titular", "tit"},
          std::pair{"Nome do Paciente", "pac"}, std::pair{"Matrícula", "mat"}, std::pair{"Data de Nascimento", "nasc"},
          std::pair{"Sexo", "sexo"}, std::pair{"Caráter da Solicitação", "carater"},
          std::pair{"Tipo de Clínica", "tipo"}, std::pair{"Diagnóstico", "diag"},
          std::pair{"Procedimento Solicitado", "proced"}}) {
        planopar(d, 1.5, y, legenda, campo);
        y += 0.65;
    }
    y += 1.0;
    d.texto(QRectF(1.5, y, 8, 0.5), QString(40, QLatin1Char('_')), 9, false, Qt::AlignHCenter | Qt::AlignTop);
    d.texto(QRectF(11, y, 8, 0.5), QString(40, QLatin1Char('_')), 9, false, Qt::AlignHCenter | Qt::AlignTop);
    d.texto(QRectF(1.5, y + 0.5, 8, 0.5), QStringLiteral("Assinatura e Carimbo do Médico"), 9, false,
            Qt::AlignHCenter | Qt::AlignTop);
    d.texto(QRectF(11, y + 0.5, 8, 0.5), QStringLiteral("Auditoria"), 9, false, Qt::AlignHCenter | Qt::AlignTop);
    y += 1.4;
    for (double xx : {1.5, 11.0})
        d.texto(QRectF(xx, y, 8, 0.5), QStringLiteral("Data ______/_______/___________"), 9);
    y += 1.2;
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
    definefigura(QStringLiteral("logo"), logoguia(QStringLiteral("guias/logoplante")));
}

Tfrmiapepsaude::Tfrmiapepsaude(QWidget* parent)
    : guia::Layout(QStringLiteral("Tfrmiapepsaude"), QStringLiteral("Iapep Saúde"), QPageLayout::Portrait, parent)
{
    memo(QStringLiteral("TX1"));
    guia::Desenho& d = m_desenho;
    d.valor(QRectF(1, 0.8, 19, 0.6), QStringLiteral("n1"), 12, true, Qt::AlignHCenter | Qt::AlignTop);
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
        planopar(d, 1.5, y, legenda, campo, 4);
        y += 0.55;
    }
    y += 0.3;
    d.texto(QRectF(1.3, y, 18.2, 0.5), QStringLiteral("ATENDIMENTO DE URGÊNCIA"), 10, true);
    y += 0.6;
    // 665x445 pixels.
    d.caixa(QRectF(1.3, y, 17.6, 11.77), QString(), QStringLiteral("TX1"), 10).quebra = true;
    y += 12.2;
    for (int i = 1; i <= 4; ++i) {
        d.valor(QRectF(1, y, 19, 0.45), QStringLiteral("md") + QString::number(i), 9, i == 1,
                Qt::AlignHCenter | Qt::AlignTop);
        y += 0.45;
    }
    criacampos();
}
