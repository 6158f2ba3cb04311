#pragma once

#include <QObject>
#include <QString>

inline const QString kZTAppearanceDidChangeNotification = QStringLiteral("kZTAppearanceDidChangeNotification");

// The older screens' face of the one appearance service (KKAppearanceManager):
// the same style as a mode, 0 light and 1 dark, and its own notification,
// posted on every change of the shared style.
class ZTAppearance : public QObject
{
    Q_OBJECT
public:
    static ZTAppearance *appearance();

    unsigned mode() const;
    bool isDarkMode() const { return mode() == 1; }

private:
    ZTAppearance();
};
