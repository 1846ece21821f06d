#pragma once
// The clicked patient's latest consultations on an attendance desk, within the desk's history period.
#include <QDate>
#include <QList>
#include <QVariantMap>
#include <QWidget>

class QTableWidget;

class HistoricoAtend : public QWidget {
    Q_OBJECT
public:
    explicit HistoricoAtend(QWidget* parent);

    // Reads the patient's consultations between two days; `semcanceladas` leaves out cancelled ones.
    // A user restricted to their own history sees only the logged professional's.
    void abre(const QString& paciente, const QDate& de, const QDate& ate, bool semcanceladas);
    void limpa();
    QVariantMap linha(int linha) const;
    QVariantMap atual() const;

signals:
    void duplo();

private:
    QTableWidget* pesq_hist;
    QList<QVariantMap> m_hist;
};
