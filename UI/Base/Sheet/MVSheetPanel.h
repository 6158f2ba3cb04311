#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>

// A borderless window-modal sheet: it hosts one page, stands at the top
// centre of its window, opens with open() (never a nested event loop) and is
// listed with the alert centre while shown, which answers it through
// confirm (YES) and cancel (NO).
class MVSheetPanel : public QDialog
{
    Q_OBJECT
public:
    explicit MVSheetPanel(QWidget *window);
    ~MVSheetPanel() override;

    QWidget *contentPage() const { return m_page; }
    void setContentPage(QWidget *page);
    QWidget *parentWindow() const { return m_window; }

    void beginSheet(const QString &alertText, std::function<void(bool)> answer);
    // Closes and deletes the sheet.
    void endSheet();
    bool isEnded() const { return m_ended; }

    // The sheet's content size; the sheet keeps its top edge on the window.
    void setContentSize(QSize size);
    // Where a sheet of `size` stands on a window frame.
    static QPoint sheetOrigin(const QRect &windowFrame, QSize size);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void reject() override;

private:
    void place();

    QPointer<QWidget> m_window;
    QWidget *m_page = nullptr;
    bool m_ended = false;
    std::function<void(bool)> m_escape;
};
