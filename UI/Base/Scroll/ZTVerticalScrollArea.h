#pragma once

#include <QScrollArea>

// A page's form that grows downward: its content is always as wide as the
// area (a narrow window wraps the form, it never scrolls sideways) and
// scrolls vertically once it is taller. The area and its content are clear,
// so the page's own ground shows through.
class ZTVerticalScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit ZTVerticalScrollArea(QWidget *parent = nullptr);

    // The widget the form is laid out in.
    QWidget *content() const { return widget(); }

    // Puts a new scroll area over the whole of `page` (in a margin-less
    // column layout of its own) and answers it.
    static ZTVerticalScrollArea *fillPage(QWidget *page);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitContent();
};
