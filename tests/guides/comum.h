#pragma once
// The guide tests: fresh demo databases, physician 0001 logged in, the lookups and the guide layouts
// registered. A layout printed straight to the printer is caught as a PDF file instead.
#include "attendance/comum.h"
#include "guides/formplamta.h"
#include "guides/guiasadtmedico.h"
#include "guides/guiasadtmedico3.h"
#include "guides/guiasolicintmedico.h"
#include "guides/iapepsaude.h"
#include "guides/plante.h"
#include "guides/qguiacons.h"
#include "guides/registro.h"
#include "foundation/consulta.h"
#include "foundation/janelas.h"
#include "support/databases.h"
#include "support/pdf.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <poppler-qt6.h>
#include <QTest>

namespace guias_teste {

using namespace atendimento_teste;

// A layout whose direct print writes a PDF file and counts itself.
template <class L>
class Empdf : public L {
public:
    Empdf(QString arquivo, int* impressos) : m_arquivo(std::move(arquivo)), m_impressos(impressos) {}
    bool imprime() override
    {
        ++*m_impressos;
        return this->exportapdf(m_arquivo);
    }

private:
    QString m_arquivo;
    int* m_impressos;
};

class Base : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDM::cria(ws.dir());
        registrajanelasfundacao();
        registrajanelasguias();
        entracomomedico();
        sessao().usadm = QStringLiteral("N");
        sessao().empcgc = QStringLiteral("11222333000181");
        sessao().empcnes = QStringLiteral("7654321");
        sessao().empendereco = QStringLiteral("RUA DAS FLORES, 10");
        sessao().empcidade = QStringLiteral("CAMPINAS");
        sessao().empuf = QStringLiteral("SP");
        sessao().empcep = QStringLiteral("13025000");
    }
    void TearDown() override { TDM::destroi(); }

    // Direct prints of that layout go to `nome` in the workspace.
    template <class L>
    QString capta(const QString& classe, const QString& nome)
    {
        const QString arquivo = ws.path(nome);
        int* n = &impressos;
        registrajanela(classe, [arquivo, n] { return std::make_unique<Empdf<L>>(arquivo, n); });
        return arquivo;
    }
    // The TUSS lookup answers with the row whose name starts with `nome`.
    void tuss(const QString& nome)
    {
        user.onDialog[QStringLiteral("Frmconsultatuss")] = [nome](QDialog& d) {
            auto& c = static_cast<TFrmconsulta&>(d);
            QTest::keyClicks(testing_support::child<ui::Edit>(c, QStringLiteral("EditNome")), nome);
            EXPECT_GE(c.linhas(), 1);
            c.defineatual(0);
            testing_support::child<QPushButton>(c, QStringLiteral("btsair"))->click();
            return d.result();
        };
    }

    testing_support::TestWorkspace ws;
    testing_support::ScriptedUser user;
    int impressos = 0;
};

// Where a value place prints on a layout.
inline QRectF caixade(const guia::Layout& l, const QString& campo)
{
    for (const guia::Item& i : l.itens())
        if (i.campo == campo)
            return i.r;
    return QRectF();
}

// The value stands where its value place prints: below the box's caption and, for a value aligned
// to the left, at the start of the place (not in the legend a box prints at its right).
inline ::testing::AssertionResult dentro(const pdftest::Pdf& pdf, const guia::Layout& l, const QString& campo,
                                         const QString& valor)
{
    for (const guia::Item& i : l.itens()) {
        if (i.campo != campo)
            continue;
        QRectF area = i.r;
        if (i.tipo == guia::Item::Tipo::Caixa)
            area.setTop(i.r.y() + 0.25);
        const bool esquerda = i.alinha & Qt::AlignLeft;
        for (const QRectF& r : pdf.findAll(0, valor))
            if (area.adjusted(-0.1, -0.1, 0.1, 0.1).contains(r.center()) && (!esquerda || r.left() < area.left() + 0.6))
                return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << valor.toStdString() << " not inside " << campo.toStdString();
    }
    return ::testing::AssertionFailure() << "no value place " << campo.toStdString();
}

// The stored copies of a patient, newest first.
inline QStringList copias(const QString& mat, const char* coluna = "ht_texto")
{
    QStringList l;
    for (const QVariantMap& m :
         db::rows(DM().bdqhm(),
                  QStringLiteral("select * from cdhistoricoguia where ht_mat = :m order by ht_dtcad desc"),
                  {{QStringLiteral("m"), mat}}))
        l << m.value(QString::fromLatin1(coluna)).toString();
    return l;
}

}  // namespace guias_teste
