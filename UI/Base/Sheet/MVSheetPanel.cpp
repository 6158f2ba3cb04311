/*
 * Shows a frameless, window-modal dialog over the top-level window of the widget it is given,
 * hosting one page that always fills it. beginSheet places and opens the sheet, then registers it
 * with the alert centre together with the answer callback. endSheet runs at most once: it
 * unregisters the sheet and closes it, and the close deletes it. Escape goes to the same answer
 * callback with false, so the page decides how the sheet closes.
 */
#include "Base/Sheet/MVSheetPanel.h"

#include "Base/Alert/ZTAlertCenter.h"

MVSheetPanel::MVSheetPanel(QWidget *window)
    : QDialog(window ? window->window() : nullptr, Qt::Dialog | Qt::FramelessWindowHint)
    , m_window(window ? window->window() : nullptr)
{
    // Makes the done() in endSheet delete the panel, which is why the destructor unregisters it
    // from the alert centre as well.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
}

MVSheetPanel::~MVSheetPanel()
{
    ZTAlertCenter::shared().remove(this);
}

void MVSheetPanel::setContentPage(QWidget *page)
{
    m_page = page;
    if (!page)
        return;
    page->setParent(this);
    page->setGeometry(rect());
    page->show();
}

void MVSheetPanel::beginSheet(const QString &alertText, std::function<void(bool)> answer)
{
    m_escape = answer;
    place();
    open();
    ZTAlertCenter::shared().add(this, alertText, std::move(answer));
}

void MVSheetPanel::endSheet()
{
    if (m_ended)
        return;
    m_ended = true;
    ZTAlertCenter::shared().remove(this);
    done(QDialog::Rejected);
}

void MVSheetPanel::reject()
{
    // Escape goes through the page's own Cancel path.
    if (!m_ended && m_escape) {
        m_escape(false);
        return;
    }
    QDialog::reject();
}

void MVSheetPanel::setContentSize(QSize size)
{
    setFixedSize(size);
    place();
}

QPoint MVSheetPanel::sheetOrigin(const QRect &windowFrame, QSize size)
{
    // Centred horizontally with the top edge flush: a frame at (100, 50) sized 800x600 and a
    // 300x190 sheet give (100 + 250, 50) = (350, 50).
    return QPoint(windowFrame.x() + (windowFrame.width() - size.width()) / 2, windowFrame.y());
}

void MVSheetPanel::place()
{
    if (!m_window)
        return;
    const QRect frame(m_window->mapToGlobal(QPoint(0, 0)), m_window->size());
    move(sheetOrigin(frame, size()));
}

void MVSheetPanel::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (m_page)
        m_page->setGeometry(rect());
}
