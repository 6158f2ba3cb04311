/*
 * Makes header titles end in an ellipsis on the right instead of being cut off. The section's
 * option keeps the whole title, and only the text placed into the option used for drawing is
 * shortened. The room available is measured with the style's own label rectangle, so margins and
 * style sheet padding are taken into account. displayedText() and sizeForWholeText() let callers
 * ask for the shown title and the size the section needs to show it in full.
 */
#include "Base/Table/ZTElidingHeaderView.h"

#include <QStyleOptionHeader>

ZTElidingHeaderView::ZTElidingHeaderView(Qt::Orientation orientation, QWidget *parent)
    : QHeaderView(orientation, parent)
{
}

QString ZTElidingHeaderView::displayedText(int logicalIndex) const
{
    QStyleOptionHeader option;
    initStyleOption(&option);
    // The base class's version is called so the option holds the whole title before it is elided
    // once.
    QHeaderView::initStyleOptionForIndex(&option, logicalIndex);
    return elided(option, logicalIndex);
}

int ZTElidingHeaderView::sizeForWholeText(int logicalIndex) const
{
    QStyleOptionHeader option;
    initStyleOption(&option);
    QHeaderView::initStyleOptionForIndex(&option, logicalIndex);
    // The label's margins in this style (a style sheet's padding included).
    constexpr int kProbe = 1000;
    // The section is measured at a probe size of 1000 and the label width is taken away. For
    // example, a label of 984 gives 16 of margins, and a title 80 wide then needs 80 + 16 + 2 =
    // 98.
    option.rect = orientation() == Qt::Horizontal ? QRect(0, 0, kProbe, height()) : QRect(0, 0, width(), kProbe);
    const QRect label = style()->subElementRect(QStyle::SE_HeaderLabel, &option, this);
    const int margins = std::max(0, kProbe - label.width());
    return fontMetrics().horizontalAdvance(option.text) + margins + 2;
}

void ZTElidingHeaderView::initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    // Every option built through this override carries the elided title, not the whole one.
    option->text = elided(*option, logicalIndex);
}

QString ZTElidingHeaderView::elided(const QStyleOptionHeader &option, int logicalIndex) const
{
    // The label's room is the style's (a style sheet's padding included),
    // in a section of the size it has.
    QStyleOptionHeader probe = option;
    // The probe uses the section's current size along the header and the header's full extent
    // across it.
    probe.rect = orientation() == Qt::Horizontal ? QRect(0, 0, sectionSize(logicalIndex), height())
                                                 : QRect(0, 0, width(), sectionSize(logicalIndex));
    const QRect label = style()->subElementRect(QStyle::SE_HeaderLabel, &probe, this);
    return fontMetrics().elidedText(option.text, Qt::ElideRight, std::max(0, label.width()));
}
