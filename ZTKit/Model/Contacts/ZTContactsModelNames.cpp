// The name rules of ZTContactsModel: derived names, index letters and
// avatar initials.
#include "Model/Contacts/ZTContactsModel.h"

#include "Expand/Color/ZTColor.h"
#include "Expand/Language/ZTHelper.h"
#include "Expand/Text/ZTString.h"

namespace {

// Language codes as ZTHelper reports them; a code not listed here takes the default branch of each
// comparison or switch below.
enum ContactsModelNamesLanguage : quint64 {
    English = 1,
    SimplifiedChinese = 2,
    Japanese = 4,
    Korean = 5,
    Russian = 6,
    Spanish = 7,
};

// Avatar initials are at most two characters long: 'Ann Lee' gives 'AL', a company 'Acme' gives
// 'Ac'.
constexpr qsizetype kInitialsLength = 2;

// True where the full name is m_lastName, a space, then m_firstName; every other language joins
// m_firstName and m_lastName with no space.
bool givenNameFirst(quint64 language)
{
    return language == English || language == Russian || language == Spanish;
}

// The index title of everything that is not a letter A..Z, one shared text returned by reference.
const QString &otherIndexTitle()
{
    static const QString other = QStringLiteral("#");
    return other;
}

QString upperLetterOrOther(const QString &text)
{
    // An ASCII first character needs no case mapping: the shared title
    // saves every loaded contact a text of its own.
    if (text.isEmpty())
        return otherIndexTitle();
    // Only the first UTF-16 unit decides: 'bob' gives 'b', then 'B', then indexTitles().at(1), and
    // '7' gives '#'.
    const char16_t unit = text.front().unicode();
    if (unit < 0x80) {
        const char16_t upper = unit >= u'a' && unit <= u'z' ? char16_t(unit - u'a' + u'A') : unit;
        return upper >= u'A' && upper <= u'Z' ? ZTContactsModel::indexTitles().at(upper - u'A') : otherIndexTitle();
    }
    // Outside ASCII, Qt upper-cases the first character, and only a result in A..Z becomes a
    // title, so 'é' gives 'É' and then '#'.
    const QString first = text.left(1).toUpper();
    return !first.isEmpty() && first.at(0) >= u'A' && first.at(0) <= u'Z' ? first : otherIndexTitle();
}

// Whether `text` is "company (name)", as a contact's own display name is.
bool isCompanyAndName(const QString &text, const QString &company, const QString &name)
{
    // Both parts plus ' (' and ')': 'Acme' and 'Ann' need 4 + 3 + 3 = 10 characters, 'Acme (Ann)';
    // a wrong size fails before any text is compared.
    const qsizetype size = company.size() + name.size() + 3;
    return text.size() == size && text.startsWith(company) && text.endsWith(QLatin1Char(')')) &&
           QStringView(text).mid(company.size(), 2) == u" (" && QStringView(text).mid(company.size() + 2, name.size()) == name;
}

} // namespace

// Each setter recomputes every derived value from the current language, so a change to one part
// updates the full name, display name, initials, colour and index together.
void ZTContactsModel::setLastName(const QString &lastName)
{
    m_lastName = lastName;
    updateIndex();
}

void ZTContactsModel::setFirstName(const QString &firstName)
{
    m_firstName = firstName;
    updateIndex();
}

void ZTContactsModel::setCompanyName(const QString &companyName)
{
    m_companyName = companyName;
    updateIndex();
}

void ZTContactsModel::updateIndex()
{
    const ZTHelper &helper = ZTHelper::helper();
    // No stored display name here: the display name is always composed anew.
    updateDerivedNames(helper.currentLanguage(), helper.alikeLanguage(), nullptr);
}

void ZTContactsModel::updateDerivedNames(quint64 language, quint64 alikeLanguage, const QString *storedDisplayName)
{
    // With both parts the order depends on the language; with only one, that part alone is the
    // full name.
    if (!m_lastName.isEmpty() && !m_firstName.isEmpty()) {
        // With last name 'Lee' and first name 'Ann', English gives 'Lee Ann' and Chinese gives
        // 'AnnLee'.
        m_fullName = givenNameFirst(language) ? m_lastName + QLatin1Char(' ') + m_firstName : m_firstName + m_lastName;
    } else {
        m_fullName = m_firstName.isEmpty() ? m_lastName : m_firstName;
    }
    // A null last name taken when both parts are empty becomes an empty, non-null text.
    if (m_fullName.isNull())
        m_fullName = QLatin1String("");

    const bool hasCompany = !m_companyName.isEmpty();
    const bool hasName = !m_fullName.isEmpty();
    QString displayName;
    // Company and name give 'Acme (Ann)' with the company's initials; a company alone gives the
    // company for both; a name alone gives its own initials; with neither, both texts are empty.
    if (hasCompany && hasName) {
        // A stored row mostly holds this very text: shared, not made again.
        displayName = storedDisplayName && isCompanyAndName(*storedDisplayName, m_companyName, m_fullName)
                          ? *storedDisplayName
                          : QStringLiteral("%1 (%2)").arg(m_companyName, m_fullName);
        m_PPText = shortNameWithCompanyName(language, m_companyName, kInitialsLength);
    } else if (hasCompany) {
        displayName = m_companyName;
        m_PPText = shortNameWithCompanyName(language, m_companyName, kInitialsLength);
    } else if (hasName) {
        displayName = m_fullName;
        m_PPText = shortNameWithFullName(language, m_fullName, kInitialsLength);
    } else {
        displayName = QLatin1String("");
        m_PPText = QLatin1String("");
    }
    // The colour and the index letter are those of the composed name, even
    // where a stored display name then takes its place.
    m_PPBGColor = ZTColor::PPBGColorWithText(displayName).value_or(QColor());
    // The index letter follows alikeLanguage, while the name order and the initials follow
    // language.
    m_indexTitle = alikeLanguage == SimplifiedChinese ? getChineseIndexTitleWithDisplayName(displayName)
                                                      : getEnglishIndexTitleWithDisplayName(displayName);
    // A title 'B' gives 1; '#' gives kOtherIndexValue.
    m_indexValue = getIndexValueWithIndexTitle(m_indexTitle);
    // A stored text replaces the composed one even when they differ; when they match, the stored
    // copy is kept and shared.
    m_displayName = storedDisplayName ? *storedDisplayName : std::move(displayName);
}

const QStringList &ZTContactsModel::indexTitles()
{
    // Built once on first use: 26 texts 'A'..'Z', with 'A' at position 0.
    static const QStringList titles = [] {
        QStringList letters;
        for (char16_t letter = u'A'; letter <= u'Z'; ++letter)
            letters.append(QString(QChar(letter)));
        return letters;
    }();
    return titles;
}

QString ZTContactsModel::getIndexTitleWithDisplayName(const QString &displayName)
{
    // Reads the current alikeLanguage on each call, where updateDerivedNames receives it as an
    // argument.
    return ZTHelper::helper().alikeLanguage() == SimplifiedChinese ? getChineseIndexTitleWithDisplayName(displayName)
                                                                    : getEnglishIndexTitleWithDisplayName(displayName);
}

QString ZTContactsModel::getEnglishIndexTitleWithDisplayName(const QString &displayName)
{
    return upperLetterOrOther(displayName);
}

QString ZTContactsModel::getChineseIndexTitleWithDisplayName(const QString &displayName)
{
    // Only the first character counts: a Chinese one is replaced by its Mandarin Latin spelling,
    // whose first letter gives the title; anything else takes the English rule.
    const QString first = displayName.left(1);
    if (ZTString::isChinese(first))
        return upperLetterOrOther(ZTString::getMandarinLatin(first));
    return upperLetterOrOther(displayName);
}

qint64 ZTContactsModel::getIndexValueWithIndexTitle(const QString &indexTitle)
{
    // A single letter A..Z maps straight to 0..25, so 'C' gives 2, with no search of indexTitles;
    // '#' and any other text give kOtherIndexValue.
    if (indexTitle.size() == 1 && indexTitle.front() >= u'A' && indexTitle.front() <= u'Z')
        return indexTitle.front().unicode() - u'A';
    const qsizetype index = indexTitles().indexOf(indexTitle);
    return index < 0 ? kOtherIndexValue : qint64(index);
}

QString ZTContactsModel::getShortNameWithFullName(const QString &fullName, qsizetype length)
{
    return shortNameWithFullName(ZTHelper::helper().currentLanguage(), fullName, length);
}

QString ZTContactsModel::getShortNameWithCompanyName(const QString &companyName, qsizetype length)
{
    return shortNameWithCompanyName(ZTHelper::helper().currentLanguage(), companyName, length);
}

QString ZTContactsModel::shortNameWithFullName(quint64 language, const QString &fullName, qsizetype length)
{
    // Chinese, Japanese and Korean keep the last characters; every other code, listed or not,
    // takes the English rule.
    switch (language) {
    case SimplifiedChinese:
        return getChineseShortNameWithFullName(fullName, length);
    case Japanese:
        return getJapaneseShortNameWithFullName(fullName, length);
    case Korean:
        return getKoreanShortNameWithFullName(fullName, length);
    default:
        return getEnglishShortNameWithFullName(fullName, length);
    }
}

QString ZTContactsModel::shortNameWithCompanyName(quint64 language, const QString &companyName, qsizetype length)
{
    // Only Chinese drops a province or city; every other language takes the plain prefix.
    return language == SimplifiedChinese ? getChineseShortNameWithCompanyName(companyName, length)
                                         : getEnglishShortNameWithCompanyName(companyName, length);
}

QString ZTContactsModel::getEnglishShortNameWithFullName(const QString &fullName, qsizetype length)
{
    // A name without a space gives its first `length` characters: 'Madonna' gives 'Ma'.
    if (!fullName.contains(QLatin1Char(' ')))
        return getPrefixWithName(fullName, length);
    // The first letters of the first and last words; a one-letter word
    // (an initial) gives nothing.
    const QStringList words = fullName.split(QLatin1Char(' '));
    QString initials;
    // 'Ann B Lee' gives 'AL', 'J Lee' only 'L', 'J R' an empty text; this path never yields more
    // than two characters, whatever `length` is.
    for (const QString &word : {words.first(), words.last()}) {
        if (word.size() >= 2)
            initials += word.at(0);
    }
    return initials;
}

QString ZTContactsModel::getEnglishShortNameWithCompanyName(const QString &companyName, qsizetype length)
{
    return getPrefixWithName(companyName, length);
}

QString ZTContactsModel::getChineseShortNameWithFullName(const QString &fullName, qsizetype length)
{
    return getSuffixWithName(fullName, length); // the given name
}

QString ZTContactsModel::getChineseShortNameWithCompanyName(const QString &companyName, qsizetype length)
{
    // A leading province, else a leading city, is left out of the initials.
    QString name = companyName;
    // The marker must be at position 2 or later with no space before it: 'AB省CDEF' becomes 'CDEF'
    // and then 'CD', while a marker at 0 or 1 leaves the name whole; '市' is looked for only when
    // no '省' is found.
    qsizetype mark = name.indexOf(QStringLiteral("省"));
    if (mark < 0)
        mark = name.indexOf(QStringLiteral("市"));
    if (mark >= 2 && !name.left(mark).contains(QLatin1Char(' ')))
        name = name.mid(mark + 1);
    return getPrefixWithName(name, length);
}

QString ZTContactsModel::getJapaneseShortNameWithFullName(const QString &fullName, qsizetype length)
{
    return getSuffixWithName(fullName, length);
}

QString ZTContactsModel::getKoreanShortNameWithFullName(const QString &fullName, qsizetype length)
{
    return getSuffixWithName(fullName, length);
}

QString ZTContactsModel::getPrefixWithName(const QString &name, qsizetype length)
{
    // An empty name gives empty initials; 'Acme' with length 2 gives 'Ac'.
    return name.size() <= length ? name : name.left(length);
}

QString ZTContactsModel::getSuffixWithName(const QString &name, qsizetype length)
{
    // 'Lee' with length 2 gives 'ee'.
    return name.size() <= length ? name : name.right(length);
}
