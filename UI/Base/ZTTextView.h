#pragma once

#include <QTextEdit>

// The base text view of the page text editor: wraps at its width, grows
// downwards with its text, draws no background, keeps an undo history and
// takes pictures. A subclass that makes itself with `initialized` true skips
// that set-up and does its own.
class ZTTextView : public QTextEdit
{
    Q_OBJECT
public:
    explicit ZTTextView(QWidget *parent = nullptr, bool initialized = false);

    bool isInitialized() const { return m_isInitialized; }
    void setIsInitialized(bool initialized) { m_isInitialized = initialized; }
    void initialize();

    // A null text empties the view.
    void setString(const QString &text);
    QString string() const { return toPlainText(); }

    // The height the text needs at the current width.
    int contentHeight() const;
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

private:
    bool m_isInitialized = false;
};
