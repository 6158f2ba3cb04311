#pragma once

#include "Base/Controller/MVBaseViewController.h"
#include "Imaging/Page/ZTFaxPage.h"
#include "Model/Seal/ZTSealModel.h"
#include "PageEditor/MVEditFaxPageAdjustDarknessToolbar.h"
#include "PageEditor/MVEditFaxPageAdjustSizeToolbar.h"
#include "PageEditor/MVEditFaxPageDrawToolbar.h"
#include "PageEditor/MVEditFaxPageSealToolbar.h"
#include "PageEditor/MVEditFaxPageTextToolbar.h"
#include "PageEditor/MVEditFaxPageViewControllerDelegate.h"
#include "PageEditor/ZTFaxPageContentViewDelegate.h"
#include "PageEditor/ZTFaxPageContentViewProtocol.h"
#include "PageEditor/ZTFaxPageDrawGraffitoView.h"
#include "PageEditor/ZTFaxPageEditingSession.h"
#include "PageEditor/ZTFaxPageMaskView.h"

#include <QList>
#include <QPointer>
#include <QUrl>
#include <functional>

class QAbstractButton;
class QGraphicsObject;
class QSlider;
class QUndoStack;
class MVThemeButton;
class MVToolbarButton;
class ZTSegmentedControl;
class ZTFaxPageScrollView;
class ZTFaxPageDocumentView;
class ZTFaxPageGraffitiView;
class ZTFaxPageDrawGraffitoView;
class ZTFaxPageContainerView;
class ZTFaxPageTextView;
class ZTFaxPageImageView;

// The editor of one page of a fax being composed. The compose screen makes
// it, sets itself as delegate, hands it the page with setFaxPage() and pushes
// it. The editor works on a deep copy of the page with five tools (darkness,
// size, draw, text, seal); "done" applies the copy to the caller's page,
// renders that page and reports it; "back" leaves the caller's page as it was.
class MVEditFaxPageViewController : public MVBaseViewController,
                                    public MVEditFaxPageAdjustDarknessToolbarDelegate,
                                    public MVEditFaxPageAdjustSizeToolbarDelegate,
                                    public MVEditFaxPageDrawToolbarDelegate,
                                    public MVEditFaxPageTextToolbarDelegate,
                                    public MVEditFaxPageSealToolbarDelegate,
                                    public ZTFaxPageContentViewDelegate,
                                    public ZTFaxPageMaskViewDelegate,
                                    public ZTFaxPageDrawGraffitoViewDelegate
{
    Q_OBJECT
public:
    enum EditType { Darkness = 0, Size = 1, Draw = 2, Text = 3, Seal = 4 };
    static constexpr int kEditTypeCount = 5;
    // The document is the page with this margin on every side.
    static constexpr double kPageMargin = 20;
    static constexpr double kMinMagnification = 0.25;
    static constexpr double kMaxMagnification = 2.0;

    explicit MVEditFaxPageViewController(QWidget *parent = nullptr);
    ~MVEditFaxPageViewController() override;

    // --- Set by the caller before the push

    // Held weakly when the delegate is a QObject; otherwise the caller keeps
    // it alive for as long as the editor lives.
    void setDelegate(MVEditFaxPageViewControllerDelegate *delegate);
    MVEditFaxPageViewControllerDelegate *delegate() const;
    // Only stored: the copy is made when the editor first appears.
    void setFaxPage(const ZTFaxPagePtr &page) { m_faxPage = page; }
    ZTFaxPagePtr faxPage() const { return m_faxPage; }

    // --- The working copy and its views

    ZTFaxPagePtr editingFaxPage() const { return m_session.page(); }
    void setEditingFaxPage(const ZTFaxPagePtr &page);
    // Rebuilds the document from the working copy and fits it to the width.
    void reloadData();
    // Every image element view shows its element again (new darkness).
    void reloadFaxPageContentViewList();

    int editType() const { return m_editType; }
    void setEditType(int type);

    ZTFaxPageContentViewProtocol *focusedView() const;
    void setFocusedView(ZTFaxPageContentViewProtocol *view);
    void cancelFocusedView();
    void removeFaxPageContentView(ZTFaxPageContentViewProtocol *view);
    void centerFaxPageContentView(ZTFaxPageContentViewProtocol *view);
    // Adds a picture from a file to the page (in the background); nothing
    // for a file that is missing or holds no picture.
    void insertImageFromFile(const QUrl &url);

    // --- Title-bar actions
    void goBackButtonClick();
    void doneButtonClick();
    void zoomOutButtonClick();
    void zoomInButtonClick();
    void zoomSliderValueChanged();
    void segmentedControlClick();
    void undoButtonClick();

    // --- Views (for the tools and tests)
    ZTFaxPageScrollView *scrollView() const { return m_scrollView; }
    ZTFaxPageDocumentView *documentView() const { return m_documentView; }
    ZTFaxPageContainerView *containerView() const { return m_containerView; }
    ZTFaxPageGraffitiView *graffitiView() const { return m_graffitiView; }
    ZTFaxPageContainerView *markupContainerView() const { return m_markupContainerView; }
    ZTFaxPageDrawGraffitoView *drawingGraffitiView() const { return m_drawingGraffitiView; }
    ZTFaxPageMaskView *actionMaskView() const { return m_actionMaskView; }
    const ZTFaxPageContentViewList &faxPageContentViewList() const { return m_session.contentViews(); }
    const ZTFaxPageContentViewList &faxPageMarkupViewList() const { return m_session.markupViews(); }
    MVToolbarButton *goBackButton() const { return m_goBackButton; }
    QAbstractButton *zoomOutButton() const { return m_zoomOutButton; }
    QAbstractButton *zoomInButton() const { return m_zoomInButton; }
    QSlider *zoomSlider() const { return m_zoomSlider; }
    ZTSegmentedControl *segmentedControl() const { return m_segmentedControl; }
    QAbstractButton *undoButton() const { return m_undoButton; }
    MVThemeButton *doneButton() const { return m_doneButton; }
    QWidget *sidebarContainerView() const { return m_sidebarContainerView; }
    const QList<QWidget *> &sidebarToolbars() const { return m_sidebarToolbars; }
    MVEditFaxPageAdjustDarknessToolbar *adjustDarknessToolbar() const { return m_adjustDarknessToolbar; }
    MVEditFaxPageAdjustSizeToolbar *adjustSizeToolbar() const { return m_adjustSizeToolbar; }
    MVEditFaxPageDrawToolbar *drawToolbar() const { return m_drawToolbar; }
    MVEditFaxPageTextToolbar *textToolbar() const { return m_textToolbar; }
    MVEditFaxPageSealToolbar *sealToolbar() const { return m_sealToolbar; }
    // The editor's undo history (strokes only).
    QUndoStack *undoManager() const { return m_undoManager; }
    // The zoom slider shows magnification x this.
    static constexpr int kZoomSliderScale = 100;

    // --- Tool operations
    void enterResize();
    void exitResize();
    void undoDraw();
    void redoDraw();
    void updateTextAttributesFromFocusedTextView();
    // Adds a text element with the attributes, focused and being edited.
    void addText(const ZTTextAttributes &attributes);
    // Adds a seal element, focused, in the middle of the visible area.
    void addSeal(const ZTSealModelPtr &seal);
    // A press on the page outside any element (answers whether it consumed it).
    bool documentMouseDown();

    // --- Toolbar callbacks
    void editFaxPageAdjustDarknessToolbarDidSelectBinaryType(MVEditFaxPageAdjustDarknessToolbar *toolbar,
                                                            int type) override;
    void editFaxPageAdjustDarknessToolbarDidChangeContrastValue(MVEditFaxPageAdjustDarknessToolbar *toolbar,
                                                               double value) override;
    void editFaxPageAdjustDarknessToolbarApplyAdjustToAllPages(MVEditFaxPageAdjustDarknessToolbar *toolbar,
                                                              const ZTFaxPagePtr &page) override;
    void editFaxPageAdjustSizeToolbarDidClickInsertImageButton(MVEditFaxPageAdjustSizeToolbar *toolbar) override;
    void editFaxPageAdjustSizeToolbarDidSelectFaxContent(MVEditFaxPageAdjustSizeToolbar *toolbar,
                                                        const ZTFaxContentPtr &content) override;
    void editFaxPageDrawToolbarDidChangeType(MVEditFaxPageDrawToolbar *toolbar, int type) override;
    void editFaxPageDrawToolbarDidChangeBrushSize(MVEditFaxPageDrawToolbar *toolbar, double size) override;
    void editFaxPageTextToolbarAddTextWithAttributes(MVEditFaxPageTextToolbar *toolbar,
                                                     const ZTTextAttributes &attributes) override;
    void editFaxPageTextToolbarDidUpdateAttributes(MVEditFaxPageTextToolbar *toolbar,
                                                   const ZTTextAttributes &attributes) override;
    void editFaxPageSealToolbarClickAddItem(MVEditFaxPageSealToolbar *toolbar) override;
    void editFaxPageSealToolbarDropFiles(MVEditFaxPageSealToolbar *toolbar, const QList<QUrl> &files) override;
    void editFaxPageSealToolbarSelectedSeal(MVEditFaxPageSealToolbar *toolbar, const ZTSealModelPtr &seal) override;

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

    // A picture file chosen in a sheet over the window (insert, seal).
    void choosePictureFile(std::function<void(const QUrl &)> chosen);

signals:
    // "Done" finished: the caller's page is applied, rendered and reported.
    void didFinishEditing();
    // The editor left by "back" or "done" (after it asked to be popped).
    void didLeave();

protected:
    void initSubviews() override;
    void initConstraints() override;
    void initCallbacks() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;
    void viewDidAppear() override;
    void viewDidDisappear() override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void addStroke(const ZTFaxContentPtr &stroke);
    void refreshGraffiti();
    void updateUndoButton();
    void scrollViewDidScroll();
    void scrollViewDidEndLiveMagnify();
    void fitToWidth();
    void layoutBody();
    ZTFaxPageTextView *focusedTextView() const;
    ZTFaxPageContentViewProtocol *firstImageView() const;

    QWidget *m_buttonsContainerView = nullptr;
    MVToolbarButton *m_goBackButton = nullptr;
    QAbstractButton *m_zoomOutButton = nullptr;
    QSlider *m_zoomSlider = nullptr;
    QAbstractButton *m_zoomInButton = nullptr;
    ZTSegmentedControl *m_segmentedControl = nullptr;
    QAbstractButton *m_undoButton = nullptr;
    MVThemeButton *m_doneButton = nullptr;
    QWidget *m_bodyView = nullptr;
    ZTFaxPageScrollView *m_scrollView = nullptr;
    QWidget *m_sidebarSeparatorView = nullptr;
    QWidget *m_sidebarContainerView = nullptr;
    QList<QWidget *> m_sidebarToolbars;
    MVEditFaxPageAdjustDarknessToolbar *m_adjustDarknessToolbar = nullptr;
    MVEditFaxPageAdjustSizeToolbar *m_adjustSizeToolbar = nullptr;
    MVEditFaxPageDrawToolbar *m_drawToolbar = nullptr;
    MVEditFaxPageTextToolbar *m_textToolbar = nullptr;
    MVEditFaxPageSealToolbar *m_sealToolbar = nullptr;
    ZTFaxPageMaskView *m_actionMaskView = nullptr;
    QUndoStack *m_undoManager = nullptr;

    // Made by reloadData (owned by the scroll view's scene).
    ZTFaxPageDocumentView *m_documentView = nullptr;
    ZTFaxPageContainerView *m_containerView = nullptr;
    ZTFaxPageGraffitiView *m_graffitiView = nullptr;
    ZTFaxPageContainerView *m_markupContainerView = nullptr;
    ZTFaxPageDrawGraffitoView *m_drawingGraffitiView = nullptr;

    QPointer<QObject> m_delegateObject;
    MVEditFaxPageViewControllerDelegate *m_delegate = nullptr;
    bool m_delegateIsObject = false;
    ZTFaxPagePtr m_faxPage;
    // The working copy, its element views and the focus.
    ZTFaxPageEditingSession m_session;
    int m_editType = Darkness;
    // Loaded while hidden: fitted again once shown.
    bool m_fitPending = false;
    ZTImagingOperationPtr m_doneOperation;
};
