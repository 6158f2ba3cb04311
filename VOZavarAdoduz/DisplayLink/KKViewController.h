#pragma once

#include "Base/KKPage.h"
#include "DisplayLink/KKGradientLayer.h"

#include <QRect>
#include <optional>

// A page that makes its own view of a given frame and can paint it with a
// vertical gradient that follows its size (lighter at the top by default).
class KKViewController : public KKPage
{
    Q_OBJECT
public:
    explicit KKViewController(QWidget *parent = nullptr);
    // The page starts with that frame.
    explicit KKViewController(const QRect &viewFrame, QWidget *parent = nullptr);

    QRect initialViewFrame() const { return m_initialViewFrame; }
    void setInitialViewFrame(const QRect &frame) { m_initialViewFrame = frame; }

    // Made on first use: white 0.95 at the top to white 0.8 at the bottom.
    KKGradientLayer &gradientLayer();
    bool hasGradientLayer() const { return m_gradientLayer.has_value(); }
    void setGradientLayer(const KKGradientLayer &layer);
    // The valid colours in order; none valid changes nothing and makes no layer.
    void setGradientLayerColors(const QList<QColor> &colors);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QRect m_initialViewFrame;
    std::optional<KKGradientLayer> m_gradientLayer;
};
