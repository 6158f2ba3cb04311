#include "PageEditor/ZTFaxPageEditingSession.h"

#include "PageEditor/ZTFaxPageImageView.h"
#include "PageEditor/ZTFaxPageTextView.h"

#include <QGraphicsObject>
#include <QGraphicsScene>

void ZTFaxPageEditingSession::forgetViews()
{
    m_focusedObject = nullptr;
    m_focusedView = nullptr;
    m_contentViews.clear();
    m_markupViews.clear();
}

ZTFaxPageContentViewProtocol *ZTFaxPageEditingSession::focusedView() const
{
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
    if (previous && previous != view)
        previous->setIsFocused(false);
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
    if (const ZTFaxContentPtr content = view->content(); content && m_page) {
        if (m_page->contents().contains(content) || m_page->markup().contains(content))
            m_page->removeContent(content);
    }
    m_contentViews.removeAll(view);
    m_markupViews.removeAll(view);
    QGraphicsObject *object = view->graphicsObject();
    const bool hadFocus = m_focusedObject == object;
    if (hadFocus) {
        m_focusedObject = nullptr;
        m_focusedView = nullptr;
    }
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
