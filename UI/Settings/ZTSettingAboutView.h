#pragma once

#include "Settings/ZTSettingPaneView.h"

class QLabel;
class ZTSettingRowView;

// The older settings page's about pane: the website row, the record-filing
// text (when the language has one) and the copyright line.
class ZTSettingAboutView : public ZTSettingPaneView
{
    Q_OBJECT
public:
    explicit ZTSettingAboutView(QWidget *parent = nullptr);

    ZTSettingRowView *webView() const { return m_webView; }
    QLabel *recordFilingLabel() const { return m_recordFilingLabel; }
    QLabel *copyrightLabel() const { return m_copyrightLabel; }
    void webViewClicked();

protected:
    void initSubviews() override;
    void updateLocalizableStrings() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    QRect contentFrame() const override;
    void layoutPane() override;

private:
    void setFooterColour(const QColor &colour);

    ZTSettingRowView *m_webView = nullptr;
    QLabel *m_recordFilingLabel = nullptr;
    QLabel *m_copyrightLabel = nullptr;
};
