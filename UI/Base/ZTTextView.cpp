/*
 * A QTextEdit set up as a frameless, transparent, wrapping editor whose height follows its text.
 * Each content change calls updateGeometry, so layouts ask heightForWidth again. contentHeight and
 * sizeHint get their height from that same calculation.
 */
#include "Base/ZTTextView.h"

#include <QTextDocument>
#include <cmath>

ZTTextView::ZTTextView(QWidget *parent, bool initialized)
    : QTextEdit(parent)
    , m_isInitialized(initialized)
{
    if (!m_isInitialized)
        initialize();
}

void ZTTextView::initialize()
{
    setLineWrapMode(QTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("background: transparent;"));
    setUndoRedoEnabled(true);
    setAcceptRichText(true);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(document(), &QTextDocument::contentsChanged, this, &QWidget::updateGeometry);
}

void ZTTextView::setString(const QString &text)
{
    setPlainText(text.isNull() ? QString() : text);
}

int ZTTextView::heightForWidth(int width) const
{
    // The height is measured on a clone, so setting a text width here leaves the layout of the
    // shown document untouched; the clone is deleted before returning.
    QTextDocument *doc = document()->clone();
    // The width is held at 1 or more so that a zero or negative width still lays out.
    doc->setTextWidth(std::max(1, width - 2 * frameWidth()));
    const int height = int(std::ceil(doc->size().height())) + 2 * frameWidth();
    delete doc;
    return height;
}

int ZTTextView::contentHeight() const
{
    return heightForWidth(width());
}

QSize ZTTextView::sizeHint() const
{
    // Before the view has a size, its width may be 0; the hint then uses 100 pixels and the height
    // that text needs at that width.
    const int width = std::max(100, this->width());
    return {width, heightForWidth(width)};
}
