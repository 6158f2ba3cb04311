/*
 * Shows a small window with one centred, word-wrapped localized notice in place of a screen this
 * build lacks; the identifier is only stored, for callers to read back.
 */
#include "Shell/ZTPlaceholderWindowController.h"

#include "Expand/Language/ZTLocalizedString.h"

#include <QLabel>
#include <QVBoxLayout>

ZTPlaceholderWindowController::ZTPlaceholderWindowController(const QString &identifier)
    : m_identifier(identifier)
{
    setWindowTitle(QStringLiteral("Merova"));
    resize(420, 200);
}

void ZTPlaceholderWindowController::initSubviews()
{
    auto *layout = new QVBoxLayout(view());
    auto *label = new QLabel(ZTLocalizedString(QStringLiteral("tips_screen_not_available")));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    layout->addWidget(label);
}
