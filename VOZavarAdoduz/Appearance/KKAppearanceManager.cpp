#include "Appearance/KKAppearanceManager.h"

#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Foundation/ZTUserDefaults.h"

#include <QApplication>
#include <QEvent>
#include <QStyle>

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
    palette.setColor(QPalette::PlaceholderText, QColor(0x8E, 0x8E, 0x93));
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
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(0x7A, 0x7A, 0x7E));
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

void KKAppearanceManager::addObserver(QObject *context, std::function<void()> callback)
{
    if (!context || !callback)
        return;
    callback();
    m_observers.push_back({context, std::move(callback)});
}

void KKAppearanceManager::reevaluate()
{
    const Style style = m_forced.value_or(styleFromPalette());
    if (style == m_style)
        return;
    m_style = style;
    // Copy first: a callback may add observers; dead contexts are skipped and dropped.
    const auto observers = m_observers;
    for (const Observer &observer : observers) {
        if (observer.context)
            observer.callback();
    }
    std::erase_if(m_observers, [](const Observer &observer) { return observer.context.isNull(); });
    emit appearanceDidChange(m_style);
    ZTObject::postNotificationName(KKAppAppearanceDidChangeNotification);
}

bool KKAppearanceManager::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == qApp && !m_applyingPalette
        && (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::ThemeChange))
        reevaluate();
    return QObject::eventFilter(watched, event);
}

bool KKIsLightAppearance()
{
    return KKAppearanceManager::shared()->isLight();
}
