/*
 * Builds yes/no questions in two forms. The sheet operations all feed presentSheet, which
 * configures and begins a ZTAlert on the top-level window. The panel operations build a ZTAskAlert
 * overlay with its own label, buttons and row separators, then lay it out through
 * ZTAskAlertLayout. Button presses, the dimmed area and answers given through setAnswerHandler all
 * end in reply(). reply takes one answer only, dismisses, then hands it to the handler.
 */
#include "Base/Alert/ZTAskAlert.h"

#include "Base/ZTColorFunctions.h"

#include "Base/Alert/ZTAlert.h"
#include "Base/Alert/ZTAlertBoxParts.h"
#include "Base/Alert/ZTAskAlertLayout.h"
#include "Base/ZTButton.h"
#include "Base/ZTLabel.h"
#include "Expand/Language/ZTLocalizedString.h"

#include <QPointer>

ZTAskAlert::ZTAskAlert(QWidget *parent)
    : ZTAlertPanel(parent)
{
}

// Sheets.

ZTAlert *ZTAskAlert::presentToWindow(QWidget *window, const QString &titleKey)
{
    // Without a Cancel button and without a handler: a plain message with OK.
    return presentSheet(window, titleKey, {}, {}, {}, false, true, {});
}

ZTAlert *ZTAskAlert::presentToWindow(QWidget *window, const QString &titleKey, Handler handler)
{
    return presentSheet(window, titleKey, {}, {}, {}, true, true, std::move(handler));
}

ZTAlert *ZTAskAlert::presentToWindow(QWidget *window, const QString &titleKey, bool hasCancel, bool hasOK,
                                     Handler handler)
{
    return presentSheet(window, titleKey, {}, {}, {}, hasCancel, hasOK, std::move(handler));
}

ZTAlert *ZTAskAlert::presentToWindow(QWidget *window, const QString &titleKey, const QString &cancelTextKey,
                                     const QString &okTextKey, Handler handler)
{
    return presentSheet(window, titleKey, {}, cancelTextKey, okTextKey, true, true, std::move(handler));
}

ZTAlert *ZTAskAlert::presentToWindowWithTitle(QWidget *window, const QString &title, Handler handler)
{
    return presentSheet(window, {}, title, {}, {}, false, true, std::move(handler));
}

ZTAlert *ZTAskAlert::presentToWindowWithError(QWidget *window, const QString &error, Handler retry)
{
    // Retry is the OK slot, so the handler hears YES for Retry and NO for Cancel.
    return presentSheet(window, {}, error, {}, QStringLiteral("action_retry"), true, true, std::move(retry));
}

ZTAlert *ZTAskAlert::presentSheet(QWidget *window, const QString &titleKey, const QString &title,
                                  const QString &cancelTextKey, const QString &okTextKey, bool hasCancel, bool hasOK,
                                  Handler handler)
{
    // A null window gives a sheet with no parent; otherwise its parent is the top-level window.
    auto *alert = new ZTAlert(window ? window->window() : nullptr);
    alert->configure(titleKey, title.isNull() ? QString() : title, cancelTextKey, okTextKey, hasCancel, hasOK,
                     std::move(handler));
    alert->beginSheet(window);
    return alert;
}

// The overlay form.

ZTAskAlert *ZTAskAlert::presentPanel(QWidget *window, const QString &titleKey, const QString &cancelTextKey,
                                     const QString &okTextKey, const QColor &titleColor, const QColor &cancelColor,
                                     const QColor &okColor, bool hasCancel, bool hasOK, Handler handler)
{
    auto *alert = createAtWindow<ZTAskAlert>(window);
    if (!alert)
        return nullptr;
    alert->m_titleKey = titleKey;
    // Empty keys fall back to the standard Cancel and OK texts.
    alert->m_cancelTextKey = cancelTextKey.isEmpty() ? QStringLiteral("action_cancel") : cancelTextKey;
    alert->m_okTextKey = okTextKey.isEmpty() ? QStringLiteral("action_ok") : okTextKey;
    alert->m_hasCancel = hasCancel;
    alert->m_hasOK = hasOK;
    alert->m_handler = std::move(handler);
    alert->setupSubviews(titleColor, cancelColor, okColor);
    alert->setUpLocalizableStrings();
    QPointer<ZTAskAlert> self(alert);
    // Routes answers that come from outside the buttons into reply; the QPointer makes a late
    // answer after destruction do nothing.
    alert->setAnswerHandler([self](bool yes) {
        if (self)
            self->reply(yes);
    });
    alert->showWithAnimation(true);
    return alert;
}

ZTAskAlert *ZTAskAlert::unableToConnectToServer(QWidget *window, Handler handler)
{
    return presentPanel(window, QStringLiteral("tips_connect_server_failed"), QStringLiteral("action_cancel"),
                        QStringLiteral("action_retry"), {}, {}, {}, true, true, std::move(handler));
}

void ZTAskAlert::setupSubviews(const QColor &titleColor, const QColor &cancelColor, const QColor &okColor)
{
    using namespace ZTAlertBoxParts;
    const bool dark = isDarkMode();
    // The buttons are made only when they are asked for; the null pointers that remain are what
    // layoutBox, setUpLocalizableStrings and dimmedAreaClicked test.
    m_titleLabel = makeTitleLabel(box(), false);
    if (m_hasCancel) {
        m_cancelButton = makeButton(box());
        m_cancelButton->addTarget(this, [this](ZTButton *) { cancelButtonClicked(); });
    }
    if (m_hasOK) {
        m_okButton = makeButton(box());
        m_okButton->addTarget(this, [this](ZTButton *) { okButtonClicked(); });
    }
    // Fixed at building, as the colours given by the caller are.
    if (m_hasCancel || m_hasOK)
        box()->drawHandle(rowSeparators(separatorGrey(dark), m_hasCancel && m_hasOK));
    // A colour the caller leaves invalid falls back to white in dark mode and dark grey in light
    // mode.
    const QColor fallback = dark ? QColor(Qt::white) : ZTColorWithHex(ZTColor::kDarkGray);
    m_titleLabel->setTextColor(titleColor.isValid() ? titleColor : fallback);
    styleButton(m_cancelButton, cancelColor.isValid() ? cancelColor : fallback, dark);
    styleButton(m_okButton, okColor.isValid() ? okColor : fallback, dark);
    layoutBox();
}

void ZTAskAlert::layoutBox()
{
    // Layout can run before setupSubviews builds the label; until then the base layout is used.
    if (!m_titleLabel) {
        ZTAlertPanel::layoutBox();
        return;
    }
    const int text = ZTAskAlertLayout::textHeight(m_titleLabel->text(), m_titleLabel->font());
    // okFirst is false, so on this panel OK sits on the right of Cancel.
    const ZTAskAlertLayout layout = ZTAskAlertLayout::compute(size(), text, m_hasCancel, m_hasOK, false);
    setBoxRect(layout.box);
    m_titleLabel->setGeometry(layout.title);
    if (m_cancelButton)
        m_cancelButton->setGeometry(layout.cancel);
    if (m_okButton)
        m_okButton->setGeometry(layout.ok);
}

void ZTAskAlert::setUpLocalizableStrings()
{
    ZTAlertPanel::setUpLocalizableStrings();
    if (!m_titleLabel)
        return;
    // With an empty key, the label keeps whatever text it already has.
    if (!m_titleKey.isEmpty()) {
        m_titleLabel->setText(ZTLocalizedString(m_titleKey));
        layoutBox();
    }
    if (m_cancelButton)
        m_cancelButton->setTitle(ZTLocalizedString(m_cancelTextKey), ZTButtonStateNormal);
    if (m_okButton)
        m_okButton->setTitle(ZTLocalizedString(m_okTextKey), ZTButtonStateNormal);
    // The alert text always mirrors the shown title, including a title set without a key.
    setAlertText(m_titleLabel->text());
}

void ZTAskAlert::reply(bool yes)
{
    // This is the only gate for every answer path, so double clicks or a click during the fade
    // never reach the handler twice.
    if (m_answered || isDismissing())
        return;
    m_answered = true;
    // Closing first: a handler that opens the next alert finds this one gone.
    dismissWithAnimation(true);
    if (m_handler) {
        Handler handler = std::move(m_handler);
        handler(yes);
    }
}

void ZTAskAlert::cancelButtonClicked()
{
    reply(false);
}

void ZTAskAlert::okButtonClicked()
{
    reply(true);
}

void ZTAskAlert::dimmedAreaClicked()
{
    // Without buttons the dimmed area is the only way out, and it means NO.
    if (!m_cancelButton && !m_okButton)
        cancelButtonClicked();
}
