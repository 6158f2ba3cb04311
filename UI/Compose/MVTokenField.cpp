/*
 * Shows recipients as rounded tokens in wrapping rows, followed by a line edit for the token being
 * typed. Each edit rebuilds an editing token reported through editingTokenChanged; a comma,
 * Return, Enter, Tab or loss of focus commits the typed text, split on commas, and reports the new
 * tokens through didAddTokens. relayout recomputes every frame through flowFrames after tokens,
 * font or width change, puts the line edit in the last frame and emits heightChanged when the
 * height moves. m_selectedIndex, set by clicks and backspace, is drawn in the accent colour;
 * double click moves a token back into the line edit.
 */
#include "Compose/MVTokenField.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/ZTColorFunctions.h"
#include "Compose/MVTokenFieldAccessible.h"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

namespace {

// Inset on each side of a token's text, used both for its width and for eliding when painting.
constexpr int kTokenPadding = 8;

} // namespace

MVTokenField::MVTokenField(QWidget *parent) : KKTemplateView(parent)
{
    setObjectName(QStringLiteral("MVTokenField"));
    MVTokenFieldAccessible::installFactory();
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void MVTokenField::initSubviews()
{
    m_lineEdit = new QLineEdit(this);
    m_lineEdit->setObjectName(QStringLiteral("tokenLineEdit"));
    m_lineEdit->setFrame(false);
    m_lineEdit->setAttribute(Qt::WA_MacShowFocusRect, false);
    // The filter sees the line edit's keys and focus loss before the line edit handles them.
    m_lineEdit->installEventFilter(this);
    // Focusing the field focuses the line edit.
    setFocusProxy(m_lineEdit);
    connect(m_lineEdit, &QLineEdit::textEdited, this, &MVTokenField::lineEditTextEdited);
    relayout();
}

void MVTokenField::updateAppearance()
{
    QPalette palette = m_lineEdit->palette();
    // Transparent so the field's own painting shows behind the text.
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, KKIsLightAppearance() ? QColor(0x22, 0x22, 0x22) : QColor(0xEE, 0xEE, 0xEE));
    m_lineEdit->setPalette(palette);
    update();
}

void MVTokenField::setFont(const QFont &font)
{
    QWidget::setFont(font);
    m_lineEdit->setFont(font);
    relayout();
}

QList<MVTokenModelPtr> MVTokenField::objectValue() const
{
    QList<MVTokenModelPtr> value = m_tokens;
    // A typed but uncommitted recipient is included, as the last entry.
    if (m_editingToken)
        value.append(m_editingToken);
    return value;
}

void MVTokenField::setText(const QString &text)
{
    // Replaces every token; none stays in editing state and the selection and typed text are
    // cleared.
    m_tokens = MVTokenModel::tokensWithString(text);
    for (const MVTokenModelPtr &token : m_tokens)
        token->editing = false;
    m_editingToken.reset();
    m_lineEdit->clear();
    m_selectedIndex = -1;
    relayout();
}

QString MVTokenField::typedText() const
{
    return m_lineEdit->text();
}

void MVTokenField::lineEditTextEdited(const QString &text)
{
    // A "," ends the token being typed; a pasted list commits whole.
    if (text.contains(QLatin1Char(','))) {
        commitEditing();
        return;
    }
    if (text.isEmpty()) {
        // Emptied text drops the editing token and the callback receives null.
        m_editingToken.reset();
    } else {
        m_editingToken = MVTokenModel::tokenWithString(text);
        m_editingToken->editing = true;
    }
    if (editingTokenChanged)
        editingTokenChanged(m_editingToken);
}

void MVTokenField::commitEditing()
{
    const QString text = m_lineEdit->text();
    m_lineEdit->clear();
    m_editingToken.reset();
    QList<MVTokenModelPtr> added;
    for (const QString &piece : text.split(QLatin1Char(','))) {
        // Whitespace-only pieces are passed as an empty string; any token that fails isValid is
        // skipped, so only valid ones are appended and reported.
        MVTokenModelPtr token = MVTokenModel::tokenWithString(piece.trimmed().isEmpty() ? QString() : piece);
        if (!token->isValid())
            continue;
        token->editing = false;
        added.append(token);
    }
    m_tokens.append(added);
    relayout();
    // Called even when nothing valid was added.
    if (didAddTokens)
        didAddTokens(added);
}

void MVTokenField::editToken(const MVTokenModelPtr &token)
{
    const qsizetype index = m_tokens.indexOf(token);
    if (index < 0)
        return;
    // Pending typed text is committed first; the index is looked up again afterwards because the
    // list has changed.
    commitEditing();
    const qsizetype at = m_tokens.indexOf(token);
    if (at < 0)
        return;
    m_tokens.removeAt(at);
    // The contact link is not part of the editing text: an edited token is a typed one.
    m_lineEdit->setText(MVTokenModel::stringWithToken(token));
    // The editing token is rebuilt from the text just set.
    m_editingToken = MVTokenModel::tokenWithString(m_lineEdit->text());
    m_editingToken->editing = true;
    m_selectedIndex = -1;
    relayout();
    if (didBeginEditingToken)
        didBeginEditingToken();
    m_lineEdit->setFocus();
}

int MVTokenField::tokenWidth(const MVTokenModelPtr &token) const
{
    // Text advance plus padding on both sides plus 2; text 60 pixels wide gives 60 + 16 + 2 = 78.
    return QFontMetrics(font()).horizontalAdvance(token->displayString()) + 2 * kTokenPadding + 2;
}

QList<int> MVTokenField::tokenWidths() const
{
    QList<int> widths;
    for (const MVTokenModelPtr &token : m_tokens)
        widths.append(tokenWidth(token));
    return widths;
}

QList<QRect> MVTokenField::flowFrames(const QList<int> &tokenWidths, int width, int editWidth)
{
    QList<QRect> frames;
    int x = 0;
    int y = 0;
    const int lineHeight = kTokenHeight + kSpacing;
    for (const int w : tokenWidths) {
        // A token wider than the field is clamped to the field width (at least 1), taking a line
        // alone; paintEvent elides its text.
        const int itemWidth = std::min(w, std::max(width, 1));
        // Only a line that already holds something wraps, so a first item never moves down.
        if (x > 0 && x + itemWidth > width) {
            x = 0;
            y += lineHeight;
        }
        frames.append(QRect(x, y, itemWidth, kTokenHeight));
        // With width 200 and tokens 120 and 100, the second starts at 120 + kSpacing, overflows,
        // and moves to x 0 on the next line, one lineHeight down.
        x += itemWidth + kSpacing;
    }
    // The text line takes the rest of the last line, or a line of its own.
    if (x > 0 && width - x < editWidth) {
        x = 0;
        y += lineHeight;
    }
    // The edit frame always comes last, so frames holds one more entry than tokens and last()
    // always exists; on a field narrower than editWidth it is wider than the field.
    frames.append(QRect(x, y, std::max(width - x, editWidth), kTokenHeight));
    return frames;
}

int MVTokenField::heightForWidth(int width) const
{
    const QList<QRect> frames = flowFrames(tokenWidths(), width, kMinimumEditWidth);
    // QRect::bottom is top + height - 1, hence the + 1.
    return frames.last().bottom() + 1;
}

QSize MVTokenField::sizeHint() const
{
    // Before the widget has a real width, layout assumes at least 100.
    return QSize(300, heightForWidth(std::max(width(), 100)));
}

void MVTokenField::relayout()
{
    if (!m_lineEdit)
        return;
    m_frames = flowFrames(tokenWidths(), std::max(width(), 1), kMinimumEditWidth);
    // The line edit sits in the frame after the last token.
    m_lineEdit->setGeometry(m_frames.last());
    // Readers list the recipients again.
    QAccessibleEvent reorder(this, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&reorder);
    const int height = m_frames.last().bottom() + 1;
    updateGeometry();
    update();
    // heightChanged fires only when the height differs from the last one emitted.
    if (height != m_lastHeight) {
        m_lastHeight = height;
        emit heightChanged(height);
    }
}

void MVTokenField::resizeEvent(QResizeEvent *event)
{
    KKTemplateView::resizeEvent(event);
    relayout();
}

int MVTokenField::tokenIndexAt(const QPoint &point) const
{
    // Both sizes are checked because m_frames is refreshed only by relayout.
    for (int i = 0; i < m_tokens.size() && i < m_frames.size(); ++i)
        if (m_frames[i].contains(point))
            return i;
    return -1;
}

void MVTokenField::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool light = KKIsLightAppearance();
    const QColor fill = light ? QColor(0xE3, 0xEC, 0xFA) : QColor(0x2A, 0x3A, 0x52);
    const QColor selected = ZTColorWithHex(ZTColor::kAccent);
    const QColor text = light ? QColor(0x22, 0x22, 0x22) : QColor(0xEE, 0xEE, 0xEE);
    painter.setFont(font());
    for (int i = 0; i < m_tokens.size() && i < m_frames.size(); ++i) {
        // The half-pixel inset keeps the antialiased outline inside the frame.
        const QRectF frame = QRectF(m_frames[i]).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath path;
        path.addRoundedRect(frame, 3, 3);
        painter.fillPath(path, i == m_selectedIndex ? selected : fill);
        painter.setPen(i == m_selectedIndex ? QColor(Qt::white) : text);
        const QString shown = QFontMetrics(font()).elidedText(m_tokens[i]->displayString(), Qt::ElideRight,
                                                              m_frames[i].width() - 2 * kTokenPadding);
        painter.drawText(frame.adjusted(kTokenPadding, 0, -kTokenPadding, 0), Qt::AlignVCenter | Qt::AlignLeft, shown);
    }
}

void MVTokenField::mousePressEvent(QMouseEvent *event)
{
    // A click outside every token sets -1, clearing the selection.
    m_selectedIndex = tokenIndexAt(event->position().toPoint());
    update();
    m_lineEdit->setFocus();
    event->accept();
}

void MVTokenField::mouseDoubleClickEvent(QMouseEvent *event)
{
    const int index = tokenIndexAt(event->position().toPoint());
    if (index >= 0)
        editToken(m_tokens[index]);
    event->accept();
}

void MVTokenField::contextMenuEvent(QContextMenuEvent *event)
{
    const int index = tokenIndexAt(event->pos());
    if (index < 0 || !menuForToken)
        return;
    m_selectedIndex = index;
    update();
    // menuForToken may return null; a returned menu deletes itself on close.
    if (QMenu *menu = menuForToken(m_tokens[index])) {
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
    }
    event->accept();
}

bool MVTokenField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_lineEdit) {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            // Copy with nothing typed copies the tokens as text (without contact links).
            if (key->matches(QKeySequence::Copy) && m_lineEdit->selectedText().isEmpty() && !m_tokens.isEmpty()) {
                if (const QString text = MVTokenModel::stringWithTokens(m_tokens); !text.isEmpty())
                    QGuiApplication::clipboard()->setText(text);
                return true;
            }
            // With empty text these keys go on to the line edit, so Tab still moves focus.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Tab) {
                if (!m_lineEdit->text().isEmpty()) {
                    commitEditing();
                    return true;
                }
            } else if (key->key() == Qt::Key_Backspace && m_lineEdit->text().isEmpty() && !m_tokens.isEmpty()) {
                // A token selected by a click is removed at once; otherwise the first press
                // selects the last token and the next removes it.
                if (m_selectedIndex >= 0 && m_selectedIndex < m_tokens.size()) {
                    m_tokens.removeAt(m_selectedIndex);
                    m_selectedIndex = -1;
                    relayout();
                } else {
                    m_selectedIndex = int(m_tokens.size()) - 1; // first press selects, second removes
                    update();
                }
                return true;
            } else {
                // Any other key drops the selection.
                m_selectedIndex = -1;
                update();
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Focus loss commits typed text before didEndEditing is reported.
            if (!m_lineEdit->text().isEmpty())
                commitEditing();
            if (didEndEditing)
                didEndEditing();
        }
    }
    // Events not consumed above pass on to the base class.
    return KKTemplateView::eventFilter(watched, event);
}
