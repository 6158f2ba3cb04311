#pragma once

#include "Imaging/ZTImagingOperation.h"
#include "PageEditor/ZTFaxPageContentViewDelegate.h"
#include "PageEditor/ZTFaxPageDrawGraffitoView.h"
#include "PageEditor/ZTFaxPageEditingSession.h"
#include "PageEditor/ZTFaxPageEditorLayers.h"
#include "PageEditor/ZTFaxPageMaskView.h"

#include <QList>
#include <QObject>
#include <QUrl>
#include <functional>

class QAbstractButton;
class QSlider;
class QToolButton;
class ZTFaxPageScrollView;
class ZTSegmentedControl;

// The page area both page editors share: the scroll view with the
// document's layers, the overlay with the focus handles, the zoom controls,
// the tool switch with its tool bars, and the editing session. It answers what the elements, the overlay and the
// pen report, switches what every tool switches, puts pictures, texts, seals
// and strokes on the page, and renders the finished page. The editor keeps
// its tool bars and is told through `hooks` what they must show.
class ZTFaxPageEditorCanvas : public QObject,
                              public ZTFaxPageContentViewDelegate,
                              public ZTFaxPageMaskViewDelegate,
                              public ZTFaxPageDrawGraffitoViewDelegate
{
public:
    // The tools, numbered as the editors' tool switches show them.
    enum Tool { DarknessTool = 0, SizeTool = 1, DrawTool = 2, TextTool = 3, SealTool = 4 };
    static constexpr int kToolCount = 5;
    static constexpr double kMinMagnification = 0.25;
    static constexpr double kMaxMagnification = 2.0;
    // The zoom slider shows magnification x this.
    static constexpr int kZoomSliderScale = 100;

    // What the editor shows of the canvas's work; any may stay empty.
    struct Hooks
    {
        // An element took the focus and asks for its tool.
        std::function<void(int tool)> switchTool;
        // The focus moved (or went).
        std::function<void()> focusChanged;
        // The shared text style was taken from the focused text.
        std::function<void()> textStyleTaken;
        // A move, turn or zoom on the overlay ended.
        std::function<void()> gestureEnded;
        // The size tool's layers changed: its strip is made again with item
        // `selected` chosen.
        std::function<void(int selected)> layersChanged;
        // A stroke went on the page.
        std::function<void()> strokeAdded;
        // A new document's pen took the last used drawing tool and width.
        std::function<void(int penType, double width)> penRestored;
        // Work in the background started (true) or ended.
        std::function<void(bool)> busy;
    };
    Hooks hooks;

    // `editor` is the page the sheets and questions go over.
    explicit ZTFaxPageEditorCanvas(QWidget *editor);
    ~ZTFaxPageEditorCanvas() override;

    // --- Making the views
    // A borderless button of the title bar showing `:/images/<image>.svg`.
    static QToolButton *makeTitleButton(const QString &image, QWidget *parent);
    // The scroll view in `parent`, and the overlay on its viewport.
    ZTFaxPageScrollView *makeScrollView(QWidget *parent);
    // The zoom out button, the zoom slider and the zoom in button in `parent`,
    // connected to the scroll view.
    void makeZoomControls(QWidget *parent);
    // The tool switch in `parent`: a segment a tool, the current one chosen.
    ZTSegmentedControl *makeToolSwitch(QWidget *parent);
    // Its pictures drawn again (the appearance changed).
    void refreshToolImages();
    // The tool bars, one a tool in the tools' order; only the current one shows.
    void setToolbars(const QList<QWidget *> &toolbars);

    ZTFaxPageEditingSession &session() { return m_session; }
    const ZTFaxPageEditingSession &session() const { return m_session; }
    const ZTFaxPagePtr &page() const { return m_session.page(); }
    ZTFaxPageScrollView *scrollView() const { return m_scrollView; }
    ZTFaxPageMaskView *maskView() const { return m_maskView; }
    const ZTFaxPageEditorLayers &layers() const { return m_layers; }
    QToolButton *zoomOutButton() const { return m_zoomOutButton; }
    QSlider *zoomSlider() const { return m_zoomSlider; }
    QToolButton *zoomInButton() const { return m_zoomInButton; }
    ZTSegmentedControl *toolSwitch() const { return m_toolSwitch; }
    const QList<QWidget *> &toolbars() const { return m_toolbars; }

    // --- The document
    // Forgets the element views and empties the scroll view.
    void clearDocument();
    // Builds the document from the working copy and fits it to the width.
    void reloadDocument();
    // The scroll view got a new size: a page handed in before it had one is
    // loaded (answers true), one loaded while hidden is fitted.
    bool viewResized();
    // The editor is shown: a fit left while hidden is done.
    void viewShown();
    // Every picture element shows its element again (new darkness).
    void reloadContentViews();
    void zoomIn();
    void zoomOut();

    // --- Tools
    int tool() const { return m_tool; }
    // Records the tool without switching anything (a new page lays it out anew).
    void setCurrentTool(int tool) { m_tool = tool; }
    // Switches to `tool`: the focus stays only where the tool keeps it, the
    // size tool's mode begins or ends, the tool switch and the tool bars
    // show it, the pen layer and dragging follow. Answers the previous tool;
    // -1 (and nothing done) for a tool out of range.
    int switchTool(int tool);

    // --- Focus
    ZTFaxPageContentViewProtocol *focusedView() const { return m_session.focusedView(); }
    void setFocusedView(ZTFaxPageContentViewProtocol *view);
    void cancelFocusedView();
    // Focuses the element view showing `content`; nothing for none.
    void focusContent(const ZTFaxContentPtr &content);
    // The overlay's frame follows the focused element again.
    void updateFocusFrame();
    // Takes the focused element off the page (the editors' delete action).
    void removeFocusedView() { faxPageMaskViewRemoveFocusedView(m_maskView, focusedView()); }
    // A press on the page outside any element (answers whether it consumed it).
    bool documentMouseDown();
    // The shared text style takes that of the focused text, if any.
    void takeTextStyle();
    // Gives the focused text the style; nothing without one.
    void applyTextStyle(const ZTTextAttributes &attributes);

    // --- Adding to the page (each new element in the middle of the visible area)
    void addText(const ZTTextAttributes &attributes);
    void addSeal(const ZTSealModelPtr &seal);
    // A picture from a file, made in the background; nothing for a file that
    // is missing or holds no picture.
    void insertImageFromFile(const QUrl &url);
    // A picture file chosen in a sheet over the window.
    void choosePictureFile(std::function<void(const QUrl &)> chosen);
    // Asks for a picture file and puts it on the page.
    void chooseImageToInsert();
    // Asks for a picture file and makes a seal of it.
    void chooseSealPicture();
    // The first file becomes a seal; the seal list's notice tells the tool bars.
    static void addSealFromFiles(const QList<QUrl> &files);
    void refreshGraffiti();

    // --- Leaving
    // With more than one page, asks whether all pages take this page's
    // darkness; `apply` runs on yes.
    void askToApplyToAllPages(qsizetype pageCount, std::function<void()> apply);
    // Applies the working copy to `original` and renders that in the
    // background (busy meanwhile), then runs `rendered`. False (nothing done) without both
    // pages or while a rendering runs.
    bool applyTo(const ZTFaxPagePtr &original, std::function<void()> rendered);
    bool isApplying() const { return m_doneOperation != nullptr; }

    // --- Element, overlay and pen reports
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

private:
    void fitToWidth();
    void enterSizeTool();
    void exitSizeTool();
    void removeView(ZTFaxPageContentViewProtocol *view);
    void centerView(ZTFaxPageContentViewProtocol *view);
    void addStroke(const ZTFaxContentPtr &stroke);
    void showMagnification();

    QWidget *m_editor = nullptr;
    ZTFaxPageScrollView *m_scrollView = nullptr;
    ZTFaxPageMaskView *m_maskView = nullptr;
    QToolButton *m_zoomOutButton = nullptr;
    QSlider *m_zoomSlider = nullptr;
    QToolButton *m_zoomInButton = nullptr;
    ZTSegmentedControl *m_toolSwitch = nullptr;
    QList<QWidget *> m_toolbars;
    // Made by reloadDocument (owned by the scroll view's scene).
    ZTFaxPageEditorLayers m_layers;
    ZTFaxPageEditingSession m_session;
    int m_tool = DarknessTool;
    // Loaded while hidden: fitted again once shown.
    bool m_fitPending = false;
    ZTImagingOperationPtr m_doneOperation;
};
