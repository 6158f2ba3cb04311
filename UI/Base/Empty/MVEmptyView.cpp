/*
 * Covers a page with the parts of its type, built once in initSubviews: a faded image, a bold
 * wrapped text, an action button and a spinner. updateContents looks up the type's defaults and
 * lets the custom blocks replace each. It then shows the image, text and button only when
 * non-null, shows the spinner only for loading, and lays the parts out. Type changes, language
 * changes and the end of building all run it.
 */
#include "Base/Empty/MVEmptyView.h"

#include "Base/Button/MVCancelButton.h"
#include "Base/MVProgressIndicator.h"
#include "Base/ZTImageView.h"
#include "Expand/Language/ZTLocalizedString.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>

namespace {

constexpr int kDefaultImageSide = 120;

} // namespace

MVEmptyView::MVEmptyView(QWidget *parent)
    : MVBaseView(parent)
{
}

MVEmptyView::Contents MVEmptyView::defaultContents(unsigned type)
{
    // A type outside the enum gets empty contents, so the view shows with no parts.
    switch (type) {
    case Empty:
        return {QStringLiteral("base_content_is_empty_data"), QStringLiteral("text_content_is_empty"), {}, false};
    case LoadFailure:
        return {QStringLiteral("base_loading_failure"), QStringLiteral("tips_unknown_error"),
                QStringLiteral("action_retry"), false};
    case NoNetwork:
        return {QStringLiteral("base_no_network"), QStringLiteral("tips_network_unavailable"),
                QStringLiteral("action_retry"), false};
    case Loading:
        return {{}, {}, {}, true};
    default:
        return {};
    }
}

void MVEmptyView::initSubviews()
{
    MVBaseView::initSubviews();
    setAutoBackgroundColor(true);

    m_imageView = new ZTImageView(this);
    auto *fade = new QGraphicsOpacityEffect(m_imageView);
    fade->setOpacity(0.5);
    m_imageView->setGraphicsEffect(fade);

    m_textLabel = new QLabel(this);
    QFont font = m_textLabel->font();
    font.setPixelSize(25);
    font.setBold(true);
    m_textLabel->setFont(font);
    m_textLabel->setWordWrap(true);
    m_textLabel->setAlignment(Qt::AlignCenter);
    m_textLabel->setTextInteractionFlags(Qt::NoTextInteraction);

    m_actionButton = new MVCancelButton(this);
    m_actionButton->hide();

    m_progressIndicator = new MVProgressIndicator(MVProgressIndicator::Regular, this);
    m_progressIndicator->hide();
    // Run once building is done, since a type set earlier returned before touching the parts.
    updateContents();
}

void MVEmptyView::setType(unsigned type)
{
    if (type == m_type)
        return;
    m_type = type;
    updateContents();
}

void MVEmptyView::updateContents()
{
    // Counted before the guard, so calls made before building count too.
    ++m_updateCount;
    setVisible(m_type != None);
    if (!m_imageView)
        return; // not built yet: building runs this again
    const Contents contents = defaultContents(m_type);
    // A part without a default starts null; each block gets that null too and may supply a value
    // or return null to leave the part out.
    QPixmap image = contents.image.isEmpty() ? QPixmap() : ZTImageView::imageNamed(contents.image);
    QString text = contents.textKey.isEmpty() ? QString() : ZTLocalizedString(contents.textKey);
    QString title = contents.buttonKey.isEmpty() ? QString() : ZTLocalizedString(contents.buttonKey);
    if (m_customImageBlock)
        image = m_customImageBlock(m_type, image);
    if (m_customTextBlock)
        text = m_customTextBlock(m_type, text);
    if (m_customButtonTitleBlock)
        title = m_customButtonTitleBlock(m_type, title);

    m_imageView->setImage(image);
    m_textLabel->setText(text.isNull() ? QString() : text);
    m_actionButton->setText(title);
    m_imageView->setVisible(!image.isNull());
    // Visibility follows null, not empty: an empty but non-null text from a block keeps the label
    // shown.
    m_textLabel->setVisible(!text.isNull());
    m_actionButton->setVisible(!title.isNull());
    m_progressIndicator->setVisible(m_type == Loading);
    // Layout comes after the visibility changes because it places only the parts that are not
    // hidden.
    layoutParts();
}

void MVEmptyView::updateLocalizableStrings()
{
    MVBaseView::updateLocalizableStrings();
    // Rebuilds the text and button title from their keys in the new language.
    updateContents();
}

void MVEmptyView::updateAppearance()
{
    MVBaseView::updateAppearance();
    if (!m_textLabel)
        return;
    // The text at 60 % of the appearance's text colour: quieter than a
    // title, still 5.6:1 on the light page and 7:1 on the dark one.
    QColor color = palette().color(QPalette::WindowText);
    color.setAlphaF(0.6);
    QPalette palette = m_textLabel->palette();
    palette.setColor(QPalette::WindowText, color);
    m_textLabel->setPalette(palette);
}

void MVEmptyView::resizeEvent(QResizeEvent *event)
{
    MVBaseView::resizeEvent(event);
    layoutParts();
}

void MVEmptyView::layoutParts()
{
    if (!m_imageView)
        return;
    const int cx = width() / 2;
    const int cy = height() / 2;
    // isHidden, not isVisible: isVisible is false for every part while the view itself is off
    // screen, which would leave them unplaced.
    if (!m_progressIndicator->isHidden()) {
        const QSize size = m_progressIndicator->sizeHint();
        m_progressIndicator->setGeometry(cx - size.width() / 2, cy - size.height() / 2, size.width(), size.height());
    }
    const bool image = !m_imageView->isHidden();
    const bool text = !m_textLabel->isHidden();
    // The text spans the width less 50 points, never negative, at the height its wrapping needs.
    const int textWidth = std::max(0, width() - 50);
    const int textHeight = text ? m_textLabel->heightForWidth(textWidth) : 0;
    QSize side(kDefaultImageSide, kDefaultImageSide);
    if (image)
        side = m_imageView->image().deviceIndependentSize().toSize();
    QWidget *lowest = nullptr;
    if (image && text) {
        // The image's centre 15 points above the middle, the text 15 under it.
        const int imageTop = cy - 15 - side.height() / 2;
        m_imageView->setGeometry(cx - side.width() / 2, imageTop, side.width(), side.height());
        m_textLabel->setGeometry(cx - textWidth / 2, imageTop + side.height() + 15, textWidth, textHeight);
        lowest = m_textLabel;
    } else if (image) {
        m_imageView->setGeometry(cx - side.width() / 2, cy - side.height() / 2, side.width(), side.height());
        lowest = m_imageView;
    } else if (text) {
        m_textLabel->setGeometry(cx - textWidth / 2, cy - textHeight / 2, textWidth, textHeight);
        lowest = m_textLabel;
    }
    if (!m_actionButton->isHidden() && lowest) {
        // At least 120 x 32; bottom() is the last row inside, so + 1 gives the edge and the gap is
        // 20. With no image or text shown, the button is not placed.
        const QSize size = m_actionButton->sizeHint().expandedTo(QSize(120, 32));
        m_actionButton->setGeometry(cx - size.width() / 2, lowest->geometry().bottom() + 1 + 20, size.width(),
                                    size.height());
    }
}
