/*
 * Builds the language pane: one row holding a combo box that lists ZTHelper's languages with the
 * current one selected. Picking an entry sets the user language and refills the list, whose texts
 * may change with the language, keeping the chosen index selected.
 */
#include "Settings/ZTSettingLanguageView.h"

#include "Expand/Language/ZTHelper.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Settings/ZTSettingRowView.h"

#include <QComboBox>
#include <QLabel>

ZTSettingLanguageView::ZTSettingLanguageView(QWidget *parent)
    : ZTSettingPaneView(parent)
{
}

void ZTSettingLanguageView::initSubviews()
{
    ZTSettingPaneView::initSubviews();
    m_languageView = makeRow();
    m_languageView->setSeparator(0);
    m_languageButton = new QComboBox;
    m_languageButton->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_languageView->setControl(m_languageButton);
    fillLanguages(int(ZTHelper::helper().currentLanguage()));
    // In Qt, activated fires only on a user's choice, not on setCurrentIndex, so the refill in
    // fillLanguages does not call back into this handler.
    connect(m_languageButton, &QComboBox::activated, this, [this] { languageButtonValueChanged(); });
}

void ZTSettingLanguageView::fillLanguages(int selected)
{
    // Signals are blocked while the list is cleared and refilled so that the index changes made
    // here are not reported as choices.
    const QSignalBlocker blocker(m_languageButton);
    m_languageButton->clear();
    m_languageButton->addItems(ZTHelper::languageTextList());
    m_languageButton->setCurrentIndex(selected);
    // The control is set again so the row reruns its layout; with AdjustToContents, the combo's
    // width follows its longest text, which may change with the language.
    m_languageView->setControl(m_languageButton);
}

void ZTSettingLanguageView::languageButtonValueChanged()
{
    const int index = m_languageButton->currentIndex();
    // An index below zero means no entry is chosen, and the language is left unchanged.
    if (index < 0)
        return;
    ZTHelper::setUserLanguage(quint64(index));
    fillLanguages(index);
}

void ZTSettingLanguageView::updateLocalizableStrings()
{
    ZTSettingPaneView::updateLocalizableStrings();
    m_languageView->label()->setText(ZTLocalizedString(QStringLiteral("text_language")));
    m_languageView->setControl(m_languageButton);
}

QRect ZTSettingLanguageView::contentFrame() const
{
    return QRect(0, 12, width(), ZTSettingRowView::kHeight);
}

void ZTSettingLanguageView::layoutPane()
{
    ZTSettingPaneView::layoutPane();
    layoutRows({m_languageView});
}
