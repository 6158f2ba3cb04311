/*
 * Builds a scrolling column from a list of MVStackItem values. Each item becomes either a plain
 * view or an MVStackSectionView that holds its rows and the separator lines between them. m_placed
 * records the widgets made for each item. updateViews() tears the old widgets down and builds new
 * ones, layoutItems() measures rows and places everything using MVStackLayout::layout, and
 * updateAppearance() colours sections and lines. initSubviews() must have created the scroll area
 * and container before updateViews() parents anything to the container. Layout is redone on resize
 * and whenever the viewport changes width, for example when a scroll bar appears.
 */
#include "Base/Stack/MVStackView.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/Stack/MVStackContainerView.h"
#include "Base/Stack/MVStackSectionView.h"
#include "Base/ZTColorFunctions.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QtMath>

namespace {

constexpr quint64 kSectionLight = 0xFFFFFF;
constexpr quint64 kSectionDark = 0x111111;
constexpr quint64 kSectionBorderDark = 0x303030;

void applyColor(QWidget *view, const QColor &color)
{
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, color);
    view->setPalette(palette);
}

int rowHeightOf(QWidget *row)
{
    const QSize hint = row->sizeHint();
    return hint.height() > 0 ? hint.height() : row->height();
}

} // namespace

MVStackView::MVStackView(QWidget *parent)
    : MVBaseView(parent)
{
}

void MVStackView::initSubviews()
{
    // The viewport and container do not fill their backgrounds, so the page colour drawn by the
    // base view shows through between items.
    setAutoBackgroundColor(true);
    m_scrollView = new QScrollArea(this);
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The container is sized by hand in layoutItems(), not by the scroll area.
    m_scrollView->setWidgetResizable(false);
    m_scrollView->setAutoFillBackground(false);
    m_scrollView->viewport()->setAutoFillBackground(false);
    // The viewport's own resizes are watched in eventFilter(), because a scroll bar appearing or
    // disappearing changes the usable width without resizing this view.
    m_scrollView->viewport()->installEventFilter(this);

    m_containerView = new MVStackContainerView;
    m_containerView->setAutoFillBackground(false);
    m_scrollView->setWidget(m_containerView);
    m_containerView->setAutoFillBackground(false);

    m_shadow = MVBaseView::defaultShadow(m_containerView);
    m_shadow->setColor(ZTColor::white(0.5, 0.1));
    m_containerView->setGraphicsEffect(m_shadow);
}

QList<QWidget *> MVStackView::itemViews() const
{
    QList<QWidget *> views;
    // Only rows of sections are listed here; plain item views are not included.
    for (const Placed &placed : m_placed)
        for (const QPointer<QWidget> &row : placed.rows)
            if (row)
                views.append(row);
    return views;
}

QList<MVStackSectionView *> MVStackView::sectionViews() const
{
    QList<MVStackSectionView *> views;
    for (const Placed &placed : m_placed)
        if (placed.section)
            views.append(placed.section);
    return views;
}

QList<QWidget *> MVStackView::separatorViews() const
{
    QList<QWidget *> views;
    for (const Placed &placed : m_placed)
        for (const QPointer<QWidget> &separator : placed.separators)
            if (separator)
                views.append(separator);
    return views;
}

void MVStackView::setItems(const QList<MVStackItem> &items)
{
    m_items = items;
    updateViews();
}

void MVStackView::setHiddenSeparator(bool hidden)
{
    m_hiddenSeparator = hidden;
    // Lines that already exist change at once. Lines built later read m_hiddenSeparator when they
    // are created.
    for (QWidget *separator : separatorViews())
        separator->setVisible(!hidden);
}

void MVStackView::updateViews()
{
    // Views the new items still list are taken out and placed again; the rest
    // (and the old sections with their lines) go.
    QSet<QWidget *> kept;
    // Every widget the new items still reference is collected, so it can be detached and reused
    // rather than deleted.
    for (const MVStackItem &item : m_items) {
        if (item.isSection()) {
            for (QWidget *row : item.rows())
                if (row)
                    kept.insert(row);
        } else if (item.view()) {
            kept.insert(item.view());
        }
    }
    // Each old widget is hidden and unparented before its section is deleted, because deleting the
    // section would otherwise delete its rows with it. Separators stay children of the section and
    // go with it. For a section, placed.view is the section itself, so it is not added to this
    // list.
    for (const Placed &placed : m_placed) {
        QList<QWidget *> views;
        for (const QPointer<QWidget> &row : placed.rows)
            views.append(row);
        if (!placed.section)
            views.append(placed.view);
        for (QWidget *view : views) {
            if (!view)
                continue;
            view->hide();
            view->setParent(nullptr);
            if (!kept.contains(view))
                view->deleteLater();
        }
        if (placed.section)
            delete placed.section;
    }
    m_placed.clear();

    // Null rows are dropped first, so n present rows get n − 1 separators, one between each pair.
    // This matches the layout's one line under every row but the last. An item with neither a
    // section nor a view is skipped, so m_placed can be shorter than m_items; layoutItems()
    // indexes only by m_placed.
    for (const MVStackItem &item : m_items) {
        Placed placed;
        if (item.isSection()) {
            auto *section = new MVStackSectionView(m_containerView);
            section->setCornerRadius(m_cornerRadius);
            placed.section = section;
            placed.view = section;
            const QList<QWidget *> rows = item.rows();
            QList<QWidget *> present;
            for (QWidget *row : rows)
                if (row)
                    present.append(row);
            for (qsizetype j = 0; j < present.size(); ++j) {
                QWidget *row = present.at(j);
                row->setParent(section);
                row->show();
                placed.rows.append(row);
                if (j + 1 < present.size()) {
                    auto *separator = new QWidget(section);
                    separator->setAutoFillBackground(true);
                    separator->setAttribute(Qt::WA_TransparentForMouseEvents);
                    separator->setVisible(!m_hiddenSeparator);
                    placed.separators.append(separator);
                }
            }
            // Rows and lines were created after the border layer and would stack above it, so the
            // border is raised again.
            section->raiseBorder();
            section->show();
        } else if (QWidget *view = item.view()) {
            view->setParent(m_containerView);
            view->show();
            placed.view = view;
        } else {
            continue;
        }
        m_placed.append(placed);
    }
    layoutItems();
    updateAppearance();
}

void MVStackView::layoutItems()
{
    if (!m_scrollView)
        return;
    m_scrollView->setGeometry(rect());
    // The viewport width is used, not this view's width, so a visible scroll bar narrows the
    // column.
    const int width = m_scrollView->viewport()->width();
    QList<MVStackLayout::Item> shapes;
    for (const Placed &placed : m_placed) {
        MVStackLayout::Item shape;
        if (placed.section) {
            shape.isSection = true;
            for (const QPointer<QWidget> &row : placed.rows)
                shape.rowHeights.append(row ? rowHeightOf(row) : 0);
        } else if (placed.view) {
            shape.height = rowHeightOf(placed.view);
        }
        shapes.append(shape);
    }
    const MVStackLayout::Result result = MVStackLayout::layout(width, shapes, m_metrics);
    for (qsizetype i = 0; i < m_placed.size(); ++i) {
        const Placed &placed = m_placed.at(i);
        if (placed.view)
            placed.view->setGeometry(result.itemFrames.at(i).toRect());
        for (qsizetype j = 0; j < placed.rows.size(); ++j)
            if (placed.rows.at(j))
                placed.rows.at(j)->setGeometry(result.rowFrames.at(i).at(j).toRect());
        for (qsizetype j = 0; j < placed.separators.size(); ++j)
            if (placed.separators.at(j))
                placed.separators.at(j)->setGeometry(result.separatorFrames.at(i).at(j).toRect());
    }
    // The container is at least as tall as the viewport. For example, content of 300.4 rounds up
    // to 301, and with a 500-high viewport the container is made 500 high.
    const int height = qMax(qCeil(result.contentHeight), m_scrollView->viewport()->height());
    m_containerView->resize(width, height);
}

void MVStackView::updateAppearance()
{
    MVBaseView::updateAppearance();
    const bool light = KKIsLightAppearance();
    const QColor separator = ZTColor::hexColorWithLight(ZTColor::kSeparatorLight, ZTColor::kSeparatorDark);
    const QColor background = ZTColor::hexColorWithLight(kSectionLight, kSectionDark);
    const QColor page = ZTColor::hexColorWithLight(ZTColor::kBackgroundLight, ZTColor::kBackgroundDark);
    // Lines are coloured through the Window role, which they fill because autoFillBackground was
    // set when they were built.
    for (QWidget *line : separatorViews())
        applyColor(line, separator);
    for (MVStackSectionView *section : sectionViews()) {
        section->setBackgroundColor(background);
        // The corners are filled with the page colour so they blend into the background behind the
        // section.
        section->setOutsideColor(page);
        // Sections get a 1-wide outline only in the dark appearance; in the light appearance the
        // border width is 0.
        section->setBorder(light ? 0 : 1, light ? QColor(Qt::transparent) : ZTColorWithHex(kSectionBorderDark));
    }
    if (m_shadow)
        m_shadow->setColor(ZTColor::defaultShadowColor());
}

void MVStackView::resizeEvent(QResizeEvent *event)
{
    MVBaseView::resizeEvent(event);
    layoutItems();
}

bool MVStackView::eventFilter(QObject *watched, QEvent *event)
{
    // Only a width change needs a new layout here; this check also avoids relaying out when
    // layoutItems() itself resizes the container.
    if (m_scrollView && watched == m_scrollView->viewport() && event->type() == QEvent::Resize
        && m_containerView->width() != m_scrollView->viewport()->width())
        layoutItems();
    return MVBaseView::eventFilter(watched, event);
}
