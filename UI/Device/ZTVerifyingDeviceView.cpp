/*
 * An overlay that dims its parent and centres a fixed-size box asking for a device account and
 * password. verifyViewAtView creates it on a parent, storing a title key, the device and a
 * completion block. OK is enabled only while both fields hold text; Return presses it, and Tab
 * moves between the two fields. OK hands the device, account and password to the block; both OK
 * and cancel then hide the view and delete it later, and m_done lets only the first of them act.
 * Colours follow light or dark mode through applyColours.
 */
#include "Device/ZTVerifyingDeviceView.h"

#include "Base/ZTColorFunctions.h"

#include "Base/TextField/ZTSecureTextField.h"
#include "Base/TextField/ZTTextField.h"
#include "Base/ZTButton.h"
#include "Base/ZTLabel.h"
#include "Expand/Language/ZTLocalizedString.h"

#include <QGraphicsDropShadowEffect>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace {

constexpr int kVerifyingDeviceViewMargin = 20;
constexpr int kVerifyingDeviceViewButtonHeight = 44;

} // namespace

ZTVerifyingDeviceView::ZTVerifyingDeviceView(QWidget *parent)
    : ZTView(parent)
{
}

ZTVerifyingDeviceView *ZTVerifyingDeviceView::verifyViewAtView(QWidget *superview, const QString &titleKey,
                                                               const ZTDeviceModelPtr &device, Completion completion)
{
    // With no parent there is no view, and the completion never runs.
    if (!superview)
        return nullptr;
    auto *view = ZTView::createAtSuperView<ZTVerifyingDeviceView>(superview);
    view->m_titleLocalKey = titleKey;
    view->m_device = device;
    view->m_block = std::move(completion);
    // The strings are set again now that the title key is stored; an empty key falls back to the
    // generic prompt.
    view->setUpLocalizableStrings();
    view->raise();
    return view;
}

void ZTVerifyingDeviceView::initSubviews()
{
    ZTView::initSubviews();
    m_contentView = new QWidget(this);
    m_contentView->setAutoFillBackground(true);
    auto *shadow = new QGraphicsDropShadowEffect(m_contentView);
    shadow->setColor(QColor(0, 0, 0, 128));
    shadow->setOffset(0, 0);
    shadow->setBlurRadius(5);
    m_contentView->setGraphicsEffect(shadow);

    m_titleLabel = new ZTLabel(m_contentView);
    m_titleLabel->setWordWrap(true);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_accountTextField = KKMake<ZTTextField>(m_contentView);
    m_passwordTextField = KKMake<ZTSecureTextField>(m_contentView);
    // Both fields report Return and Tab to this view through the delegate.
    for (ZTTextField *field : {m_accountTextField, static_cast<ZTTextField *>(m_passwordTextField)}) {
        field->setFieldDelegate(this);
        field->setFixedHeight(30);
    }
    m_okButton = new ZTButton(m_contentView);
    m_cancelButton = new ZTButton(m_contentView);
    m_okButton->addTarget(this, [this](ZTButton *) { ok(); });
    m_cancelButton->addTarget(this, [this](ZTButton *) { cancel(); });
    // Four separators, placed by index in resizeEvent: under the title, above the buttons, between
    // the buttons, and along the bottom, which is kept hidden.
    for (int i = 0; i < 4; ++i) {
        auto *line = new QWidget(m_contentView);
        line->setAutoFillBackground(true);
        m_lineViews << line;
    }
    // Both fields start empty, so OK starts disabled.
    updateOKButton();
}

void ZTVerifyingDeviceView::setUpLocalizableStrings()
{
    // Nothing can be labelled until initSubviews has built the widgets.
    if (!m_titleLabel)
        return;
    m_titleLabel->setText(ZTLocalizedString(m_titleLocalKey.isEmpty()
                                                ? QStringLiteral("tips_please_enter_device_account_and_password")
                                                : m_titleLocalKey));
    m_accountTextField->textField()->setPlaceholderText(ZTLocalizedString(QStringLiteral("text_device_account")));
    m_passwordTextField->textField()->setPlaceholderText(ZTLocalizedString(QStringLiteral("text_device_password")));
    m_okButton->setTitle(ZTLocalizedString(QStringLiteral("action_ok")));
    m_cancelButton->setTitle(ZTLocalizedString(QStringLiteral("action_cancel")));
}

void ZTVerifyingDeviceView::setUpAppearanceLightMode()
{
    ZTView::setUpAppearanceLightMode();
    applyColours(false);
}

void ZTVerifyingDeviceView::setUpAppearanceDarkMode()
{
    ZTView::setUpAppearanceDarkMode();
    applyColours(true);
}

void ZTVerifyingDeviceView::applyColours(bool dark)
{
    // m_dark is stored before the guard, so paintEvent and updateOKButton use the right mode even
    // before the box exists.
    m_dark = dark;
    if (!m_contentView)
        return;
    QPalette box = m_contentView->palette();
    box.setColor(QPalette::Window, dark ? QColor(0x22, 0x22, 0x22) : Qt::white);
    m_contentView->setPalette(box);
    for (QWidget *line : std::as_const(m_lineViews)) {
        QPalette palette = line->palette();
        palette.setColor(QPalette::Window, dark ? QColor(0x35, 0x35, 0x35) : QColor(0xEC, 0xED, 0xF0));
        line->setPalette(palette);
    }
    m_titleLabel->setTextColor(dark ? QColor(0xEE, 0xEE, 0xEE) : QColor(0x33, 0x33, 0x33));
    // Cancel as strong as the title, so a disabled OK (the palette's grey)
    // still shows as the dimmer of the two.
    m_cancelButton->setTitleColor(dark ? QColor(0xEE, 0xEE, 0xEE) : QColor(0x33, 0x33, 0x33), ZTButtonStateNormal);
    for (ZTTextField *field : {m_accountTextField, static_cast<ZTTextField *>(m_passwordTextField)}) {
        if (dark)
            field->setUpDarkStyle();
        else
            field->setUpDefaultStyle();
        field->setNormalBorderColor(dark ? QColor(0x44, 0x44, 0x44) : QColor(0xD0, 0xD0, 0xD0));
    }
    // The OK tint depends on m_dark, so it is set again with each mode change.
    updateOKButton();
    update();
}

void ZTVerifyingDeviceView::updateOKButton()
{
    if (!m_okButton)
        return;
    // One empty field is enough to keep OK disabled.
    const bool enabled = !m_accountTextField->text().isEmpty() && !m_passwordTextField->text().isEmpty();
    m_okButton->setEnabled(enabled);
    // A disabled OK loses its tint for the palette's disabled grey, which
    // still reads at 4.5:1 on the box (#BBBBBB and #666666 read under 3:1).
    m_okButton->setTitleColor(ZTColorWithHex(m_dark ? ZTColor::kOlderTintDark : ZTColor::kOlderTint),
                              ZTButtonStateNormal);
    m_okButton->setPaletteDisabledTitleColor();
}

bool ZTVerifyingDeviceView::textFieldShouldReturn(KKTextField *)
{
    // Return with OK disabled does nothing, yet it is still reported as handled.
    if (m_okButton->isEnabled())
        ok();
    return true;
}

bool ZTVerifyingDeviceView::textFieldShouldInsertTab(KKTextField *field)
{
    // Tab from the account goes to the password, and from any other field back to the account, so
    // focus cycles between the two.
    ZTTextField *next = field == m_accountTextField ? static_cast<ZTTextField *>(m_passwordTextField) : m_accountTextField;
    next->textField()->setFocus(Qt::TabFocusReason);
    return true;
}

void ZTVerifyingDeviceView::ok()
{
    // A second Return or click while the deletion is still pending must not run the block again.
    if (m_done)
        return;
    m_done = true;
    // The password goes to the block exactly as typed; the caller digests it.
    if (m_block)
        m_block(m_device, m_accountTextField->text(), m_passwordTextField->text());
    removeSelf();
}

void ZTVerifyingDeviceView::cancel()
{
    if (m_done)
        return;
    m_done = true;
    removeSelf();
}

void ZTVerifyingDeviceView::removeSelf()
{
    // Hidden at once, so the overlay disappears before the deferred deletion happens.
    hide();
    deleteLater();
}

void ZTVerifyingDeviceView::showEvent(QShowEvent *event)
{
    ZTView::showEvent(event);
    QPointer<ZTTextField> account(m_accountTextField);
    // Focus is given on the next turn of the event loop; the field is held weakly in case it is
    // destroyed before the timer fires.
    QTimer::singleShot(0, this, [account] {
        if (account)
            account->textField()->setFocus(Qt::OtherFocusReason);
    });
}

void ZTVerifyingDeviceView::resizeEvent(QResizeEvent *event)
{
    ZTView::resizeEvent(event);
    if (!m_contentView)
        return;
    m_contentView->setGeometry((width() - kBoxWidth) / 2, (height() - kBoxHeight) / 2, kBoxWidth, kBoxHeight);
    // Fields and title span the box less a 20-pixel margin on each side.
    const int fieldWidth = kBoxWidth - 2 * kVerifyingDeviceViewMargin;
    m_titleLabel->setGeometry(kVerifyingDeviceViewMargin, 8, fieldWidth, 52);
    m_lineViews[0]->setGeometry(0, 64, kBoxWidth, 1);
    m_accountTextField->setGeometry(kVerifyingDeviceViewMargin, 78, fieldWidth, 30);
    m_passwordTextField->setGeometry(kVerifyingDeviceViewMargin, 116, fieldWidth, 30);
    // The button row is the bottom 44 pixels of the box: one separator sits just above it and
    // another splits it in half.
    const int buttonsTop = kBoxHeight - kVerifyingDeviceViewButtonHeight;
    m_lineViews[1]->setGeometry(0, buttonsTop - 1, kBoxWidth, 1);
    m_lineViews[2]->setGeometry(kBoxWidth / 2, buttonsTop, 1, kVerifyingDeviceViewButtonHeight);
    m_lineViews[3]->setGeometry(0, kBoxHeight - 1, kBoxWidth, 1);
    m_lineViews[3]->setVisible(false);
    m_cancelButton->setGeometry(0, buttonsTop, kBoxWidth / 2, kVerifyingDeviceViewButtonHeight);
    // Cancel takes the left half, and OK starts one pixel right of the middle, so the dividing
    // line between them stays visible.
    m_okButton->setGeometry(kBoxWidth / 2 + 1, buttonsTop, kBoxWidth / 2 - 1, kVerifyingDeviceViewButtonHeight);
}

void ZTVerifyingDeviceView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // The whole parent area is dimmed before the box is drawn: half-opaque black in dark mode,
    // alpha 26 of 255 in light mode.
    painter.fillRect(rect(), QColor(0, 0, 0, m_dark ? 128 : 26));
    painter.end();
    ZTView::paintEvent(event);
}
