/*
 * Keeps the page being edited, its picture and markup element views, and the focused element. The
 * focus is tracked through a guarded pointer to the element's graphics item, so a deleted view
 * reads as no focus. Adding a text or seal puts the element on the page first and then makes its
 * view in the markup list. A picture is built in the background and, once ready, goes into the
 * picture list if the same page is still current. Removal takes the element off both the page and
 * the scene and defers the item's deletion.
 */
#include "PageEditor/ZTFaxPageEditingSession.h"

#include "PageEditor/ZTFaxPageImageView.h"
#include "PageEditor/ZTFaxPageTextView.h"
#include "PageEditor/ZTFontManager.h"
#include "PageEditor/ZTTextAttributes.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Imaging/ZTImagingOperation.h"
#include "Model/Seal/ZTSealModel.h"

#include <QGraphicsObject>
#include <QGraphicsScene>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

void ZTFaxPageEditingSession::forgetViews()
{
    m_focusedObject = nullptr;
    m_focusedView = nullptr;
    m_contentViews.clear();
    m_markupViews.clear();
}

ZTFaxPageContentViewProtocol *ZTFaxPageEditingSession::focusedView() const
{
    // The raw view pointer is used only while the guarded item is still alive.
    return m_focusedObject ? m_focusedView : nullptr;
}

ZTFaxPageTextView *ZTFaxPageEditingSession::focusedTextView() const
{
    return dynamic_cast<ZTFaxPageTextView *>(focusedView());
}

void ZTFaxPageEditingSession::focus(ZTFaxPageContentViewProtocol *view)
{
    ZTFaxPageContentViewProtocol *previous = focusedView();
    m_focusedObject = view ? view->graphicsObject() : nullptr;
    m_focusedView = view;
    // The new focus is recorded before the previous view is told, so anything its handler does
    // already sees the new focus.
    if (previous && previous != view)
        previous->setIsFocused(false);
    // A view without a graphics item cannot hold the focus, so both fields are cleared together.
    if (view && !m_focusedObject)
        m_focusedView = nullptr;
}

void ZTFaxPageEditingSession::releaseFocus(ZTFaxPageContentViewProtocol *view)
{
    m_focusedObject = nullptr;
    m_focusedView = nullptr;
    if (view)
        view->setIsFocused(false);
}

void ZTFaxPageEditingSession::dropFocus()
{
    if (auto *focused = focusedView())
        releaseFocus(focused);
}

bool ZTFaxPageEditingSession::keepsFocus(bool textTool, bool sealTool) const
{
    ZTFaxPageContentViewProtocol *focused = focusedView();
    // A null focus fails both casts, so with nothing focused the answer is false.
    return (textTool && dynamic_cast<ZTFaxPageTextView *>(focused)) ||
           (sealTool && dynamic_cast<ZTFaxPageImageView *>(focused));
}

ZTFaxPageContentViewProtocol *ZTFaxPageEditingSession::firstImageView() const
{
    return m_contentViews.isEmpty() ? nullptr : m_contentViews.first();
}

ZTFaxPageContentViewProtocol *ZTFaxPageEditingSession::viewForContent(const ZTFaxContentPtr &content) const
{
    if (!content)
        return nullptr;
    // Pictures are searched before markup; elements match by shared pointer identity, not by
    // value.
    for (const ZTFaxPageContentViewList *list : {&m_contentViews, &m_markupViews}) {
        for (ZTFaxPageContentViewProtocol *view : *list) {
            if (view->content() == content)
                return view;
        }
    }
    return nullptr;
}

bool ZTFaxPageEditingSession::removeView(ZTFaxPageContentViewProtocol *view)
{
    if (!view || (!m_contentViews.contains(view) && !m_markupViews.contains(view)))
        return false;
    // The element leaves the page only if the page still lists it among its contents or its
    // markup.
    if (const ZTFaxContentPtr content = view->content(); content && m_page) {
        if (m_page->contents().contains(content) || m_page->markup().contains(content))
            m_page->removeContent(content);
    }
    m_contentViews.removeAll(view);
    m_markupViews.removeAll(view);
    QGraphicsObject *object = view->graphicsObject();
    // Focus is compared by item and cleared before the item goes, so the session never points at
    // it.
    const bool hadFocus = m_focusedObject == object;
    if (hadFocus) {
        m_focusedObject = nullptr;
        m_focusedView = nullptr;
    }
    // Taken out of the scene at once, so it stops showing and receiving events before the deferred
    // delete.
    if (object->scene())
        object->scene()->removeItem(object);
    // It may be reporting from inside its own handler.
    object->deleteLater();
    return hadFocus;
}

void ZTFaxPageEditingSession::setMarkupFocusDisabled(bool disabled)
{
    for (ZTFaxPageContentViewProtocol *view : std::as_const(m_markupViews))
        view->setDisabledFocused(disabled);
}

void ZTFaxPageEditingSession::clearTextMasks()
{
    if (!m_page)
        return;
    for (const ZTFaxContentPtr &content : m_page->markup()) {
        if (content->contentType() == ZTFaxContent::Text)
            content->setMaskImage(ZTImage());
    }
}

// --- Adding to the page

ZTFaxPageContentViewProtocol *ZTFaxPageEditingSession::addText(const ZTTextAttributes &attributes,
                                                              ZTFaxPageContentViewDelegate *delegate,
                                                              QGraphicsItem *container)
{
    if (!m_page || !container)
        return nullptr;
    // A one-off document with no margin holds a localized placeholder in the attributes' formats;
    // its fragment becomes the element's text.
    QTextDocument document;
    document.setDocumentMargin(0);
    QTextCursor cursor(&document);
    cursor.setBlockFormat(attributes.blockFormat());
    cursor.insertText(ZTLocalizedString(QStringLiteral("text_text")), attributes.charFormat());
    auto content = std::make_shared<ZTFaxContent>();
    content->setContentType(ZTFaxContent::Text);
    content->setText(QTextDocumentFragment(&document));
    // The element is on the page before its view exists; the view goes into the markup list.
    m_page->addContent(content);
    auto *view = ZTFaxPageTextView::viewWithContent(content, delegate, container, m_markupViews);
    view->setFirstStatus();
    return view;
}

ZTFaxPageContentViewProtocol *ZTFaxPageEditingSession::addSeal(const ZTSealModelPtr &seal,
                                                              ZTFaxPageContentViewDelegate *delegate,
                                                              QGraphicsItem *container)
{
    if (!seal || !m_page || !container)
        return nullptr;
    const ZTFaxContentPtr content = ZTFaxContent::contentWithSeal(seal->image(), seal->frame());
    // When no element could be made from the seal, nothing is added.
    if (!content)
        return nullptr;
    m_page->addContent(content);
    auto *view = ZTFaxPageImageView::viewWithContent(content, delegate, container, m_markupViews);
    view->setFirstStatus();
    return view;
}

bool ZTFaxPageEditingSession::addStroke(const ZTFaxContentPtr &stroke)
{
    if (!m_page || !stroke)
        return false;
    m_page->addContent(stroke);
    return true;
}

void ZTFaxPageEditingSession::insertPicture(const QByteArray &data, ZTFaxPageContentViewDelegate *delegate,
                                            std::function<QGraphicsItem *()> container,
                                            std::function<void(ZTFaxPageContentViewProtocol *)> finished)
{
    cancelWork();
    // The callback holds only a weak token and the page as it is now, so it can detect a destroyed
    // session or a replaced page.
    const std::weak_ptr<char> alive = m_alive;
    const ZTFaxPagePtr page = m_page;
    m_insertOperation = ZTFaxContent::contentWithResource(
        data, false, true, [this, alive, page, delegate, container, finished](ZTFaxContentPtr content) {
            if (alive.expired())
                return;
            m_insertOperation.reset();
            QGraphicsItem *into = container();
            // The page may have been replaced while the picture was made.
            if (!content || !page || m_page != page || !into) {
                finished(nullptr);
                return;
            }
            page->addContent(content);
            auto *view = ZTFaxPageImageView::viewWithContent(content, delegate, into, m_contentViews);
            // Pictures start focus-disabled, then take the focus as a new element.
            view->setDisabledFocused(true);
            view->setFirstStatus();
            finished(view);
        });
}

void ZTFaxPageEditingSession::cancelWork()
{
    if (m_insertOperation)
        m_insertOperation->cancel();
    m_insertOperation.reset();
}

// --- The focused text

bool ZTFaxPageEditingSession::applyTextAttributes(const ZTTextAttributes &attributes)
{
    auto *text = focusedTextView();
    if (!text)
        return false;
    QTextCursor all(text->document());
    all.select(QTextCursor::Document);
    // Merging keeps the properties that the attributes leave unset.
    all.mergeCharFormat(attributes.charFormat());
    all.mergeBlockFormat(attributes.blockFormat());
    text->didChangeText();
    return true;
}

bool ZTFaxPageEditingSession::takeTextAttributes()
{
    auto *text = focusedTextView();
    if (!text)
        return false;
    QTextCursor first(text->document());
    // A cursor reports the format of the character before it, so it steps past the first character
    // to read that one's format; in an empty document it stays at the start.
    first.movePosition(QTextCursor::NextCharacter);
    ZTFontManager::manager().updateAttributes(ZTTextAttributes::fromFormats(first.charFormat(), first.blockFormat()));
    return true;
}
