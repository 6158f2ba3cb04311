#pragma once

#include "Base/Controller/ZTViewController.h"
#include "Imaging/Page/ZTFaxPage.h"
#include "Model/Seal/ZTSealModel.h"
#include "PageEditor/ZTFaxPageContentViewDelegate.h"
#include "PageEditor/ZTFaxPageContentViewProtocol.h"
#include "PageEditor/ZTFaxPageDrawGraffitoView.h"
#include "PageEditor/ZTFaxPageEditingSession.h"
#include "PageEditor/ZTFaxPageMaskView.h"
#include "PageEditor/ZTFaxPageViewCtrlDelegate.h"

#include <QImage>
#include <QList>
#include <QMap>
#include <QSet>
#include <QPointer>
#include <QUrl>
#include <functional>

class QGraphicsObject;
class QMenu;
class QPushButton;
class QSlider;
class QToolButton;
class ZTSegmentedControl;
class ZTFaxPageScrollView;
class ZTFaxPageDocumentView;
class ZTFaxPageContainerView;
class ZTFaxPageGraffitiView;
class ZTFaxPageTextView;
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
// pops it leaving the caller's page as it was.
class ZTFaxPageViewCtrl : public ZTViewController,
                          public ZTFaxPageContentViewDelegate,
                          public ZTFaxPageMaskViewDelegate,
                          public ZTFaxPageDrawGraffitoViewDelegate
{
    Q_OBJECT
public:
    enum EditType { Adjust = 0, Resize = 1, Graffiti = 2, Text = 3, Seal = 4 };
    static constexpr int kEditTypeCount = 5;
    // The document is the page with this margin on every side.
    static constexpr double kPageMargin = 20;
    static constexpr double kMinMagnification = 0.25;
    static constexpr double kMaxMagnification = 2.0;
    // The zoom slider shows magnification x this.
    static constexpr int kZoomSliderScale = 100;
    static constexpr int kTopViewHeight = 44;
    static constexpr int kAccessoryToolbarHeight = 118;

    explicit ZTFaxPageViewCtrl(QWidget *parent = nullptr);
    ~ZTFaxPageViewCtrl() override;

    // Held weakly when the delegate is a QObject; otherwise the caller keeps
    // it alive for as long as the editor lives.
    ZTFaxPageViewCtrlDelegate *delegate() const;
    void setDelegate(ZTFaxPageViewCtrlDelegate *delegate);

    // The caller's page: changed only by "done".
    ZTFaxPagePtr originalFaxPage() const { return m_originalFaxPage; }
    // Installs the page and a working copy of it, and loads the copy.
    void setOriginalFaxPage(const ZTFaxPagePtr &page);
    // The working copy every tool edits.
    ZTFaxPagePtr faxPage() const { return m_session.page(); }

    // --- The frame

    // Rebuilds the document from the working copy and fits it to the width.
    void reloadDocumentView();
    int editType() const { return m_editType; }
    void setEditType(int type);
    ZTFaxPageContentViewProtocol *focusedView() const;
    void setFocusedView(ZTFaxPageContentViewProtocol *view);
    void cancelFocusedView();
    // Takes an element off the page and off the screen; nothing for null.
    void removeFaxPageContentView(ZTFaxPageContentViewProtocol *view);
    // Moves a new element to the middle of the visible area.
    void centerFaxPageContentView(ZTFaxPageContentViewProtocol *view);
    // Every image element view shows its element again (new darkness).
    void reloadFaxPageContentViewList();
    void updateMaskView();

    // --- Title-strip actions (the buttons and tests)
    void goBack();
    void done();
    void removeButtonClicked();
    void zoomOut();
    void zoomIn();
    void zoom();
    void editPanelDidChange();

    // --- Darkness tool
    void reloadAdjustThumbView();
    void selectBinaryType(int type);
    void adjustedContrastValue();
    void adjustLockButtonClicked();

    // --- Size tool
    void enterResize();
    void exitResize();
    void updateResizeSlider();
    void resizeSliderValueChanged();
    // The layer strip: the page's pictures, then its seals and texts.
    ZTFaxContentList layers() const;
    void reloadResizeSelectorAndSelectItemAtIndex(int index);
    void selectLayer(int index);
    void insertImageButtonClicked();
    // Adds a picture from a file to the page (in the background); nothing
    // for a file that is missing or holds no picture.
    void insertImageFromFile(const QUrl &url);

    // --- Drawing tool
    void initGraffitiSetting();
    void updateGraffitiActionControl();
    void selectGraffitiType(int type);
    void graffitiActionControlClicked(int segment);
    void graffitiSizeSliderValueChanaged();

    // --- Text tool
    void setUpTextFontButtonTitles();
    void initTextAttributes();
    void updateTextAttributes();
    void updateTextAttributesFromFocusedTextView();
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
    void addSeal(const ZTSealModelPtr &seal);
    void addSealFromFiles(const QList<QUrl> &files);
    // The more menu of seal `index` (null outside the list); the caller owns it.
    QMenu *sealMoreMenuForItem(int index);
    int selectedItemIndex() const { return m_selectedItemIndex; }
    void removeSeal();

    // A picture file chosen in a sheet over the window (insert, seal).
    void choosePictureFile(std::function<void(const QUrl &)> chosen);

    // --- Views (for the tools and tests)
    QWidget *topView() const { return m_topView; }
    QPushButton *goBackButton() const { return m_goBackButton; }
    QPushButton *doneButton() const { return m_doneButton; }
    QPushButton *removeButton() const { return m_removeButton; }
    QToolButton *zoomOutButton() const { return m_zoomOutButton; }
    QSlider *zoomSlider() const { return m_zoomSlider; }
    QToolButton *zoomInButton() const { return m_zoomInButton; }
    ZTSegmentedControl *seletor() const { return m_seletor; }
    ZTFaxPageScrollView *contentScrollView() const { return m_contentScrollView; }
    QWidget *accessoryToolbar() const { return m_accessoryToolbar; }
    const QList<QWidget *> &toolbars() const { return m_toolbars; }
    ZTFaxPageAdjustToolbar *adjustToolbar() const { return m_adjustToolbar; }
    ZTFaxPageResizeToolbar *resizeToolbar() const { return m_resizeToolbar; }
    ZTFaxPageGraffitiToolbar *graffitiToolbar() const { return m_graffitiToolbar; }
    ZTFaxPageTextToolbar *textToolbar() const { return m_textToolbar; }
    ZTFaxPageSealToolbar *sealToolbar() const { return m_sealToolbar; }
    ZTFaxPageDocumentView *documentView() const { return m_documentView; }
    ZTFaxPageContainerView *contentView() const { return m_contentView; }
    ZTFaxPageGraffitiView *graffitiBGView() const { return m_graffitiBGView; }
    ZTFaxPageContainerView *markupView() const { return m_markupView; }
    ZTFaxPageDrawGraffitoView *graffitiFGView() const { return m_graffitiFGView; }
    ZTFaxPageMaskView *maskView() const { return m_maskView; }
    const ZTFaxPageContentViewList &faxPageContentViewList() const { return m_session.contentViews(); }
    const ZTFaxPageContentViewList &faxPageMarkupViewList() const { return m_session.markupViews(); }
    // Whether the thumbnails of the darkness tool are being rendered.
    bool isRedrawingThumbnails() const { return m_thumbnailOperation != nullptr; }

    // --- Element, overlay and drawing callbacks
    void faxPageContentViewEnterFoucus(ZTFaxPageContentViewProtocol *view) override;
    void faxPageContentViewFrameChanged(ZTFaxPageContentViewProtocol *view) override;
    void faxPageContentViewShouldRemove(ZTFaxPageContentViewProtocol *view) override;
    void faxPageContentViewUpdatedStatus(ZTFaxPageContentViewProtocol *view) override;
    void faxPageMaskViewRemoveFocusedView(ZTFaxPageMaskView *mask, ZTFaxPageContentViewProtocol *view) override;
    void faxPageMaskViewMouseUp(ZTFaxPageMaskView *mask) override;
    void faxPageDrawGraffitoViewNewRubber(ZTFaxPageDrawGraffitoView *view, const ZTFaxContentPtr &stroke) override;
    void faxPageDrawGraffitoViewUpdatedRubber(ZTFaxPageDrawGraffitoView *view, const ZTFaxContentPtr &stroke) override;
    void faxPageDrawGraffitoViewCreatedGraffito(ZTFaxPageDrawGraffitoView *view,
                                                const ZTFaxContentPtr &stroke) override;
    // A press on the page outside any element (answers whether it consumed it).
    bool documentMouseDown();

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
    void fitToWidth();
    void scrollViewDidScroll();
    void scrollViewDidEndLiveMagnify();
    void setUpToolControls();
    void updateTopViewColors(bool light);
    void releaseLockIfNeeded();
    void addStroke(const ZTFaxContentPtr &stroke);
    void refreshGraffiti();
    void setAttributesToFocusedTextView();
    ZTFaxPageTextView *focusedTextView() const;
    ZTFaxPageContentViewProtocol *firstImageView() const;
    ZTFaxPageContentViewProtocol *viewForContent(const ZTFaxContentPtr &content) const;
    void clearDocument();

    // Title strip
    QWidget *m_topView = nullptr;
    QWidget *m_titleStrip = nullptr;
    QPushButton *m_goBackButton = nullptr;
    QPushButton *m_removeButton = nullptr;
    QToolButton *m_zoomOutButton = nullptr;
    QSlider *m_zoomSlider = nullptr;
    QToolButton *m_zoomInButton = nullptr;
    ZTSegmentedControl *m_seletor = nullptr;
    QPushButton *m_doneButton = nullptr;
    QWidget *m_separatorView = nullptr;
    QWidget *m_accessoryToolbar = nullptr;
    QList<QWidget *> m_toolbars;
    ZTFaxPageAdjustToolbar *m_adjustToolbar = nullptr;
    ZTFaxPageResizeToolbar *m_resizeToolbar = nullptr;
    ZTFaxPageGraffitiToolbar *m_graffitiToolbar = nullptr;
    ZTFaxPageTextToolbar *m_textToolbar = nullptr;
    ZTFaxPageSealToolbar *m_sealToolbar = nullptr;
    ZTFaxPageScrollView *m_contentScrollView = nullptr;
    ZTFaxPageMaskView *m_maskView = nullptr;

    // Made by reloadDocumentView (owned by the scroll view's scene).
    ZTFaxPageDocumentView *m_documentView = nullptr;
    ZTFaxPageContainerView *m_contentView = nullptr;
    ZTFaxPageGraffitiView *m_graffitiBGView = nullptr;
    ZTFaxPageContainerView *m_markupView = nullptr;
    ZTFaxPageDrawGraffitoView *m_graffitiFGView = nullptr;

    QPointer<QObject> m_delegateObject;
    ZTFaxPageViewCtrlDelegate *m_delegate = nullptr;
    bool m_delegateIsObject = false;
    ZTFaxPagePtr m_originalFaxPage;
    // The working copy, its element views and the focus.
    ZTFaxPageEditingSession m_session;
    int m_editType = Adjust;
    bool m_fitPending = false;
    QList<ZTSealModelPtr> m_sealList;
    int m_selectedItemIndex = -1;
    // The seal whose menu is open: the strip may be reloaded before the menu
    // is answered, and then the index names another seal.
    ZTSealModelPtr m_selectedSeal;
    ZTImagingOperationPtr m_doneOperation;
    ZTImagingOperationPtr m_thumbnailOperation;
    // The binarisation thumbnails shown, by type, and the types changed since
    // the snapshot they are rendered from was taken.
    QMap<int, QImage> m_thumbnails;
    QSet<int> m_changedSinceSnapshot;
};
