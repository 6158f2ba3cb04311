#include "Device/MVDeviceManageCell.h"

#include "Convenience/KKLabel.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/ZTColorFunctions.h"
#include "Expand/Language/ZTLocalizedString.h"

#include <QGraphicsOpacityEffect>
#include <QIcon>
#include <QLabel>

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

void colour(QLabel *label, const QColor &color)
{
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
    m_centerTextLabel->setStyleSheet(QStringLiteral("QLabel { color: #FB403E; }"));
    m_detailLabel = new KKLabel(this);
    m_detailLabel->setFont(deviceManageCellFontOfSize(12));
    m_detailLabel->setTextFormat(Qt::PlainText);
    m_accessoryIconView = new QLabel(this);
    m_accessoryIconView->setFixedSize(14, 14);
    m_goForwardImageView = new QLabel(this);
    m_goForwardImageView->setFixedSize(8, 12);
    m_goForwardImageView->setPixmap(deviceManageCellIconPixmap(QStringLiteral("base_arrow_right"), QSize(8, 12)));
    setGraphicsEffect(new QGraphicsOpacityEffect(this));
}

void MVDeviceManageCell::updateAppearance()
{
    const bool light = KKIsLightAppearance();
    colour(m_titleLabel, light ? QColor(0x22, 0x22, 0x22) : QColor(0xEE, 0xEE, 0xEE));
    QColor detail = light ? QColor(0x22, 0x22, 0x22) : QColor(0xEE, 0xEE, 0xEE);
    detail.setAlphaF(0.7);
    colour(m_detailLabel, detail);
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
    applyOpacity();
    updateLocalizableStrings();
    layoutParts();
}

void MVDeviceManageCell::applyOpacity()
{
    if (auto *effect = qobject_cast<QGraphicsOpacityEffect *>(graphicsEffect())) {
        effect->setOpacity(contentOpacity());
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
    const int centre = height() / 2;
    m_iconView->move(20, centre - 10);
    m_goForwardImageView->move(width() - 20 - 8, centre - 6);
    m_centerTextLabel->setGeometry(0, 0, width(), height());

    const int titleLeft = m_model.icon.isEmpty() ? 20 : 20 + 20 + 10;
    // Texts and the accessory icon stay clear of the chevron column.
    const int textRight = m_goForwardImageView->x() - 8;
    const int accessory = m_model.accessoryIcon.isEmpty() ? 0 : m_accessoryIconView->width() + 5;
    const int room = std::max(0, std::min(237, textRight - titleLeft));
    const int titleWidth = std::min(room, m_titleLabel->sizeHint().width());
    const int titleHeight = m_titleLabel->sizeHint().height();
    const bool hasDetail = !m_model.detail.isEmpty();
    const int titleTop = hasDetail ? centre - 2 - titleHeight : centre - titleHeight / 2;
    m_titleLabel->setGeometry(titleLeft, titleTop, titleWidth, titleHeight);
    const QSize detail = m_detailLabel->sizeHint();
    const int detailWidth = std::max(0, std::min(room - accessory, detail.width()));
    m_detailLabel->setGeometry(titleLeft, centre + 2, detailWidth, detail.height());
    m_accessoryIconView->move(titleLeft + detailWidth + 5, centre + 2 + detail.height() / 2 - 7);
}
