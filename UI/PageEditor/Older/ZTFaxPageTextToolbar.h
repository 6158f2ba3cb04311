#pragma once

#include "Base/KKTemplateView.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class ZTSegmentedControl;
class ZTStepper;

// The older editor's text tool bar: add a text, its font family, size
// (a read-only field with a stepper, 10 to 250), traits (bold, italic,
// underline: any of them) and alignment (left, centre, right: one). It only
// holds and lays out the controls.
class ZTFaxPageTextToolbar : public KKTemplateView
{
    Q_OBJECT
public:
    static constexpr int kMinimumFontSize = 10;
    static constexpr int kMaximumFontSize = 250;

    explicit ZTFaxPageTextToolbar(QWidget *parent = nullptr);

    QPushButton *textAddButton() const { return m_addButton; }
    QComboBox *textFontButton() const { return m_fontButton; }
    QLineEdit *textFontSizeTextField() const { return m_fontSizeTextField; }
    ZTStepper *textFontSizeStepper() const { return m_fontSizeStepper; }
    ZTSegmentedControl *textFontTraitSelector() const { return m_traitSelector; }
    ZTSegmentedControl *textAlignmentSelector() const { return m_alignmentSelector; }

protected:
    void initSubviews() override;
    void initConstraints() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;

private:
    QPushButton *m_addButton = nullptr;
    QComboBox *m_fontButton = nullptr;
    QLineEdit *m_fontSizeTextField = nullptr;
    ZTStepper *m_fontSizeStepper = nullptr;
    ZTSegmentedControl *m_traitSelector = nullptr;
    ZTSegmentedControl *m_alignmentSelector = nullptr;
};
