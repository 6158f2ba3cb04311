// The name rules of ZTContactsModel: derived names, index letters and
// avatar initials.
#include "Model/Contacts/ZTContactsModel.h"

#include "Expand/Color/ZTColor.h"
#include "Expand/Language/ZTHelper.h"
#include "Expand/Text/ZTString.h"

namespace {

enum ContactsModelNamesLanguage : quint64 {
    English = 1,
    SimplifiedChinese = 2,
    Japanese = 4,
    Korean = 5,
    Russian = 6,
    Spanish = 7,
};

constexpr qsizetype kInitialsLength = 2;

bool givenNameFirst(quint64 language)
{
    return language == English || language == Russian || language == Spanish;
}

QString upperLetterOrOther(const QString &text)
{
    const QString first = text.left(1).toUpper();
    return !first.isEmpty() && first.at(0) >= u'A' && first.at(0) <= u'Z' ? first : QStringLiteral("#");
}

} // namespace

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
    if (!m_lastName.isEmpty() && !m_firstName.isEmpty()) {
        m_fullName = givenNameFirst(ZTHelper::helper().currentLanguage())
                         ? m_lastName + QLatin1Char(' ') + m_firstName
                         : m_firstName + m_lastName;
    } else {
        m_fullName = m_firstName.isEmpty() ? m_lastName : m_firstName;
    }
    if (m_fullName.isNull())
        m_fullName = QLatin1String("");

    const bool hasCompany = !m_companyName.isEmpty();
    const bool hasName = !m_fullName.isEmpty();
    if (hasCompany && hasName) {
        m_displayName = QStringLiteral("%1 (%2)").arg(m_companyName, m_fullName);
        m_PPText = getShortNameWithCompanyName(m_companyName, kInitialsLength);
    } else if (hasCompany) {
        m_displayName = m_companyName;
        m_PPText = getShortNameWithCompanyName(m_companyName, kInitialsLength);
    } else if (hasName) {
        m_displayName = m_fullName;
        m_PPText = getShortNameWithFullName(m_fullName, kInitialsLength);
    } else {
        m_displayName = QLatin1String("");
        m_PPText = QLatin1String("");
    }
    m_PPBGColor = ZTColor::PPBGColorWithText(m_displayName).value_or(QColor());
    m_indexTitle = getIndexTitleWithDisplayName(m_displayName);
    m_indexValue = getIndexValueWithIndexTitle(m_indexTitle);
}

const QStringList &ZTContactsModel::indexTitles()
{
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
    return ZTHelper::helper().alikeLanguage() == SimplifiedChinese ? getChineseIndexTitleWithDisplayName(displayName)
                                                                    : getEnglishIndexTitleWithDisplayName(displayName);
}

QString ZTContactsModel::getEnglishIndexTitleWithDisplayName(const QString &displayName)
{
    return upperLetterOrOther(displayName);
}

QString ZTContactsModel::getChineseIndexTitleWithDisplayName(const QString &displayName)
{
    const QString first = displayName.left(1);
    if (ZTString::isChinese(first))
        return upperLetterOrOther(ZTString::getMandarinLatin(first));
    return upperLetterOrOther(displayName);
}

qint64 ZTContactsModel::getIndexValueWithIndexTitle(const QString &indexTitle)
{
    const qsizetype index = indexTitles().indexOf(indexTitle);
    return index < 0 ? kOtherIndexValue : qint64(index);
}

QString ZTContactsModel::getShortNameWithFullName(const QString &fullName, qsizetype length)
{
    switch (ZTHelper::helper().currentLanguage()) {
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

QString ZTContactsModel::getShortNameWithCompanyName(const QString &companyName, qsizetype length)
{
    return ZTHelper::helper().currentLanguage() == SimplifiedChinese
               ? getChineseShortNameWithCompanyName(companyName, length)
               : getEnglishShortNameWithCompanyName(companyName, length);
}

QString ZTContactsModel::getEnglishShortNameWithFullName(const QString &fullName, qsizetype length)
{
    if (!fullName.contains(QLatin1Char(' ')))
        return getPrefixWithName(fullName, length);
    // The first letters of the first and last words; a one-letter word
    // (an initial) gives nothing.
    const QStringList words = fullName.split(QLatin1Char(' '));
    QString initials;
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
    return name.size() <= length ? name : name.left(length);
}

QString ZTContactsModel::getSuffixWithName(const QString &name, qsizetype length)
{
    return name.size() <= length ? name : name.right(length);
}
