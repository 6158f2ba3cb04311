#pragma once

#include "Compose/MVSendFaxPageCellDelegate.h"

#include <QList>
#include <QUrl>
#include <memory>

class MVSendFaxPageView;
class ZTFaxModel;
using ZTFaxModelPtr = std::shared_ptr<ZTFaxModel>;

// What the page strip reports to the compose page. The strip hands the same
// delegate to its tiles, so it answers theirs too. Every member does nothing
// by default.
class MVSendFaxPageViewDelegate : public MVSendFaxPageCellDelegate, public MVSendFaxPageAddCellDelegate
{
public:
    virtual void sendFaxPageViewBeginConvertFiles(MVSendFaxPageView *, const QList<QUrl> &) {}
    virtual void sendFaxPageViewConvertingFile(MVSendFaxPageView *, const QUrl &, double) {}
    virtual void sendFaxPageViewDidEndConvertFiles(MVSendFaxPageView *, const QList<QUrl> &) {}
    virtual void sendFaxPageViewBeginConvertFax(MVSendFaxPageView *, const ZTFaxModelPtr &) {}
    virtual void sendFaxPageViewConvertingFax(MVSendFaxPageView *, const ZTFaxModelPtr &, double) {}
    virtual void sendFaxPageViewDidEndConvertFax(MVSendFaxPageView *, const ZTFaxModelPtr &) {}
    virtual void sendFaxPageViewRedrawFaxCover(MVSendFaxPageView *, const ZTFaxPagePtr &) {}
    void sendFaxPageAddCellDidClick(MVSendFaxPageAddCell *) override {}
    void sendFaxPageAddCellDidDropFiles(MVSendFaxPageAddCell *, const QList<QUrl> &) override {}
};
