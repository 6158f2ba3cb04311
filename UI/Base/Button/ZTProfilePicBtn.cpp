/*
 * Paints a round avatar in one of three looks chosen from the stored state: a picture, else
 * initials on a colour, else a default picture that follows the appearance. setTitle and setImage
 * each clear the other look's state and repaint. An edit caption label appears on entering and
 * hides on leaving, and paintEvent darkens the circle while it shows or while the button is down.
 */
#include "Base/Button/ZTProfilePicBtn.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/ZTLabel.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Expand/Language/ZTHelper.h"
#include "Foundation/ZTDefaultNotificationCenter.h"

#include <QEvent>
#include <QIcon>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

ZTProfilePicBtn::ZTProfilePicBtn(QWidget *parent)
    : QAbstractButton(parent)
{
    setAttribute(Qt::WA_Hover);
    // The label covers the whole button and ignores the mouse, so presses reach the button.
    m_editLabel = new ZTLabel(this);
    m_editLabel->setAlignment(Qt::AlignCenter);
    m_editLabel->setWordWrap(true);
    m_editLabel->setTextColor(Qt::white);
    // The dark veil is drawn inside the circle by the button itself.
    m_editLabel->setBackgroundColor(Qt::transparent);
    m_editLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_editLabel->hide();
    ZTObject::observeNotification(this, kZTLanguageChangeNotification,
                                  [this](const ZTNotification &) { updateLocalizableStrings(); });
    updateLocalizableStrings();
    setUpEmptyProfilePicture();
}

void ZTProfilePicBtn::updateLocalizableStrings()
{
    m_editLabel->setText(ZTLocalizedString(QStringLiteral("action_edit")));
    updateEditLabel();
}

void ZTProfilePicBtn::updateEditLabel()
{
    // The caption is 13 px bold whatever the button's font is; it is fitted to the button again on
    // each resize and each entry.
    QFont f = font();
    f.setPixelSize(13);
    f.setBold(true);
    m_editLabel->setFont(f);
    m_editLabel->setGeometry(rect());
}

void ZTProfilePicBtn::setTitle(const QString &text, const QColor &background)
{
    // Initials need both a text and a valid colour; otherwise both are cleared, which leads to the
    // default picture. Any picture is dropped in either case.
    if (!text.isEmpty() && background.isValid()) {
        m_image = QPixmap();
        m_title = text;
        m_background = background;
        setAccessibleName(text);
    } else {
        m_title.clear();
        m_background = QColor();
        m_image = QPixmap();
    }
    update();
}

void ZTProfilePicBtn::setImage(const QPixmap &image)
{
    m_image = image;
    m_background = QColor();
    if (!image.isNull())
        m_title.clear();
    update();
}

void ZTProfilePicBtn::setUpEmptyProfilePicture()
{
    setTitle(QString(), QColor());
}

void ZTProfilePicBtn::setAllowsEdit(bool allows)
{
    m_allowsEdit = allows;
    // Turning editing off hides a caption that is already showing; entering no longer shows it.
    if (!allows)
        m_editLabel->hide();
}

void ZTProfilePicBtn::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    updateEditLabel();
}

void ZTProfilePicBtn::enterEvent(QEnterEvent *event)
{
    QAbstractButton::enterEvent(event);
    if (m_allowsEdit) {
        updateEditLabel();
        m_editLabel->show();
        update();
    }
}

void ZTProfilePicBtn::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    m_editLabel->hide();
    update();
}

void ZTProfilePicBtn::mousePressEvent(QMouseEvent *event)
{
    // Nobody listens: no highlight, no click.
    if (!isSignalConnected(QMetaMethod::fromSignal(&QAbstractButton::clicked))) {
        event->ignore();
        return;
    }
    QAbstractButton::mousePressEvent(event);
}

void ZTProfilePicBtn::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The circle is inscribed in the largest centred square: a 60 x 40 button gets a 40 px circle
    // starting at x 10.
    const int side = std::min(width(), height());
    const QRectF circle((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    QPainterPath clip;
    clip.addEllipse(circle);
    painter.setClipPath(clip);
    if (!m_image.isNull()) {
        // The picture is scaled to cover the circle and centred, and the clip trims the overflow:
        // 200 x 100 in a 40 px circle becomes 80 x 40, with 20 px cut on each side.
        const QSize scaled = m_image.size().scaled(circle.size().toSize(), Qt::KeepAspectRatioByExpanding);
        const QRectF target(circle.center().x() - scaled.width() / 2.0, circle.center().y() - scaled.height() / 2.0,
                            scaled.width(), scaled.height());
        painter.drawPixmap(target.toRect(), m_image);
    } else if (!m_title.isEmpty()) {
        painter.fillRect(circle, m_background);
        QFont f = font();
        // A 40 px side gives 14 px initials; tiny buttons still get at least 1 px.
        f.setPixelSize(std::max(1, int(std::round(titleFontSize(size())))));
        painter.setFont(f);
        painter.setPen(Qt::white);
        // Under the hover's "Edit" the initials step aside, so the two never overlap.
        if (!m_editLabel->isVisible())
            painter.drawText(circle, Qt::AlignCenter, m_title);
    } else {
        // The light disc would glare on a dark page.
        QIcon(KKIsLightAppearance() ? QStringLiteral(":/images/ProfilePhoto.svg")
                                    : QStringLiteral(":/images/ProfilePhoto_dark.svg"))
            .paint(&painter, circle.toRect());
    }
    // The veil and the press shade are drawn over every look, inside the clip.
    if (m_editLabel->isVisible())
        painter.fillRect(circle, QColor(0, 0, 0, 128));
    if (isDown())
        painter.fillRect(circle, QColor(0, 0, 0, 50));
}
