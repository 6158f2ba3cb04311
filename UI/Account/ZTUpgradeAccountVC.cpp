/*
 * Card drawn over its dimmed parent, with a title, a description, a verification-code form and
 * later and upgrade buttons. showEvent installs an event filter on the parent so the overlay keeps
 * the parent's size. Upgrade is enabled once the code has kCodeLength characters. upgrade()
 * verifies the code asynchronously, then pushes a user info form over the card carrying the
 * verified address. That form's completion calls upgradeAccountSucceeded, which runs the
 * cloud-synchronise hook and closes. closeViewContronller runs once, guarded by m_closed: it stops
 * the form's timer, removes the filter, hides, unparents and schedules deletion.
 */
#include "Account/ZTUpgradeAccountVC.h"

#include "Account/ZTAccountPushView.h"
#include "Account/ZTUserInfoViewController.h"
#include "Account/ZTVerifyCodeForm.h"
#include "Base/Alert/ZTAlertView.h"
#include "Base/Alert/ZTAskAlert.h"
#include "Base/TextField/ZTTextField.h"
#include "Base/ZTButton.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTView.h"
#include "Database/ZTDAO.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Model/Device/ZTDeviceRecordLinks.h"
#include "Model/User/ZTUserModel.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kMargin = 20;
constexpr int kButtonHeight = 30;

// Builds a wrapped, centred label. Plain-text format keeps localized strings from being read as
// rich text.
QLabel *wrappingLabel(QWidget *parent, int pixelSize, bool bold)
{
    auto *label = new QLabel(parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

} // namespace

ZTUpgradeAccountVC::ZTUpgradeAccountVC(QWidget *parent) : ZTViewController(parent)
{
    setObjectName(QStringLiteral("ZTUpgradeAccountVC"));
}

ZTUpgradeAccountVC *ZTUpgradeAccountVC::showAtViewController(QWidget *host)
{
    auto *form = KKMake<ZTUpgradeAccountVC>(host);
    // With a null host no geometry is set here; showEvent later sizes the overlay to whatever
    // parent it has.
    if (host)
        form->setGeometry(host->rect());
    form->show();
    form->raise();
    form->m_form->focusAccount();
    return form;
}

void ZTUpgradeAccountVC::setUpUI()
{
    m_bgView = KKMake<ZTView>(this);
    m_bgView->setObjectName(QStringLiteral("bgView"));
    m_contentView = new QWidget(m_bgView);
    m_titleLabel = wrappingLabel(m_contentView, 16, true);
    m_descriptionLabel = wrappingLabel(m_contentView, 12, false);

    m_form = KKMake<ZTVerifyCodeForm>(this, m_contentView);
    m_form->setCodePlaceholderKey(QStringLiteral("tips_enter_verification_code"));
    // changed re-evaluates the upgrade button. Return in the code field upgrades only when the
    // button allows it, and failed shows an alert.
    m_form->changed = [this] { updateUpgradeButton(); };
    m_form->returnInCode = [this] {
        if (m_upgradeButton->isEnabled())
            upgrade();
    };
    m_form->failed = [this](int code) { actionFailedWithCode(code); };

    m_laterButton = new ZTButton(m_contentView);
    m_laterButton->setObjectName(QStringLiteral("laterButton"));
    m_laterButton->addTarget(this, [this](ZTButton *) { later(); });
    m_upgradeButton = new ZTButton(m_contentView);
    m_upgradeButton->setObjectName(QStringLiteral("upgradeButton"));
    m_upgradeButton->addTarget(this, [this](ZTButton *) { upgrade(); });
    updateUpgradeButton();
}

void ZTUpgradeAccountVC::setUpLocalizableStrings()
{
    m_titleLabel->setText(ZTLocalizedString(QStringLiteral("text_upgrade_to_cloud_account")));
    m_descriptionLabel->setText(ZTLocalizedString(QStringLiteral("text_cloud_account_description")));
    m_laterButton->setTitle(ZTLocalizedString(QStringLiteral("action_later")));
    m_upgradeButton->setTitle(ZTLocalizedString(QStringLiteral("action_upgrade")));
    // Label heights come from heightForWidth of their text, so the card is laid out again after
    // the strings change.
    layoutCard();
}

void ZTUpgradeAccountVC::setCardColours(bool dark)
{
    // Besides colouring the card, this background is what paintEvent reads to choose the border
    // colour.
    m_bgView->setBackgroundColor(dark ? ZTDeviceColorWithHex(0x222222) : QColor(Qt::white));
    for (ZTButton *button : {m_laterButton, m_upgradeButton}) {
        if (dark)
            button->setUpDarkTitleStyle();
        else
            button->setUpThemeTitleStyle();
    }
    m_form->setDark(dark);
    QPalette description = m_descriptionLabel->palette();
    description.setColor(QPalette::WindowText, dark ? ZTColor::white(0.7) : ZTColorWithHex(0x717171));
    m_descriptionLabel->setPalette(description);
    QPalette title = m_titleLabel->palette();
    title.setColor(QPalette::WindowText, dark ? QColor(Qt::white) : ZTColorWithHex(0x333333));
    m_titleLabel->setPalette(title);
    // Repaints so the overlay's border follows the new mode.
    update();
}

void ZTUpgradeAccountVC::setUpAppearanceLightMode()
{
    setCardColours(false);
}

void ZTUpgradeAccountVC::setUpAppearanceDarkMode()
{
    setCardColours(true);
}

void ZTUpgradeAccountVC::viewDidAppear()
{
    ZTViewController::viewDidAppear();
    m_form->focusAccount();
}

void ZTUpgradeAccountVC::showEvent(QShowEvent *event)
{
    ZTViewController::showEvent(event);
    // Follows the window under it.
    if (parentWidget() != m_followed) {
        if (m_followed)
            m_followed->removeEventFilter(this);
        m_followed = parentWidget();
        if (m_followed) {
            m_followed->installEventFilter(this);
            setGeometry(m_followed->rect());
        }
    }
    m_form->focusAccount();
}

bool ZTUpgradeAccountVC::eventFilter(QObject *watched, QEvent *event)
{
    // Keeps the overlay covering the parent as it resizes; the base result is returned so the
    // resize is not swallowed.
    if (watched == m_followed && event->type() == QEvent::Resize)
        setGeometry(m_followed->rect());
    return ZTViewController::eventFilter(watched, event);
}

void ZTUpgradeAccountVC::resizeEvent(QResizeEvent *event)
{
    ZTViewController::resizeEvent(event);
    layoutCard();
}

void ZTUpgradeAccountVC::layoutCard()
{
    // A resize or string update can arrive before setUpUI has built the card; nothing is laid out
    // then.
    if (!m_bgView)
        return;
    // The card is capped at kCardWidth by kCardHeight and centred. In a 720 by 440 parent it lands
    // at x = (720 − 420) / 2 = 150, y = (440 − 290) / 2 = 75; a 300-wide parent gives a 300-wide
    // card at x 0.
    const int cardWidth = qMin(kCardWidth, width());
    const int cardHeight = qMin(kCardHeight, height());
    m_bgView->setGeometry((width() - cardWidth) / 2, (height() - cardHeight) / 2, cardWidth, cardHeight);
    m_contentView->setGeometry(m_bgView->rect());
    const int inner = qMax(0, cardWidth - 2 * kMargin);
    int y = kMargin;
    m_titleLabel->setGeometry(kMargin, y, inner, m_titleLabel->heightForWidth(inner));
    // Title, an 8-pixel gap, description, an 18-pixel gap, then the code form at its fixed height.
    y += m_titleLabel->height() + 8;
    m_descriptionLabel->setGeometry(kMargin, y, inner, m_descriptionLabel->heightForWidth(inner));
    y += m_descriptionLabel->height() + 18;
    m_form->setGeometry(kMargin, y, inner, ZTVerifyCodeForm::kHeight);

    // Upgrade ends 20 before the right edge, later 20 before upgrade.
    const int upgradeWidth = m_upgradeButton->sizeHint().width() + 20;
    const int laterWidth = m_laterButton->sizeHint().width() + 20;
    // Buttons are bottom-aligned: on a full 290-high card they start at 290 − 20 − 30 = 240.
    const int buttonY = cardHeight - kMargin - kButtonHeight;
    m_upgradeButton->setGeometry(cardWidth - kMargin - upgradeWidth, buttonY, upgradeWidth, kButtonHeight);
    m_laterButton->setGeometry(m_upgradeButton->x() - kMargin - laterWidth, buttonY, laterWidth, kButtonHeight);
}

void ZTUpgradeAccountVC::paintEvent(QPaintEvent *event)
{
    ZTViewController::paintEvent(event);
    QPainter painter(this);
    // A black fill at alpha 51 of 255 dims the whole parent; the card is a child widget and paints
    // above it.
    painter.fillRect(rect(), QColor(0, 0, 0, 51));
    // The card's border: 1 pt, 0xE7E7E7 light, white at half in dark.
    const bool dark = m_bgView && m_bgView->backgroundColor() != QColor(Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(dark ? ZTColor::white(0.5) : ZTColorWithHex(0xE7E7E7), 1));
    painter.setBrush(Qt::NoBrush);
    if (m_bgView)
        painter.drawRoundedRect(QRectF(m_bgView->geometry()).adjusted(-0.5, -0.5, 0.5, 0.5), 5, 5);
}

void ZTUpgradeAccountVC::mousePressEvent(QMouseEvent *event)
{
    // The dimmed window under the form takes no clicks.
    event->accept();
}

void ZTUpgradeAccountVC::updateUpgradeButton()
{
    // Only the code length is checked here; an empty account is refused in upgrade().
    m_upgradeButton->setEnabled(m_form->code().size() == ZTVerifyCodeForm::kCodeLength);
}

void ZTUpgradeAccountVC::upgrade()
{
    const QString account = m_form->account();
    const QString code = m_form->code();
    if (account.isEmpty() || code.size() != ZTVerifyCodeForm::kCodeLength)
        return;
    QPointer<ZTAlertView> overlay = ZTAlertView::animateAtView(this);
    // Disabled while the check is out; updateUpgradeButton in the callback restores it from the
    // code length.
    m_upgradeButton->setEnabled(false);
    QPointer<ZTUpgradeAccountVC> self(this);
    ZTUserModel::verifyVerificationCode(code, account, [self, overlay, account](int result) {
        // The overlay is dismissed whether or not the page still exists.
        if (overlay)
            overlay->dismiss();
        if (!self)
            return;
        self->updateUpgradeButton();
        if (result != 0) {
            self->actionFailedWithCode(result);
            return;
        }
        // The address the code was checked for: the field may have been
        // changed while the check was out.
        self->completeCloudAccountInformation(account);
    });
}

void ZTUpgradeAccountVC::completeCloudAccountInformation(const QString &verifiedAccount)
{
    const ZTUserModelPtr user = ZTDAO::DAO().user();
    // With no stored user nothing is pushed; the card stays, with its button re-enabled by the
    // callback.
    if (!user)
        return;
    // The verified address goes with the next form only: the session's user
    // takes it when the cloud account is complete, so an address verified
    // earlier on this card, or one left by "later", never reaches it.
    QPointer<ZTUpgradeAccountVC> self(this);
    // The user info form is pushed onto the card's background, so it covers only the card; its
    // completion is guarded by QPointer.
    ZTAccountPushView::push(ZTUserInfoViewController::createWithUser(
                                user,
                                [self](const ZTUserModelPtr &) {
                                    if (self)
                                        self->upgradeAccountSucceeded();
                                },
                                verifiedAccount),
                            m_bgView);
}

void ZTUpgradeAccountVC::upgradeAccountSucceeded()
{
    // The servers of the former local account reach the cloud account.
    if (const auto &synchronize = ZTDeviceRecordLinks::shared().cloudSynchronize)
        synchronize();
    closeViewContronller();
}

void ZTUpgradeAccountVC::later()
{
    closeViewContronller();
}

void ZTUpgradeAccountVC::closeViewContronller()
{
    // Both later and a successful upgrade lead here, and the guard lets only the first call act.
    if (m_closed)
        return;
    m_closed = true;
    m_form->closeTimer();
    if (m_followed)
        m_followed->removeEventFilter(this);
    hide();
    // Unparenting detaches the overlay from the window at once. deleteLater waits for the event
    // loop, so the click or callback that led here finishes first.
    setParent(nullptr);
    deleteLater();
}

void ZTUpgradeAccountVC::actionFailedWithCode(int code)
{
    // The numeric code is widened to quint64 for errorString, and the text is shown as an alert on
    // the window.
    ZTAskAlert::presentToWindowWithTitle(window(), ZTUserModel::errorString(quint64(code)));
}
