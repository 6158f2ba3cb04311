#pragma once

#include "Base/Stack/MVStackControlCell.h"

class QComboBox;

// The settings page's language row: "Language" and a pop-up of the eight
// choices at the right. A choice stores the language (every screen then
// speaks it) and the list is rebuilt in it with the same item selected.
class MVSettingsLanguageCell : public MVStackControlCell
{
    Q_OBJECT
public:
    explicit MVSettingsLanguageCell(QWidget *parent = nullptr);

    QComboBox *languageButton() const { return m_languageButton; }
    void updateLanguageButton();
    void languageButtonValueChanged();

protected:
    void initSubviews() override;
    void updateLocalizableStrings() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeButton();

    QComboBox *m_languageButton = nullptr;
};
