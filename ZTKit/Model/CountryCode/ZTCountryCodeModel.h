#pragma once

#include <QList>
#include <QString>
#include <memory>

class ZTCountryCodeModel;
class ZTCountryCodeRegistry;
using ZTCountryCodeModelPtr = std::shared_ptr<ZTCountryCodeModel>;

// One entry of the international calling-code list: the calling code, its
// region and the texts the recipient fields and the code picker show. Entries
// are made once by the registry; only their texts change with the language.
class ZTCountryCodeModel
{
public:
    ZTCountryCodeModel() = default;
    ZTCountryCodeModel(qint64 code, const QString &locale);

    // The process-wide registry, loaded from the embedded country-code resource
    // on first use.
    static ZTCountryCodeRegistry &shared();
    // The shared registry's entries in display order.
    static QList<ZTCountryCodeModelPtr> countryCodes();
    // The shared registry's entry of a region code; null when there is none.
    static ZTCountryCodeModelPtr countryCodeWithLocale(const QString &locale);

    qint64 code() const { return m_code; }
    void setCode(qint64 code) { m_code = code; }
    // The two-letter region code, such as "CN"; the entry's key.
    QString locale() const { return m_locale; }
    void setLocale(const QString &locale) { m_locale = locale; }
    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    // The flag emoji, or "".
    QString flag() const { return m_flag; }
    void setFlag(const QString &flag) { m_flag = flag; }
    // The list title, "🇯🇵 Japan".
    QString flagAndName() const { return m_flagAndName; }
    void setFlagAndName(const QString &text) { m_flagAndName = text; }
    // The short title of a chosen code, " 🇯🇵 +81 ".
    QString flagAndCode() const { return m_flagAndCode; }
    void setFlagAndCode(const QString &text) { m_flagAndCode = text; }
    // The prefix text, "+81 ".
    QString codeString() const { return m_codeString; }
    void setCodeString(const QString &text) { m_codeString = text; }

    // The position in the shared list; 0 when the entry is not in it.
    qsizetype index() const;

private:
    qint64 m_code = 0;
    QString m_locale;
    QString m_name;
    QString m_flag;
    QString m_flagAndName;
    QString m_flagAndCode;
    QString m_codeString;
};
