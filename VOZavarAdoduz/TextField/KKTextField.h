#pragma once

#include "Base/KKTemplateView.h"
#include "TextField/KKTextFieldDelegate.h"

#include <QColor>
#include <QFont>
#include <QMarginsF>
#include <QPointer>
#include <QSizeF>
#include <map>
#include <optional>

class QLineEdit;

// The kit's single-line text input: one line edit inside a rounded frame that
// the field draws itself, with a border width, border colour and background
// for each interaction state, optional left and right accessory views and a
// secure mode. Secure entry only changes how the one line edit echoes: the
// text is never copied into a second field, so a password exists once.
// Subclasses extend initSubviews() (calling the base first) and set their
// per-state colours in updateAppearance().
class KKTextField : public KKTemplateView
{
    Q_OBJECT
public:
    enum State { StateNone = -1, StateNormal = 0, StateMouseOver = 1, StateEditing = 2 };

    explicit KKTextField(QWidget *parent = nullptr);

    // The line edit that holds the text.
    QLineEdit *textField() const { return m_textField; }

    QString text() const;
    void setText(const QString &text);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color);
    QFont textFont() const;
    void setTextFont(const QFont &font);
    Qt::Alignment textAlignment() const;
    void setTextAlignment(Qt::Alignment alignment);
    bool isEditable() const { return m_editable; }
    void setEditable(bool editable);
    QString placeholder() const { return m_placeholder; }
    void setPlaceholder(const QString &placeholder);
    QColor placeholderColor() const { return m_placeholderColor; }
    void setPlaceholderColor(const QColor &color);
    QColor insertionPointColor() const { return m_insertionPointColor; }
    void setInsertionPointColor(const QColor &color);

    bool isSecureTextEntry() const { return m_secureTextEntry; }
    // Keeps the text, the cursor, the selection and the focus.
    void setSecureTextEntry(bool secure);

    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);
    QMarginsF padding() const { return m_padding; }
    void setPadding(const QMarginsF &padding);

    // Accessory views; the field takes them as children (the former one is let go).
    QWidget *leftView() const { return m_leftView; }
    void setLeftView(QWidget *view);
    QWidget *rightView() const { return m_rightView; }
    void setRightView(QWidget *view);
    QSizeF leftViewSize() const { return m_leftViewSize; }
    void setLeftViewSize(const QSizeF &size);
    QSizeF rightViewSize() const { return m_rightViewSize; }
    void setRightViewSize(const QSizeF &size);
    double spacingBetweenTextFieldAndLeftView() const { return m_spacingLeft; }
    void setSpacingBetweenTextFieldAndLeftView(double spacing);
    double spacingBetweenTextFieldAndRightView() const { return m_spacingRight; }
    void setSpacingBetweenTextFieldAndRightView(double spacing);

    // Per-state look. A state without an entry of its own shows the normal
    // state's; an invalid colour set for a state means no colour there.
    void setBackgroundColor(const QColor &color, int state = StateNormal);
    void setBorderColor(const QColor &color, int state = StateNormal);
    void setBorderWidth(double width, int state = StateNormal);
    QColor backgroundColor(int state = StateNormal) const;
    QColor borderColor(int state = StateNormal) const;
    double borderWidth(int state = StateNormal) const;

    int state() const { return m_state; }
    int currentState() const { return m_state; }
    void setState(int state);
    bool isMouseInside() const { return m_mouseInside; }
    // True while the line edit has the keyboard focus.
    bool isEditing() const;

    KKTextFieldDelegate *delegate() const;
    // Held weakly: a delegate that is a QObject is forgotten when it is destroyed.
    void setDelegate(KKTextFieldDelegate *delegate);

    QSize sizeHint() const override;

    // Where a click starts editing, in the field's coordinates.
    QRectF textArea() const;

signals:
    void stateChanged(int state);
    void didBeginEditing();
    void didEndEditing();
    void textDidChange(const QString &text);

protected:
    void initSubviews() override;
    // Called after every change of state.
    virtual void stateDidChange() {}

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using ColorMap = std::map<int, std::optional<QColor>>;
    static QColor lookUp(const ColorMap &map, int state);
    void layoutSubviews();
    void setNeedsLayout();
    void replaceAccessory(QPointer<QWidget> &slot, QWidget *view);
    void applyPalette();
    void beginEditing();
    void endEditing();

    QLineEdit *m_textField = nullptr;
    int m_state = StateNone;
    bool m_editable = true;
    bool m_secureTextEntry = false;
    bool m_mouseInside = false;
    bool m_layoutPending = false;
    QColor m_textColor;
    QColor m_placeholderColor;
    QColor m_insertionPointColor;
    QString m_placeholder;
    double m_cornerRadius = 0;
    QMarginsF m_padding;
    QPointer<QWidget> m_leftView;
    QPointer<QWidget> m_rightView;
    QSizeF m_leftViewSize;
    QSizeF m_rightViewSize;
    double m_spacingLeft = 0;
    double m_spacingRight = 0;
    ColorMap m_borderColorMap;
    ColorMap m_backgroundColorMap;
    std::map<int, double> m_borderWidthMap;
    KKTextFieldDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;
};
