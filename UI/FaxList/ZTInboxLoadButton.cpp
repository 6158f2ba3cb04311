/*
 * Builds the new-faxes pill and keeps its title and width in step with the stored count. The
 * constructor sets the fixed look and re-runs setupTitle on each language change. setupTitle fills
 * the localized template with the count and resizes the button to the title's width plus the
 * padding.
 */
#include "FaxList/ZTInboxLoadButton.h"

#include "Base/ZTColorFunctions.h"
#include "Expand/Language/ZTHelper.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"

#include <QGraphicsDropShadowEffect>

ZTInboxLoadButton::ZTInboxLoadButton(QWidget *parent) : ZTButton(parent)
{
    QFont titleFont = font();
    titleFont.setPixelSize(15);
    setFont(titleFont);
    setTitleColor(Qt::white, ZTButtonStateNormal);
    setBackgroundColor(ZTColorWithHex(ZTColor::kOlderTint), ZTButtonStateNormal);
    setCornerRadius(15);
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor(0, 0, 0, int(0.2 * 255)));
    shadow->setOffset(0, 1);
    shadow->setBlurRadius(3 * 2); // Qt's blur radius spans both sides of the edge
    setGraphicsEffect(shadow);
    setFixedHeight(kHeight);
    // With a count of 0 the retitle does nothing, so a language change leaves the old title until
    // a new count arrives.
    ZTObject::observeNotification(this, kZTLanguageChangeNotification,
                                  [this](const ZTNotification &) { setUpLocalizableStrings(); });
}

void ZTInboxLoadButton::setNewFaxCount(qint64 count)
{
    m_newFaxCount = count;
    setupTitle();
}

void ZTInboxLoadButton::setupTitle()
{
    // Zero keeps the last title and width, so a pill being slid out keeps its size.
    if (m_newFaxCount == 0)
        return;
    // The translation is a template filled here, never a printf format.
    setTitle(ZTLocalizedStringWithArguments(QStringLiteral("text_new_faxes"), {m_newFaxCount}), ZTButtonStateNormal);
    // The width is measured from the finished title: a 90-pixel title gives a 120 by 30 button.
    const int titleWidth = fontMetrics().horizontalAdvance(getTitle());
    setFixedSize(titleWidth + kTitlePadding, kHeight);
    update();
}
