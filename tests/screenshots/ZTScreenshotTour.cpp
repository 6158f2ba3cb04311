// The screenshot tour: renders every registered screen, light and dark, into
// one PNG each, named <ClassName>-<state>-<light|dark>.png. Arguments: the
// output folder (default "screenshots"), then optional words; only screens
// whose class name contains one of them are rendered.
#include "AppScreens.h"
#include "Appearance/KKAppearanceManager.h"
#include "ZTScreenshotRegistry.h"
#include "support/Widgets/ZTWidgetTestEnvironment.h"
#include "support/ZTPrivateHome.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QPointer>
#include <QTextStream>

namespace {

// Lets timers, layouts and queued calls of a fresh screen settle.
void settle(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

bool wanted(const ZTScreenshot &shot, const QStringList &filters)
{
    if (filters.isEmpty())
        return true;
    for (const QString &filter : filters) {
        if (shot.className.contains(filter, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// The picture of a screen with what it shows over itself: a sheet or alert
// opened on its window is a window of its own, which a grab of the screen
// leaves out, so it is drawn in where it stands (centred when the platform
// placed it elsewhere), over the screen dimmed as the user sees it.
QImage grabWithSheets(QWidget *widget)
{
    QImage image = widget->grab().toImage();
    QList<QWidget *> sheets;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top != widget && top->isVisible() && top->parentWidget()
            && top->parentWidget()->window() == widget->window() && top->windowModality() != Qt::NonModal)
            sheets << top;
    }
    if (sheets.isEmpty())
        return image;
    QPainter painter(&image);
    painter.fillRect(image.rect(), QColor(0, 0, 0, 60));
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    const qreal scale = image.devicePixelRatio();
    for (QWidget *sheet : std::as_const(sheets)) {
        const QImage drawn = sheet->grab().toImage();
        QRect place(sheet->mapToGlobal(QPoint(0, 0)) - origin, sheet->size());
        const QRect room(QPoint(0, 0), image.size() / scale);
        if (!room.contains(place))
            place.moveCenter(room.center());
        painter.drawImage(place, drawn);
    }
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    ZTPrivateHome home(QStringLiteral("merova-screenshots"));
    if (!home.isValid())
        return 2;
    ZTWidgetTestEnvironment::prepareEnvironment();
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Merova"));
    ZTWidgetTestEnvironment::configureApplication();

    QStringList arguments = QCoreApplication::arguments().mid(1);
    const QString folder = arguments.isEmpty() ? QStringLiteral("screenshots") : arguments.takeFirst();
    if (!QDir().mkpath(folder)) {
        QTextStream(stderr) << "Cannot create " << folder << "\n";
        return 1;
    }

    QTextStream out(stdout);
    int written = 0, failed = 0;
    for (const auto &[style, suffix] : {std::pair{KKAppearanceManager::Light, QStringLiteral("light")},
                                        std::pair{KKAppearanceManager::Dark, QStringLiteral("dark")}}) {
        KKAppearanceManager::shared()->setForcedStyle(style);
        for (const ZTScreenshot &shot : ZTScreenshotRegistry::all()) {
            if (!wanted(shot, arguments))
                continue;
            const QString name = QStringLiteral("%1-%2-%3.png").arg(shot.className, shot.state, suffix);
            // Every picture starts from the program's own screen table; what
            // an earlier picture plugged in or kept is gone.
            AppScreens::reset();
            AppScreens::installDefaults();
            QPointer<QWidget> widget = shot.make();
            if (!widget) {
                QTextStream(stderr) << "No screen for " << name << "\n";
                ++failed;
                ZTScreenshotScope::clear();
                continue;
            }
            if (shot.size.isValid())
                widget->resize(shot.size);
            widget->show();
            settle(150);
            const QImage image = widget ? grabWithSheets(widget) : QImage();
            if (image.isNull() || !image.save(QDir(folder).filePath(name))) {
                QTextStream(stderr) << "Could not render " << name << "\n";
                ++failed;
            } else {
                out << name << "\n";
                ++written;
            }
            delete widget.data();
            settle(20);
            ZTScreenshotScope::clear();
        }
    }
    out << written << " screenshots written to " << QDir(folder).absolutePath() << "\n";
    return failed == 0 ? 0 : 1;
}
