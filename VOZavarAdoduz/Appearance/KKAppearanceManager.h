#pragma once

#include <QObject>
#include <QWidget>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

inline const QString KKAppAppearanceDidChangeNotification = QStringLiteral("KKAppAppearanceDidChangeNotification");

// The process-wide light/dark record every screen consults. Qt 6.4 has no
// colour-scheme API, so the style is read off the application palette's window
// lightness and re-read when the palette or theme changes. It can be forced:
// by the user default "MerovaAppearance" ("light"/"dark") and, for tests and
// screenshots, by the environment variable MEROVA_APPEARANCE; a forced style
// also installs the matching palette so plain widgets follow.
class KKAppearanceManager : public QObject
{
    Q_OBJECT
public:
    enum Style { Light = 0, Dark = 1 };

    static KKAppearanceManager *shared();

    Style style() const { return m_style; }
    bool isLight() const { return m_style == Light; }

    // A forced style wins over the palette; nullopt follows the palette again.
    void setForcedStyle(std::optional<Style> style);
    std::optional<Style> forcedStyle() const { return m_forced; }

    // The style as stored, without running anything: the application takes
    // the matching palette (the style is then forced), but no callback runs
    // and nothing is posted, also not for the palette change that follows.
    void setStyle(Style style);

    // Calls `callback` at once and after every change of style, while `context`
    // lives, with the light flag (true for light). Observers run in the order
    // they were added, before the notification
    // "KKAppAppearanceDidChangeNotification" is posted. A change of system
    // colours that keeps the style runs the callbacks alone. A null context or
    // callback registers nothing.
    void addObserver(QObject *context, std::function<void(bool light)> callback);
    void addObserver(QObject *context, std::function<void()> callback);
    // Drops every callback registered for `context`.
    void removeObserver(QObject *context);
    int observerCount(QObject *context) const;

    // Reads the style again (the palette changed); runs the callbacks, emits
    // and notifies only when the style class changed (answers whether it did).
    bool reevaluate();
    // The system's colours changed: a change of class as above, otherwise the
    // callbacks alone, without the notification.
    void systemColorsDidChange();
    // Every callback with the current light flag (what a system colour change runs).
    void performBlocks();

    static QPalette lightPalette();
    static QPalette darkPalette();

signals:
    void appearanceDidChange(int style);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KKAppearanceManager();
    Style styleFromPalette() const;
    void applyForcedPalette();

    struct Observer
    {
        QPointer<QObject> context;
        std::function<void(bool)> callback;
    };

    Style m_style = Light;
    std::optional<Style> m_forced;
    std::vector<Observer> m_observers;
    bool m_applyingPalette = false;
};

// YES for the light appearance: what the screens' appearance refreshes ask.
bool KKIsLightAppearance();

// One widget's own appearance (its palette), not the application's: a dark
// widget takes the dark palette, a light one the light palette.
void KKSetDarkMode(QWidget *widget, bool dark);
bool KKIsDarkMode(const QWidget *widget);
inline void KKSetLightMode(QWidget *widget, bool light)
{
    KKSetDarkMode(widget, !light);
}
inline bool KKIsLightMode(const QWidget *widget)
{
    return !KKIsDarkMode(widget);
}
// The application's: forces the style (callbacks and notification follow).
void KKSetApplicationDarkMode(bool dark);
