#pragma once

#include "Imaging/Page/ZTFaxPage.h"
#include "PageEditor/ZTFaxPageContentViewProtocol.h"

#include <QPointer>

class QGraphicsObject;
class ZTFaxPageTextView;

// What a page editor does with the page it edits, whichever window shows it:
// the working copy, the element views put on it and the one that has the
// focus. The editors keep their own tool strips and overlays and call this
// for the bookkeeping, so both editors treat focus and removal alike.
class ZTFaxPageEditingSession
{
public:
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

private:
    ZTFaxPagePtr m_page;
    ZTFaxPageContentViewList m_contentViews;
    ZTFaxPageContentViewList m_markupViews;
    // The item guards against a view that was deleted under us.
    QPointer<QGraphicsObject> m_focusedObject;
    ZTFaxPageContentViewProtocol *m_focusedView = nullptr;
};
