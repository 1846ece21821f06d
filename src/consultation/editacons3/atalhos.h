#pragma once
// The shortcuts: the function-key panel "Atalhos" (F2 to F9, F9 hidden) and the buttons under it.
// The reference lookups are opened here; what the keys do is the editor's.
#include <QGroupBox>

class QPushButton;

class Painelatalhos : public QGroupBox {
    Q_OBJECT
public:
    explicit Painelatalhos(QWidget* parent = nullptr);
    // F2 to F9 click their button (a hidden one still acts, a disabled one does not); false for
    // any other key.
    bool pressiona(int tecla);

signals:
    // A key's button was clicked: Qt::Key_F2 to Qt::Key_F9.
    void tecla(int tecla);

private:
    QPushButton* botoes[8];
};

class Botoesatalho : public QWidget {
    Q_OBJECT
public:
    explicit Botoesatalho(QWidget* parent = nullptr);

    // The reference lookups: opened to read, nothing taken back.
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
};
