#include "Device/ZTDeviceSelectorAlertCell.h"

#include "Expand/Language/ZTLocalizedString.h"

#include <QLabel>
#include <QVBoxLayout>

ZTDeviceSelectorAlertCell::ZTDeviceSelectorAlertCell(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 8, 20, 8);
    layout->setSpacing(2);
    m_textLabel = new QLabel(this);
    m_textLabel->setTextFormat(Qt::RichText);
    QFont font = m_textLabel->font();
    font.setPointSizeF(13);
    m_textLabel->setFont(font);
    m_detailTextLabel = new QLabel(this);
    // The line states come from the server.
    m_detailTextLabel->setTextFormat(Qt::PlainText);
    QFont small = m_detailTextLabel->font();
    small.setPointSizeF(10);
    m_detailTextLabel->setFont(small);
    layout->addWidget(m_textLabel);
    layout->addWidget(m_detailTextLabel);
    setDark(false);
}

void ZTDeviceSelectorAlertCell::setDeviceName(const QString &name)
{
    m_deviceName = name;
    updateTextLabel();
}

void ZTDeviceSelectorAlertCell::setIsBest(bool best)
{
    m_isBest = best;
    updateTextLabel();
}

void ZTDeviceSelectorAlertCell::setDetailText(const QString &text)
{
    m_detailTextLabel->setText(text);
}

void ZTDeviceSelectorAlertCell::setDark(bool dark)
{
    m_dark = dark;
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, dark ? QColor(0xEE, 0xEE, 0xEE) : QColor(0x33, 0x33, 0x33));
    m_textLabel->setPalette(palette);
    palette.setColor(QPalette::WindowText, dark ? QColor(0x99, 0x99, 0x99) : QColor(0x88, 0x88, 0x88));
    m_detailTextLabel->setPalette(palette);
    updateTextLabel();
}

void ZTDeviceSelectorAlertCell::updateTextLabel()
{
    // The name is the server's own text: shown as text, never as markup.
    QString html = m_deviceName.toHtmlEscaped();
    if (m_isBest) {
        html += QStringLiteral("&nbsp;&nbsp;<span style=\"color:#62BA46\">%1</span>")
                    .arg(ZTLocalizedString(QStringLiteral("text_recommend")).toHtmlEscaped());
    }
    m_textLabel->setText(html);
}
