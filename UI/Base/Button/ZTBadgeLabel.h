#pragma once

#include "Base/ZTLabel.h"

class ZTBadgeCount;

// The older screens' count badge: white 13-pt digits on a red-orange pill
// (0xFB403E), "999+" above the cap, hidden while there is nothing to count.
// It keeps its own size in layouts (the size of getSize()).
class ZTBadgeLabel : public ZTLabel
{
    Q_OBJECT
public:
    explicit ZTBadgeLabel(QWidget *parent = nullptr);

    qint64 number() const;
    // 0 or less hides the badge and keeps the old text.
    void setNumber(qint64 number);
    qint64 maxNumber() const;
    void setMaxNumber(qint64 max);
    bool hasBorder() const { return m_hasBorder; }
    void setHasBorder(bool has);

    // Height text + 4; width the larger of that and text + 0.6 x height.
    static QSizeF badgeSize(QSizeF textSize);
    QSize getSize() const;
    QSize sizeHint() const override { return getSize(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ZTBadgeCount *m_count;
    bool m_hasBorder = false;
};
