/*
 * The fax settings page of a device. It takes the device's fax lines from its MDM version string,
 * or from a device information request when that string is blank, and shows one selector segment
 * per line. It then reads the chosen line's fax setting record into the form and writes the edited
 * record back on Apply. Three members hold the shared state: m_setting is the record,
 * m_settingRead says a server reply filled it, and m_settingLine names the line it belongs to.
 * Apply is enabled only while that line is the one selected. setDevice clears this state and
 * starts the chain loadLineList → setLineList → loadFaxSettingWithLine → reloadContent.
 */
#include "Device/ZTDeviceFaxSettingVC.h"

#include "Base/ZTClickView.h"

#include "Base/Alert/ZTAskAlert.h"
#include "Base/Button/MVThemeButton.h"
#include "Base/Button/ZTSegmentedControl.h"
#include "Base/TextField/ZTTextField.h"
#include "Base/Button/ZTWrapCheckBox.h"
#include "Base/Scroll/ZTVerticalScrollArea.h"
#include "Device/ZTDeviceBoxView.h"
#include "Device/ZTDeviceFormStyle.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Network/Admin/ZTDeviceInfoSession.h"
#include "Network/Admin/ZTFaxSettingSession.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QFormLayout>
#include <QVBoxLayout>

namespace {

// Height given to every text field built by the field helper in setUpUI.
constexpr int kDeviceFaxSettingFieldHeight = 28;

// Rebuilds the pop-up on every reload, so entries from an earlier record never linger. For
// example, with four entries, position 2 selects the third one, while position 4 or -1 selects
// nothing.
void fillPopUp(QComboBox *popUp, const QStringList &entries, qint64 position)
{
    popUp->clear();
    popUp->addItems(entries);
    // A position the list does not hold leaves the pop-up without a
    // selection; Apply then keeps the stored value.
    popUp->setCurrentIndex(position >= 0 && position < entries.size() ? int(position) : -1);
}

} // namespace

ZTDeviceFaxSettingVC::ZTDeviceFaxSettingVC(QWidget *parent)
    : ZTDeviceBaseViewController(parent)
{
}

// Localized text for the key followed by a colon. It supplies the form's row titles, which
// setUpLocalizableStrings sets again on each language change.
QString ZTDeviceFaxSettingVC::localTitle(const char *key)
{
    return ZTLocalizedString(QString::fromLatin1(key)) + QLatin1Char(':');
}

// Splits the version on spaces, dropping empty pieces. From each piece it keeps the text before
// the first colon and removes every "LINE", so "LINE1:a  LINE2:b" yields lines "1" and "2". Every
// line starts Disconnected. A piece without a colon is kept whole before the removal.
QList<ZTDeviceLineModel> ZTDeviceFaxSettingVC::linesFromVersion(const QString &version)
{
    QList<ZTDeviceLineModel> lines;
    for (const QString &piece : version.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QString number = piece.section(QLatin1Char(':'), 0, 0);
        number.remove(QStringLiteral("LINE"));
        lines << ZTDeviceLineModel(number, ZTDeviceLineModel::Disconnected);
    }
    return lines;
}

// Builds a selector row, a scrolling box holding a form of titled and untitled rows, and the Apply
// row. The base setup runs next and reloadContent comes last, because reloadContent writes into
// every control built here.
void ZTDeviceFaxSettingVC::setUpUI()
{
    m_form = new QWidget(this);
    auto *pageLayout = new QVBoxLayout(this);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(m_form);

    auto *formLayout = new QVBoxLayout(m_form);
    formLayout->setContentsMargins(20, 16, 20, 16);
    formLayout->setSpacing(12);

    // Picking a segment loads that line's record; see lineSelectorClicked.
    m_lineSelector = KKMake<ZTSegmentedControl>(m_form);
    m_lineSelector->setFixedHeight(26);
    connect(m_lineSelector, &ZTSegmentedControl::actionTriggered, this, [this] { lineSelectorClicked(); });
    auto *selectorRow = new QHBoxLayout;
    selectorRow->addWidget(m_lineSelector);
    selectorRow->addStretch(1);
    formLayout->addLayout(selectorRow);

    m_scrollArea = new ZTVerticalScrollArea(m_form);
    QWidget *scrollContent = m_scrollArea->widget();
    auto *scrollLayout = new QVBoxLayout(scrollContent);
    scrollLayout->setContentsMargins(0, 0, 6, 0);
    m_box = KKMake<ZTDeviceBoxView>(scrollContent);
    scrollLayout->addWidget(m_box);
    scrollLayout->addStretch(1);
    formLayout->addWidget(m_scrollArea, 1);

    QWidget *content = m_box->contentView();
    // A click on the box's bare content takes focus away from a text field inside it.
    m_box->clickableContentView()->addTarget(this, [this](ZTViewButton *) { endEditing(); }, 0);
    QFormLayout *grid = ZTDeviceFormStyle::makeFormLayout(content, 15, 10);
    // Labels get no text here. Each label is stored with its key so that setUpLocalizableStrings
    // can label it and styleControls can colour it later.
    auto title = [&](const char *key) {
        auto *label = new QLabel(content);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_titles.append({label, key});
        return label;
    };
    auto field = [&](const char *key) {
        auto *f = KKMake<ZTTextField>(content);
        f->setFixedHeight(kDeviceFaxSettingFieldHeight);
        f->setMinimumWidth(220);
        f->setMaximumWidth(360);
        grid->addRow(title(key), f);
        return f;
    };
    // The stretch after the pop-up keeps it at its own width instead of filling the field column.
    auto popUp = [&](const char *key) {
        auto *p = new QComboBox(content);
        p->setMinimumWidth(140);
        auto *row = new QHBoxLayout;
        row->addWidget(p);
        row->addStretch(1);
        grid->addRow(title(key), row);
        return p;
    };
    // Makes a check box without placing it; callers put it in a row. Its key is stored for
    // relabelling.
    auto check = [&](const char *key) {
        auto *c = new ZTWrapCheckBox(content);
        m_checks.append({c, key});
        return c;
    };
    // Rows without a title stand in the field column: one left edge.
    auto fieldRow = [&](auto *fieldOrLayout) { ZTDeviceFormStyle::addUntitledRow(grid, fieldOrLayout); };
    auto checkRow = [&](const char *key) {
        QCheckBox *c = check(key);
        fieldRow(c);
        return c;
    };

    // The order of these calls is the order of the rows on the page, top to bottom.
    m_companyField = field("text_company_intro");
    m_faxNumberField = field("text_fax_number");
    m_csidField = field("text_fax_identify");
    m_sendSpeedPopUp = popUp("text_send_speed");
    m_recvSpeedPopUp = popUp("text_recv_speed");

    // Both ECM boxes stack in one untitled row.
    auto *ecmRow = new QVBoxLayout;
    ecmRow->setSpacing(8);
    m_ecmSend = check("text_send_ecm");
    m_ecmRecv = check("text_recv_ecm");
    ecmRow->addWidget(m_ecmSend);
    ecmRow->addWidget(m_ecmRecv);
    fieldRow(ecmRow);

    m_voiceSend = checkRow("text_disable_send_voice");
    // The note stands under its box, so both wrap on a narrow page.
    auto *voiceRow = new QVBoxLayout;
    voiceRow->setSpacing(4);
    m_voiceRecv = check("text_disable_recv_voice");
    m_voiceRecvTips = new QLabel(content);
    m_voiceRecvTips->setWordWrap(true);
    // Room for the note on three lines: the form's rows do not grow with it.
    m_voiceRecvTips->setMinimumHeight(3 * m_voiceRecvTips->fontMetrics().lineSpacing());
    voiceRow->addWidget(m_voiceRecv);
    voiceRow->addWidget(m_voiceRecvTips, 1);
    fieldRow(voiceRow);

    // The priority has its own titled row, under the switch that disables it.
    m_lineSend = checkRow("text_disable_line_send");
    // The title is also kept in its own member so that updatePriorityRow can hide or disable it
    // together with the pop-up.
    m_sendPriorityTitle = title("text_line_send_priority");
    m_sendPriorityPopUp = new QComboBox(content);
    m_sendPriorityPopUp->setMinimumWidth(60);
    m_sendPriorityPopUp->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    grid->addRow(m_sendPriorityTitle, m_sendPriorityPopUp);
    // Ticking the box re-runs updatePriorityRow, which enables the priority only while line
    // sending is not disabled.
    connect(m_lineSend, &QCheckBox::toggled, this, [this] { updatePriorityRow(); });

    m_ringCountField = field("text_auto_listen_time");
    m_ringCountField->setMaximumWidth(120);
    m_beep = checkRow("text_disable_line_beep");
    m_resetLine = checkRow("text_reset_line_when_receive");
    m_wrongExtension = checkRow("text_receive_without_error_ext");
    m_autoReceive = checkRow("text_receive_without_call_tone");
    m_mustDivert = checkRow("text_must_correct_ext");
    m_transferCodePopUp = popUp("text_call_transfer_code");
    m_tagFormatField = field("text_fax_page_header_format");
    m_ipPrefixField = field("text_dial_ip_telephone_number");
    m_localCodeField = field("text_local_area_code");
    m_outPrefixField = field("text_outside_line_access_code");
    m_inPrefixField = field("text_inside_line_access_code");

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // Apply stays disabled until reloadContent finds a record read for the selected line.
    auto *apply = new MVThemeButton(m_form);
    apply->setPadding(QMarginsF(16, 4, 16, 4));
    apply->setFixedHeight(30);
    apply->setMinimumWidth(100);
    connect(apply, &QAbstractButton::clicked, this, [this] { applyButtonClicked(); });
    m_applyButton = apply;
    m_applyButton->setEnabled(false);
    buttons->addWidget(apply);
    formLayout->addLayout(buttons);

    ZTDeviceBaseViewController::setUpUI();
    reloadContent();
}

// The nine text fields. styleControls styles them, and applyButtonClicked clears their focus
// before reading the form.
QList<ZTTextField *> ZTDeviceFaxSettingVC::textFields() const
{
    return {m_companyField, m_faxNumberField, m_csidField, m_ringCountField, m_tagFormatField,
            m_ipPrefixField, m_localCodeField, m_outPrefixField, m_inPrefixField};
}

void ZTDeviceFaxSettingVC::setUpLocalizableStrings()
{
    // Rebuilding the segments picks up the localized word for "line".
    ZTDeviceBaseViewController::setUpLocalizableStrings();
    // Relabelling keeps the chosen line: the form still shows its record.
    setUpLineSelector(m_lineSelector->selectedSegment());
    m_box->setTitle(ZTLocalizedString(QStringLiteral("text_fax_setting")));
    for (const auto &[label, key] : std::as_const(m_titles))
        label->setText(localTitle(key));
    for (const auto &[box, key] : std::as_const(m_checks))
        box->setText(ZTLocalizedString(QString::fromLatin1(key)));
    // The note is shown in parentheses.
    m_voiceRecvTips->setText(
        QStringLiteral("(%1)").arg(ZTLocalizedString(QStringLiteral("text_disable_recv_voice_tips"))));
    m_applyButton->setText(ZTLocalizedString(QStringLiteral("action_apply")));
}

void ZTDeviceFaxSettingVC::setUpAppearanceLightMode()
{
    ZTDeviceBaseViewController::setUpAppearanceLightMode();
    styleControls(true);
}

void ZTDeviceFaxSettingVC::setUpAppearanceDarkMode()
{
    ZTDeviceBaseViewController::setUpAppearanceDarkMode();
    styleControls(false);
}

// Colours the titles and the voice note one shade per mode and gives the selector a fixed tint in
// both modes.
void ZTDeviceFaxSettingVC::styleControls(bool light)
{
    for (ZTTextField *field : textFields())
        ZTDeviceFormStyle::styleTextField(field, light);
    const QColor titleColor = light ? QColor(0x55, 0x55, 0x55) : QColor(0xAA, 0xAA, 0xAA);
    for (const auto &[label, key] : std::as_const(m_titles)) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, titleColor);
        label->setPalette(palette);
    }
    QPalette tips = m_voiceRecvTips->palette();
    tips.setColor(QPalette::WindowText, titleColor);
    m_voiceRecvTips->setPalette(tips);
    if (light)
        m_lineSelector->setUpLightModeStyleWithTintColor(QColor(0xCC, 0x00, 0x72));
    else
        m_lineSelector->setUpDarkModeStyleWithTintColor(QColor(0xCC, 0x00, 0x72));
}

// Labels each segment with the localized word and the line number. With no lines the selector is
// hidden and its old labels stay. An out-of-range selection falls back to segment 0. Segments get
// equal widths, the widest label plus 28 pixels, so a 52-pixel widest label over three lines gives
// (52+28)*3 = 240.
void ZTDeviceFaxSettingVC::setUpLineSelector(int selected)
{
    QStringList labels;
    const QString word = ZTLocalizedString(QStringLiteral("text_line"));
    for (const ZTDeviceLineModel &line : std::as_const(m_lineList))
        labels << QStringLiteral("%1 %2").arg(word, line.number());
    if (labels.isEmpty()) {
        m_lineSelector->hide();
        return;
    }
    // Keeps the tint styleControls gave the selector, and falls back to the default when none has
    // been set yet.
    const QColor tint = m_lineSelector->tintColor().isValid() ? m_lineSelector->tintColor() : QColor(0xCC, 0x00, 0x72);
    m_lineSelector->setLabels(labels, ZTSegmentedControl::SelectOne, tint);
    m_lineSelector->setSelectedSegment(selected >= 0 && selected < labels.size() ? selected : 0);
    int width = 0;
    const QFontMetrics metrics(m_lineSelector->font());
    for (const QString &label : std::as_const(labels))
        width = std::max(width, metrics.horizontalAdvance(label) + 28);
    m_lineSelector->setFixedWidth(width * int(labels.size()));
    m_lineSelector->show();
}

// A new list always starts on its first line.
void ZTDeviceFaxSettingVC::setLineList(const QList<ZTDeviceLineModel> &lines)
{
    m_lineList = lines;
    setUpLineSelector(0);
}

// Closes any apply overlay and forgets which line the form was read for before the new server's
// lines are loaded.
void ZTDeviceFaxSettingVC::setDevice(const ZTDeviceModelPtr &device)
{
    ZTDeviceBaseViewController::setDevice(device);
    dismissApplyOverlay();
    // The form may hold another server's record: nothing goes back until a read.
    m_settingRead = false;
    m_settingLine.clear();
    loadLineList();
}

// Does nothing without a device or permission. A non-blank version string gives the lines locally.
// Otherwise the device is asked, and on a read failure the given callback runs loadLineList again.
// Either way the first line's record is loaded next, or the form is emptied when there are no
// lines.
void ZTDeviceFaxSettingVC::loadLineList()
{
    if (!device() || !checkPermission())
        return;
    const QString version = device()->MDMVersion();
    if (!version.trimmed().isEmpty()) {
        setLineList(linesFromVersion(version));
        loadFaxSettingWithLine(m_lineList.isEmpty() ? std::nullopt : std::optional(m_lineList.first()));
        return;
    }
    startWait();
    auto alive = replyGuard();
    QPointer<ZTDeviceFaxSettingVC> self(this);
    ZTDeviceInfoSession::getInformationFromDevice(
        device(),
        [self, alive](const ZTDeviceInformationModel &information) {
            // A reply that the guard no longer accepts is dropped before the page is touched.
            if (!alive())
                return;
            self->setLineList(information.lineList());
            self->stopWait();
            self->loadFaxSettingWithLine(self->m_lineList.isEmpty() ? std::nullopt
                                                                    : std::optional(self->m_lineList.first()));
        },
        readFailure([this] { loadLineList(); }));
}

// With no line, the form is reset to an empty, unread record, which leaves Apply disabled.
void ZTDeviceFaxSettingVC::loadFaxSettingWithLine(const std::optional<ZTDeviceLineModel> &line)
{
    if (!line) {
        m_setting = ZTFaxSettingModel();
        m_settingRead = false;
        m_settingLine.clear();
        reloadContent();
        return;
    }
    // Until this line's record is in, the form holds another line's values
    // (or none): nothing may be written.
    m_applyButton->setEnabled(false);
    startWait();
    auto alive = replyGuard();
    QPointer<ZTDeviceFaxSettingVC> self(this);
    const QString number = line->number();
    ZTFaxSettingSession::getFaxSettingFromDevice(
        device(), number,
        [self, alive, number](const ZTFaxSettingModel &setting) {
            if (!alive())
                return;
            self->stopWait();
            // A reply for a line the user has since left is not shown.
            if (self->selectedLineNumber() != number) {
                // The form still shows the earlier line's values, so Apply depends on whether the
                // selector has come back to that line.
                self->m_applyButton->setEnabled(self->formMatchesSelector());
                return;
            }
            self->m_setting = setting;
            self->m_settingRead = true;
            self->m_settingLine = number;
            self->reloadContent();
        },
        readFailure([this, line] { loadFaxSettingWithLine(line); },
                    [this] {
                        // Back to the line whose values the form still shows.
                        const int shown = segmentOfLine(m_settingLine);
                        // With no line read yet, segmentOfLine gives -1 and the selector stays
                        // where it is.
                        if (shown >= 0)
                            m_lineSelector->setSelectedSegment(shown);
                        m_applyButton->setEnabled(formMatchesSelector());
                    }));
}

// Linear search of the line list. An empty number always gives -1, so a form with no line read
// never matches a segment.
int ZTDeviceFaxSettingVC::segmentOfLine(const QString &number) const
{
    if (number.isEmpty())
        return -1;
    for (int i = 0; i < m_lineList.size(); ++i) {
        if (m_lineList.at(i).number() == number)
            return i;
    }
    return -1;
}

// Empty when the selected segment is outside the line list, for example when the list is empty.
QString ZTDeviceFaxSettingVC::selectedLineNumber() const
{
    const int segment = m_lineSelector->selectedSegment();
    return segment >= 0 && segment < m_lineList.size() ? m_lineList.at(segment).number() : QString();
}

// True only for a record read from the server whose line is the one selected. A record read for
// line "1" while line "2" is selected gives false.
bool ZTDeviceFaxSettingVC::formMatchesSelector() const
{
    return m_settingRead && !m_settingLine.isEmpty() && selectedLineNumber() == m_settingLine;
}

// A segment outside the line list shows an unknown-error alert and loads nothing.
void ZTDeviceFaxSettingVC::lineSelectorClicked()
{
    const int index = m_lineSelector->selectedSegment();
    if (index < 0 || index >= m_lineList.size()) {
        ZTAskAlert::presentToWindow(window(), QStringLiteral("tips_unknown_error"));
        return;
    }
    loadFaxSettingWithLine(m_lineList.at(index));
}

// Writes every field of m_setting into its control, then sets Apply from formMatchesSelector.
void ZTDeviceFaxSettingVC::reloadContent()
{
    m_companyField->setText(m_setting.COMPANY());
    m_faxNumberField->setText(m_setting.FAX_NUM());
    m_csidField->setText(m_setting.CSID());
    fillPopUp(m_sendSpeedPopUp, m_setting.sendSpeedTitleList(), m_setting.sendSpeedTitleIndex());
    fillPopUp(m_recvSpeedPopUp, m_setting.recvSpeedTitleList(), m_setting.recvSpeedTitleIndex());
    // A priority outside 0 to kSendPriorityMax, such as -1, shows the default priority instead.
    const qint64 priority = m_setting.SEND_PRIORITY();
    fillPopUp(m_sendPriorityPopUp, ZTFaxSettingModel::sendPriorityTitleList(),
              priority >= 0 && priority <= ZTFaxSettingModel::kSendPriorityMax
                  ? priority
                  : ZTFaxSettingModel::kSendPriorityDefault);
    fillPopUp(m_transferCodePopUp, ZTFaxSettingModel::callTransferCodeList(), m_setting.callTransferCodeIndex());
    m_ecmSend->setChecked(m_setting.ECM_SendEnabled());
    m_ecmRecv->setChecked(m_setting.ECM_RecvEnabled());
    m_voiceSend->setChecked(m_setting.DIS_SEND_VOICE());
    m_voiceRecv->setChecked(m_setting.DIS_WELCOME());
    m_lineSend->setChecked(m_setting.DIS_LINE_SEND());
    updatePriorityRow();
    m_ringCountField->setText(m_setting.RINGCNT());
    m_beep->setChecked(m_setting.DIS_BEEP());
    m_resetLine->setChecked(m_setting.RST_LINE());
    m_wrongExtension->setChecked(m_setting.DIVERR_RECV());
    m_autoReceive->setChecked(m_setting.AUTO_RECV());
    m_mustDivert->setChecked(m_setting.MUST_DIV());
    m_tagFormatField->setText(m_setting.TAG_FORMAT());
    m_ipPrefixField->setText(m_setting.IP_PRF());
    m_localCodeField->setText(m_setting.LOCAL_CODE());
    m_outPrefixField->setText(m_setting.OUT_PRF());
    m_inPrefixField->setText(m_setting.IN_PRF());
    // Only a record read from the server may go back to it, and only to its line.
    m_applyButton->setEnabled(formMatchesSelector());
}

// The priority row is shown only with two or more lines, and it is enabled only while line sending
// is not disabled.
void ZTDeviceFaxSettingVC::updatePriorityRow()
{
    const bool several = m_lineList.size() >= 2;
    m_sendPriorityTitle->setVisible(several);
    m_sendPriorityPopUp->setVisible(several);
    // A hidden row leaves no gap in the form.
    if (auto *form = qobject_cast<QFormLayout *>(m_sendPriorityPopUp->parentWidget()->layout()))
        form->setRowVisible(m_sendPriorityPopUp, several);
    const bool sends = !m_lineSend->isChecked();
    m_sendPriorityTitle->setEnabled(sends);
    m_sendPriorityPopUp->setEnabled(sends);
}

// Starts from m_setting, so any field without a control keeps its stored value. LINE_NUM is the
// line the record was read for, not the one the selector shows.
ZTFaxSettingModel ZTDeviceFaxSettingVC::settingFromControls() const
{
    ZTFaxSettingModel setting = m_setting;
    setting.setCOMPANY(m_companyField->text());
    setting.setFAX_NUM(m_faxNumberField->text());
    setting.setCSID(m_csidField->text());
    setting.setTAG_FORMAT(m_tagFormatField->text());
    setting.setIP_PRF(m_ipPrefixField->text());
    setting.setOUT_PRF(m_outPrefixField->text());
    setting.setIN_PRF(m_inPrefixField->text());
    setting.setLOCAL_CODE(m_localCodeField->text());
    setting.setRINGCNT(m_ringCountField->text());
    setting.setLINE_NUM(m_settingLine);
    // A pop-up without a selection keeps what the record holds.
    if (m_sendSpeedPopUp->currentIndex() >= 0)
        setting.setSendSpeedTitleIndex(m_sendSpeedPopUp->currentIndex());
    if (m_recvSpeedPopUp->currentIndex() >= 0)
        setting.setRecvSpeedTitleIndex(m_recvSpeedPopUp->currentIndex());
    if (m_sendPriorityPopUp->currentIndex() >= 0)
        setting.setSEND_PRIORITY(m_sendPriorityPopUp->currentIndex());
    if (m_transferCodePopUp->currentIndex() >= 0)
        setting.setCallTransferCodeIndex(m_transferCodePopUp->currentIndex());
    setting.setDIS_WELCOME(m_voiceRecv->isChecked());
    setting.setDIS_SEND_VOICE(m_voiceSend->isChecked());
    setting.setECM_SendEnabled(m_ecmSend->isChecked());
    setting.setECM_RecvEnabled(m_ecmRecv->isChecked());
    setting.setDIS_LINE_SEND(m_lineSend->isChecked());
    setting.setDIS_BEEP(m_beep->isChecked());
    setting.setRST_LINE(m_resetLine->isChecked());
    setting.setDIVERR_RECV(m_wrongExtension->isChecked());
    setting.setAUTO_RECV(m_autoReceive->isChecked());
    setting.setMUST_DIV(m_mustDivert->isChecked());
    return setting;
}

// Clears focus only from a line edit inside the box's content; focus anywhere else is left as it
// is.
void ZTDeviceFaxSettingVC::endEditing()
{
    QWidget *focus = QApplication::focusWidget();
    if (focus && qobject_cast<QLineEdit *>(focus) && m_box->contentView()->isAncestorOf(focus))
        focus->clearFocus();
}

// Refuses unless the form holds a record read for the selected line and a permitted device.
// m_setting takes the form's values before the write is sent, so the write sends them. The second
// callback calls applyButtonClicked again if the page still exists.
void ZTDeviceFaxSettingVC::applyButtonClicked()
{
    if (!formMatchesSelector() || !device() || !checkPermission())
        return;
    for (ZTTextField *field : textFields())
        field->textField()->clearFocus();
    m_setting = settingFromControls();
    QPointer<ZTDeviceFaxSettingVC> self(this);
    applyUnderOverlay(
        [this](ZTDeviceSession::SuccessBlock done, ZTDeviceSession::FailureBlock failed) {
            ZTFaxSettingSession::setFaxSetting(m_setting, device(), std::move(done), std::move(failed));
        },
        [self] {
            if (self)
                self->applyButtonClicked();
        });
}
