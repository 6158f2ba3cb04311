/*
 * Keeps the process-wide language state: the chosen language index, the language it resolves to,
 * the locale and date formatters that follow it, the loaded text tables and the last network
 * status. helper() builds the single instance once and runs initialization(), which queues the
 * reachability monitor onto the main thread and then resolves the stored language. A language
 * change runs updateLocale, updateBundle and updateAlikeLanguage in that order, and
 * applyLanguageChange then posts kZTLanguageChangeNotification. Readers on other threads copy
 * state under m_mutex, and the tables are shared pointers to const so that a lookup keeps its
 * table alive while a change swaps in new ones.
 */
#include "Expand/Language/ZTHelper.h"

#include "Expand/Language/ZTDateFormatter.h"
#include "Expand/Language/ZTDateFormatters.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTAppSettings.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Foundation/ZTMainQueue.h"
#include "Foundation/ZTNetworkReachability.h"
#include "Foundation/ZTUserDefaults.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QThread>
#include <array>
#include <atomic>
#include <mutex>

namespace {

// Key under which ZTUserDefaults holds the code of the chosen language; when it is absent the
// language is Auto.
const QString kUserLanguageKey = QStringLiteral("ZTUserLanguage");
// Qt resource folder of the built-in tables, used until setLanguageTableDirectory names another
// folder and again when it is given an empty one.
const QString kEmbeddedTableDirectory = QStringLiteral(":/ZTKit/Language");

// The language table, by chosen language: stored code, locale, menu title, region.
struct Language
{
    // Written to user defaults, used as the table file name and matched against the user's
    // preferred languages.
    const char *code;
    // Handed to QLocale and to the date formatters; localeIdentifier turns row 0's null into a
    // null text.
    const char *localeIdentifier;
    const char *title;
    const char *region;
    const char *purchaseSuffix; // indexed by the resolved language
};

// The row index is the language index, so row 0 is Auto and all its fields are empty or null.
const std::array<Language, ZTHelper::kLanguageCount> kLanguages = {{
    {"", nullptr, nullptr, nullptr, nullptr},
    {"en", "en", "English", "US", "?lang=en"},
    {"zh-Hans", "zh_Hans", "简体中文", "CN", "?lang=cn"},
    {"zh-Hant", "zh_Hant", "繁體中文", "TW", "?lang=tw"},
    {"ja", "ja", "日本語", "JP", "?lang=jp"},
    {"ko", "ko", "한국어", "KR", "?lang=kr"},
    {"ru", "ru", "Русский", "RU", "?lang=ru"},
    {"es", "es", "Español", "ES", "?lang=es"},
}};

// Guards g_tableDirectory, which setLanguageTableDirectory may change on one thread while tables
// load on another.
QMutex g_tableDirectoryMutex;
QString g_tableDirectory = kEmbeddedTableDirectory;

// Returns a copy so that callers build their paths without holding the lock.
QString tableDirectory()
{
    QMutexLocker lock(&g_tableDirectoryMutex);
    return g_tableDirectory;
}

// Adds the texts of one JSON object of key -> text; false when the file is
// missing or not such an object.
bool addTableFile(const QString &path, QHash<QString, QString> &table)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // fromJson gives a null document on a parse error, which is not an object, so bad JSON counts
    // as a failure.
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject())
        return false;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        // Non-string values are skipped, and insert replaces an earlier text of the same key.
        if (it.value().isString())
            table.insert(it.key(), it.value().toString());
    }
    return true;
}

// A language table: "<code>.json", plus the texts of each area's own file in
// the folder "<code>/" (the screens keep their texts apart), in name order.
// Null when the main table is missing or unreadable.
std::shared_ptr<const QHash<QString, QString>> loadTable(const QString &code)
{
    // An empty code comes from Auto with no preferred language or from an index past the table,
    // and no table is loaded for it.
    if (code.isEmpty())
        return nullptr;
    auto table = std::make_shared<QHash<QString, QString>>();
    // Only the main file decides success; the area files below are optional and their failures are
    // ignored.
    if (!addTableFile(tableDirectory() + QLatin1Char('/') + code + QStringLiteral(".json"), *table))
        return nullptr;
    const QDir areas(tableDirectory() + QLatin1Char('/') + code);
    // The area files are added after the main file and in name order, so for a shared key an area
    // file's text replaces the main one and a later name replaces an earlier one.
    for (const QString &name : areas.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
        addTableFile(areas.filePath(name), *table);
    return table;
}

// The shipped languages, as codes of the table that have a text table.
QStringList shippedLanguages()
{
    QStringList codes;
    const QDir directory(tableDirectory());
    for (const Language &language : kLanguages) {
        const QString code = QString::fromUtf8(language.code);
        // Row 0's empty code is skipped, and a language counts as shipped only when its main file
        // exists in the current folder.
        if (!code.isEmpty() && directory.exists(code + QStringLiteral(".json")))
            codes << code;
    }
    return codes;
}

// The shipped language a preferred language (BCP 47) asks for, if any.
QString shippedLanguageFor(const QString &preferred, const QStringList &shipped)
{
    // An exact match comes first, such as "zh-Hans" or "en".
    if (shipped.contains(preferred))
        return preferred;
    const QLocale locale(preferred);
    QString code;
    // Chinese is split by script or by the TW, HK and MO regions: "zh-HK" gives zh-Hant, and
    // "zh-CN" gives zh-Hans.
    if (locale.language() == QLocale::Chinese) {
        const bool traditional = locale.script() == QLocale::TraditionalChineseScript
            || preferred.startsWith(QStringLiteral("zh-TW")) || preferred.startsWith(QStringLiteral("zh-HK"))
            || preferred.startsWith(QStringLiteral("zh-MO"));
        code = traditional ? QStringLiteral("zh-Hant") : QStringLiteral("zh-Hans");
    } else {
        // Other languages keep only the language subtag, so "ja-JP" gives "ja"; it is returned
        // only when that code is shipped.
        code = preferred.section(QLatin1Char('-'), 0, 0);
    }
    return shipped.contains(code) ? code : QString();
}

QString icuIdentifierOf(const QLocale &locale)
{
    // The C locale maps to the formatter's POSIX identifier, and any other locale gives its BCP 47
    // name.
    if (locale.language() == QLocale::C)
        return ZTDateFormatter::posixLocaleIdentifier();
    return locale.bcp47Name();
}

// Stored with release ordering, so a thread that loads it with acquire and finds it non-null also
// sees the constructed object.
std::atomic<ZTHelper *> g_helper{nullptr};
std::once_flag g_helperOnce;

} // namespace

ZTHelper &ZTHelper::helper()
{
    // Fast path once the helper exists, with no call_once involved.
    if (ZTHelper *helper = g_helper.load(std::memory_order_acquire))
        return *helper;
    // Only the first caller runs the lambda; other callers that reach call_once wait until it
    // returns.
    std::call_once(g_helperOnce, [] {
        auto *helper = new ZTHelper;
        g_helper.store(helper, std::memory_order_release);
        // Stored first: code run from here that asks for the helper gets this one.
        helper->initialization();
    });
    return *g_helper.load(std::memory_order_acquire);
}

// Until initUserLanguage runs, the display formatters use the system locale, its calendar and the
// system time zone.
ZTHelper::ZTHelper()
    : m_systemLocale(QLocale::system())
    , m_dateFormatters(icuIdentifierOf(QLocale::system()), ZTDateFormatter::Calendar::OfLocale,
                       ZTDateFormatter::Zone::System)
{
    // When the helper is first asked for from another thread, its thread affinity moves to the
    // application's thread.
    if (QCoreApplication *app = QCoreApplication::instance(); app && thread() != app->thread())
        moveToThread(app->thread());
}

ZTHelper::~ZTHelper() = default;

void ZTHelper::initialization()
{
    // The monitor is only queued here, while the language is resolved right away on the calling
    // thread.
    monitoringNetworkReachability();
    initUserLanguage();
}

void ZTHelper::monitoringNetworkReachability()
{
    // The monitor lives on the main thread, so its reports arrive there.
    ZTMainQueue::async(this, [this] {
        // Keeps a second queued run from making a second monitor.
        if (m_reachability)
            return;
        m_reachability = new ZTNetworkReachability(this);
        // Each report goes to networkStatusDidChange, which stores it and posts a notification.
        m_reachability->start([this](qint64 status) { networkStatusDidChange(status); });
    });
}

void ZTHelper::initUserLanguage()
{
    const QString stored = ZTUserDefaults::value(kUserLanguageKey).toString();
    // An empty, unknown or Auto code gives -1 or 0, which both leave index 0 (Auto); a stored "ja"
    // gives 4.
    const qsizetype index = stored.isEmpty() ? -1 : languageList().indexOf(stored);
    {
        QMutexLocker lock(&m_mutex);
        m_currentLanguage = index > 0 ? quint64(index) : 0;
    }
    // These are the same three steps as applyLanguageChange, but no notification is posted at
    // start-up.
    updateLocale();
    updateBundle();
    updateAlikeLanguage();
}

void ZTHelper::setUserLanguage(quint64 index)
{
    // Static, so it works on the shared instance whoever calls it.
    ZTHelper &helper = ZTHelper::helper();
    {
        QMutexLocker lock(&helper.m_mutex);
        helper.m_currentLanguage = index;
    }
    // Index 0, or an index past the table, gives a null code, which removes the stored key so that
    // the next start resolves to Auto.
    const QString code = languageStringFromlanguage(index);
    if (code.isNull())
        ZTUserDefaults::removeValue(kUserLanguageKey);
    else
        ZTUserDefaults::setValue(kUserLanguageKey, code);
    // The choice is written out before the change is applied and announced.
    ZTUserDefaults::synchronize();
    helper.applyLanguageChange();
}

void ZTHelper::currentLocaleDidChange(const QLocale &systemLocale)
{
    {
        QMutexLocker lock(&m_mutex);
        // The system locale is always recorded, but only Auto follows it; with a chosen language
        // nothing else changes and no notification is posted.
        m_systemLocale = systemLocale;
        if (m_currentLanguage != 0)
            return;
    }
    applyLanguageChange();
}

void ZTHelper::applyLanguageChange()
{
    // Locale and formatters first, then the text tables, then the resolved language and colon;
    // listeners are told only after all three have run.
    updateLocale();
    updateBundle();
    updateAlikeLanguage();
    ZTObject::postNotificationName(kZTLanguageChangeNotification);
}

void ZTHelper::updateLocale()
{
    // A null identifier (Auto, or an index past the table) selects the system locale.
    const QString identifier = localeIdentifier();
    QLocale systemLocale;
    {
        QMutexLocker lock(&m_mutex);
        systemLocale = m_systemLocale;
    }
    // With Japanese chosen this gives QLocale("ja") and ICU identifier "ja"; Auto on the C locale
    // gives the system locale and the POSIX identifier.
    const QLocale newLocale = identifier.isNull() ? systemLocale : QLocale(identifier);
    const QString icuIdentifier = identifier.isNull() ? icuIdentifierOf(systemLocale) : identifier;

    // The cached display formatters switch to the new identifier.
    m_dateFormatters.setLocaleIdentifier(icuIdentifier);
    // The ICU skeleton of am/pm marker, hour, minutes and seconds becomes the locale's own time
    // pattern, which timeString uses.
    const QString timePattern = ZTDateFormatter::dateFormatFromTemplate(QStringLiteral("ahmmss"), icuIdentifier);
    // The formatter is built outside the lock, so the lock is held only for the swap that follows.
    auto timeFormatter = std::make_unique<ZTDateFormatter>(timePattern, icuIdentifier, ZTDateFormatter::Calendar::OfLocale,
                                                           ZTDateFormatter::Zone::System);
    QMutexLocker lock(&m_mutex);
    m_timeDateFormatter = std::move(timeFormatter);
    m_locale = newLocale;
    m_formatterLocaleIdentifier = icuIdentifier;
}

void ZTHelper::updateBundle()
{
    const quint64 language = currentLanguage();
    QString code;
    // Auto loads the preferred localisation's table, a chosen index loads its own code, and an
    // index past the table loads none.
    if (language == 0)
        code = preferredLocalization();
    else if (language < quint64(kLanguageCount))
        code = languageList().at(qsizetype(language));
    // An unshipped preferred language such as "de-DE" has no file, so the table is null and
    // lookups fall back to English.
    auto languageTable = loadTable(code);
    // The English table is reloaded on each change and serves keys that are missing or
    // untranslated in the language table.
    auto spareTable = loadTable(QStringLiteral("en"));
    QMutexLocker lock(&m_mutex);
    m_languageTable = std::move(languageTable);
    m_spareTable = std::move(spareTable);
}

void ZTHelper::updateAlikeLanguage()
{
    quint64 alike = currentLanguage();
    if (alike == 0) {
        const QString preferred = preferredLocalization();
        const qsizetype index = preferred.isEmpty() ? -1 : languageList().indexOf(preferred);
        // With Auto, a shipped code gives its own index, so "ko" gives 5.
        if (index > 0) {
            alike = quint64(index);
        } else {
            // Otherwise the first matching prefix picks English or a Chinese script, and anything
            // else stays 0; for example "en-AU" gives 1 and "zh-HK" gives 3.
            static const std::array<std::pair<const char *, quint64>, 6> prefixes = {{
                {"en-", 1}, {"zh-Hans", 2}, {"zh-Hant", 3}, {"zh-HK", 3}, {"zh-TW", 3}, {"zh-CN", 2},
            }};
            for (const auto &[prefix, value] : prefixes) {
                if (!preferred.isEmpty() && preferred.startsWith(QLatin1String(prefix))) {
                    alike = value;
                    break;
                }
            }
        }
    }
    QMutexLocker lock(&m_mutex);
    m_alikeLanguage = alike;
    // The full-width colon is used for the two Chinese languages only.
    m_colonString = (alike == 2 || alike == 3) ? QStringLiteral("\uFF1A") : QStringLiteral(":");
}

QString ZTHelper::preferredLocalization() const
{
    QStringList preferred;
    {
        QMutexLocker lock(&m_mutex);
        // The stored system locale's UI languages, most preferred first.
        preferred = m_systemLocale.uiLanguages();
    }
    if (preferred.isEmpty())
        return {};
    const QStringList shipped = shippedLanguages();
    // The first preferred language that has a shipped table wins: ["de-DE", "ja-JP"] gives "ja"
    // when ja.json exists.
    for (const QString &language : std::as_const(preferred)) {
        const QString code = shippedLanguageFor(language, shipped);
        if (!code.isEmpty())
            return code;
    }
    // A language we have no texts for: English texts, neutral dates.
    return preferred.first();
}

QString ZTHelper::languageStringFromlanguage(quint64 index)
{
    // Auto (0) and any index from kLanguageCount on give a null text, which setUserLanguage reads
    // as a request to remove the key.
    if (index < 1 || index >= quint64(kLanguageCount))
        return {};
    return QString::fromUtf8(kLanguages[index].code);
}

QStringList ZTHelper::languageTextList()
{
    // Title 0 is looked up in the current tables, so it follows the language; the other titles are
    // each language's name in its own script.
    QStringList titles{ZTLocalizedString(QStringLiteral("action_auto"))};
    for (std::size_t i = 1; i < kLanguages.size(); ++i)
        titles << QString::fromUtf8(kLanguages[i].title);
    return titles;
}

QString ZTHelper::localeIdentifier()
{
    const quint64 language = helper().currentLanguage();
    if (language < 1 || language >= quint64(kLanguageCount))
        return {};
    return QString::fromUtf8(kLanguages[language].localeIdentifier);
}

QStringList ZTHelper::countryCodeList()
{
    QLocale systemLocale;
    {
        ZTHelper &self = helper();
        QMutexLocker lock(&self.m_mutex);
        systemLocale = self.m_systemLocale;
    }
    // The C locale is treated as having no region, so like an empty code it falls back to "US".
    QString systemRegion = systemLocale.language() == QLocale::C
        ? QString()
        : QLocale::territoryToCode(systemLocale.territory());
    // Entry 0 (Auto) is the system's region, and entries 1..7 are the table's fixed regions.
    QStringList codes{systemRegion.isEmpty() ? QStringLiteral("US") : systemRegion};
    for (std::size_t i = 1; i < kLanguages.size(); ++i)
        codes << QString::fromUtf8(kLanguages[i].region);
    return codes;
}

QString ZTHelper::countryCode()
{
    const QStringList codes = countryCodeList();
    const quint64 language = helper().currentLanguage();
    // Auto and an index past the list both give the system region.
    if (language >= 1 && language < quint64(codes.size()))
        return codes.at(qsizetype(language));
    return codes.first();
}

QString ZTHelper::applicationVersion()
{
    const QString version = QCoreApplication::applicationVersion();
    // The build-time version text is used when the application has no version set.
    return version.isEmpty() ? QStringLiteral(MEROVA_VERSION) : version;
}

QUrl ZTHelper::buyWebpageURL()
{
    // A setting may replace the default address.
    QString address = ZTAppSettings::stringValue(QStringLiteral("BuyWebpageURL"),
                                                 QStringLiteral("https://www.zantro.com/buy.asp"));
    // The suffix follows the resolved language, so Auto on a Japanese system still gets
    // "?lang=jp"; a resolved 0 adds no suffix.
    const quint64 alike = helper().alikeLanguage();
    if (alike >= 1 && alike < quint64(kLanguageCount))
        address += QString::fromUtf8(kLanguages[alike].purchaseSuffix);
    return QUrl(address);
}

QString ZTHelper::copyright()
{
    // A POSIX formatter gives Gregorian ASCII digits whatever the display calendar; a text that
    // does not parse gives 0, which the floor below raises.
    int year = ZTPOSIXDateFormatterWithFormat(QStringLiteral("yyyy"))
                   ->stringFromDate(QDateTime::currentDateTime())
                   .toInt();
    if (year < 2024)
        year = 2024;
    return QStringLiteral("Copyright \u00A9 %1 Zantro. All rights reserved.").arg(year);
}

quint64 ZTHelper::currentLanguage() const
{
    QMutexLocker lock(&m_mutex);
    return m_currentLanguage;
}

quint64 ZTHelper::alikeLanguage() const
{
    QMutexLocker lock(&m_mutex);
    return m_alikeLanguage;
}

qint64 ZTHelper::networkStatus() const
{
    QMutexLocker lock(&m_mutex);
    return m_networkStatus;
}

QLocale ZTHelper::locale() const
{
    QMutexLocker lock(&m_mutex);
    return m_locale;
}

QString ZTHelper::colonString() const
{
    QMutexLocker lock(&m_mutex);
    return m_colonString;
}

QStringList ZTHelper::languageList() const
{
    // Built once from the table, so a code's position in the list equals its language index and
    // indexOf of a stored code gives that index.
    static const QStringList codes = [] {
        QStringList list;
        for (const Language &language : kLanguages)
            list << QString::fromUtf8(language.code);
        return list;
    }();
    return codes;
}

bool ZTHelper::isLongTextLanguage() const
{
    const quint64 alike = alikeLanguage();
    // The resolved language is Russian or Spanish.
    return alike == 6 || alike == 7;
}

bool ZTHelper::networkReachable() const
{
    const qint64 status = networkStatus();
    // Unknown (-1) and unreachable (0) count as not reachable, and m_networkStatus starts at 0
    // until the monitor's first report.
    return status == 1 || status == 2;
}

void ZTHelper::networkStatusDidChange(qint64 status)
{
    {
        QMutexLocker lock(&m_mutex);
        m_networkStatus = status;
    }
    // Posted on every report, even when the status is unchanged.
    ZTObject::postNotificationName(kZTNetworkReachabilityChangedNotification);
}

QString ZTHelper::localizedString(const QString &key) const
{
    if (key.isNull())
        return QStringLiteral("");
    std::shared_ptr<const Table> languageTable;
    std::shared_ptr<const Table> spareTable;
    {
        QMutexLocker lock(&m_mutex);
        // Copies of the shared pointers keep both tables alive outside the lock even if
        // updateBundle swaps them in the meantime.
        languageTable = m_languageTable;
        spareTable = m_spareTable;
    }
    if (languageTable) {
        const auto it = languageTable->constFind(key);
        // An entry equal to its own key counts as untranslated and falls through to English.
        if (it != languageTable->constEnd() && it.value() != key)
            return it.value();
    }
    if (!spareTable)
        return QStringLiteral("");
    // The English text, or the key itself when English lacks it.
    return spareTable->value(key, key);
}

ZTDateFormatter *ZTHelper::dateFormatterWithFormat(const QString &format)
{
    // The cache uses the locale identifier that updateLocale last set.
    return m_dateFormatters.formatterWithFormat(format);
}

QString ZTHelper::formatterLocaleIdentifier() const
{
    QMutexLocker lock(&m_mutex);
    return m_formatterLocaleIdentifier;
}

QString ZTHelper::timeString(const QDateTime &date) const
{
    if (!date.isValid())
        return QStringLiteral("");
    QMutexLocker lock(&m_mutex);
    // The formatting runs under the lock because updateLocale may replace the formatter at any
    // time.
    return m_timeDateFormatter ? m_timeDateFormatter->stringFromDate(date) : QStringLiteral("");
}

void ZTHelper::setLanguageTableDirectory(const QString &directory)
{
    QMutexLocker lock(&g_tableDirectoryMutex);
    // An empty folder restores the embedded tables; nothing is reloaded here.
    g_tableDirectory = directory.isEmpty() ? kEmbeddedTableDirectory : directory;
}
