/*
 * A settings row with a combo box of languages at its right. Picking an item stores that language
 * and rebuilds the list. updateLocalizableStrings rebuilds the list as well, so the item texts and
 * the title follow the current language. The box sizes itself to its contents, so each rebuild and
 * each resize places it again.
 */
#include "Settings/MVSettingsLanguageCell.h"

#include "Base/ZTImageView.h"
#include "Expand/Language/ZTHelper.h"
#include "Expand/Language/ZTLocalizedString.h"

#include <QComboBox>
#include <QLabel>

MVSettingsLanguageCell::MVSettingsLanguageCell(QWidget *parent)
    : MVStackControlCell(parent)
{
}

void MVSettingsLanguageCell::initSubviews()
{
    MVStackControlCell::initSubviews();
    setTitleKey(QStringLiteral("text_language"));
    goForwardImageView()->hide();
    detailLabel()->hide();
    m_languageButton = new QComboBox(this);
    m_languageButton->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_languageButton->setFrame(false);
    // activated fires only on a user's choice, so the programmatic refills below do not loop back
    // into a language change.
    connect(m_languageButton, &QComboBox::activated, this, [this] { languageButtonValueChanged(); });
    updateLanguageButton();
}

void MVSettingsLanguageCell::updateLanguageButton()
{
    // Signals stay blocked while the list is cleared and refilled, so the clearing's index changes
    // reach no one.
    const QSignalBlocker blocker(m_languageButton);
    m_languageButton->clear();
    m_languageButton->addItems(ZTHelper::languageTextList());
    // The item order is taken to match the language values: item i is language i.
    m_languageButton->setCurrentIndex(int(ZTHelper::helper().currentLanguage()));
    // A refill can change the contents' width, so the box is placed again.
    placeButton();
}

void MVSettingsLanguageCell::languageButtonValueChanged()
{
    const int index = m_languageButton->currentIndex();
    // The index is -1 when the box is empty.
    if (index < 0)
        return;
    ZTHelper::setUserLanguage(quint64(index));
    updateLanguageButton();
}

void MVSettingsLanguageCell::updateLocalizableStrings()
{
    MVStackControlCell::updateLocalizableStrings();
    titleLabel()->setText(ZTLocalizedString(QStringLiteral("text_language")));
    // updateLocalizableStrings can run before initSubviews has created the box.
    if (m_languageButton)
        updateLanguageButton();
}

void MVSettingsLanguageCell::resizeEvent(QResizeEvent *event)
{
    MVStackControlCell::resizeEvent(event);
    placeButton();
}

void MVSettingsLanguageCell::placeButton()
{
    if (!m_languageButton)
        return;
    const QSize size = m_languageButton->sizeHint();
    m_languageButton->setGeometry(width() - 20 - size.width(), (height() - size.height()) / 2, size.width(),
                                  size.height());
}
