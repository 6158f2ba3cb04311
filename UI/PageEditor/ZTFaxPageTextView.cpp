/*
 * Implements the item that shows and edits one text element. The item's frame always fits its
 * laid-out text, and a press, release and second press forms a small state machine.
 * viewWithContent builds the item from an element and loads the element's text without undo
 * history. Each later text change refits the frame through didChangeText. setFrame writes every
 * frame back into the element and drops the element's cached mask. When focus is lost, editing
 * ends, the document is written back into the element, and a text left empty asks the delegate for
 * removal.
 */
#include "PageEditor/ZTFaxPageTextView.h"

#include "Imaging/ZTImage.h"
#include "PageEditor/ZTFaxPageContentViewDelegate.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <cmath>

ZTFaxPageTextView::ZTFaxPageTextView(QGraphicsItem *parent)
    : QGraphicsTextItem(parent)
{
    // No margin: the page renderer lays the text out the same way.
    document()->setDocumentMargin(0);
    document()->setUndoRedoEnabled(true);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setAcceptedMouseButtons(Qt::LeftButton);
    // Refits after every edit, but not while m_fitting is set, because viewWithContent refits once
    // after its own insert.
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        if (!m_fitting)
            didChangeText();
    });
}

ZTFaxPageTextView *ZTFaxPageTextView::viewWithContent(const ZTFaxContentPtr &content,
                                                      ZTFaxPageContentViewDelegate *delegate,
                                                      QGraphicsItem *superView, ZTFaxPageContentViewList &list)
{
    auto *view = new ZTFaxPageTextView(superView);
    view->setContent(content);
    view->setProtocolDelegate(delegate);
    if (content) {
        // Setting m_fitting skips a refit on each inserted piece. Clearing the undo stacks keeps
        // the user from undoing back to an empty document.
        view->m_fitting = true;
        QTextCursor(view->document()).insertFragment(content->text());
        view->document()->clearUndoRedoStacks();
        view->m_fitting = false;
        // Only the element's origin is used. The size passed here equals the default m_size, so no
        // width is set, and didChangeText below sets the size from the text.
        view->setFrame(QRectF(content->frame().topLeft(), QSizeF()));
    }
    view->didChangeText();
    view->adjustRotation();
    list.append(view);
    return view;
}

QSizeF ZTFaxPageTextView::intrinsicContentSize() const
{
    if (document()->isEmpty())
        return QSizeF(0, 0);
    // Measured unwrapped, then laid out again at the width it needs.
    QTextDocument *text = document();
    // The current wrap width is saved and restored at the end, so this const measurement leaves
    // the item's layout as it was. With width -1, idealWidth is the longest line, say 87.3, which
    // rounds up to 88. The height is then taken at width 88, say 20.6, which rounds up to 21.
    const qreal width = text->textWidth();
    text->setTextWidth(-1);
    const double ideal = std::ceil(text->idealWidth());
    text->setTextWidth(ideal);
    const double height = std::ceil(text->size().height());
    text->setTextWidth(width);
    return QSizeF(ideal, height);
}

void ZTFaxPageTextView::didChangeText()
{
    QSizeF size = intrinsicContentSize();
    // An empty text being edited still shows a caret's width.
    if (size.isEmpty())
        size = QSizeF(std::max(size.width(), 2.0), std::max(size.height(), fontSize()));
    setFrame(QRectF(pos(), size));
}

double ZTFaxPageTextView::fontSize() const
{
    QTextCursor cursor(document());
    // Moving past the first character makes charFormat report that character's own format rather
    // than the format in front of it. A pixel size wins over a point size, and 0 means neither is
    // set.
    cursor.movePosition(QTextCursor::NextCharacter);
    const QFont font = cursor.charFormat().font();
    if (font.pixelSize() > 0)
        return font.pixelSize();
    return font.pointSizeF() > 0 ? font.pointSizeF() : 0;
}

void ZTFaxPageTextView::setFontSize(double size)
{
    QTextCursor first(document());
    first.movePosition(QTextCursor::NextCharacter);
    QFont font = first.charFormat().font();
    // Sizes are rounded to whole pixels with a floor of 1, so 12.6 becomes 13 and 0.4 becomes 1.
    font.setPixelSize(std::max(1, int(std::lround(size))));
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    QTextCharFormat format;
    // A merge with FontPropertiesSpecifiedOnly changes only the font properties set on this font.
    // Every run keeps the rest of its format, such as colour.
    format.setFont(font, QTextCharFormat::FontPropertiesSpecifiedOnly);
    all.mergeCharFormat(format);
    didChangeText();
}

void ZTFaxPageTextView::setEditable(bool editable)
{
    m_editable = editable;
    setTextInteractionFlags(editable ? Qt::TextEditorInteraction : Qt::NoTextInteraction);
    // Entering editing selects the whole text, so typing replaces it. The delegate hears of every
    // call, even one that changes nothing.
    if (editable) {
        QTextCursor cursor(document());
        cursor.select(QTextCursor::Document);
        setTextCursor(cursor);
    }
    if (m_delegate)
        m_delegate->faxPageContentViewUpdatedStatus(this);
}

void ZTFaxPageTextView::startEditing()
{
    if (!m_editable)
        setEditable(true);
    setFocus(Qt::MouseFocusReason);
    // Focus also goes to the scene's first view, because a scene item receives key events only
    // while its view has keyboard focus.
    if (auto *graphicsScene = scene()) {
        const auto views = graphicsScene->views();
        if (!views.isEmpty())
            views.first()->setFocus(Qt::MouseFocusReason);
    }
}

void ZTFaxPageTextView::endEditing()
{
    m_isWillEdit = false;
    const bool wasEditable = m_editable;
    m_editable = false;
    setTextInteractionFlags(Qt::NoTextInteraction);
    // A fresh cursor at position 0 drops any selection. The delegate is told only when editing was
    // actually on.
    QTextCursor cursor(document());
    setTextCursor(cursor);
    if (hasFocus())
        clearFocus();
    if (wasEditable && m_delegate)
        m_delegate->faxPageContentViewUpdatedStatus(this);
}

void ZTFaxPageTextView::setFirstStatus()
{
    // Used for a new text: the pending-edit flag is already set, so focusing leads straight into
    // editing.
    m_isWillEdit = true;
    setIsFocused(true);
    startEditing();
}

void ZTFaxPageTextView::adjustRotation()
{
    // Rotation turns about the centre of the current size, so the origin is reset before each
    // angle is set. The element's angle is in radians, and a view without an element is not
    // rotated.
    setTransformOriginPoint(boundingRect().center());
    const auto element = content();
    setRotation(element ? ZTImage::radiansToDegrees(element->adjustRotation()) : 0);
}

void ZTFaxPageTextView::setDraggedOffset(double dx, double dy)
{
    // A drag moves the item only while it is focused and not being edited; in editing, dragging
    // selects text.
    if (!m_isFocused || m_editable)
        return;
    setFrame(frame().translated(dx, dy));
}

void ZTFaxPageTextView::setIsFocused(bool focused)
{
    // Editing ends and repainting happens on every call, but the delegate hears only of an actual
    // change. On focus loss the text is stored before the empty check, so an emptied text is saved
    // and then offered for removal.
    if (!focused)
        endEditing();
    else
        setTransformOriginPoint(boundingRect().center());
    update();
    if (m_isFocused == focused)
        return;
    m_isFocused = focused;
    if (focused) {
        if (m_delegate)
            m_delegate->faxPageContentViewEnterFoucus(this);
        return;
    }
    if (const auto element = content())
        element->setText(QTextDocumentFragment(document()));
    if (document()->isEmpty() && m_delegate)
        m_delegate->faxPageContentViewShouldRemove(this);
}

void ZTFaxPageTextView::setFrame(const QRectF &frame)
{
    // boundingRect is derived from m_size, so prepareGeometryChange must come before m_size
    // changes. A width of 0 or less means unwrapped (-1).
    if (frame.size() != m_size) {
        prepareGeometryChange();
        m_size = frame.size();
        setTextWidth(m_size.width() > 0 ? m_size.width() : -1);
    }
    setPos(frame.topLeft());
    if (!m_editable)
        adjustRotation();
    if (const auto element = content()) {
        element->setFrame(frame);
        // The cached black-and-white preview no longer matches.
        element->setMaskImage(ZTImage());
    }
    // Only the focused item reports frame changes to the delegate.
    if (m_isFocused && m_delegate)
        m_delegate->faxPageContentViewFrameChanged(this);
}

void ZTFaxPageTextView::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    // No selection frame of the base: the overlay shows the focus.
    QStyleOptionGraphicsItem plain(*option);
    plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    QGraphicsTextItem::paint(painter, &plain, widget);
}

// Press and release cycle: the first press focuses the item and its release arms m_isWillEdit. The
// second press does nothing, and its release starts editing. A drag in between disarms
// m_isWillEdit, and that release re-arms it, so the next click edits.
void ZTFaxPageTextView::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_editable) {
        QGraphicsTextItem::mousePressEvent(event);
        event->accept();
        return;
    }
    if (m_disabledFocused) {
        // Ignored, so the press can reach items below.
        event->ignore();
        return;
    }
    event->accept();
    if (m_isFocused && m_isWillEdit)
        return;
    setIsFocused(true);
}

void ZTFaxPageTextView::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_editable) {
        QGraphicsTextItem::mouseMoveEvent(event);
        return;
    }
    // A move outside editing only cancels a pending edit; setDraggedOffset does the moving.
    overlayMouseDragged();
}

void ZTFaxPageTextView::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_editable) {
        QGraphicsTextItem::mouseReleaseEvent(event);
        return;
    }
    if (m_disabledFocused)
        return;
    overlayMouseUp();
}

void ZTFaxPageTextView::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    // Outside editing, double clicks are not passed to the text item, so they cannot select words.
    if (m_editable)
        QGraphicsTextItem::mouseDoubleClickEvent(event);
}

void ZTFaxPageTextView::overlayMouseDragged()
{
    if (m_isFocused && !m_editable)
        m_isWillEdit = false;
}

void ZTFaxPageTextView::overlayMouseUp()
{
    if (!m_isWillEdit) {
        m_isWillEdit = true;
        return;
    }
    if (m_isFocused)
        startEditing();
}
