/*
 * Static look helpers for the contacts screens: fonts by pixel size, text and background colours
 * written into a widget's palette, colours read from the appearance's own light or dark palette, a
 * contact's picture on a profile button, and SVG images from the resources by name. Each palette
 * setter copies the widget's palette, changes only its own roles and sets it back, so the other
 * roles keep their values.
 */
#include "Contacts/MVContactsLook.h"

#include "Appearance/KKAppearanceManager.h"
#include "Appearance/KKSystemColors.h"
#include "Base/Button/ZTProfilePicBtn.h"

#include <QIcon>
#include <QLabel>

namespace {

// The appearance's own palette, whatever palette the desktop hands out.
QPalette appearancePalette()
{
    return KKIsLightAppearance() ? KKAppearanceManager::lightPalette() : KKAppearanceManager::darkPalette();
}

} // namespace

QFont MVContactsLook::font(int pixelSize)
{
    QFont font;
    font.setPixelSize(pixelSize);
    return font;
}

void MVContactsLook::setTextColor(QLabel *label, double alpha)
{
    QColor color = KKSystemColors::labelColor();
    color.setAlphaF(alpha);
    setTextColor(label, color);
}

void MVContactsLook::setTextColor(QWidget *widget, const QColor &color)
{
    if (!widget)
        return;
    QPalette palette = widget->palette();
    // Text, WindowText and ButtonText all change, so one call serves labels, editors and buttons
    // alike.
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    palette.setColor(QPalette::ButtonText, color);
    widget->setPalette(palette);
}

void MVContactsLook::setBackgroundColor(QWidget *widget, const QColor &color)
{
    if (!widget)
        return;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    // Without auto-fill the Window colour is not painted behind the widget.
    widget->setAutoFillBackground(true);
}

QColor MVContactsLook::placeholderColor()
{
    return appearancePalette().color(QPalette::PlaceholderText);
}

QColor MVContactsLook::focusRingColor()
{
    return appearancePalette().color(QPalette::Highlight);
}

void MVContactsLook::showPhoto(ZTProfilePicBtn *button, const ZTContactsModelPtr &contact, bool initials)
{
    if (!button)
        return;
    if (contact && contact->hasCustomProfilePhoto()) {
        const ZTImage photo = contact->profilePhoto();
        // A custom photo that comes back null falls through to the initials or the blank picture
        // below.
        if (!photo.isNull()) {
            // Clears any initials so they are not drawn over the image.
            button->setTitle(QString(), QColor());
            button->setImage(QPixmap::fromImage(photo.image()));
            return;
        }
    }
    // Clears any earlier image before the title decides what shows.
    button->setImage(QPixmap());
    if (initials && contact)
        button->setTitle(contact->PPText(), contact->PPBGColor());
    else
        button->setTitle(QString(), QColor());
}

QPixmap MVContactsLook::imageNamed(const QString &name, QSize size)
{
    return QIcon(QStringLiteral(":/images/%1.svg").arg(name)).pixmap(size);
}
