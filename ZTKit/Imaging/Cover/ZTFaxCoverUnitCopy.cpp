/*
 * Builds a copy of a cover page's unit map with one recipient's values in it. The QMap copy shares
 * every unit with the caller's map. copyUnitForKey swaps in a fresh copy of a unit before giving
 * it a value, so units still shared with the caller are never changed. Automatic fields are
 * written without overlay, so text the user typed stays. A customised recipient's own fields are
 * written with overlay.
 */
#include "Imaging/Cover/ZTFaxCoverUnitCopy.h"

#include "Expand/Language/ZTDateFormatters.h"
#include "Expand/Text/ZTTextValue.h"
#include "Imaging/Cover/ZTFaxCoverTag.h"

namespace ZTFaxCoverUnitCopy {

ZTFaxCoverUnitMap copyWithRecipient(const ZTFaxCoverUnitMap &map, const ZTFaxCoverRecipient &recipient,
                                    qint64 pageCount, const QDateTime &now)
{
    ZTFaxCoverUnitMap result = map;
    // A disabled cover page returns the shared copy untouched.
    if (recipient.disabledCoverPage)
        return result;
    copyUnitForKey(result, ZTFaxCoverTag::Date, ZTShortDateString(now), false);
    copyUnitForKey(result, ZTFaxCoverTag::Pages, ZTStringFromInteger(pageCount), false);
    copyUnitForKey(result, ZTFaxCoverTag::Recipient, recipient.name, false);
    copyUnitForKey(result, ZTFaxCoverTag::RecipientFax, recipient.faxNumber, false);
    if (recipient.isCustomized) {
        copyUnitForKey(result, ZTFaxCoverTag::RecipientCC, recipient.carbonCopy, true);
        copyUnitForKey(result, ZTFaxCoverTag::RecipientSubject, recipient.subject, true);
        copyUnitForKey(result, ZTFaxCoverTag::Comments, recipient.comment, true);
        // Tick boxes receive bools. The overlay flag matters only for text units, so a Check unit
        // is replaced whatever it held.
        copyUnitForKey(result, ZTFaxCoverTag::Urgent, recipient.isUrgent, true);
        copyUnitForKey(result, ZTFaxCoverTag::ForReview, recipient.forReview, true);
        copyUnitForKey(result, ZTFaxCoverTag::PleaseComment, recipient.pleaseComment, true);
        copyUnitForKey(result, ZTFaxCoverTag::PleaseReply, recipient.pleaseReply, true);
        copyUnitForKey(result, ZTFaxCoverTag::PleaseRecycle, recipient.pleaseRecycle, true);
    }
    return result;
}

void copyUnitForKey(ZTFaxCoverUnitMap &map, const QString &tag, const QVariant &value, bool overlayValue)
{
    const ZTFaxCoverUnitPtr current = map.value(tag);
    if (!current)
        return;
    // What the user typed on the cover wins over an automatic value.
    const bool isText = current->contentType() == ZTFaxCoverUnit::Text
        || current->contentType() == ZTFaxCoverUnit::LongText;
    // For example, a Recipient unit holding "Sales" keeps it when overlay is off. If it holds ""
    // or nil, it takes the recipient's name.
    if (!overlayValue && isText && !current->stringValue().isEmpty())
        return;
    // The unit is copied so other recipients' maps, which share the original, do not see this
    // value.
    ZTFaxCoverUnitPtr unit = current->copy();
    // A null text is nil, not an empty value.
    const bool isNilText = value.typeId() == QMetaType::QString && value.toString().isNull();
    unit->setContentValue(isNilText ? QVariant() : value);
    map.insert(tag, unit);
}

} // namespace ZTFaxCoverUnitCopy
