#pragma once

#include <QtGlobal>

// A row of a sectioned list: what the list screens insert, remove and reload.
struct ZTIndexPath
{
    qint64 row = 0;
    qint64 section = 0;

    static ZTIndexPath indexPathForRow(qint64 row, qint64 section) { return {row, section}; }
    friend bool operator==(const ZTIndexPath &, const ZTIndexPath &) = default;
};
