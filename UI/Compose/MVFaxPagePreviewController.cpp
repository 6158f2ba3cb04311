/*
 * Shows the fax pages in an image viewer under a toolbar of fixed height that holds a back button,
 * three tool buttons and a recipient choice, all placed by hand. initSubviews builds the widgets,
 * updateLocalizableStrings and updateAppearance fill in texts, colours and icons, and resizeEvent
 * and the token update run the toolbar layout again. The token list and the combo box items are
 * kept in the same order, so the combo index picks the token that selectedToken, selectedRecipient
 * and the delegate receive.
 */
#include "Compose/MVFaxPagePreviewController.h"

#include "Base/Button/MVToolbarButton.h"
#include "Base/ZTColorFunctions.h"
#include "Compose/MVComposeIcons.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "FaxViewer/ZTImageViewer.h"
#include "Model/Recipient/ZTRecipientModel.h"
#include "Navigation/KKNavigationController.h"

#include <QComboBox>
#include <QLabel>

namespace {

// This list and the tooltips below are in the same order, and the position is the tag sent to
// toolbarButtonClick (0 zoom in, 1 zoom out, 2 rotate left); each name is both a button's object
// name and its icon name.
const QStringList kToolbarImages{QStringLiteral("viewer_zoom_in_small"), QStringLiteral("viewer_zoom_out_small"),
                                 QStringLiteral("viewer_anticlockwise_rotate")};
const QStringList kToolTips{QStringLiteral("Scale document up"), QStringLiteral("Scale document down"),
                            QStringLiteral("Rotate Left")};
constexpr int kButtonSize = 28;

} // namespace

MVFaxPagePreviewController::MVFaxPagePreviewController(QWidget *parent) : MVBaseViewController(parent)
{
    setObjectName(QStringLiteral("MVFaxPagePreviewController"));
}

void MVFaxPagePreviewController::initSubviews()
{
    MVBaseViewController::initSubviews();
    // The toolbar has to exist before the container is parented to toolbar() on the next line.
    initToolbarAndConstraintsWithParentView(this, kToolbarHeight);
    m_buttonsContainerView = new QWidget(toolbar());
    m_goBackButton = new MVToolbarButton(m_buttonsContainerView);
    m_goBackButton->setObjectName(QStringLiteral("goBackButton"));
    m_goBackButton->setFixedSize(kButtonSize, kButtonSize);
    connect(m_goBackButton, &QAbstractButton::clicked, this, &MVFaxPagePreviewController::goBackButtonClick);
    // The tag is captured by value, so each button reports its own index rather than the loop's
    // last value.
    for (int tag = 0; tag < kToolbarImages.size(); ++tag) {
        auto *button = new MVToolbarButton(m_buttonsContainerView);
        button->setObjectName(kToolbarImages[tag]);
        button->setFixedSize(kButtonSize, kButtonSize);
        button->setToolTip(kToolTips[tag]);
        connect(button, &QAbstractButton::clicked, this, [this, tag] { toolbarButtonClick(tag); });
        m_toolbarButtons.append(button);
    }
    m_recipientLabel = new QLabel(m_buttonsContainerView);
    QFont small = m_recipientLabel->font();
    small.setPixelSize(12);
    m_recipientLabel->setFont(small);
    m_recipientButton = new QComboBox(m_buttonsContainerView);
    m_recipientButton->setObjectName(QStringLiteral("recipientButton"));
    m_recipientButton->setFont(small);
    m_recipientButton->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // activated is emitted only for a choice the user makes, so the setCurrentIndex in
    // updateFaxCoverOptionalRecipientsWithTokens does not reach the delegate.
    connect(m_recipientButton, &QComboBox::activated, this, &MVFaxPagePreviewController::recipientButtonValueChanged);
    // Both stay hidden until two or more tokens arrive.
    m_recipientLabel->hide();
    m_recipientButton->hide();

    // The viewer gets its geometry in resizeEvent, below the toolbar.
    m_imageViewer = KKMake<ZTImageViewer>(this);
    m_imageViewer->setObjectName(QStringLiteral("previewImageViewer"));
}

void MVFaxPagePreviewController::updateLocalizableStrings()
{
    m_recipientLabel->setText(ZTLocalizedStringWithColon(QStringLiteral("text_recipients")));
    m_goBackButton->setToolTip(ZTLocalizedString(QStringLiteral("action_back")));
    // Layout runs again because the label is placed by its own width, which changes with the new
    // text.
    layoutToolbarContents();
}

void MVFaxPagePreviewController::updateAppearance()
{
    MVBaseViewController::updateAppearance();
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ZTColor::hexColorWithLight(0xF3F3F3, 0x191919));
    setPalette(palette);
    toolbar()->setAutoFillBackground(true);
    QPalette bar = toolbar()->palette();
    bar.setColor(QPalette::Window, ZTColor::hexColorWithLight(0xF7F7F7, 0x111111));
    toolbar()->setPalette(bar);
    m_goBackButton->setImage(MVComposeIcons::icon(QStringLiteral("BackButtonGray"), QSize(20, 20)), QSize(20, 20));
    for (int tag = 0; tag < m_toolbarButtons.size(); ++tag)
        m_toolbarButtons[tag]->setImage(MVComposeIcons::icon(kToolbarImages[tag], QSize(20, 20)), QSize(20, 20));
}

void MVFaxPagePreviewController::resizeEvent(QResizeEvent *event)
{
    MVBaseViewController::resizeEvent(event);
    // The viewer fills everything below the toolbar; the max keeps the height at zero instead of
    // negative when the view is shorter than 50.
    m_imageViewer->setGeometry(0, kToolbarHeight, width(), std::max(0, height() - kToolbarHeight));
    layoutToolbarContents();
}

void MVFaxPagePreviewController::layoutToolbarContents()
{
    const int left = 15;
    // The container starts 15 px from the left, so every position below is relative to that inset.
    m_buttonsContainerView->setGeometry(left, 0, std::max(0, width() - left), kToolbarHeight);
    // Centres the 28 px buttons in the 50 px bar: (50 - 28) / 2 = 11.
    const int y = (kToolbarHeight - kButtonSize) / 2;
    m_goBackButton->move(0, y);
    // The tool buttons begin 30 px after the back button and step by 38, giving x = 58, 96 and
    // 134.
    int x = kButtonSize + 30;
    for (MVToolbarButton *button : std::as_const(m_toolbarButtons)) {
        button->move(x, y);
        x += kButtonSize + 10;
    }
    m_recipientButton->adjustSize();
    const int containerWidth = m_buttonsContainerView->width();
    const QSize selector = m_recipientButton->sizeHint();
    // The combo box is right-aligned 20 px from the container's edge at its size hint: with a 600
    // px container and a 120 px hint it sits at x = 460.
    m_recipientButton->setGeometry(containerWidth - 20 - selector.width(), (kToolbarHeight - selector.height()) / 2,
                                   selector.width(), selector.height());
    m_recipientLabel->adjustSize();
    // The label ends 5 px to the left of the combo box, whatever its text width.
    m_recipientLabel->move(m_recipientButton->x() - 5 - m_recipientLabel->width(),
                           (kToolbarHeight - m_recipientLabel->height()) / 2);
}

void MVFaxPagePreviewController::updateFaxCoverOptionalRecipientsWithTokens(const QList<MVTokenModelPtr> &tokens)
{
    const bool shown = tokens.size() >= 2;
    m_recipientLabel->setVisible(shown);
    m_recipientButton->setVisible(shown);
    m_tokens = tokens;
    // Clearing first keeps the items aligned with m_tokens.
    m_recipientButton->clear();
    // One item per token in order, also for tokens that read alike: the index is the key.
    for (const MVTokenModelPtr &token : tokens)
        m_recipientButton->addItem(token ? MVTokenModel::stringWithToken(token) : QString());
    // The first token is selected without notifying the delegate.
    if (!tokens.isEmpty())
        m_recipientButton->setCurrentIndex(0);
    layoutToolbarContents();
}

void MVFaxPagePreviewController::scrollToImageIndex(int index)
{
    m_imageViewer->showImageAtIndex(index);
}

MVTokenModelPtr MVFaxPagePreviewController::selectedToken() const
{
    if (m_tokens.isEmpty())
        return nullptr;
    // currentIndex is -1 while nothing is selected; that case is read as the first entry.
    const int index = std::max(0, m_recipientButton->currentIndex());
    // value gives a null pointer for an index past the end.
    return m_tokens.value(index);
}

ZTRecipientModelPtr MVFaxPagePreviewController::selectedRecipient() const
{
    const MVTokenModelPtr token = selectedToken();
    if (!token)
        return nullptr;
    // A new recipient is built on each call, carrying only the token's number and name.
    auto recipient = std::make_shared<ZTRecipientModel>();
    recipient->setFax(token->number);
    recipient->setName(token->recipient);
    return recipient;
}

void MVFaxPagePreviewController::toolbarButtonClick(int tag)
{
    switch (tag) {
    case 0:
        m_imageViewer->zoomIn();
        break;
    case 1:
        m_imageViewer->zoomOut();
        break;
    case 2:
        m_imageViewer->rotateImageLeft();
        break;
    default:
        break;
    }
}

void MVFaxPagePreviewController::goBackButtonClick()
{
    // Without a navigation controller the click does nothing.
    if (KKNavigationController *navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void MVFaxPagePreviewController::recipientButtonValueChanged()
{
    if (m_delegate)
        m_delegate->faxPagePreviewControllerDidSelectRecipient(this, m_tokens.value(m_recipientButton->currentIndex()));
}
