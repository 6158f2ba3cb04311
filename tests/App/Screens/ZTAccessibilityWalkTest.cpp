// A screen reader's walk through the windows a user meets first: the login
// window, the home window with each of its pages and server pages, and the
// compose window. Every button, field, check box and pop-up it finds must
// have a name to read out and a role that says what it is.
#include "Account/MVLoginWindowController.h"
#include "Device/MVDeviceManageCellModel.h"
#include "Device/MVDeviceRootViewController.h"
#include "Home/MVHomeRootViewController.h"
#include "Home/MVHomeWindowController.h"
#include "Navigation/KKNavigationController.h"
#include "ZTScreensFixture.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

// What a user presses or types into. The editing line of a pop-up or spin
// box is part of it and read with it.
bool isControl(const QWidget *widget)
{
    if (auto *edit = qobject_cast<const QLineEdit *>(widget)) {
        const QWidget *owner = edit->parentWidget();
        return !qobject_cast<const QComboBox *>(owner) && !qobject_cast<const QAbstractSpinBox *>(owner);
    }
    return qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QComboBox *>(widget)
        || qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QTextEdit *>(widget)
        || qobject_cast<const QPlainTextEdit *>(widget);
}

QString describe(const QWidget *widget)
{
    QStringList path;
    for (const QWidget *w = widget; w && !w->isWindow(); w = w->parentWidget())
        path.prepend(QString::fromLatin1(w->metaObject()->className()));
    return path.mid(std::max<qsizetype>(0, path.size() - 4)).join(QLatin1Char('/'));
}

// The controls on show in a window that a reader cannot name or place.
QStringList unnamedControls(const QString &where, QWidget *window)
{
    QStringList found;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(window) || !isControl(widget))
            continue;
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(widget);
        if (!reader) {
            found << where + QStringLiteral(": ") + describe(widget) + QStringLiteral(" has no accessible interface");
            continue;
        }
        if (reader->text(QAccessible::Name).trimmed().isEmpty())
            found << where + QStringLiteral(": ") + describe(widget) + QStringLiteral(" has no name");
        const QAccessible::Role role = reader->role();
        if (role == QAccessible::NoRole || role == QAccessible::Client)
            found << where + QStringLiteral(": ") + describe(widget) + QStringLiteral(" has no control role");
    }
    return found;
}

class ZTAccessibilityWalkTest : public ZTScreensFixture
{
};

} // namespace

TEST_F(ZTAccessibilityWalkTest, TheLoginWindowNamesEveryControl)
{
    QPointer<MVLoginWindowController> window = KKMake<MVLoginWindowController>();
    window->showWindow();
    settle();
    const QStringList found = unnamedControls(QStringLiteral("login"), window);
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
    delete window.data();
}

TEST_F(ZTAccessibilityWalkTest, TheHomeWindowAndItsPagesNameEveryControl)
{
    QPointer<MVHomeWindowController> window = KKMake<MVHomeWindowController>();
    window->showWindow();
    MVHomeRootViewController *root = window->rootViewController();
    QStringList found;
    for (unsigned type = 0; type < MVHomeRootViewController::kPageCount; ++type) {
        root->showPageWithType(type);
        settle();
        found << unnamedControls(QStringLiteral("home page %1").arg(type), window);
    }
    root->showPageWithType(MVHomeRootViewController::DevicePage);
    auto *devices = qobject_cast<MVDeviceRootViewController *>(root->page(MVHomeRootViewController::DevicePage));
    ASSERT_TRUE(devices);
    devices->selectDevice(device);
    ZTWaitUntil([devices] { return !devices->navController()->isAnimationPlaying(); }, 2000);
    found << unnamedControls(QStringLiteral("server menu"), window);
    using Tag = MVDeviceManageCellModel::Tag;
    for (const unsigned tag : {Tag::Information, Tag::Users, Tag::FaxSettings, Tag::Email, Tag::Network,
                               Tag::DateTime, Tag::SendQueue, Tag::FaxHistory, Tag::Log,
                               Tag::AdvancedParameters, Tag::Firmware}) {
        devices->showRightViewControllerWithTag(tag);
        EXPECT_TRUE(loaded(devices->rightViewController())) << tag;
        settle();
        found << unnamedControls(QStringLiteral("server page %1").arg(tag), window);
    }
    found.removeDuplicates();
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
    delete window.data();
}

TEST_F(ZTAccessibilityWalkTest, TheComposeWindowNamesEveryControl)
{
    QPointer<ZTWindowController> window = AppScreens::makeWindow(QStringLiteral("MVSendFaxWindowController"));
    ASSERT_TRUE(window);
    window->showWindow();
    settle();
    const QStringList found = unnamedControls(QStringLiteral("compose"), window);
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
    window->closeController();
    delete window.data();
}
