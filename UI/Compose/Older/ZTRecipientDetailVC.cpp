/*
 * The popover in which a recipient's name is edited. popupAtView builds a popover on the anchor's
 * window, installs this controller as its content, loads the recipient's name into the text field
 * and focuses it. The popover's close check reaches popoverShouldClose through a QPointer guard.
 * That method copies the field text into the recipient and always lets the popover close; if the
 * controller is already gone, the popover closes without writing anything. Typed text is trimmed
 * to the row cell's limit, and the colours and layout are redone for light or dark mode and on
 * each resize.
 */
#include "Compose/Older/ZTRecipientDetailVC.h"

#include "Base/Selector/ZTPopover.h"
#include "Base/TextField/ZTTextField.h"
#include "Base/ZTLabel.h"
#include "Compose/Older/ZTRecipientCell.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Model/Recipient/ZTRecipientModel.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

ZTRecipientDetailVC::ZTRecipientDetailVC(QWidget *parent) : ZTViewController(parent)
{
    setObjectName(QStringLiteral("ZTRecipientDetailVC"));
}

ZTRecipientDetailVC *ZTRecipientDetailVC::popupAtView(QWidget *anchor, const ZTRecipientModelPtr &recipient)
{
    // With no anchor the popover gets no parent window and is shown against an empty rect.
    auto *popover = new ZTPopover(anchor ? anchor->window() : nullptr);
    auto *controller = KKMake<ZTRecipientDetailVC>();
    controller->m_popover = popover;
    // The close lambda can outlive the controller; the guard turns a deleted controller into a
    // plain "close" instead of a call on freed memory.
    QPointer<ZTRecipientDetailVC> guard(controller);
    popover->setDelegate(ZTPopoverDelegate{[guard](ZTPopover *) { return guard ? guard->popoverShouldClose() : true; },
                                           {}});
    popover->setContentSize(QSize(kWidth, kHeight));
    popover->setContentViewController(controller);
    popover->showRelativeToRect(anchor ? anchor->rect() : QRect(), anchor, ZTPopover::BottomEdge);
    // Both this call and the focus call below use m_recipientTextField, so the controller's views
    // must already exist here.
    controller->setRecipient(recipient);
    // The name can be typed at once.
    controller->m_recipientTextField->textField()->setFocus();
    return controller;
}

void ZTRecipientDetailVC::setUpUI()
{
    m_box = new QWidget(this);
    m_box->setObjectName(QStringLiteral("box"));
    m_box->setAttribute(Qt::WA_StyledBackground, true);
    m_recipientTextField = KKMake<ZTTextField>(m_box);
    m_recipientTextField->setObjectName(QStringLiteral("recipientTextField"));
    m_recipientTextField->setMaxTextLength(ZTRecipientCell::kMaxTextLength);
    m_recipientTextField->setFieldDelegate(this);
    m_leftLabel = new ZTLabel(m_box);
    QFont font = m_leftLabel->font();
    font.setPixelSize(14);
    m_leftLabel->setFont(font);
    m_recipientTextField->setTextFont(font);
}

void ZTRecipientDetailVC::setUpLocalizableStrings()
{
    m_leftLabel->setText(ZTLocalizedStringWithColon(QStringLiteral("text_recipient")));
    // The label is as wide as its text plus 4: a text that advances 60 px gives a 64 px label, 28
    // px tall to match the field height set in resizeEvent.
    const int width = QFontMetrics(m_leftLabel->font()).horizontalAdvance(m_leftLabel->text()) + 4;
    m_leftLabel->setGeometry(0, 0, width, 28);
    m_recipientTextField->setLeftView(m_leftLabel);
    m_recipientTextField->setLeftViewFrame(QRectF(0, 0, width, 28));
}

void ZTRecipientDetailVC::setUpAppearance(bool dark)
{
    const QColor box = dark ? QColor(0x50, 0x52, 0x53, 51) : QColor(Qt::white);
    m_box->setStyleSheet(QStringLiteral("#box { background: %1; border-radius: 6px; }").arg(box.name(QColor::HexArgb)));
    const QColor text = dark ? QColor::fromRgbF(0.9, 0.9, 0.9) : QColor::fromRgbF(0.1, 0.1, 0.1);
    m_recipientTextField->setBackgroundColor(Qt::transparent, text);
    m_recipientTextField->setNormalBorderColor(Qt::transparent);
    m_recipientTextField->setFocusRingBorderColor(Qt::transparent);
    QPalette palette = m_leftLabel->palette();
    palette.setColor(QPalette::WindowText, text);
    m_leftLabel->setPalette(palette);
}

void ZTRecipientDetailVC::resizeEvent(QResizeEvent *event)
{
    ZTViewController::resizeEvent(event);
    // The box is inset 10 px on every side, so at the 300×56 content size it is 280×36; the field
    // is then 264 px wide at y = (36 − 28) / 2 = 4.
    m_box->setGeometry(rect().adjusted(10, 10, -10, -10));
    m_recipientTextField->setGeometry(8, (m_box->height() - 28) / 2, m_box->width() - 16, 28);
}

void ZTRecipientDetailVC::setRecipient(const ZTRecipientModelPtr &recipient)
{
    m_recipient = recipient;
    m_recipientTextField->setText(recipient ? recipient->name() : QString());
}

void ZTRecipientDetailVC::textFieldDidChange(ZTTextField *field)
{
    // A second limit beside setMaxTextLength: any text longer than kMaxTextLength is cut to its
    // first kMaxTextLength characters.
    if (field->text().size() > ZTRecipientCell::kMaxTextLength)
        field->setText(field->text().left(ZTRecipientCell::kMaxTextLength));
}

bool ZTRecipientDetailVC::popoverShouldClose()
{
    // With no recipient nothing is written, but closing is still allowed.
    if (m_recipient)
        m_recipient->setName(m_recipientTextField->text());
    return true;
}
