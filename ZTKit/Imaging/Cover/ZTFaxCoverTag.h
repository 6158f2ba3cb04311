/*
 * The tag strings that name each cover-page field in the template and in saved cover files, which
 * are used as keys of a unit map. ZTFaxCoverUnitCopy fills Date, Pages, Recipient and RecipientFax
 * for every recipient whose cover page is enabled. It fills RecipientCC through PleaseRecycle only
 * for a customised recipient. The Sender group and Logo are not touched when recipients are filled
 * in.
 */
#pragma once

#include <QString>

// The tags of the cover-page fields, as the template, the cover settings and
// drafts write them.
namespace ZTFaxCoverTag {

inline const QString Date = QStringLiteral("TAG_FAX_COVER_DATE");
inline const QString Pages = QStringLiteral("TAG_FAX_COVER_PAGES");
inline const QString Recipient = QStringLiteral("TAG_FAX_COVER_RECIPIENT");
inline const QString RecipientFax = QStringLiteral("TAG_FAX_COVER_RECIPIENT_FAX");
inline const QString RecipientCC = QStringLiteral("TAG_FAX_COVER_RECIPIENT_CC");
inline const QString RecipientSubject = QStringLiteral("TAG_FAX_COVER_RECIPIENT_SUBJECT");
inline const QString Comments = QStringLiteral("TAG_FAX_COVER_COMMENTS");
inline const QString Urgent = QStringLiteral("TAG_FAX_COVER_URGENT");
inline const QString ForReview = QStringLiteral("TAG_FAX_COVER_FOR_REVIEW");
inline const QString PleaseComment = QStringLiteral("TAG_FAX_COVER_PLEASE_COMMENT");
inline const QString PleaseReply = QStringLiteral("TAG_FAX_COVER_PLEASE_REPLY");
inline const QString PleaseRecycle = QStringLiteral("TAG_FAX_COVER_PLEASE_RECYCLE");
inline const QString Sender = QStringLiteral("TAG_FAX_COVER_SENDER");
inline const QString SenderCompany = QStringLiteral("TAG_FAX_COVER_SENDER_COMPANY");
inline const QString SenderPhone = QStringLiteral("TAG_FAX_COVER_SENDER_PHONE");
inline const QString SenderFax = QStringLiteral("TAG_FAX_COVER_SENDER_FAX");
inline const QString SenderAddress = QStringLiteral("TAG_FAX_COVER_SENDER_ADDRESS");
inline const QString SenderEmail = QStringLiteral("TAG_FAX_COVER_SENDER_EMAIL");
inline const QString Logo = QStringLiteral("TAG_FAX_COVER_LOGO");

} // namespace ZTFaxCoverTag
