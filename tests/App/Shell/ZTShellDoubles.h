/*
 * Provides test doubles for the shell. ZTRecordingWindow stands in for a window of another area
 * and keeps the last compose request handed to it. ZTShellScreens registers makers for four screen
 * identifiers with AppScreens, so opening any of those screens yields a recording window that it
 * tracks. On destruction it resets AppScreens, closes every registered window, deletes its own
 * windows, flushes deferred deletes and clears the main window. ZTCloseShellWindows and
 * ZTDrainEvents run the event loop three times, each round also delivering DeferredDelete, so
 * deleteLater and queued calls run before a test checks results.
 */
#pragma once

#include "AppScreens.h"
#include "Base/Shell/MVShellInterfaces.h"
#include "Base/Window/ZTWindowController.h"
#include "Shell/AppDelegate.h"

#include <QCoreApplication>
#include <QPointer>

// A window of another area standing in for the real one: remembers the
// compose request it was handed.
class ZTRecordingWindow : public ZTWindowController, public MVSendFaxRequestTarget
{
public:
    explicit ZTRecordingWindow(QString identifier) : identifier(std::move(identifier)) {}
    void setSendFaxType(unsigned type, const ZTFaxModelPtr &fax, const QStringList &filePaths,
                        const QList<ZTContactsPhoneModelPtr> &phoneList) override
    {
        // requests counts every call, while the other fields keep only the last request's values.
        requests++;
        this->type = type;
        this->fax = fax;
        this->filePaths = filePaths;
        this->phones = phoneList;
    }

    QString identifier;
    int requests = 0;
    unsigned type = 99;
    ZTFaxModelPtr fax;
    QStringList filePaths;
    QList<ZTContactsPhoneModelPtr> phones;
};

// Plugs recording windows into the shell's screen table and closes every
// window the test opened.
class ZTShellScreens
{
public:
    ZTShellScreens()
    {
        for (const QString &identifier : {QStringLiteral("MVLoginWindowController"),
                                          QStringLiteral("MVSendFaxWindowController"),
                                          QStringLiteral("MVAddDeviceWindowController"),
                                          QStringLiteral("MVUserInfoWindowController")}) {
            // The maker captures this, so it must not run after the ZTShellScreens is gone; the
            // destructor resets AppScreens first so no maker keeps pointing at it.
            AppScreens::setWindowMaker(identifier, [this, identifier] {
                auto *window = KKMake<ZTRecordingWindow>(identifier);
                opened.append(window);
                return window;
            });
        }
    }
    ~ZTShellScreens()
    {
        AppScreens::reset();
        // Takes the list once and skips entries whose window has already been destroyed.
        const auto registered = AppDelegate::sharedAppDelegate()->windowControllers();
        for (const QPointer<ZTWindowController> &window : registered) {
            if (window)
                window->closeController();
        }
        // Windows already deleted yield a null data(), and deleting null does nothing.
        for (const QPointer<ZTRecordingWindow> &window : opened)
            delete window.data();
        // Runs pending deleteLater calls now rather than leaving them to a later event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AppDelegate::sharedAppDelegate()->setMainWindowController(nullptr);
    }

    // Returns the windows still alive with that identifier, in the order they were opened.
    QList<ZTRecordingWindow *> named(const QString &identifier) const
    {
        QList<ZTRecordingWindow *> windows;
        for (const QPointer<ZTRecordingWindow> &window : opened) {
            if (window && window->identifier == identifier)
                windows.append(window);
        }
        return windows;
    }

    QList<QPointer<ZTRecordingWindow>> opened;
};

// Closes every window the shell registered, forgets the plugged-in screens
// and the main window, and lets the closed windows go.
inline void ZTCloseShellWindows()
{
    AppDelegate *delegate = AppDelegate::sharedAppDelegate();
    const auto registered = delegate->windowControllers();
    for (const QPointer<ZTWindowController> &window : registered) {
        if (window)
            window->closeController();
    }
    AppScreens::reset();
    delegate->setMainWindowController(nullptr);
    // Repeated so that events posted during one round, and the deletions they schedule, get run in
    // the next.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Lets deleteLater and queued calls run.
inline void ZTDrainEvents()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
