/*
 * Draws an outbox section header: one plain-text title label with a 15-pixel font, tinted black or
 * white at alpha 200 to match the appearance, and set from its localisation key whenever the key
 * or the language changes.
 */
#include "FaxList/MVFaxOutboxHeaderView.h"

#include "Appearance/KKAppearanceManager.h"

#include "Expand/Language/ZTLocalizedString.h"

#include <QLabel>

MVFaxOutboxHeaderView::MVFaxOutboxHeaderView(QWidget *parent) : MVFaxListBaseTableViewCell(parent) {}

void MVFaxOutboxHeaderView::initSubviews()
{
    MVFaxListBaseTableViewCell::initSubviews();
    m_titleLabel = new QLabel(this);
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setForegroundRole(QPalette::WindowText);
    QFont font = m_titleLabel->font();
    font.setPixelSize(15);
    m_titleLabel->setFont(font);
}

void MVFaxOutboxHeaderView::updateAppearance()
{
    MVFaxListBaseTableViewCell::updateAppearance();
    // The label exists only after initSubviews, so an earlier appearance pass has nothing to tint.
    if (!m_titleLabel)
        return;
    QPalette palette = m_titleLabel->palette();
    palette.setColor(QPalette::WindowText, KKIsLightAppearance() ? QColor(0, 0, 0, 200) : QColor(255, 255, 255, 200));
    m_titleLabel->setPalette(palette);
}

void MVFaxOutboxHeaderView::resizeEvent(QResizeEvent *event)
{
    MVFaxListBaseTableViewCell::resizeEvent(event);
    const int h = m_titleLabel->fontMetrics().height();
    // Centres one text line vertically with a 30-pixel left inset and 20 on the right; e.g. a
    // 300×40 header with an 18-pixel line puts the label at (30, 11), 250 wide. Below 50 wide the
    // width clamps at 0.
    m_titleLabel->setGeometry(30, (height() - h) / 2, std::max(0, width() - 50), h);
}

void MVFaxOutboxHeaderView::setTitleKey(const QString &key)
{
    m_titleKey = key;
    updateLocalizableStrings();
}

void MVFaxOutboxHeaderView::updateLocalizableStrings()
{
    MVFaxListBaseTableViewCell::updateLocalizableStrings();
    // With no key set, the title stays empty instead of looking anything up.
    if (m_titleLabel)
        m_titleLabel->setText(m_titleKey.isEmpty() ? QString() : ZTLocalizedString(m_titleKey));
}
