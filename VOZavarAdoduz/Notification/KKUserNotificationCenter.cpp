/*
 * Delivers desktop notifications through a replaceable back-end and routes clicks on them back to
 * handlers. deliverNotification gives each notification an identifier, checks authorization and a
 * button category, then addRequest either shows it at once or queues it in m_pending with a fire
 * date. A single-shot timer, rearmed by armTimer after every change, wakes deliverDueRequests,
 * which shows what is due and reschedules repeating requests. Clicks come from the back-end into
 * didActivate, which reads the identifier carried in the notice's user info and calls the handler
 * stored for it, or posts KKUserNotificationAlertClickedNotification when there is none.
 */
#include "Notification/KKUserNotificationCenter.h"

#include "Expand/Log/ZTLogHelper.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Foundation/ZTDesktopNotice.h"
#include "Foundation/ZTDesktopNotificationBackend.h"
#include "Foundation/ZTFreedesktopNotificationBackend.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QUuid>
#include <algorithm>

namespace {

// Carries the identifier through the back-end; never handed to a handler.
const QString kIdentifierKey = QStringLiteral("KKUserNotificationIdentifier");
// Scheduled notifications are looked at again at least this often, so a
// changed wall clock (sleep, time zone) is noticed.
constexpr qint64 kLongestWaitMs = 60 * 1000;

QString nullText(const QString &text)
{
    // Null and empty titles stay apart in a category identifier: null becomes the text (null),
    // while empty stays empty.
    return text.isNull() ? QStringLiteral("(null)") : text;
}

} // namespace

KKUserNotificationCenter::KKUserNotificationCenter()
{
    m_timer.setSingleShot(true);
    // Single-shot: armTimer starts it anew for each wait.
    connect(&m_timer, &QTimer::timeout, this, &KKUserNotificationCenter::deliverDueRequests);
}

KKUserNotificationCenter *KKUserNotificationCenter::defaultCenter()
{
    // Made once on first call and kept for the life of the process.
    static KKUserNotificationCenter *center = [] {
        auto *made = new KKUserNotificationCenter;
        // Back-ends hold bus connections: let them go while the application exists.
        qAddPostRoutine([] {
            KKUserNotificationCenter::defaultCenter()->m_timer.stop();
            KKUserNotificationCenter::defaultCenter()->setBackend(nullptr);
        });
        return made;
    }();
    return center;
}

void KKUserNotificationCenter::setBackend(std::shared_ptr<ZTDesktopNotificationBackend> backend)
{
    // The old back-end's handler is cleared first, so the old back-end can no longer call into
    // this center.
    if (m_backend)
        m_backend->setActivationHandler(nullptr);
    m_backend = std::move(backend);
    if (m_backend) {
        m_backend->setActivationHandler([this](const ZTDesktopNotice &notice, ZTNoticeActivationType type) {
            didActivate(notice, type);
        });
    }
}

void KKUserNotificationCenter::installDefaultBackend()
{
    // An instance of its own: it answers only for the notices it showed.
    setBackend(std::make_shared<ZTFreedesktopNotificationBackend>());
}

void KKUserNotificationCenter::requestAuthorizationWithHandler(const std::function<void(bool)> &handler)
{
    // Authorized exactly when a back-end is set; the handler is called before this returns.
    m_authorized = m_backend != nullptr;
    if (handler)
        handler(m_authorized);
}

void KKUserNotificationCenter::deliverNotificationWithTitle(const QString &title, const QString &body)
{
    deliverNotificationWithTitle(title, body, {}, QString(), QString(), {});
}

void KKUserNotificationCenter::deliverNotificationWithTitle(const QString &title, const QString &body,
                                                            const QVariantMap &userInfo,
                                                            const QString &actionButtonTitle,
                                                            const QString &cancelButtonTitle, ClickHandler handler)
{
    KKUserNotification notification;
    notification.title = title;
    notification.body = body;
    notification.userInfo = userInfo;
    notification.actionButtonTitle = actionButtonTitle;
    notification.cancelButtonTitle = cancelButtonTitle;
    deliverNotification(std::move(notification), std::move(handler));
}

void KKUserNotificationCenter::deliverNotification(KKUserNotification notification, ClickHandler handler)
{
    // Made uppercase and without braces.
    if (notification.identifier.isEmpty())
        notification.identifier = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    KKUserNotificationCenter *center = defaultCenter();
    // The lambdas capture by reference because both requestAuthorizationWithHandler and
    // getNotificationCategoriesIdentifierWithActionButtonTitle call them before returning. The
    // request always goes to the default center.
    center->requestAuthorizationWithHandler([&](bool granted) {
        if (!granted)
            return; // nothing shown, the handler not kept
        getNotificationCategoriesIdentifierWithActionButtonTitle(
            notification.actionButtonTitle, notification.cancelButtonTitle,
            [&](const QString &category) { center->addRequest(notification, category, handler); });
    });
}

QString KKUserNotificationCenter::categoryIdentifier(const QString &actionButtonTitle,
                                                     const QString &cancelButtonTitle)
{
    // For example, an action title Open with a null cancel title gives
    // CategoriesIdentifier(Open)((null)).
    return QStringLiteral("CategoriesIdentifier(%1)(%2)").arg(nullText(actionButtonTitle), nullText(cancelButtonTitle));
}

void KKUserNotificationCenter::getNotificationCategoriesIdentifierWithActionButtonTitle(
    const QString &actionButtonTitle, const QString &cancelButtonTitle,
    const std::function<void(const QString &)> &completion)
{
    // With no button titles at all, no category is made and the completion gets a null string.
    if (actionButtonTitle.isNull() && cancelButtonTitle.isNull()) {
        if (completion)
            completion(QString());
        return;
    }
    KKUserNotificationCenter *center = defaultCenter();
    const QString identifier = categoryIdentifier(actionButtonTitle, cancelButtonTitle);
    const bool registered = std::any_of(center->m_categories.cbegin(), center->m_categories.cend(),
                                        [&](const KKUserNotificationCategory &c) { return c.identifier == identifier; });
    if (!registered) {
        // The set of categories is replaced by this one.
        center->m_categories = {KKUserNotificationCategory{identifier, actionButtonTitle, cancelButtonTitle}};
        // Counts each time the set of categories was replaced.
        ++center->m_categoryRegistrations;
    }
    if (completion)
        completion(identifier);
}

void KKUserNotificationCenter::addRequest(const KKUserNotification &notification, const QString &category,
                                          const ClickHandler &handler)
{
    std::optional<QDateTime> fireDate;
    // A repeat pattern wins over a delivery date: its first fire date is the next match after now.
    // A pattern that never matches drops the notification and its handler.
    if (notification.deliveryRepeatInterval) {
        fireDate = notification.deliveryRepeatInterval->nextDateAfter(now());
        if (!fireDate) {
            ZTLog(QStringLiteral("KKUserNotificationCenter deliver notification error:the repeat never matches"));
            return;
        }
    } else if (notification.deliveryDate && *notification.deliveryDate > now()) {
        fireDate = *notification.deliveryDate;
    }
    if (fireDate) {
        // A request with the identifier of a pending one replaces it.
        m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(),
                                       [&](const PendingRequest &r) { return r.identifier == notification.identifier; }),
                        m_pending.end());
        m_pending.append(PendingRequest{notification.identifier, notification, category, *fireDate});
        armTimer();
    } else {
        // A date already past is delivered at once rather than never.
        show(notification, category);
    }
    // The handler is kept under the identifier whether the notification was shown now or queued.
    if (handler)
        m_handlerMap.insert(notification.identifier, handler);
}

void KKUserNotificationCenter::show(const KKUserNotification &notification, const QString &category)
{
    Q_UNUSED(category);
    if (!m_backend)
        return;
    // qGuiApp is null outside a GUI application, which then counts as not being in front.
    const bool inFront = qGuiApp && QGuiApplication::applicationState() == Qt::ApplicationActive;
    // While the application is active, nothing is shown unless m_displayWhenAnyway is set.
    if (inFront && !m_displayWhenAnyway)
        return;
    ZTDesktopNotice notice;
    notice.title = notification.title;
    notice.subtitle = notification.subtitle;
    notice.informativeText = notification.body;
    notice.userInfo = notification.userInfo;
    // The identifier rides in the user info so that a click can be matched to its handler.
    notice.userInfo.insert(kIdentifierKey, notification.identifier);
    notice.actionButtonTitle = notification.actionButtonTitle;
    notice.otherButtonTitle = notification.cancelButtonTitle;
    m_backend->deliver(notice);
}

void KKUserNotificationCenter::didActivate(const ZTDesktopNotice &notice, ZTNoticeActivationType type)
{
    // The cancel button and closing the notice are dismissals: nothing happens.
    if (type != ZTNoticeActivationType::ContentsClicked && type != ZTNoticeActivationType::ActionButtonClicked)
        return;
    QVariantMap userInfo = notice.userInfo;
    // take removes the identifier, so handlers and observers see only the caller's user info.
    const QString identifier = userInfo.take(kIdentifierKey).toString();
    alertClickedWithIdentifier(identifier, userInfo);
    if (m_removeAllWhenClicked && m_backend)
        m_backend->removeAllDelivered();
}

void KKUserNotificationCenter::alertClickedWithIdentifier(const QString &identifier, const QVariantMap &userInfo)
{
    const auto it = m_handlerMap.find(identifier);
    if (!identifier.isEmpty() && it != m_handlerMap.end()) {
        // The handler is copied before its entry is erased, and erased before it runs. It is
        // therefore called at most once, and a handler that delivers again under the same
        // identifier keeps its new entry.
        const ClickHandler handler = it.value();
        m_handlerMap.erase(it);
        handler(userInfo);
        return;
    }
    // A click without a handler is never lost.
    ZTObject::postNotificationName(KKUserNotificationAlertClickedNotification, QVariant(userInfo));
}

void KKUserNotificationCenter::removeAllDeliveredNotifications()
{
    // The copied shared pointer keeps the back-end alive for the call.
    if (const auto backend = defaultCenter()->m_backend)
        backend->removeAllDelivered();
}

void KKUserNotificationCenter::removeDeliveredNotificationsWithIdentifiers(const QStringList &identifiers)
{
    if (identifiers.isEmpty())
        return;
    // The desktop's service takes a program's notices off only all at once;
    // taking off more than asked would lose notices the user has not seen.
    ZTLog(QStringLiteral("KKUserNotificationCenter cannot remove %1 single notices").arg(identifiers.size()));
}

void KKUserNotificationCenter::removePendingNotificationRequestsWithIdentifiers(const QStringList &identifiers)
{
    if (identifiers.isEmpty())
        return;
    KKUserNotificationCenter *center = defaultCenter();
    // Unknown identifiers are ignored; the timer is then rearmed for whatever remains.
    center->m_pending.erase(std::remove_if(center->m_pending.begin(), center->m_pending.end(),
                                           [&](const PendingRequest &r) { return identifiers.contains(r.identifier); }),
                            center->m_pending.end());
    center->armTimer();
}

QStringList KKUserNotificationCenter::pendingRequestIdentifiers() const
{
    QStringList identifiers;
    for (const PendingRequest &request : m_pending)
        identifiers << request.identifier;
    return identifiers;
}

std::optional<QDateTime> KKUserNotificationCenter::nextDeliveryDateOfRequest(const QString &identifier) const
{
    for (const PendingRequest &request : m_pending) {
        if (request.identifier == identifier)
            return request.fireDate;
    }
    return std::nullopt;
}

void KKUserNotificationCenter::setClock(Clock clock)
{
    m_clock = std::move(clock);
    // Rearming stops the timer when a test clock is set, and starts it on the real clock when the
    // clock is cleared.
    armTimer();
}

QDateTime KKUserNotificationCenter::now() const
{
    // Without a test clock, this is the local wall-clock time.
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

void KKUserNotificationCenter::deliverDueRequests()
{
    // One time serves the whole pass, so every request is judged against the same moment.
    const QDateTime current = now();
    QList<PendingRequest> due;
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (it->fireDate > current) {
            ++it;
            continue;
        }
        due.append(*it);
        const auto &repeat = it->notification.deliveryRepeatInterval;
        // A repeating request moves on to its next match after now and stays. A one-shot request,
        // or a repeat with no further match, leaves the list.
        const std::optional<QDateTime> next = repeat ? repeat->nextDateAfter(current) : std::nullopt;
        if (next) {
            it->fireDate = *next;
            ++it;
        } else {
            it = m_pending.erase(it);
        }
    }
    // Showing waits until the pass over m_pending is done.
    for (const PendingRequest &request : due)
        show(request.notification, request.categoryIdentifier);
    armTimer();
}

void KKUserNotificationCenter::armTimer()
{
    m_timer.stop();
    // With nothing pending, the timer stays stopped.
    if (m_pending.isEmpty() || m_clock)
        return; // a test clock is driven by hand
    QDateTime earliest = m_pending.first().fireDate;
    for (const PendingRequest &request : m_pending)
        earliest = std::min(earliest, request.fireDate);
    // The wait is capped. A fire date 5 minutes away gives 60000 ms, after which
    // deliverDueRequests finds nothing due and rearms. A date already past gives 0, so the timer
    // fires at the next event-loop pass.
    const qint64 wait = std::clamp<qint64>(now().msecsTo(earliest), 0, kLongestWaitMs);
    m_timer.start(int(wait));
}
