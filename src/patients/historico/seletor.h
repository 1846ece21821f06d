#pragma once
// The patient picker of the history windows: a name searched from its start on Enter, a result
// list in name order whose click copies the name back, and a six-digit code that, on leaving it,
// shows that one patient.
#include <QList>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <functional>

class QGroupBox;
class QPushButton;
class QTableWidget;
namespace ui {
class DateField;
class Edit;
}  // namespace ui

// The group "Período da Movimentação": its two date fields `ed_dtinicio` "A" `ed_dtfinal`.
QGroupBox* grupoperiodo(QWidget* pai, ui::DateField*& inicio, ui::DateField*& fim);

class SeletorPaciente : public QWidget {
    Q_OBJECT
public:
    // `copianome`: how many characters of the chosen name go back into the name field.
    SeletorPaciente(QWidget* parent, int copianome);

private:
    ui::Edit* ed_mat;
    ui::Edit* EditNome;
    QTableWidget* DBGrid2;

public:
    // PC_MAT of the selected row (empty without one) and its name.
    QString codigo() const;
    QString nome() const;
    int linhas() const;

    // The patients whose name begins with the text of the name field.
    void pesquisanome();
    // The one patient of a code (zero-filled to six digits).
    void pesquisacodigo(const QString& codigo);

signals:
    // Enter in the code field.
    void codigoconfirmado();
    void nomeescolhido();

private:
    void mostra(const std::function<QList<QVariantMap>()>& le);
    int m_copianome;
};
