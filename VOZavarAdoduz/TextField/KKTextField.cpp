#include "TextField/KKTextField.h"

#include "TextField/KKTextFieldLayout.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace {

// Whether a line edit still has the colours its field gave it.
bool keepsColours(const QLineEdit *edit, const QColor &text, const QColor &placeholder)
{
    const QPalette &palette = edit->palette();
    return (!text.isValid() || palette.color(QPalette::Text) == text)
        && (!placeholder.isValid() || palette.color(QPalette::PlaceholderText) == placeholder);
}

} // namespace

KKTextField::KKTextField(QWidget *parent)
    : KKTemplateView(parent)
{
}

void KKTextField::initSubviews()
{
    m_textField = new QLineEdit(this);
    m_textField->setObjectName(QStringLiteral("KKTextFieldLineEdit"));
    // The field draws the frame and the background; the line edit only the text.
    m_textField->setFrame(false);
    // A style sheet on a form around the field would otherwise give the line
    // edit a ground of its own: a box drawn inside the field's box.
    m_textField->setStyleSheet(QStringLiteral("QLineEdit#KKTextFieldLineEdit { background: transparent; border: none; }"));
    m_textField->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_textField->installEventFilter(this);
    m_textColor = m_textField->palette().color(QPalette::Text);
    applyPalette();
    // Tab reaches the line edit through the field; a click focuses only where
    // mousePressEvent says, never by landing on an accessory. (The field's
    // policy passes on to its proxy, so the line edit's is set after.)
    setFocusPolicy(Qt::TabFocus);
    setFocusProxy(m_textField);
    m_textField->setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::IBeamCursor);

    connect(m_textField, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (KKTextFieldDelegate *d = delegate())
            d->textFieldTextDidChange(this);
        emit textDidChange(text);
    });
    setSecureTextEntry(false);
    setNeedsLayout();
}

void KKTextField::applyPalette()
{
    QPalette palette = m_textField->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    if (m_textColor.isValid())
        palette.setColor(QPalette::Text, m_textColor);
    if (m_placeholderColor.isValid())
        palette.setColor(QPalette::PlaceholderText, m_placeholderColor);
    m_textField->setPalette(palette);
}

QString KKTextField::text() const
{
    return m_textField->text();
}

void KKTextField::setText(const QString &text)
{
    m_textField->setText(text.isNull() ? QString(QLatin1String("")) : text);
}

void KKTextField::setTextColor(const QColor &color)
{
    m_textColor = color;
    applyPalette();
}

QFont KKTextField::textFont() const
{
    return m_textField->font();
}

void KKTextField::setTextFont(const QFont &font)
{
    m_textField->setFont(font);
    updateGeometry();
    setNeedsLayout();
}

Qt::Alignment KKTextField::textAlignment() const
{
    return m_textField->alignment();
}

void KKTextField::setTextAlignment(Qt::Alignment alignment)
{
    m_textField->setAlignment(alignment);
}

void KKTextField::setEditable(bool editable)
{
    m_editable = editable;
    m_textField->setReadOnly(!editable);
}

void KKTextField::setPlaceholder(const QString &placeholder)
{
    m_placeholder = placeholder;
    m_textField->setPlaceholderText(placeholder);
}

void KKTextField::setPlaceholderColor(const QColor &color)
{
    m_placeholderColor = color;
    applyPalette();
}

void KKTextField::setInsertionPointColor(const QColor &color)
{
    // The line edit draws its cursor in the text colour; the colour is kept
    // for subclasses that draw their own.
    m_insertionPointColor = color;
}

void KKTextField::setSecureTextEntry(bool secure)
{
    // One line edit for both modes: the echo changes, the text stays where it
    // is, and so do the cursor, the selection and the focus.
    const bool editing = isEditing();
    const int cursor = m_textField->cursorPosition();
    const int selectionStart = m_textField->selectionStart();
    const int selectionLength = m_textField->selectionLength();
    m_secureTextEntry = secure;
    m_textField->setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal);
    // Nothing of a password reaches the clipboard, the input method or a drag.
    m_textField->setDragEnabled(!secure);
    if (selectionLength > 0) {
        if (cursor == selectionStart)
            m_textField->setSelection(selectionStart + selectionLength, -selectionLength);
        else
            m_textField->setSelection(selectionStart, selectionLength);
    } else {
        m_textField->setCursorPosition(cursor);
    }
    if (editing && !m_textField->hasFocus())
        m_textField->setFocus(Qt::OtherFocusReason);
}

void KKTextField::setCornerRadius(double radius)
{
    m_cornerRadius = radius;
    update();
    setNeedsLayout();
}

void KKTextField::setPadding(const QMarginsF &padding)
{
    m_padding = padding;
    setNeedsLayout();
}

void KKTextField::replaceAccessory(QPointer<QWidget> &slot, QWidget *view)
{
    if (slot == view)
        return;
    // Replaced, not deleted: the caller may still hold it; it stays the
    // field's child until taken, so nothing leaks.
    if (slot)
        slot->hide();
    slot = view;
    if (view) {
        view->setParent(this);
        view->setCursor(Qt::ArrowCursor);
        view->show();
    }
    setNeedsLayout();
}

void KKTextField::setLeftView(QWidget *view)
{
    replaceAccessory(m_leftView, view);
}

void KKTextField::setRightView(QWidget *view)
{
    replaceAccessory(m_rightView, view);
}

void KKTextField::setLeftViewSize(const QSizeF &size)
{
    m_leftViewSize = size;
    setNeedsLayout();
}

void KKTextField::setRightViewSize(const QSizeF &size)
{
    m_rightViewSize = size;
    setNeedsLayout();
}

void KKTextField::setSpacingBetweenTextFieldAndLeftView(double spacing)
{
    m_spacingLeft = spacing;
    setNeedsLayout();
}

void KKTextField::setSpacingBetweenTextFieldAndRightView(double spacing)
{
    m_spacingRight = spacing;
    setNeedsLayout();
}

QColor KKTextField::lookUp(const ColorMap &map, int state)
{
    auto it = map.find(state);
    if (it == map.end())
        it = map.find(StateNormal);
    if (it == map.end() || !it->second)
        return {};
    return *it->second;
}

void KKTextField::setBackgroundColor(const QColor &color, int state)
{
    m_backgroundColorMap[state] = color.isValid() ? std::optional<QColor>(color) : std::nullopt;
    update();
}

void KKTextField::setBorderColor(const QColor &color, int state)
{
    m_borderColorMap[state] = color.isValid() ? std::optional<QColor>(color) : std::nullopt;
    update();
}

void KKTextField::setBorderWidth(double width, int state)
{
    m_borderWidthMap[state] = width;
    update();
}

QColor KKTextField::backgroundColor(int state) const
{
    return lookUp(m_backgroundColorMap, state);
}

QColor KKTextField::borderColor(int state) const
{
    return lookUp(m_borderColorMap, state);
}

double KKTextField::borderWidth(int state) const
{
    auto it = m_borderWidthMap.find(state);
    if (it == m_borderWidthMap.end())
        it = m_borderWidthMap.find(StateNormal);
    return it == m_borderWidthMap.end() ? 0.0 : it->second;
}

void KKTextField::setState(int state)
{
    if (state == m_state)
        return;
    m_state = state;
    update();
    stateDidChange();
    emit stateChanged(state);
}

bool KKTextField::isEditing() const
{
    return m_textField && m_textField->hasFocus();
}

KKTextFieldDelegate *KKTextField::delegate() const
{
    if (m_delegateIsObject && !m_delegateObject)
        return nullptr;
    return m_delegate;
}

void KKTextField::setDelegate(KKTextFieldDelegate *delegate)
{
    m_delegate = delegate;
    m_delegateObject = dynamic_cast<QObject *>(delegate);
    m_delegateIsObject = m_delegateObject != nullptr;
}

QSize KKTextField::sizeHint() const
{
    const QSize line = m_textField->sizeHint();
    return QSize(std::max(160, line.width()), std::max(32, line.height() + 10));
}

QRectF KKTextField::textArea() const
{
    return KKTextFieldLayout::textArea(size(), m_leftView ? m_leftView->width() : 0.0,
                                       m_rightView ? m_rightView->width() : 0.0, m_cornerRadius);
}

void KKTextField::layoutSubviews()
{
    m_layoutPending = false;
    auto accessory = [](QWidget *view, QSizeF preferred) -> std::optional<KKTextFieldLayout::Accessory> {
        if (!view)
            return std::nullopt;
        KKTextFieldLayout::Accessory a{QSizeF(view->size()), preferred, std::nullopt};
        // Controls know their own size; a plain view is laid out as it stands.
        if (qobject_cast<QAbstractButton *>(view) && view->sizeHint().isValid())
            a.intrinsicSize = QSizeF(view->sizeHint());
        return a;
    };
    KKTextFieldLayout::Input input;
    input.size = size();
    input.padding = m_padding;
    input.left = accessory(m_leftView, m_leftViewSize);
    input.right = accessory(m_rightView, m_rightViewSize);
    input.spacingLeft = m_spacingLeft;
    input.spacingRight = m_spacingRight;
    input.textHeight = m_textField->sizeHint().height();
    const KKTextFieldLayout::Result result = KKTextFieldLayout::layout(input);
    if (m_leftView)
        m_leftView->setGeometry(result.left.toRect());
    if (m_rightView)
        m_rightView->setGeometry(result.right.toRect());
    m_textField->setGeometry(result.text.toRect());
}

void KKTextField::setNeedsLayout()
{
    if (m_layoutPending)
        return;
    m_layoutPending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_layoutPending)
            layoutSubviews();
    });
}

void KKTextField::resizeEvent(QResizeEvent *event)
{
    KKTemplateView::resizeEvent(event);
    layoutSubviews();
}

void KKTextField::paintEvent(QPaintEvent *)
{
    const QColor background = backgroundColor(m_state);
    const QColor border = borderColor(m_state);
    const double width = borderWidth(m_state);
    if (!background.isValid() && (!border.isValid() || width <= 0))
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double inset = border.isValid() && width > 0 ? width / 2 : 0;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    const double radius = std::max(0.0, m_cornerRadius - inset);
    painter.setBrush(background.isValid() ? QBrush(background) : Qt::NoBrush);
    painter.setPen(border.isValid() && width > 0 ? QPen(border, width) : Qt::NoPen);
    painter.drawRoundedRect(box, radius, radius);
}

void KKTextField::enterEvent(QEnterEvent *event)
{
    KKTemplateView::enterEvent(event);
    // Only the active window's fields answer the pointer.
    if (!isActiveWindow())
        return;
    m_mouseInside = true;
    setState(isEditing() ? StateEditing : StateMouseOver);
}

void KKTextField::leaveEvent(QEvent *event)
{
    KKTemplateView::leaveEvent(event);
    if (!isActiveWindow())
        return;
    m_mouseInside = false;
    setState(isEditing() ? StateEditing : StateNormal);
}

void KKTextField::mousePressEvent(QMouseEvent *event)
{
    if (!isActiveWindow()) {
        KKTemplateView::mousePressEvent(event);
        return;
    }
    // Clicks on the accessories' side and in the rounded corners start nothing,
    // nor do clicks on an accessory that reaches into the text area.
    const QPoint at = event->position().toPoint();
    const bool onAccessory = (m_leftView && m_leftView->geometry().contains(at))
                             || (m_rightView && m_rightView->geometry().contains(at));
    if (!onAccessory && textArea().contains(event->position()) && !isEditing())
        m_textField->setFocus(Qt::MouseFocusReason);
    event->accept();
}

void KKTextField::beginEditing()
{
    setState(StateEditing);
    if (KKTextFieldDelegate *d = delegate())
        d->textFieldDidBeginEditing(this);
    emit didBeginEditing();
}

void KKTextField::endEditing()
{
    setState(m_mouseInside ? StateMouseOver : StateNormal);
    if (KKTextFieldDelegate *d = delegate())
        d->textFieldDidEndEditing(this);
    emit didEndEditing();
}

bool KKTextField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_textField) {
        switch (event->type()) {
        case QEvent::FocusIn:
            beginEditing();
            break;
        case QEvent::FocusOut:
            endEditing();
            break;
        case QEvent::PaletteChange:
            // A style sheet around the field puts back the palette the line
            // edit had before it was polished, the field's colours lost (a
            // placeholder, often the only label, fell to 2.8:1); set them again.
            if (!keepsColours(m_textField, m_textColor, m_placeholderColor))
                applyPalette();
            break;
        case QEvent::KeyPress: {
            auto *key = static_cast<QKeyEvent *>(event);
            KKTextFieldDelegate *d = delegate();
            if (d && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                && d->textFieldShouldReturn(this))
                return true;
            if (d && key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier
                && d->textFieldShouldInsertTab(this))
                return true;
            break;
        }
        default:
            break;
        }
    }
    return KKTemplateView::eventFilter(watched, event);
}
