/*
 * Shows a start failure in a message box with no parent window. Whether a box can be shown at all
 * is judged by the platform plugin's name.
 */
#include "Shell/AppStartFailure.h"

#include "Base/Alert/ZTAskAlert.h"

#include <QGuiApplication>

void AppStartFailure::show(const QString &message, std::function<void()> done)
{
    ZTAskAlert::presentToWindowWithTitle(nullptr, message, [done = std::move(done)](bool) {
        // done may be empty, and the box's answer is ignored.
        if (done)
            done();
    });
}

bool AppStartFailure::platformShowsWindows()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}
