/*
 * Runs each user edit of the kit's line edit through the number rule, writes the text back only
 * when the rule changed it, keeping the cursor within the new length, and then emits
 * textChangedByUser. Text set by code is left as it is.
 */
#include "Base/TextField/ZTBaseTextField.h"

#include "Base/TextField/ZTTextFieldFilter.h"

#include <QLineEdit>

ZTBaseTextField::ZTBaseTextField(QWidget *parent)
    : KKTextField(parent)
{
}

void ZTBaseTextField::initSubviews()
{
    KKTextField::initSubviews();
    connect(textField(), &QLineEdit::textEdited, this, [this](const QString &text) {
        const QString result = ZTTextFieldFilter::filteredNumber(text, m_maxTextLength, m_numberOnly);
        if (result != text) {
            const int cursor = std::min<int>(textField()->cursorPosition(), result.size());
            textField()->setText(result);
            textField()->setCursorPosition(cursor);
        }
        // Emitted after every user edit, even when the rule changed nothing.
        emit textChangedByUser(this);
    });
}

void ZTBaseTextField::setBackgroundColor(const QColor &background, const QColor &text)
{
    // One fill for rest, hover and editing, so the field never changes colour with its state.
    for (int state : {StateNormal, StateMouseOver, StateEditing})
        KKTextField::setBackgroundColor(background, state);
    setTextColor(text);
}
