#pragma once
// What the order windows share: key rules of their fields, buttons and labelled fields.
#include <QObject>
#include <QString>

class QBoxLayout;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;
namespace ui {
class Edit;
}

namespace pedidos {

// The keys a field takes: digits only (backspace ignored too), or a quantity (digits, backspace and
// one decimal separator, "," or "." typed as ","). Moving keys pass. Pasted text that breaks the
// rule is refused whole.
class FiltroTeclas : public QObject {
    Q_OBJECT
public:
    enum Modo { Digitos, Quantidade };
    FiltroTeclas(QLineEdit* campo, Modo modo);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    Modo m_modo;
};

QPushButton* botao(QWidget* pai, const QString& nome, const QString& legenda);
// A field with its label added to `linha`.
ui::Edit* campo(QWidget* pai, QBoxLayout* linha, const QString& nome, const QString& rotulo, int maximo,
                ui::Edit* e = nullptr);
// A read-only display beside a field.
QLineEdit* mostrador(QWidget* pai, QBoxLayout* linha, const QString& nome, const QString& acessivel);
// The item grid of the order windows.
QTableWidget* gradeitens(QWidget* pai, int colunas);
// The item lines of the grid: rows up to the first one whose column 0 is empty.
int linhasgrade(const QTableWidget* g);
QString celula(const QTableWidget* g, int linha, int coluna);
void defineceula(QTableWidget* g, int linha, int coluna, const QString& texto);

}  // namespace pedidos
