#include "Appearance/KKAppearanceManager.h"

#include "Appearance/KKControlStyle.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Foundation/ZTUserDefaults.h"

#include <QApplication>
#include <QEvent>
#include <QStyle>
#include <algorithm>

namespace {

std::optional<KKAppearanceManager::Style> styleNamed(const QString &name)
{
    const QString folded = name.trimmed().toLower();
    if (folded == QStringLiteral("dark"))
        return KKAppearanceManager::Dark;
    if (folded == QStringLiteral("light"))
        return KKAppearanceManager::Light;
    return std::nullopt;
}

} // namespace

KKAppearanceManager *KKAppearanceManager::shared()
{
    static KKAppearanceManager *manager = new KKAppearanceManager;
    return manager;
}

KKAppearanceManager::KKAppearanceManager()
{
    m_forced = styleNamed(qEnvironmentVariable("MEROVA_APPEARANCE"));
    if (!m_forced)
        m_forced = styleNamed(ZTUserDefaults::value(QStringLiteral("MerovaAppearance")).toString());
    // Before the palette: a change of style hands out the style's palette.
    KKControlStyle::install();
    if (qApp)
        qApp->installEventFilter(this);
    applyForcedPalette();
    m_style = m_forced.value_or(styleFromPalette());
}

KKAppearanceManager::Style KKAppearanceManager::styleFromPalette() const
{
    if (!qApp)
        return Light;
    // Decided by the window background's actual lightness, so any light
    // variant (high contrast included) counts as light.
    return QApplication::palette().color(QPalette::Window).lightnessF() < 0.5 ? Dark : Light;
}

QPalette KKAppearanceManager::lightPalette()
{
    QPalette palette = qApp ? qApp->style()->standardPalette() : QPalette();
    palette.setColor(QPalette::Window, QColor(0xEC, 0xEC, 0xEC));
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(0xF5, 0xF5, 0xF5));
    palette.setColor(QPalette::Highlight, QColor(0x2F, 0x6F, 0xD6));
    // Greyed, yet readable (4.5:1) on every light ground, the window's grey
    // included, as in dark below.
    palette.setColor(QPalette::PlaceholderText, QColor(0x6A, 0x6A, 0x6F));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(0x63, 0x63, 0x68));
    return palette;
}

QPalette KKAppearanceManager::darkPalette()
{
    QPalette palette;
    const QColor window(0x2B, 0x2B, 0x2D), base(0x1E, 0x1E, 0x20), text(0xE8, 0xE8, 0xEA);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, QColor(0x26, 0x26, 0x28));
    palette.setColor(QPalette::ToolTipBase, QColor(0x3A, 0x3A, 0x3C));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, QColor(0x9A, 0x9A, 0x9F));
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, QColor(0x3A, 0x3A, 0x3C));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::Light, QColor(0x48, 0x48, 0x4A));
    palette.setColor(QPalette::Midlight, QColor(0x3A, 0x3A, 0x3C));
    palette.setColor(QPalette::Mid, QColor(0x2A, 0x2A, 0x2C));
    palette.setColor(QPalette::Dark, QColor(0x18, 0x18, 0x1A));
    palette.setColor(QPalette::Shadow, Qt::black);
    palette.setColor(QPalette::Highlight, QColor(0x3A, 0x82, 0xF7));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(0x5A, 0x9B, 0xFF));
    // Dimmer than the text, but 4.5:1 on the window and the fields; a
    // disabled button sinks to the window's grey, so its title reads too.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(0xAB, 0xAB, 0xAF));
    palette.setColor(QPalette::Disabled, QPalette::Button, window);
    return palette;
}

void KKAppearanceManager::applyForcedPalette()
{
    if (!qApp || !m_forced)
        return;
    m_applyingPalette = true;
    QApplication::setPalette(*m_forced == Dark ? darkPalette() : lightPalette());
    m_applyingPalette = false;
}

void KKAppearanceManager::setForcedStyle(std::optional<Style> style)
{
    m_forced = style;
    applyForcedPalette();
    reevaluate();
}

void KKAppearanceManager::setStyle(Style style)
{
    m_style = style;
    m_forced = style;
    applyForcedPalette();
}

void KKAppearanceManager::addObserver(QObject *context, std::function<void(bool light)> callback)
{
    if (!context || !callback)
        return;
    m_observers.push_back({context, callback});
    callback(isLight());
}

void KKAppearanceManager::addObserver(QObject *context, std::function<void()> callback)
{
    if (!callback)
        return;
    addObserver(context, std::function<void(bool)>([callback = std::move(callback)](bool) { callback(); }));
}

void KKAppearanceManager::removeObserver(QObject *context)
{
    std::erase_if(m_observers, [context](const Observer &observer) {
        return observer.context.isNull() || observer.context == context;
    });
}

int KKAppearanceManager::observerCount(QObject *context) const
{
    return static_cast<int>(std::count_if(m_observers.begin(), m_observers.end(), [context](const Observer &observer) {
        return !observer.context.isNull() && observer.context == context;
    }));
}

void KKAppearanceManager::performBlocks()
{
    // Copy first: a callback may add or remove observers; dead contexts are
    // skipped and dropped.
    const auto observers = m_observers;
    const bool light = isLight();
    for (const Observer &observer : observers) {
        if (observer.context)
            observer.callback(light);
    }
    std::erase_if(m_observers, [](const Observer &observer) { return observer.context.isNull(); });
}

// Beyond a change of class, colours on the same side change too (an accent
// colour chosen): appearanceDidChange then fires as well, so views refresh
// what they read at refresh time; the notification stays for class changes.
void KKAppearanceManager::systemColorsDidChange()
{
    if (reevaluate())
        return;
    // Same side, other colours (an accent colour chosen, say): whatever
    // reads them at refresh time refreshes too.
    performBlocks();
    emit appearanceDidChange(m_style);
}

bool KKAppearanceManager::reevaluate()
{
    const Style style = m_forced.value_or(styleFromPalette());
    if (style == m_style)
        return false;
    m_style = style;
    performBlocks();
    emit appearanceDidChange(m_style);
    ZTObject::postNotificationName(KKAppAppearanceDidChangeNotification, QVariant::fromValue<QObject *>(this));
    return true;
}

bool KKAppearanceManager::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == qApp && !m_applyingPalette) {
        // A palette change is the application's appearance changing; a theme
        // change is the system's colours changing.
        if (event->type() == QEvent::ApplicationPaletteChange) {
            // Other colours on the same side (an accent colour chosen):
            // views refresh what they read at refresh time.
            if (!reevaluate())
                emit appearanceDidChange(m_style);
        } else if (event->type() == QEvent::ThemeChange) {
            systemColorsDidChange();
        }
    }
    return QObject::eventFilter(watched, event);
}

bool KKIsLightAppearance()
{
    return KKAppearanceManager::shared()->isLight();
}

void KKSetDarkMode(QWidget *widget, bool dark)
{
    if (widget)
        widget->setPalette(dark ? KKAppearanceManager::darkPalette() : KKAppearanceManager::lightPalette());
}

bool KKIsDarkMode(const QWidget *widget)
{
    return widget && widget->palette().color(QPalette::Window).lightnessF() < 0.5;
}

void KKSetApplicationDarkMode(bool dark)
{
    KKAppearanceManager::shared()->setForcedStyle(dark ? KKAppearanceManager::Dark : KKAppearanceManager::Light);
}
