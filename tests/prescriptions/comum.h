#pragma once
// Shared set-up of the prescription tests: a fresh workspace with the demo databases, physician 0001
// logged in, known layout parameters, and the PDF read back in centimetres.
#include "attendance/comum.h"
#include "foundation/parametros.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/print/preview.h"
#include "support/databases.h"
#include "support/pdf.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>

namespace receita_teste {

class Base : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_impressao = impressao();
        TDM::cria(ws.dir());
        atendimento_teste::entracomomedico();
        Sessao& s = sessao();
        s.empcidade = QStringLiteral("Recife");
        s.datasis = QStringLiteral("05/03/2024");
        ImpressaoReceita& p = impressao();
        p = ImpressaoReceita();
        p.fonte = QStringLiteral("Courier New");
        p.tamfonterec = 11;
    }
    void TearDown() override
    {
        TDM::destroi();
        impressao() = m_impressao;
    }

    // A picture of one colour, as JPEG bytes.
    static QByteArray jpeg(const QColor& cor)
    {
        QImage i(120, 60, QImage::Format_RGB32);
        i.fill(cor);
        QByteArray b;
        QBuffer buf(&b);
        buf.open(QIODevice::WriteOnly);
        i.save(&buf, "JPG", 95);
        return b;
    }
    static void grava(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p)
    {
        db::execute(DM().bdqhm(), sql, p);
    }
    // The share of pixels near `cor` in a rectangle (cm) of page 0 drawn at 50 dpi.
    static double cobertura(const pdftest::Pdf& pdf, const QRectF& cm, const QColor& cor)
    {
        const double dpi = 50;
        const QImage img = pdf.image(0, dpi);
        int total = 0, iguais = 0;
        for (int y = int(cm.top() / 2.54 * dpi) + 2; y < int(cm.bottom() / 2.54 * dpi) - 2; ++y)
            for (int x = int(cm.left() / 2.54 * dpi) + 2; x < int(cm.right() / 2.54 * dpi) - 2; ++x) {
                const QColor c = img.pixelColor(x, y);
                ++total;
                if (qAbs(c.red() - cor.red()) < 40 && qAbs(c.green() - cor.green()) < 40 &&
                    qAbs(c.blue() - cor.blue()) < 40)
                    ++iguais;
            }
        return total ? double(iguais) / total : 0;
    }

    testing_support::TestWorkspace ws;

private:
    ImpressaoReceita m_impressao;
};

// Answers the print options dialog with "PDF file" at `caminho`.
inline void paraarquivo(testing_support::ScriptedUser& user, const QString& caminho)
{
    testing_support::printToFile(user, caminho);
}

}  // namespace receita_teste
