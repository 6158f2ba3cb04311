#pragma once

#include <QString>

// What a cover page shows of one recipient: the values of a recipient
// record (ZTRecipientModel::coverRecipient), so imaging needs no record.
struct ZTFaxCoverRecipient
{
    QString name;
    QString faxNumber; // with its calling code
    bool disabledCoverPage = false;
    // Only a customised recipient brings its own carbon copy, subject,
    // comments and tick boxes.
    bool isCustomized = false;
    QString carbonCopy;
    QString subject;
    QString comment;
    bool isUrgent = false;
    bool forReview = false;
    bool pleaseComment = false;
    bool pleaseReply = false;
    bool pleaseRecycle = false;
};
