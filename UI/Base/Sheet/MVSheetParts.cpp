/*
 * Factory helpers for the parts shared by the sheets: the buttons with a 13-point system font, and
 * a hidden, word-wrapped, plain-text red error label at 12 points. A measure of how tall that
 * label needs to be goes with them.
 */
#include "Base/Sheet/MVSheetParts.h"

#include "Base/Button/MVCancelButton.h"
#include "Base/Button/MVConfirmButton.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTTextHelpers.h"

#include <QFontMetrics>
#include <QLabel>

#include <climits>

namespace MVSheetParts {

MVCancelButton *makeCancelButton(QWidget *parent)
{
    auto *button = new MVCancelButton(parent);
    button->setTitleFont(ZTTextHelpers::systemFont(13));
    button->show();
    return button;
}

MVConfirmButton *makeConfirmButton(QWidget *parent)
{
    auto *button = new MVConfirmButton(parent);
    button->setFont(ZTTextHelpers::systemFont(13));
    button->show();
    return button;
}

QLabel *makeErrorLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setFont(ZTTextHelpers::systemFont(12));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0xE0, 0x3E, 0x3E));
    label->setPalette(palette);
    label->hide();
    return label;
}

int errorHeight(const QLabel *label)
{
    if (!label || label->text().isEmpty())
        return 0;
    const QFontMetrics metrics(label->font());
    // Measures the wrapped text at the fixed 220-pixel width that the page lays this label out
    // with, in an effectively unbounded height. The result is capped at three line spacings, so a
    // 16-pixel spacing caps it at 48.
    const int height = metrics.boundingRect(QRect(0, 0, 220, INT_MAX / 2), Qt::TextWordWrap, label->text()).height();
    // At most three lines.
    return std::min(height, metrics.lineSpacing() * 3);
}

} // namespace MVSheetParts
