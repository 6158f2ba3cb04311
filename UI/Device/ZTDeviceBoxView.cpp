/*
 * Draws the titled box of the settings pages. initSubviews stacks a bold, wrapping title above a
 * click view that holds the form and takes all extra height. updateAppearance picks the panel's
 * fill and border and the title's colour for light or dark mode. paintEvent paints the panel as a
 * rounded rectangle at the click view's geometry, so the panel follows wherever the layout puts
 * the content.
 */
#include "Device/ZTDeviceBoxView.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/ZTClickView.h"
#include "Base/ZTColorFunctions.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

ZTDeviceBoxView::ZTDeviceBoxView(QWidget *parent)
    : KKTemplateView(parent)
{
}

void ZTDeviceBoxView::initSubviews()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_titleLabel = new QLabel(this);
    QFont font = m_titleLabel->font();
    font.setPointSizeF(13);
    font.setBold(true);
    m_titleLabel->setFont(font);
    // A long title (a long-text language, a narrow page) wraps.
    m_titleLabel->setMinimumHeight(kTitleHeight);
    m_titleLabel->setWordWrap(true);
    m_titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(m_titleLabel);
    m_contentView = KKMake<ZTClickView>(this);
    // A form's background, not a button: the arrow stays.
    m_contentView->setCursor(Qt::ArrowCursor);
    m_contentView->setContentsMargins(kContentMargin, kContentMargin, kContentMargin, kContentMargin);
    // Stretch 1: the content view, not the title, takes any height the box gains.
    layout->addWidget(m_contentView, 1);
}

QWidget *ZTDeviceBoxView::contentView() const
{
    return m_contentView;
}

void ZTDeviceBoxView::updateAppearance()
{
    const bool light = KKIsLightAppearance();
    m_fill = ZTColor::hexColorWithLight(0xFAFAFA, 0x2A2A2A);
    m_border = ZTColor::hexColorWithLight(0xE0E0E0, 0x3A3A3A);
    QPalette palette = m_titleLabel->palette();
    palette.setColor(QPalette::WindowText, light ? QColor(0x33, 0x33, 0x33) : QColor(0xEE, 0xEE, 0xEE));
    m_titleLabel->setPalette(palette);
    // The panel is painted by this view itself, not by a child, so new colours need a repaint.
    update();
}

void ZTDeviceBoxView::setTitle(const QString &title)
{
    m_titleLabel->setText(title);
}

QString ZTDeviceBoxView::title() const
{
    return m_titleLabel->text();
}

void ZTDeviceBoxView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half a point so the 1-point border lands on whole pixels inside the content view's
    // rectangle; the geometry is already in this view's coordinates because the content view is
    // its child.
    const QRectF panel = QRectF(m_contentView->geometry()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(m_border, 1));
    painter.setBrush(m_fill);
    painter.drawRoundedRect(panel, 6, 6);
}
