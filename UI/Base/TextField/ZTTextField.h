#pragma once

#include "TextField/KKTextField.h"

#include <QPointer>
#include <QRectF>

class ZTTextFieldDelegate;

// The older screens' single-line field, on the kit's one line edit: a border
// with one colour at rest and another while editing, an optional underline
// (style 0 never, 1 while editable, 2 while editing, 3 always), accessory
// views at both ends with optional separator lines, text insets, a length
// limit and line-feed removal for what the user types or pastes. Text set by
// code is not filtered. The accessory views here are the field's own (placed
// by ZTTextFieldLayout), not the kit's padded ones.
class ZTTextField : public KKTextField
{
    Q_OBJECT
public:
    explicit ZTTextField(QWidget *parent = nullptr);

    bool allowNewline() const { return m_allowNewline; }
    void setAllowNewline(bool allow) { m_allowNewline = allow; }
    bool hasSeparatorLine() const { return m_hasSeparatorLine; }
    void setHasSeparatorLine(bool has);
    // 0: no limit. Counted in UTF-16 code units.
    int maxTextLength() const { return m_maxTextLength; }
    void setMaxTextLength(int length) { m_maxTextLength = std::max(0, length); }

    QColor normalBorderColor() const { return m_normalBorderColor; }
    void setNormalBorderColor(const QColor &color);
    QColor focusRingBorderColor() const { return m_focusRingBorderColor; }
    void setFocusRingBorderColor(const QColor &color);
    double fieldBorderWidth() const { return m_borderWidth; }
    void setFieldBorderWidth(double width);
    // The colour of the border as drawn now (invalid: none).
    QColor currentBorderColor() const;

    double leftEdgeInsets() const { return m_leftEdgeInsets; }
    void setLeftEdgeInsets(double inset);
    double rightEdgeInsets() const { return m_rightEdgeInsets; }
    void setRightEdgeInsets(double inset);

    unsigned underlineStyle() const { return m_underlineStyle; }
    void setUnderlineStyle(unsigned style);
    QColor underlineNormalColor() const { return m_underlineNormalColor; }
    void setUnderlineNormalColor(const QColor &color);
    QColor underlineEditingColor() const { return m_underlineEditingColor; }
    void setUnderlineEditingColor(const QColor &color);
    // Whether the underline shows now, and in which colour.
    bool drawsUnderline() const;
    QColor underlineColor() const;

    // The view's current geometry becomes its frame rule (an empty one: a
    // square as high as the field). The former view is let go.
    QWidget *leftView() const { return m_leftView; }
    void setLeftView(QWidget *view);
    QWidget *rightView() const { return m_rightView; }
    void setRightView(QWidget *view);
    QRectF leftViewFrame() const { return m_leftViewFrame; }
    void setLeftViewFrame(const QRectF &frame);
    QRectF rightViewFrame() const { return m_rightViewFrame; }
    void setRightViewFrame(const QRectF &frame);
    // Where the text starts and ends, from the left and right edges.
    double textLeftInset() const { return padding().left(); }
    double textRightInset() const { return padding().right(); }

    // Colour presets the owners apply for the light and the dark appearance.
    void setUpDefaultStyle();
    void setUpDarkStyle();
    void setUpDarkStyleWithEnable(bool enabled);
    using KKTextField::setBackgroundColor;
    void setBackgroundColor(const QColor &background, const QColor &text);

    ZTTextFieldDelegate *fieldDelegate() const;
    void setFieldDelegate(ZTTextFieldDelegate *delegate);

    // Ends editing: the line edit gives up the focus.
    void endEditing();

signals:
    // After the filters, with the text as it now stands.
    void textDidFilter(const QString &text);

protected:
    void initSubviews() override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void layoutAccessories();

private:
    void applyFilters();
    void replaceView(QPointer<QWidget> &slot, QRectF &frame, QWidget *view);

    bool m_allowNewline = false;
    bool m_hasSeparatorLine = false;
    int m_maxTextLength = 0;
    QColor m_normalBorderColor;
    QColor m_focusRingBorderColor;
    double m_borderWidth = 0;
    double m_leftEdgeInsets = 0;
    double m_rightEdgeInsets = 0;
    unsigned m_underlineStyle = 0;
    QColor m_underlineNormalColor;
    QColor m_underlineEditingColor;
    QPointer<QWidget> m_leftView;
    QPointer<QWidget> m_rightView;
    QRectF m_leftViewFrame;
    QRectF m_rightViewFrame;
    ZTTextFieldDelegate *m_fieldDelegate = nullptr;
    QPointer<QObject> m_fieldDelegateObject;
    bool m_fieldDelegateIsObject = false;
};
