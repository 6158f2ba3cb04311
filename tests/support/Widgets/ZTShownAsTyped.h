#pragma once

// Whether a label draws its text as the characters it holds: it is rendered
// beside a plain-text twin of the same font, palette, alignment and size and
// the two pictures must match. Markup a server slipped in (<b>, <img>, <a>)
// would be drawn as bold text, a picture or a link and so differ.

#include <QImage>
#include <QLabel>

inline bool ZTShownAsTyped(const QLabel *label)
{
    if (!label || label->size().isEmpty())
        return false;
    // A hidden sibling of the same name: style sheets and inherited looks
    // reach it as they reach the label.
    QLabel twin(label->parentWidget());
    twin.hide();
    twin.setObjectName(label->objectName());
    twin.setTextFormat(Qt::PlainText);
    twin.setTextInteractionFlags(label->textInteractionFlags());
    twin.setFont(label->font());
    twin.setPalette(label->palette());
    twin.setAutoFillBackground(label->autoFillBackground());
    twin.setAlignment(label->alignment());
    twin.setWordWrap(label->wordWrap());
    twin.setMargin(label->margin());
    twin.setIndent(label->indent());
    twin.setContentsMargins(label->contentsMargins());
    twin.setText(label->text());
    twin.resize(label->size());
    QImage shown(label->size(), QImage::Format_ARGB32_Premultiplied);
    QImage typed(label->size(), QImage::Format_ARGB32_Premultiplied);
    shown.fill(Qt::white);
    typed.fill(Qt::white);
    const_cast<QLabel *>(label)->render(&shown, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    twin.render(&typed, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return shown == typed;
}

// Texts a server could send to make a label draw something else.
inline const QStringList &ZTHostileLabelTexts()
{
    static const QStringList texts{
        QStringLiteral("<b>HW</b>-3.1"),
        QStringLiteral("<img src=\"/etc/hostname\" width=400 height=400>"),
        QStringLiteral("<a href=\"https://example.invalid/\">Update now</a>"),
    };
    return texts;
}
