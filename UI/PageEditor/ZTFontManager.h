#pragma once

#include "PageEditor/ZTTextAttributes.h"

#include <QString>
#include <QStringList>

inline const QString kZTFontManagerUpdatedNotification = QStringLiteral("kZTFontManagerUpdatedNotification");

// The text tool's current attributes for both page editors: the font
// families offered (the system font's first), their display names, and the
// attributes every new text takes. One shared instance, made on first use
// (from any thread, once); afterwards used on the main thread only.
class ZTFontManager
{
public:
    static constexpr double kDefaultFontSize = 64;
    static constexpr double kMinimumFontSize = 10;

    static ZTFontManager &manager();

    const QStringList &fontFamilies() const { return m_fontFamilies; }
    const QStringList &displayFontNames() const { return m_displayFontNames; }
    const ZTTextAttributes &defaultAttributes() const { return m_attributes; }

    // Read from the attributes.
    std::optional<QFont> font() const { return m_attributes.font; }
    // The first family without a font.
    QString fontFamilyName() const;
    // Below 10 (or without a font): 64.
    double fontSize() const;
    bool isBold() const;
    bool isItalic() const;
    bool hasUnderline() const { return m_attributes.underlineStyle.value_or(0) == 1; }
    int textAlignment() const { return m_attributes.alignment.value_or(ZTTextAttributes::Left); }
    // The family's index in fontFamilies, 0 when it is not there.
    int fontIndex() const;

    // Rebuilds the display names and posts kZTFontManagerUpdatedNotification.
    void update();

    // Each acts only on a real change (see the header of each condition).
    void setFontFamilyName(const QString &family); // a listed family only
    void setFontSize(double size);                  // 10 or more only
    void setIsBold(bool bold);
    void setIsItalic(bool italic);
    void setHasUnderline(bool underline);
    void setTextAlignment(int alignment);
    // All at once: an unlisted family gives the first, a size below 10 gives 10.
    void setAttributes(const QString &family, double size, bool bold, bool italic, bool underline, int alignment);
    // Takes a text's font, underline and alignment.
    void updateAttributes(const ZTTextAttributes &attributes);

    // Back to the initial attributes (the system font at 64, left, black).
    void reset();

private:
    ZTFontManager();
    QFont makeFont(const QString &family, bool bold, bool italic, double size) const;

    QStringList m_fontFamilies;
    QStringList m_displayFontNames;
    ZTTextAttributes m_attributes;
};
