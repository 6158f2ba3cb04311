#pragma once

#include "Base/MVBaseView.h"
#include "PageEditor/ZTTextAttributes.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class ZTStepper;
class ZTSegmentedControl;
class MVEditFaxPageTextToolbar;

// What the text toolbar tells the editor (every message optional). The
// attributes are the font manager's own.
class MVEditFaxPageTextToolbarDelegate
{
public:
    virtual ~MVEditFaxPageTextToolbarDelegate() = default;
    virtual void editFaxPageTextToolbarAddTextWithAttributes(MVEditFaxPageTextToolbar *toolbar,
                                                             const ZTTextAttributes &attributes)
    {
        Q_UNUSED(toolbar);
        Q_UNUSED(attributes);
    }
    virtual void editFaxPageTextToolbarDidChangeFontFamilyName(MVEditFaxPageTextToolbar *toolbar, const QString &family)
    {
        Q_UNUSED(toolbar);
        Q_UNUSED(family);
    }
    virtual void editFaxPageTextToolbarDidChangeFontSize(MVEditFaxPageTextToolbar *toolbar, double size)
    {
        Q_UNUSED(toolbar);
        Q_UNUSED(size);
    }
    virtual void editFaxPageTextToolbarDidChangeFontTrait(MVEditFaxPageTextToolbar *toolbar, bool bold, bool italic,
                                                          bool underline)
    {
        Q_UNUSED(toolbar);
        Q_UNUSED(bold);
        Q_UNUSED(italic);
        Q_UNUSED(underline);
    }
    virtual void editFaxPageTextToolbarDidChangeTextAlignment(MVEditFaxPageTextToolbar *toolbar, int alignment)
    {
        Q_UNUSED(toolbar);
        Q_UNUSED(alignment);
    }
    // After each of the four changes above.
    virtual void editFaxPageTextToolbarDidUpdateAttributes(MVEditFaxPageTextToolbar *toolbar,
                                                           const ZTTextAttributes &attributes)
    {
        Q_UNUSED(toolbar);
        Q_UNUSED(attributes);
    }
};

// The text tool's panel: add a text, and its font, size (field and
// stepper), bold / italic / underline and alignment. Every control writes
// into the shared font manager; updateAttributes() shows the manager's values.
class MVEditFaxPageTextToolbar : public MVBaseView
{
    Q_OBJECT
public:
    static constexpr int kMinimumFontSize = 10;
    static constexpr int kMaximumFontSize = 250;

    explicit MVEditFaxPageTextToolbar(MVEditFaxPageTextToolbarDelegate *delegate, QWidget *parent = nullptr);

    // Shows the font manager's values.
    void updateAttributes();
    // Refills the font menu, keeping the selected index.
    void updateFontButtonTitles();
    // The alignment of the selected segment (0 left, 1 right, 2 centre).
    int textAlignment() const;

    // A typed size: digits only, kept within 10..250 (the stepper takes it).
    static QString sanitizedFontSizeText(const QString &typed);

    QPushButton *addTextButton() const { return m_addTextButton; }
    QComboBox *fontButton() const { return m_fontButton; }
    QLineEdit *fontSizeTextField() const { return m_fontSizeTextField; }
    ZTStepper *fontSizeStepper() const { return m_fontSizeStepper; }
    ZTSegmentedControl *traitSegmentedControl() const { return m_traitSegmentedControl; }
    ZTSegmentedControl *alignmentSegmentedControl() const { return m_alignmentSegmentedControl; }

    // What the controls do (the mouse and tests).
    void addTextButtonClick();
    void fontButtonValueChanged();
    void fontSizeStepperValueChanged();
    void fontSizeTextFieldDidEndEditing();
    void traitSegmentedControlClick();
    void alignmentSegmentedControlClick();

protected:
    void initSubviews() override;
    void initConstraints() override;
    void initCallbacks() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;

private:
    QString selectedFamily() const;

    MVEditFaxPageTextToolbarDelegate *m_delegate;
    QPushButton *m_addTextButton = nullptr;
    QComboBox *m_fontButton = nullptr;
    QLineEdit *m_fontSizeTextField = nullptr;
    ZTStepper *m_fontSizeStepper = nullptr;
    ZTSegmentedControl *m_traitSegmentedControl = nullptr;
    ZTSegmentedControl *m_alignmentSegmentedControl = nullptr;
};
