/*
 * Builds a dialog without margins that opens maximized around a single picture frame; carrega
 * passes a file to the frame and returns whether it could be shown.
 */
#include "patients/imagens/imagemampliada.h"

#include "patients/imagens/seletorimagem.h"

#include <QVBoxLayout>

Tfrmimagemampliada::Tfrmimagemampliada(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Tfrmimagemampliada"));
    setWindowTitle(QStringLiteral("Visualização"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    Image1 = new QuadroImagem(this);
    l->addWidget(Image1);
    setWindowState(Qt::WindowMaximized);
}

bool Tfrmimagemampliada::carrega(const QString& arquivo) { return Image1->mostraarquivo(arquivo); }
