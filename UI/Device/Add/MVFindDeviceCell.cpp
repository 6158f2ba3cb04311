/*
 * Draws one row of the found-servers table: a bold name, then ID and IP tags with their values,
 * and on the right either an Add button or a dimmed "added" label. setDevice stores the row's
 * model, and updateData refreshes every label from it. A kZTDeviceUpdatedNotification for that
 * same model refreshes the row again, so the Add/added state follows the model. Add only posts
 * kZTAddFindDeviceNotification; the page controller does the actual adding.
 */
#include "Device/Add/MVFindDeviceCell.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/Button/MVThemeButton.h"
#include "Device/Add/MVAddDeviceNotifications.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Device/ZTDeviceNotifications.h"

#include <QLabel>
#include <QPointer>

namespace {

QLabel *findDeviceCellLabel(QWidget *parent, int pixelSize, bool bold = false)
{
    auto *label = new QLabel(parent);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    // Plain text, so a server name is shown literally and never parsed as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel *makeTag(QWidget *parent, const QString &text)
{
    QLabel *tag = findDeviceCellLabel(parent, 12);
    tag->setText(text);
    tag->setAlignment(Qt::AlignCenter);
    tag->setStyleSheet(QStringLiteral("color: #2C6ECB; border: 1px solid #2C6ECB; border-radius: 3px; padding: 0px 2px;"));
    return tag;
}

} // namespace

MVFindDeviceCell::MVFindDeviceCell(QWidget *parent)
    : KKSimpleTableViewCell(parent)
{
}

void MVFindDeviceCell::initSubviews()
{
    m_nameLabel = findDeviceCellLabel(this, 14, true);
    m_IDTitleLabel = makeTag(this, QStringLiteral("ID"));
    m_IDLabel = findDeviceCellLabel(this, 13);
    m_IPTitleLabel = makeTag(this, QStringLiteral("IP"));
    m_IPLabel = findDeviceCellLabel(this, 13);
    m_addButton = new MVThemeButton(this);
    m_addButton->setPadding(QMarginsF(15, 5, 15, 5));
    QFont font = m_addButton->font();
    font.setPixelSize(13);
    m_addButton->setFont(font);
    connect(m_addButton, &QAbstractButton::clicked, this, [this] { addButtonClick(); });
    m_addedLabel = findDeviceCellLabel(this, 13);
}

void MVFindDeviceCell::initCallbacks()
{
    KKSimpleTableViewCell::initCallbacks();
    QPointer<MVFindDeviceCell> self(this);
    // Cells are reused across rows, so each notification is compared with the device the cell
    // shows now; updates for other devices are ignored.
    ZTObject::observeNotification(this, kZTDeviceUpdatedNotification, [self](const ZTNotification &note) {
        if (self && self->m_device && note.object.value<ZTDeviceModelPtr>() == self->m_device)
            self->updateData();
    });
}

void MVFindDeviceCell::updateLocalizableStrings()
{
    m_addButton->setText(ZTLocalizedString(QStringLiteral("action_add")));
    m_addedLabel->setText(ZTLocalizedString(QStringLiteral("action_added")));
    layoutParts();
}

void MVFindDeviceCell::updateAppearance()
{
    const QColor text = KKIsLightAppearance() ? QColor(0x22, 0x22, 0x22) : QColor(0xEE, 0xEE, 0xEE);
    for (QLabel *label : {m_nameLabel, m_IDLabel, m_IPLabel}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, text);
        label->setPalette(palette);
    }
    QPalette added = m_addedLabel->palette();
    // Same colour as the other labels at alpha 77 of 255, about 30 % opacity.
    added.setColor(QPalette::WindowText, QColor(text.red(), text.green(), text.blue(), 77));
    m_addedLabel->setPalette(added);
}

void MVFindDeviceCell::setDevice(const ZTDeviceModelPtr &device)
{
    m_device = device;
    updateData();
}

void MVFindDeviceCell::updateData()
{
    // A null device blanks all labels and hides both Add and "added".
    m_nameLabel->setText(m_device ? m_device->name() : QString());
    m_IDLabel->setText(m_device ? m_device->productID() : QString());
    m_IPLabel->setText(m_device ? m_device->getAnyLocalIPAddress() : QString());
    const bool added = m_device && m_device->isAdded();
    m_addButton->setVisible(m_device && !added);
    m_addedLabel->setVisible(added);
    // New text changes the size hints, so the parts are laid out again.
    layoutParts();
}

void MVFindDeviceCell::addButtonClick()
{
    if (m_device)
        ZTObject::postNotificationName(kZTAddFindDeviceNotification, QVariant::fromValue(m_device));
}

void MVFindDeviceCell::resizeEvent(QResizeEvent *event)
{
    KKSimpleTableViewCell::resizeEvent(event);
    layoutParts();
}

void MVFindDeviceCell::layoutParts()
{
    const int centre = height() / 2;
    const QSize button = m_addButton->sizeHint();
    // The Add button is inset 20 px from the right and the "added" label 35 px, both centred
    // vertically.
    m_addButton->setGeometry(width() - 20 - button.width(), centre - button.height() / 2, button.width(), button.height());
    const QSize added = m_addedLabel->sizeHint();
    m_addedLabel->setGeometry(width() - 35 - added.width(), centre - added.height() / 2, added.width(), added.height());
    // The left edge of the right-hand control, less a 10 px gap. At width 600 with a 60 px button
    // and a 40 px label, max(60, 55) gives 600 - 20 - 60 - 10 = 510, so the name gets 490 px.
    const int right = width() - 20 - std::max(button.width(), added.width() + 15) - 10;

    const int nameHeight = m_nameLabel->sizeHint().height();
    // The name sits above the centre line and the tags below it, each 5 px away.
    m_nameLabel->setGeometry(20, centre - 5 - nameHeight, std::max(0, right - 20), nameHeight);
    // Each tag is made 4 px wider and 2 px taller than its hint.
    const QSize tag = m_IDTitleLabel->sizeHint() + QSize(4, 2);
    const int tagTop = centre + 5;
    m_IDTitleLabel->setGeometry(20, tagTop, tag.width(), tag.height());
    const QSize id = m_IDLabel->sizeHint();
    int x = 20 + tag.width() + 10;
    m_IDLabel->setGeometry(x, tagTop + (tag.height() - id.height()) / 2, id.width(), id.height());
    x += id.width() + 40;
    const QSize ipTag = m_IPTitleLabel->sizeHint() + QSize(4, 2);
    m_IPTitleLabel->setGeometry(x, tagTop, ipTag.width(), ipTag.height());
    x += ipTag.width() + 10;
    const QSize ip = m_IPLabel->sizeHint();
    // Only the IP label is clipped at the right edge; the ID label keeps its full hint width.
    m_IPLabel->setGeometry(x, tagTop + (ipTag.height() - ip.height()) / 2, std::max(0, std::min(ip.width(), right - x)),
                           ip.height());
}
