#pragma once

#include <QList>
#include <QPointer>
#include <QSize>
#include <QWidget>

// Widgets a test shows as windows of their own, deleted by deleteAll() (in a
// fixture's TearDown, before what they depend on goes) or at the latest with
// this object. A window already deleted by what it shows is skipped.
class ZTShownWindows
{
public:
    ZTShownWindows() = default;
    ZTShownWindows(const ZTShownWindows &) = delete;
    ZTShownWindows &operator=(const ZTShownWindows &) = delete;
    ~ZTShownWindows() { deleteAll(); }

    // Resized, shown and kept.
    template <class Widget>
    Widget *shown(Widget *widget, QSize size)
    {
        widget->resize(size);
        widget->show();
        keep(widget);
        return widget;
    }

    // A window the code under test opened itself.
    void keep(QWidget *window) { m_windows.append(window); }

    void deleteAll()
    {
        for (const QPointer<QWidget> &window : std::as_const(m_windows))
            delete window.data();
        m_windows.clear();
    }

private:
    QList<QPointer<QWidget>> m_windows;
};
