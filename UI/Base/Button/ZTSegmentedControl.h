#pragma once

#include "Base/ZTView.h"

#include <QIcon>
#include <QList>

class ZTButton;
class ZTSCSubButton;

// The older screens' segmented control: equal-width segments inside a
// rounded 1-pt border with 1-pt separators. Select-one keeps exactly the
// clicked segment selected, select-any toggles it, momentary selects it only
// while the action runs. Building again replaces the segments.
class ZTSegmentedControl : public ZTView
{
    Q_OBJECT
public:
    enum TrackingMode { SelectOne = 0, SelectAny = 1, Momentary = 2 };
    static constexpr int kNoSegment = -1;
    // The dark style's outline and separators.
    static constexpr QRgb kDarkOutline = 0x8E8E93;

    explicit ZTSegmentedControl(QWidget *parent = nullptr);

    // Each builder answers false (and changes nothing) for an empty or mismatched list.
    bool setLabels(const QStringList &labels, int trackingMode, const QColor &tint);
    bool setImages(const QList<QIcon> &images, const QList<QIcon> &alternateImages, int trackingMode,
                   const QColor &tint);
    bool setImageItemsWithToolTips(const QStringList &toolTips, int trackingMode);
    bool setImageItemsWithCount(int count, int trackingMode);

    int segmentCount() const { return int(m_items.size()); }
    const QList<ZTSCSubButton *> &items() const { return m_items; }
    ZTSCSubButton *itemAtIndex(int index) const;

    void setLabel(const QString &label, int segment);
    void setImage(const QIcon &image, const QIcon &alternateImage, int segment);
    void setTooltipsWithLocalizableKeys(const QStringList &keys);

    int selectedSegment() const { return m_selectedSegment; }
    void setSelectedSegment(int index);
    // Select-any only.
    void setSelected(bool selected, int segment);
    bool isSelectedForSegment(int segment) const;

    int trackingMode() const { return m_trackingMode; }
    void setTrackingMode(int mode);
    QColor tintColor() const { return m_tintColor; }
    void setTintColor(const QColor &tint);
    QColor highlightedColor() const { return m_highlightedColor; }
    void setHighlightedColor(const QColor &color);
    QColor separatorColor() const { return m_separatorColor; }
    // The border's colour; invalid draws it in the tint.
    QColor borderColor() const { return m_borderColor; }
    void setSeparatorColor(const QColor &color);
    bool hasBorder() const { return m_hasBorder; }
    void setHasBorder(bool has);
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);

    void setUpLightModeStyleWithTintColor(const QColor &tint);
    // Dark: outlined in kDarkOutline on the page's ground, titles white.
    void setUpDarkModeStyle();
    // The dark style with the screen's own accent instead of the system's,
    // for screens whose light style uses the brand colour: the accent stays
    // the same in both appearances.
    void setUpDarkModeStyleWithTintColor(const QColor &tint);

    // Segment i of n in a control w wide: x = i * w / n, width w / n.
    static QRectF segmentFrame(int index, int count, QSizeF size);
    // The separators' x positions.
    static QList<double> separatorPositions(int count, double width);

signals:
    // After a click changed (or, in momentary mode, before it clears) the selection.
    void actionTriggered(ZTSegmentedControl *sender);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool isValid(int index) const { return index >= 0 && index < m_items.size(); }
    void rebuild(int count, int trackingMode);
    void applySegmentLooks();
    void itemButtonClicked(ZTButton *sender);
    void layoutItems();

    QList<ZTSCSubButton *> m_items;
    QList<QIcon> m_alternateImages;
    int m_selectedSegment = kNoSegment;
    int m_trackingMode = SelectOne;
    QColor m_tintColor = Qt::black;
    QColor m_highlightedColor;
    QColor m_separatorColor;
    QColor m_borderColor;
    QColor m_normalTitleColor;
    bool m_hasBorder = true;
    double m_cornerRadius = 5;
};
