/*
 * Draws one row of a server's management menu from an MVDeviceManageCellModel and works out how
 * tall that row must be. setModel stores the model, shows or hides the icon, detail, centre text,
 * accessory and chevron, applies the opacity, sets the localized texts and lays everything out;
 * layoutParts runs again on each resize. The static heightForModel and layoutParts share
 * textColumn, detailRoom and detailLines. That way the height the table asks for always matches
 * the number of detail lines the layout draws. A detail that does not fit on one line is broken at
 * its first run of two or more spaces and wrapped onto at most two lines.
 */
#include "Device/MVDeviceManageCell.h"

#include "Convenience/KKLabel.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/ZTColorFunctions.h"
#include "Expand/Language/ZTLocalizedString.h"

#include <QGraphicsOpacityEffect>
#include <QIcon>
#include <QLabel>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

QPixmap deviceManageCellIconPixmap(const QString &name, QSize size)
{
    return QIcon(QStringLiteral(":/images/%1.svg").arg(name)).pixmap(size);
}

QFont deviceManageCellFontOfSize(int pixels)
{
    QFont font;
    font.setPixelSize(pixels);
    return font;
}

constexpr int kDetailPixels = 12;
constexpr int kMaxDetailLines = 2;

// The room of the texts in a row of the width: clear of the icon, and of
// the chevron column, which every row keeps.
struct TextColumn
{
    int left;
    int room;
};

TextColumn textColumn(const MVDeviceManageCellModel &model, int width)
{
    // The text starts at the 20-pixel margin, or at 50 when there is an icon (margin, 20-pixel
    // icon, 10-pixel gap). The right end leaves 36 pixels for the margin, the chevron and its gap.
    // For a 300-wide row with an icon: right is 264 and room is min(237, 214) = 214. At 400 wide
    // the room is capped at 237.
    const int left = model.icon.isEmpty() ? 20 : 20 + 20 + 10;
    const int right = width - 20 - 8 - 8;
    return {left, std::max(0, std::min(237, right - left))};
}

int detailRoom(const MVDeviceManageCellModel &model, int width)
{
    // An accessory icon takes 14 pixels plus a 5-pixel gap from the detail's room, so the 300-wide
    // example above leaves 195.
    const int accessory = model.accessoryIcon.isEmpty() ? 0 : 14 + 5;
    return std::max(0, textColumn(model, width).room - accessory);
}

// The detail's lines in its room: one when it fits, else wrapped at word
// gaps onto at most two.
int detailLines(const QFont &font, const QString &detail, int room)
{
    const QFontMetrics metrics(font);
    // An empty detail, a column with no room, or a detail that fits all count as one line.
    if (detail.isEmpty() || room <= 0 || metrics.horizontalAdvance(detail) <= room)
        return 1;
    // The 10000-pixel-high rectangle lets the wrapped text take its full height. That height is
    // divided by the line spacing, rounded, and clamped: a height of 45 with a spacing of 15 gives
    // 3, which is clamped to 2.
    const QRect wrapped = metrics.boundingRect(QRect(0, 0, room, 10000), Qt::TextWordWrap, detail);
    return std::clamp(int(std::lround(double(wrapped.height()) / metrics.lineSpacing())), 1, kMaxDetailLines);
}

// The width of the last line of a text wrapped at word gaps in the room.
int lastLineAdvance(const QFontMetrics &metrics, const QString &text, int room)
{
    // Only the text after the last line break matters here, because the accessory icon follows the
    // end of that last line.
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    const QString last = paragraphs.last();
    if (room <= 0 || metrics.horizontalAdvance(last) <= room)
        return metrics.horizontalAdvance(last);
    // Word by word, as the label wraps it.
    QString line;
    // Words are added greedily: a word that does not fit starts a new line, and a single word
    // wider than the room stays alone on its line.
    for (const QString &word : last.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        line = line.isEmpty() || metrics.horizontalAdvance(longer) <= room ? longer : word;
    }
    // Capped at the room, because a lone overlong word can be wider than the room.
    return std::min(room, metrics.horizontalAdvance(line));
}

void colour(QLabel *label, const QColor &color)
{
    // The text colour is changed through the label's WindowText palette role rather than a style
    // sheet.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

} // namespace

MVDeviceManageCell::MVDeviceManageCell(QWidget *parent)
    : KKSimpleTableViewCell(parent)
{
}

void MVDeviceManageCell::initSubviews()
{
    m_iconView = new QLabel(this);
    m_iconView->setFixedSize(20, 20);
    m_titleLabel = new KKLabel(this);
    m_titleLabel->setFont(deviceManageCellFontOfSize(13));
    m_centerTextLabel = new QLabel(this);
    m_centerTextLabel->setFont(deviceManageCellFontOfSize(13));
    m_centerTextLabel->setAlignment(Qt::AlignCenter);
    // The centre text stays this red in both light and dark appearance; updateAppearance does not
    // touch it.
    m_centerTextLabel->setStyleSheet(QStringLiteral("QLabel { color: #FB403E; }"));
    m_detailLabel = new KKLabel(this);
    m_detailLabel->setFont(deviceManageCellFontOfSize(kDetailPixels));
    m_detailLabel->setTextFormat(Qt::PlainText);
    m_detailLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_accessoryIconView = new QLabel(this);
    m_accessoryIconView->setFixedSize(14, 14);
    m_goForwardImageView = new QLabel(this);
    m_goForwardImageView->setFixedSize(8, 12);
    m_goForwardImageView->setPixmap(deviceManageCellIconPixmap(QStringLiteral("base_arrow_right"), QSize(8, 12)));
    // The effect is created once here; applyOpacity only changes its opacity and turns it on or
    // off.
    setGraphicsEffect(new QGraphicsOpacityEffect(this));
}

void MVDeviceManageCell::updateAppearance()
{
    const bool light = KKIsLightAppearance();
    colour(m_titleLabel, light ? QColor(0x22, 0x22, 0x22) : QColor(0xEE, 0xEE, 0xEE));
    QColor detail = light ? QColor(0x22, 0x22, 0x22) : QColor(0xEE, 0xEE, 0xEE);
    // The detail uses the title's colour at 70% opacity.
    detail.setAlphaF(0.7);
    colour(m_detailLabel, detail);
}

QString MVDeviceManageCell::detailOnTwoLines(const QString &detail)
{
    // The pattern is compiled once. Both the match and the cut are done on the trimmed text, so
    // the positions agree. Only the first run of two or more spaces becomes a line break, e.g.
    // "Admin  101" becomes "Admin" and "101" on two lines. With no such run the detail comes back
    // exactly as given, untrimmed.
    static const QRegularExpression kGap(QStringLiteral(" {2,}"));
    const QRegularExpressionMatch gap = kGap.match(detail.trimmed());
    if (!gap.hasMatch())
        return detail;
    const QString trimmed = detail.trimmed();
    return trimmed.left(gap.capturedStart()) + QLatin1Char('\n') + trimmed.mid(gap.capturedEnd());
}

int MVDeviceManageCell::heightForModel(const MVDeviceManageCellModel &model, int width)
{
    const QFont font = deviceManageCellFontOfSize(kDetailPixels);
    // Uses the same font and room as layoutParts, so the lines counted here are the lines that
    // will be drawn.
    const int lines = detailLines(font, model.detail, detailRoom(model, width));
    if (lines <= 1)
        return kRowHeight;
    // Title and both detail lines with a clear margin above and below.
    const int title = QFontMetrics(deviceManageCellFontOfSize(13)).height();
    const int block = title + 4 + lines * QFontMetrics(font).lineSpacing();
    // The row takes the larger of two heights: the base height plus one line spacing per extra
    // line, or the title-and-detail block plus a margin above and below. For example, with a
    // 16-pixel title and 15-pixel spacing, the block is 16 + 4 + 30 = 50, so the result is max(60,
    // 70) = 70.
    return std::max(kRowHeight + (lines - 1) * QFontMetrics(font).lineSpacing(), block + 2 * kTextMargin);
}

void MVDeviceManageCell::setModel(const MVDeviceManageCellModel &model)
{
    m_model = model;
    m_iconView->setVisible(!model.icon.isEmpty());
    if (!model.icon.isEmpty())
        m_iconView->setPixmap(deviceManageCellIconPixmap(model.icon, QSize(20, 20)));
    m_detailLabel->setVisible(!model.detail.isEmpty());
    m_detailLabel->setText(model.detail);
    m_centerTextLabel->setVisible(!model.centerTextKey.isEmpty());
    m_accessoryIconView->setVisible(!model.accessoryIcon.isEmpty());
    if (!model.accessoryIcon.isEmpty())
        m_accessoryIconView->setPixmap(deviceManageCellIconPixmap(model.accessoryIcon, QSize(14, 14)));
    m_goForwardImageView->setVisible(model.hasGoForward);
    // The titles must be set before layout, because the title's width comes from its size hint;
    // updateLocalizableStrings lays out as well.
    applyOpacity();
    updateLocalizableStrings();
    layoutParts();
}

void MVDeviceManageCell::applyOpacity()
{
    if (auto *effect = qobject_cast<QGraphicsOpacityEffect *>(graphicsEffect())) {
        effect->setOpacity(contentOpacity());
        // The effect is on only for disabled rows, which contentOpacity draws at 0.5; enabled rows
        // draw without it.
        effect->setEnabled(!m_model.enabled);
    }
}

void MVDeviceManageCell::updateLocalizableStrings()
{
    m_titleLabel->setText(m_model.titleKey.isEmpty() ? QString() : ZTLocalizedString(m_model.titleKey));
    m_centerTextLabel->setText(m_model.centerTextKey.isEmpty() ? QString() : ZTLocalizedString(m_model.centerTextKey));
    layoutParts();
}

void MVDeviceManageCell::resizeEvent(QResizeEvent *event)
{
    KKSimpleTableViewCell::resizeEvent(event);
    layoutParts();
}

void MVDeviceManageCell::layoutParts()
{
    // The centre text covers the whole cell but is visible only when the model has a centre-text
    // key.
    const int centre = height() / 2;
    m_iconView->move(20, centre - 10);
    // The 8-by-12 chevron sits 20 pixels from the right edge, with its middle on the row's middle.
    m_goForwardImageView->move(width() - 20 - 8, centre - 6);
    m_centerTextLabel->setGeometry(0, 0, width(), height());

    // Texts and the accessory icon stay clear of the chevron column.
    const TextColumn column = textColumn(m_model, width());
    // The title is clipped to the column's room.
    const int titleWidth = std::min(column.room, m_titleLabel->sizeHint().width());
    const int titleHeight = m_titleLabel->sizeHint().height();
    const bool hasDetail = !m_model.detail.isEmpty();
    const QFontMetrics detailMetrics(m_detailLabel->font());
    const int room = detailRoom(m_model, width());
    const int lines = hasDetail ? detailLines(m_detailLabel->font(), m_model.detail, room) : 0;
    // Only a two-line detail gets the line break and word wrap; a one-line detail is shown
    // unchanged and unwrapped.
    const QString shown = lines > 1 ? detailOnTwoLines(m_model.detail) : m_model.detail;
    m_detailLabel->setWordWrap(lines > 1);
    // The label's text is left alone when it is already the one to show.
    if (m_detailLabel->text() != shown)
        m_detailLabel->setText(shown);
    // A two-line detail is as tall as two line spacings; one line takes the label's own hint.
    const int detailHeight = lines > 1 ? lines * detailMetrics.lineSpacing() : m_detailLabel->sizeHint().height();
    // Title and detail together sit on the row's middle.
    const int block = titleHeight + (hasDetail ? 4 + detailHeight : 0);
    // For example, in a 45-pixel row with a 16-pixel title and a 15-pixel detail, the block is 35
    // and the title's top is 5.
    const int titleTop = (height() - block) / 2;
    m_titleLabel->setGeometry(column.left, titleTop, titleWidth, titleHeight);
    const int detailTop = titleTop + titleHeight + 4;
    // A wrapped detail is as wide as its widest wrapped line; one line is one pixel wider than its
    // advance. Both are capped at the room.
    const int detailWidth =
        lines > 1 ? std::min(room, detailMetrics.boundingRect(QRect(0, 0, room, 10000), Qt::TextWordWrap, shown).width())
                  : std::min(room, detailMetrics.horizontalAdvance(m_model.detail) + 1);
    m_detailLabel->setGeometry(column.left, detailTop, std::max(0, detailWidth), detailHeight);
    // The accessory icon follows the end of the detail's last line, on it.
    const int lastLineWidth = lines > 1 ? lastLineAdvance(detailMetrics, shown, room) : detailWidth;
    // The middle of the last line is half a line spacing above the detail's bottom; moving up 7
    // pixels centres the 14-pixel icon on it.
    const int lastLineCentre = detailTop + detailHeight - detailMetrics.lineSpacing() / 2;
    // The icon goes 5 pixels past the end of the last line. That end is clamped to the detail
    // label's width, so the icon never starts beyond the label.
    m_accessoryIconView->move(column.left + std::clamp(lastLineWidth, 0, std::max(0, detailWidth)) + 5,
                              lastLineCentre - 7);
}
