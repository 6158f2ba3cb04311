#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

// One choice of a selector alert: its row text and whether it is chosen.
// userInfo is the caller's own, held weakly and never read by the alert.
struct ZTSAAction
{
    QString title;
    bool isSelected = false;
    QPointer<QObject> userInfo;

    // A new action appended to `list`; returns it.
    static ZTSAAction &actionWithTitle(const QString &title, bool isSelected, QList<ZTSAAction> &list)
    {
        list.append(ZTSAAction{title, isSelected, {}});
        return list.last();
    }
};
