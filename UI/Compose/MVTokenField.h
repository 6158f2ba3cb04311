#pragma once

#include "Base/KKTemplateView.h"
#include "Compose/MVTokenModel.h"

#include <QRect>
#include <functional>

class QLineEdit;
class QMenu;

// The recipients of the compose page as tokens that wrap over as many lines
// as they need, followed by the text being typed. A "," or Return commits the
// typed text as tokens (text without a digit makes none), so does leaving
// the field; Backspace in an empty line takes the last token back for
// editing, a double click edits a token in place, and each token has a menu.
// The field grows in height with its lines (heightForWidth).
class MVTokenField : public KKTemplateView
{
    Q_OBJECT
public:
    static constexpr int kTokenHeight = 22;
    static constexpr int kSpacing = 4;
    static constexpr int kMinimumEditWidth = 80;

    explicit MVTokenField(QWidget *parent = nullptr);

    // The committed tokens.
    QList<MVTokenModelPtr> tokens() const { return m_tokens; }
    // The committed tokens and, when text is being typed, its token (marked editing).
    QList<MVTokenModelPtr> objectValue() const;
    // Replaces everything by the tokens of the text (the typed text goes too).
    void setText(const QString &text);
    QString typedText() const;
    QLineEdit *lineEdit() const { return m_lineEdit; }
    // Commits the typed text.
    void commitEditing();
    // Starts editing a committed token in place.
    void editToken(const MVTokenModelPtr &token);
    void setFont(const QFont &font);

    // Where each token and the text line stand in a field of `width`
    // (token widths in order; the last frame is the text line's).
    static QList<QRect> flowFrames(const QList<int> &tokenWidths, int width, int editWidth);
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }
    QSize sizeHint() const override;
    QRect tokenFrame(int index) const { return m_frames.value(index); }

    // The page's answers (all optional).
    std::function<QMenu *(const MVTokenModelPtr &token)> menuForToken;
    // The text of the token being typed changed (null: nothing is typed).
    std::function<void(const MVTokenModelPtr &editingToken)> editingTokenChanged;
    std::function<void()> didBeginEditingToken;
    std::function<void()> didEndEditing;
    std::function<void(const QList<MVTokenModelPtr> &added)> didAddTokens;

signals:
    void heightChanged(int height);

protected:
    void initSubviews() override;
    void updateAppearance() override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int tokenWidth(const MVTokenModelPtr &token) const;
    QList<int> tokenWidths() const;
    int tokenIndexAt(const QPoint &point) const;
    void relayout();
    void lineEditTextEdited(const QString &text);

    QList<MVTokenModelPtr> m_tokens;
    MVTokenModelPtr m_editingToken;
    QList<QRect> m_frames;
    QLineEdit *m_lineEdit = nullptr;
    int m_selectedIndex = -1;
    int m_lastHeight = 0;
};
