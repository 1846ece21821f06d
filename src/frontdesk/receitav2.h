#pragma once
// "Visualização da Receita/Prescrição": a patient's stored prescriptions and exam requests, the text of
// the one chosen, printed as a simple prescription page.
#include "platform/ui/janela.h"
#include <QDialog>
#include <QList>
#include <QVariantMap>

class QPushButton;
class QTableWidget;
class QTextEdit;
namespace print {
class Canvas;
}
namespace ui {
class Edit;
}

class Tfrmreceitavisualizar2 : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmreceitavisualizar2(QWidget* parent = nullptr);

    void DBGrid1CellClick(int linha);
    void btimprimirClick();

protected:
    void abertura() override;

private:
    void imprime(print::Canvas& p) const;

    QTableWidget* DBGrid1;
    QTextEdit* ed_receita;
    ui::Edit* ed_mat;
    ui::Edit* ed_dt;
    QPushButton* btimprimir;
    QPushButton* btsair;
    QList<QVariantMap> qrhpant;
};
