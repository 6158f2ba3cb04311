/*
 * A clickable menu tile that places a 25-pixel icon above a wrapped title, with a red count badge
 * in the top corner. Each style setter stores its value and then re-applies it through
 * setUpStyle(), using the selected or normal set of images and colours. Text and badge changes
 * re-run setupFrame(). A click or a KKPressable activation calls the stored action with this
 * button.
 */
#include "Kernel/ZTKernelMenuButton.h"

#include "Accessibility/KKPressable.h"
#include "Base/ZTLabel.h"
#include "Expand/Language/ZTLocalizedString.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

ZTKernelMenuButton::ZTKernelMenuButton(QWidget *parent)
    : ZTView(parent)
{
    setCursor(Qt::PointingHandCursor);
}

QString ZTKernelMenuButton::badgeText(qint64 number)
{
    // Zero or less gives empty text, and anything above 99 is capped. For example, 5 gives "5" and
    // 150 gives "99+".
    if (number < 1)
        return {};
    return number > 99 ? QStringLiteral("99+") : QString::number(number);
}

void ZTKernelMenuButton::initSubviews()
{
    ZTView::initSubviews();
    // KKPressable provides activation other than a mouse press, and it runs the same action.
    KKPressable::install(this, [this] { sendAction(); });
    m_imageView = new QLabel(this);
    m_imageView->setAlignment(Qt::AlignCenter);
    m_titleLabel = new ZTLabel(this);
    m_titleLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_titleLabel->setWordWrap(true);
    QFont title = m_titleLabel->font();
    title.setPixelSize(12);
    m_titleLabel->setFont(title);
    m_titleLabel->setTextColor(Qt::black);
    m_badgeNumberLabel = new ZTLabel(this);
    m_badgeNumberLabel->setAlignment(Qt::AlignCenter);
    QFont badge = m_badgeNumberLabel->font();
    badge.setPixelSize(11);
    m_badgeNumberLabel->setFont(badge);
    m_badgeNumberLabel->setTextColor(Qt::white);
    m_badgeNumberLabel->setStyleSheet(QStringLiteral("border-radius: 7px; background: #FB403E; padding: 0 4px;"));
    m_badgeNumberLabel->hide();
    for (QWidget *part : {static_cast<QWidget *>(m_imageView), static_cast<QWidget *>(m_titleLabel),
                          static_cast<QWidget *>(m_badgeNumberLabel)})
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    setupFrame();
}

void ZTKernelMenuButton::setSelected(bool selected)
{
    m_selected = selected;
    setUpStyle();
}

void ZTKernelMenuButton::setNormalImage(const QPixmap &image)
{
    m_normalImage = image;
    setUpStyle();
}

void ZTKernelMenuButton::setSelectedImage(const QPixmap &image)
{
    m_selectedImage = image;
    setUpStyle();
}

void ZTKernelMenuButton::setNormalTitleColor(const QColor &color)
{
    m_normalTitleColor = color;
    setUpStyle();
}

void ZTKernelMenuButton::setSelectedTitleColor(const QColor &color)
{
    m_selectedTitleColor = color;
    setUpStyle();
}

void ZTKernelMenuButton::setNormalBGColor(const QColor &color)
{
    m_normalBGColor = color;
    setUpStyle();
}

void ZTKernelMenuButton::setSelectedBGColor(const QColor &color)
{
    m_selectedBGColor = color;
    setUpStyle();
}

void ZTKernelMenuButton::setUpStyle()
{
    m_imageView->setPixmap(m_selected ? m_selectedImage : m_normalImage);
    const QColor title = m_selected ? m_selectedTitleColor : m_normalTitleColor;
    // An invalid colour (one never set) leaves the title colour as it was, black by default.
    if (title.isValid())
        m_titleLabel->setTextColor(title);
    setBackgroundColor(m_selected ? m_selectedBGColor : m_normalBGColor);
}

void ZTKernelMenuButton::setTitleKey(const QString &key)
{
    m_titleKey = key;
    updateLocalizableStrings();
}

void ZTKernelMenuButton::updateLocalizableStrings()
{
    ZTView::updateLocalizableStrings();
    // The label may not exist yet when this runs before initSubviews(), but the accessible name is
    // set either way.
    if (m_titleLabel)
        m_titleLabel->setText(ZTLocalizedString(m_titleKey));
    setAccessibleName(ZTLocalizedString(m_titleKey));
    setupFrame();
}

void ZTKernelMenuButton::setBadgeNumber(qint64 number)
{
    m_badgeNumber = number;
    m_badgeNumberLabel->setText(badgeText(number));
    // Visibility follows the same rule as badgeText(): hidden below 1.
    m_badgeNumberLabel->setVisible(number >= 1);
    setupFrame();
}

void ZTKernelMenuButton::resizeEvent(QResizeEvent *event)
{
    ZTView::resizeEvent(event);
    setupFrame();
}

void ZTKernelMenuButton::setupFrame()
{
    // A resize can come before the labels exist.
    if (!m_titleLabel)
        return;
    const int w = width();
    const int h = height();
    const int titleHeight = m_titleLabel->heightForWidth(w) > 0 ? m_titleLabel->heightForWidth(w)
                                                                 : m_titleLabel->sizeHint().height();
    // The icon and title are centred vertically as one block. For example, with a height of 80 and
    // a 15-pixel title, iconY is 20 and the title starts at 45.
    const int iconY = (h - 25 - titleHeight) / 2;
    m_imageView->setGeometry((w - 25) / 2, iconY, 25, 25);
    m_titleLabel->setGeometry(0, iconY + 25, w, titleHeight);
    QSize badge = m_badgeNumberLabel->sizeHint();
    badge.setHeight(14);
    // The width is at least the 14-pixel height, so a single digit with the 7-pixel corner radius
    // makes a circle.
    badge.setWidth(qMax(badge.width(), badge.height()));
    m_badgeNumberLabel->setGeometry(55, 5, badge.width(), badge.height());
}

void ZTKernelMenuButton::mousePressEvent(QMouseEvent *event)
{
    // The press is accepted so it does not spread to the parent.
    event->accept();
    if (event->button() == Qt::LeftButton)
        sendAction();
}

void ZTKernelMenuButton::sendAction()
{
    if (m_action) {
        // A copy is called, so the action can reassign the button's action while it runs without
        // destroying the callable that is running.
        const auto action = m_action;
        action(this);
    }
}
