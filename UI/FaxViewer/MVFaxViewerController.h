#pragma once

#include "Base/Alert/ZTProgressAlertView.h"
#include "Base/Controller/MVBaseViewController.h"
#include "FaxViewer/ZTFaxActions.h"
#include "FaxViewer/ZTFaxDownloadStatusView.h"
#include "FaxViewer/ZTShownFax.h"
#include "Model/Fax/ZTFaxModel.h"

#include <QString>
#include <functional>

class QLabel;
class QPrinter;
class QProgressBar;
class QPushButton;
class MVToolbarButton;
class ZTImageViewer;

// One fax in the newer screens: a toolbar of actions, an information bar and
// the pages. A fax whose file is not here is downloaded first (progress, an
// error button that retries); five pages or fewer are decoded at once, more
// are shown in the page viewer's dynamic mode.
class MVFaxViewerController : public MVBaseViewController
{
    Q_OBJECT
public:
    enum ToolbarTag { ZoomIn, ZoomOut, Rotate, Reply, Forward, Favorite, Print, SaveAs, Delete, Windowed, ButtonCount };
    static constexpr int kDynamicPageCount = ZTFaxActions::kDynamicPageCount;

    explicit MVFaxViewerController(QWidget *parent = nullptr);

    void viewFax(const ZTFaxModelPtr &fax, int page, unsigned type);
    ZTFaxModelPtr fax() const { return m_shown->fax(); }
    void setFax(const ZTFaxModelPtr &fax);
    unsigned type() const { return m_shown->source(); }
    void setType(unsigned type);
    bool isWindowed() const { return m_windowed; }
    void setWindowed(bool windowed);
    int viewPage() const { return m_shown->page(); }
    void showImageAtIndex(int index) { m_shown->showPage(index); }
    void free();

    // Prints through the print sheet; printToPrinter skips the sheet. The
    // pages go through an owner-only temporary PDF removed when the job ends.
    void print();
    void printToPrinter(QPrinter *printer, std::function<void(bool ok)> done = {});
    void saveAs();
    void saveAsFaxAtPath(const QString &path, std::function<void(bool ok)> done = {});
    QString exportFileName() const { return ZTFaxActions::exportFileName(fax()); }
    void askDeleteFax();

    ZTImageViewer *imageViewer() const { return m_shown->imageViewer(); }
    bool isDynamicLoading() const { return m_shown->actions()->isDynamicLoading(); }
    QByteArray fileData() const { return m_shown->actions()->fileData(); }
    MVToolbarButton *toolbarButton(int tag) const { return m_buttons.value(tag); }
    MVToolbarButton *closeButton() const { return m_closeButton; }
    // The download's progress, or its retry button and what a failure says under it.
    QWidget *statusContainerView() const { return m_status; }
    QProgressBar *progressIndicator() const { return m_status->progressBar(); }
    QLabel *progressLabel() const { return m_status->progressLabel(); }
    QLabel *errorLabel() const { return m_status->errorLabel(); }
    QPushButton *errorButton() const { return m_status->errorButton(); }
    // The progress overlay while a print's PDF is made (null otherwise).
    ZTProgressAlertView *progressAlert() const { return m_shown->actions()->progressAlert(); }
    QLabel *leftLabel() const { return m_leftLabel; }
    QLabel *rightLabel() const { return m_rightLabel; }
    QLabel *dateTimeLabel() const { return m_dateTimeLabel; }
    // The temporary folder of the print running now (empty otherwise).
    QString printTemporaryPath() const { return m_shown->actions()->printTemporaryPath(); }

signals:
    void didClickCloseButton();
    void didClickWindowedButton();
    void pagesShown();

protected:
    void initSubviews() override;
    void initConstraints() override;
    void initCallbacks() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void toolbarButtonClick(int tag);
    void updateToolbarButtons();
    void updateInfoBar();
    void updateFavoriteButton();
    void layoutViews();

    bool m_windowed = false;
    // The fax, its pages and their loading; the print, export and deletion.
    ZTShownFax *m_shown = new ZTShownFax(this, 0);

    QWidget *m_buttonsContainer = nullptr;
    QList<MVToolbarButton *> m_buttons;
    MVToolbarButton *m_closeButton = nullptr;
    QWidget *m_infoContainer = nullptr;
    QLabel *m_leftLabel = nullptr;
    QLabel *m_sendToIcon = nullptr;
    QLabel *m_rightLabel = nullptr;
    QLabel *m_dateTimeLabel = nullptr;
    QWidget *m_viewerContainer = nullptr;
    ZTFaxDownloadStatusView *m_status = nullptr;
};
