#pragma once

#include "Base/ZTRoundedFillView.h"

class ZTSettingRowView;

// The base of the older settings page's panes: a clear pane holding a
// rounded card (the content view, radius 5, soft shadow) whose colour and
// shadow follow the appearance. Panes place their rows in the card.
class ZTSettingPaneView : public ZTView
{
    Q_OBJECT
public:
    explicit ZTSettingPaneView(QWidget *parent = nullptr);

    QWidget *contentView() const { return m_contentView; }

protected:
    void initSubviews() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    void resizeEvent(QResizeEvent *event) override;

    // The card's frame in the pane; the rows fill it from the top.
    virtual QRect contentFrame() const;
    // Rows stacked in the card, kHeight each.
    void layoutRows(const QList<ZTSettingRowView *> &rows, int top = 0);
    virtual void layoutPane();
    ZTSettingRowView *makeRow();

private:
    void applyCardColours(bool dark);

    ZTRoundedFillView *m_contentView = nullptr;
};
