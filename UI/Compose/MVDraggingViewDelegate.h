#pragma once

#include "Imaging/ZTImage.h"

#include <QStringList>

class MVDraggingView;

// What an MVDraggingView asks and tells; every member is optional.
class MVDraggingViewDelegate
{
public:
    virtual ~MVDraggingViewDelegate() = default;
    virtual ZTImage imageForDraggingView(MVDraggingView *, const QStringList &) { return {}; }
    // A null title shows an empty one.
    virtual QString titleForDraggingView(MVDraggingView *, const QStringList &) { return {}; }
    virtual void draggingViewEnteredFiles(MVDraggingView *, const QStringList &) {}
    virtual void draggingViewExitedFiles(MVDraggingView *, const QStringList &) {}
    virtual void draggingViewDropFiles(MVDraggingView *, const QStringList &) {}
};
