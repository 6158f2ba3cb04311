#pragma once

#include "Base/Alert/ZTProgressAlertView.h"
#include "Base/Controller/MVBaseViewController.h"
#include "FaxViewer/ZTFaxActions.h"
#include "Model/Fax/ZTFaxModel.h"

#include <QPointer>
#include <QString>
#include <memory>

class QLabel;
class QPrinter;
class QProgressBar;
class QPushButton;
class MVToolbarButton;
class ZTDownloadFileSession;
class ZTImageViewer;
class ZTImagingOperation;
class ZTFaxPrintJob;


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
    ~MVFaxViewerController() override;

    void viewFax(const ZTFaxModelPtr &fax, int page, unsigned type);
    ZTFaxModelPtr fax() const { return m_fax; }
    void setFax(const ZTFaxModelPtr &fax);
    unsigned type() const { return m_type; }
    void setType(unsigned type);
    bool isWindowed() const { return m_windowed; }
    void setWindowed(bool windowed);
    int viewPage() const { return m_viewPage; }
    void showImageAtIndex(int index);
    void free();

    void downloadFaxFile();
    void decodeFax();
    void displayProgress();
    void displayError();

    // Prints through the print sheet; printToPrinter skips the sheet. The
    // pages go through an owner-only temporary PDF removed when the job ends.
    void print();
    void printToPrinter(QPrinter *printer, std::function<void(bool ok)> done = {});
    void saveAs();
    void saveAsFaxAtPath(const QString &path, std::function<void(bool ok)> done = {});
    QString exportFileName() const;
    void askDeleteFax();

    ZTImageViewer *imageViewer() const;
    bool isDynamicLoading() const { return m_actions->isDynamicLoading(); }
    QByteArray fileData() const { return m_actions->fileData(); }
    MVToolbarButton *toolbarButton(int tag) const { return m_buttons.value(tag); }
    MVToolbarButton *closeButton() const { return m_closeButton; }
    QWidget *statusContainerView() const { return m_statusContainer; }
    QProgressBar *progressIndicator() const { return m_progress; }
    QLabel *progressLabel() const { return m_progressLabel; }
    // What a failed download says under its retry picture.
    QLabel *errorLabel() const { return m_errorLabel; }
    QPushButton *errorButton() const { return m_errorButton; }
    // The progress overlay while a print's PDF is made (null otherwise).
    ZTProgressAlertView *progressAlert() const;
    QLabel *leftLabel() const { return m_leftLabel; }
    QLabel *rightLabel() const { return m_rightLabel; }
    QLabel *dateTimeLabel() const { return m_dateTimeLabel; }
    // The temporary folder of the print running now (empty otherwise).
    QString printTemporaryPath() const;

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
    void resetImageViewer();
    void cancelWork();
    void cancelPrint();
    // A ready text or a localisation key on a sheet over the window.
    void showMessage(const QString &text);
    void showMessageKey(const QString &key);
    void layoutViews();

    ZTFaxModelPtr m_fax;
    unsigned m_type = 0;
    int m_viewPage = 0;
    bool m_windowed = false;
    // The download, decoding, print, export and deletion.
    ZTFaxActions *m_actions = new ZTFaxActions(this);

    QWidget *m_buttonsContainer = nullptr;
    QList<MVToolbarButton *> m_buttons;
    MVToolbarButton *m_closeButton = nullptr;
    QWidget *m_infoContainer = nullptr;
    QLabel *m_leftLabel = nullptr;
    QLabel *m_sendToIcon = nullptr;
    QLabel *m_rightLabel = nullptr;
    QLabel *m_dateTimeLabel = nullptr;
    QWidget *m_viewerContainer = nullptr;
    QPointer<ZTImageViewer> m_imageViewer;
    QWidget *m_statusContainer = nullptr;
    QProgressBar *m_progress = nullptr;
    QLabel *m_progressLabel = nullptr;
    QLabel *m_errorLabel = nullptr;
    QPushButton *m_errorButton = nullptr;
};
