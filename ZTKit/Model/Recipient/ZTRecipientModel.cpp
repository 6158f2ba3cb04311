#include "Model/Recipient/ZTRecipientModel.h"

QString ZTRecipientModel::fullFaxNumber() const
{
    const QString number = m_fax.isNull() ? QStringLiteral("") : m_fax;
    // Without an entry there is no code to dial; "+0" would be a wrong number.
    if (m_disabledCountryCode || !m_countryCode)
        return number;
    return QStringLiteral("+%1 ").arg(m_countryCode->code()) + number;
}
