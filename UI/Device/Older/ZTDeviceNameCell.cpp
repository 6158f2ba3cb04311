/*
 * Renames a server in place from its menu row. A text field sits where the hidden detail label
 * would be, and a button on the field's right side either starts an edit or sends the typed name.
 * m_isEditing decides the button image and whether setName may overwrite the field. enterRename
 * sets m_isRenaming for the length of the server call and shows a dimmed overlay with a spinner.
 * The field's delegate callbacks send Return down the same path and put the stored name back when
 * an edit is abandoned.
 */
#include "Device/Older/ZTDeviceNameCell.h"

#include "Base/Alert/ZTAskAlert.h"
#include "Base/Cell/ZTTVContentView.h"
#include "Base/MVProgressIndicator.h"
#include "Base/TextField/ZTTextField.h"
#include "Base/ZTButton.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTLabel.h"
#include "Base/ZTView.h"
#include "Device/Older/ZTOlderDeviceImages.h"

#include <QLineEdit>
#include <QPointer>
#include <QResizeEvent>

namespace {

// The button's square, the rectangle it takes in the field's right view, and the field's minimum
// height in layout.
constexpr int kButtonSide = 22;
// The spinner is centred by (width − 32) / 2, so a 200 × 45 cell places it at x 84, y 6.
constexpr int kSpinnerSide = 32;

} // namespace

ZTDeviceNameCell::ZTDeviceNameCell(QWidget *parent)
    : ZTTableViewCell(parent)
{
    setObjectName(QStringLiteral("ZTDeviceNameCell"));
}

void ZTDeviceNameCell::initSubviews()
{
    ZTTableViewCell::initSubviews();
    setStyle(2);
    setIdentifier(QStringLiteral("ZTDeviceNameCell"));
    textLabel();
    // The detail label only reserves the name's place; the field draws it.
    detailTextLabel()->hide();

    // The field joins the content view after the base set-up, so it is laid over the detail
    // label's place.
    m_nameField = KKMake<ZTTextField>(contentView());
    m_nameField->setObjectName(QStringLiteral("deviceNameField"));
    // The cell answers Return and end-of-editing itself, through textFieldShouldReturn and
    // textFieldDidEndEditing.
    m_nameField->setFieldDelegate(this);
    m_nameField->setPlaceholder(ZTDeviceModel::kDefaultServerName);
    m_nameField->setFieldBorderWidth(0);
    m_nameField->setLeftEdgeInsets(0);
    // The field stays read-only until editButtonClicked turns editing on, and ClickFocus keeps Tab
    // from moving into it.
    m_nameField->setEditable(false);
    m_nameField->textField()->setFocusPolicy(Qt::ClickFocus);
    m_nameField->setBackgroundColor(Qt::transparent, QColor());

    m_button = new ZTButton;
    m_button->setObjectName(QStringLiteral("editNameButton"));
    m_button->setImagePosition(ZTButton::ImageOnly);
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setCursor(Qt::PointingHandCursor);
    m_button->resize(kButtonSide, kButtonSide);
    // Every click goes through editButtonClicked: the first starts an edit and the next one sends
    // it.
    m_button->addTarget(this, [this](ZTButton *) { editButtonClicked(); });
    m_nameField->setRightView(m_button);
    m_nameField->setRightViewFrame(QRectF(0, 0, kButtonSide, kButtonSide));

    // The overlay is a child of the cell, not the content view, so it covers the whole row; an
    // alpha of 51 of 255 makes it one-fifth opaque black.
    m_bgView = KKMake<ZTView>(this);
    m_bgView->setBackgroundColor(QColor(0, 0, 0, 51));
    m_bgView->hide();
    m_waitingView = new MVProgressIndicator(MVProgressIndicator::Regular, m_bgView);
    m_waitingView->hide();
    setUpButtonImage();
}

void ZTDeviceNameCell::setName(const QString &name)
{
    // While the user types, a model update must not wipe the typed text.
    if (!m_isEditing)
        m_nameField->setText(name);
    // An empty name still gives the hidden label one space of text, so the label whose geometry
    // places the field has something to measure.
    detailTextLabel()->setText(name.isEmpty() ? QStringLiteral(" ") : name);
    layoutCell();
}

void ZTDeviceNameCell::setUpAppearanceLightMode()
{
    ZTTableViewCell::setUpAppearanceLightMode();
    // m_dark is set before the image is rebuilt, because setUpButtonImage reads it.
    m_dark = false;
    setUpButtonImage();
}

void ZTDeviceNameCell::setUpAppearanceDarkMode()
{
    ZTTableViewCell::setUpAppearanceDarkMode();
    m_dark = true;
    setUpButtonImage();
}

void ZTDeviceNameCell::setUpButtonImage()
{
    // Both guards let appearance calls arrive before initSubviews has built the button and the
    // field.
    if (!m_button)
        return;
    // The tick shows while editing and the pen otherwise; the pen is tinted white in dark mode and
    // given an invalid QColor in light mode.
    const QPixmap image = m_isEditing
                              ? ZTOlderDeviceImages::pixmap(QStringLiteral("device_name_confirm"), kButtonSide)
                              : ZTOlderDeviceImages::tinted(QStringLiteral("device_edit_gray"),
                                                            m_dark ? QColor(Qt::white) : QColor(), kButtonSide);
    m_button->setImage(QIcon(image), ZTButtonStateNormal);
    if (m_nameField)
        m_nameField->setTextColor(m_dark ? QColor(0xBB, 0xBB, 0xBB) : QColor(0x80, 0x80, 0x80));
}

void ZTDeviceNameCell::layoutContentSubViewsFrame()
{
    ZTTableViewCell::layoutContentSubViewsFrame();
    if (!m_nameField)
        return;
    // The field takes the hidden label's font and position, shifted 2 px left, and its width ends
    // 8 px short of the content view's right edge.
    const QRect detail = detailTextLabel()->geometry();
    m_nameField->setTextFont(detailTextLabel()->font());
    // The height is at least the button's 22 px: a 17 px label gives max(21, 22) = 22.
    const int height = std::max(detail.height() + 4, kButtonSide);
    // The line edit keeps a small margin of its own before the text.
    m_nameField->setGeometry(detail.x() - 2, detail.center().y() - height / 2 + 1,
                             std::max(0, contentView()->width() - detail.x() - 8), height);
}

void ZTDeviceNameCell::resizeEvent(QResizeEvent *event)
{
    ZTTableViewCell::resizeEvent(event);
    // The overlay is laid out again only while it shows; startWaiting sizes it when it appears.
    if (m_bgView && !m_bgView->isHidden()) {
        m_bgView->setGeometry(rect());
        m_waitingView->setGeometry((width() - kSpinnerSide) / 2, (height() - kSpinnerSide) / 2, kSpinnerSide,
                                   kSpinnerSide);
    }
}

void ZTDeviceNameCell::editButtonClicked()
{
    // Clicks during a server rename are ignored, so only one name is ever in flight.
    if (m_isRenaming)
        return;
    // On the first click the field becomes editable and the whole name is selected, so typing
    // replaces it.
    if (!m_isEditing) {
        setIsEditing(true);
        m_nameField->textField()->setFocus(Qt::OtherFocusReason);
        m_nameField->textField()->selectAll();
        return;
    }
    // Order matters here. When the name changed, enterRename sets m_isRenaming first, so the
    // end-of-editing callback that setIsEditing(false) may trigger does not put the old name back
    // over the one being sent.
    enterRename();
    setIsEditing(false);
}

void ZTDeviceNameCell::setIsEditing(bool editing)
{
    m_isEditing = editing;
    m_nameField->setEditable(editing);
    // Leaving edit mode clears the selection and moves the cursor to the start; focus is released
    // only if the field still holds it.
    if (!editing) {
        m_nameField->textField()->deselect();
        m_nameField->textField()->setCursorPosition(0);
        if (m_nameField->textField()->hasFocus())
            m_nameField->endEditing();
    }
    setUpButtonImage();
}

bool ZTDeviceNameCell::textFieldShouldReturn(KKTextField *)
{
    // Return outside editing is accepted and does nothing.
    if (!m_isEditing)
        return true;
    enterRename();
    setIsEditing(false);
    return true;
}

void ZTDeviceNameCell::textFieldDidEndEditing(KKTextField *)
{
    // After Return or the tick this is already false; it is true only when focus left the field
    // some other way.
    if (m_isEditing)
        setIsEditing(false);
    // An edit abandoned by leaving the field is discarded.
    if (!m_isRenaming && m_device)
        m_nameField->setText(m_device->name());
}

void ZTDeviceNameCell::enterRename()
{
    // There is nothing to send without a server, or while another rename is running.
    if (!m_device || m_isRenaming)
        return;
    const QString name = m_nameField->text();
    // An unchanged name returns before any overlay or server call.
    if (name == m_device->name())
        return;
    m_isRenaming = true;
    startWaiting();
    // The old name is captured now so the callback can restore it if the server refuses.
    const QString oldName = m_device->name();
    // The reply may arrive after the cell is gone; the QPointer is then null and the reply is
    // dropped.
    QPointer<ZTDeviceNameCell> self(this);
    m_device->rename(name, [self, oldName](bool success, const QString &message) {
        if (!self)
            return;
        self->stopWaiting();
        if (!success) {
            self->m_nameField->setText(oldName);
            ZTAskAlert::presentToWindowWithTitle(self->window(), message);
        }
        // The flag is cleared last in both outcomes, so no new rename starts before the reply is
        // handled.
        self->m_isRenaming = false;
    });
}

void ZTDeviceNameCell::startWaiting()
{
    m_bgView->setGeometry(rect());
    m_bgView->show();
    // Raising the overlay puts it above the field and button, which covers them while the rename
    // runs.
    m_bgView->raise();
    m_waitingView->setGeometry((width() - kSpinnerSide) / 2, (height() - kSpinnerSide) / 2, kSpinnerSide,
                               kSpinnerSide);
    m_waitingView->show();
}

void ZTDeviceNameCell::stopWaiting()
{
    m_waitingView->hide();
    m_bgView->hide();
}
