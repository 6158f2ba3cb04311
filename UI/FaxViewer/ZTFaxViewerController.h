#pragma once

#include "Base/Controller/ZTViewController.h"
#include "FaxViewer/ZTFaxActions.h"
#include "FaxViewer/ZTFaxDownloadStatusView.h"
#include "FaxViewer/ZTShownFax.h"
#include "Model/Fax/ZTFaxModel.h"

#include <functional>

class QLabel;
class QPrinter;
class QProgressBar;
class QPushButton;
class ZTButton;
class ZTImageViewer;
class ZTLabel;
class ZTProfilePicBtn;
class ZTProgressAlertView;
class ZTSegmentedControl;
class ZTView;

// One fax in the older screens: segment groups for reply and forward, zoom,
// rotation, print / save / delete, favourite and the window button; a header
// with the contact's picture, the direction line, the remarks and the date;
// and the pages. A fax whose file is not here is downloaded first (progress,
// then an error button that retries); fewer than six pages are decoded at
// once, more are decoded by the page viewer as they are shown. Style 3 shows
// the transmission report of the first page instead of the pages.
class ZTFaxViewerController : public ZTViewController
{
    Q_OBJECT
public:
    // Where the fax comes from, which decides what may be done with it.
    enum Style : unsigned {
        StyleFaxList = ZTShownFax::FromFaxList,
        StyleSendQueue = ZTShownFax::FromSendQueue,
        StyleHistory = ZTShownFax::FromHistory,
        StyleTransmissionReport = ZTShownFax::AsTransmissionReport
    };
    static constexpr int kDynamicPageCount = ZTFaxActions::kDynamicPageCount;
    static constexpr int kToolbarHeight = 50;
    static constexpr int kHeaderHeight = 64;
    // Segments of the more group.
    enum MoreSegment { Print = 0, SaveAs = 1, Delete = 2 };

    explicit ZTFaxViewerController(QWidget *parent = nullptr);

    // Shows the image viewer, hides the status area, then takes the first
    // page, the style and the fax, in that order.
    void viewFax(const ZTFaxModelPtr &fax, int page, unsigned style);
    ZTFaxModelPtr fax() const { return m_shown->fax(); }
    void setFax(const ZTFaxModelPtr &fax);
    unsigned style() const { return m_shown->source(); }
    // Delete is allowed for the fax lists and the history, favourite for all
    // but the transmission report.
    void setStyle(unsigned style);
    int viewPage() const { return m_shown->page(); }
    // Lets the fax and every running download, decode and export go; hosts
    // call it before they drop the viewer.
    void free();

    void setCloseButtonHidden(bool hidden);
    void setWindowButtonHidden(bool hidden);

    // --- Actions (the segment groups call these)
    void zoomIn() { m_shown->zoomIn(); }
    void zoomOut() { m_shown->zoomOut(); }
    void reply();
    void forwarding();
    void remarks();
    void cancelSending();
    void retry();
    void favoriteButtonClicked();
    void windowButtonClicked();
    void closeButtonClicked();
    // Prints through the print sheet; printToPrinter skips the sheet. The
    // pages go through an owner-only temporary PDF removed when the job ends.
    void print();
    void printToPrinter(QPrinter *printer, std::function<void(bool ok)> done = {});
    void saveAs();
    void saveAsFaxAtPath(const QString &path, std::function<void(bool ok)> done = {});
    void askDeleteFax();
    void deleteFromHistory();

    // Neither pages nor status (no fax shown).
    void hideStatusView();

    // --- Parts
    ZTSegmentedControl *sendButtons() const { return m_sendButtons; }
    ZTSegmentedControl *zoomButtons() const { return m_zoomButtons; }
    ZTSegmentedControl *rotationButtons() const { return m_rotationButtons; }
    ZTSegmentedControl *moreButtons() const { return m_moreButtons; }
    ZTSegmentedControl *favoriteButton() const { return m_favoriteButton; }
    ZTSegmentedControl *windowButton() const { return m_windowButton; }
    ZTButton *closeButton() const { return m_closeButton; }
    ZTProfilePicBtn *profilePicBtn() const { return m_profilePicBtn; }
    // The direction line: own side, an arrow icon, the other side.
    QWidget *contactsLabel() const { return m_contactsLabel; }
    QLabel *ownSideLabel() const { return m_ownSideLabel; }
    QLabel *directionIcon() const { return m_directionIcon; }
    QLabel *otherSideLabel() const { return m_otherSideLabel; }
    ZTLabel *remarkLabel() const { return m_remarkLabel; }
    ZTButton *remarkButton() const { return m_remarkButton; }
    ZTLabel *dateTimeLabel() const { return m_dateTimeLabel; }
    ZTImageViewer *imageViewer() const { return m_shown->imageViewer(); }
    // The download's progress, or its retry button.
    QWidget *statusView() const { return m_statusView; }
    QProgressBar *progressView() const { return m_statusView->progressBar(); }
    QLabel *progressLabel() const { return m_statusView->progressLabel(); }
    QPushButton *errorButton() const { return m_statusView->errorButton(); }
    ZTProgressAlertView *progressAlert() const { return m_shown->actions()->progressAlert(); }
    bool isDynamicLoading() const { return m_shown->actions()->isDynamicLoading(); }
    QByteArray fileData() const { return m_shown->actions()->fileData(); }
    QString exportFileName() const { return ZTFaxActions::exportFileName(fax()); }

signals:
    // Asked of the host; a viewer in a window of its own has nobody listening.
    void shouldClose(ZTFaxViewerController *viewer);
    void shouldWindow(ZTFaxViewerController *viewer);
    // The pages (or the report) are in the image viewer.
    void pagesShown();

protected:
    void setUpUI() override;
    void setUpObserveNotifications() override;
    void setUpLocalizableStrings() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setUpAppearance(bool light);
    void setUpLabels();
    void setupFaxStatus();
    void setupDirection();
    void segmentedControlValueChanged(ZTSegmentedControl *sender);
    void updateSegmentImages();
    void layoutViews();

    bool m_light = true;
    // The fax, its pages and their loading; the print, export and deletion.
    ZTShownFax *m_shown = new ZTShownFax(this, 100);

    ZTView *m_topToolbarView = nullptr;
    ZTSegmentedControl *m_sendButtons = nullptr;
    ZTSegmentedControl *m_zoomButtons = nullptr;
    ZTSegmentedControl *m_rotationButtons = nullptr;
    ZTSegmentedControl *m_moreButtons = nullptr;
    ZTSegmentedControl *m_favoriteButton = nullptr;
    ZTSegmentedControl *m_windowButton = nullptr;
    ZTButton *m_closeButton = nullptr;
    ZTView *m_middleView = nullptr;
    ZTView *m_separatorLine = nullptr;
    ZTProfilePicBtn *m_profilePicBtn = nullptr;
    QWidget *m_contactsLabel = nullptr;
    QLabel *m_ownSideLabel = nullptr;
    QLabel *m_directionIcon = nullptr;
    QLabel *m_otherSideLabel = nullptr;
    ZTButton *m_remarkButton = nullptr;
    ZTLabel *m_remarkLabel = nullptr;
    ZTLabel *m_dateTimeLabel = nullptr;
    ZTView *m_bottomView = nullptr;
    ZTFaxDownloadStatusView *m_statusView = nullptr;
};
