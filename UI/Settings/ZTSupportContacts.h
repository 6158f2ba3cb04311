#pragma once

#include <QString>
#include <QUrl>

// The maker's support contacts shown by the settings and help pages, and the
// links they open. The values are deployment settings (group "Settings" of the
// user defaults) with the maker's defaults; the link forms are fixed.
namespace ZTSupportContacts {

QString supportEmail();
// The hotline as shown ("+1 555 010 0200").
QString hotlineDisplay();
// The hotline as dialled: digits only, country code first.
QString hotlineDialling();
QString websiteAddress();

// "mailto:<address>"; an address that is not one plain address gives an
// empty URL, so a setting can never smuggle headers into the mail program.
QUrl emailURL(const QString &address);
// "tel:<digits>": only the digits of the number are kept.
QUrl telephoneURL(const QString &number);
// The website: http or https only, else an empty URL.
QUrl websiteURL(const QString &address);

} // namespace ZTSupportContacts
