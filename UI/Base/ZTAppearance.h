#pragma once

#include <QColor>
#include <QObject>
#include <QPixmap>
#include <QString>

inline const QString kZTAppearanceDidChangeNotification = QStringLiteral("kZTAppearanceDidChangeNotification");

// The older screens' face of the one appearance service (KKAppearanceManager):
// the same style as a mode, 0 light and 1 dark, and its own notification,
// posted with this object on every change of the shared style. Light or dark
// is the service's decision (the background's actual lightness, or a forced
// style), never the name of one particular appearance.
class ZTAppearance : public QObject
{
    Q_OBJECT
public:
    // The one shared instance; made on first use (the shell makes it at start).
    static ZTAppearance *appearance();

    unsigned mode() const;
    bool isDarkMode() const { return mode() == 1; }

    // The round marks of the older tables' selection column, 20 x 20, made
    // once: a white tick on the accent colour, and an empty grey ring.
    QPixmap selectedImage();
    QPixmap unselectedImage();
    static QPixmap sharedSelectedImage() { return appearance()->selectedImage(); }
    static QPixmap sharedUnselectedImage() { return appearance()->unselectedImage(); }

    // The system's accent colour (the palette's highlight).
    static QColor controlAccentColor();
    static QColor highlightColor() { return controlAccentColor(); }

    // The drawings behind the marks, for any size and colours.
    static QPixmap selectedImageWithTintColor(const QColor &tint, const QColor &background, QSize size);
    static QPixmap unselectedImageWithBorderColor(const QColor &border, double lineWidth, QSize size);

signals:
    void modeDidChange(unsigned mode);

private:
    ZTAppearance();
    Q_DISABLE_COPY_MOVE(ZTAppearance)

    QPixmap m_selectedImage;
    QPixmap m_unselectedImage;
    QColor m_unselectedBorder; // the edge m_unselectedImage was drawn in
};
