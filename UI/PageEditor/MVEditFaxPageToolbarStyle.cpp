/*
 * Builds the page editor's sidebar controls in one look: a single-line title label with a 13-pixel
 * font whose text colour follows the current appearance, and a horizontal slider whose groove,
 * filled part and round handle are drawn by a style sheet.
 */
#include "PageEditor/MVEditFaxPageToolbarStyle.h"

#include "Appearance/KKAppearanceManager.h"

#include <QLabel>
#include <QSlider>

namespace MVEditFaxPageToolbarStyle {

QLabel *makeTitleLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    QFont font = label->font();
    font.setPixelSize(13);
    label->setFont(font);
    label->setWordWrap(false);
    // The colour is set apart from creation so that styleTitleLabel can be called again on an
    // existing label; it rewrites only the WindowText role.
    styleTitleLabel(label);
    return label;
}

void styleTitleLabel(QLabel *label)
{
    if (!label)
        return;
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, KKIsLightAppearance() ? QColor(0x26, 0x26, 0x26) : QColor(0xE6, 0xE6, 0xE6));
    label->setPalette(palette);
}

QSlider *makeSlider(int minimum, int maximum, QWidget *parent)
{
    auto *slider = new QSlider(Qt::Horizontal, parent);
    slider->setRange(minimum, maximum);
    // The 18-pixel height leaves room for the handle: it is 14 pixels tall on a 4-pixel groove,
    // and its -5px vertical margins let it reach 5 pixels past the groove on each side (5 + 4 + 5
    // = 14).
    slider->setFixedHeight(18);
    slider->setStyleSheet(QStringLiteral(
        "QSlider::groove:horizontal { height: 4px; border-radius: 2px; background: rgba(128,128,128,0.35); }"
        "QSlider::sub-page:horizontal { height: 4px; border-radius: 2px; background: #CC0072; }"
        "QSlider::handle:horizontal { width: 14px; height: 14px; margin: -5px 0; border-radius: 7px;"
        " background: white; border: 1px solid rgba(0,0,0,0.25); }"));
    return slider;
}

} // namespace MVEditFaxPageToolbarStyle
