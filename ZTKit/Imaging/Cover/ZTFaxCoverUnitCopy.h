#pragma once

#include "Imaging/Cover/ZTFaxCoverRecipient.h"
#include "Imaging/Cover/ZTFaxCoverUnit.h"

#include <QDateTime>

// Per-recipient copies of a cover page's unit map. The units of the map given
// are never changed: every unit that takes a value in the answer is a new copy.
namespace ZTFaxCoverUnitCopy {

// The map with the recipient's values: date (of `now`), page count, name and
// number unless the user typed their own; for a customised recipient also
// its carbon copy, subject, comments and tick boxes, whatever was typed.
// A recipient whose cover page is disabled gets the map unchanged.
ZTFaxCoverUnitMap copyWithRecipient(const ZTFaxCoverUnitMap &map, const ZTFaxCoverRecipient &recipient,
                                    qint64 pageCount, const QDateTime &now = QDateTime::currentDateTime());

// Replaces the unit under the tag by a copy carrying the value. Without
// overlay a text unit that already holds text keeps it. Nothing for a tag the
// map lacks.
void copyUnitForKey(ZTFaxCoverUnitMap &map, const QString &tag, const QVariant &value, bool overlayValue);

} // namespace ZTFaxCoverUnitCopy
