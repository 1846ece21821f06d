/*
 * Lists one day's exams in a grid. The exam rows are kept in m_exames, so a grid row index maps
 * back to its data through linha(). abre reads the whole day and abremedico reads one
 * professional's exams; both clear first and then call mostra, which fills the grid and colours
 * each row by whether the exam was done. With ordens two radio groups choose the order of the
 * waiting list and of the exams; their clicks only emit signals, so the owner decides when to read
 * again. domedico swaps the Paciente and Exame columns and hides the caption.
 */
#include "attendance/atendpac/exames.h"

#include "attendance/atendpac/listas.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/grid.h"
#include "platform/ui/grupos.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

ExamesAtend::ExamesAtend(bool ordens, QWidget* parent, bool domedico) : QWidget(parent), m_domedico(domedico)
{
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    auto* lbex = new QLabel(QStringLiteral("Exames do dia"), this);
    // In domedico, positions 2 and 3 are swapped here and also in mostra's field list, so every
    // title stays above its own field.
    QStringList titulos{QStringLiteral("LD"),         QStringLiteral("Hora"),      QStringLiteral("Paciente"),
                        QStringLiteral("Exame"),      QStringLiteral("Requisição"), QStringLiteral("usuário")};
    if (domedico) {
        titulos.swapItemsAt(2, 3);
        lbex->hide();
    }
    qrex = gradeatend(this, domedico ? QStringLiteral("grid_ex") : QStringLiteral("qrex"), titulos);
    ui::rotula(lbex, qrex);
    lay->addWidget(lbex);
    lay->addWidget(qrex);
    // A double click forwards only the row index; the owner fetches its data through linha().
    connect(qrex, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { emit duplo(r); });
    // Without ordens the radio pointers stay null, and abre and ordemconsultas check for null and
    // fall back to Hora.
    if (!ordens)
        return;

    auto* fila = new QHBoxLayout;
    rgordemconsultas =
        ui::grupoDeRadios(this, "rgordemconsultas", QStringLiteral("Ordem das consultas"), Qt::Horizontal,
                          {{"rbconshora", QStringLiteral("Hora"), &rbconshora},
                           {"rbconspaciente", QStringLiteral("Paciente"), &rbconspaciente}});
    rgordemexames = ui::grupoDeRadios(this, "rgordemexames", QStringLiteral("Ordem dos exames"), Qt::Horizontal,
                                      {{"rbexhora", QStringLiteral("Hora"), &rbexhora},
                                       {"rbexpaciente", QStringLiteral("Paciente"), &rbexpaciente}});
    // Both orders start on Hora.
    for (QRadioButton* r : {rbconshora, rbexhora})
        r->setChecked(true);
    fila->addWidget(rgordemconsultas);
    fila->addWidget(rgordemexames);
    fila->addStretch();
    lay->addLayout(fila);
    for (QRadioButton* r : {rbconshora, rbconspaciente})
        connect(r, &QRadioButton::clicked, this, &ExamesAtend::ordemconsultasClick);
    for (QRadioButton* r : {rbexhora, rbexpaciente})
        connect(r, &QRadioButton::clicked, this, &ExamesAtend::ordemexamesClick);
}

void ExamesAtend::abre(const QDate& dia)
{
    // Clearing before reading means a failed read leaves an empty grid instead of the previous
    // day.
    m_exames.clear();
    qrex->setRowCount(0);
    try {
        // The exams are ordered by patient only when that radio exists and is checked; otherwise
        // they are ordered by time.
        m_exames = visita::examesdia(dia, rbexpaciente && rbexpaciente->isChecked() ? visita::Ordem::Paciente
                                                                                    : visita::Ordem::Hora);
    } catch (const db::DbError& e) {
        m_exames.clear();
        ui::mensagem(e.text(), ui::MessageKind::Error, window());
    }
    mostra();
}

void ExamesAtend::abremedico(const QString& medico, const QDate& dia)
{
    m_exames.clear();
    qrex->setRowCount(0);
    // An empty professional code skips the query, so mostra shows an empty grid.
    if (!medico.isEmpty()) {
        try {
            m_exames = visita::le(visita::consultaexamesmedico(medico, dia));
        } catch (const db::DbError& e) {
            m_exames.clear();
            ui::mensagem(e.text(), ui::MessageKind::Error, window());
        }
    }
    mostra();
}

void ExamesAtend::mostra()
{
    QStringList colunas{QStringLiteral("mex_realizado"), QStringLiteral("mex_hora"), QStringLiteral("pc_nome"),
                        QStringLiteral("ex_nome"), QStringLiteral("mex_requisicao"), QStringLiteral("mex_usuario")};
    if (m_domedico)
        colunas.swapItemsAt(2, 3);
    ui::fillGrid(qrex, m_exames, colunas);
    for (int i = 0; i < m_exames.size(); ++i) {
        // A trimmed "S" in mex_realizado paints the row red (done); any other value, empty
        // included, paints it green. For example, "S " is red and "N" is green.
        const QColor cor =
            m_exames[i].value(QStringLiteral("mex_realizado")).toString().trimmed() == QStringLiteral("S")
                ? QColor(0xFF, 0, 0)
                : QColor(0, 0x80, 0);
        // Every cell of the row takes the colour, not only the LD column.
        for (int c = 0; c < qrex->columnCount(); ++c)
            qrex->item(i, c)->setForeground(cor);
    }
}

// An index outside the list, such as -1, gives an empty map.
QVariantMap ExamesAtend::linha(int linha) const { return m_exames.value(linha); }

visita::Ordem ExamesAtend::ordemconsultas() const
{
    // Falls back to Hora when the radio group was never built.
    return rbconspaciente && rbconspaciente->isChecked() ? visita::Ordem::Paciente : visita::Ordem::Hora;
}
