#pragma once

#include <QList>
#include <QString>
#include <memory>

class ZTContactsModel;
using ZTContactsModelPtr = std::shared_ptr<ZTContactsModel>;

// One section of the contacts lists: 0 starred ("☆"), 1 groups, 2..27 the
// letters A..Z, anything else "#".
class ZTContactsSectionModel
{
public:
    static constexpr qint64 kStarredIndex = 0;
    static constexpr qint64 kGroupIndex = 1;
    static constexpr qint64 kFirstLetterIndex = 2;

    qint64 index() const { return m_index; }
    // Also sets the title that belongs to the index.
    void setIndex(qint64 index);
    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    QList<ZTContactsModelPtr> &contactsList() { return m_contactsList; }
    const QList<ZTContactsModelPtr> &contactsList() const { return m_contactsList; }

private:
    QString m_title;
    qint64 m_index = 0;
    QList<ZTContactsModelPtr> m_contactsList;
};
