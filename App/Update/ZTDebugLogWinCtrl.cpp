/*
 * Keeps a read-only plain-text view that fills the window edge to edge; text is appended to it and
 * can be read back whole.
 */
#include "Update/ZTDebugLogWinCtrl.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>

ZTDebugLogWinCtrl::ZTDebugLogWinCtrl()
{
    setWindowTitle(QStringLiteral("Debug log"));
    resize(640, 420);
}

void ZTDebugLogWinCtrl::initSubviews()
{
    m_textView = new QPlainTextEdit;
    m_textView->setReadOnly(true);
    auto *layout = new QVBoxLayout(view());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_textView);
}

void ZTDebugLogWinCtrl::appendText(const QString &text)
{
    // A copy of the view's cursor is moved to the end, so new text always goes after what is
    // there, whatever the user selected. No newline is added.
    QTextCursor cursor = m_textView->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
}

QString ZTDebugLogWinCtrl::text() const
{
    return m_textView->toPlainText();
}
