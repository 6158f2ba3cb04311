#pragma once

#include <QList>
#include <QUrl>

class ZTFaxPageAddItem;

// What an add tile tells its owner: files dropped on it, in drag order.
class ZTFaxPageAddItemDelegate
{
public:
    virtual ~ZTFaxPageAddItemDelegate() = default;

    virtual void faxPageAddItemDropFiles(ZTFaxPageAddItem *item, const QList<QUrl> &files) = 0;
};
