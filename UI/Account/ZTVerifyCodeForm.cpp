/*
 * A form that requests a verification code for a phone number (segment 0) or an e-mail address
 * (segment 1) and collects it. For phones, a country-code button sits inside the account field.
 * getCode sends the request and shows an overlay on the host view. On success it starts a
 * countdown that keeps the send button disabled, measured against the clock, not by counting
 * ticks. Owners take part through the changed, failed, returnInCode and countryCodeTitle hooks.
 */
#include "Account/ZTVerifyCodeForm.h"

#include "Base/Alert/ZTAlertView.h"
#include "Base/Button/ZTSCSubButton.h"
#include "Base/Button/ZTSegmentedControl.h"
#include "Base/Selector/ZTCountryCodeSelector.h"
#include "Base/TextField/ZTTextField.h"
#include "Base/ZTButton.h"
#include "Base/ZTColorFunctions.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Model/CountryCode/ZTCountryCodeModel.h"
#include "Model/User/ZTUserModel.h"

#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

ZTVerifyCodeForm::ZTVerifyCodeForm(QWidget *overlayHost, QWidget *parent)
    : KKTemplateView(parent), m_overlayHost(overlayHost)
{
    setObjectName(QStringLiteral("ZTVerifyCodeForm"));
}

QString ZTVerifyCodeForm::countDownTitle(double secondsLeft)
{
    // A negative time means the countdown is over. Otherwise seconds are rounded to whole numbers,
    // so 59.6 shows as "60s".
    if (secondsLeft < 0)
        return ZTLocalizedString(QStringLiteral("text_send_code"));
    return QString::number(secondsLeft, 'f', 0) + QLatin1Char('s');
}

qint64 ZTVerifyCodeForm::now() const
{
    // An installed clock replaces the wall clock.
    return m_clock ? m_clock() : QDateTime::currentMSecsSinceEpoch();
}

void ZTVerifyCodeForm::initSubviews()
{
    KKTemplateView::initSubviews();
    m_typeSelector = KKMake<ZTSegmentedControl>(this);
    m_typeSelector->setObjectName(QStringLiteral("typeSelector"));
    // The order of labels fixes the types: 0 for phone and 1 for e-mail, as selectedType reads
    // them.
    m_typeSelector->setLabels({ZTLocalizedString(QStringLiteral("text_phone_number")),
                               ZTLocalizedString(QStringLiteral("text_email"))},
                              ZTSegmentedControl::SelectOne, ZTColorWithHex(0xCC0072));
    connect(m_typeSelector, &ZTSegmentedControl::actionTriggered, this, [this] { typeSelectorValueChanged(); });

    m_accountTextField = KKMake<ZTTextField>(this);
    m_accountTextField->setObjectName(QStringLiteral("accountTextField"));
    m_accountTextField->setUnderlineStyle(1);
    m_accountTextField->setFieldDelegate(this);

    // The button is a child of the account field and sits at its left edge; the field's left inset
    // keeps the typed text clear of it.
    m_countryCodeButton = new QPushButton(m_accountTextField);
    m_countryCodeButton->setObjectName(QStringLiteral("countryCodeButton"));
    m_countryCodeButton->setFlat(true);
    m_countryCodeButton->setCursor(Qt::PointingHandCursor);
    // Kept out of the focus chain, so clicking it does not pull focus from the field.
    m_countryCodeButton->setFocusPolicy(Qt::NoFocus);
    connect(m_countryCodeButton, &QPushButton::clicked, this, &ZTVerifyCodeForm::changeCountryCode);

    m_codeTextField = KKMake<ZTTextField>(this);
    m_codeTextField->setObjectName(QStringLiteral("codeTextField"));
    m_codeTextField->setUnderlineStyle(1);
    m_codeTextField->setFieldDelegate(this);

    // Lives at the right edge of the code field; the field's right inset reserves its width.
    m_getCodeButton = new ZTButton(m_codeTextField);
    m_getCodeButton->setObjectName(QStringLiteral("getCodeButton"));
    m_getCodeButton->setFocusPolicy(Qt::NoFocus);
    m_getCodeButton->addTarget(this, [this](ZTButton *) { getCode(); });
}

void ZTVerifyCodeForm::didBuild()
{
    KKTemplateView::didBuild();
    // The first listed country starts selected. An empty list gives a null code and an empty
    // button title.
    setSelectedCountryCode(ZTCountryCodeModel::countryCodes().value(0));
    m_typeSelector->setSelectedSegment(0);
    // The handler is called directly, so that the placeholder, the country-code button and the
    // insets match the selection from the start.
    typeSelectorValueChanged();
}

void ZTVerifyCodeForm::updateLocalizableStrings()
{
    KKTemplateView::updateLocalizableStrings();
    // The stored key lets a language change translate the placeholder again.
    m_codeTextField->setPlaceholder(ZTLocalizedString(m_codePlaceholderKey));
    // A language change shows the send text until the next tick.
    m_getCodeButton->setTitle(ZTLocalizedString(QStringLiteral("text_send_code")));
    // The labels and the account placeholder are refreshed only while a segment is selected.
    if (m_typeSelector->selectedSegment() >= 0) {
        m_typeSelector->setLabel(ZTLocalizedString(QStringLiteral("text_phone_number")), 0);
        m_typeSelector->setLabel(ZTLocalizedString(QStringLiteral("text_email")), 1);
        m_accountTextField->setPlaceholder(m_typeSelector->itemAtIndex(m_typeSelector->selectedSegment())
                                               ? m_typeSelector->itemAtIndex(m_typeSelector->selectedSegment())->text()
                                               : QString());
    }
    // New texts change the widths of the selector and the buttons, so the layout is redone.
    layoutForm();
}

void ZTVerifyCodeForm::setCodePlaceholderKey(const QString &key)
{
    // The key is kept, so later language changes use it too.
    m_codePlaceholderKey = key;
    m_codeTextField->setPlaceholder(ZTLocalizedString(key));
}

void ZTVerifyCodeForm::setDark(bool dark)
{
    for (ZTTextField *field : {m_accountTextField, m_codeTextField}) {
        if (dark)
            field->setUpDarkStyle();
        else
            field->setUpDefaultStyle();
        // The underline shows while editing: light on dark, and the brand colour on light.
        field->setUnderlineEditingColor(dark ? ZTColor::white(0.75) : ZTColorWithHex(0xCC0072));
    }
    m_getCodeButton->setTitleColor(dark ? QColor(Qt::white) : ZTColorWithHex(0x555555), ZTButtonStateNormal);
    // Counting down it is disabled: dimmer than the enabled title, yet 4.5:1
    // on the field it sits in. The dark field's grey is lighter than the
    // window, so there it takes the field's own placeholder grey.
    if (dark)
        m_getCodeButton->setTitleColor(m_codeTextField->placeholderColor(), ZTButtonStateDisabled);
    else
        m_getCodeButton->setPaletteDisabledTitleColor();
    QPalette palette = m_countryCodeButton->palette();
    // The country-code text is near-white on dark and near-black on light.
    palette.setColor(QPalette::ButtonText, dark ? ZTColor::white(0.9) : ZTColor::white(0.1));
    m_countryCodeButton->setPalette(palette);
}

void ZTVerifyCodeForm::resizeEvent(QResizeEvent *event)
{
    KKTemplateView::resizeEvent(event);
    layoutForm();
}

void ZTVerifyCodeForm::layoutForm()
{
    const int w = width();
    // The selector is centred, at least 200 wide but never wider than the form. For a 150-wide
    // form it is 150.
    const int selectorWidth = qMin(w, qMax(200, m_typeSelector->sizeHint().width()));
    m_typeSelector->setGeometry((w - selectorWidth) / 2, 0, selectorWidth, kSelectorHeight);
    m_accountTextField->setGeometry(0, kSelectorHeight + kSpacing, w, kFieldHeight);
    m_codeTextField->setGeometry(0, kSelectorHeight + 2 * kSpacing + kFieldHeight, w, kFieldHeight);
    // The country button is as wide as its text plus 16, so "+44" and "+1234" get different
    // widths.
    const int codeWidth = m_countryCodeButton->fontMetrics().horizontalAdvance(m_countryCodeButton->text()) + 16;
    m_countryCodeButton->setGeometry(0, 0, codeWidth, kFieldHeight);
    // The send button follows its current title. A countdown title and the send text differ in
    // width, which is why timeout lays out again.
    const int sendWidth = m_getCodeButton->sizeHint().width() + 20;
    m_getCodeButton->setGeometry(w - sendWidth, 0, sendWidth, kFieldHeight);
    setUpTextFieldsEdgeInsets();
}

void ZTVerifyCodeForm::setUpTextFieldsEdgeInsets()
{
    // For e-mail only a 5-pixel margin is kept. For phone the text starts 10 past the country-code
    // button.
    m_accountTextField->setLeftEdgeInsets(selectedType() == 1 ? 5 : m_countryCodeButton->width() + 10);
    m_codeTextField->setRightEdgeInsets(m_getCodeButton->width());
}

int ZTVerifyCodeForm::selectedType() const
{
    // Anything other than segment 1, including no selection, counts as phone.
    return m_typeSelector->selectedSegment() == 1 ? 1 : 0;
}

QString ZTVerifyCodeForm::account() const
{
    return m_accountTextField->text();
}

QString ZTVerifyCodeForm::code() const
{
    return m_codeTextField->text();
}

void ZTVerifyCodeForm::focusAccount()
{
    m_accountTextField->textField()->setFocus();
}

void ZTVerifyCodeForm::setFieldsEnabled(bool enabled)
{
    // Only the line edits and the selector are switched; the two buttons keep their own state.
    m_accountTextField->textField()->setEnabled(enabled);
    m_codeTextField->textField()->setEnabled(enabled);
    m_typeSelector->setEnabled(enabled);
}

void ZTVerifyCodeForm::typeSelectorValueChanged()
{
    // Switching types discards both the typed account and any code, since neither carries over.
    m_accountTextField->setText(QString());
    m_codeTextField->setText(QString());
    const int segment = m_typeSelector->selectedSegment();
    if (auto *item = m_typeSelector->itemAtIndex(segment))
        m_accountTextField->setPlaceholder(item->text());
    // Only phone numbers take a country code.
    m_countryCodeButton->setVisible(segment == 0);
    setUpTextFieldsEdgeInsets();
    focusAccount();
    if (changed)
        changed();
}

void ZTVerifyCodeForm::setSelectedCountryCode(const ZTCountryCodeModelPtr &code)
{
    m_selectedCountryCode = code;
    QString title;
    if (code)
        title = countryCodeTitle ? countryCodeTitle(code) : QStringLiteral("+%1").arg(code->code());
    m_countryCodeButton->setText(title);
    // The button width changes with the title, and the account field's inset with it.
    layoutForm();
    focusAccount();
}

void ZTVerifyCodeForm::changeCountryCode()
{
    QPointer<ZTVerifyCodeForm> self(this);
    const QList<ZTCountryCodeModelPtr> codes = ZTCountryCodeModel::countryCodes();
    // The current code's index in the list, or 0 when none is selected or it is no longer listed,
    // since indexOf gives -1 there.
    const qint64 selected = m_selectedCountryCode ? qMax<qint64>(0, codes.indexOf(m_selectedCountryCode)) : 0;
    m_countryCodeSelector = ZTCountryCodeSelector::showSelectorAtView(
        m_countryCodeButton, codes, selected, [self](qint64, const ZTCountryCodeModelPtr &entry) {
            // A callback after the form is gone, or one without an entry, changes nothing.
            if (self && entry)
                self->setSelectedCountryCode(entry);
        });
}

void ZTVerifyCodeForm::getCode()
{
    const QString account = m_accountTextField->text();
    // No request goes out while the countdown runs or the account is empty.
    if (!m_getCodeButton->isEnabled() || account.isEmpty())
        return;
    m_codeTextField->textField()->setFocus();
    // The overlay covers the host view when one was given, otherwise the form itself.
    QPointer<ZTAlertView> overlay = ZTAlertView::animateAtView(m_overlayHost ? m_overlayHost.data() : this);
    const int type = selectedType();
    QString countryCode;
    if (type == 0 && m_selectedCountryCode)
        countryCode = QString::number(m_selectedCountryCode->code());
    QPointer<ZTVerifyCodeForm> self(this);
    ZTUserModel::getVerificationCodeWithAccount(account, quint64(type), countryCode, [self, overlay](int result) {
        // If the form was destroyed meanwhile, only the overlay is cleaned up.
        if (!self) {
            if (overlay)
                overlay->dismiss();
            return;
        }
        if (result == 0) {
            if (overlay)
                overlay->stopAnimationWithTitle(ZTLocalizedString(QStringLiteral("tips_code_sent")), true);
            // The overlay reports success and stays, and the countdown starts.
            self->countDown();
            return;
        }
        if (overlay)
            overlay->dismiss();
        // Any nonzero result closes the overlay and is passed to the owner's failed hook, if one
        // is set.
        if (self->failed)
            self->failed(result);
    });
}

void ZTVerifyCodeForm::countDown()
{
    // The timer is created only when none runs, so a restarted countdown keeps one timer and just
    // resets its start time.
    if (!m_timer) {
        m_timer = new QTimer(this);
        m_timer->setInterval(1000);
        connect(m_timer, &QTimer::timeout, this, &ZTVerifyCodeForm::timeout);
        m_timer->start();
    }
    m_getCodeButton->setEnabled(false);
    m_timestamp = now();
    // An immediate tick shows the remaining time at once instead of after the first second.
    timeout();
}

void ZTVerifyCodeForm::timeout()
{
    // The remaining time comes from the start time, so missed ticks do not slow the countdown. If
    // kCountDownSeconds were 60, after 0.4 s left would be 59.6 and the title "60s". After 61 s
    // left would be -1, and the button returns.
    const double left = (m_timestamp - now()) / 1000.0 + kCountDownSeconds;
    if (left < 0) {
        m_getCodeButton->setEnabled(true);
        closeTimer();
        m_getCodeButton->setTitle(countDownTitle(-1));
    } else {
        m_getCodeButton->setTitle(countDownTitle(left));
    }
    // The title width changed, so the button width and the code field's inset are updated.
    layoutForm();
}

void ZTVerifyCodeForm::closeTimer()
{
    if (!m_timer)
        return;
    m_timer->stop();
    // deleteLater is used because this runs from the timer's own timeout.
    m_timer->deleteLater();
    m_timer = nullptr;
}

void ZTVerifyCodeForm::textFieldDidChange(ZTTextField *)
{
    if (changed)
        changed();
}

bool ZTVerifyCodeForm::textFieldShouldReturn(KKTextField *textField)
{
    // Return in the account field requests a code when allowed. In the code field it goes to the
    // owner's returnInCode hook.
    if (textField == m_accountTextField) {
        if (m_getCodeButton->isEnabled())
            getCode();
    } else if (textField == m_codeTextField && returnInCode) {
        returnInCode();
    }
    return true;
}

bool ZTVerifyCodeForm::textFieldShouldInsertTab(KKTextField *textField)
{
    // Tab toggles between the two fields, skipping the selector and both buttons.
    ZTTextField *next = textField == m_accountTextField ? m_codeTextField : m_accountTextField;
    next->textField()->setFocus(Qt::TabFocusReason);
    return true;
}
