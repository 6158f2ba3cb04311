/*
 * Builds the text panel and keeps it in step with the shared ZTFontManager in both directions.
 * updateAttributes copies the manager's font, size, traits and alignment into the controls. Each
 * control handler writes its value into the manager first, so the manager changes even without a
 * delegate. It then sends the specific change and after it the manager's full default attributes.
 * A font-manager notification refills the font menu, keeping the current index.
 */
#include "PageEditor/MVEditFaxPageTextToolbar.h"

#include "Base/Button/ZTSegmentedControl.h"
#include "Appearance/KKAppearanceManager.h"
#include "Base/ZTColorFunctions.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "PageEditor/MVEditFaxPageSegmentIcons.h"
#include "PageEditor/ZTFontManager.h"
#include "Base/Button/ZTStepper.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Artwork names in segment order. Trait segments are 0 bold, 1 italic and 2 underline; alignment
// segments are 0 left, 1 centre and 2 right, as textAlignment() reads them.
const QStringList kTraitImages{QStringLiteral("FontBold"), QStringLiteral("FontItalic"),
                               QStringLiteral("FontUnderline")};
const QStringList kAlignmentImages{QStringLiteral("TextAlignmentLeft"), QStringLiteral("TextAlignmentCenter"),
                                   QStringLiteral("TextAlignmentRight")};

} // namespace

MVEditFaxPageTextToolbar::MVEditFaxPageTextToolbar(MVEditFaxPageTextToolbarDelegate *delegate, QWidget *parent)
    : MVBaseView(parent), m_delegate(delegate)
{
}

void MVEditFaxPageTextToolbar::initSubviews()
{
    m_addTextButton = new QPushButton(this);
    m_addTextButton->setCursor(Qt::PointingHandCursor);

    m_fontButton = new QComboBox(this);
    QFont menuFont = m_fontButton->font();
    menuFont.setPixelSize(13);
    m_fontButton->setFont(menuFont);

    m_fontSizeTextField = new QLineEdit(this);
    m_fontSizeTextField->setAlignment(Qt::AlignCenter);
    m_fontSizeTextField->setFixedHeight(22);

    m_fontSizeStepper = new ZTStepper(this);
    // The stepper holds sizes from 10 to 250. The starting 32 is replaced by the manager's size
    // when initCallbacks runs updateAttributes.
    m_fontSizeStepper->setRange(kMinimumFontSize, kMaximumFontSize);
    m_fontSizeStepper->setIncrement(1);
    m_fontSizeStepper->setValue(32);

    m_traitSegmentedControl = KKMake<ZTSegmentedControl>(this);
    // Traits are independent, so any number of segments may be on at once. Alignment below uses
    // SelectOne and starts with segment 0 (left) on.
    m_traitSegmentedControl->setImages(MVEditFaxPageSegmentIcons::normalIcons(kTraitImages),
                                       MVEditFaxPageSegmentIcons::selectedIcons(kTraitImages),
                                       ZTSegmentedControl::SelectAny, QColor::fromRgb(ZTColor::kAccent));
    m_traitSegmentedControl->setFixedHeight(24);

    m_alignmentSegmentedControl = KKMake<ZTSegmentedControl>(this);
    m_alignmentSegmentedControl->setImages(MVEditFaxPageSegmentIcons::normalIcons(kAlignmentImages),
                                           MVEditFaxPageSegmentIcons::selectedIcons(kAlignmentImages),
                                           ZTSegmentedControl::SelectOne, QColor::fromRgb(ZTColor::kAccent));
    m_alignmentSegmentedControl->setFixedHeight(24);
    m_alignmentSegmentedControl->setSelectedSegment(0);
}

void MVEditFaxPageTextToolbar::initConstraints()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 15, 10, 10);
    layout->setSpacing(20);
    layout->addWidget(m_addTextButton);
    layout->addWidget(m_fontButton);
    auto *sizeRow = new QHBoxLayout;
    sizeRow->setSpacing(5);
    sizeRow->addWidget(m_fontSizeTextField, 1);
    sizeRow->addWidget(m_fontSizeStepper, 0, Qt::AlignVCenter);
    layout->addLayout(sizeRow);
    layout->addWidget(m_traitSegmentedControl);
    layout->addWidget(m_alignmentSegmentedControl);
    layout->addStretch(1);
}

void MVEditFaxPageTextToolbar::initCallbacks()
{
    connect(m_addTextButton, &QPushButton::clicked, this, [this] { addTextButtonClick(); });
    // activated fires only for a choice the user makes, so the refills and index changes in
    // updateFontButtonTitles and updateAttributes do not write back into the manager.
    connect(m_fontButton, &QComboBox::activated, this, [this] { fontButtonValueChanged(); });
    connect(m_fontSizeStepper, &ZTStepper::valueChanged, this, [this] { fontSizeStepperValueChanged(); });
    connect(m_fontSizeTextField, &QLineEdit::editingFinished, this, [this] { fontSizeTextFieldDidEndEditing(); });
    connect(m_traitSegmentedControl, &ZTSegmentedControl::actionTriggered, this,
            [this] { traitSegmentedControlClick(); });
    connect(m_alignmentSegmentedControl, &ZTSegmentedControl::actionTriggered, this,
            [this] { alignmentSegmentedControlClick(); });
    ZTObject::observeNotification(this, kZTFontManagerUpdatedNotification,
                                  [this](const ZTNotification &) { updateFontButtonTitles(); });
    // The menu is filled first so that updateAttributes finds the manager's font index within the
    // item count.
    updateFontButtonTitles();
    updateAttributes();
}

void MVEditFaxPageTextToolbar::updateLocalizableStrings()
{
    m_addTextButton->setText(ZTLocalizedString(QStringLiteral("text_add_text")));
}

void MVEditFaxPageTextToolbar::updateAppearance()
{
    MVBaseView::updateAppearance();
    const bool light = KKIsLightAppearance();
    // Icon tints depend on the appearance, so each control rebuilds every segment's normal and
    // selected icons from its own names list and then takes the style of the current mode.
    for (auto *control : {m_traitSegmentedControl, m_alignmentSegmentedControl}) {
        const QStringList &names = control == m_traitSegmentedControl ? kTraitImages : kAlignmentImages;
        for (int i = 0; i < names.size(); ++i)
            control->setImage(MVEditFaxPageSegmentIcons::normalIcon(names.at(i)),
                              MVEditFaxPageSegmentIcons::selectedIcon(names.at(i)), i);
        if (light)
            control->setUpLightModeStyleWithTintColor(QColor::fromRgb(ZTColor::kAccent));
        else
            control->setUpDarkModeStyleWithTintColor(QColor::fromRgb(ZTColor::kAccent));
        control->setTintColor(QColor::fromRgb(ZTColor::kAccent));
    }
}

void MVEditFaxPageTextToolbar::updateFontButtonTitles()
{
    // Keeps the position, not the font name. With index 7 selected and only five fonts after the
    // refill, the first font is selected; an empty list leaves nothing selected.
    const int selected = m_fontButton->currentIndex();
    m_fontButton->clear();
    m_fontButton->addItems(ZTFontManager::manager().displayFontNames());
    if (selected >= 0 && selected < m_fontButton->count())
        m_fontButton->setCurrentIndex(selected);
    else if (m_fontButton->count() > 0)
        m_fontButton->setCurrentIndex(0);
}

void MVEditFaxPageTextToolbar::updateAttributes()
{
    const ZTFontManager &manager = ZTFontManager::manager();
    // A manager index past the end of the menu is skipped, and the menu keeps its current
    // selection.
    if (manager.fontIndex() < m_fontButton->count())
        m_fontButton->setCurrentIndex(manager.fontIndex());
    m_fontSizeStepper->setValue(int(manager.fontSize()));
    // The field copies the stepper rather than the manager, so it shows the truncated whole
    // number: a manager size of 12.7 shows as 12.
    m_fontSizeTextField->setText(QString::number(m_fontSizeStepper->value()));
    m_traitSegmentedControl->setSelected(manager.isBold(), 0);
    m_traitSegmentedControl->setSelected(manager.isItalic(), 1);
    m_traitSegmentedControl->setSelected(manager.hasUnderline(), 2);
    const int alignment = manager.textAlignment();
    // Center maps to segment 1, Right to segment 2, and every other value, Left included, to
    // segment 0.
    m_alignmentSegmentedControl->setSelectedSegment(alignment == ZTTextAttributes::Center  ? 1
                                                    : alignment == ZTTextAttributes::Right ? 2
                                                                                           : 0);
}

int MVEditFaxPageTextToolbar::textAlignment() const
{
    // Segment 1 reads as Center and segment 2 as Right; any other segment number reads as Left.
    switch (m_alignmentSegmentedControl->selectedSegment()) {
    case 1:
        return ZTTextAttributes::Center;
    case 2:
        return ZTTextAttributes::Right;
    default:
        return ZTTextAttributes::Left;
    }
}

// Non-digits are dropped before the number is read, so "1a2" is read as 12. No digits, or a number
// below 10, gives "10"; a number above 250, or a run of digits too long to parse, gives "250";
// anything else returns the kept digits, so "5" gives "10" and "300" gives "250".
QString MVEditFaxPageTextToolbar::sanitizedFontSizeText(const QString &typed)
{
    QString digits;
    for (const QChar c : typed) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    bool ok = false;
    const qlonglong number = digits.toLongLong(&ok);
    // Runs of digits too long for a number count as too large.
    if (digits.isEmpty() || (ok && number < kMinimumFontSize))
        return QString::number(kMinimumFontSize);
    if (!ok || number > kMaximumFontSize)
        return QString::number(kMaximumFontSize);
    return digits;
}

QString MVEditFaxPageTextToolbar::selectedFamily() const
{
    // value() gives an empty family when the menu index is -1 or past the end of the manager's
    // family list.
    return ZTFontManager::manager().fontFamilies().value(m_fontButton->currentIndex());
}

void MVEditFaxPageTextToolbar::addTextButtonClick()
{
    ZTFontManager &manager = ZTFontManager::manager();
    // All six values reach the manager in one call, with the size read from the field's text
    // rather than from the stepper. The delegate then gets the default attributes the manager
    // builds from them.
    manager.setAttributes(selectedFamily(), m_fontSizeTextField->text().toDouble(),
                          m_traitSegmentedControl->isSelectedForSegment(0),
                          m_traitSegmentedControl->isSelectedForSegment(1),
                          m_traitSegmentedControl->isSelectedForSegment(2), textAlignment());
    if (m_delegate)
        m_delegate->editFaxPageTextToolbarAddTextWithAttributes(this, manager.defaultAttributes());
}

void MVEditFaxPageTextToolbar::fontButtonValueChanged()
{
    ZTFontManager &manager = ZTFontManager::manager();
    const QString family = selectedFamily();
    manager.setFontFamilyName(family);
    if (!m_delegate)
        return;
    m_delegate->editFaxPageTextToolbarDidChangeFontFamilyName(this, family);
    m_delegate->editFaxPageTextToolbarDidUpdateAttributes(this, manager.defaultAttributes());
}

void MVEditFaxPageTextToolbar::fontSizeStepperValueChanged()
{
    ZTFontManager &manager = ZTFontManager::manager();
    const int value = m_fontSizeStepper->value();
    m_fontSizeTextField->setText(QString::number(value));
    manager.setFontSize(value);
    if (!m_delegate)
        return;
    m_delegate->editFaxPageTextToolbarDidChangeFontSize(this, value);
    m_delegate->editFaxPageTextToolbarDidUpdateAttributes(this, manager.defaultAttributes());
}

void MVEditFaxPageTextToolbar::fontSizeTextFieldDidEndEditing()
{
    const QString text = sanitizedFontSizeText(m_fontSizeTextField->text());
    m_fontSizeTextField->setText(text);
    // The sanitized text is always a whole number from 10 to 250, so toInt and the stepper's range
    // agree. This handler itself neither writes the manager nor calls the delegate.
    m_fontSizeStepper->setValue(text.toInt());
}

void MVEditFaxPageTextToolbar::traitSegmentedControlClick()
{
    ZTFontManager &manager = ZTFontManager::manager();
    // All three segments are read on every click because any mix of them may be on.
    manager.setIsBold(m_traitSegmentedControl->isSelectedForSegment(0));
    manager.setIsItalic(m_traitSegmentedControl->isSelectedForSegment(1));
    manager.setHasUnderline(m_traitSegmentedControl->isSelectedForSegment(2));
    if (!m_delegate)
        return;
    m_delegate->editFaxPageTextToolbarDidChangeFontTrait(this, manager.isBold(), manager.isItalic(),
                                                         manager.hasUnderline());
    m_delegate->editFaxPageTextToolbarDidUpdateAttributes(this, manager.defaultAttributes());
}

void MVEditFaxPageTextToolbar::alignmentSegmentedControlClick()
{
    ZTFontManager &manager = ZTFontManager::manager();
    const int alignment = textAlignment();
    // The manager stores the same enum value that the delegate receives below.
    manager.setTextAlignment(alignment);
    if (!m_delegate)
        return;
    m_delegate->editFaxPageTextToolbarDidChangeTextAlignment(this, alignment);
    m_delegate->editFaxPageTextToolbarDidUpdateAttributes(this, manager.defaultAttributes());
}
