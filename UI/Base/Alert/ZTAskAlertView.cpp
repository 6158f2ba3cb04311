/*
 * Builds the in-view yes/no box on top of ZTBaseAlertView. presentToView makes the label and only
 * the buttons asked for. It fixes the colours, fills in the localized texts and presents the box.
 * Every answer path goes through reply, which accepts one answer, dismisses, then calls the
 * handler. Unlike the window panel, OK sits on the left and the colours ignore dark mode.
 */
#include "Base/Alert/ZTAskAlertView.h"

#include "Base/Alert/ZTAlertBoxParts.h"
#include "Base/Alert/ZTAskAlertLayout.h"
#include "Base/ZTButton.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTLabel.h"
#include "Expand/Language/ZTLocalizedString.h"

#include <QPointer>

ZTAskAlertView::ZTAskAlertView(QWidget *parent)
    : ZTBaseAlertView(parent)
{
}

ZTAskAlertView *ZTAskAlertView::presentToView(QWidget *view, const QString &titleKey, const QString &cancelTextKey,
                                              const QString &okTextKey, const QColor &titleColor,
                                              const QColor &cancelColor, const QColor &okColor, bool hasCancel,
                                              bool hasOK, Handler handler)
{
    using namespace ZTAlertBoxParts;
    auto *alert = createAtView<ZTAskAlertView>(view);
    if (!alert)
        return nullptr;
    alert->m_titleKey = titleKey;
    alert->m_cancelTextKey = cancelTextKey.isEmpty() ? QStringLiteral("action_cancel") : cancelTextKey;
    alert->m_okTextKey = okTextKey.isEmpty() ? QStringLiteral("action_ok") : okTextKey;
    alert->m_hasCancel = hasCancel;
    alert->m_hasOK = hasOK;
    alert->m_handler = std::move(handler);
    alert->m_titleLabel = makeTitleLabel(alert->box(), false);
    if (hasCancel) {
        alert->m_cancelButton = makeButton(alert->box());
        // The captured raw pointer is safe only because the button is a child of the alert's box
        // and goes away with it.
        alert->m_cancelButton->addTarget(alert, [alert](ZTButton *) { alert->cancelButtonClicked(); });
    }
    if (hasOK) {
        alert->m_okButton = makeButton(alert->box());
        alert->m_okButton->addTarget(alert, [alert](ZTButton *) { alert->okButtonClicked(); });
    }
    // These colours stay as they are in both modes.
    if (hasCancel || hasOK)
        alert->box()->drawHandle(rowSeparators(ZTColor::white(0.9), hasCancel && hasOK));
    const QColor grey = ZTColorWithHex(ZTColor::kDarkGray);
    alert->m_titleLabel->setTextColor(titleColor.isValid() ? titleColor : grey);
    // The false flag styles both buttons for light mode, whatever the current mode is.
    styleButton(alert->m_cancelButton, cancelColor.isValid() ? cancelColor : grey, false);
    styleButton(alert->m_okButton, okColor.isValid() ? okColor : grey, false);
    alert->setUpLocalizableStrings();
    QPointer<ZTAskAlertView> self(alert);
    alert->setAnswerHandler([self](bool yes) {
        if (self)
            self->reply(yes);
    });
    alert->present();
    return alert;
}

void ZTAskAlertView::layoutBox()
{
    if (!m_titleLabel) {
        ZTBaseAlertView::layoutBox();
        return;
    }
    const int text = ZTAskAlertLayout::textHeight(m_titleLabel->text(), m_titleLabel->font());
    // okFirst is true here, so OK takes the left half when both buttons show.
    const ZTAskAlertLayout layout = ZTAskAlertLayout::compute(size(), text, m_hasCancel, m_hasOK, true);
    setBoxRect(layout.box);
    m_titleLabel->setGeometry(layout.title);
    if (m_cancelButton)
        m_cancelButton->setGeometry(layout.cancel);
    if (m_okButton)
        m_okButton->setGeometry(layout.ok);
}

void ZTAskAlertView::setUpLocalizableStrings()
{
    ZTBaseAlertView::setUpLocalizableStrings();
    if (!m_titleLabel)
        return;
    // An empty key clears the title, unlike the window panel, which keeps the old text. The layout
    // that follows then sizes the box for the new text.
    m_titleLabel->setText(m_titleKey.isEmpty() ? QString() : ZTLocalizedString(m_titleKey));
    if (m_cancelButton)
        m_cancelButton->setTitle(ZTLocalizedString(m_cancelTextKey), ZTButtonStateNormal);
    if (m_okButton)
        m_okButton->setTitle(ZTLocalizedString(m_okTextKey), ZTButtonStateNormal);
    setAlertText(m_titleLabel->text());
    layoutBox();
}

void ZTAskAlertView::reply(bool yes)
{
    if (m_answered || isDismissing())
        return;
    m_answered = true;
    // Dismissing first means a handler that opens another alert finds this one already closing.
    dismiss();
    if (m_handler) {
        Handler handler = std::move(m_handler);
        handler(yes);
    }
}

void ZTAskAlertView::dimmedAreaClicked()
{
    // Only a box with no buttons closes from the dimmed area, and that closing reads as NO.
    if (!m_cancelButton && !m_okButton)
        cancelButtonClicked();
}
