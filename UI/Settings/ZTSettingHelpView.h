/*
 * Declares the help pane with its title label and its e-mail and phone rows, which the accessors
 * expose for outside use. It also declares the two click handlers that open the matching mail and
 * telephone links, and the layout and colour hooks that override the shared pane base.
 */
#pragma once

#include "Settings/ZTSettingPaneView.h"

class QLabel;
class ZTSettingRowView;

// The older settings page's help pane: the support e-mail and hotline rows.
class ZTSettingHelpView : public ZTSettingPaneView
{
    Q_OBJECT
public:
    explicit ZTSettingHelpView(QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_titleLabel; }
    ZTSettingRowView *emailView() const { return m_emailView; }
    ZTSettingRowView *phoneView() const { return m_phoneView; }
    void emailViewClicked();
    void phoneViewClicked();

protected:
    void initSubviews() override;
    void updateLocalizableStrings() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    QRect contentFrame() const override;
    void layoutPane() override;

private:
    QLabel *m_titleLabel = nullptr;
    ZTSettingRowView *m_emailView = nullptr;
    ZTSettingRowView *m_phoneView = nullptr;
};
