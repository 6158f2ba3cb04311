/*
 * Implements the newer screens' base page. Its parts are created lazily as hidden children, the
 * toolbar is moved into a host widget and laid out by hand, the empty-state view is picked by
 * type, and a click blocker covers the page. The toolbar does nothing until
 * initToolbarAndConstraintsWithParentView has run. resizeEvent keeps the toolbar, the empty view
 * and the title in step with the page, and updateAppearance recolours the toolbar and the empty
 * view for the current appearance. Logout notifications are forwarded to virtual hooks that do
 * nothing by default.
 */
#include "Base/Controller/MVBaseViewController.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/Empty/MVEmptyView.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Service/User/ZTUserSession.h"

#include <QLabel>
#include <QMouseEvent>

namespace {

// The colour is chosen from the global appearance at call time, so callers must run again when the
// appearance changes.
QColor lightOrDark(QRgb light, QRgb dark)
{
    return QColor::fromRgb(KKIsLightAppearance() ? light : dark);
}

// autoFillBackground is needed, or a plain QWidget would not paint the Window colour it was given.
void fill(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// Swallows every click and reports it, so nothing below it can be used.
class ClickBlocker : public QWidget
{
public:
    explicit ClickBlocker(std::function<void()> clicked, QWidget *parent = nullptr)
        : QWidget(parent), m_clicked(std::move(clicked))
    {
    }

protected:
    // Accepting the press keeps it from reaching the widgets below; the callback fires only on
    // release.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        if (m_clicked)
            m_clicked();
    }

private:
    std::function<void()> m_clicked;
};

} // namespace

MVBaseViewController::MVBaseViewController(QWidget *parent)
    : KKPage(parent)
{
}

void MVBaseViewController::initCallbacks()
{
    ZTObject::observeNotification(this, kZTUserWillLogoutNotificaton,
                                  [this](const ZTNotification &) { userWillLogoutNotification(); });
    ZTObject::observeNotification(this, kZTUserDidLogoutNotificaton,
                                  [this](const ZTNotification &) { userDidLogoutNotification(); });
}

// The parts below are made as hidden children of the page: a subclass that
// never places one still frees it with the page, and it never shows as a
// window of its own.
QWidget *MVBaseViewController::toolbar()
{
    if (!m_toolbar) {
        m_toolbar = new QWidget(this);
        m_toolbar->hide();
    }
    return m_toolbar;
}

QLabel *MVBaseViewController::toolbarTitleLabel()
{
    if (!m_toolbarTitleLabel) {
        m_toolbarTitleLabel = new QLabel(this);
        m_toolbarTitleLabel->hide();
        m_toolbarTitleLabel->setTextFormat(Qt::PlainText);
        m_toolbarTitleLabel->setAlignment(Qt::AlignCenter);
        QFont font = m_toolbarTitleLabel->font();
        font.setPixelSize(14);
        m_toolbarTitleLabel->setFont(font);
    }
    return m_toolbarTitleLabel;
}

QWidget *MVBaseViewController::separatorView()
{
    if (!m_separatorView) {
        m_separatorView = new QWidget(this);
        m_separatorView->hide();
    }
    return m_separatorView;
}

void MVBaseViewController::initToolbarAndConstraintsWithParentView(QWidget *parent, int barHeight)
{
    if (!parent)
        return;
    // The host is remembered so later resizes can lay the toolbar across its current width.
    m_toolbarParent = parent;
    m_barHeight = barHeight;
    toolbar()->setParent(parent);
    // Separator and title move into the toolbar, so they are placed in its coordinates and shown
    // and freed with it.
    separatorView()->setParent(toolbar());
    toolbarTitleLabel()->setParent(toolbar());
    toolbar()->show();
    separatorView()->show();
    toolbarTitleLabel()->show();
    layoutToolbar();
    updateToolbarAppearance();
}

void MVBaseViewController::layoutToolbar()
{
    if (!m_toolbarParent || !m_toolbar)
        return;
    const int width = m_toolbarParent->width();
    m_toolbar->setGeometry(0, 0, width, m_barHeight);
    // The separator is the bar's last pixel row, e.g. y 59 for the default height 60.
    m_separatorView->setGeometry(0, m_barHeight - 1, width, 1);
    const QSize title = m_toolbarTitleLabel->sizeHint();
    // Centred with integer division: a 100×20 title in a 400-wide, 60-tall bar lands at (150, 20).
    m_toolbarTitleLabel->setGeometry((width - title.width()) / 2, (m_barHeight - title.height()) / 2, title.width(),
                                     title.height());
}

void MVBaseViewController::resizeEvent(QResizeEvent *event)
{
    KKPage::resizeEvent(event);
    layoutToolbar();
    // Type 0 means hidden, so only a visible empty view follows the page size.
    if (m_emptyView && m_emptyViewType != 0)
        m_emptyView->setGeometry(rect());
    // adjustSize brings the label to its text's size hint, and the following layout centres it on
    // that size.
    if (m_toolbarTitleLabel)
        m_toolbarTitleLabel->adjustSize();
    layoutToolbar();
}

void MVBaseViewController::updateAppearance()
{
    updateEmptyViewBackgroundColor();
    updateToolbarAppearance();
}

void MVBaseViewController::updateToolbarAppearance()
{
    if (!m_separatorView)
        return;
    fill(m_separatorView, lightOrDark(0xE0E0E0, 0x1D1D1D));
    fill(m_toolbar, lightOrDark(0xF7F7F7, 0x111111));
}

void MVBaseViewController::updateEmptyViewBackgroundColor()
{
    // The empty view takes the page's own window colour so it blends into the page.
    if (m_emptyView)
        fill(m_emptyView, palette().color(QPalette::Window));
}

QWidget *MVBaseViewController::makeEmptyView()
{
    return KKMake<MVEmptyView>();
}

void MVBaseViewController::configureEmptyView(QWidget *emptyView, unsigned type)
{
    if (auto *view = qobject_cast<MVEmptyView *>(emptyView))
        view->setType(type);
}

void MVBaseViewController::showEmptyViewWithType(unsigned type)
{
    // Repeating the current type does nothing. Since the type starts at 0, the view is first
    // created when a non-zero type is asked for.
    if (type == m_emptyViewType)
        return;
    if (!m_emptyView) {
        m_emptyView = makeEmptyView();
        m_emptyView->setParent(this);
        m_emptyView->hide();
        updateEmptyViewBackgroundColor();
    }
    m_emptyViewType = type;
    if (type != 0) {
        m_emptyView->setGeometry(rect());
        m_emptyView->show();
        m_emptyView->raise();
    } else {
        m_emptyView->hide();
    }
    // This runs for type 0 as well, after the view is hidden.
    configureEmptyView(m_emptyView, type);
}

QWidget *MVBaseViewController::disabledUserInteractionView()
{
    if (!m_disabledUserInteractionView) {
        m_disabledUserInteractionView = new ClickBlocker([this] { disabledUserInteractionViewClick(); });
        m_disabledUserInteractionView->setParent(this);
        m_disabledUserInteractionView->hide();
    }
    return m_disabledUserInteractionView;
}

void MVBaseViewController::setUserInteractionEnabled(bool enabled)
{
    QWidget *blocker = disabledUserInteractionView();
    // Not placed by the subclass: it covers the whole page.
    if (!enabled && blocker->parentWidget() == this)
        blocker->setGeometry(rect());
    blocker->setVisible(!enabled);
    // Raising keeps the blocker above children added after it.
    if (!enabled)
        blocker->raise();
}
