#pragma once

#include "Base/KKTemplateView.h"
#include "Base/TextField/ZTTextFieldDelegate.h"

#include <QPointer>
#include <functional>
#include <memory>

class QPushButton;
class QTimer;
class ZTButton;
class ZTCountryCodeModel;
using ZTCountryCodeModelPtr = std::shared_ptr<ZTCountryCodeModel>;
#include "Base/Selector/ZTCountryCodeSelector.h"
class ZTSegmentedControl;
class ZTTextField;

// The phone-or-e-mail part of the older account screens: the type selector
// (0 phone number, 1 e-mail address), a calling-code button over the left
// end of the account field (phone only), the code field with the send-code
// button over its right end. It asks the cloud service for a code under a
// waiting overlay on its host and then counts 60 s down before the button
// can ask again; switching the type empties both fields but leaves a running
// countdown alone. The owner checks the code and hears of edits, Return in
// the code field and failures through the callbacks.
class ZTVerifyCodeForm : public KKTemplateView, public ZTTextFieldDelegate
{
    Q_OBJECT
public:
    // Milliseconds since 1970; tests drive their own.
    using Clock = std::function<qint64()>;

    explicit ZTVerifyCodeForm(QWidget *overlayHost, QWidget *parent = nullptr);

    static constexpr int kCountDownSeconds = 60;
    static constexpr int kCodeLength = 6;
    static constexpr int kSelectorHeight = 26;
    static constexpr int kFieldHeight = 32;
    static constexpr int kSpacing = 14;
    static constexpr int kHeight = kSelectorHeight + 2 * (kSpacing + kFieldHeight);
    // The send button's title for the seconds left, or the send text once over.
    static QString countDownTitle(double secondsLeft);

    // Called after every edit in either field.
    std::function<void()> changed;
    // Return in the code field.
    std::function<void()> returnInCode;
    // A refused or undelivered code request.
    std::function<void(int code)> failed;
    // How the calling-code button reads an entry ("+86" or the flag and code).
    std::function<QString(const ZTCountryCodeModelPtr &)> countryCodeTitle;
    void setCodePlaceholderKey(const QString &key);
    void setClock(Clock clock) { m_clock = std::move(clock); }

    int selectedType() const;
    QString account() const;
    QString code() const;
    ZTCountryCodeModelPtr selectedCountryCode() const { return m_selectedCountryCode; }
    void setSelectedCountryCode(const ZTCountryCodeModelPtr &code);

    void typeSelectorValueChanged();
    void changeCountryCode();
    void getCode();
    void countDown();
    void timeout();
    void closeTimer();
    bool isCountingDown() const { return m_timer != nullptr; }
    void focusAccount();
    void setFieldsEnabled(bool enabled);
    void setDark(bool dark);

    ZTSegmentedControl *typeSelector() const { return m_typeSelector; }
    QPushButton *countryCodeButton() const { return m_countryCodeButton; }
    ZTTextField *accountTextField() const { return m_accountTextField; }
    ZTTextField *codeTextField() const { return m_codeTextField; }
    ZTButton *getCodeButton() const { return m_getCodeButton; }
    ZTCountryCodeSelector *countryCodeSelector() const { return m_countryCodeSelector; }

    void textFieldDidChange(ZTTextField *textField) override;
    bool textFieldShouldReturn(KKTextField *textField) override;
    bool textFieldShouldInsertTab(KKTextField *textField) override;

protected:
    void initSubviews() override;
    void updateLocalizableStrings() override;
    void didBuild() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutForm();
    void setUpTextFieldsEdgeInsets();
    qint64 now() const;

    QPointer<QWidget> m_overlayHost;
    ZTSegmentedControl *m_typeSelector = nullptr;
    QPushButton *m_countryCodeButton = nullptr;
    ZTTextField *m_accountTextField = nullptr;
    ZTTextField *m_codeTextField = nullptr;
    ZTButton *m_getCodeButton = nullptr;
    QTimer *m_timer = nullptr;
    qint64 m_timestamp = 0;
    ZTCountryCodeModelPtr m_selectedCountryCode;
    QString m_codePlaceholderKey = QStringLiteral("text_code");
    QPointer<ZTCountryCodeSelector> m_countryCodeSelector;
    Clock m_clock;
};
