/*
 * Sends desktop notices to the freedesktop notification service over D-Bus and turns the service's
 * signals back into activations. The constructor subscribes to ActionInvoked and
 * NotificationClosed and queries the capabilities to learn whether body text is read as markup.
 * deliver sends Notify asynchronously; when the reply carries an id, the notice is recorded under
 * that id in m_shown. onActionInvoked looks the id up to report which notice was answered, while
 * onNotificationClosed and removeAllDelivered forget recorded notices. Replies and signals arrive
 * on the event loop.
 */
#include "Foundation/ZTFreedesktopNotificationBackend.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QStringList>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kDefaultAction = QStringLiteral("default");
const QString kButtonAction = QStringLiteral("action");
// Notices the service never reports closed are forgotten beyond this many.
constexpr int kMaximumShown = 200;

QString desktopEntry()
{
    // Without a QGuiApplication, or without a desktop file name, a fixed default name is used. For
    // example, "app.desktop" becomes "app".
    QString name = qGuiApp ? QGuiApplication::desktopFileName() : QString();
    if (name.endsWith(QStringLiteral(".desktop")))
        name.chop(8);
    return name.isEmpty() ? QStringLiteral("merova") : name;
}

} // namespace

ZTFreedesktopNotificationBackend::ZTFreedesktopNotificationBackend(const QDBusConnection &connection, QObject *parent)
    : QObject(parent)
    , m_connection(connection)
{
    // Without a bus connection, no signal is subscribed and no capability query is sent; deliver
    // then returns at once as well.
    if (!m_connection.isConnected())
        return;
    m_connection.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                         SLOT(onActionInvoked(uint, QString)));
    m_connection.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                         SLOT(onNotificationClosed(uint, uint)));

    const QDBusPendingCall call = m_connection.asyncCall(
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("GetCapabilities")));
    auto *watcher = new QDBusPendingCallWatcher(call, this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *finished) {
        const QDBusPendingReply<QStringList> reply = *finished;
        // If the query fails, m_bodyMarkup stays true and body text keeps being escaped.
        if (reply.isValid())
            m_bodyMarkup = reply.value().contains(QStringLiteral("body-markup"));
        finished->deleteLater();
    });
}

bool ZTFreedesktopNotificationBackend::isConnected() const
{
    return m_connection.isConnected();
}

QString ZTFreedesktopNotificationBackend::bodyText(const ZTDesktopNotice &notice) const
{
    QStringList lines;
    if (!notice.subtitle.isEmpty())
        lines << notice.subtitle;
    if (!notice.informativeText.isEmpty())
        lines << notice.informativeText;
    const QString body = lines.join(QLatin1Char('\n'));
    // Names and numbers in a notice come from fax servers: never markup.
    return m_bodyMarkup ? body.toHtmlEscaped() : body;
}

void ZTFreedesktopNotificationBackend::deliver(const ZTDesktopNotice &notice)
{
    if (!m_connection.isConnected())
        return;
    // The "default" action with an empty label makes a click on the notice body report
    // ContentsClicked. The button action is added for any non-null title, including an empty one.
    QStringList actions{kDefaultAction, QString()};
    if (!notice.actionButtonTitle.isNull())
        actions << kButtonAction << notice.actionButtonTitle;
    const QVariantMap hints{{QStringLiteral("desktop-entry"), desktopEntry()}};

    QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    const QString applicationName = QCoreApplication::applicationName();
    // The Notify arguments, in order, are: application name, replaces-id 0 for a new notice, no
    // icon, summary, body, action key/label pairs, hints, and -1 so the service picks the expiry.
    message << (applicationName.isEmpty() ? QStringLiteral("Merova") : applicationName) << uint(0) << QString()
            << notice.title << bodyText(notice) << actions << hints << int(-1);

    auto *watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(message), this);
    // The notice is copied into the lambda so it can be recorded once the service returns its id.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, notice](QDBusPendingCallWatcher *finished) {
        const QDBusPendingReply<uint> reply = *finished;
        finished->deleteLater();
        if (!reply.isValid())
            return; // no notification service: the notice is dropped
        if (m_shown.size() >= kMaximumShown)
            m_shown.erase(std::min_element(m_shown.keyBegin(), m_shown.keyEnd()).base());
        m_shown.insert(reply.value(), notice);
    });
}

void ZTFreedesktopNotificationBackend::removeAllDelivered()
{
    // The CloseNotification calls are sent without waiting for replies; notices the service
    // already reported closed were removed earlier.
    for (auto it = m_shown.keyBegin(); it != m_shown.keyEnd(); ++it) {
        QDBusMessage message =
            QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("CloseNotification"));
        message << *it;
        m_connection.asyncCall(message);
    }
    m_shown.clear();
}

void ZTFreedesktopNotificationBackend::onActionInvoked(uint id, const QString &actionKey)
{
    // An id this object never recorded, or has since forgotten, is ignored.
    const auto it = m_shown.constFind(id);
    if (it == m_shown.constEnd())
        return;
    // Any other action key is still reported, as None.
    const ZTNoticeActivationType type = actionKey == kDefaultAction ? ZTNoticeActivationType::ContentsClicked
        : actionKey == kButtonAction                               ? ZTNoticeActivationType::ActionButtonClicked
                                                                   : ZTNoticeActivationType::None;
    reportActivation(it.value(), type);
}

void ZTFreedesktopNotificationBackend::onNotificationClosed(uint id, uint)
{
    // The close reason is not looked at: any close forgets the notice.
    m_shown.remove(id);
}
