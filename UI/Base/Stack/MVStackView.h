#pragma once

#include "Base/MVBaseView.h"
#include "Base/Stack/MVStackItem.h"
#include "Base/Stack/MVStackLayout.h"

#include <QList>
#include <QMarginsF>
#include <QPointer>

class MVStackContainerView;
class MVStackSectionView;
class QGraphicsDropShadowEffect;
class QScrollArea;

// The newer screens' vertical settings list: a scrolling column of items,
// each a view or a rounded section of rows with thin lines between them, on
// the standard page background. Items are 460 points wide and centred by
// default. Metrics take effect at the next setItems(). The stack view owns
// the views it is given; views a new setItems() no longer lists are deleted.
class MVStackView : public MVBaseView
{
    Q_OBJECT
public:
    explicit MVStackView(QWidget *parent = nullptr);

    QList<MVStackItem> items() const { return m_items; }
    void setItems(const QList<MVStackItem> &items);
    // Rebuilds the column from the items.
    void updateViews();

    bool isHiddenSeparator() const { return m_hiddenSeparator; }
    void setHiddenSeparator(bool hidden);
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius) { m_cornerRadius = radius; }
    double sectionSpacing() const { return m_metrics.sectionSpacing; }
    void setSectionSpacing(double spacing) { m_metrics.sectionSpacing = spacing; }
    double preferredMaxLayoutWidth() const { return m_metrics.preferredMaxLayoutWidth; }
    void setPreferredMaxLayoutWidth(double width) { m_metrics.preferredMaxLayoutWidth = width; }
    double itemHeight() const { return m_metrics.itemHeight; }
    void setItemHeight(double height) { m_metrics.itemHeight = height; }
    // Left and right inset the separator lines (QMarginsF: left, top, right, bottom).
    QMarginsF separatorMargin() const { return m_metrics.separatorMargin; }
    void setSeparatorMargin(const QMarginsF &margin) { m_metrics.separatorMargin = margin; }
    QMarginsF padding() const { return m_metrics.padding; }
    void setPadding(const QMarginsF &padding) { m_metrics.padding = padding; }

    QScrollArea *scrollView() const { return m_scrollView; }
    MVStackContainerView *containerView() const { return m_containerView; }
    QList<QWidget *> itemViews() const;
    QList<MVStackSectionView *> sectionViews() const;
    QList<QWidget *> separatorViews() const;

    // Lays the column out for the current width at once (also done on resize).
    void layoutItems();

protected:
    void initSubviews() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Placed
    {
        QPointer<QWidget> view;                 // the section view or the item view
        QPointer<MVStackSectionView> section;   // null for a plain view
        QList<QPointer<QWidget>> rows;
        QList<QPointer<QWidget>> separators;
    };

    QList<MVStackItem> m_items;
    QList<Placed> m_placed;
    bool m_hiddenSeparator = false;
    double m_cornerRadius = 8;
    MVStackLayout::Metrics m_metrics;
    QScrollArea *m_scrollView = nullptr;
    MVStackContainerView *m_containerView = nullptr;
    QGraphicsDropShadowEffect *m_shadow = nullptr;
};
