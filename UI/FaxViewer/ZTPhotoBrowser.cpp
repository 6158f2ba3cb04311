/*
 * Runs a window that shows a list of pictures in a page viewer under a 40-pixel toolbar. The
 * toolbar carries a momentary two-segment zoom control, two turn buttons and a pin button. The
 * images are kept in m_images and reach the viewer only once the window is built, either from
 * didBuild or later from setImages. Icons are tinted for the current appearance and re-tinted
 * whenever updateAppearance runs. A close request is refused and the close is replayed from the
 * event queue, which closes the controller and posts kZTPhotoBrowserCloseNotification.
 */
#include "FaxViewer/ZTPhotoBrowser.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/Button/ZTSCSubButton.h"
#include "Base/Button/ZTSegmentedControl.h"
#include "Base/ZTColorFunctions.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "FaxViewer/ZTImageViewer.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Imaging/ZTImage.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPixmap>
#include <QToolButton>

namespace {

// The separator takes the next pixel, so the viewer starts at y 41.
constexpr int kToolbarHeight = 40;
// The order of this list is the segment order: 0 zooms in and 1 zooms out. Both
// zoomControlValueChanged and the loop in updateAppearance rely on it.
const QStringList kZoomImages{QStringLiteral("viewer_zoom_in_small"), QStringLiteral("viewer_zoom_out_small")};

// The ink is a dark grey on light appearance and a light grey on dark. When no named image exists,
// the icon falls back to the untinted SVG resource of the same name.
QIcon tintedIcon(const QString &name)
{
    const QColor ink = KKIsLightAppearance() ? QColor(0x55, 0x55, 0x58) : QColor(0xD0, 0xD0, 0xD4);
    const ZTImage image = ZTImage::imageNamed(name, ink);
    return image.isNull() ? QIcon(QStringLiteral(":/images/%1.svg").arg(name))
                          : QIcon(QPixmap::fromImage(image.image()));
}

// All toolbar buttons share this look. NoFocus means that clicking one does not take keyboard
// focus.
QToolButton *makeToolButton(QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setIconSize(QSize(18, 18));
    button->setFixedSize(28, 28);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

ZTPhotoBrowser::ZTPhotoBrowser(QWidget *parent)
    : ZTWindowController(parent)
{
}

ZTPhotoBrowser *ZTPhotoBrowser::showWithImages(const QList<QImage> &images)
{
    // An empty list creates no window at all, and the caller gets nullptr.
    if (images.isEmpty())
        return nullptr;
    auto *browser = KKMake<ZTPhotoBrowser>();
    // The images are set before the window is shown. If the window is not built yet, setImages
    // only stores them and didBuild passes them on.
    browser->setImages(images);
    browser->showWindow();
    return browser;
}

void ZTPhotoBrowser::initSubviews()
{
    ZTWindowController::initSubviews();
    m_toolbar = new QWidget(view());
    m_toolbar->setAutoFillBackground(true);
    m_separator = new QWidget(view());
    m_separator->setAutoFillBackground(true);
    m_zoomControl = KKMake<ZTSegmentedControl>(m_toolbar);
    // The same tinted icon is given for both states of each segment. The Momentary style reports a
    // click without keeping the segment selected.
    m_zoomControl->setImages({tintedIcon(kZoomImages.at(0)), tintedIcon(kZoomImages.at(1))},
                             {tintedIcon(kZoomImages.at(0)), tintedIcon(kZoomImages.at(1))},
                             ZTSegmentedControl::Momentary, QColor::fromRgb(ZTColor::kAccent));
    m_zoomControl->setFixedSize(72, 26);
    m_rotateLeftButton = makeToolButton(m_toolbar);
    m_rotateRightButton = makeToolButton(m_toolbar);
    m_pegButton = makeToolButton(m_toolbar);
    m_imageViewer = KKMake<ZTImageViewer>(view());
}

void ZTPhotoBrowser::initConstraints()
{
    ZTWindowController::initConstraints();
    // The layout belongs to the toolbar. The stretch pushes the pin button to the right end.
    auto *row = new QHBoxLayout(m_toolbar);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(6);
    row->addWidget(m_zoomControl, 0, Qt::AlignVCenter);
    row->addSpacing(10);
    row->addWidget(m_rotateLeftButton, 0, Qt::AlignVCenter);
    row->addWidget(m_rotateRightButton, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(m_pegButton, 0, Qt::AlignVCenter);
}

void ZTPhotoBrowser::initCallbacks()
{
    ZTWindowController::initCallbacks();
    // The control reports the clicked segment through selectedSegment, which is mapped to zoom in
    // or zoom out.
    connect(m_zoomControl, &ZTSegmentedControl::actionTriggered, this,
            [this](ZTSegmentedControl *control) { zoomControlValueChanged(control->selectedSegment()); });
    connect(m_rotateLeftButton, &QToolButton::clicked, this, [this] { rotateImageLeft(); });
    connect(m_rotateRightButton, &QToolButton::clicked, this, [this] { rotateImageRight(); });
    connect(m_pegButton, &QToolButton::clicked, this, [this] { changeWindowLevel(); });
}

void ZTPhotoBrowser::didBuild()
{
    ZTWindowController::didBuild();
    // A fixed name: the window is a developer's and support's tool.
    setWindowTitle(QStringLiteral("Photo Browser"));
    setWindowContentSize(kContentSize, true, false, true);
    // This hands over the images that were stored by setImages before the window was built.
    if (!m_images.isEmpty())
        m_imageViewer->setImages(m_images);
}

void ZTPhotoBrowser::updateLocalizableStrings()
{
    // itemAtIndex may give nothing, so each tooltip is set only when its segment item exists.
    if (auto *zoomIn = m_zoomControl->itemAtIndex(0))
        zoomIn->setToolTip(ZTLocalizedString(QStringLiteral("action_zoom_in")));
    if (auto *zoomOut = m_zoomControl->itemAtIndex(1))
        zoomOut->setToolTip(ZTLocalizedString(QStringLiteral("action_zoom_out")));
    m_rotateLeftButton->setToolTip(ZTLocalizedString(QStringLiteral("action_rotate_left")));
    m_rotateRightButton->setToolTip(ZTLocalizedString(QStringLiteral("action_rotate_right")));
    m_pegButton->setToolTip(ZTLocalizedString(QStringLiteral("action_keep_on_top")));
}

void ZTPhotoBrowser::updateAppearance()
{
    const bool light = KKIsLightAppearance();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(light ? 0xF2F2F2 : 0x1E1E1E));
    setPalette(palette);
    setAutoFillBackground(true);
    QPalette bar = m_toolbar->palette();
    bar.setColor(QPalette::Window, QColor::fromRgb(light ? 0xFAFAFA : 0x2A2A2A));
    m_toolbar->setPalette(bar);
    QPalette line = m_separator->palette();
    line.setColor(QPalette::Window, light ? QColor(0, 0, 0, 30) : QColor(255, 255, 255, 24));
    m_separator->setPalette(line);
    // Both icon states of segment i are re-tinted, because the ink colour depends on the
    // appearance.
    for (int i = 0; i < kZoomImages.size(); ++i)
        m_zoomControl->setImage(tintedIcon(kZoomImages.at(i)), tintedIcon(kZoomImages.at(i)), i);
    if (light)
        m_zoomControl->setUpLightModeStyleWithTintColor(QColor::fromRgb(ZTColor::kAccent));
    else
        m_zoomControl->setUpDarkModeStyle();
    m_rotateLeftButton->setIcon(tintedIcon(QStringLiteral("viewer_anticlockwise_rotate")));
    m_rotateRightButton->setIcon(tintedIcon(QStringLiteral("viewer_clockwise_rotate")));
    // The pin icon is re-tinted along with the others, in its current pegged or unpegged form.
    updatePegButton();
}

void ZTPhotoBrowser::layoutPages()
{
    ZTWindowController::layoutPages();
    // There is nothing to place until the toolbar and the content view exist.
    if (!m_toolbar || !view())
        return;
    const QRect area = view()->rect();
    m_toolbar->setGeometry(0, 0, area.width(), kToolbarHeight);
    m_separator->setGeometry(0, kToolbarHeight, area.width(), 1);
    // The viewer's height is clamped at 0 when the content area is shorter than 41 pixels.
    m_imageViewer->setGeometry(0, kToolbarHeight + 1, area.width(), std::max(0, area.height() - kToolbarHeight - 1));
}

void ZTPhotoBrowser::setImages(const QList<QImage> &images)
{
    m_images = images;
    // Before the window is built, the list is only stored; didBuild gives it to the viewer.
    if (m_imageViewer && isBuilt())
        m_imageViewer->setImages(m_images);
}

// --- Actions

void ZTPhotoBrowser::zoomIn()
{
    m_imageViewer->zoomIn();
}

void ZTPhotoBrowser::zoomOut()
{
    m_imageViewer->zoomOut();
}

void ZTPhotoBrowser::zoomControlValueChanged(int segment)
{
    // Any other segment value is ignored.
    if (segment == 0)
        zoomIn();
    else if (segment == 1)
        zoomOut();
}

void ZTPhotoBrowser::rotateImageLeft()
{
    m_imageViewer->rotateImageLeft();
}

void ZTPhotoBrowser::rotateImageRight()
{
    m_imageViewer->rotateImageRight();
}

QString ZTPhotoBrowser::pegImageName() const
{
    return m_isPegged ? QStringLiteral("PeggedGray") : QStringLiteral("PegGray");
}

void ZTPhotoBrowser::updatePegButton()
{
    if (m_pegButton)
        m_pegButton->setIcon(tintedIcon(pegImageName()));
}

void ZTPhotoBrowser::changeWindowLevel()
{
    m_isPegged = !m_isPegged;
    updatePegButton();
    // Visibility is read before the flag changes, because setting the flag hides the window.
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, m_isPegged);
    // Changing a window's flags hides it.
    if (shown)
        show();
}

// Returning false refuses this request. The queued call then closes the window on a later pass of
// the event loop.
bool ZTPhotoBrowser::windowShouldClose()
{
    // The window closes itself right after this close request is refused
    // (a close cannot start inside another).
    QMetaObject::invokeMethod(this, [this] { closeBrowser(); }, Qt::QueuedConnection);
    return false;
}

void ZTPhotoBrowser::closeBrowser()
{
    // The guard makes repeated calls close the window and post the notification only once.
    if (isClosing())
        return;
    closeController();
    // The browser is sent as a QObject *, so observers can match it against the browser they hold.
    ZTObject::postNotificationName(kZTPhotoBrowserCloseNotification, QVariant::fromValue<QObject *>(this));
}
