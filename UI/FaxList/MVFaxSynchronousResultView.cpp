#include "FaxList/MVFaxSynchronousResultView.h"

#include "Animation/KKAnimations.h"
#include "Appearance/KKAppearanceManager.h"
#include "Base/MVImageView.h"
#include "Base/ZTColorFunctions.h"
#include "Expand/Language/ZTLocalizedString.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QTimer>

namespace {

// The rounded card of the toast.
class ToastCard : public QWidget
{
public:
    using QWidget::QWidget;
    QColor background;
    QColor border;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(border.isValid() ? QPen(border, 1) : Qt::NoPen);
        painter.setBrush(background);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }
};

} // namespace

MVFaxSynchronousResultView::MVFaxSynchronousResultView(QWidget *parent) : MVBaseView(parent)
{
    // Only a notice: it lies over the first rows, faded or not, and every
    // click there belongs to the list.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MVFaxSynchronousResultView::initSubviews()
{
    // The card's shadow is drawn by the toast itself (paintEvent): a shadow
    // effect on the card inside the toast's own fading effect would nest two
    // effects, which Qt paints with two painters on one device.
    m_containerView = new ToastCard(this);
    m_statusImageView = new MVImageView(m_containerView);
    m_statusLabel = new QLabel(m_containerView);
    m_statusLabel->setTextFormat(Qt::PlainText);
    QFont font = m_statusLabel->font();
    font.setPixelSize(14);
    m_statusLabel->setFont(font);
    m_opacity = new QGraphicsOpacityEffect(this);
    m_opacity->setOpacity(0);
    setGraphicsEffect(m_opacity);
}

double MVFaxSynchronousResultView::alphaValue() const
{
    return m_opacity ? m_opacity->opacity() : 1;
}

void MVFaxSynchronousResultView::updateAppearance()
{
    MVBaseView::updateAppearance();
    auto *card = static_cast<ToastCard *>(m_containerView);
    const bool light = KKIsLightAppearance();
    card->background = ZTColorWithHex(light ? 0xFFFFFF : 0x111111);
    card->border = light ? QColor() : ZTColorWithHex(0x303030);
    card->update();
    QPalette palette = m_statusLabel->palette();
    palette.setColor(QPalette::WindowText, light ? Qt::black : Qt::white);
    m_statusLabel->setPalette(palette);
}

void MVFaxSynchronousResultView::showWithSuccessful(bool successful)
{
    m_statusImageName = successful ? QStringLiteral("Success") : QStringLiteral("Failure");
    m_statusKey = successful ? QStringLiteral("tips_refreshed") : QStringLiteral("tips_connect_device_failed");
    m_statusImageView->setImage(MVImageView::imageNamed(m_statusImageName));
    m_statusLabel->setText(ZTLocalizedString(m_statusKey));
    resize(sizeHint());
    layoutViews();
    animateAlpha(1.0);
    const QPointer<MVFaxSynchronousResultView> toast(this);
    QTimer::singleShot(kShowMilliseconds, this, [toast] {
        if (toast)
            toast->animateAlpha(0.0);
    });
}

void MVFaxSynchronousResultView::animateAlpha(double alpha)
{
    const int duration = KKAnimations::duration(250);
    if (duration <= 0) {
        m_opacity->setOpacity(alpha);
        return;
    }
    auto *animation = new QPropertyAnimation(m_opacity, "opacity", this);
    animation->setDuration(duration);
    animation->setEndValue(alpha);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

QSize MVFaxSynchronousResultView::sizeHint() const
{
    const QSize text = m_statusLabel ? m_statusLabel->sizeHint() : QSize();
    // 10 around the card, 10 inside it, a 20-point picture and 10 before the text.
    return {10 + 10 + 20 + 10 + text.width() + 10 + 10, 10 + 10 + std::max(20, text.height()) + 10 + 10};
}

void MVFaxSynchronousResultView::paintEvent(QPaintEvent *event)
{
    MVBaseView::paintEvent(event);
    if (!m_containerView)
        return;
    // A soft shadow around the card: faint rings stacked over the 8 points
    // round it, darkest where they all overlap, next to the card.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 8));
    const QRectF card = QRectF(m_containerView->geometry());
    for (int spread = 8; spread >= 1; --spread)
        painter.drawRoundedRect(card.adjusted(-spread, -spread, spread, spread), 10 + spread, 10 + spread);
}

void MVFaxSynchronousResultView::resizeEvent(QResizeEvent *event)
{
    MVBaseView::resizeEvent(event);
    layoutViews();
}

void MVFaxSynchronousResultView::layoutViews()
{
    if (!m_containerView)
        return;
    const QRect card = rect().adjusted(10, 10, -10, -10);
    m_containerView->setGeometry(card);
    m_statusImageView->setGeometry(10, 10, 20, 20);
    const int h = m_statusLabel->sizeHint().height();
    m_statusLabel->setGeometry(40, 20 - h / 2, std::max(0, card.width() - 40 - 10), h);
}
