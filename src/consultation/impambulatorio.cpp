/*
 * Prints the ambulatory attendance sheet. visualiza calls qrpBeforePrint to fill lb1 to lb4 from
 * the session's company, then monta copies the object into the report's onPrint callback. That
 * callback lays out, top to bottom: the heading, the identification, four fixed-height text boxes,
 * the date and two signature lines. Finally the session's margins and paper are applied and the
 * report goes to the preview. Calling monta without qrpBeforePrint prints whatever the heading
 * fields already held.
 */
#include "consultation/impambulatorio.h"

#include "foundation/regras/sessao.h"
#include "foundation/relatorio.h"
#include "platform/print/preview.h"
#include "platform/print/report.h"

QString formatacnpj(const QString& c)
{
    // The text is cut at fixed positions: "12345678000199" gives "12.345.678/0001-99". mid past
    // the end yields empty pieces, so an empty value still prints ".", ".", "/" and "-".
    return c.mid(0, 2) + QLatin1Char('.') + c.mid(2, 3) + QLatin1Char('.') + c.mid(5, 3) + QLatin1Char('/') +
           c.mid(8, 4) + QLatin1Char('-') + c.mid(12, 2);
}

void Tfrmimpambulatorio::qrpBeforePrint()
{
    const Sessao& s = sessao();
    lb1 = s.emprazao;
    lb2 = s.empendereco + QLatin1Char(' ') + s.empbairro;
    lb3 = QStringLiteral("Telefone ") + s.empfone;
    lb4 = QStringLiteral("CNPJ ") + formatacnpj(s.empcgc);
}

void Tfrmimpambulatorio::monta(print::Report& relatorio) const
{
    // The callback holds a copy, so lb1 to lb4 must be filled before this call to appear on the
    // page.
    const Tfrmimpambulatorio f = *this;
    relatorio.onPrint = [f](print::Canvas& c) {
        const double esq = c.leftMargin();
        const double dir = c.pageWidth() - c.rightMargin();
        const double meio = c.pageWidth() / 2;
        double y = c.topMargin();
        // Heading.
        c.setFont(QStringLiteral("Arial"), 14);
        c.setBold(true);
        c.textBox(QRectF(esq, y, dir - esq, 0.8), f.lb1, Qt::AlignHCenter | Qt::AlignTop, false);
        y += 0.8;
        c.setFont(QStringLiteral("Arial"), 9);
        for (const QString& l : {f.lb2, f.lb3, f.lb4}) {
            c.textBox(QRectF(esq, y, dir - esq, 0.5), l, Qt::AlignHCenter | Qt::AlignTop, false);
            // Each line advances 0.45 while its box is 0.5 high, so consecutive boxes overlap by
            // 0.05.
            y += 0.45;
        }
        y += 0.4;
        c.setFont(QStringLiteral("Arial"), 12);
        c.setBold(true);
        c.textBox(QRectF(esq, y, dir - esq, 0.7), QStringLiteral("IMPRESSÃO DA FICHA DO ATENDIMENTO AMBULATORIAL"),
                  Qt::AlignHCenter | Qt::AlignTop, false);
        y += 1.0;

        // Identification.
        c.setFont(QStringLiteral("Arial"), 10);
        c.setBold(true);
        c.printXY(esq, y, QStringLiteral("IDENTIFICAÇÃO"));
        y += 0.6;
        auto campo = [&](double x, double yy, const QString& rotulo, const QString& valor, bool negrito = false) {
            c.setFont(QStringLiteral("Arial"), 9);
            c.printXY(x, yy, rotulo);
            c.setBold(negrito);
            c.printXY(x + c.textWidth(rotulo) + 0.2, yy, valor);
            c.setBold(false);
        };
        campo(esq, y, QStringLiteral("Paciente"), f.nome, true);
        campo(meio + 4, y, QStringLiteral("Sexo"), f.sx);
        y += 0.5;
        campo(esq, y, QStringLiteral("Dt.nasc."), f.dtnas);
        campo(esq + 5, y, QStringLiteral("Mãe"), f.mae);
        y += 0.5;
        campo(esq, y, QStringLiteral("RG"), f.rg);
        campo(esq + 5, y, QStringLiteral("CPF"), f.cpf);
        y += 0.5;
        campo(esq, y, QStringLiteral("Endereço"), f.ende);
        y += 0.5;
        campo(esq, y, QStringLiteral("Cidade"), f.cid);
        campo(meio + 2, y, QStringLiteral("UF"), f.uf);
        campo(meio + 4, y, QStringLiteral("CEP"), f.cep);
        y += 0.6;
        c.setPenWidth(0.02);
        c.line(esq, y, dir, y);
        y += 0.3;

        // The four texts in boxes of fixed height: what does not fit is not printed.
        const std::pair<const char*, const QString*> caixas[] = {{"MOTIVO DO ATENDIMENTO", &f.amb1},
                                                                 {"DADOS CLÍNICOS", &f.amb2},
                                                                 {"DIAGNÓSTICO", &f.amb3},
                                                                 {"PROCEDIMENTO", &f.amb4}};
        // Each box takes 0.5 for its title, 3.6 for the text and a 0.2 gap after it, so the four
        // boxes use 17.2 of the page below the identification.
        const double altura = 3.6;
        for (const auto& [titulo, texto] : caixas) {
            c.setFont(QStringLiteral("Arial"), 10);
            c.setBold(true);
            c.printXY(esq, y, QString::fromUtf8(titulo));
            y += 0.5;
            c.setFont(QStringLiteral("Arial"), 9);
            c.textBox(QRectF(esq, y, dir - esq, altura), *texto);
            y += altura + 0.2;
        }

        c.setFont(QStringLiteral("Arial"), 9);
        c.printXY(esq, y, f.dt);
        y += 2.0;
        // The two signature lines each take half of the printable width less 2, which leaves a gap
        // of 2 between them.
        const double largura = (dir - esq - 2) / 2;
        c.line(esq, y, esq + largura, y);
        c.line(dir - largura, y, dir, y);
        c.textBox(QRectF(esq, y + 0.1, largura, 0.5), QStringLiteral("Assinatura do paciente ou responsável"),
                  Qt::AlignHCenter | Qt::AlignTop, false);
        c.textBox(QRectF(dir - largura, y + 0.1, largura, 0.5), QStringLiteral("Assinatura e carimbo do médico"),
                  Qt::AlignHCenter | Qt::AlignTop, false);
    };
}

void Tfrmimpambulatorio::visualiza(QWidget* parent)
{
    qrpBeforePrint();
    print::Report relatorio;
    monta(relatorio);
    // Straight to the preview, from which the user prints: a portrait A4 page with the margins of the
    // A4 reports.
    Sessao& s = sessao();
    // A zero left margin is replaced by 1 and written back into the session, so later reports also
    // get 1.
    if (s.margemesq == 0)
        s.margemesq = 1;
    relatorio.setMargins(s.margemesq, 1, 1, 1);
    relatorio.setOrientation(QPageLayout::Portrait);
    // An empty paper name in the session falls back to A4.
    relatorio.selectPaper(s.papelrel.isEmpty() ? QStringLiteral("A4") : s.papelrel);
    relatorio.setTitle(QStringLiteral("Relatório"));
    print::preview(relatorio, QStringLiteral("Visualização do Relatório"), 110, true, parent);
}
