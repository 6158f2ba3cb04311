#pragma once

#include "Base/ZTView.h"

class ZTImageView;
class ZTLabel;

// The empty state of the older screens: a picture with a line of text in
// the middle of the view, hidden as soon as the owner has content. Owners
// set the picture and the text.
class ZTEmptyView : public ZTView
{
    Q_OBJECT
public:
    explicit ZTEmptyView(QWidget *parent = nullptr);

    bool hasContent() const { return m_hasContent; }
    virtual void setHasContent(bool hasContent);

    ZTImageView *emptyImageView();
    ZTLabel *emptyLabel();

    static constexpr int kImageSide = 80;

protected:
    void initSubviews() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    void resizeEvent(QResizeEvent *event) override;
    void layoutEmptyParts();

private:
    void applyColors(bool dark);

    bool m_hasContent = false;
    ZTImageView *m_emptyImageView = nullptr;
    ZTLabel *m_emptyLabel = nullptr;
};
