#pragma once

#include "Base/Controller/ZTDelegatePointer.h"
#include "Base/Controller/ZTViewController.h"
#include "Imaging/Page/ZTFaxPage.h"
#include "Model/Seal/ZTSealModel.h"
#include "PageEditor/ZTFaxPageEditorCanvas.h"
#include "PageEditor/ZTFaxPageViewCtrlDelegate.h"

#include <QImage>
#include <QList>
#include <QMap>
#include <QSet>
#include <memory>

class QMenu;
class QPushButton;
class ZTFaxPageAdjustToolbar;
class ZTFaxPageResizeToolbar;
class ZTFaxPageGraffitiToolbar;
class ZTFaxPageTextToolbar;
class ZTFaxPageSealToolbar;

// The older compose window's editor of one page (not a cover page) of a fax
// being composed. The compose window makes it, pushes it on its window's
// page stack, hands it the page with setOriginalFaxPage() and becomes its
// delegate. The editor works on a deep copy of the page with five tools
// (darkness, size, drawing, text, seals) chosen in the title strip, each
// with its tool bar under it; "done" applies the copy to the caller's page,
// renders that page, tells the delegate and pops the editor; the back button
// pops it leaving the caller's page as it was. The page area and what the
// tools share with the newer editor are its canvas's.
class ZTFaxPageViewCtrl : public ZTViewController
{
    Q_OBJECT
public:
    // Numbered as the canvas's tools.
    enum EditType { Adjust = 0, Resize = 1, Graffiti = 2, Text = 3, Seal = 4 };
    static constexpr int kTopViewHeight = 44;
    static constexpr int kAccessoryToolbarHeight = 118;

    explicit ZTFaxPageViewCtrl(QWidget *parent = nullptr);
    ~ZTFaxPageViewCtrl() override;

    // Held weakly when the delegate is a QObject; otherwise the caller keeps
    // it alive for as long as the editor lives.
    ZTFaxPageViewCtrlDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(ZTFaxPageViewCtrlDelegate *delegate) { m_delegate.set(delegate); }

    // The caller's page: changed only by "done".
    ZTFaxPagePtr originalFaxPage() const { return m_originalFaxPage; }
    // Installs the page and a working copy of it, and loads the copy.
    void setOriginalFaxPage(const ZTFaxPagePtr &page);
    // The working copy every tool edits.
    ZTFaxPagePtr faxPage() const { return m_canvas->page(); }

    // --- The frame

    int editType() const { return m_canvas->tool(); }
    void setEditType(int type);
    ZTFaxPageContentViewProtocol *focusedView() const { return m_canvas->focusedView(); }
    void cancelFocusedView() { m_canvas->cancelFocusedView(); }

    // --- Title-strip actions (the buttons and tests)
    void goBack();
    void done();
    void removeButtonClicked() { m_canvas->removeFocusedView(); }
    void editPanelDidChange();

    // --- Darkness tool
    void reloadAdjustThumbView();
    void selectBinaryType(int type);
    void adjustedContrastValue();
    void adjustLockButtonClicked();

    // --- Size tool
    void updateResizeSlider();
    void resizeSliderValueChanged();
    // The layer strip: the page's pictures, then its seals and texts.
    ZTFaxContentList layers() const;
    void reloadResizeSelectorAndSelectItemAtIndex(int index);
    void selectLayer(int index);
    // Adds a picture from a file to the page (in the background); nothing
    // for a file that is missing or holds no picture.
    void insertImageFromFile(const QUrl &url) { m_canvas->insertImageFromFile(url); }

    // --- Drawing tool
    void updateGraffitiActionControl();
    void selectGraffitiType(int type);
    void graffitiActionControlClicked(int segment);
    void graffitiSizeSliderValueChanaged();

    // --- Text tool
    void setUpTextFontButtonTitles();
    void initTextAttributes();
    void updateTextAttributes();
    void textAddButtonClicked();
    void textFontButtonClicked();
    void textFontSizeStepperClicked();
    void textFontTraitSelectorClicked();
    void textAlignmentSelectorClicked();

    // --- Seal tool
    const QList<ZTSealModelPtr> &sealList() const { return m_sealList; }
    void reloadSealList();
    // A click on item `index` of the seal strip: a seal goes on the page,
    // the add tile asks for a picture file.
    void sealSelectorClickedItem(int index);
    void addSeal(const ZTSealModelPtr &seal) { m_canvas->addSeal(seal); }
    void addSealFromFiles(const QList<QUrl> &files) { ZTFaxPageEditorCanvas::addSealFromFiles(files); }
    // The more menu of seal `index` (null outside the list); the caller owns it.
    QMenu *sealMoreMenuForItem(int index);
    int selectedItemIndex() const { return m_selectedItemIndex; }
    void removeSeal();

    // --- Views (for the tools and tests)
    QWidget *topView() const { return m_topView; }
    QPushButton *goBackButton() const { return m_goBackButton; }
    QPushButton *doneButton() const { return m_doneButton; }
    QPushButton *removeButton() const { return m_removeButton; }
    QSlider *zoomSlider() const { return m_canvas->zoomSlider(); }
    ZTSegmentedControl *seletor() const { return m_canvas->toolSwitch(); }
    ZTFaxPageScrollView *contentScrollView() const { return m_canvas->scrollView(); }
    QWidget *accessoryToolbar() const { return m_accessoryToolbar; }
    const QList<QWidget *> &toolbars() const { return m_canvas->toolbars(); }
    ZTFaxPageAdjustToolbar *adjustToolbar() const { return m_adjustToolbar; }
    ZTFaxPageResizeToolbar *resizeToolbar() const { return m_resizeToolbar; }
    ZTFaxPageGraffitiToolbar *graffitiToolbar() const { return m_graffitiToolbar; }
    ZTFaxPageTextToolbar *textToolbar() const { return m_textToolbar; }
    ZTFaxPageSealToolbar *sealToolbar() const { return m_sealToolbar; }
    ZTFaxPageDocumentView *documentView() const { return m_canvas->layers().document; }
    ZTFaxPageGraffitiView *graffitiBGView() const { return m_canvas->layers().graffiti; }
    ZTFaxPageDrawGraffitoView *graffitiFGView() const { return m_canvas->layers().pen; }
    const ZTFaxPageContentViewList &faxPageContentViewList() const { return m_canvas->session().contentViews(); }
    const ZTFaxPageContentViewList &faxPageMarkupViewList() const { return m_canvas->session().markupViews(); }
    // Whether the thumbnails of the darkness tool are being rendered.
    bool isRedrawingThumbnails() const { return m_thumbnailOperation != nullptr; }

signals:
    // "Done" finished: the caller's page is applied, rendered and reported.
    void didFinishEditing();
    // The editor left by the back button or "done" (after it asked to be popped).
    void didLeave();

protected:
    void setUpUI() override;
    void initConstraints() override;
    void initCallbacks() override;
    void setUpObserveNotifications() override;
    void setUpLocalizableStrings() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    void didBuild() override;
    void viewDidAppear() override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void popSelf();
    void layoutViews();
    void setUpToolControls();
    void updateTopViewColors(bool light);
    void releaseLockIfNeeded();
    void setAttributesToFocusedTextView();

    // The page area, its tools' shared work and the working copy.
    std::unique_ptr<ZTFaxPageEditorCanvas> m_canvas;
    // Title strip
    QWidget *m_topView = nullptr;
    QWidget *m_titleStrip = nullptr;
    QPushButton *m_goBackButton = nullptr;
    QPushButton *m_removeButton = nullptr;
    QPushButton *m_doneButton = nullptr;
    QWidget *m_separatorView = nullptr;
    QWidget *m_accessoryToolbar = nullptr;
    ZTFaxPageAdjustToolbar *m_adjustToolbar = nullptr;
    ZTFaxPageResizeToolbar *m_resizeToolbar = nullptr;
    ZTFaxPageGraffitiToolbar *m_graffitiToolbar = nullptr;
    ZTFaxPageTextToolbar *m_textToolbar = nullptr;
    ZTFaxPageSealToolbar *m_sealToolbar = nullptr;

    ZTDelegatePointer<ZTFaxPageViewCtrlDelegate> m_delegate;
    ZTFaxPagePtr m_originalFaxPage;
    QList<ZTSealModelPtr> m_sealList;
    int m_selectedItemIndex = -1;
    // The seal whose menu is open: the strip may be reloaded before the menu
    // is answered, and then the index names another seal.
    ZTSealModelPtr m_selectedSeal;
    ZTImagingOperationPtr m_thumbnailOperation;
    // The binarisation thumbnails shown, by type, and the types changed since
    // the snapshot they are rendered from was taken.
    QMap<int, QImage> m_thumbnails;
    QSet<int> m_changedSinceSnapshot;
};
