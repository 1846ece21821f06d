#pragma once
// The clicked patient's latest consultations on an attendance desk, within the desk's history period.
#include <QDate>
#include <QList>
#include <QVariantMap>
#include <QWidget>
#include <optional>

class QTableWidget;

class HistoricoAtend : public QWidget {
    Q_OBJECT
public:
    // `anterior`: the earlier desks' grid (grid_hist, time before kind).
    explicit HistoricoAtend(QWidget* parent, bool anterior = false);

    // Reads the patient's consultations between two days; `semcanceladas` leaves out cancelled ones.
    // A user restricted to their own history sees only the logged professional's, or, when
    // `medicovisita` is given (the doctor of the visit the history was asked from), only that
    // doctor's; a visit without a doctor then shows none.
    void abre(const QString& paciente, const QDate& de, const QDate& ate, bool semcanceladas,
              const std::optional<QString>& medicovisita = std::nullopt);
    void limpa();
    QVariantMap linha(int linha) const;
    QVariantMap atual() const;

signals:
    void duplo();

private:
    QTableWidget* pesq_hist;
    QList<QVariantMap> m_hist;
    bool m_anterior = false;
};
