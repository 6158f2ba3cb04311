#pragma once

#include <QString>
#include <QVariantList>

// The text of a localisation key in the chosen language; when that language
// has none, the English text; when neither has it, the key itself. A null key
// gives "".
QString ZTLocalizedStringForKey(const QString &key);
QString ZTLocalizedString(const QString &key);
// The text followed by the language's colon (":" or the full-width "：").
QString ZTLocalizedStringWithColon(const QString &key);

// A translated text whose printf-style placeholders (%@ %d %ld %lu %u %i %s %f
// %.1f %02d, positional %1$@, and %%) are filled from the arguments in order.
// The text is never handed to printf: a placeholder without an argument
// becomes empty, and an unknown one is left as it stands.
QString ZTFormatLocalizedText(const QString &text, const QVariantList &arguments);
QString ZTLocalizedStringWithArguments(const QString &key, const QVariantList &arguments);
