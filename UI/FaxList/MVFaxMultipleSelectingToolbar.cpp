/*
 * Builds the multiple-selection bar lazily. Each button getter creates its widget on the first
 * call, parented to the bar and hidden. setListType chooses which buttons form the visible group
 * in m_buttons, then retitles them. Every title change ends in relayout, which collects the
 * buttons' size hints and passes them to the static layoutFrames. layoutFrames computes all frames
 * from sizes alone.
 */
#include "FaxList/MVFaxMultipleSelectingToolbar.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/Button/MVThemeButton.h"
#include "Base/Button/MVToolbarButton.h"
#include "Base/ZTColorFunctions.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Service/Manager/ZTFaxManager.h"

#include <QIcon>
#include <QMouseEvent>
#include <cmath>

MVFaxMultipleSelectingToolbar::MVFaxMultipleSelectingToolbar(quint64 listType, QWidget *parent)
    : MVBaseView(parent), m_listType(listType)
{
}

void MVFaxMultipleSelectingToolbar::initSubviews()
{
    setAutoBackgroundColor(true);
    // Calling the getters creates the separator and the done pill before setListType lays them
    // out.
    separatorView();
    doneButton();
    // Applies the type given to the constructor, which shows its buttons and sets every title.
    setListType(m_listType);
}

MVToolbarButton *MVFaxMultipleSelectingToolbar::makeButton(const QString &imageName)
{
    auto *button = new MVToolbarButton(this);
    button->setImage(QIcon(QStringLiteral(":/images/%1.svg").arg(imageName)));
    button->setPreferredMaxLayoutWidth(100);
    // New buttons start hidden. Only setListType shows the chosen ones.
    button->hide();
    return button;
}

MVToolbarButton *MVFaxMultipleSelectingToolbar::deleteButton()
{
    if (!m_deleteButton)
        m_deleteButton = makeButton(QStringLiteral("fax_toolbar_delete"));
    return m_deleteButton;
}

MVToolbarButton *MVFaxMultipleSelectingToolbar::favoriteButton()
{
    if (!m_favoriteButton)
        m_favoriteButton = makeButton(QStringLiteral("fax_toolbar_favorite"));
    return m_favoriteButton;
}

MVToolbarButton *MVFaxMultipleSelectingToolbar::restoreButton()
{
    if (!m_restoreButton)
        m_restoreButton = makeButton(QStringLiteral("fax_toolbar_restore"));
    return m_restoreButton;
}

MVThemeButton *MVFaxMultipleSelectingToolbar::doneButton()
{
    if (!m_doneButton) {
        m_doneButton = new MVThemeButton(this);
        m_doneButton->setAutoresizesCornerRadius(true);
        QFont font = m_doneButton->font();
        font.setPixelSize(11);
        m_doneButton->setFont(font);
    }
    return m_doneButton;
}

QWidget *MVFaxMultipleSelectingToolbar::separatorView()
{
    if (!m_separatorView) {
        m_separatorView = new QWidget(this);
        m_separatorView->setAutoFillBackground(true);
    }
    return m_separatorView;
}

void MVFaxMultipleSelectingToolbar::setListType(quint64 listType)
{
    m_listType = listType;
    // The old group is hidden first, so a button the new type drops does not stay on screen.
    // Delete is in every group, so it is hidden and then shown again.
    for (MVToolbarButton *button : std::as_const(m_buttons))
        button->hide();
    switch (listType) {
    case ZTFaxManager::ListInbox:
    case ZTFaxManager::ListOutbox:
        m_buttons = {favoriteButton(), deleteButton()};
        break;
    case ZTFaxManager::ListDeleted:
        m_buttons = {restoreButton(), deleteButton()};
        break;
    // The favourites list, and any type not named above, get delete alone.
    default:
        m_buttons = {deleteButton()};
        break;
    }
    for (MVToolbarButton *button : std::as_const(m_buttons))
        button->show();
    updateLocalizableStrings();
}

void MVFaxMultipleSelectingToolbar::updateLocalizableStrings()
{
    // Every getter is called, which creates all three action buttons and titles them even when
    // hidden. Delete takes the permanent-deletion title only in the recycle bin.
    deleteButton()->setTitle(ZTLocalizedString(m_listType == ZTFaxManager::ListDeleted
                                                   ? QStringLiteral("action_delete_permanent")
                                                   : QStringLiteral("action_delete")));
    favoriteButton()->setTitle(ZTLocalizedString(QStringLiteral("action_collect")));
    restoreButton()->setTitle(ZTLocalizedString(QStringLiteral("action_restore")));
    doneButton()->setText(ZTLocalizedString(QStringLiteral("action_finish")));
    // New titles change the size hints, so the frames are recomputed.
    relayout();
}

void MVFaxMultipleSelectingToolbar::updateAppearance()
{
    MVBaseView::updateAppearance();
    const bool light = KKIsLightAppearance();
    setPaintedBackgroundColor(ZTColorWithHex(light ? 0xF7F7F7 : 0x111111));
    QPalette palette = separatorView()->palette();
    palette.setColor(QPalette::Window, ZTColorWithHex(light ? 0xE0E0E0 : 0x1D1D1D));
    separatorView()->setPalette(palette);
}

MVFaxMultipleSelectingToolbar::Layout MVFaxMultipleSelectingToolbar::layoutFrames(QSize size,
                                                                                   const QList<int> &buttonWidths,
                                                                                   int doneWidth)
{
    Layout layout;
    // All buttons share one width: the widest hint, but never less than 70.
    int b = kMinimumButtonWidth;
    for (int width : buttonWidths)
        b = std::max(b, width);
    const int n = int(buttonWidths.size());
    // Example: hints of 60, 90 and 80 give b = 90 and group = 3·90 + 2·5 = 280. In a 400-wide bar
    // x0 = 60, so the buttons start at 60, 155 and 250. With no buttons the group is 0 wide and no
    // rects are made.
    const int group = n * b + std::max(0, n - 1) * kButtonSpacing;
    // A group wider than the bar gives a negative x0, so it spills evenly past both edges.
    const int x0 = (size.width() - group) / 2;
    const int y = (size.height() - kButtonHeight) / 2;
    for (int i = 0; i < n; ++i)
        layout.buttons << QRect(x0 + i * (b + kButtonSpacing), y, b, kButtonHeight);
    // The 26-high done pill is centred vertically, with its right edge 20 in from the bar's.
    layout.done = QRect(size.width() - doneWidth - kDoneRightMargin, (size.height() - kDoneHeight) / 2, doneWidth,
                        kDoneHeight);
    // The one-point separator fills the bar's bottom pixel row.
    layout.separator = QRect(0, size.height() - 1, size.width(), 1);
    return layout;
}

void MVFaxMultipleSelectingToolbar::relayout()
{
    QList<int> widths;
    for (MVToolbarButton *button : std::as_const(m_buttons))
        widths << button->sizeHint().width();
    const Layout layout = layoutFrames(size(), widths, doneButton()->sizeHint().width());
    // layoutFrames returns one rect per width, in m_buttons order, so the two lists share an
    // index.
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setGeometry(layout.buttons[i]);
    doneButton()->setGeometry(layout.done);
    separatorView()->setGeometry(layout.separator);
}

void MVFaxMultipleSelectingToolbar::resizeEvent(QResizeEvent *event)
{
    MVBaseView::resizeEvent(event);
    relayout();
}

void MVFaxMultipleSelectingToolbar::mousePressEvent(QMouseEvent *event)
{
    event->accept(); // nothing behind the bar hears it
}

void MVFaxMultipleSelectingToolbar::mouseReleaseEvent(QMouseEvent *event)
{
    // The release is swallowed as well, matching the press.
    event->accept();
}
