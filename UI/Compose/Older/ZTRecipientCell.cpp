/*
 * One recipient row: a fax-number field with a details button on its right and, while the
 * recipient's calling code is on, a calling-code button on its left. Add and more buttons appear
 * while the pointer is over the row. Typing and the calling-code picker write straight into the
 * recipient model. The add button, the menu's delete and select actions, Return and Tab are passed
 * to the delegate. setRecipient rebinds the row: resetRecipientCountryCode creates or removes the
 * code button, and updateRecipientCountryCode titles and sizes it. m_isOpeningMore freezes the
 * hover state while the more menu is open, and a queued call releases it after the menu hides.
 */
#include "Compose/Older/ZTRecipientCell.h"

#include "Base/Selector/ZTFlagText.h"

#include "Base/Cell/ZTTVContentView.h"
#include "Base/Selector/ZTCountryCodeSelector.h"
#include "Base/TextField/ZTTextField.h"
#include "Base/ZTButton.h"
#include "Compose/Older/ZTRecipientCellDelegate.h"
#include "Compose/Older/ZTRecipientDetailVC.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Model/Recipient/ZTRecipientModel.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QIcon>
#include <QMenu>
#include <QPointer>

ZTRecipientCell::ZTRecipientCell(QWidget *parent) : ZTTableViewCell(parent)
{
    setObjectName(QStringLiteral("ZTRecipientCell"));
}

ZTButton *ZTRecipientCell::makeAccessoryButton()
{
    // The button is made without a parent. The field places it through its left or right view, and
    // all accessory buttons share these hover and press shades.
    auto *button = new ZTButton;
    button->setCornerRadius(3);
    button->setBackgroundColor(Qt::transparent, ZTButtonStateNormal);
    button->setBackgroundColor(QColor(0, 0, 0, 13), ZTButtonStateHover);
    button->setBackgroundColor(QColor(0, 0, 0, 26), ZTButtonStatePressed);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

void ZTRecipientCell::initSubviews()
{
    ZTTableViewCell::initSubviews();
    removeDefaultSubviews();
    setBackgroundColor(Qt::transparent);
    setSeparatorStyle(0);

    m_faxTextField = KKMake<ZTTextField>(contentView());
    m_faxTextField->setObjectName(QStringLiteral("faxTextField"));
    m_faxTextField->setMaxTextLength(kMaxTextLength);
    m_faxTextField->setFieldDelegate(this);
    // This is a first geometry only. layoutContentSubViewsFrame centres the field vertically once
    // the content view has a size.
    m_faxTextField->setGeometry(kFieldX, 0, kFieldWidth, kFieldHeight);

    m_detailButton = makeAccessoryButton();
    m_detailButton->setObjectName(QStringLiteral("detailButton"));
    m_detailButton->setImage(QIcon(QStringLiteral(":/images/ArrowBottomBlack.svg")), ZTButtonStateNormal);
    m_detailButton->setImagePosition(ZTButton::ImageOnly);
    // The details button is 24 by 28 pixels and fills the field's right view.
    m_detailButton->setGeometry(0, 0, kFieldHeight - 4, kFieldHeight);
    m_detailButton->addTarget(this, [this](ZTButton *) { detailButtonClicked(); });
    m_faxTextField->setRightView(m_detailButton);

    m_addButton = new ZTButton(contentView());
    m_addButton->setObjectName(QStringLiteral("addButton"));
    m_addButton->setImage(QIcon(QStringLiteral(":/images/AddSolidGreen.svg")), ZTButtonStateNormal);
    m_addButton->setImagePosition(ZTButton::ImageOnly);
    m_addButton->setFocusPolicy(Qt::NoFocus);
    m_addButton->setCursor(Qt::PointingHandCursor);
    m_addButton->addTarget(this, [this](ZTButton *) {
        // With no delegate set, the add button does nothing.
        if (m_delegate)
            m_delegate->recipientCellInsert(this, m_recipient);
    });
    // The add and more buttons stay hidden until setHoverState shows them.
    m_addButton->hide();

    m_moreButton = new ZTButton(contentView());
    m_moreButton->setObjectName(QStringLiteral("moreButton"));
    m_moreButton->setImage(QIcon(QStringLiteral(":/images/MoreSolidGray.svg")), ZTButtonStateNormal);
    m_moreButton->setImagePosition(ZTButton::ImageOnly);
    m_moreButton->setImageScaling(ZTButton::ScaleProportionallyDown);
    m_moreButton->setFocusPolicy(Qt::NoFocus);
    m_moreButton->setCursor(Qt::PointingHandCursor);
    m_moreButton->addTarget(this, [this](ZTButton *) { moreButtonClicked(); });
    m_moreButton->hide();

    setTrackingFocus(true);
}

void ZTRecipientCell::setUpLocalizableStrings()
{
    m_addButton->setToolTip(ZTLocalizedString(QStringLiteral("action_add_fax_number")));
    m_moreButton->setToolTip(ZTLocalizedString(QStringLiteral("text_more")));
    m_detailButton->setToolTip(ZTLocalizedString(QStringLiteral("text_recipient")));
    m_faxTextField->setPlaceholder(ZTLocalizedString(QStringLiteral("text_fax_number")));
}

void ZTRecipientCell::setUpAppearanceLightMode()
{
    setUpAppearance(false);
}

void ZTRecipientCell::setUpAppearanceDarkMode()
{
    setUpAppearance(true);
}

void ZTRecipientCell::setUpAppearance(bool dark)
{
    // Remembered so that a calling-code button created later by resetRecipientCountryCode gets the
    // matching colours.
    m_dark = dark;
    setBackgroundColor(Qt::transparent);
    if (dark)
        m_faxTextField->setUpDarkStyle();
    else
        m_faxTextField->setUpDefaultStyle();
    // The code button is null while the calling code is off.
    if (m_codeButton)
        m_codeButton->setTitleColor(dark ? QColor(Qt::white) : QColor(Qt::black), ZTButtonStateNormal);
    m_detailButton->setImage(QIcon(dark ? QStringLiteral(":/images/ArrowBottomWhite.svg")
                                        : QStringLiteral(":/images/ArrowBottomBlack.svg")),
                             ZTButtonStateNormal);
    const QColor hover = dark ? QColor(255, 255, 255, 20) : QColor(0, 0, 0, 13);
    const QColor press = dark ? QColor(255, 255, 255, 38) : QColor(0, 0, 0, 26);
    // The loop skips the code button when data() returns null.
    for (ZTButton *button : {m_detailButton, m_codeButton.data()}) {
        if (!button)
            continue;
        button->setBackgroundColor(hover, ZTButtonStateHover);
        button->setBackgroundColor(press, ZTButtonStatePressed);
    }
}

void ZTRecipientCell::setRecipient(const ZTRecipientModelPtr &recipient)
{
    m_recipient = recipient;
    // A null recipient clears the field.
    m_faxTextField->setText(recipient ? recipient->fax() : QString());
    // Reset first adds or removes the button. Update then retitles a button kept from the previous
    // recipient, because reset returns early without touching an existing one.
    resetRecipientCountryCode();
    updateRecipientCountryCode();
    // A newly bound row starts with its add and more buttons hidden.
    setHoverState(false);
}

void ZTRecipientCell::resetRecipientCountryCode()
{
    // The code button is shown only when there is a recipient whose calling code is not disabled.
    const bool on = m_recipient && !m_recipient->disabledCountryCode();
    if (!on) {
        // The field only detaches its left view; the cell made the button and ends it.
        m_faxTextField->setLeftView(nullptr);
        // deleteLater defers destroying the button. The pointer is cleared at once, so later
        // checks treat the code as off.
        if (m_codeButton)
            m_codeButton->deleteLater();
        m_codeButton = nullptr;
        return;
    }
    // The code is already on: the existing button is kept.
    if (m_codeButton)
        return;
    ZTButton *button = makeAccessoryButton();
    button->setObjectName(QStringLiteral("codeButton"));
    QFont font = button->font();
    font.setPixelSize(13);
    button->setFont(font);
    button->setTitleColor(m_dark ? QColor(Qt::white) : QColor(Qt::black), ZTButtonStateNormal);
    // In light mode, makeAccessoryButton's shades already apply. Dark mode uses the same alphas as
    // setUpAppearance (20 and 38).
    if (m_dark) {
        button->setBackgroundColor(QColor(255, 255, 255, 20), ZTButtonStateHover);
        button->setBackgroundColor(QColor(255, 255, 255, 38), ZTButtonStatePressed);
    }
    button->addTarget(this, [this](ZTButton *) { codeButtonClicked(); });
    m_codeButton = button;
    // Title, size and left-view frame are set before the button is installed in the field.
    updateRecipientCountryCode();
    m_faxTextField->setLeftView(button);
}

void ZTRecipientCell::updateRecipientCountryCode()
{
    if (!m_codeButton)
        return;
    const ZTCountryCodeModelPtr code = m_recipient ? m_recipient->countryCode() : nullptr;
    // With no country code, the title is empty and the button shrinks to 4 pixels.
    const QString title = code ? ZTFlagText::displayed(code->flagAndCode(), m_codeButton->font()) : QString();
    m_codeButton->setTitle(title, ZTButtonStateNormal);
    // If the title is 36 pixels wide, the button becomes 40 by 28, and that same rectangle becomes
    // the field's left-view frame.
    const int width = QFontMetrics(m_codeButton->font()).horizontalAdvance(title) + 4;
    m_codeButton->setGeometry(0, 0, width, kFieldHeight);
    m_faxTextField->setLeftViewFrame(QRectF(0, 0, width, kFieldHeight));
}

void ZTRecipientCell::layoutContentSubViewsFrame()
{
    ZTTableViewCell::layoutContentSubViewsFrame();
    // m_moreButton is the last button initSubviews creates, so a layout pass that arrives earlier
    // is skipped.
    if (!m_moreButton)
        return; // still being built
    QWidget *content = contentView();
    const int w = content->width();
    const int h = content->height();
    // A zero-sized content view has nothing to lay out.
    if (w <= 0 || h <= 0)
        return;
    m_faxTextField->setGeometry(kFieldX, (h - kFieldHeight) / 2, kFieldWidth, kFieldHeight);
    // For a 400 by 40 content view, the more button goes to (375, 7) and the add button 10 pixels
    // to its left, at (340, 7).
    m_moreButton->setGeometry(w - kButtonSize, (h - kButtonSize) / 2, kButtonSize, kButtonSize);
    m_addButton->setGeometry(m_moreButton->x() - 10 - kButtonSize, m_moreButton->y(), kButtonSize, kButtonSize);
    updateRecipientCountryCode();
}

// --- Hover

void ZTRecipientCell::setHoverState(bool hovered)
{
    // While the menu is open the row keeps its buttons.
    if (m_isOpeningMore)
        return;
    // setIsFocused is called only when the focus state actually changes.
    if (hovered != isFocused())
        setIsFocused(hovered);
    m_addButton->setVisible(hovered);
    m_moreButton->setVisible(hovered);
}

void ZTRecipientCell::enterEvent(QEnterEvent *event)
{
    KKTemplateView::enterEvent(event);
    setHoverState(true);
}

void ZTRecipientCell::leaveEvent(QEvent *event)
{
    KKTemplateView::leaveEvent(event);
    setHoverState(false);
}

// --- Calling code

void ZTRecipientCell::codeButtonClicked()
{
    // Needs both a recipient and a visible code button to anchor the selector.
    if (!m_recipient || !m_codeButton)
        return;
    // The selector answers later, by which time the cell may be destroyed or bound to another
    // recipient. A guarded pointer and a captured recipient cover both cases.
    QPointer<ZTRecipientCell> self(this);
    const ZTRecipientModelPtr recipient = m_recipient;
    ZTCountryCodeSelector::showSelectorAtView(m_codeButton, recipient->countryCode(),
                                              [self, recipient](qint64, const ZTCountryCodeModelPtr &entry) {
                                                  // A null entry leaves the code unchanged.
                                                  if (!entry)
                                                      return;
                                                  // The chosen code is stored in the captured
                                                  // recipient even if the row is gone or now shows
                                                  // someone else. Only the row's refresh depends on
                                                  // the checks below.
                                                  recipient->setCountryCode(entry);
                                                  if (!self || self->m_recipient != recipient)
                                                      return;
                                                  self->updateRecipientCountryCode();
                                                  self->m_faxTextField->textField()->setFocus();
                                              });
}

void ZTRecipientCell::toggleCountryCode()
{
    if (!m_recipient)
        return;
    // Flips the flag, then resetRecipientCountryCode adds or removes the button to match.
    m_recipient->setDisabledCountryCode(!m_recipient->disabledCountryCode());
    resetRecipientCountryCode();
    m_faxTextField->textField()->setFocus();
}

// --- More menu

QMenu *ZTRecipientCell::makeMoreMenu()
{
    // The menu is parented to the cell. Each action re-checks the guarded pointer before calling
    // the delegate.
    auto *menu = new QMenu(this);
    QPointer<ZTRecipientCell> self(this);
    auto act = [self](int action) {
        if (self && self->m_delegate)
            self->m_delegate->recipientCellAction(self, self->m_recipient, action);
    };
    QAction *remove = menu->addAction(ZTLocalizedString(QStringLiteral("action_delete")));
    remove->setObjectName(QStringLiteral("deleteItem"));
    connect(remove, &QAction::triggered, this, [act] { act(ZTRecipientCellDelegate::ActionDelete); });
    QAction *pick = menu->addAction(ZTLocalizedString(QStringLiteral("text_select_recipients")));
    pick->setObjectName(QStringLiteral("selectRecipientsItem"));
    connect(pick, &QAction::triggered, this, [act] { act(ZTRecipientCellDelegate::ActionSelectRecipients); });
    // The third item's label follows the current state: with the code off or no recipient, it
    // offers to add the code.
    const bool codeOff = !m_recipient || m_recipient->disabledCountryCode();
    QAction *code = menu->addAction(
        ZTLocalizedString(codeOff ? QStringLiteral("text_add_country_code") : QStringLiteral("text_remove_country_code")));
    code->setObjectName(QStringLiteral("countryCodeItem"));
    connect(code, &QAction::triggered, this, [self] {
        if (self)
            self->toggleCountryCode();
    });
    connect(menu, &QMenu::aboutToHide, this, [self] {
        // The chosen action runs after the menu hid: leave the hover state then.
        QMetaObject::invokeMethod(
            self,
            [self] {
                // The queued call can run after the cell is destroyed, so the pointer is checked
                // again.
                if (self)
                    self->moreMenuDidClose();
            },
            Qt::QueuedConnection);
    });
    return menu;
}

void ZTRecipientCell::moreButtonClicked()
{
    QMenu *menu = makeMoreMenu();
    // The menu deletes itself once closed, so repeated clicks do not pile up menus.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The flag is set before the popup, so the leave event caused by the menu opening does not
    // hide the row's buttons.
    m_isOpeningMore = true;
    // The menu opens 6 pixels below the more button's bottom-left corner.
    menu->popup(m_moreButton->mapToGlobal(QPoint(0, m_moreButton->height() + 6)));
}

void ZTRecipientCell::moreMenuDidClose()
{
    m_isOpeningMore = false;
    // The flag must be cleared first, or setHoverState would return without hiding the buttons.
    setHoverState(false);
}

// --- Details

ZTRecipientDetailVC *ZTRecipientCell::detailButtonClicked()
{
    // Returns null, showing nothing, when no recipient is bound.
    if (!m_recipient)
        return nullptr;
    return ZTRecipientDetailVC::popupAtView(m_faxTextField, m_recipient);
}

// --- Field

void ZTRecipientCell::textFieldDidChange(ZTTextField *field)
{
    if (field != m_faxTextField)
        return;
    QString text = field->text();
    // Text over 30 characters is cut back, so pasting 35 characters leaves the first 30 in the
    // field and in the recipient.
    if (text.size() > kMaxTextLength) {
        text = text.left(kMaxTextLength);
        field->setText(text);
    }
    // Every edit is written into the recipient at once.
    if (m_recipient)
        m_recipient->setFax(text);
}

bool ZTRecipientCell::textFieldShouldReturn(KKTextField *field)
{
    // Return answers false when the field is not this cell's or there is no delegate. Otherwise
    // the delegate's answer is passed back.
    if (field != m_faxTextField || !m_delegate)
        return false;
    return m_delegate->recipientCellEnter(this, m_recipient);
}

bool ZTRecipientCell::textFieldShouldInsertTab(KKTextField *field)
{
    // Tab follows the same rule, asking the delegate for the next row.
    if (field != m_faxTextField || !m_delegate)
        return false;
    return m_delegate->recipientCellNext(this, m_recipient);
}
