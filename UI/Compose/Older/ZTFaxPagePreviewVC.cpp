/*
 * Builds the page preview: a toolbar strip on top (back, zoom out, zoom slider, zoom in, rotate
 * left, and an optional recipient label and pop-up) over a page viewer that fills the rest. The
 * toolbar actions forward to the viewer. The slider stores whole numbers that kSliderScale turns
 * into magnification, and setZoomSliderValue writes back with signals blocked, so the host can
 * make the slider follow the viewer without zooming again. layoutToolbar runs on each resize and
 * again whenever the label text or the chooser's visibility changes, since both move the centred
 * zoom group.
 */
#include "Compose/Older/ZTFaxPagePreviewVC.h"

#include "Base/Window/ZTWindowController.h"
#include "Base/ZTButton.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTLabel.h"
#include "Compose/MVComposeIcons.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "FaxViewer/ZTImageViewer.h"

#include <QComboBox>
#include <QSlider>
#include <cmath>

namespace {

// With the zoom bounds 0.25 and 3.0, the slider runs from 25 to 300, and a slider value of 150
// means 1.5×.
constexpr int kSliderScale = 100; // the slider counts hundredths of a magnification
constexpr int kFaxPagePreviewButtonSize = 28;

} // namespace

ZTFaxPagePreviewVC::ZTFaxPagePreviewVC(QWidget *parent) : ZTViewController(parent)
{
    setObjectName(QStringLiteral("ZTFaxPagePreviewVC"));
}

ZTButton *ZTFaxPagePreviewVC::makeToolbarButton(const QString &name)
{
    auto *button = new ZTButton(m_toolbar);
    button->setObjectName(name);
    button->setImagePosition(ZTButton::ImageOnly);
    button->setCornerRadius(4);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(kFaxPagePreviewButtonSize, kFaxPagePreviewButtonSize);
    return button;
}

void ZTFaxPagePreviewVC::setUpUI()
{
    setAutoFillBackground(true);
    m_topView = new QWidget(this);
    m_topView->setObjectName(QStringLiteral("topView"));
    m_topView->setAutoFillBackground(true);
    m_toolbar = new QWidget(m_topView);
    m_toolbar->setObjectName(QStringLiteral("toolbar"));
    m_separatorView = new QWidget(m_topView);
    m_separatorView->setAutoFillBackground(true);

    m_goBackButton = makeToolbarButton(QStringLiteral("goBackButton"));
    m_goBackButton->addTarget(this, [this](ZTButton *) { goBack(); });
    m_zoomOutButton = makeToolbarButton(QStringLiteral("zoomOutButton"));
    m_zoomOutButton->addTarget(this, [this](ZTButton *) { zoomOut(); });
    m_zoomInButton = makeToolbarButton(QStringLiteral("zoomInButton"));
    m_zoomInButton->addTarget(this, [this](ZTButton *) { zoomIn(); });
    m_rotationLeftButton = makeToolbarButton(QStringLiteral("rotationLeftButton"));
    m_rotationLeftButton->addTarget(this, [this](ZTButton *) { rotate(); });

    m_zoomSlider = new QSlider(Qt::Horizontal, m_toolbar);
    m_zoomSlider->setObjectName(QStringLiteral("zoomSlider"));
    // The range is taken from kMinZoom and kMaxZoom, and the start value of kSliderScale (100) is
    // a magnification of exactly 1.0.
    m_zoomSlider->setRange(int(kMinZoom * kSliderScale), int(kMaxZoom * kSliderScale));
    m_zoomSlider->setValue(kSliderScale);
    m_zoomSlider->setTracking(true); // continuous
    m_zoomSlider->setFocusPolicy(Qt::NoFocus);
    m_zoomSlider->setFixedWidth(120);
    // The user's moves zoom; the host setting it (blocked) follows the viewer.
    connect(m_zoomSlider, &QSlider::valueChanged, this, [this](int value) { zoom(double(value) / kSliderScale); });

    m_recipientTitleLabel = new ZTLabel(m_toolbar);
    m_recipientTitleLabel->setObjectName(QStringLiteral("recipientTitleLabel"));
    m_recipientButton = new QComboBox(m_toolbar);
    m_recipientButton->setObjectName(QStringLiteral("recipientButton"));
    m_recipientButton->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_recipientButton->setMinimumContentsLength(12);
    m_recipientButton->setMaximumWidth(260);
    // The label and pop-up stay hidden until the host turns the chooser on.
    setRecipientChooserVisible(false);

    m_bottomView = new QWidget(this);
    m_bottomView->setObjectName(QStringLiteral("bottomView"));
    m_viewer = KKMake<ZTImageViewer>(m_bottomView);
    m_viewer->setObjectName(QStringLiteral("viewer"));
}

double ZTFaxPagePreviewVC::zoomSliderValue() const
{
    // Turns the slider's integer back into magnification, so a slider value of 75 gives 0.75.
    return double(m_zoomSlider->value()) / kSliderScale;
}

void ZTFaxPagePreviewVC::setZoomSliderValue(double value)
{
    // Blocking valueChanged keeps the connected lambda from calling zoom. For example, a viewer
    // level of 1.234 is rounded to 123 and moves the slider without zooming the viewer again to
    // 1.23.
    const QSignalBlocker block(m_zoomSlider);
    m_zoomSlider->setValue(int(std::lround(value * kSliderScale)));
}

void ZTFaxPagePreviewVC::setRecipientChooserVisible(bool visible)
{
    // layoutToolbar reads this flag to decide where the room for the zoom group ends on the right.
    m_recipientChooserVisible = visible;
    m_recipientTitleLabel->setVisible(visible);
    m_recipientButton->setVisible(visible);
    layoutToolbar();
}

void ZTFaxPagePreviewVC::setUpLocalizableStrings()
{
    m_recipientTitleLabel->setText(ZTLocalizedStringWithColon(QStringLiteral("text_recipients")));
    // The label is resized to its new text before layoutToolbar places it against the pop-up's
    // left edge.
    m_recipientTitleLabel->adjustSize();
    m_goBackButton->setToolTip(ZTLocalizedString(QStringLiteral("action_back")));
    m_zoomOutButton->setToolTip(ZTLocalizedString(QStringLiteral("action_zoom_out")));
    m_zoomInButton->setToolTip(ZTLocalizedString(QStringLiteral("action_zoom_in")));
    m_rotationLeftButton->setToolTip(ZTLocalizedString(QStringLiteral("action_rotate_left")));
    layoutToolbar();
}

void ZTFaxPagePreviewVC::setUpAppearance(bool dark)
{
    QPalette page = palette();
    page.setColor(QPalette::Window, dark ? ZTColorWithHex(0x222222) : ZTColorWithHex(0xF0F0F0));
    setPalette(page);
    QPalette top = m_topView->palette();
    top.setColor(QPalette::Window, dark ? QColor(0, 0, 0, 77) : QColor(255, 255, 255, 153));
    m_topView->setPalette(top);
    QPalette line = m_separatorView->palette();
    line.setColor(QPalette::Window, dark ? QColor(255, 255, 255, 40) : QColor(0, 0, 0, 30));
    m_separatorView->setPalette(line);
    const QSize icon(20, 20);
    m_goBackButton->setImage(ZTIconNamed(dark ? QStringLiteral("BackButton") : QStringLiteral("BackButtonGray")),
                             ZTButtonStateNormal);
    m_zoomOutButton->setImage(MVComposeIcons::icon(QStringLiteral("viewer_zoom_out_small"), icon), ZTButtonStateNormal);
    m_zoomInButton->setImage(MVComposeIcons::icon(QStringLiteral("viewer_zoom_in_small"), icon), ZTButtonStateNormal);
    m_rotationLeftButton->setImage(MVComposeIcons::icon(QStringLiteral("viewer_anticlockwise_rotate"), icon),
                                   ZTButtonStateNormal);
    const QColor hover = dark ? QColor(255, 255, 255, 25) : QColor(0, 0, 0, 18);
    const QColor press = dark ? QColor(255, 255, 255, 45) : QColor(0, 0, 0, 36);
    for (ZTButton *button : {m_goBackButton, m_zoomOutButton, m_zoomInButton, m_rotationLeftButton}) {
        button->setBackgroundColor(Qt::transparent, ZTButtonStateNormal);
        button->setBackgroundColor(hover, ZTButtonStateHover);
        button->setBackgroundColor(press, ZTButtonStatePressed);
    }
    QPalette label = m_recipientTitleLabel->palette();
    label.setColor(QPalette::WindowText, dark ? QColor(230, 230, 230) : QColor(60, 60, 60));
    m_recipientTitleLabel->setPalette(label);
}

void ZTFaxPagePreviewVC::resizeEvent(QResizeEvent *event)
{
    ZTViewController::resizeEvent(event);
    // The strip is kToolbarHeight (44) tall. The toolbar is one pixel shorter, so the separator
    // line at y = 43 stays visible.
    m_topView->setGeometry(0, 0, width(), kToolbarHeight);
    m_toolbar->setGeometry(m_topView->rect().adjusted(0, 0, 0, -1));
    m_separatorView->setGeometry(0, kToolbarHeight - 1, width(), 1);
    // The viewer gets the height below the strip, clamped at 0 when the window is shorter than 44.
    m_bottomView->setGeometry(0, kToolbarHeight, width(), std::max(0, height() - kToolbarHeight));
    m_viewer->setGeometry(m_bottomView->rect());
    layoutToolbar();
}

void ZTFaxPagePreviewVC::layoutToolbar()
{
    // Returns early when setUpUI has not yet created the toolbar.
    if (!m_toolbar)
        return;
    const int h = m_toolbar->height();
    // Centres the 28-pixel buttons vertically: a 43-pixel toolbar gives y = 7.
    const int y = (h - kFaxPagePreviewButtonSize) / 2;
    m_goBackButton->move(12, y);
    // The recipient chooser at the right end.
    const QSize combo = m_recipientButton->sizeHint().boundedTo(QSize(260, 28));
    // The pop-up is right-aligned 12 pixels from the edge, 26 pixels tall, and at most 260 wide.
    // It is placed even while hidden.
    m_recipientButton->setGeometry(m_toolbar->width() - 12 - combo.width(), (h - 26) / 2, combo.width(), 26);
    m_recipientTitleLabel->adjustSize();
    // The label sits 6 pixels left of the pop-up and is vertically centred.
    m_recipientTitleLabel->move(m_recipientButton->x() - 6 - m_recipientTitleLabel->width(),
                                (h - m_recipientTitleLabel->height()) / 2);
    // Zoom and rotation centred in the room left between back and the chooser.
    const int left = m_goBackButton->x() + kFaxPagePreviewButtonSize + 20;
    // With the chooser hidden, the group may use the room up to 12 pixels from the right edge.
    const int right = m_recipientChooserVisible ? m_recipientTitleLabel->x() - 20 : m_toolbar->width() - 12;
    const int zoomWidth = kFaxPagePreviewButtonSize + 8 + m_zoomSlider->width() + 8 + kFaxPagePreviewButtonSize + 16
        + kFaxPagePreviewButtonSize;
    // zoomWidth is 28+8+120+8+28+16+28 = 236. With an 800-pixel toolbar and the chooser hidden,
    // left = 60 and right = 788, so x = 60 + (728−236)/2 = 306. When the room is narrower than the
    // group, max keeps x at left and the group runs past right.
    int x = std::max(left, left + (right - left - zoomWidth) / 2);
    m_zoomOutButton->move(x, y);
    x += kFaxPagePreviewButtonSize + 8;
    // The slider keeps its fixed 120-pixel width and is centred at a height of 22.
    m_zoomSlider->setGeometry(x, (h - 22) / 2, m_zoomSlider->width(), 22);
    x += m_zoomSlider->width() + 8;
    m_zoomInButton->move(x, y);
    x += kFaxPagePreviewButtonSize + 16;
    m_rotationLeftButton->move(x, y);
}

void ZTFaxPagePreviewVC::zoomOut()
{
    m_viewer->zoomOut();
}

void ZTFaxPagePreviewVC::zoomIn()
{
    m_viewer->zoomIn();
}

void ZTFaxPagePreviewVC::zoom(double value)
{
    m_viewer->zoom(value);
}

void ZTFaxPagePreviewVC::rotate()
{
    m_viewer->rotateImageLeft();
}

void ZTFaxPagePreviewVC::goBack()
{
    // Does nothing when no window controller is found for this view. Otherwise the preview pops
    // itself off with animation.
    if (ZTWindowController *window = ZTWinCtrl(this))
        window->popViewControllerAnimated(true);
}
