/*
 * Draws one seal as a tile: a white frame inset 5 px with the seal's picture fitted inside. A
 * delete button in the top right is shown only while the pointer is over the tile. The picture
 * frame and button frame are computed from the tile size by two static helpers, and resizeEvent
 * keeps the button in place. A left press and a delete click post notifications through ZTObject,
 * each carrying the current seal.
 */
#include "PageEditor/Older/ZTFaxPageSealCell.h"

#include "Foundation/ZTDefaultNotificationCenter.h"

#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

ZTFaxPageSealCell::ZTFaxPageSealCell(QWidget *parent)
    : ZTView(parent)
{
}

void ZTFaxPageSealCell::initSubviews()
{
    ZTView::initSubviews();
    setResponseMode(ResponseDefault);
    // Hover is turned on so the widget receives enter and leave events for the delete button.
    setAttribute(Qt::WA_Hover);
    m_deleteButton = new QToolButton(this);
    m_deleteButton->setAutoRaise(true);
    m_deleteButton->setIcon(QIcon(QStringLiteral(":/images/remove_edge.svg")));
    m_deleteButton->setIconSize(QSize(18, 18));
    m_deleteButton->setCursor(Qt::PointingHandCursor);
    m_deleteButton->setFocusPolicy(Qt::NoFocus);
    // The button starts hidden and appears only while the pointer is over the tile.
    m_deleteButton->hide();
    connect(m_deleteButton, &QToolButton::clicked, this, [this] { deleteButtonClicked(); });
}

QRect ZTFaxPageSealCell::imageFrame(QSize size)
{
    // Insets 5 px on every side and clamps at zero for tiles smaller than 10 px. For example, an
    // 80×80 tile gives a 70×70 frame at (5, 5).
    return QRect(5, 5, std::max(0, size.width() - 10), std::max(0, size.height() - 10));
}

QRect ZTFaxPageSealCell::deleteButtonFrame(QSize size)
{
    // A 20×20 button 5 px from the top and right edges; an 80 px wide tile puts it at (55, 5).
    return QRect(size.width() - 25, 5, 20, 20);
}

void ZTFaxPageSealCell::setSeal(const ZTSealModelPtr &seal)
{
    m_seal = seal;
    // Schedules a repaint so the new seal's picture is shown.
    update();
}

void ZTFaxPageSealCell::resizeEvent(QResizeEvent *event)
{
    ZTView::resizeEvent(event);
    m_deleteButton->setGeometry(deleteButtonFrame(size()));
}

void ZTFaxPageSealCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect frame = imageFrame(size());
    painter.fillRect(frame, Qt::white);
    if (m_seal && !m_seal->image().isNull()) {
        const QImage image = m_seal->image().image();
        // The picture is fitted, keeping its aspect, into the frame less 8 px, so it keeps a 4 px
        // margin. A 70×70 frame allows 62×62, and a 200×100 picture becomes 62×31, centred.
        const QSize fitted = image.size().scaled(frame.size() - QSize(8, 8), Qt::KeepAspectRatio);
        QRect target(QPoint(0, 0), fitted);
        target.moveCenter(frame.center());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, image);
    }
    painter.setPen(QPen(QColor(0xEC, 0xED, 0xF0), 1));
    // The half-pixel inset puts the 1 px border on whole pixels inside the frame.
    painter.drawRect(QRectF(frame).adjusted(0.5, 0.5, -0.5, -0.5));
}

void ZTFaxPageSealCell::enterEvent(QEnterEvent *event)
{
    ZTView::enterEvent(event);
    m_deleteButton->show();
    // Raising keeps the button above any sibling drawn later.
    m_deleteButton->raise();
}

void ZTFaxPageSealCell::leaveEvent(QEvent *event)
{
    ZTView::leaveEvent(event);
    m_deleteButton->hide();
}

void ZTFaxPageSealCell::mousePressEvent(QMouseEvent *event)
{
    ZTView::mousePressEvent(event);
    // Only the left button selects. The notification is posted even when no seal is set.
    if (event->button() == Qt::LeftButton)
        ZTObject::postNotificationName(kZTFaxPageSealSelectedNotification, QVariant::fromValue(m_seal));
}

void ZTFaxPageSealCell::deleteButtonClicked()
{
    ZTObject::postNotificationName(kZTFaxPageSealDeleteNotification, QVariant::fromValue(m_seal));
}
