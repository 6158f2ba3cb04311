#pragma once

#include "Expand/Language/ZTDateFormatterCache.h"

#include <QHash>
#include <QLocale>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <cstdint>
#include <memory>

class ZTDateFormatter;
class ZTNetworkReachability;

inline const QString kZTLanguageChangeNotification = QStringLiteral("kZTLanguageChangeNotification");
inline const QString kZTNetworkReachabilityChangedNotification = QStringLiteral("kZTNetworkReachabilityChangedNotification");

// The application-wide owner of the interface language (chosen or Auto, and
// the language it resolves to), the texts and date formats that follow it, and
// the last network reachability status. Created on first use; lives for the
// whole process. Language operations run on the main thread; the lookups
// (texts, formatters) are safe from any thread.
class ZTHelper : public QObject
{
    Q_OBJECT

public:
    // Language indexes: 0 Auto, 1 English, 2 Simplified Chinese, 3 Traditional
    // Chinese, 4 Japanese, 5 Korean, 6 Russian, 7 Spanish.
    static constexpr int kLanguageCount = 8;

    static ZTHelper &helper();

    // Makes the index the chosen language, stores it under "ZTUserLanguage"
    // (0 or an unknown index removes the key) and posts
    // kZTLanguageChangeNotification.
    static void setUserLanguage(quint64 index);
    // The stored code of 1..7; a null text otherwise.
    static QString languageStringFromlanguage(quint64 index);
    // The eight menu titles in index order (Auto's is localised).
    static QStringList languageTextList();
    // The locale identifier of the chosen language 1..7; null for Auto.
    static QString localeIdentifier();
    // The eight region codes; the first is the system's region, or "US".
    static QStringList countryCodeList();
    static QString countryCode();
    static QString applicationVersion();
    static QUrl buyWebpageURL();
    static QString copyright();

    quint64 currentLanguage() const;
    quint64 alikeLanguage() const;
    qint64 networkStatus() const; // -1 unknown, 0 unreachable, 1 cellular, 2 Wi-Fi or wired
    QLocale locale() const;
    QString colonString() const;
    QStringList languageList() const; // the codes: "", "en", "zh-Hans", ...
    bool isLongTextLanguage() const;
    bool networkReachable() const;

    // Reads "ZTUserLanguage" and resolves locale, texts and the resolved language.
    void initUserLanguage();
    // The system's locale changed (the shell forwards QEvent::LocaleChange): with
    // Auto chosen, everything follows it and kZTLanguageChangeNotification is posted.
    void currentLocaleDidChange(const QLocale &systemLocale = QLocale::system());
    // The shipped language the user's preferred languages pick; null when none given.
    QString preferredLocalization() const;
    // A report of the reachability monitor: stores it and posts
    // kZTNetworkReachabilityChangedNotification.
    void networkStatusDidChange(qint64 status);

    // The text of a key: the resolved language's table, then English, then the key.
    QString localizedString(const QString &key) const;
    // The cached display formatter of a format (see ZTDateFormatterWithFormat).
    ZTDateFormatter *dateFormatterWithFormat(const QString &format);
    // The ICU locale identifier display formatters are given.
    QString formatterLocaleIdentifier() const;
    QString timeString(const QDateTime &date) const;

    // Folders of the language tables ("<code>.json"); the embedded tables by
    // default. Takes effect at the next language change.
    static void setLanguageTableDirectory(const QString &directory);

private:
    ZTHelper();
    ~ZTHelper() override;
    void initialization();
    void monitoringNetworkReachability();
    void updateLocale();
    void updateBundle();
    void updateAlikeLanguage();
    void applyLanguageChange();

    using Table = QHash<QString, QString>;

    mutable QMutex m_mutex; // guards what other threads read: tables, locale, colon
    quint64 m_currentLanguage = 0;
    quint64 m_alikeLanguage = 0;
    qint64 m_networkStatus = 0;
    QLocale m_systemLocale;
    QLocale m_locale;
    QString m_formatterLocaleIdentifier;
    QString m_colonString = QStringLiteral(":");
    std::shared_ptr<const Table> m_languageTable;
    std::shared_ptr<const Table> m_spareTable;
    ZTDateFormatterCache m_dateFormatters;
    std::unique_ptr<ZTDateFormatter> m_timeDateFormatter;
    ZTNetworkReachability *m_reachability = nullptr;
};

// Bit and division helpers used throughout.
constexpr bool ZTHasOption(quint64 value, quint64 option)
{
    return (value | option) == value;
}
constexpr double ZTSafeDivideOr(double a, double b, double fallback)
{
    return b == 0 ? fallback : a / b;
}
constexpr double ZTSafeDivide(double a, double b)
{
    return ZTSafeDivideOr(a, b, 0);
}
