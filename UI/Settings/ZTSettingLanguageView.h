#pragma once

#include "Settings/ZTSettingPaneView.h"

class QComboBox;
class ZTSettingRowView;

// The older settings page's language pane: the language pop-up. A choice
// switches the whole interface; the list is rebuilt in the new language with
// the same item selected.
class ZTSettingLanguageView : public ZTSettingPaneView
{
    Q_OBJECT
public:
    explicit ZTSettingLanguageView(QWidget *parent = nullptr);

    QComboBox *languageButton() const { return m_languageButton; }
    ZTSettingRowView *languageView() const { return m_languageView; }
    void languageButtonValueChanged();

protected:
    void initSubviews() override;
    void updateLocalizableStrings() override;
    QRect contentFrame() const override;
    void layoutPane() override;

private:
    void fillLanguages(int selected);

    ZTSettingRowView *m_languageView = nullptr;
    QComboBox *m_languageButton = nullptr;
};
