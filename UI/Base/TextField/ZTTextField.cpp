/*
 * Builds the older single-line field on the kit's text field. Each user edit runs through the
 * shared filter and then reaches the field delegate and textDidFilter, and eventFilter asks the
 * delegate before the line edit may take the focus. Accessory views sit in QPointer slots and are
 * placed by ZTTextFieldLayout on every change and resize; that layout also rewrites the kit's
 * padding as the text insets. Painting adds separator lines and an underline over the kit's
 * drawing, with colours picked by the editing state, so beginning and ending editing both trigger
 * a repaint.
 */
#include "Base/TextField/ZTTextField.h"

#include "Base/TextField/ZTTextFieldDelegate.h"
#include "Base/TextField/ZTTextFieldFilter.h"
#include "Base/TextField/ZTTextFieldLayout.h"
#include "Base/ZTColorFunctions.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>

ZTTextField::ZTTextField(QWidget *parent)
    : KKTextField(parent)
{
}

void ZTTextField::initSubviews()
{
    KKTextField::initSubviews();
    // Defaults apply even when the underline style stays 0, so a later setUnderlineStyle alone is
    // enough to show a coloured line.
    m_underlineNormalColor = QColor::fromRgbF(0.5, 0.5, 0.5, 1);
    m_underlineEditingColor = ZTColorWithHex(0x6DB4FF);
    // QLineEdit emits textEdited only for user changes, so text set by code skips the filters, and
    // the setText inside applyFilters does not fire this again.
    connect(textField(), &QLineEdit::textEdited, this, [this] { applyFilters(); });
    // The border and underline colours depend on isEditing(), so each change of editing state
    // repaints.
    connect(this, &KKTextField::didEndEditing, this, [this] { update(); });
    connect(this, &KKTextField::didBeginEditing, this, [this] { update(); });
}

// Reads the whole text after every user edit and writes it back only when the filter changed it,
// so an unchanged edit keeps the undo history and the cursor.
void ZTTextField::applyFilters()
{
    QLineEdit *edit = textField();
    const QString text = edit->text();
    const QString result = ZTTextFieldFilter::filtered(text, m_allowNewline, m_maxTextLength);
    if (result != text) {
        // Keeps the cursor where the user left it unless the text got shorter than that. With a
        // limit of 4, pasting at position 2 of "ab" to get "abcdef" with the cursor at 6 leaves
        // "abcd" with the cursor at 4.
        const int cursor = std::min<int>(edit->cursorPosition(), result.size());
        edit->setText(result);
        edit->setCursorPosition(cursor);
    }
    // The delegate and the signal are told after every user edit, even when the filter changed
    // nothing.
    if (ZTTextFieldDelegate *d = fieldDelegate())
        d->textFieldDidChange(this);
    emit textDidFilter(result);
}

void ZTTextField::setHasSeparatorLine(bool has)
{
    m_hasSeparatorLine = has;
    update();
}

void ZTTextField::setNormalBorderColor(const QColor &color)
{
    m_normalBorderColor = color;
    // An invalid colour is stored but leaves the kit's border colours as they were. Mouse-over
    // gets the resting colour, so hovering does not change the border.
    if (color.isValid()) {
        setBorderColor(color, StateNormal);
        setBorderColor(color, StateMouseOver);
    }
    update();
}

void ZTTextField::setFocusRingBorderColor(const QColor &color)
{
    m_focusRingBorderColor = color;
    if (color.isValid())
        setBorderColor(color, StateEditing);
    update();
}

void ZTTextField::setFieldBorderWidth(double width)
{
    m_borderWidth = width;
    // One width for all three states, so the border never changes thickness between rest, hover
    // and editing.
    for (int state : {StateNormal, StateMouseOver, StateEditing})
        setBorderWidth(width, state);
    update();
}

QColor ZTTextField::currentBorderColor() const
{
    // Hover is reported with the resting colour; only editing selects a different state.
    return borderColor(isEditing() ? StateEditing : StateNormal);
}

// Each inset change re-runs the layout, because the insets only reach the padding through
// layoutAccessories.
void ZTTextField::setLeftEdgeInsets(double inset)
{
    m_leftEdgeInsets = inset;
    layoutAccessories();
}

void ZTTextField::setRightEdgeInsets(double inset)
{
    m_rightEdgeInsets = inset;
    layoutAccessories();
}

void ZTTextField::setUnderlineStyle(unsigned style)
{
    m_underlineStyle = style;
    // An underlined field shows no filled box behind its text.
    if (style != 0)
        KKTextField::setBackgroundColor(QColor(), StateNormal);
    update();
}

void ZTTextField::setUnderlineNormalColor(const QColor &color)
{
    m_underlineNormalColor = color;
    update();
}

void ZTTextField::setUnderlineEditingColor(const QColor &color)
{
    m_underlineEditingColor = color;
    update();
}

bool ZTTextField::drawsUnderline() const
{
    // Any style above 3 behaves like 3, always drawn.
    switch (m_underlineStyle) {
    case 0:
        return false;
    case 1:
        return isEditable();
    case 2:
        return isEditing();
    default:
        return true;
    }
}

QColor ZTTextField::underlineColor() const
{
    // Styles 3 and above keep the resting colour even while editing. Styles 1 and 2 switch to the
    // editing colour.
    return isEditing() && m_underlineStyle < 3 ? m_underlineEditingColor : m_underlineNormalColor;
}

// Shared by both ends: the slot and its frame are passed in, so the left and right views follow
// the same rules.
void ZTTextField::replaceView(QPointer<QWidget> &slot, QRectF &frame, QWidget *view)
{
    // Setting the same view again does nothing, so its current frame rule is not overwritten by
    // its placed geometry.
    if (slot == view)
        return;
    // The former view is hidden and detached at once and deleted later, so it leaves the field
    // before the next paint and any queued events it still has can finish.
    if (slot) {
        slot->hide();
        slot->setParent(nullptr);
        slot->deleteLater();
    }
    slot = view;
    if (view) {
        // The view's geometry as passed in becomes its frame rule. A view that was never sized has
        // an empty geometry and is therefore laid out as a square as high as the field.
        frame = QRectF(view->geometry());
        view->setParent(this);
        view->show();
    } else {
        frame = QRectF();
    }
    layoutAccessories();
}

void ZTTextField::setLeftView(QWidget *view)
{
    replaceView(m_leftView, m_leftViewFrame, view);
}

void ZTTextField::setRightView(QWidget *view)
{
    replaceView(m_rightView, m_rightViewFrame, view);
}

void ZTTextField::setLeftViewFrame(const QRectF &frame)
{
    m_leftViewFrame = frame;
    layoutAccessories();
}

void ZTTextField::setRightViewFrame(const QRectF &frame)
{
    m_rightViewFrame = frame;
    layoutAccessories();
}

void ZTTextField::layoutAccessories()
{
    ZTTextFieldLayout::Input in;
    in.size = size();
    // A frame is passed only while its view exists. A view deleted elsewhere is nulled by QPointer
    // and its stale frame then takes no space.
    if (m_leftView)
        in.leftView = m_leftViewFrame;
    if (m_rightView)
        in.rightView = m_rightViewFrame;
    in.leftEdgeInsets = m_leftEdgeInsets;
    in.rightEdgeInsets = m_rightEdgeInsets;
    const ZTTextFieldLayout::Result r = ZTTextFieldLayout::layout(in);
    if (m_leftView)
        m_leftView->setGeometry(r.left.toRect());
    if (m_rightView)
        m_rightView->setGeometry(r.right.toRect());
    // The text insets travel to the kit as padding, with no vertical padding.
    const QMarginsF wanted(r.textLeftInset, 0, r.textRightInset, 0);
    // The padding is written only when it differs, so a resize that keeps the insets does not set
    // it again.
    if (padding() != wanted)
        setPadding(wanted);
}

void ZTTextField::resizeEvent(QResizeEvent *event)
{
    KKTextField::resizeEvent(event);
    layoutAccessories();
}

void ZTTextField::setUpDefaultStyle()
{
    // The text colour is a dark grey set through the two-colour overload, which gives every state
    // the same translucent white fill.
    setBackgroundColor(QColor::fromRgbF(1, 1, 1, 0.8), QColor(0x55, 0x55, 0x55));
    // The placeholder is often the field's only label: 4.5:1 on the fill. The
    // ring keeps 3:1 against the light pages around the field.
    setPlaceholderColor(ZTColorWithHex(0x6A6A6F));
    setNormalBorderColor(QColor::fromRgbF(0.8, 0.8, 0.8, 1));
    setFocusRingBorderColor(ZTColorWithHex(0x2F6FD6));
    setLeftEdgeInsets(5);
    setRightEdgeInsets(5);
    setFieldBorderWidth(1);
    setCornerRadius(3);
}

void ZTTextField::setUpDarkStyle()
{
    setUpDarkStyleWithEnable(true);
}

void ZTTextField::setUpDarkStyleWithEnable(bool enabled)
{
    // A disabled field gets a transparent fill but keeps the dark border, the insets and the white
    // text.
    setBackgroundColor(enabled ? ZTColorWithHex(0x505253) : QColor(Qt::transparent), QColor(Qt::white));
    // A light grey that keeps 4.5:1 on the grey fill, and a light blue ring
    // that stands 3:1 off the dark pages (and off the fill).
    setPlaceholderColor(ZTColorWithHex(0xC8C8CC));
    setNormalBorderColor(ZTColorWithHex(0x2F2E29));
    setFocusRingBorderColor(ZTColorWithHex(0x6DB4FF));
    setLeftEdgeInsets(5);
    setRightEdgeInsets(5);
    setFieldBorderWidth(1);
    setCornerRadius(3);
}

void ZTTextField::setBackgroundColor(const QColor &background, const QColor &text)
{
    for (int state : {StateNormal, StateMouseOver, StateEditing})
        KKTextField::setBackgroundColor(background, state);
    setTextColor(text);
    update();
}

ZTTextFieldDelegate *ZTTextField::fieldDelegate() const
{
    // A delegate that is also a QObject is tracked by QPointer, so once it is destroyed this
    // returns null rather than the stale pointer. A plain delegate is returned as stored.
    if (m_fieldDelegateIsObject && !m_fieldDelegateObject)
        return nullptr;
    return m_fieldDelegate;
}

void ZTTextField::setFieldDelegate(ZTTextFieldDelegate *delegate)
{
    m_fieldDelegate = delegate;
    // dynamic_cast to QObject finds out whether the delegate can be tracked. For a plain delegate
    // the result is null and the flag stays false.
    m_fieldDelegateObject = dynamic_cast<QObject *>(delegate);
    m_fieldDelegateIsObject = m_fieldDelegateObject != nullptr;
    // The same object also becomes the kit's delegate, so it gets the kit's begin, end, Return and
    // Tab hooks.
    setDelegate(delegate);
}

void ZTTextField::endEditing()
{
    textField()->clearFocus();
}

bool ZTTextField::eventFilter(QObject *watched, QEvent *event)
{
    // Only a focus gain of the inner line edit is intercepted; every other event goes to the kit
    // unchanged.
    if (watched == textField() && event->type() == QEvent::FocusIn) {
        ZTTextFieldDelegate *d = fieldDelegate();
        if (d && !d->textFieldShouldBeginEditing(this)) {
            // Refused: give the focus back once the focus change is over.
            QTimer::singleShot(0, this, [this] { textField()->clearFocus(); });
            // Returning true keeps the kit from seeing this focus gain, so it does not begin
            // editing.
            return true;
        }
        // The kit handles the focus gain first; the delegate hears about the selection only after
        // that, and a repaint follows for the editing colours.
        const bool handled = KKTextField::eventFilter(watched, event);
        if (d)
            d->textFieldDidSelectText(this);
        update();
        return handled;
    }
    return KKTextField::eventFilter(watched, event);
}

void ZTTextField::paintEvent(QPaintEvent *event)
{
    KKTextField::paintEvent(event);
    const double W = width();
    const double H = height();
    QPainter painter(this);
    const QColor border = currentBorderColor();
    // Whole-pixel lines: the left separator is the last column of the left
    // square, the right one the first column of the right square.
    if (m_hasSeparatorLine && border.isValid()) {
        // The separators sit at H - 1 and W - H, the edges of squares as high as the field. For W
        // 200 and H 30 they are at x 29 and x 170, whatever size the accessory views really have.
        if (m_leftView)
            painter.fillRect(QRectF(H - 1, 0, 1, H), border);
        if (m_rightView)
            painter.fillRect(QRectF(W - H, 0, 1, H), border);
    }
    if (drawsUnderline())
        painter.fillRect(QRectF(0, H - 1, W, 1), underlineColor());
}
