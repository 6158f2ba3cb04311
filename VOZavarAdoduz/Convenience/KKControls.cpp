/*
 * Factories and setters that give plain Qt widgets a common look and behaviour, with most of them
 * doing nothing for a null widget. Menu items and buttons wrap an optional callback in a signal
 * connection. Background images go through KKButtonBackground, which is created on a button the
 * first time it is used. Colour backgrounds use either a style sheet or the palette, and the
 * palette path remembers the colour in a widget property so it can be read back.
 */
#include "Convenience/KKControls.h"

#include "Convenience/KKLabel.h"

#include "Convenience/KKButtonBackground.h"
#include "Convenience/KKImageFactory.h"

#include <QAbstractButton>
#include <algorithm>
#include <QIcon>
#include <QPixmap>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

namespace KKControls {

namespace {

QString textOf(const QVariant &text)
{
    // Only a true string passes: a number or any other type shows an empty, non-null string rather
    // than being converted.
    return text.typeId() == QMetaType::QString ? text.toString() : QString(QLatin1String(""));
}

} // namespace

QAction *addItem(QMenu *menu, const QString &title, QObject *context, std::function<void()> action,
                 const QString &keyEquivalent)
{
    if (!menu)
        return nullptr;
    auto *item = menu->addAction(title);
    if (!keyEquivalent.isEmpty())
        item->setShortcut(QKeySequence(keyEquivalent));
    if (action)
        QObject::connect(item, &QAction::triggered, context ? context : item, [action = std::move(action)] { action(); });
    return item;
}

void setText(QLabel *label, const QVariant &text)
{
    if (label)
        label->setText(textOf(text));
}

void setText(QLineEdit *field, const QVariant &text)
{
    if (field)
        field->setText(textOf(text));
}

void setText(QPlainTextEdit *view, const QVariant &text)
{
    if (view)
        view->setPlainText(textOf(text));
}

QLabel *label(QWidget *parent)
{
    auto *label = new KKLabel(parent);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setFrameShape(QFrame::NoFrame);
    label->setAutoFillBackground(false);
    // With a translucent background and no auto fill, whatever lies behind the label shows
    // through.
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setFocusPolicy(Qt::NoFocus);
    return label;
}

QPlainTextEdit *textView(QWidget *parent)
{
    auto *view = new QPlainTextEdit(parent);
    view->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The lines wrap at the widget width, so a horizontal scroll bar is never needed.
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return view;
}

QPushButton *button(QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setFlat(true);
    button->setText(QString());
    return button;
}

QPushButton *standardButton(const QString &title, QObject *context, std::function<void()> action, QWidget *parent)
{
    auto *result = new QPushButton(title, parent);
    // A null action leaves the button unconnected; the receiver follows the same rule as in
    // addItem.
    if (action)
        QObject::connect(result, &QPushButton::clicked, context ? context : result, [action = std::move(action)] { action(); });
    return result;
}

QPushButton *imageButton(const QImage &image, QObject *context, std::function<void()> action, QWidget *parent)
{
    QPushButton *result = standardButton(QString(), context, std::move(action), parent);
    result->setFlat(true);
    result->setIcon(QIcon(QPixmap::fromImage(image)));
    // The icon size is in logical pixels: a 64x64 image with a device pixel ratio of 2 gives
    // 32x32. Ratios below 1 are treated as 1.
    result->setIconSize((QSizeF(image.size()) / std::max(image.devicePixelRatio(), 1.0)).toSize());
    return result;
}

void updateAttributedTitle(QAbstractButton *button, const QString &title)
{
    // A button's text carries its look in its font and palette, which stay.
    if (button)
        button->setText(title);
}

void setBackgroundImage(QAbstractButton *button, const QImage &image, int scaling)
{
    // For a null button, of returns null and nothing happens.
    if (KKButtonBackground *background = KKButtonBackground::of(button))
        background->setImage(image, scaling);
}

void setResizableBackgroundImage(QAbstractButton *button, QImage image)
{
    // The image is a copy taken by value, so marking it does not change the caller's image.
    // Scaling 1 is passed, but the resizable path ignores it.
    KKImageFactory::setResizable(image, true);
    setBackgroundImage(button, image, 1);
}

void setBackgroundImageWithColor(QAbstractButton *button, const QColor &color, double cornerRadius)
{
    // One pixel of the colour, stretched by scaling 1 over the whole button.
    QImage swatch(1, 1, QImage::Format_ARGB32_Premultiplied);
    swatch.fill(color);
    setBackgroundImage(button, swatch, 1);
    // This returns the same background that setBackgroundImage just created.
    if (KKButtonBackground *background = KKButtonBackground::of(button))
        background->setCornerRadius(cornerRadius);
}

void setTitle(QAbstractButton *button, const QString &title, const QColor &color, const QFont &font)
{
    if (!button)
        return;
    button->setText(title);
    // An empty title leaves the palette and font as they were.
    if (title.isEmpty())
        return;
    if (color.isValid()) {
        QPalette palette = button->palette();
        palette.setColor(QPalette::ButtonText, color);
        button->setPalette(palette);
    }
    button->setFont(font);
}

void setBackgroundColor(QWidget *widget, const QColor &color, double cornerRadius, double borderWidth,
                        const QColor &borderColor)
{
    if (!widget)
        return;
    // Any style sheet already on the widget is replaced. Example: opaque red with radius 8 gives
    // "background-color: #ffff0000; border-radius: 8px; border: none;".
    QString sheet = QStringLiteral("background-color: %1; border-radius: %2px;")
                        .arg(color.isValid() ? color.name(QColor::HexArgb) : QStringLiteral("transparent"))
                        .arg(cornerRadius);
    if (borderWidth > 0 && borderColor.isValid())
        sheet += QStringLiteral(" border: %1px solid %2;").arg(borderWidth).arg(borderColor.name(QColor::HexArgb));
    else
        sheet += QStringLiteral(" border: none;");
    widget->setStyleSheet(sheet);
}

void setOnState(QAbstractButton *button, bool on)
{
    if (!button)
        return;
    // The button is made checkable first, since setChecked has no effect on a button that is not
    // checkable.
    button->setCheckable(true);
    button->setChecked(on);
}

bool isOnState(const QAbstractButton *button)
{
    return button && button->isChecked();
}

void setLayerBackgroundColor(QWidget *widget, const QColor &color)
{
    if (!widget)
        return;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color.isValid() ? color : QColor(Qt::transparent));
    widget->setPalette(palette);
    // Auto fill is on only for a valid colour, so an invalid colour leaves the widget unfilled.
    widget->setAutoFillBackground(color.isValid());
    // The colour is stored even when invalid, so layerBackgroundColor then returns an invalid
    // colour.
    widget->setProperty("kkLayerBackgroundColor", color);
}

QColor layerBackgroundColor(const QWidget *widget)
{
    return widget ? widget->property("kkLayerBackgroundColor").value<QColor>() : QColor();
}

QPoint popUpMenuOrigin(const QWidget *view)
{
    // Example: a view 30 high gives (0, 36).
    return view ? QPoint(0, view->height() + 6) : QPoint();
}

void popUpMenu(QWidget *view, QMenu *menu)
{
    // The origin is mapped to screen coordinates, because popup expects a global position.
    if (view && menu)
        menu->popup(view->mapToGlobal(popUpMenuOrigin(view)));
}

void endEditing(QWidget *view)
{
    if (!view)
        return;
    // The focus is cleared wherever it sits in the window, even outside the view.
    if (QWidget *focus = view->window()->focusWidget())
        focus->clearFocus();
}

} // namespace KKControls
