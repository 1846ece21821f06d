/*
 * Builds the "História Clínica" tab: five free-text history boxes, a button that fills the
 * "Antecedente" box with a gyneco-obstetric template, and a grid of the patient's exams done. The
 * texts reach the visit only through store(), which copies them into the Atendimento. The exams
 * grid is read by abreexamesfeitos() through m_feitos. The grid's row choice, a double click and
 * the PDF and six image buttons are then all passed to that same Examesfeitos object along with
 * the window.
 */
#include "consultation/editacons4/historia.h"

#include "consultation/regras/atendimento.h"
#include "foundation/janelas.h"
#include "platform/ui/edit.h"
#include "platform/ui/grid.h"
#include "platform/ui/texto.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace consulta4 {

Abahistoria::Abahistoria(const Entregues& entregues, QWidget* parent) : Aba(parent), m_ent(entregues)
{
    auto* l = new QGridLayout(this);
    // Each caption names its box for screen readers.
    ed_hfam = ui::acima(l, 0, 0, QStringLiteral("História Familiar"), nota(this, "ed_hfam", {}, 3999));
    ed_antecedente = ui::acima(l, 0, 1, QStringLiteral("Antecedente"), nota(this, "ed_antecedente", {}, 3999));
    ed_aparelho = ui::acima(l, 1, 0, QStringLiteral("Aparelhos"), nota(this, "ed_aparelho", {}, 3999));
    ed_cirurgias = ui::acima(l, 1, 1, QStringLiteral("Cirurgias Realizadas"), nota(this, "ed_cirurgias", {}, 3999));
    ed_obspac = ui::acima(l, 2, 0, QStringLiteral("Informações adicionais sobre o paciente/Alertas"),
                          nota(this, "ed_obspac", {}, 3999));
    // At the right end of the "Antecedente" caption.
    auto* BitBtn22 = botao(this, "BitBtn22", QStringLiteral("AGO"));
    // Shares cell (0,1) with the "Antecedente" box, so it sits beside it instead of taking a grid
    // cell of its own.
    l->addWidget(BitBtn22, 0, 1, Qt::AlignRight);

    auto* feitos = new QGroupBox(QStringLiteral("Exames realizados(clique duplo p/visualizar)"), this);
    feitos->setObjectName(QStringLiteral("gpexames"));
    auto* fl = new QGridLayout(feitos);
    // The six headings must stay in the order of the six column names given to fillGrid in
    // abreexamesfeitos.
    DBGrid6 = ui::rowGrid(feitos, QStringLiteral("DBGrid6"),
                          {QStringLiteral("Data"), QStringLiteral("Exame"), QStringLiteral("Médico que laudou"),
                           QStringLiteral("Req."), QStringLiteral("Ct.amb"), QStringLiteral("ID")},
                          QStringLiteral("Exames realizados"));
    auto* BitBtn59 = botao(feitos, "BitBtn59", QStringLiteral("AGO"));
    auto* BitBtn62 = botao(feitos, "BitBtn62", QStringLiteral("Gerar o PDF do exame selecionado"));
    fl->addWidget(DBGrid6, 0, 0, 1, 4);
    fl->addWidget(BitBtn59, 1, 0);
    fl->addWidget(BitBtn62, 1, 1, 1, 3);
    // Six image buttons, BitBtn63 to BitBtn68, three per row from grid row 2. For example i = 4
    // lands at row 3, column 1 and asks for image set 5.
    for (int i = 0; i < 6; ++i) {
        auto* b = botao(feitos, QStringLiteral("BitBtn%1").arg(63 + i).toLatin1().constData(),
                        QStringLiteral("Imagens  ") + QString::number(i + 1));
        fl->addWidget(b, 2 + i / 3, i % 3);
        connect(b, &QPushButton::clicked, this, [this, i] { imagensClick(i + 1); });
    }
    // The exams box takes column 1 over rows 4 and 5. Rows 1, 3 and 5 get the spare height.
    l->addWidget(feitos, 4, 1, 2, 1);
    for (int r : {1, 3, 5})
        l->setRowStretch(r, 1);

    // The stored report is shown through the image-report layout, which later work brings.
    BitBtn62->setEnabled(janeladisponivel(QStringLiteral("Tfrmimpressaolaudovideo03")));
    connect(BitBtn22, &QPushButton::clicked, this, &Abahistoria::BitBtn22Click);
    // Both "AGO" buttons run the same template fill into "Antecedente".
    connect(BitBtn59, &QPushButton::clicked, this, &Abahistoria::BitBtn22Click);
    connect(BitBtn62, &QPushButton::clicked, this, &Abahistoria::BitBtn62Click);
    connect(DBGrid6, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { DBGrid6DblClick(r); });
}

void Abahistoria::store(Atendimento& a) const
{
    // Each history field of the visit is overwritten with the box's current text, empty boxes
    // included.
    a.aparelho = ui::plainText(ed_aparelho);
    a.hfam = ui::plainText(ed_hfam);
    a.antecedente = ui::plainText(ed_antecedente);
    a.cirurgias = ui::plainText(ed_cirurgias);
    a.obspac = ui::plainText(ed_obspac);
}

void Abahistoria::BitBtn22Click()
{
    static const char* const kLinhas[] = {"ANTECEDENTES GINECO-OBSTÉTRICOS",
                                          "Menarca: ",
                                          "Ciclos mestruais:",
                                          "DUM:",
                                          "Prim. relação:",
                                          "Parceiros:",
                                          "Método anticoncepcional:",
                                          "Gesta: ",
                                          "Para: ",
                                          "Aborto:  ",
                                          "Aleitamento: ",
                                          "Cauterizações: ",
                                          "Curetagem:",
                                          "UCP: ",
                                          "Último Exame de Mamas:",
                                          "Última Mamografia:"};
    // The first line goes in with setPlainText when the box is empty, so the template does not
    // start with a blank paragraph. Otherwise every line is appended as a new paragraph, so each
    // click adds the whole template again.
    for (const char* linha : kLinhas) {
        if (ed_antecedente->document()->isEmpty())
            ui::setPlainText(ed_antecedente, QString::fromUtf8(linha));
        else
            ed_antecedente->appendPlainText(QString::fromUtf8(linha));
    }
}

void Abahistoria::abreexamesfeitos()
{
    // The grid is emptied first, so an exception from m_feitos.abre leaves no stale rows behind.
    DBGrid6->setRowCount(0);
    m_feitos.abre(m_ent.mat());
    ui::fillGrid(DBGrid6, m_feitos.linhas(),
                 {QStringLiteral("mex_data"), QStringLiteral("ex_nome"), QStringLiteral("rp_nome"),
                  QStringLiteral("mex_requisicao"), QStringLiteral("mex_cdatend"), QStringLiteral("mex_registro")});
}

// The row index is a grid row, passed straight to m_feitos. When marca is set, marcaconta runs
// before chave is read.
QString Abahistoria::chavelaudo(int linha, bool marca) const
{
    if (marca)
        m_feitos.marcaconta(linha);
    return m_feitos.chave(linha);
}

void Abahistoria::DBGrid6DblClick(int linha) { m_feitos.visualiza(linha, window()); }

// currentRow() is -1 when no row is chosen. That value goes to m_feitos as is.
void Abahistoria::BitBtn62Click() { m_feitos.gerapdf(DBGrid6->currentRow(), window()); }

void Abahistoria::imagensClick(int botao) { m_feitos.imagens(DBGrid6->currentRow(), botao, window()); }

}  // namespace consulta4
