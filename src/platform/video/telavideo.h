#pragma once
// A plain widget that paints the frames of a capture.
#include <QImage>
#include <QWidget>

namespace video {

class Captura;

class TelaVideo : public QWidget {
    Q_OBJECT
public:
    explicit TelaVideo(QWidget* parent = nullptr);
    // Follows `captura` (nullptr: none); the frames are painted as they come.
    void acompanha(Captura* captura);
    // Stretched: the frame fills the widget; otherwise it keeps its size, shrunk to fit with its shape.
    void defineEstica(bool estica);
    QImage quadroExibido() const { return m_quadro; }

Q_SIGNALS:
    void clicado();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    Captura* m_captura = nullptr;
    QImage m_quadro;
    bool m_estica = false;
};

}  // namespace video
