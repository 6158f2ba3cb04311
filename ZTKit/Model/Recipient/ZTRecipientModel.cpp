/*
 * Derives the number to dial and the cover-page values of one recipient from its stored fields.
 */
#include "Model/Recipient/ZTRecipientModel.h"

QString ZTRecipientModel::fullFaxNumber() const
{
    // A null number becomes an empty one, so the result is never null, also when a calling code
    // goes in front.
    const QString number = m_fax.isNull() ? QStringLiteral("") : m_fax;
    // Without an entry there is no code to dial; "+0" would be a wrong number.
    if (m_disabledCountryCode || !m_countryCode)
        return number;
    return QStringLiteral("+%1 ").arg(m_countryCode->code()) + number;
}

ZTFaxCoverRecipient ZTRecipientModel::coverRecipient() const
{
    ZTFaxCoverRecipient cover;
    cover.name = m_name;
    // The cover gets the number through fullFaxNumber, with its calling code when one applies, not
    // the bare m_fax.
    cover.faxNumber = fullFaxNumber();
    cover.disabledCoverPage = m_disabledCoverPage;
    cover.isCustomized = m_isCustomized;
    cover.carbonCopy = m_carbonCopy;
    cover.subject = m_subject;
    cover.comment = m_comment;
    cover.isUrgent = m_isUrgent;
    cover.forReview = m_forReview;
    cover.pleaseComment = m_pleaseComment;
    cover.pleaseReply = m_pleaseReply;
    cover.pleaseRecycle = m_pleaseRecycle;
    return cover;
}
