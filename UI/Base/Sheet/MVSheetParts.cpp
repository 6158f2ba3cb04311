#include "Base/Sheet/MVSheetParts.h"

#include "Base/MVProgressIndicator.h"
#include "Base/ZTButton.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTTextHelpers.h"

#include <QFontMetrics>
#include <QLabel>

#include <climits>

namespace MVSheetParts {

ZTButton *makeCancelButton(QWidget *parent)
{
    auto *button = new ZTButton(parent);
    button->setFont(ZTTextHelpers::systemFont(13));
    button->setCornerRadius(4);
    button->setBorderWidth(1);
    button->show();
    return button;
}

void styleCancelButton(ZTButton *button, bool dark)
{
    button->setTitleColor(dark ? QColor(0xE0, 0xE0, 0xE0) : QColor(0x33, 0x33, 0x33), ZTButtonStateNormal);
    button->setBorderColor(dark ? QColor(0x44, 0x44, 0x44) : QColor(0xD0, 0xD0, 0xD0), ZTButtonStateNormal);
    button->setBackgroundColor(dark ? QColor(0x22, 0x22, 0x22) : QColor(Qt::white), ZTButtonStateNormal);
    button->setBackgroundColor(dark ? QColor(0x2C, 0x2C, 0x2C) : QColor(0xF2, 0xF2, 0xF2), ZTButtonStateHover);
    button->setBackgroundColor(dark ? QColor(0x33, 0x33, 0x33) : QColor(0xE6, 0xE6, 0xE6), ZTButtonStatePressed);
    button->setTitleColor(dark ? QColor(255, 255, 255, 90) : QColor(0, 0, 0, 80), ZTButtonStateDisabled);
    button->updateView();
}

ZTButton *makeConfirmButton(QWidget *parent)
{
    auto *button = new ZTButton(parent);
    button->setFont(ZTTextHelpers::systemFont(13));
    button->setUpThemeStyle();
    button->setCornerRadius(4);
    auto *spinner = new MVProgressIndicator(MVProgressIndicator::Small, button);
    spinner->setObjectName(QStringLiteral("loading"));
    spinner->hide();
    button->show();
    return button;
}

void setLoading(ZTButton *button, bool loading)
{
    if (!button)
        return;
    auto *spinner = button->findChild<MVProgressIndicator *>(QStringLiteral("loading"));
    button->setProperty("mvLoading", loading);
    if (loading) {
        button->setProperty("mvTitle", button->getTitle());
        button->setTitle(QString(), ZTButtonStateNormal);
        button->setTitle(QString(), ZTButtonStateDisabled);
        button->setEnabled(false);
        if (spinner) {
            const QSize hint = spinner->sizeHint();
            spinner->setGeometry((button->width() - hint.width()) / 2, (button->height() - hint.height()) / 2,
                                 hint.width(), hint.height());
            spinner->show();
        }
    } else {
        const QString title = button->property("mvTitle").toString();
        button->setTitle(title, ZTButtonStateNormal);
        button->setTitle(title, ZTButtonStateDisabled);
        button->setEnabled(true);
        if (spinner)
            spinner->hide();
    }
    button->updateView();
}

bool isLoading(const ZTButton *button)
{
    return button && button->property("mvLoading").toBool();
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
    const int height = metrics.boundingRect(QRect(0, 0, 220, INT_MAX / 2), Qt::TextWordWrap, label->text()).height();
    // At most three lines.
    return std::min(height, metrics.lineSpacing() * 3);
}

} // namespace MVSheetParts
