/*
 * Runs the fax viewer screen: a 60-high toolbar of action buttons with a close button at its right
 * end, a 40-high information bar, and the page area below them. layoutViews places all of these by
 * hand on every resize. The fax itself, its pages, their loading, and the print, export and
 * deletion work all live in m_shown and its actions object. This controller forwards toolbar
 * clicks to them and refreshes the bars when m_shown reports a status, contacts, failure or pages
 * change. The update methods return early until initSubviews has built the views, and the type set
 * through setType decides which buttons show and whether printing marks an inbox fax as printed.
 */
#include "FaxViewer/MVFaxViewerController.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/Button/MVToolbarButton.h"
#include "Base/Navigation/MVProgressHUD.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "FaxViewer/MVFaxViewerIcons.h"
#include "FaxViewer/ZTFaxPrinting.h"
#include "FaxViewer/ZTImageViewer.h"

#include <QLabel>
#include <QPointer>

namespace {
// Tool tip key and icon name for one toolbar button. kButtons is indexed by ToolbarTag, so its
// entries must stay in the order of that enum.
struct ButtonInfo
{
    const char *tip;
    const char *image;
};
// Tool tips are keys, except the window button's fixed text.
const ButtonInfo kButtons[MVFaxViewerController::ButtonCount] = {
    {"action_zoom_in", "viewer_zoom_in_small"},
    {"action_zoom_out", "viewer_zoom_out_small"},
    {"action_rotate", "viewer_anticlockwise_rotate"},
    {"action_reply", "viewer_reply"},
    {"action_forwarding", "viewer_forwarding"},
    {"action_collect", "viewer_no_favorite"},
    {"action_print", "viewer_print"},
    {"action_save_as", "viewer_save_as"},
    {"action_delete", "viewer_delete"},
    {"action_open_in_window", "viewer_windowed"},
};
// The same size is asked of MVFaxViewerIcons and passed to setImage, so the cached icon is the one
// drawn.
const QSize kIconSize(22, 22);
// Icon and a 6-point margin on every side.
const QSize kFaxViewerControllerButtonSize(34, 34);
} // namespace

MVFaxViewerController::MVFaxViewerController(QWidget *parent) : MVBaseViewController(parent) {}

void MVFaxViewerController::initSubviews()
{
    // The toolbar is 60 high. layoutViews and updateToolbarButtons centre the buttons in that
    // height, so those numbers must change together.
    initToolbarAndConstraintsWithParentView(this, 60);
    m_buttonsContainer = new QWidget(toolbar());
    // Makes one button per ToolbarTag, each hidden at first; updateToolbarButtons decides which
    // ones show and where. Each lambda captures tag by value, which is also the button's index in
    // m_buttons.
    for (int tag = 0; tag < ButtonCount; ++tag) {
        auto *button = new MVToolbarButton(m_buttonsContainer);
        button->setPadding(6);
        button->setFixedSize(kFaxViewerControllerButtonSize);
        button->hide();
        connect(button, &QAbstractButton::clicked, this, [this, tag] { toolbarButtonClick(tag); });
        m_buttons.append(button);
    }
    // Parented to the toolbar, not to the buttons container, so the container's width cap of 460
    // never clips it at the right edge.
    m_closeButton = new MVToolbarButton(toolbar());
    m_closeButton->setPadding(6);
    m_closeButton->setFixedSize(kFaxViewerControllerButtonSize);
    connect(m_closeButton, &QAbstractButton::clicked, this, [this] { emit didClickCloseButton(); });

    m_infoContainer = new QWidget(this);
    m_infoContainer->setAutoFillBackground(true);
    m_leftLabel = new QLabel(m_infoContainer);
    m_sendToIcon = new QLabel(m_infoContainer);
    m_rightLabel = new QLabel(m_infoContainer);
    m_dateTimeLabel = new QLabel(m_infoContainer);
    // m_sendToIcon is left out because it only ever shows a pixmap.
    for (QLabel *label : {m_leftLabel, m_rightLabel, m_dateTimeLabel})
        label->setTextFormat(Qt::PlainText); // server texts are never markup
    QFont small = m_dateTimeLabel->font();
    small.setPixelSize(12);
    m_dateTimeLabel->setFont(small);

    m_viewerContainer = new QWidget(this);
    m_viewerContainer->setAutoFillBackground(true);

    // The status view shows download progress or an error. setPageArea gives m_shown both the
    // container the viewer goes in and this status view.
    m_status = KKMake<ZTFaxDownloadStatusView>(this);
    m_shown->setPageArea(m_viewerContainer, m_status);
    // Places the initial button row for the type m_shown was made with, before any fax arrives.
    updateToolbarButtons();
}

void MVFaxViewerController::initConstraints()
{
    layoutViews();
}

void MVFaxViewerController::resizeEvent(QResizeEvent *event)
{
    MVBaseViewController::resizeEvent(event);
    layoutViews();
}

void MVFaxViewerController::layoutViews()
{
    // m_infoContainer is made in initSubviews after the toolbar views. A resize before
    // initSubviews has run therefore finds it null, and there is nothing to place yet.
    if (!m_infoContainer)
        return;
    const int w = width(), h = height();
    m_buttonsContainer->setGeometry(0, 0, qMin(460, w), 60);
    // Sits 20 from the right edge and is centred in the 60-high toolbar; a 34-high button lands at
    // y = 13.
    m_closeButton->move(w - 20 - m_closeButton->width(), (60 - m_closeButton->height()) / 2);
    m_infoContainer->setGeometry(0, 60, w, 40);
    const QSize left = m_leftLabel->sizeHint(), icon = m_sendToIcon->sizeHint(), right = m_rightLabel->sizeHint(),
                date = m_dateTimeLabel->sizeHint();
    // The date is right-aligned 20 from the edge. The two contact labels share whatever space
    // remains to its left.
    const int dateX = w - 20 - date.width();
    m_dateTimeLabel->setGeometry(dateX, (40 - date.height()) / 2, date.width(), date.height());
    // Subtracts from dateX a 20 gap before the date, the 30 left margin, the icon, and 8 for the
    // 4-pixel gaps on either side of the icon. Example: w = 800, date 100 wide, icon 16: dateX =
    // 680, room = 680 - 20 - 30 - 16 - 8 = 606.
    const int room = qMax(0, dateX - 20 - 30 - icon.width() - 8);
    // The left label gets half the room, plus whatever the right label leaves unused of its half,
    // and never more than it needs. With room 606 and a right label 200 wide: 303 + 103 = 406.
    // With a right label 400 wide: 303.
    const int leftWidth = qMin(left.width(), room / 2 + qMax(0, room / 2 - right.width()));
    m_leftLabel->setGeometry(30, (40 - left.height()) / 2, leftWidth, left.height());
    m_sendToIcon->setGeometry(30 + leftWidth + 4, (40 - icon.height()) / 2, icon.width(), icon.height());
    const int rightX = m_sendToIcon->geometry().right() + 5;
    // The right label follows the icon and is cut off 20 before the date, never to a negative
    // width.
    m_rightLabel->setGeometry(rightX, (40 - right.height()) / 2, qMax(0, qMin(right.width(), dateX - 20 - rightX)),
                              right.height());
    // The page area starts below the toolbar and info bar (60 + 40) and takes all remaining
    // height.
    m_viewerContainer->setGeometry(0, 100, w, qMax(0, h - 100));
    // The image viewer can be absent, for example before a fax is shown.
    if (imageViewer())
        imageViewer()->setGeometry(m_viewerContainer->rect());
    // With room for what a failure says under the retry button.
    m_status->setGeometry((w - 200) / 2, (h - 100) / 2, 200, 130);
}

void MVFaxViewerController::initCallbacks()
{
    MVBaseViewController::initCallbacks();
    // A status change can flip the fax's favourite flag, so the star is redrawn.
    connect(m_shown, &ZTShownFax::statusChanged, this, [this] { updateFavoriteButton(); });
    // The information bar names the contacts of the numbers it shows.
    connect(m_shown, &ZTShownFax::contactsChanged, this, [this] { updateInfoBar(); });
    // fax() is null when there is no fax to download, so the message says "not available" instead
    // of "download failed".
    connect(m_shown, &ZTShownFax::failed, this, [this] {
        // The picture alone would not say what happened or what to do.
        m_status->showError(ZTLocalizedString(fax() ? QStringLiteral("tips_fax_download_failed")
                                                    : QStringLiteral("tips_fax_not_available")));
    });
    connect(m_shown, &ZTShownFax::pagesShown, this, [this](ZTImageViewer *viewer) {
        // Reports how many pages could not be shown, then passes pagesShown on.
        if (viewer->skippedPageCount() > 0)
            m_shown->actions()->showMessage(ZTLocalizedString("text_pages_skipped").arg(viewer->skippedPageCount()));
        emit pagesShown();
    });
}

void MVFaxViewerController::updateLocalizableStrings()
{
    // Runs again on each change of language, so every tool tip is looked up anew from its key.
    for (int tag = 0; tag < m_buttons.size(); ++tag)
        m_buttons[tag]->setToolTip(ZTLocalizedString(kButtons[tag].tip));
    m_closeButton->setToolTip(ZTLocalizedString("action_close"));
    // The info bar's texts are rebuilt and laid out again, because their widths can change.
    updateInfoBar();
}

void MVFaxViewerController::updateAppearance()
{
    MVBaseViewController::updateAppearance();
    // Sets the colours of the current appearance: one background for the controller and the info
    // bar, and a separate colour behind the pages.
    const bool light = KKIsLightAppearance();
    const QColor back = light ? QColor(0xF7F7F7) : QColor(0x111111);
    const QColor pages = light ? QColor(0xECEDF0) : QColor(0x222222);
    const QColor text = light ? QColor(0x1D1D1F) : QColor(0xE8E8E8);
    for (QWidget *w : {static_cast<QWidget *>(this), m_infoContainer}) {
        QPalette palette = w->palette();
        palette.setColor(QPalette::Window, back);
        palette.setColor(QPalette::WindowText, text);
        palette.setColor(QPalette::ButtonText, text);
        w->setPalette(palette);
        w->setAutoFillBackground(true);
    }
    QPalette palette = m_viewerContainer->palette();
    palette.setColor(QPalette::Window, pages);
    m_viewerContainer->setPalette(palette);
    // The date text is drawn at 80% opacity of the text colour.
    m_dateTimeLabel->setStyleSheet(light ? QStringLiteral("color: rgba(0,0,0,0.8)") : QStringLiteral("color: rgba(255,255,255,0.8)"));
    // Our line icons in the ink of the appearance.
    for (int tag = 0; tag < m_buttons.size(); ++tag)
        m_buttons[tag]->setImage(MVFaxViewerIcons::icon(QString::fromLatin1(kButtons[tag].image), kIconSize), kIconSize);
    m_closeButton->setImage(MVFaxViewerIcons::icon(QStringLiteral("viewer_close"), kIconSize), kIconSize);
    // The star and the send/receive icon are drawn in the appearance's ink, so they are redrawn
    // here too.
    updateFavoriteButton();
    updateInfoBar();
}

// --- Fax and type

void MVFaxViewerController::viewFax(const ZTFaxModelPtr &fax, int page, unsigned type)
{
    // The page and the type are set before setFax, because setFax starts loading the fax.
    m_shown->showPages(page);
    setType(type);
    setFax(fax);
}

void MVFaxViewerController::setType(unsigned type)
{
    // The source stored in m_shown is what type() reads back. It decides which toolbar buttons
    // show.
    m_shown->setSource(type);
    updateToolbarButtons();
}

void MVFaxViewerController::setWindowed(bool windowed)
{
    m_windowed = windowed;
    updateToolbarButtons();
}

void MVFaxViewerController::updateToolbarButtons()
{
    if (m_buttons.isEmpty())
        return;
    // A windowed viewer has no close button.
    m_closeButton->setVisible(!m_windowed);
    int x = 20;
    const unsigned type = this->type();
    for (int tag = 0; tag < m_buttons.size(); ++tag) {
        // The favourite button shows only for type 0, delete hides for types 1 and 3, and the
        // window button hides once the viewer is already windowed. Example: type 1, not windowed:
        // buttons sit at x = 20, 64, 108, 152, 196, 240, 284, 328 (34 wide plus a gap of 10),
        // skipping favourite and delete.
        const bool hidden = (tag == Favorite && type != 0) || (tag == Delete && (type == 1 || type == 3)) ||
                            (tag == Windowed && m_windowed);
        MVToolbarButton *button = m_buttons[tag];
        button->setVisible(!hidden);
        if (hidden)
            continue;
        // Visible buttons are packed left to right and centred in the 60-high toolbar.
        button->move(x, (60 - button->height()) / 2);
        x += button->width() + 10;
    }
}

void MVFaxViewerController::setFax(const ZTFaxModelPtr &fax)
{
    m_shown->setFax(fax);
    updateFavoriteButton();
    updateInfoBar();
    // Loading starts only after the star and the info bar reflect the new fax.
    m_shown->load();
}

void MVFaxViewerController::updateFavoriteButton()
{
    // Does nothing before initSubviews has made the buttons.
    if (m_buttons.isEmpty())
        return;
    // The filled star keeps its own colour; the outline follows the ink.
    const bool favourite = fax() && fax()->isFavorite();
    // false keeps the filled star in its own colours instead of tinting it with the ink.
    m_buttons[Favorite]->setImage(favourite ? MVFaxViewerIcons::icon(QStringLiteral("viewer_favorite"), kIconSize, false)
                                            : MVFaxViewerIcons::icon(QStringLiteral("viewer_no_favorite"), kIconSize),
                                  kIconSize);
}

void MVFaxViewerController::updateInfoBar()
{
    // Does nothing before initSubviews has made the labels.
    if (!m_leftLabel)
        return;
    const ZTFaxModelPtr fax = this->fax();
    if (!fax) {
        m_leftLabel->clear();
        m_rightLabel->clear();
        m_dateTimeLabel->clear();
        m_sendToIcon->clear();
        m_sendToIcon->setPixmap(QPixmap());
    } else {
        // For an inbox fax the left label shows the receiver; otherwise it shows the sender. The
        // icon between the labels changes with it.
        const bool received = fax->type() == ZTFaxModel::TypeInbox;
        m_leftLabel->setText(received ? fax->receiver() : fax->sender());
        m_sendToIcon->setPixmap(
            MVFaxViewerIcons::icon(received ? QStringLiteral("fax_receive_from") : QStringLiteral("fax_send_to"), QSize(16, 16))
                .pixmap(QSize(16, 16), devicePixelRatioF()));
        m_rightLabel->setText(fax->getTargetContactsTitle());
        m_dateTimeLabel->setText(fax->getDateTimeString());
    }
    // The new texts have new widths, so the labels are laid out again.
    layoutViews();
}

void MVFaxViewerController::free()
{
    // Releases the fax in m_shown, then redraws the bars and the star from whatever it holds now.
    m_shown->free();
    updateInfoBar();
    updateFavoriteButton();
    m_shown->showError();
}

// --- Print and save

void MVFaxViewerController::print()
{
    // The printer chosen in the print sheet goes to printToPrinter together with the done
    // callback.
    ZTFaxPrinting::askForPrinter(this, [this](QPrinter *printer, std::function<void(bool ok)> done) {
        printToPrinter(printer, std::move(done));
    });
}

void MVFaxViewerController::printToPrinter(QPrinter *printer, std::function<void(bool ok)> done)
{
    const ZTFaxModelPtr fax = this->fax();
    // Printing marks the fax as printed only for type 0 and only for an inbox fax.
    const bool marksPrinted = type() == 0 && fax && fax->type() == ZTFaxModel::TypeInbox;
    m_shown->actions()->printToPrinter(fax, imageViewer(), printer, marksPrinted, std::move(done));
}

void MVFaxViewerController::saveAs()
{
    // The actions go with this viewer, and so does their question.
    m_shown->actions()->askExportPath(fax(), imageViewer(), [this](const QString &path) { saveAsFaxAtPath(path); });
}

void MVFaxViewerController::saveAsFaxAtPath(const QString &path, std::function<void(bool ok)> done)
{
    // Export finishes later; self turns null if this controller is gone by then.
    QPointer<MVFaxViewerController> self(this);
    MVProgressHUD::showHUDAddedTo(this);
    // Hides the progress HUD, then shows either a success HUD or a failure message. done is called
    // even after the controller is gone. exportPDF returns false when there is nothing to export;
    // result is then called at once, so the HUD still goes away.
    auto result = [self, done](bool success) {
        if (self) {
            MVProgressHUD::hideHUDForView(self, false);
            if (success)
                MVProgressHUD::showSuccessHUDAddedTo(self);
            else
                self->m_shown->actions()->showMessageKey(QStringLiteral("text_status_failed"));
        }
        if (done)
            done(success);
    };
    // A transmission report is its picture, not the file.
    if (!m_shown->actions()->exportPDF(imageViewer(), path, type() == ZTShownFax::AsTransmissionReport, result))
        result(false);
}

void MVFaxViewerController::askDeleteFax()
{
    QPointer<MVFaxViewerController> self(this);
    // For types other than 1 and 2, deletion is passed to the lists. Otherwise it is confirmed
    // here and then runs under a progress HUD.
    m_shown->actions()->askDelete(fax(), type() != 1 && type() != 2, [self](const ZTFaxModelPtr &fax) {
        if (!self)
            return;
        MVProgressHUD::showHUDAddedTo(self);
        self->m_shown->actions()->deleteFromHistory(fax, [self] {
            if (self)
                MVProgressHUD::hideHUDForView(self, false);
        });
    });
}

// --- Toolbar actions

void MVFaxViewerController::toolbarButtonClick(int tag)
{
    switch (tag) {
    case ZoomIn:
        m_shown->zoomIn();
        break;
    case ZoomOut:
        m_shown->zoomOut();
        break;
    case Rotate:
        m_shown->rotateLeft();
        break;
    case Reply:
    case Forward:
        // Reply and forward hand the fax on and then close the viewer.
        if (tag == Reply)
            ZTFaxActions::reply(fax());
        else
            ZTFaxActions::forward(fax());
        emit didClickCloseButton();
        break;
    case Favorite:
        // Toggles the favourite flag, then redraws the star at once.
        m_shown->toggleFavorite();
        updateFavoriteButton();
        break;
    case Print:
        print();
        break;
    case SaveAs:
        saveAs();
        break;
    case Delete:
        askDeleteFax();
        break;
    case Windowed:
        emit didClickWindowedButton();
        break;
    }
}
