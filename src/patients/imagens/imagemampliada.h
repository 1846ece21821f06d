#pragma once
// "Visualização": one picture over the whole screen.
#include <QDialog>

class QuadroImagem;

class Tfrmimagemampliada : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmimagemampliada(QWidget* parent = nullptr);
    // Loads a picture file; false when it is no picture.
    bool carrega(const QString& arquivo);
    QuadroImagem* Image1;
};
