/*
 * Paints a page with an optional gradient description. gradientLayer makes the default one on
 * demand, the setters replace the layer or its colours, resizeEvent keeps the layer's frame equal
 * to the page's rect, and paintEvent turns the layer into a QLinearGradient.
 */
#include "DisplayLink/KKViewController.h"

#include <QLinearGradient>
#include <QPainter>
#include <QResizeEvent>

KKViewController::KKViewController(QWidget *parent)
    : KKPage(parent)
{
}

KKViewController::KKViewController(const QRect &viewFrame, QWidget *parent)
    : KKPage(parent)
    , m_initialViewFrame(viewFrame)
{
    setGeometry(viewFrame);
}

KKGradientLayer &KKViewController::gradientLayer()
{
    if (!m_gradientLayer) {
        KKGradientLayer layer;
        layer.colors = {QColor::fromRgbF(0.95, 0.95, 0.95), QColor::fromRgbF(0.8, 0.8, 0.8)};
        layer.startPoint = QPointF(0, 0);
        layer.endPoint = QPointF(0, 1);
        // The frame starts as the current rect; resizeEvent keeps it in step afterwards.
        layer.frame = QRectF(rect());
        m_gradientLayer = layer;
        update();
    }
    return *m_gradientLayer;
}

void KKViewController::setGradientLayer(const KKGradientLayer &layer)
{
    m_gradientLayer = layer;
    update();
}

void KKViewController::setGradientLayerColors(const QList<QColor> &colors)
{
    QList<QColor> valid;
    for (const QColor &color : colors) {
        if (color.isValid())
            valid << color;
    }
    // An all-invalid list returns before gradientLayer() is called, so it never makes a default
    // layer.
    if (valid.isEmpty())
        return;
    gradientLayer().colors = valid;
    update();
}

void KKViewController::resizeEvent(QResizeEvent *event)
{
    KKPage::resizeEvent(event);
    // Follows the size at once, without animation.
    if (m_gradientLayer)
        m_gradientLayer->frame = QRectF(rect());
}

void KKViewController::paintEvent(QPaintEvent *)
{
    // With no layer, or a layer with no colours, nothing is painted.
    if (!m_gradientLayer || m_gradientLayer->colors.isEmpty())
        return;
    const KKGradientLayer &layer = *m_gradientLayer;
    const QRectF f = layer.frame;
    // This maps unit coordinates into the frame. In a 200x100 frame at the origin, (0,1) becomes
    // (0,100).
    auto point = [&](const QPointF &unit) {
        return QPointF(f.x() + unit.x() * f.width(), f.y() + unit.y() * f.height());
    };
    QLinearGradient gradient(point(layer.startPoint), point(layer.endPoint));
    const qsizetype n = layer.colors.size();
    for (qsizetype i = 0; i < n; ++i)
        gradient.setColorAt(n == 1 ? 0.0 : double(i) / double(n - 1), layer.colors.at(i));
    QPainter painter(this);
    painter.fillRect(f, gradient);
}
