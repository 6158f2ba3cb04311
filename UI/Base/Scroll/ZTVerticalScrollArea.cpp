#include "Base/Scroll/ZTVerticalScrollArea.h"

#include <QEvent>
#include <algorithm>
#include <QLayout>
#include <QScrollBar>
#include <QVBoxLayout>

ZTVerticalScrollArea::ZTVerticalScrollArea(QWidget *parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(false);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    setWidget(content);
    content->installEventFilter(this);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
}

ZTVerticalScrollArea *ZTVerticalScrollArea::fillPage(QWidget *page)
{
    auto *area = new ZTVerticalScrollArea(page);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(area);
    return area;
}

void ZTVerticalScrollArea::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    fitContent();
}

bool ZTVerticalScrollArea::eventFilter(QObject *watched, QEvent *event)
{
    // The form asks for a new height when its texts or rows change.
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        fitContent();
    return QScrollArea::eventFilter(watched, event);
}

void ZTVerticalScrollArea::fitContent()
{
    QWidget *content = widget();
    if (!content)
        return;
    // Exactly the viewport's width, whatever the form would like: the form
    // wraps to it. The height is what the form needs at that width, and at
    // least the viewport's, so stretches at its foot still reach the bottom.
    const auto heightAt = [content](int width) {
        QLayout *layout = content->layout();
        if (layout && layout->hasHeightForWidth())
            return layout->totalHeightForWidth(width);
        return content->minimumSizeHint().height();
    };
    int width = viewport()->width();
    int needed = heightAt(width);
    // A scroll bar that appears takes its width from the form.
    const bool scrolls = needed > maximumViewportSize().height();
    if (scrolls && verticalScrollBar()->isHidden())
        width = maximumViewportSize().width() - verticalScrollBar()->sizeHint().width();
    else if (!scrolls)
        width = maximumViewportSize().width();
    needed = heightAt(width);
    content->resize(width, std::max(needed, scrolls ? needed : maximumViewportSize().height()));
}
