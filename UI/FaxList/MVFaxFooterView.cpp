/*
 * Draws the fax list's footer row. setStatus() stores the state, shows the spinner only while
 * loading and sets the label's text again. Each text change or resize re-centres the label and
 * puts the spinner to its left.
 */
#include "FaxList/MVFaxFooterView.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/MVProgressIndicator.h"
#include "Expand/Language/ZTLocalizedString.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>

MVFaxFooterView::MVFaxFooterView(QWidget *parent) : MVTableViewCell(parent) {}

void MVFaxFooterView::initSubviews()
{
    m_statusLabel = new QLabel(this);
    m_statusLabel->setTextFormat(Qt::PlainText);
    m_statusLabel->setForegroundRole(QPalette::WindowText); // not the table's text role
    auto *faint = new QGraphicsOpacityEffect(m_statusLabel);
    // The label draws at 40% opacity over the appearance's black or white.
    faint->setOpacity(0.4);
    m_statusLabel->setGraphicsEffect(faint);
    m_progressIndicator = MVProgressIndicator::defaultProgressIndicator(this);
    m_progressIndicator->hide();
}

void MVFaxFooterView::setStatus(unsigned status)
{
    m_status = status;
    m_progressIndicator->setVisible(status == Loading);
    updateLocalizableStrings();
}

void MVFaxFooterView::updateLocalizableStrings()
{
    MVTableViewCell::updateLocalizableStrings();
    switch (m_status) {
    case Loading:
        m_statusLabel->setText(ZTLocalizedString(QStringLiteral("text_loading_3")));
        break;
    case NoMoreData:
        m_statusLabel->setText(ZTLocalizedString(QStringLiteral("text_no_more_data")));
        break;
    default:
        // Idle, and any value outside the enum, clears the text.
        m_statusLabel->setText(QString());
        break;
    }
    // The text width may have changed, so label and spinner are placed again.
    layoutViews();
}

void MVFaxFooterView::updateAppearance()
{
    MVTableViewCell::updateAppearance();
    QPalette palette = m_statusLabel->palette();
    palette.setColor(QPalette::WindowText, KKIsLightAppearance() ? Qt::black : Qt::white);
    m_statusLabel->setPalette(palette);
}

void MVFaxFooterView::resizeEvent(QResizeEvent *event)
{
    MVTableViewCell::resizeEvent(event);
    layoutViews();
}

void MVFaxFooterView::layoutViews()
{
    // The label is centred; the spinner stands 10 to the left of its text.
    const QSize text = m_statusLabel->sizeHint();
    const QRect label(QPoint((width() - text.width()) / 2, (height() - text.height()) / 2), text);
    m_statusLabel->setGeometry(label);
    const QSize spinner = m_progressIndicator->sizeHint();
    // E.g. a 300-wide row and 80-wide text put the label at x 110, and a 16-wide spinner at 110 -
    // 10 - 16 = 84.
    m_progressIndicator->setGeometry(label.left() - 10 - spinner.width(), (height() - spinner.height()) / 2,
                                     spinner.width(), spinner.height());
}
