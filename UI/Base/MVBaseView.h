#pragma once

#include "Base/KKTemplateView.h"

#include <QColor>

class QGraphicsDropShadowEffect;

// The base view of the newer screens, on the one view base. It can paint the
// standard background (0xF7F7F7 light, 0x111111 dark) by itself: with
// `autoBackgroundColor` set, each appearance refresh paints it (setting the
// flag alone repaints nothing until the next refresh). Subclasses that
// override updateAppearance call this one first.
class MVBaseView : public KKTemplateView
{
    Q_OBJECT
public:
    explicit MVBaseView(QWidget *parent = nullptr);

    bool autoBackgroundColor() const { return m_autoBackgroundColor; }
    void setAutoBackgroundColor(bool automatic) { m_autoBackgroundColor = automatic; }
    // The colour the view paints behind its children (clear by default).
    QColor paintedBackgroundColor() const { return m_background; }
    void setPaintedBackgroundColor(const QColor &color);

    // The newer screens' standard shadow: white 0.5 at 20 %, no offset, blur 5.
    static QGraphicsDropShadowEffect *defaultShadow(QObject *parent = nullptr);

protected:
    void updateAppearance() override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_autoBackgroundColor = false;
    QColor m_background = Qt::transparent;
};
