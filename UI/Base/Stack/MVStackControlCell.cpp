/*
 * Implements the standard stack row. Its title, detail, arrow and highlight background are created
 * on first access as children of the cell. They are placed by hand on every resize or text change
 * and coloured from the system label colours. A left press on a row with a live target and an
 * action fades the highlight in. A release inside the row fades it out, runs the action, then
 * emits clicked if the cell still exists. Rows that report isCustomSubviews keep any standard
 * parts hidden and skip layout and colouring.
 */
#include "Base/Stack/MVStackControlCell.h"

#include "Animation/KKAnimations.h"
#include "Appearance/KKSystemColors.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTImageView.h"
#include "Base/ZTTextHelpers.h"
#include "Convenience/KKControls.h"
#include "Expand/Language/ZTLocalizedString.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QVariantAnimation>

namespace {
// Left and right margin, also used as the gap between title, detail and arrow.
constexpr int kInset = 20;
constexpr double kPressedOpacity = 0.2;
} // namespace

MVStackControlCell::MVStackControlCell(QWidget *parent)
    : KKTemplateView(parent)
{
}

void MVStackControlCell::adoptPart(QWidget *part)
{
    // A part is the cell's child from the start, so an unplaced one (a row
    // with subviews of its own) goes with the cell; there it stays hidden.
    part->setParent(this);
    if (isCustomSubviews())
        part->hide();
}

void MVStackControlCell::setItemHeight(double height)
{
    m_itemHeight = height;
    // Lets the owning layout ask for sizeHint again, which reports this height rounded.
    updateGeometry();
}

QLabel *MVStackControlCell::titleLabel()
{
    if (!m_titleLabel) {
        m_titleLabel = KKControls::label();
        adoptPart(m_titleLabel);
        m_titleLabel->setFont(ZTTextHelpers::systemFont(13));
    }
    return m_titleLabel;
}

QLabel *MVStackControlCell::detailLabel()
{
    if (!m_detailLabel) {
        m_detailLabel = KKControls::label();
        adoptPart(m_detailLabel);
        m_detailLabel->setFont(ZTTextHelpers::systemFont(13));
        m_detailLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    return m_detailLabel;
}

ZTImageView *MVStackControlCell::goForwardImageView()
{
    if (!m_goForwardImageView) {
        m_goForwardImageView = ZTImageView::imageViewWithImageNamed(QStringLiteral("base_arrow_right"));
        adoptPart(m_goForwardImageView);
    }
    return m_goForwardImageView;
}

QWidget *MVStackControlCell::backgroundView()
{
    if (!m_backgroundView) {
        // Created without a parent and then adopted, so the hidden-for-custom rule applies to it
        // too. It passes mouse events through to the cell, and its opacity effect starts at 0, so
        // the row shows no highlight until pressed.
        m_backgroundView = new QWidget;
        adoptPart(m_backgroundView);
        m_backgroundView->setAutoFillBackground(true);
        QPalette palette = m_backgroundView->palette();
        palette.setColor(QPalette::Window, ZTColor::white(0.5));
        m_backgroundView->setPalette(palette);
        m_backgroundView->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_highlightEffect = new QGraphicsOpacityEffect(m_backgroundView);
        m_highlightEffect->setOpacity(0);
        m_backgroundView->setGraphicsEffect(m_highlightEffect);
    }
    return m_backgroundView;
}

double MVStackControlCell::highlightOpacity() const
{
    return m_highlightEffect ? m_highlightEffect->opacity() : 0;
}

void MVStackControlCell::setDetailText(const QString &detail)
{
    KKControls::setText(detailLabel(), detail);
    layoutParts();
}

QSize MVStackControlCell::sizeHint() const
{
    QSize size = KKTemplateView::sizeHint();
    // A height of zero or less keeps the template view's own hint; 50.4 rounds to 50.
    if (m_itemHeight > 0)
        size.setHeight(qRound(m_itemHeight));
    return size;
}

void MVStackControlCell::initSubviews()
{
    if (isCustomSubviews())
        return;
    // Each getter builds its part on first use, so this loop both creates and shows the four
    // standard parts before placing them.
    for (QWidget *part : {backgroundView(), static_cast<QWidget *>(titleLabel()), static_cast<QWidget *>(detailLabel()),
                          static_cast<QWidget *>(goForwardImageView())})
        part->show();
    layoutParts();
}

void MVStackControlCell::updateLocalizableStrings()
{
    // With no title key the title label is left alone, so text set on it directly stays.
    if (!m_titleKey.isEmpty()) {
        KKControls::setText(titleLabel(), ZTLocalizedString(m_titleKey));
        layoutParts();
    }
}

void MVStackControlCell::updateAppearance()
{
    if (isCustomSubviews())
        return;
    QPalette title = titleLabel()->palette();
    title.setColor(QPalette::WindowText, KKSystemColors::labelColor());
    titleLabel()->setPalette(title);
    QPalette detail = detailLabel()->palette();
    detail.setColor(QPalette::WindowText, KKSystemColors::secondaryLabelColor());
    detailLabel()->setPalette(detail);
}

void MVStackControlCell::resizeEvent(QResizeEvent *event)
{
    KKTemplateView::resizeEvent(event);
    layoutParts();
}

void MVStackControlCell::layoutParts()
{
    // Skipped unless the title exists and is still the cell's child; a caller that moves the title
    // label elsewhere places it itself.
    if (isCustomSubviews() || !m_titleLabel || m_titleLabel->parentWidget() != this)
        return;
    const int h = height();
    m_backgroundView->setGeometry(rect());
    const QSize arrow = m_goForwardImageView->sizeHint();
    const int arrowX = width() - kInset - arrow.width();
    m_goForwardImageView->setGeometry(arrowX, (h - arrow.height()) / 2, arrow.width(), arrow.height());
    // Title and detail keep their natural widths; the detail gives way first
    // when the row is too narrow for both.
    const QSize title = m_titleLabel->sizeHint();
    // For a 400-wide row with a 16-wide arrow, arrowX is 400-20-16 = 364 and the title may use up
    // to 364-40 = 324. With a 100-wide title, the detail's right edge is 344 and its room is
    // 344-(20+100+20) = 204. A 250-wide detail is therefore cut to 204 and ends at 344.
    const int titleWidth = qMin(title.width(), qMax(0, arrowX - 2 * kInset));
    m_titleLabel->setGeometry(kInset, (h - title.height()) / 2, titleWidth, title.height());
    const QSize detail = m_detailLabel->sizeHint();
    const int detailRight = arrowX - kInset;
    const int detailRoom = qMax(0, detailRight - (kInset + titleWidth + kInset));
    const int detailWidth = qMin(detail.width(), detailRoom);
    m_detailLabel->setGeometry(detailRight - detailWidth, (h - detail.height()) / 2, detailWidth, detail.height());
}

void MVStackControlCell::fadeHighlight(double opacity)
{
    // Called for its effect: it makes sure the background and its opacity effect exist before they
    // are used.
    backgroundView();
    // Stopping a running fade deletes it through DeleteWhenStopped. The new fade starts from the
    // current opacity, so reversing mid-fade does not jump.
    if (m_fade)
        m_fade->stop();
    const int duration = KKAnimations::duration(200);
    // With a duration of zero or less the opacity is set at once, without an animation.
    if (duration <= 0) {
        m_highlightEffect->setOpacity(opacity);
        return;
    }
    auto *fade = new QVariantAnimation(this);
    fade->setStartValue(m_highlightEffect->opacity());
    fade->setEndValue(opacity);
    fade->setDuration(duration);
    QGraphicsOpacityEffect *effect = m_highlightEffect;
    // The effect is the connection's context, so the connection ends if the effect is deleted
    // first.
    connect(fade, &QVariantAnimation::valueChanged, effect,
            [effect](const QVariant &value) { effect->setOpacity(value.toDouble()); });
    m_fade = fade;
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void MVStackControlCell::mousePressEvent(QMouseEvent *event)
{
    // Without a live target and an action, presses go to the base class, so the row neither
    // highlights nor takes them.
    if (!handlesClicks() || event->button() != Qt::LeftButton) {
        KKTemplateView::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    fadeHighlight(kPressedOpacity);
    event->accept();
}

void MVStackControlCell::mouseReleaseEvent(QMouseEvent *event)
{
    // Only a release that ends a press this cell took is handled here.
    if (!m_pressed || event->button() != Qt::LeftButton) {
        KKTemplateView::mouseReleaseEvent(event);
        return;
    }
    m_pressed = false;
    fadeHighlight(0);
    event->accept();
    // Releasing outside the row cancels the click, and so does losing the target while the press
    // lasted.
    if (!rect().contains(event->position().toPoint()) || !handlesClicks())
        return;
    QPointer<MVStackControlCell> self(this);
    // The action is copied before the call, so it survives if it replaces the cell's action. The
    // QPointer keeps a cell destroyed by the action from emitting clicked.
    const Action action = m_action;
    action(this);
    if (self)
        emit clicked(this);
}
