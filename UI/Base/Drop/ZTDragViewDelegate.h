#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class ZTDragView;

// What the owner of a ZTDragView hears; every member is optional.
struct ZTDragViewDelegate
{
    std::function<void(ZTDragView *, const QStringList &paths)> enteredFiles;
    std::function<void(ZTDragView *, const QStringList &paths)> exitedFiles;
    std::function<void(ZTDragView *, const QStringList &paths)> dropFiles;
    // The text shown while dragging these files.
    std::function<QString(ZTDragView *, const QStringList &paths)> titleForFiles;
};
