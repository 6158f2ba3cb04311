/*
 * Drives ZTFreedesktopNotificationBackend and ZTLauncherEntryBadgeBackend against a private
 * dbus-daemon started for each test. SetUp writes a bus config, starts the daemon and reads its
 * address from the first output line. It then opens a "fake-service" connection that exports
 * FakeNotificationService and a separate "client" connection that is handed to the code under
 * test, so every call really crosses the bus. Tests check what the fake service or a signal
 * listener receives, and send signals back from the service side. TearDown drops both connections
 * and stops the daemon.
 */
#include "Foundation/ZTFreedesktopNotificationBackend.h"
#include "Foundation/ZTLauncherEntryBadgeBackend.h"
#include "support/ZTTestWait.h"

#include <gtest/gtest.h>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// The service name and object path the fake service registers, and where its signals appear to
// come from.
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

} // namespace

// Stands in for the desktop's notification service.
class FakeNotificationService : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    // The arguments of one Notify call that the tests check; the app name, replaced id, icon and
    // timeout are ignored.
    struct Call
    {
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
    };
    QList<Call> notifies;
    QList<uint> closed;

public slots:
    QStringList GetCapabilities() { return {QStringLiteral("body"), QStringLiteral("body-markup"), QStringLiteral("actions")}; }
    uint Notify(const QString &, uint, const QString &, const QString &summary, const QString &body,
                const QStringList &actions, const QVariantMap &hints, int)
    {
        notifies << Call{summary, body, actions, hints};
        // Ids count up from 101: the first call gets 101 and the second 102, which the click and
        // close checks depend on.
        return uint(100 + notifies.size());
    }
    // Records each id the backend asks to close.
    void CloseNotification(uint id) { closed << id; }
};

// Receives launcher badge updates.
class LauncherListener : public QObject
{
    Q_OBJECT

public:
    QList<QVariantMap> updates;

public slots:
    // Keeps the properties map of each launcher Update signal, in the order received.
    void onUpdate(const QString &, const QVariantMap &properties) { updates << properties; }
};

namespace {

// A private message bus for the test, so nothing reaches the desktop.
class ZTFreedesktopNotificationBackendTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // With no daemon to start, the test is skipped and TearDown finds the process not running.
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            GTEST_SKIP() << "dbus-daemon is not installed";
        ASSERT_TRUE(m_dir.isValid());
        const QString config = m_dir.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A session-type bus that listens on a socket inside the temporary folder and uses
        // EXTERNAL authentication; the policy lets any connection send to anyone, own any name and
        // eavesdrop.
        file.write(QStringLiteral("<busconfig><type>session</type><listen>unix:dir=%1</listen>"
                                  "<auth>EXTERNAL</auth><policy context=\"default\">"
                                  "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                                  "<allow own=\"*\"/></policy></busconfig>")
                       .arg(m_dir.path())
                       .toUtf8());
        file.close();

        // --print-address writes the bus address as the first output line; --nofork keeps the
        // daemon as this QProcess, so TearDown can terminate it.
        m_daemon.start(daemon, {QStringLiteral("--config-file=") + config, QStringLiteral("--print-address"),
                                QStringLiteral("--nofork")});
        ASSERT_TRUE(m_daemon.waitForStarted(5000));
        // The address line may come some time after the process starts, so the test waits for a
        // complete line before reading it.
        ASSERT_TRUE(ZTWaitUntil([this] { return m_daemon.canReadLine(); }, 5000));
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();

        // Named connections let TearDown remove them with disconnectFromBus by the same names.
        m_serviceBus = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(m_address, "fake-service"));
        ASSERT_TRUE(m_serviceBus->isConnected());
        ASSERT_TRUE(m_serviceBus->registerService(kService));
        // ExportAllSlots makes the public slots of FakeNotificationService callable as D-Bus
        // methods at kPath.
        ASSERT_TRUE(m_serviceBus->registerObject(kPath, &m_service, QDBusConnection::ExportAllSlots));
        m_clientBus = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(m_address, "client"));
        ASSERT_TRUE(m_clientBus->isConnected());
    }
    void TearDown() override
    {
        // The connection objects are released before their names are disconnected from the bus.
        m_serviceBus.reset();
        m_clientBus.reset();
        QDBusConnection::disconnectFromBus("fake-service");
        QDBusConnection::disconnectFromBus("client");
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate();
            m_daemon.waitForFinished(5000);
        }
    }
    void emitFromService(const QString &name, const QVariantList &arguments)
    {
        // The signal carries kService as its interface name, the way a real notification service
        // would send it.
        QDBusMessage signal = QDBusMessage::createSignal(kPath, kService, name);
        signal.setArguments(arguments);
        m_serviceBus->send(signal);
    }

    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
    FakeNotificationService m_service;
    std::unique_ptr<QDBusConnection> m_serviceBus;
    std::unique_ptr<QDBusConnection> m_clientBus;
};

TEST_F(ZTFreedesktopNotificationBackendTest, DeliversEscapedNoticesAndReportsClicks)
{
    ZTFreedesktopNotificationBackend backend(*m_clientBus);
    QList<std::pair<QVariantMap, ZTNoticeActivationType>> activations;
    backend.setActivationHandler([&](const ZTDesktopNotice &notice, ZTNoticeActivationType type) {
        activations << std::make_pair(notice.userInfo, type);
    });

    ZTDesktopNotice plain;
    plain.title = "New fax";
    plain.subtitle = "From <b>A&B</b>";
    plain.userInfo = {{"type", "new_fax"}, {"id", 5}};
    ZTDesktopNotice withButton = plain;
    withButton.actionButtonTitle = "Show";
    withButton.userInfo = {{"type", "send_fax_failed"}, {"id", 6}};
    backend.deliver(plain);
    backend.deliver(withButton);

    ASSERT_TRUE(ZTWaitUntil([&] { return m_service.notifies.size() == 2; }));
    const auto &call = m_service.notifies.first();
    EXPECT_EQ(call.summary, "New fax");
    // The subtitle becomes the body with <, > and & replaced by entities.
    EXPECT_EQ(call.body, "From &lt;b&gt;A&amp;B&lt;/b&gt;");
    // A notice without an action button title sends no "Show" action.
    EXPECT_FALSE(call.actions.contains("Show"));
    EXPECT_TRUE(m_service.notifies.at(1).actions.contains("Show"));
    // Every notice must carry a non-empty desktop-entry hint.
    EXPECT_FALSE(call.hints.value("desktop-entry").toString().isEmpty());

    // Ids 101 and 102 were handed out; 999 is not ours.
    emitFromService("ActionInvoked", {uint(999), QStringLiteral("default")});
    // "default" maps to a click on the contents and "action" to the action button; the signal for
    // id 999 adds nothing, so exactly two activations arrive.
    emitFromService("ActionInvoked", {uint(101), QStringLiteral("default")});
    emitFromService("ActionInvoked", {uint(102), QStringLiteral("action")});
    ASSERT_TRUE(ZTWaitUntil([&] { return activations.size() == 2; }));
    EXPECT_EQ(activations[0].first.value("id").toInt(), 5);
    EXPECT_EQ(activations[0].second, ZTNoticeActivationType::ContentsClicked);
    EXPECT_EQ(activations[1].first.value("id").toInt(), 6);
    EXPECT_EQ(activations[1].second, ZTNoticeActivationType::ActionButtonClicked);

    // A notice the user closed is not closed again.
    emitFromService("NotificationClosed", {uint(101), uint(2)});
    // A wait whose condition is never true just runs the event loop for 100 ms, so the
    // NotificationClosed signal reaches the backend before removeAllDelivered runs.
    ZTWaitUntil([] { return false; }, 100);
    backend.removeAllDelivered();
    ASSERT_TRUE(ZTWaitUntil([&] { return !m_service.closed.isEmpty(); }));
    // Only 102 is closed: 101 was already reported closed with reason 2.
    EXPECT_EQ(m_service.closed, QList<uint>{102});
}

TEST_F(ZTFreedesktopNotificationBackendTest, LauncherBadgeCarriesTheCount)
{
    LauncherListener listener;
    // Listens for Update signals on the LauncherEntry interface from any sender and any path.
    ASSERT_TRUE(m_serviceBus->connect(QString(), QString(), "com.canonical.Unity.LauncherEntry", "Update", &listener,
                                      SLOT(onUpdate(QString, QVariantMap))));
    // A blocking round trip: the bus has the match rule before anything is sent.
    m_serviceBus->interface()->isServiceRegistered(kService);
    // "merova" is the launcher entry name handed to the badge backend.
    ZTLauncherEntryBadgeBackend badge("merova", *m_clientBus);
    badge.setBadgeLabel("7");
    badge.setBadgeLabel("999+");
    badge.setBadgeLabel("");

    ASSERT_TRUE(ZTWaitUntil([&] { return listener.updates.size() == 3; }));
    EXPECT_EQ(listener.updates[0].value("count").toLongLong(), 7);
    EXPECT_TRUE(listener.updates[0].value("count-visible").toBool());
    // The label "999+" is sent as a count of 1000.
    EXPECT_EQ(listener.updates[1].value("count").toLongLong(), 1000);
    // An empty label is sent with the count hidden.
    EXPECT_FALSE(listener.updates[2].value("count-visible").toBool());
}

TEST(ZTFreedesktopNotificationBackendNoBusTest, WithoutABusNoticesAreDroppedQuietly)
{
    // A bus address whose socket path does not exist, so the connection never comes up.
    const QDBusConnection nowhere = QDBusConnection::connectToBus("unix:path=/nonexistent/merova-bus", "nowhere");
    ZTFreedesktopNotificationBackend backend(nowhere);
    EXPECT_FALSE(backend.isConnected());
    ZTDesktopNotice notice;
    notice.title = "t";
    // With no bus, each of these calls only has to return.
    backend.deliver(notice);
    backend.removeAllDelivered();
    ZTLauncherEntryBadgeBackend(QString(), nowhere).setBadgeLabel("3");
    // Removes the named connection that connectToBus registered, even though it never connected.
    QDBusConnection::disconnectFromBus("nowhere");
}

} // namespace

#include "ZTFreedesktopNotificationBackendTest.moc"
