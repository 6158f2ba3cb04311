#pragma once

#include "TextField/KKTextField.h"

// A plain field for short numbers (dial counts, retry times): line feeds
// never stay, an optional length limit and digits-only rule apply to every
// change the user makes, and textChangedByUser() follows each change.
class ZTBaseTextField : public KKTextField
{
    Q_OBJECT
public:
    explicit ZTBaseTextField(QWidget *parent = nullptr);

    bool isNumberOnly() const { return m_numberOnly; }
    void setNumberOnly(bool numberOnly) { m_numberOnly = numberOnly; }
    int maxTextLength() const { return m_maxTextLength; }
    void setMaxTextLength(int length) { m_maxTextLength = std::max(0, length); }
    using KKTextField::setBackgroundColor;
    void setBackgroundColor(const QColor &background, const QColor &text);

signals:
    void textChangedByUser(ZTBaseTextField *field);

protected:
    void initSubviews() override;

private:
    bool m_numberOnly = false;
    int m_maxTextLength = 0;
};
