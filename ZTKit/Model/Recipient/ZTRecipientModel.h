#pragma once

#include "Imaging/Cover/ZTFaxCoverRecipient.h"
#include "Model/CountryCode/ZTCountryCodeModel.h"

#include <QString>
#include <memory>

// One recipient of a fax being composed: the number to dial, the name, an
// optional calling code and the recipient's own cover-page values. Lives in
// memory only; drafts keep the number, name and calling code.
class ZTRecipientModel
{
public:
    ZTRecipientModel() = default;

    // The calling code offered for the number; unused while
    // disabledCountryCode() is true.
    ZTCountryCodeModelPtr countryCode() const { return m_countryCode; }
    void setCountryCode(const ZTCountryCodeModelPtr &countryCode) { m_countryCode = countryCode; }
    QString fax() const { return m_fax; }
    void setFax(const QString &fax) { m_fax = fax; }
    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    // True (the start value) when no calling code goes in front of the number.
    bool disabledCountryCode() const { return m_disabledCountryCode; }
    void setDisabledCountryCode(bool disabled) { m_disabledCountryCode = disabled; }

    // The recipient's own cover values override what was typed on the cover page.
    bool isCustomized() const { return m_isCustomized; }
    void setIsCustomized(bool customized) { m_isCustomized = customized; }
    // No recipient values are filled into this recipient's cover page.
    bool disabledCoverPage() const { return m_disabledCoverPage; }
    void setDisabledCoverPage(bool disabled) { m_disabledCoverPage = disabled; }
    QString carbonCopy() const { return m_carbonCopy; }
    void setCarbonCopy(const QString &carbonCopy) { m_carbonCopy = carbonCopy; }
    QString subject() const { return m_subject; }
    void setSubject(const QString &subject) { m_subject = subject; }
    QString comment() const { return m_comment; }
    void setComment(const QString &comment) { m_comment = comment; }
    bool isUrgent() const { return m_isUrgent; }
    void setIsUrgent(bool urgent) { m_isUrgent = urgent; }
    bool forReview() const { return m_forReview; }
    void setForReview(bool forReview) { m_forReview = forReview; }
    bool pleaseComment() const { return m_pleaseComment; }
    void setPleaseComment(bool pleaseComment) { m_pleaseComment = pleaseComment; }
    bool pleaseReply() const { return m_pleaseReply; }
    void setPleaseReply(bool pleaseReply) { m_pleaseReply = pleaseReply; }
    bool pleaseRecycle() const { return m_pleaseRecycle; }
    void setPleaseRecycle(bool pleaseRecycle) { m_pleaseRecycle = pleaseRecycle; }

    // The number as the cover page shows it: "+86 12345" with the calling code
    // on, the bare number with it off or without a calling code.
    QString fullFaxNumber() const;
    // What a cover page shows of this recipient.
    ZTFaxCoverRecipient coverRecipient() const;

private:
    ZTCountryCodeModelPtr m_countryCode;
    QString m_fax;
    QString m_name;
    bool m_disabledCountryCode = true;
    bool m_isCustomized = false;
    bool m_disabledCoverPage = false;
    QString m_carbonCopy;
    QString m_subject;
    QString m_comment;
    bool m_isUrgent = false;
    bool m_forReview = false;
    bool m_pleaseComment = false;
    bool m_pleaseReply = false;
    bool m_pleaseRecycle = false;
};

using ZTRecipientModelPtr = std::shared_ptr<ZTRecipientModel>;
