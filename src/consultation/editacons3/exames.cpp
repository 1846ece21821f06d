/*
 * Shows the patient's performed exams in a six-column grid filled from the rows Examesfeitos
 * loads, and turns the grid's current or double-clicked row into actions on that same list: the
 * report PDF, the report preview and the six image documents. The row index is passed straight to
 * m_feitos, so the grid must be filled from m_feitos.linhas() in the same order.
 */
#include "consultation/editacons3/exames.h"

#include "consultation/editacons3/comum.h"
#include "foundation/janelas.h"
#include "platform/ui/grid.h"

#include <QHBoxLayout>
#include <QTableWidget>
#include <QVBoxLayout>

Abaexamesrealizados::Abaexamesrealizados(QWidget* parent) : evolucao3::Aba(parent)
{
    auto* l = new QVBoxLayout(this);
    auto* gex = new QGroupBox(QStringLiteral("clique duplo para visualizar o laudo"), this);
    auto* lex = new QVBoxLayout(gex);
    DBGrid2 = ui::rowGrid(gex, QStringLiteral("DBGrid2"),
                          {QStringLiteral("Data"), QStringLiteral("Exame"), QStringLiteral("Médico que laudou"),
                           QStringLiteral("Registro"), QStringLiteral("cdatd"), QStringLiteral("requisicao")},
                          QStringLiteral("Exames realizados"));
    lex->addWidget(DBGrid2);
    l->addWidget(gex);
    auto* bex = new QHBoxLayout;
    l->addLayout(bex);
    auto* BitBtn10 = evolucao3::botao(this, "BitBtn10", QStringLiteral("Gerar o PDF do  exame selecionado"));
    bex->addWidget(BitBtn10);
    const char* const imagens[] = {"BitBtn11", "BitBtn12", "BitBtn13", "BitBtn15", "BitBtn16", "BitBtn17"};
    for (int i = 0; i < 6; ++i) {
        // The first label is "Imagens 1" and the others carry two spaces, for example i = 1 gives
        // "Imagens  2". The handler gets i + 1, so the buttons are numbered 1 to 6.
        const QString texto = i == 0 ? QStringLiteral("Imagens 1") : QStringLiteral("Imagens  %1").arg(i + 1);
        auto* b = evolucao3::botao(this, imagens[i], texto);
        bex->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, i] { imagensClick(i + 1); });
    }
    // The report is read through the image-report layout, when the program has it.
    const bool laudo = janeladisponivel(QStringLiteral("Tfrmimpressaolaudovideo03"));
    BitBtn10->setEnabled(laudo);
    connect(BitBtn10, &QPushButton::clicked, this, &Abaexamesrealizados::BitBtn10Click);
    // Without the report layout a double-click does nothing and the PDF button stays disabled.
    if (laudo)
        connect(DBGrid2, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { DBGrid2DblClick(r); });
}

void Abaexamesrealizados::abre(const QString& mat)
{
    // The grid is emptied before the load, so if m_feitos.abre throws, the previous patient's
    // exams are not left on screen.
    DBGrid2->setRowCount(0);
    m_feitos.abre(mat);
    ui::fillGrid(DBGrid2, m_feitos.linhas(),
                 {QStringLiteral("mex_data"), QStringLiteral("ex_nome"), QStringLiteral("rp_nome"),
                  QStringLiteral("mex_registro"), QStringLiteral("mex_cdatend"), QStringLiteral("mex_requisicao")});
}

// currentRow() is -1 when the grid has no current row, and that value is passed on as it is.
void Abaexamesrealizados::BitBtn10Click() { m_feitos.gerapdf(DBGrid2->currentRow(), window()); }

void Abaexamesrealizados::DBGrid2DblClick(int linha) { m_feitos.visualiza(linha, window()); }

void Abaexamesrealizados::imagensClick(int botao) { m_feitos.imagens(DBGrid2->currentRow(), botao, window()); }
