/*
 * Lists a patient's stored prescriptions in a four-column grid, shows the rich text of the current
 * row in a read-only editor, and prints that text through configurarelatorioa4. abertura loads the
 * rows for the hidden ed_mat into qrhpant. Grid row i is qrhpant[i], so DBGrid1CellClick and
 * imprime both look up qrhpant by the grid's current row. imprime takes its body from the editor's
 * plain text, so the printout follows whichever row was last shown.
 */
#include "frontdesk/receitav2.h"

#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "foundation/relatorio.h"
#include "frontdesk/formulario.h"
#include "frontdesk/regras/receitas.h"
#include "platform/print/report.h"
#include "platform/richtext/richtext.h"
#include "platform/text/dates.h"
#include "platform/text/quebras.h"
#include "platform/ui/edit.h"
#include "platform/ui/texto.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Returns a column as text. Date and datetime values go through text::dateText, and a datetime
// loses its time because toDate() keeps only the date. Any other value uses toString(). A missing
// column yields an invalid QVariant and therefore an empty string.
QString valor(const QVariantMap& linha, const char* campo)
{
    const QVariant v = linha.value(QString::fromLatin1(campo));
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return text::dateText(v.toDate());
    return v.toString();
}

}  // namespace

Tfrmreceitavisualizar2::Tfrmreceitavisualizar2(QWidget* parent) : ui::Janela(parent)
{
    QVBoxLayout* raiz =
        Formulario::prepara(this, "frmreceitavisualizar2", QString::fromUtf8("Visualização da Receita/Prescrição"));
    auto* grupo = new QGroupBox(QString::fromUtf8("Selecione a receita/Prescrição"), this);
    auto* lg = new QVBoxLayout(grupo);
    DBGrid1 = new QTableWidget(0, 4, grupo);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(QString::fromUtf8("Selecione a receita/Prescrição"));
    DBGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("E/R"), QString::fromUtf8("Médico")});
    DBGrid1->setColumnWidth(0, 103);
    DBGrid1->setColumnWidth(1, 36);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // The grid is read-only, with single whole-row selection, so there is just one current row for
    // the shown text and the date line of the print to follow.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    lg->addWidget(DBGrid1);
    raiz->addWidget(grupo);
    ed_receita = new QTextEdit(this);
    ed_receita->setObjectName(QStringLiteral("ed_receita"));
    ed_receita->setAccessibleName(QStringLiteral("ed_receita"));
    ed_receita->setReadOnly(true);
    raiz->addWidget(ed_receita);
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    Formulario f(this, g);
    ed_mat = f.oculto("ed_mat");
    ed_dt = f.edit("ed_dt");
    ed_dt->setReadOnly(true);
    f.linha(QStringLiteral("Data"), {ed_dt});
    auto* botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    btimprimir = f.botao("btimprimir", QStringLiteral("Imprimir"));
    btsair = f.botao("btsair", QStringLiteral("&Sair"));
    botoes->addWidget(btimprimir);
    botoes->addWidget(btsair);
    // The text shown (and printed under the current row's date) follows the current row, whether the
    // mouse or the keyboard moved it.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int linha) { DBGrid1CellClick(linha); });
    connect(DBGrid1, &QTableWidget::cellClicked, this, [this](int linha) { DBGrid1CellClick(linha); });
    connect(btimprimir, &QPushButton::clicked, this, &Tfrmreceitavisualizar2::btimprimirClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrmreceitavisualizar2::abertura()
{
    // Every text of the patient, whoever wrote it: the restricted history keeps to the history windows.
    qrhpant = receitasdopaciente(DM().bdqhm(), ed_mat->text());
    DBGrid1->setRowCount(int(qrhpant.size()));
    for (int i = 0; i < qrhpant.size(); ++i) {
        int c = 0;
        for (const char* campo : {"rc_data", "rc_hora", "rc_tipo", "rp_nome"})
            DBGrid1->setItem(i, c++, new QTableWidgetItem(valor(qrhpant.at(i), campo)));
    }
    if (!qrhpant.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
    // The direct call makes the editor match the current row even when setCurrentCell raised no
    // change signal. With no rows, currentRow() is -1 and the editor is cleared.
    DBGrid1CellClick(DBGrid1->currentRow());
}

void Tfrmreceitavisualizar2::DBGrid1CellClick(int linha)
{
    // Any row outside qrhpant, including -1, empties the editor instead of indexing past the list.
    if (linha < 0 || linha >= qrhpant.size()) {
        ed_receita->clear();
        return;
    }
    // The stored rc_texto is rich text. It is handed over as UTF-8 bytes to richtext::read, which
    // renders it into the editor's document.
    richtext::read(qrhpant.at(linha).value(QStringLiteral("rc_texto")).toString().toUtf8(), *ed_receita->document());
}

// The header holds the company name in bold 14 pt, then address and phone, then the city line. The
// title follows after a gap. Each line of the prescription is indented five spaces, and the
// current row's date and hour come at the end.
void Tfrmreceitavisualizar2::imprime(print::Canvas& p) const
{
    const Sessao& s = sessao();
    p.setFont(QStringLiteral("Arial"), 14);
    p.setBold(true);
    p.print(s.emprazao);
    p.setFont(QStringLiteral("Arial"), 12);
    p.setBold(false);
    p.newLine();
    p.print(s.empendereco + QStringLiteral(" Fone: ") + s.empfone);
    p.newLine();
    p.print(linhacidadeempresa(s.empcidade, s.empcep, s.empuf, s.empfone, s.empcgc));
    p.newLines(7);
    p.setBold(true);
    p.print(QString::fromUtf8("                PRESCRIÇÃO "));
    p.newLines(4);
    p.setBold(false);
    p.setFont(QStringLiteral("Arial"), 12);
    p.newLines(4);
    // The text is read back from the editor rather than from rc_texto, so the print matches what
    // is on screen.
    for (const QString& l : text::splitLines(ui::plainText(ed_receita))) {
        p.print(QStringLiteral("     ") + l);
        p.newLine();
    }
    p.newLines(3);
    const int linha = DBGrid1->currentRow();
    // This is the same range check as in DBGrid1CellClick. With no current row the date line is
    // skipped, but the blank lines around it are still printed.
    if (linha >= 0 && linha < qrhpant.size())
        p.print(QStringLiteral("   Data:    ") + valor(qrhpant.at(linha), "rc_data") + QLatin1Char(' ') +
                valor(qrhpant.at(linha), "rc_hora"));
    p.newLines(2);
}

void Tfrmreceitavisualizar2::btimprimirClick()
{
    // The session orientation is set before the report is configured.
    sessao().orientacao = QStringLiteral("R");
    print::Report rvpd;
    // onPrint calls back into imprime, which reads the grid and the editor at print time.
    rvpd.onPrint = [this](print::Canvas& p) { imprime(p); };
    configurarelatorioa4(rvpd, this);
}
