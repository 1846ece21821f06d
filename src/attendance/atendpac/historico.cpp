/*
 * Shows a patient's consultations in a grid and keeps the read rows in m_hist, so a grid row maps
 * back to its data through linha and atual. abre empties the grid, then chooses the doctor filter
 * from the session's histrestrito and the optional visit doctor, and then reads through
 * visita::consultahistorico. A database error shows a message and leaves the grid empty. anterior
 * swaps the ST and Hora columns in both the titles and the fields.
 */
#include "attendance/atendpac/historico.h"

#include "attendance/atendpac/listas.h"
#include "attendance/regras/visitas.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/grid.h"

#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

HistoricoAtend::HistoricoAtend(QWidget* parent, bool anterior) : QWidget(parent), m_anterior(anterior)
{
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    auto* lbhist = new QLabel(QStringLiteral("Últimas Consultas do Paciente"), this);
    QStringList titulos{QStringLiteral("Data"), QStringLiteral("ST"), QStringLiteral("Hora"),
                        QStringLiteral("Médico que atendeu"), QStringLiteral("Convênio"),
                        QStringLiteral("Descrição da Consulta")};
    if (anterior)
        titulos.swapItemsAt(1, 2);
    pesq_hist = gradeatend(this, anterior ? QStringLiteral("grid_hist") : QStringLiteral("pesq_hist"), titulos);
    ui::rotula(lbhist, pesq_hist);
    lay->addWidget(lbhist);
    lay->addWidget(pesq_hist);
    connect(pesq_hist, &QTableWidget::cellDoubleClicked, this, &HistoricoAtend::duplo);
}

void HistoricoAtend::abre(const QString& paciente, const QDate& de, const QDate& ate, bool semcanceladas,
                          const std::optional<QString>& medicovisita)
{
    limpa();
    const Sessao& s = sessao();
    const bool restrito = s.histrestrito == QStringLiteral("S");
    // When the user is not restricted, medico is empty. When restricted without a visit doctor,
    // medico is the trimmed s.usresp. When restricted with a visit doctor of " ", medico is empty
    // and the read below is skipped.
    const QString medico = restrito ? medicovisita.value_or(s.usresp).trimmed() : QString();
    try {
        // Restricted to a visit that names no doctor: no doctor's history is shown.
        if (!(restrito && medicovisita && medico.isEmpty()))
            m_hist = visita::le(visita::consultahistorico(paciente, de, ate, semcanceladas, medico));
    } catch (const db::DbError& e) {
        m_hist.clear();
        ui::mensagem(e.text(), ui::MessageKind::Error, window());
    }
    QStringList colunas{QStringLiteral("hp_data"), QStringLiteral("hp_cr"), QStringLiteral("hp_hora"),
                        QStringLiteral("rp_nome"), QStringLiteral("cv_nome"), QStringLiteral("hp_descricao")};
    // The same swap as the titles, so each column keeps its field.
    if (m_anterior)
        colunas.swapItemsAt(1, 2);
    ui::fillGrid(pesq_hist, m_hist, colunas);
}

void HistoricoAtend::limpa()
{
    pesq_hist->setRowCount(0);
    m_hist.clear();
}

QVariantMap HistoricoAtend::linha(int linha) const { return m_hist.value(linha); }
// With no current row (-1) the result is an empty map.
QVariantMap HistoricoAtend::atual() const { return m_hist.value(pesq_hist->currentRow()); }
