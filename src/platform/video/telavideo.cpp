/*
 * Paints the latest frame of a followed Captura on a black background and reports left clicks.
 * acompanha connects the capture's new-frame signal to fetching the frame and scheduling a
 * repaint, and it clears the pointer if the capture is destroyed. paintEvent draws the last
 * fetched frame, either stretched over the widget or kept at its size and centred.
 */
#include "platform/video/telavideo.h"

#include "platform/video/captura.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace video {

TelaVideo::TelaVideo(QWidget* parent) : QWidget(parent)
{
    // Every paint fills the whole rect black first, so Qt need not erase the background
    // beforehand.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

void TelaVideo::acompanha(Captura* captura)
{
    // Removes this widget's connections to the previous capture, so its frames stop replacing the
    // one shown.
    if (m_captura)
        disconnect(m_captura, nullptr, this, nullptr);
    m_captura = captura;
    // The previous capture's frame is dropped: the widget stays black until the new capture sends
    // a frame.
    m_quadro = QImage();
    if (captura) {
        connect(captura, &Captura::novoQuadro, this, [this] {
            // Frames can queue up faster than they are painted: take the newest one.
            if (m_captura) {
                m_quadro = m_captura->quadro();
                update();
            }
        });
        // Clears the pointer on destruction so the frame handler never touches a deleted capture.
        connect(captura, &QObject::destroyed, this, [this] { m_captura = nullptr; });
    }
    update();
}

void TelaVideo::defineEstica(bool estica)
{
    m_estica = estica;
    update();
}

void TelaVideo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    if (m_quadro.isNull())
        return;
    QRect alvo = rect();
    if (!m_estica) {
        QSize s = m_quadro.size();
        // Only a frame larger than the widget shrinks; a smaller one keeps its size. Example:
        // 1920x1080 in an 800x600 widget becomes 800x450, drawn at y 75.
        if (s.width() > width() || s.height() > height())
            s.scale(size(), Qt::KeepAspectRatio);
        alvo = QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s);
    }
    p.drawImage(alvo, m_quadro);
}

void TelaVideo::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        Q_EMIT clicado();
    QWidget::mousePressEvent(e);
}

}  // namespace video
