/*
 * Implements the progress overlay. The constructor builds the title, the bar and the stop button
 * inside the box. presentToView sets the bar's range, stores the key and handler, fills the text,
 * lays out and presents. Stop runs the cancel handler at most once and then dismisses, while the
 * value accessors pass straight through to the bar.
 */
#include "Base/Alert/ZTProgressAlertView.h"

#include "Base/MVProgressBar.h"
#include "Base/ZTButton.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTLabel.h"
#include "Base/ZTTextHelpers.h"
#include "Expand/Language/ZTLocalizedString.h"

#include <QIcon>

ZTProgressAlertView::ZTProgressAlertView(QWidget *parent)
    : ZTBaseAlertView(parent)
{
    m_titleLabel = new ZTLabel(box());
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setFont(ZTTextHelpers::systemFont(13));
    m_bar = new MVProgressBar(box());
    m_bar->setTintColor(ZTColorWithHex(0xD5017A));
    m_stopButton = new ZTButton(box());
    m_stopButton->setImage(QIcon(QStringLiteral(":/images/base_stop_progress.svg")), ZTButtonStateNormal);
    m_stopButton->setToolTip(ZTLocalizedString(QStringLiteral("action_cancel")));
    m_stopButton->addTarget(this, [this](ZTButton *) { stop(); });
}

ZTProgressAlertView *ZTProgressAlertView::presentToView(QWidget *view, const QString &titleKey, double maxValue,
                                                        std::function<void()> cancelHandler)
{
    auto *alert = createAtView<ZTProgressAlertView>(view);
    if (!alert)
        return nullptr;
    // The bar starts at 0 of maxValue.
    alert->m_bar->setMaxValue(maxValue);
    alert->m_bar->setDoubleValue(0);
    alert->m_titleKey = titleKey;
    alert->m_cancelHandler = std::move(cancelHandler);
    alert->setUpLocalizableStrings();
    alert->layoutBox();
    alert->present();
    return alert;
}

ZTProgressAlertView::Frames ZTProgressAlertView::subviewFrames(int w, int h)
{
    // For 300 x 80 this gives title (15,0,255,30), bar (15,46,270,18) and stop (270,0,30,30); the
    // bar row is 30 below the top of a vertically centred 48-point block.
    return {QRect(15, 0, w - 45, 30), QRect(15, (h - 48) / 2 + 30, w - 30, 18), QRect(w - 30, 0, 30, 30)};
}

void ZTProgressAlertView::layoutBox()
{
    const QSize size(300, 80);
    setBoxRect(centredBox(this->size(), size));
    const Frames frames = subviewFrames(size.width(), size.height());
    m_titleLabel->setGeometry(frames.title);
    // The bar is drawn thinner than its 18-point row, centred in it.
    m_bar->setGeometry(frames.bar.adjusted(0, 6, 0, -6));
    m_stopButton->setGeometry(frames.stop);
}

void ZTProgressAlertView::setCurrentValue(double value)
{
    m_bar->setDoubleValue(value);
}

double ZTProgressAlertView::currentValue() const
{
    return m_bar->doubleValue();
}

double ZTProgressAlertView::maxValue() const
{
    return m_bar->maxValue();
}

void ZTProgressAlertView::stop()
{
    // Stop is ignored once dismissal has begun.
    if (isDismissing())
        return;
    if (m_cancelHandler) {
        // The handler is moved out and cleared before the call, so a re-entrant stop from inside
        // the handler finds none and cannot run it twice.
        auto handler = std::move(m_cancelHandler);
        m_cancelHandler = nullptr;
        handler();
    }
    // The overlay is dismissed even when there is no handler.
    dismiss();
}

void ZTProgressAlertView::setUpLocalizableStrings()
{
    ZTBaseAlertView::setUpLocalizableStrings();
    // There is nothing to fill until the constructor has built the label.
    if (!m_titleLabel)
        return;
    m_titleLabel->setText(ZTLocalizedString(m_titleKey.isEmpty() ? QStringLiteral("tips_please_wait") : m_titleKey));
    setAlertText(m_titleLabel->text());
}

void ZTProgressAlertView::setUpAppearanceLightMode()
{
    ZTBaseAlertView::setUpAppearanceLightMode();
    if (m_titleLabel)
        m_titleLabel->setTextColor(Qt::black);
}

void ZTProgressAlertView::setUpAppearanceDarkMode()
{
    ZTBaseAlertView::setUpAppearanceDarkMode();
    if (m_titleLabel)
        m_titleLabel->setTextColor(Qt::white);
}
