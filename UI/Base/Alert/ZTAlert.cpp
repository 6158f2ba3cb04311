/*
 * Wraps QMessageBox as a localised, window-modal question whose handler runs once. configure()
 * stores keys and adds the buttons, and beginSheet() opens the box and registers it with
 * ZTAlertCenter, passing answer() as the reply. Clicks, Escape and centre replies all reach
 * finishWith(), either through the finished signal or directly. m_answered keeps later arrivals
 * from calling the handler again.
 */
#include "Base/Alert/ZTAlert.h"

#include "Base/Alert/ZTAlertCenter.h"
#include "Expand/Language/ZTHelper.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"

#include <QPushButton>

ZTAlert::ZTAlert(QWidget *parent)
    : QMessageBox(parent)
{
    // The box deletes itself once closed, and the destructor then removes it from the alert
    // centre.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setTextFormat(Qt::PlainText);
    setIcon(QMessageBox::NoIcon);
    ZTObject::observeNotification(this, kZTLanguageChangeNotification,
                                  [this](const ZTNotification &) { setUpLocalizableStrings(); });
    connect(this, &QMessageBox::finished, this, [this] {
        QAbstractButton *clicked = clickedButton();
        // Only a click on OK counts as YES; Escape, Cancel or closing with no clicked button gives
        // NO.
        finishWith(clicked && clicked == m_okButton);
    });
}

ZTAlert::~ZTAlert()
{
    ZTAlertCenter::shared().remove(this);
}

void ZTAlert::configure(const QString &titleKey, const QString &title, const QString &cancelTextKey,
                        const QString &okTextKey, bool hasCancel, bool hasOK, Handler handler)
{
    m_titleKey = titleKey;
    m_cancelTextKey = cancelTextKey.isEmpty() ? QStringLiteral("action_cancel") : cancelTextKey;
    m_okTextKey = okTextKey.isEmpty() ? QStringLiteral("action_ok") : okTextKey;
    m_handler = std::move(handler);
    // A null title leaves the current text, while an empty but non-null one clears it.
    if (!title.isNull())
        setText(title);
    if (hasOK) {
        m_okButton = addButton(QString(), QMessageBox::AcceptRole);
        setDefaultButton(static_cast<QPushButton *>(m_okButton.data()));
    }
    if (hasCancel) {
        m_cancelButton = addButton(QString(), QMessageBox::RejectRole);
        setEscapeButton(m_cancelButton);
    }
    setUpLocalizableStrings();
}

void ZTAlert::beginSheet(QWidget *window)
{
    // Reparents to the top-level window, keeping the current window flags, so the sheet attaches
    // to the whole window.
    if (window)
        setParent(window->window(), windowFlags());
    setWindowModality(Qt::WindowModal);
    open();
    // Registered after open(), so the centre, and any automatic answer, only sees a shown box.
    ZTAlertCenter::shared().add(this, text(), [this](bool yes) { answer(yes); });
}

void ZTAlert::setCancelAsDefault()
{
    if (auto *cancel = qobject_cast<QPushButton *>(m_cancelButton.data())) {
        if (auto *ok = qobject_cast<QPushButton *>(m_okButton.data()))
            ok->setDefault(false);
        setDefaultButton(cancel);
    }
}

void ZTAlert::setUpLocalizableStrings()
{
    if (!m_titleKey.isEmpty())
        setText(ZTLocalizedString(m_titleKey));
    if (m_cancelButton)
        m_cancelButton->setText(ZTLocalizedString(m_cancelTextKey));
    if (m_okButton)
        m_okButton->setText(ZTLocalizedString(m_okTextKey));
    // Keeps the centre's copy of the text equal to what is shown after relocalising.
    ZTAlertCenter::shared().setText(this, text());
}

void ZTAlert::answer(bool yes)
{
    if (m_answered)
        return;
    if (yes && m_okButton) {
        // Clicking the real button finishes the box, so the reply takes the same path as a user's
        // click.
        m_okButton->click();
        return;
    }
    if (!yes && m_cancelButton) {
        m_cancelButton->click();
        return;
    }
    // No such button: the platform's own default button stands for NO.
    finishWith(yes && m_okButton);
    // finishWith has already set m_answered, so the finished signal from close() cannot call the
    // handler a second time.
    close();
}

void ZTAlert::finishWith(bool yes)
{
    if (m_answered)
        return;
    m_answered = true;
    ZTAlertCenter::shared().remove(this);
    if (m_handler) {
        // Moved out before the call, so m_handler is empty even if the handler re-enters.
        Handler handler = std::move(m_handler);
        handler(yes);
    }
}
