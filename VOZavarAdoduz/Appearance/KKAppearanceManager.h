#pragma once

#include <QObject>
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

    // Calls `callback` at once and after every change of style, while `context`
    // lives. Observers run in the order they were added, before the
    // notification "KKAppAppearanceDidChangeNotification" is posted.
    void addObserver(QObject *context, std::function<void()> callback);

    // Reads the style again (palette or theme changed); emits and notifies only
    // when the style class changed.
    void reevaluate();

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
        std::function<void()> callback;
    };

    Style m_style = Light;
    std::optional<Style> m_forced;
    std::vector<Observer> m_observers;
    bool m_applyingPalette = false;
};

// YES for the light appearance: what the screens' appearance refreshes ask.
bool KKIsLightAppearance();
