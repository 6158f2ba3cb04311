#pragma once

#include "Base/Selector/ZTPopoverDelegate.h"

#include <QPointer>
#include <QWidget>
#include <optional>

// A transient popover: a rounded panel beside a view holding one content
// view (which it owns). A click anywhere else or Escape dismisses it after
// asking its delegate; close() by its owner closes it without asking. It
// deletes itself, content included, once closed.
class ZTPopover : public QWidget
{
    Q_OBJECT
public:
    // Edges of the anchor rectangle as seen on screen.
    enum Edge { LeftEdge = 0, TopEdge = 1, RightEdge = 2, BottomEdge = 3 };

    explicit ZTPopover(QWidget *parent = nullptr);

    QWidget *contentViewController() const { return m_content; }
    void setContentViewController(QWidget *content);
    QSize contentSize() const { return m_contentSize; }
    void setContentSize(QSize size);
    bool animates() const { return m_animates; }
    void setAnimates(bool animates) { m_animates = animates; }
    void setDelegate(std::optional<ZTPopoverDelegate> delegate) { m_delegate = std::move(delegate); }
    bool hasDelegate() const { return m_delegate.has_value(); }

    // Shows the popover beside `rect` of `view` (a null view: at the top left
    // of the screen), on the preferred edge when it fits on the screen, else
    // on the opposite one.
    void showRelativeToRect(const QRect &rect, QWidget *view, int preferredEdge);
    bool isShown() const { return m_shown; }
    // Closes without asking the delegate.
    void performClose();

    // Where a popover of `size` stands beside `anchor` (global) on `edge`,
    // kept inside `screen`.
    static QPoint originFor(const QRect &anchor, QSize size, int edge, const QRect &screen);

    static constexpr int kBorder = 1;

signals:
    void didClose(ZTPopover *popover);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void layoutContent();

    QPointer<QWidget> m_content;
    QSize m_contentSize{180, 100};
    bool m_animates = true;
    bool m_shown = false;
    bool m_closingByOwner = false;
    std::optional<ZTPopoverDelegate> m_delegate;
};
