#pragma once

#include "Base/Controller/MVBaseViewController.h"
#include "Base/Controller/ZTDelegatePointer.h"
#include "Imaging/Page/ZTFaxPage.h"
#include "Model/Seal/ZTSealModel.h"
#include "PageEditor/MVEditFaxPageAdjustDarknessToolbar.h"
#include "PageEditor/MVEditFaxPageAdjustSizeToolbar.h"
#include "PageEditor/MVEditFaxPageDrawToolbar.h"
#include "PageEditor/MVEditFaxPageSealToolbar.h"
#include "PageEditor/MVEditFaxPageTextToolbar.h"
#include "PageEditor/MVEditFaxPageViewControllerDelegate.h"
#include "PageEditor/ZTFaxPageEditorCanvas.h"

#include <QList>
#include <QPointer>
#include <QUrl>
#include <memory>

class QUndoStack;
class MVThemeButton;
class MVToolbarButton;

// The editor of one page of a fax being composed. The compose screen makes
// it, sets itself as delegate, hands it the page with setFaxPage() and pushes
// it. The editor works on a deep copy of the page with five tools (darkness,
// size, draw, text, seal); "done" applies the copy to the caller's page,
// renders that page and reports it; "back" leaves the caller's page as it was.
// The page area and what the tools share with the older editor are its
// canvas's; this class holds the title bar and the side bar's tools.
class MVEditFaxPageViewController : public MVBaseViewController,
                                    public MVEditFaxPageAdjustDarknessToolbarDelegate,
                                    public MVEditFaxPageAdjustSizeToolbarDelegate,
                                    public MVEditFaxPageDrawToolbarDelegate,
                                    public MVEditFaxPageTextToolbarDelegate,
                                    public MVEditFaxPageSealToolbarDelegate
{
    Q_OBJECT
public:
    // Numbered as the canvas's tools.
    enum EditType { Darkness = 0, Size = 1, Draw = 2, Text = 3, Seal = 4 };

    explicit MVEditFaxPageViewController(QWidget *parent = nullptr);
    ~MVEditFaxPageViewController() override;

    // --- Set by the caller before the push

    // Held weakly when the delegate is a QObject; otherwise the caller keeps
    // it alive for as long as the editor lives.
    void setDelegate(MVEditFaxPageViewControllerDelegate *delegate) { m_delegate.set(delegate); }
    MVEditFaxPageViewControllerDelegate *delegate() const { return m_delegate.get(); }
    // Only stored: the copy is made when the editor first appears.
    void setFaxPage(const ZTFaxPagePtr &page) { m_faxPage = page; }
    ZTFaxPagePtr faxPage() const { return m_faxPage; }

    // --- The working copy and its views

    ZTFaxPagePtr editingFaxPage() const { return m_canvas->page(); }
    void setEditingFaxPage(const ZTFaxPagePtr &page);
    // Rebuilds the document from the working copy and fits it to the width.
    void reloadData();

    int editType() const { return m_canvas->tool(); }
    void setEditType(int type);

    ZTFaxPageContentViewProtocol *focusedView() const { return m_canvas->focusedView(); }
    void cancelFocusedView() { m_canvas->cancelFocusedView(); }
    void faxPageContentViewEnterFoucus(ZTFaxPageContentViewProtocol *view)
    {
        m_canvas->faxPageContentViewEnterFoucus(view);
    }
    // Adds a picture from a file to the page (in the background); nothing
    // for a file that is missing or holds no picture.
    void insertImageFromFile(const QUrl &url) { m_canvas->insertImageFromFile(url); }

    // --- Title-bar actions
    void goBackButtonClick();
    void doneButtonClick();
    void zoomOutButtonClick() { m_canvas->zoomOut(); }
    void zoomInButtonClick() { m_canvas->zoomIn(); }
    void segmentedControlClick();
    void undoButtonClick();

    // --- Views (for the tools and tests)
    ZTFaxPageScrollView *scrollView() const { return m_canvas->scrollView(); }
    ZTFaxPageDocumentView *documentView() const { return m_canvas->layers().document; }
    ZTFaxPageGraffitiView *graffitiView() const { return m_canvas->layers().graffiti; }
    ZTFaxPageDrawGraffitoView *drawingGraffitiView() const { return m_canvas->layers().pen; }
    ZTFaxPageMaskView *actionMaskView() const { return m_canvas->maskView(); }
    const ZTFaxPageContentViewList &faxPageContentViewList() const { return m_canvas->session().contentViews(); }
    const ZTFaxPageContentViewList &faxPageMarkupViewList() const { return m_canvas->session().markupViews(); }
    MVToolbarButton *goBackButton() const { return m_goBackButton; }
    QSlider *zoomSlider() const { return m_canvas->zoomSlider(); }
    ZTSegmentedControl *segmentedControl() const { return m_canvas->toolSwitch(); }
    QAbstractButton *undoButton() const { return m_undoButton; }
    MVThemeButton *doneButton() const { return m_doneButton; }
    QWidget *sidebarContainerView() const { return m_sidebarContainerView; }
    const QList<QWidget *> &sidebarToolbars() const { return m_canvas->toolbars(); }
    MVEditFaxPageAdjustDarknessToolbar *adjustDarknessToolbar() const { return m_adjustDarknessToolbar; }
    MVEditFaxPageAdjustSizeToolbar *adjustSizeToolbar() const { return m_adjustSizeToolbar; }
    MVEditFaxPageDrawToolbar *drawToolbar() const { return m_drawToolbar; }
    MVEditFaxPageTextToolbar *textToolbar() const { return m_textToolbar; }
    MVEditFaxPageSealToolbar *sealToolbar() const { return m_sealToolbar; }
    // The editor's undo history (strokes only).
    QUndoStack *undoManager() const { return m_undoManager; }

    // --- Tool operations
    void undoDraw();
    void redoDraw();
    void updateTextAttributesFromFocusedTextView() { m_canvas->takeTextStyle(); }
    // Adds a text element with the attributes, focused and being edited.
    void addText(const ZTTextAttributes &attributes) { m_canvas->addText(attributes); }
    // Adds a seal element, focused, in the middle of the visible area.
    void addSeal(const ZTSealModelPtr &seal) { m_canvas->addSeal(seal); }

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
    void updateUndoButton();
    void layoutBody();

    // The page area, its tools' shared work and the working copy.
    std::unique_ptr<ZTFaxPageEditorCanvas> m_canvas;
    QWidget *m_buttonsContainerView = nullptr;
    MVToolbarButton *m_goBackButton = nullptr;
    QAbstractButton *m_undoButton = nullptr;
    MVThemeButton *m_doneButton = nullptr;
    QWidget *m_bodyView = nullptr;
    QWidget *m_sidebarSeparatorView = nullptr;
    QWidget *m_sidebarContainerView = nullptr;
    MVEditFaxPageAdjustDarknessToolbar *m_adjustDarknessToolbar = nullptr;
    MVEditFaxPageAdjustSizeToolbar *m_adjustSizeToolbar = nullptr;
    MVEditFaxPageDrawToolbar *m_drawToolbar = nullptr;
    MVEditFaxPageTextToolbar *m_textToolbar = nullptr;
    MVEditFaxPageSealToolbar *m_sealToolbar = nullptr;
    QUndoStack *m_undoManager = nullptr;

    ZTDelegatePointer<MVEditFaxPageViewControllerDelegate> m_delegate;
    ZTFaxPagePtr m_faxPage;
};
