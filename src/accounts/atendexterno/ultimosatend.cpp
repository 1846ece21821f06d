/*
 * Shows a patient's recent external clinical attendances in a read-only grid, along with the
 * complaint and exam text of the one the user picks. On opening, abertura calls FormShow. FormShow
 * builds a period label from the workstation date back kDiasUltimos days, asks ultimosatendimentos
 * for the rows of the patient code already in ed_pac, caches them in m_linhas and fills the grid's
 * nine columns. A double click on the grid's viewport is caught by eventFilter and sent to
 * DBGrid1DblClick, which reads the current row from the same m_linhas cache. Grid row indexes and
 * list indexes must therefore stay aligned.
 */
#include "accounts/atendexterno/ultimosatend.h"

#include "accounts/atendexterno/regras/laudoexterno.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/texto.h"

#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Formats a date value as day/month/year; any value that does not convert to a valid date,
// including a null one, gives an empty string, so the cell shows blank.
QString atxData(const QVariant& v)
{
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

}  // namespace

// Builds a top row of read-only fields, the grid, two read-only text boxes and the exit button;
// nothing is loaded here, since data arrives only when FormShow runs.
Tfrmultimosatendclinicoexterno::Tfrmultimosatendclinicoexterno(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmultimosatendclinicoexterno"));
    setWindowTitle(QStringLiteral("Últimos Atendimentos Clínicos Externos"));
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    ed_pac = ui::linha(topo, QStringLiteral("Paciente"), ui::leitura(this, "ed_pac"));
    ed_pac->setMaximumWidth(80);
    ed_nome = ui::leitura(this, "ed_nome");
    ed_nome->setAccessibleName(QStringLiteral("Nome"));
    topo->addWidget(ed_nome);
    ed_per = ui::leitura(this, "ed_per");
    ed_per->setAccessibleName(QStringLiteral("Período"));
    topo->addWidget(ed_per);
    raiz->addLayout(topo);

    // The grid starts with zero rows and nine columns; the nine headers below must match, in the
    // same order, the nine field names FormShow reads.
    DBGrid1 = new QTableWidget(0, 9, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(QStringLiteral("Atendimentos"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Cd.Atend."),
                                        QStringLiteral("Convenio"), QStringLiteral("Nome do Medico"),
                                        QStringLiteral("Procedimento"), QStringLiteral("Guia"),
                                        QStringLiteral("Mat.Conv."), QStringLiteral("Usu")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    // The filter goes on the viewport rather than the table because mouse events land on the
    // viewport; eventFilter compares against this same object.
    DBGrid1->viewport()->installEventFilter(this);
    raiz->addWidget(DBGrid1, 1);

    mm_qp = ui::linha(raiz, QStringLiteral("Motivo do Atendimento"), ui::texto(this, "mm_qp", {.leitura = true}));
    mm_hd = ui::linha(raiz, QStringLiteral("Descrição do Exame"), ui::texto(this, "mm_hd", {.leitura = true}));

    btsair = new QPushButton(QStringLiteral("&Sair"), this);
    btsair->setObjectName(QStringLiteral("btsair"));
    btsair->setAutoDefault(false);
    raiz->addWidget(btsair, 0, Qt::AlignRight);
    // Sair closes the dialog as rejected; the window hands nothing back.
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrmultimosatendclinicoexterno::abertura()
{
    FormShow();
}

void Tfrmultimosatendclinicoexterno::FormShow()
{
    // The workstation's date, as the window always took it.
    const QDate hoje = QDate::currentDate();
    // The start date only feeds the label; the same hoje is what ultimosatendimentos receives to
    // pick the rows.
    const QDate inicio = hoje.addDays(-kDiasUltimos);
    ed_per->setText(QStringLiteral("De: ") + inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") +
                    hoje.toString(QStringLiteral("dd/MM/yyyy")));
    // Clearing first means that if the query throws, m_linhas stays empty and the grid shows no
    // rows rather than the previous patient's.
    m_linhas.clear();
    try {
        m_linhas = ultimosatendimentos(ed_pac->text().trimmed(), hoje);
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
    // The row count comes from the cached list, so grid row i always stands for m_linhas[i].
    DBGrid1->setRowCount(int(m_linhas.size()));
    const char* const colunas[] = {"ctpc_data", "ctpc_hora", "ctpc_cdatend", "cv_nome",     "rp_nome",
                                   "pd_nome",   "ctpc_guia", "ctpc_matconv", "ctpc_usuario"};
    for (int i = 0; i < int(m_linhas.size()); ++i)
        for (int c = 0; c < 9; ++c) {
            // A field missing from a row gives an invalid QVariant, which becomes an empty cell.
            const QVariant v = m_linhas.at(i).value(QString::fromLatin1(colunas[c]));
            // Only column 0, the date, is formatted; every other value goes through toString as
            // stored.
            DBGrid1->setItem(i, c, new QTableWidgetItem(c == 0 ? atxData(v) : v.toString()));
        }
    // Making the first cell current gives DBGrid1DblClick a row to use even before the user
    // clicks.
    if (!m_linhas.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
}

bool Tfrmultimosatendclinicoexterno::eventFilter(QObject* o, QEvent* e)
{
    // Returning true consumes the double click so the table never handles it; the press events
    // that come before it still pass, so the row under the mouse is already current.
    if (o == DBGrid1->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        DBGrid1DblClick();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void Tfrmultimosatendclinicoexterno::DBGrid1DblClick()
{
    // currentRow is -1 when no row is current, which the range check below catches along with an
    // empty list.
    const int linha = DBGrid1->currentRow();
    if (m_linhas.isEmpty() || linha < 0 || linha >= int(m_linhas.size())) {
        ui::mensagem(QStringLiteral("Selecione o atendimento !"), ui::MessageKind::Warning, this);
        return;
    }
    // The texts come from the cached row, not the grid, because ctpc_cqp and ctpc_chd are not
    // among the nine displayed columns.
    ui::setPlainText(mm_qp, m_linhas.at(linha).value(QStringLiteral("ctpc_cqp")).toString());
    ui::setPlainText(mm_hd, m_linhas.at(linha).value(QStringLiteral("ctpc_chd")).toString());
}
