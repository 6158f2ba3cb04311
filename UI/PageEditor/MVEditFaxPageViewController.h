#pragma once

#include "Base/Controller/MVBaseViewController.h"
#include "Imaging/Page/ZTFaxPage.h"
#include "PageEditor/MVEditFaxPageViewControllerDelegate.h"

#include <QList>
#include <QPointer>
#include <QUrl>

class QGraphicsRectItem;
class QGraphicsSceneMouseEvent;
class QMouseEvent;
class QPushButton;
class QSlider;
class QUndoStack;
class MVThemeButton;
class MVToolbarButton;
class ZTSegmentedControl;
class ZTFaxPageScrollView;
class ZTFaxPageDocumentView;
class ZTFaxPageGraffitiView;
class ZTFaxPageDrawGraffitoView;
class ZTFaxPageMaskView;
class ZTFaxPageContentViewProtocol;
class MVEditFaxPageAdjustDarknessToolbar;
class MVEditFaxPageAdjustSizeToolbar;
class MVEditFaxPageDrawToolbar;
class MVEditFaxPageTextToolbar;
class MVEditFaxPageSealToolbar;

// The editor of one page of a fax being composed. The compose screen makes
// it, sets itself as delegate, hands it the page with setFaxPage() and pushes
// it. The editor works on a deep copy of the page with five tools (darkness,
// size, draw, text, seal); "done" applies the copy to the caller's page,
// renders that page and reports it; "back" leaves the caller's page as it was.
class MVEditFaxPageViewController : public MVBaseViewController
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

    ZTFaxPagePtr editingFaxPage() const { return m_editingFaxPage; }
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

signals:
    // "Done" finished: the caller's page is applied, rendered and reported.
    void didFinishEditing();
    // The editor left by "back" or "done" (after it asked to be popped).
    void didLeave();

protected:
    void viewDidAppear() override;

private:
    QPointer<QObject> m_delegateObject;
    MVEditFaxPageViewControllerDelegate *m_delegate = nullptr;
    bool m_delegateIsObject = false;
    ZTFaxPagePtr m_faxPage;
    ZTFaxPagePtr m_editingFaxPage;
    int m_editType = Darkness;
    ZTImagingOperationPtr m_doneOperation;
};
