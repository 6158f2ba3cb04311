// The popover selectors open under the button that asked: a short list with
// a title, a long list capped in height, and the calling codes.
#include "ZTScreenshotRegistry.h"

#include "Base/Selector/ZTCountryCodeSelector.h"
#include "Base/Selector/ZTPopover.h"
#include "Base/Selector/ZTSelector.h"
#include "Base/ZTColorFunctions.h"

#include <QPushButton>

namespace {

// The window a selector picture is drawn in, and the button the selector opens from.
struct Host
{
    QWidget *window;
    QPushButton *button;
};

Host host(QSize size, const QString &title)
{
    auto *window = new QWidget;
    window->resize(size);
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, ZTColor::hexColorWithLight(ZTColor::kBackgroundLight, ZTColor::kBackgroundDark));
    window->setPalette(palette);
    auto *button = new QPushButton(title, window);
    // The button is centred across the width at y 20: for 420 it spans x 140 to 280.
    button->setGeometry(size.width() / 2 - 70, 20, 140, 28);
    return {window, button};
}

// The popover drawn inside the window, under its button, for the picture.
void embed(ZTPopover *popover, const Host &h)
{
    // Qt::Widget clears the popover's window flags so that, once reparented, it is drawn as a
    // child inside the host window.
    popover->setWindowFlags(Qt::Widget);
    popover->setParent(h.window);
    // The origin is worked out for the bottom edge of the button's geometry, within the window's
    // rectangle, so the popover opens under the button.
    const QPoint origin = ZTPopover::originFor(h.button->geometry(), popover->size(), ZTPopover::BottomEdge,
                                               h.window->rect());
    popover->move(origin);
    popover->show();
}

} // namespace

static ZTScreenshotRegistrar shortShot{"ZTSelector", "short-with-title", {420, 260}, [] {
    Host h = host({420, 260}, QStringLiteral("English"));
    // Title Language, three items, index 1 selected (English, which matches the button), and a
    // callback that does nothing.
    ZTSelector *selector = ZTSelector::popupInView(h.button, QStringLiteral("Language"),
                                                   {QStringLiteral("Auto"), QStringLiteral("English"),
                                                    QStringLiteral("Español")},
                                                   1, [](bool, qint64) {});
    embed(selector->popover(), h);
    return h.window;
}};

static ZTScreenshotRegistrar longShot{"ZTSelector", "long-capped", {420, 460}, [] {
    Host h = host({420, 460}, QStringLiteral("Line 4"));
    QStringList lines;
    for (int i = 1; i <= 12; ++i)
        lines.append(QStringLiteral("Line %1").arg(i));
    ZTSelector *selector = ZTSelector::popupInView(h.button, QStringLiteral("Send on line"), lines, 3,
                                                   [](bool, qint64) {});
    embed(selector->popover(), h);
    return h.window;
}};

static ZTScreenshotRegistrar untitledShot{"ZTSelector", "untitled", {420, 200}, [] {
    Host h = host({420, 200}, QStringLiteral("Fine"));
    // An empty title string gives the untitled variant; index 1 is Fine, as on the button.
    ZTSelector *selector = ZTSelector::popupInView(
        h.button, QString(), {QStringLiteral("Standard"), QStringLiteral("Fine"), QStringLiteral("Superfine")}, 1,
        [](bool, qint64) {});
    embed(selector->popover(), h);
    return h.window;
}};

static ZTScreenshotRegistrar codesShot{"ZTCountryCodeSelector", "open", {460, 400}, [] {
    Host h = host({460, 400}, QStringLiteral("+44"));
    // Starts from the country code model for the GB locale, matching the +44 button, with a
    // callback that does nothing.
    ZTCountryCodeSelector *selector = ZTCountryCodeSelector::showSelectorAtView(
        h.button, ZTCountryCodeModel::countryCodeWithLocale(QStringLiteral("GB")),
        [](qint64, ZTCountryCodeModelPtr) {});
    embed(selector->popover(), h);
    return h.window;
}};
