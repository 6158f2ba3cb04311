#pragma once

#include <QList>
#include <QUrl>
#include <memory>

class MVSendFaxPageCell;
class MVSendFaxPageAddCell;
class ZTFaxPage;
using ZTFaxPagePtr = std::shared_ptr<ZTFaxPage>;

inline const QString kMVSendFaxPageCellShowMoreButtonNotification =
    QStringLiteral("MVSendFaxPageCellShowMoreButtonNotification");

// What a page tile of the strip reports; every member does nothing by default.
class MVSendFaxPageCellDelegate
{
public:
    virtual ~MVSendFaxPageCellDelegate() = default;
    virtual void sendFaxPageCellPreview(MVSendFaxPageCell *, const ZTFaxPagePtr &) {}
    virtual void sendFaxPageCellEdit(MVSendFaxPageCell *, const ZTFaxPagePtr &) {}
    virtual void sendFaxPageCellRemove(MVSendFaxPageCell *, const ZTFaxPagePtr &) {}
};

// What the add-page tile reports.
class MVSendFaxPageAddCellDelegate
{
public:
    virtual ~MVSendFaxPageAddCellDelegate() = default;
    virtual void sendFaxPageAddCellDidClick(MVSendFaxPageAddCell *cell) = 0;
    virtual void sendFaxPageAddCellDidDropFiles(MVSendFaxPageAddCell *cell, const QList<QUrl> &files) = 0;
};
