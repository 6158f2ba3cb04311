/*
 * Checks every visible descendant of a pane against these rules: it lies inside its parent (a
 * scrolled document may run past the ends), it does not scroll sideways unless the area sets
 * ztScrollsSideways, it is not smaller than its layout's minimum, labels are not cut, and check
 * boxes and radio buttons are not narrower than their text. The helpers format widgets and
 * rectangles for the fault lines, tell whether a widget is placed by its parent's layout, and work
 * out the minimum a layout keeps to. Faults pile up as text, so one call reports them all.
 */
#include "ZTInPlaceMeasure.h"

#include "Convenience/KKLabel.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>
#include <QScrollBar>

namespace {

// Builds the class name, then "#objectName" if one is set, then up to 40 characters of text in
// quotes, for example QLabel#title "Fax history". A button with empty text falls back to its tool
// tip.
QString inPlaceMeasureDescribe(const QWidget *widget)
{
    QString text;
    if (auto *label = qobject_cast<const QLabel *>(widget))
        text = label->text();
    else if (auto *button = qobject_cast<const QAbstractButton *>(widget))
        text = button->text().isEmpty() ? button->toolTip() : button->text();
    QString name = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        name += QLatin1Char('#') + widget->objectName();
    if (!text.isEmpty())
        name += QStringLiteral(" \"%1\"").arg(text.left(40));
    return name;
}

// Formats as "x,y widthxheight", for example "10,20 300x24".
QString rectText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Searches nested layouts depth first, so a widget in a sub-layout still counts. A widget placed
// by hand never matches.
bool inLayout(const QLayout *layout, const QWidget *widget)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == widget || (item->layout() && inLayout(item->layout(), widget)))
            return true;
    }
    return false;
}

// The size a layout never gives less of (what QLayout itself keeps to).
QSize promisedMinimum(const QWidget *widget)
{
    const QSizePolicy policy = widget->sizePolicy();
    const QSize hint = widget->sizeHint();
    const QSize minimumHint = widget->minimumSizeHint();
    // Ignored is tested first because it also carries ShrinkFlag. Preferred, Expanding and Maximum
    // may shrink down to minimumSizeHint, while Fixed, Minimum and MinimumExpanding keep sizeHint.
    auto least = [](QSizePolicy::Policy p, int hintValue, int minimumValue) {
        if (p == QSizePolicy::Ignored)
            return 0;
        return (p & QSizePolicy::ShrinkFlag) ? minimumValue : hintValue;
    };
    int width = least(policy.horizontalPolicy(), hint.width(), minimumHint.width());
    int height = least(policy.verticalPolicy(), hint.height(), minimumHint.height());
    // An explicit minimum replaces the hint whether larger or smaller. For example, minimumWidth
    // 120 gives 120 even with a hint of 80.
    if (widget->minimumWidth() > 0)
        width = widget->minimumWidth();
    if (widget->minimumHeight() > 0)
        height = widget->minimumHeight();
    // For height-for-width widgets such as wrapping labels, the height needed at the current width
    // replaces the hinted height. A negative answer means there is none, and it is ignored.
    if (widget->hasHeightForWidth()) {
        const int needed = widget->heightForWidth(widget->width());
        if (needed >= 0)
            height = needed;
    }
    // Hints of an invalid size are -1, so each side is clamped to 0.
    return {std::max(0, width), std::max(0, height)};
}

// A widget sits in a scrolled area's document when its parent is the
// area's viewport or inside it.
bool isScrolledDocument(const QWidget *parent)
{
    // The null parent is guarded. QAbstractScrollArea shows its content inside its viewport, so a
    // child of the viewport is the document.
    auto *area = parent ? qobject_cast<const QAbstractScrollArea *>(parent->parentWidget()) : nullptr;
    return area && area->viewport() == parent;
}

} // namespace

QStringList ZTInPlaceMeasure::faults(QWidget *pane)
{
    QStringList found;
    // A missing pane gives one fault instead of an empty list, so a page that never appeared
    // fails.
    if (!pane)
        return {QStringLiteral("no pane")};
    // findChildren is recursive, so every descendant is checked, not just direct children.
    const QList<QWidget *> widgets = pane->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        // Separate windows parented here are skipped, as are widgets hidden relative to the pane.
        // isVisibleTo looks only up to the pane, so the pane itself need not be shown.
        if (widget->isWindow() || !widget->isVisibleTo(pane))
            continue;
        QWidget *parent = widget->parentWidget();
        const QRect geometry = widget->geometry();
        // Under a hidden parent the bounds do not matter, but the other checks still run.
        if (parent && parent->isVisibleTo(pane)) {
            const QRect inside = parent->rect();
            // A scrolled document may run past the bottom, never past the sides.
            const bool sides = geometry.left() < inside.left() || geometry.right() > inside.right();
            const bool ends = geometry.top() < inside.top() || geometry.bottom() > inside.bottom();
            if (sides || (ends && !isScrolledDocument(parent)))
                found << QStringLiteral("%1 at %2 runs past %3 (%4)")
                             .arg(inPlaceMeasureDescribe(widget), rectText(geometry), inPlaceMeasureDescribe(parent),
                                  rectText(inside));
        }
        // Only a visible horizontal scroll bar counts; one that exists but is hidden does not.
        if (auto *area = qobject_cast<QAbstractScrollArea *>(widget)) {
            // A table whose columns read whole scrolls sideways by design.
            if (area->horizontalScrollBar()->isVisible() && !area->property("ztScrollsSideways").toBool())
                found << QStringLiteral("%1 scrolls sideways").arg(inPlaceMeasureDescribe(widget));
        }
        // Only a widget placed by its parent's layout was promised a minimum; a widget placed by
        // hand is not checked for squeezing.
        if (parent && parent->layout() && inLayout(parent->layout(), widget)) {
            const QSize minimum = promisedMinimum(widget);
            if (widget->width() < minimum.width() || widget->height() < minimum.height())
                found << QStringLiteral("%1 squeezed to %2x%3, needs %4x%5")
                             .arg(inPlaceMeasureDescribe(widget))
                             .arg(widget->width())
                             .arg(widget->height())
                             .arg(minimum.width())
                             .arg(minimum.height());
        }
        // A label made to end in an ellipsis (names and numbers from servers)
        // may be narrower than its text.
        if (auto *label = qobject_cast<QLabel *>(widget); label && !qobject_cast<KKLabel *>(widget)) {
            // Empty labels and picture labels have no text to cut. A wrapping label is cut only if
            // it is shorter than the height it needs at its width; a label that does not wrap must
            // reach its hint both ways.
            if (!label->text().isEmpty() && label->pixmap().isNull()) {
                const QSize hint = label->sizeHint();
                const bool cut = label->wordWrap() ? label->height() < label->heightForWidth(label->width())
                                                   : label->width() < hint.width() || label->height() < hint.height();
                if (cut)
                    found << QStringLiteral("%1 cut: %2x%3 for %4x%5")
                                 .arg(inPlaceMeasureDescribe(widget))
                                 .arg(label->width())
                                 .arg(label->height())
                                 .arg(hint.width())
                                 .arg(label->wordWrap() ? label->heightForWidth(label->width()) : hint.height());
            }
        }
        if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            // Only check boxes and radio buttons are held to their text width. Buttons that report
            // height-for-width are skipped, because their width hint does not bind them.
            const bool platform = qobject_cast<QCheckBox *>(widget) || qobject_cast<QRadioButton *>(widget);
            if (!button->text().isEmpty() && platform && !button->hasHeightForWidth()
                && button->width() < button->sizeHint().width())
                found << QStringLiteral("%1 cut: %2 wide for %3")
                             .arg(inPlaceMeasureDescribe(widget))
                             .arg(button->width())
                             .arg(button->sizeHint().width());
        }
    }
    // Faults come back in findChildren order, one line per fault, and a single widget can add
    // several.
    return found;
}
