/*
 * Sets a section's index and its title together: starred, groups, a letter from
 * ZTContactsModel::indexTitles(), or '#'.
 */
#include "Model/Contacts/ZTContactsSectionModel.h"

#include "Expand/Language/ZTLocalizedString.h"
#include "Model/Contacts/ZTContactsModel.h"

void ZTContactsSectionModel::setIndex(qint64 index)
{
    m_index = index;
    // Index 4 gives 'C'; 28 or any negative index gives '#'.
    const QStringList letters = ZTContactsModel::indexTitles();
    if (index == kStarredIndex)
        m_title = QStringLiteral("☆");
    else if (index == kGroupIndex)
        m_title = ZTLocalizedString(QStringLiteral("text_group"));
    else if (index >= kFirstLetterIndex && index - kFirstLetterIndex < letters.size())
        m_title = letters.at(index - kFirstLetterIndex);
    else
        m_title = QStringLiteral("#");
}
