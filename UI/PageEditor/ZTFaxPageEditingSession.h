#pragma once

#include "Imaging/Page/ZTFaxPage.h"
#include "Imaging/ZTImagingOperation.h"
#include "PageEditor/ZTFaxPageContentViewProtocol.h"

#include <QByteArray>
#include <QPointer>

#include <functional>
#include <memory>

class QGraphicsItem;
class QGraphicsObject;
class ZTFaxPageContentViewDelegate;
class ZTFaxPageTextView;
class ZTTextAttributes;
class ZTSealModel;
using ZTSealModelPtr = std::shared_ptr<ZTSealModel>;

// What a page editor does with the page it edits, whichever window shows it:
// the working copy, the element views put on it and the one that has the
// focus. The editors keep their own tool strips and overlays and call this
// for the bookkeeping, so both editors treat focus and removal alike.
class ZTFaxPageEditingSession
{
public:
    ZTFaxPageEditingSession() = default;
    ZTFaxPageEditingSession(const ZTFaxPageEditingSession &) = delete;
    ZTFaxPageEditingSession &operator=(const ZTFaxPageEditingSession &) = delete;
    ~ZTFaxPageEditingSession() { cancelWork(); }

    // The working copy every tool edits.
    const ZTFaxPagePtr &page() const { return m_page; }
    void setPage(const ZTFaxPagePtr &page) { m_page = page; }

    // The picture elements (below the drawing) and the seals and texts
    // (above it), in the order the document stacks them.
    ZTFaxPageContentViewList &contentViews() { return m_contentViews; }
    const ZTFaxPageContentViewList &contentViews() const { return m_contentViews; }
    ZTFaxPageContentViewList &markupViews() { return m_markupViews; }
    const ZTFaxPageContentViewList &markupViews() const { return m_markupViews; }
    // Forgets every element view and the focus (the document is rebuilt or gone).
    void forgetViews();

    // The focused element, null when none or when its item is gone.
    ZTFaxPageContentViewProtocol *focusedView() const;
    ZTFaxPageTextView *focusedTextView() const;
    // Gives `view` the focus (null: none); the previous one loses it. An
    // element that removed itself while losing it (an emptied text) leaves
    // no focus behind.
    void focus(ZTFaxPageContentViewProtocol *view);
    // Forgets the focus first, then tells `view` it lost it: its handler may
    // remove it, and the session must not point at it by then.
    void releaseFocus(ZTFaxPageContentViewProtocol *view);
    // releaseFocus() on the focused element, if any.
    void dropFocus();
    // Whether the focused element stays focused when the tool changes: a
    // text stays with the text tool, a picture with the seal tool.
    bool keepsFocus(bool textTool, bool sealTool) const;

    ZTFaxPageContentViewProtocol *firstImageView() const;
    ZTFaxPageContentViewProtocol *viewForContent(const ZTFaxContentPtr &content) const;
    // Takes an element off the page and off the screen (nothing for null or
    // a view this session does not list); answers whether it had the focus.
    bool removeView(ZTFaxPageContentViewProtocol *view);
    // Every seal and text takes (or stops taking) the focus.
    void setMarkupFocusDisabled(bool disabled);
    // Texts drop the mask image they carried while being resized.
    void clearTextMasks();

    // --- Adding to the page
    // A new text of the attributes in `container`, focused and being edited;
    // null without a page or a container.
    ZTFaxPageContentViewProtocol *addText(const ZTTextAttributes &attributes, ZTFaxPageContentViewDelegate *delegate,
                                          QGraphicsItem *container);
    // A seal in `container`, focused; null without a page, a seal or a container.
    ZTFaxPageContentViewProtocol *addSeal(const ZTSealModelPtr &seal, ZTFaxPageContentViewDelegate *delegate,
                                          QGraphicsItem *container);
    // A drawn stroke onto the page; false without a page or a stroke.
    bool addStroke(const ZTFaxContentPtr &stroke);
    // Makes a picture of the page from a file's bytes in the background (one
    // still running is dropped). `finished` gets its view, put in the item
    // `container()` answers then, focus-disabled and focused; or null when no
    // picture came of it, the page was replaced meanwhile or there is no
    // container any more.
    void insertPicture(const QByteArray &data, ZTFaxPageContentViewDelegate *delegate,
                       std::function<QGraphicsItem *()> container,
                       std::function<void(ZTFaxPageContentViewProtocol *)> finished);
    // Drops a picture still being made; its `finished` is not called.
    void cancelWork();

    // --- The focused text
    // Sets the attributes on all of the focused text; false when no text is focused.
    bool applyTextAttributes(const ZTTextAttributes &attributes);
    // The shared text attributes take those of the focused text's first
    // character; false when no text is focused.
    bool takeTextAttributes();

private:
    ZTFaxPagePtr m_page;
    ZTFaxPageContentViewList m_contentViews;
    ZTFaxPageContentViewList m_markupViews;
    // The item guards against a view that was deleted under us.
    QPointer<QGraphicsObject> m_focusedObject;
    ZTFaxPageContentViewProtocol *m_focusedView = nullptr;
    ZTImagingOperationPtr m_insertOperation;
    // Callbacks of background work hold this weakly: gone, the session is.
    std::shared_ptr<char> m_alive = std::make_shared<char>();
};
