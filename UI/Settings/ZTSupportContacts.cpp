/*
 * Reads support contact values from the app settings, falling back to built-in defaults. It turns
 * them into links that are either well formed or empty, so a caller can test isEmpty before
 * opening one.
 */
#include "Settings/ZTSupportContacts.h"

#include "Foundation/ZTAppSettings.h"

#include <QRegularExpression>

namespace ZTSupportContacts {

QString supportEmail()
{
    return ZTAppSettings::stringValue(QStringLiteral("SupportEmail"), QStringLiteral("support@merova.example"));
}

QString hotlineDisplay()
{
    return ZTAppSettings::stringValue(QStringLiteral("SupportHotline"), QStringLiteral("+1 555 010 0200"));
}

QString hotlineDialling()
{
    QString digits;
    for (const QChar c : hotlineDisplay()) {
        // Only ASCII digits are kept. Signs, spaces, brackets and digits from other scripts are
        // dropped, so "+1 (234) 56" dials as 123456.
        if (c.isDigit() && c.unicode() < 128)
            digits.append(c);
    }
    return digits;
}

QString websiteAddress()
{
    return ZTAppSettings::stringValue(QStringLiteral("SupportWebsite"), QStringLiteral("https://www.merova.example"));
}

QUrl emailURL(const QString &address)
{
    // The pattern is anchored at both ends, so the whole trimmed string must be one address.
    // Spaces, '?' and '&' cannot pass.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,}$"));
    const QString trimmed = address.trimmed();
    if (!plain.match(trimmed).hasMatch())
        return {};
    return QUrl(QStringLiteral("mailto:%1").arg(trimmed));
}

QUrl telephoneURL(const QString &number)
{
    QString digits;
    for (const QChar c : number) {
        if (c.isDigit() && c.unicode() < 128)
            digits.append(c);
    }
    if (digits.isEmpty())
        return {};
    return QUrl(QStringLiteral("tel:%1").arg(digits));
}

QUrl websiteURL(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    // StrictMode rejects malformed input, and a URL with no host, such as a bare path, is refused
    // before the scheme check.
    if (!url.isValid() || url.host().isEmpty())
        return {};
    if (url.scheme() != QStringLiteral("https") && url.scheme() != QStringLiteral("http"))
        return {};
    return url;
}

} // namespace ZTSupportContacts
