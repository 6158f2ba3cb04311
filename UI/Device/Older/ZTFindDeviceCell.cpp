/*
 * Shows one server found on the local network as a table row: a selectable name on top, then
 * outlined "ID" and "IP" captions beside the product ID and a local address, with an Add button on
 * the right. setDevice or a matching kZTDeviceUpdatedNotification runs reloadData, which fills the
 * labels and calls setupAddButtonStatus. That sets the button's title, colours and enabled state,
 * then relayouts, because layoutContentSubViewsFrame sizes the button to that title and passes its
 * width to layoutFrames. Clicking Add posts kZTAddFindDeviceNotification with the device.
 */
#include "Device/Older/ZTFindDeviceCell.h"

#include "Base/Cell/ZTTVContentView.h"
#include "Base/ZTButton.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTLabel.h"
#include "Base/ZTPlainToolTip.h"
#include "Device/Add/MVAddDeviceNotifications.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Device/ZTDeviceNotifications.h"

#include <QFontMetrics>
#include <QLabel>

namespace {

QFont findDeviceCellFontOfSize(int pixels)
{
    QFont font;
    font.setPixelSize(pixels);
    return font;
}

// A small outlined tag ("ID", "IP").
QLabel *findDeviceCellCaptionLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(findDeviceCellFontOfSize(12));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("QLabel { color: #2C6ECB; border: 1px solid #2C6ECB; border-radius: 3px; }"));
    return label;
}

ZTLabel *selectableLabel(int pixels, QWidget *parent)
{
    auto *label = new ZTLabel(parent);
    label->setFont(findDeviceCellFontOfSize(pixels));
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

ZTFindDeviceCell::ZTFindDeviceCell(QWidget *parent)
    : ZTTableViewCell(parent)
{
    setObjectName(QStringLiteral("ZTFindDeviceCell"));
}

// The button is pinned 20 from the right and centred vertically, and both text columns stop at its
// left edge. For a 400x70 content view and a 60-wide button: the button is at x 320 and y
// (70-25)/2 = 22, the name is 300 wide and the IP is 320-182 = 138 wide. Widths are clamped at 0
// when the button reaches past x 182.
QList<QRect> ZTFindDeviceCell::layoutFrames(QSize size, int buttonWidth)
{
    const int w = size.width();
    const int h = size.height();
    const QRect button(w - buttonWidth - 20, (h - 25) / 2, buttonWidth, 25);
    const int b = button.x();
    return {button,
            QRect(20, 14, std::max(0, b - 20), 20),
            QRect(20, 39, 25, 18),
            QRect(52, 39, 90, 18),
            QRect(150, 39, 25, 18),
            QRect(182, 39, std::max(0, b - 182), 18)};
}

void ZTFindDeviceCell::initSubviews()
{
    ZTTableViewCell::initSubviews();
    setIdentifier(kIdentifier);
    // The default cell subviews are removed before this cell's own widgets are added to the
    // content view.
    removeDefaultSubviews();
    QWidget *content = contentView();
    m_nameLabel = selectableLabel(15, content);
    m_IDTitleLabel = findDeviceCellCaptionLabel(QStringLiteral("ID"), content);
    m_IDLabel = selectableLabel(14, content);
    m_IPTitleLabel = findDeviceCellCaptionLabel(QStringLiteral("IP"), content);
    m_IPLabel = selectableLabel(14, content);
    m_addButton = new ZTButton(content);
    m_addButton->setObjectName(QStringLiteral("addButton"));
    m_addButton->setFont(findDeviceCellFontOfSize(15));
    m_addButton->setCornerRadius(5);
    m_addButton->setMasksToBounds(true);
    m_addButton->setCursor(Qt::PointingHandCursor);
    m_addButton->addTarget(this, [this](ZTButton *) { addButtonClicked(); });
    setIsAutoAppearanceMode(true);
}

void ZTFindDeviceCell::initCallbacks()
{
    ZTTableViewCell::initCallbacks();
    // Reloads only for the device this cell shows. The m_device check stops a note whose object
    // holds no device from matching an empty cell.
    ZTObject::observeNotification(this, kZTDeviceUpdatedNotification, [this](const ZTNotification &note) {
        if (m_device && note.object.value<ZTDeviceModelPtr>() == m_device)
            reloadData();
    });
}

void ZTFindDeviceCell::setUpLocalizableStrings()
{
    // The button title is the only translated text; this also relayouts, since the new title
    // changes the button's width.
    setupAddButtonStatus();
}

void ZTFindDeviceCell::setUpAppearanceLightMode()
{
    ZTTableViewCell::setUpAppearanceLightMode();
    applyColours(false);
}

void ZTFindDeviceCell::setUpAppearanceDarkMode()
{
    ZTTableViewCell::setUpAppearanceDarkMode();
    applyColours(true);
}

void ZTFindDeviceCell::applyColours(bool dark)
{
    // Nothing to colour until initSubviews has created the labels.
    if (!m_nameLabel)
        return;
    setBackgroundColor(dark ? ZTColorWithHex(0x353535) : QColor(Qt::white));
    setSeparatorColor(dark ? ZTColorWithHex(0x444444) : ZTColorWithHex(0xECEDF0));
    m_nameLabel->setTextColor(dark ? QColor(Qt::white) : ZTColorWithHex(0x333333));
    for (ZTLabel *label : {m_IDLabel, m_IPLabel})
        label->setTextColor(dark ? QColor(0xBB, 0xBB, 0xBB) : ZTColorWithHex(0x666666));
}

void ZTFindDeviceCell::setDevice(const ZTDeviceModelPtr &device)
{
    m_device = device;
    reloadData();
}

void ZTFindDeviceCell::reloadData()
{
    m_nameLabel->setText(m_device ? m_device->name() : QString());
    m_IDLabel->setText(m_device ? m_device->productID() : QString());
    m_IPLabel->setText(m_device ? m_device->getAnyLocalIPAddress() : QString());
    // The address came with a discovery reply: plain text only.
    m_IPLabel->setToolTip(ZTPlainToolTip::text(m_IPLabel->text().size() >= 16 ? m_IPLabel->text() : QString()));
    setupAddButtonStatus();
}

void ZTFindDeviceCell::setupAddButtonStatus()
{
    if (!m_addButton)
        return;
    // Without a device the button takes the Add branch but stays disabled.
    const bool added = m_device && m_device->isAdded();
    if (added) {
        m_addButton->setTitle(ZTLocalizedString(QStringLiteral("action_added")));
        m_addButton->setTitleColor(ZTColorWithHex(0x6B6E76), ZTButtonStateNormal);
        // Shown disabled: the palette's disabled grey reads at 4.5:1 on the
        // cell in both appearances (#6B6E76 read 2.4:1 on the dark cell).
        m_addButton->setPaletteDisabledTitleColor();
        m_addButton->setBackgroundColor(Qt::transparent, ZTButtonStateNormal);
        m_addButton->setBackgroundColor(Qt::transparent, ZTButtonStateDisabled);
        m_addButton->setEnabled(false);
    } else {
        m_addButton->setTitle(ZTLocalizedString(QStringLiteral("action_add")));
        m_addButton->setTitleColor(Qt::white, ZTButtonStateNormal);
        m_addButton->setBackgroundColor(ZTColorWithHex(ZTColor::kOlderTint), ZTButtonStateNormal);
        m_addButton->setBackgroundColor(ZTColorWithHex(0x5AA2EE), ZTButtonStateHover);
        m_addButton->setBackgroundColor(ZTColorWithHex(0x4A90DD), ZTButtonStatePressed);
        m_addButton->setEnabled(m_device != nullptr);
    }
    // Relayout is needed here because the button width depends on the title chosen above.
    layoutCell();
}

void ZTFindDeviceCell::layoutContentSubViewsFrame()
{
    if (!m_addButton)
        return;
    // Chooses the same title as setupAddButtonStatus, so the measured width matches the text
    // shown.
    const QString title = m_device && m_device->isAdded() ? ZTLocalizedString(QStringLiteral("action_added"))
                                                          : ZTLocalizedString(QStringLiteral("action_add"));
    // Fitted to its title, then 10 wider (and some room for the rounded ends).
    const int buttonWidth = QFontMetrics(m_addButton->font()).horizontalAdvance(title) + 10 + 16;
    const QList<QRect> frames = layoutFrames(contentView()->size(), buttonWidth);
    const QList<QWidget *> views{m_addButton, m_nameLabel, m_IDTitleLabel, m_IDLabel, m_IPTitleLabel, m_IPLabel};
    // The views are listed in the order layoutFrames returns its frames, so index i pairs each
    // widget with its rectangle.
    for (int i = 0; i < views.size(); ++i)
        views.at(i)->setGeometry(frames.at(i));
}

void ZTFindDeviceCell::addButtonClicked()
{
    // Does nothing for an empty cell; otherwise the device goes out as the notification's object.
    if (m_device)
        ZTObject::postNotificationName(kZTAddFindDeviceNotification, QVariant::fromValue(m_device));
}
