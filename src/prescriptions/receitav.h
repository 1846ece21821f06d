#pragma once
// "Visualização da Receita/Prescrição": the patient's earlier prescriptions, those kept on a visit and
// those issued. A click shows the text and hands it back in rettexto, with the visit's number in
// retcodigo ("0" for an issued prescription); the editor that opened it loads that text.
#include "platform/ui/janela.h"
#include <QDialog>
#include <QList>
#include <QVariantMap>

class QLineEdit;
class QPushButton;
class QTableWidget;
class QTextEdit;

class Tfrmreceitavisualizar : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmreceitavisualizar(QWidget* parent = nullptr);

protected:
    void abertura() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void DBGrid1CellClick(int linha);

    QLineEdit* ed_mat;
    QTableWidget* DBGrid1;
    QTextEdit* rc;
    QPushButton* btsair;
    QList<QVariantMap> m_receitas;
};
