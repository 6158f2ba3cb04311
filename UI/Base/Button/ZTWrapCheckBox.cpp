#include "Base/Button/ZTWrapCheckBox.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace {

constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
// The ground the style darkens into the box's outline: a grey that keeps
// 3:1 against white and against the dark pages.
const QColor kOutlineGround(0xB4, 0xB4, 0xB4);

} // namespace

ZTWrapCheckBox::ZTWrapCheckBox(QWidget *parent)
    : QCheckBox(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int ZTWrapCheckBox::textIndent() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this)
        + style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);
}

QRect ZTWrapCheckBox::textRect(int width) const
{
    const int available = std::max(1, width - textIndent());
    return fontMetrics().boundingRect(QRect(0, 0, available, 100000), kTextFlags, text());
}

QSize ZTWrapCheckBox::sizeHint() const
{
    // As wide as one line; as high as the title needs at the width the box
    // has now, for layouts that do not ask for the height at a width.
    const QSize line = QCheckBox::sizeHint();
    return {line.width(), heightForWidth(width() > 0 ? width() : line.width())};
}

void ZTWrapCheckBox::resizeEvent(QResizeEvent *event)
{
    QCheckBox::resizeEvent(event);
    if (height() != heightForWidth(width()))
        updateGeometry();
}

QSize ZTWrapCheckBox::minimumSizeHint() const
{
    // The longest word decides how narrow the box may become.
    int widest = 0;
    for (const QString &word : text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        widest = std::max(widest, fontMetrics().horizontalAdvance(word));
    const int width = textIndent() + widest + 2;
    return {width, heightForWidth(width)};
}

int ZTWrapCheckBox::heightForWidth(int width) const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const int indicator = style()->pixelMetric(QStyle::PM_IndicatorHeight, &option, this);
    return std::max({indicator, textRect(width).height(), QCheckBox::sizeHint().height()});
}

bool ZTWrapCheckBox::hitButton(const QPoint &pos) const
{
    // The whole box, wrapped lines included, toggles it.
    return rect().contains(pos);
}

void ZTWrapCheckBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The indicator, centred on the title's first line: the title block is
    // centred in the box, so its first line starts where that block does.
    QStyleOptionButton indicator = option;
    indicator.rect = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    const int textTop = (height() - textRect(width()).height()) / 2;
    const int lineCentre2 = 2 * textTop + fontMetrics().height();
    const int top = (lineCentre2 - indicator.rect.height() + 1) / 2;
    indicator.rect.moveTop(std::clamp(top, 0, std::max(0, height() - indicator.rect.height())));
    // The style outlines the box in the ground darkened, which hardly shows
    // on white and not at all on a dark page: it gets a mid-grey outline.
    indicator.palette.setColor(QPalette::Window, kOutlineGround);
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, indicator);
    // The title, wrapped to the width left.
    const QRect text(textIndent(), 0, std::max(1, width() - textIndent()), height());
    style()->drawItemText(&painter, text, kTextFlags, option.palette, isEnabled(), this->text(),
                          QPalette::WindowText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = textRect(width()).translated(textIndent(), (height() - textRect(width()).height()) / 2)
                         .adjusted(-1, 0, 1, 0);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
