#pragma once
// "Imagem Ampliada": one captured picture enlarged, over the captured images window.
#include <QByteArray>
#include <QDialog>

class QLabel;

class Tfrmimagenscapturadasmaior : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmimagenscapturadasmaior(QWidget* parent = nullptr);
    void defineimagem(const QByteArray& jpeg);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QLabel* Image1;
};
