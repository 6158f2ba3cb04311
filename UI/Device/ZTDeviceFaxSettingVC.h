#pragma once

#include "Device/ZTDeviceBaseViewController.h"
#include "Model/Setting/ZTDeviceLineModel.h"
#include "Model/Setting/ZTFaxSettingModel.h"

#include <QList>
#include <QPointer>
#include <optional>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QScrollArea;
class ZTDeviceBoxView;
class ZTSegmentedControl;
class ZTTextField;

// The fax settings of one telephone line of a server: identity on faxes,
// speeds and error correction, voice prompts, sending and its priority,
// ringing and transfer behaviour, dialling prefixes. A segmented control
// picks the line; Apply writes the whole record of that line back. Values
// are sent as typed: the server judges them.
class ZTDeviceFaxSettingVC : public ZTDeviceBaseViewController
{
    Q_OBJECT
public:
    explicit ZTDeviceFaxSettingVC(QWidget *parent = nullptr);

    void setDevice(const ZTDeviceModelPtr &device) override;

    // The line numbers a "LINE1:... LINE2:..." version text names, in order.
    static QList<ZTDeviceLineModel> linesFromVersion(const QString &version);

    void loadLineList();
    const QList<ZTDeviceLineModel> &lineList() const { return m_lineList; }
    void setLineList(const QList<ZTDeviceLineModel> &lines);
    // Reads one line's record; without a line the form shows an empty record.
    void loadFaxSettingWithLine(const std::optional<ZTDeviceLineModel> &line);
    void lineSelectorClicked();
    void applyButtonClicked();
    // A click on the form's empty background: the text being typed is
    // committed (its field lets the keyboard go).
    void endEditing();

    const ZTFaxSettingModel &setting() const { return m_setting; }
    // The record Apply would send with the controls as they are.
    ZTFaxSettingModel settingFromControls() const;

    ZTSegmentedControl *lineSelector() const { return m_lineSelector; }
    ZTTextField *companyField() const { return m_companyField; }
    ZTTextField *faxNumberField() const { return m_faxNumberField; }
    ZTTextField *csidField() const { return m_csidField; }
    ZTTextField *ringCountField() const { return m_ringCountField; }
    ZTTextField *tagFormatField() const { return m_tagFormatField; }
    ZTTextField *ipPrefixField() const { return m_ipPrefixField; }
    ZTTextField *localCodeField() const { return m_localCodeField; }
    ZTTextField *outPrefixField() const { return m_outPrefixField; }
    ZTTextField *inPrefixField() const { return m_inPrefixField; }
    QComboBox *sendSpeedPopUp() const { return m_sendSpeedPopUp; }
    QComboBox *recvSpeedPopUp() const { return m_recvSpeedPopUp; }
    QComboBox *sendPriorityPopUp() const { return m_sendPriorityPopUp; }
    QComboBox *transferCodePopUp() const { return m_transferCodePopUp; }
    QLabel *sendPriorityTitleLabel() const { return m_sendPriorityTitle; }
    QCheckBox *ecmSendCheck() const { return m_ecmSend; }
    QCheckBox *ecmRecvCheck() const { return m_ecmRecv; }
    QCheckBox *voiceSendCheck() const { return m_voiceSend; }
    QCheckBox *voiceRecvCheck() const { return m_voiceRecv; }
    QCheckBox *lineSendCheck() const { return m_lineSend; }
    QCheckBox *beepCheck() const { return m_beep; }
    QCheckBox *resetLineCheck() const { return m_resetLine; }
    QCheckBox *wrongExtensionCheck() const { return m_wrongExtension; }
    QCheckBox *autoReceiveCheck() const { return m_autoReceive; }
    QCheckBox *mustDivertCheck() const { return m_mustDivert; }
    QAbstractButton *applyButton() const { return m_applyButton; }

protected:
    void setUpUI() override;
    void setUpLocalizableStrings() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    QWidget *formView() const override { return m_form; }

private:
    static QString localTitle(const char *key);
    void setUpLineSelector(int selected);
    int segmentOfLine(const QString &number) const;
    QString selectedLineNumber() const;
    bool formMatchesSelector() const;
    void reloadContent();
    void updatePriorityRow();
    void styleControls(bool light);
    QList<ZTTextField *> textFields() const;

    QList<ZTDeviceLineModel> m_lineList;
    ZTFaxSettingModel m_setting;
    bool m_settingRead = false;
    // The line whose record the form holds; Apply writes to this line only,
    // and only while the selector names it too.
    QString m_settingLine;

    QWidget *m_form = nullptr;
    QScrollArea *m_scrollArea = nullptr;
    ZTSegmentedControl *m_lineSelector = nullptr;
    ZTDeviceBoxView *m_box = nullptr;
    QList<std::pair<QLabel *, const char *>> m_titles;
    QList<std::pair<QCheckBox *, const char *>> m_checks;
    QLabel *m_sendPriorityTitle = nullptr;
    QLabel *m_voiceRecvTips = nullptr;
    ZTTextField *m_companyField = nullptr;
    ZTTextField *m_faxNumberField = nullptr;
    ZTTextField *m_csidField = nullptr;
    ZTTextField *m_ringCountField = nullptr;
    ZTTextField *m_tagFormatField = nullptr;
    ZTTextField *m_ipPrefixField = nullptr;
    ZTTextField *m_localCodeField = nullptr;
    ZTTextField *m_outPrefixField = nullptr;
    ZTTextField *m_inPrefixField = nullptr;
    QComboBox *m_sendSpeedPopUp = nullptr;
    QComboBox *m_recvSpeedPopUp = nullptr;
    QComboBox *m_sendPriorityPopUp = nullptr;
    QComboBox *m_transferCodePopUp = nullptr;
    QCheckBox *m_ecmSend = nullptr;
    QCheckBox *m_ecmRecv = nullptr;
    QCheckBox *m_voiceSend = nullptr;
    QCheckBox *m_voiceRecv = nullptr;
    QCheckBox *m_lineSend = nullptr;
    QCheckBox *m_beep = nullptr;
    QCheckBox *m_resetLine = nullptr;
    QCheckBox *m_wrongExtension = nullptr;
    QCheckBox *m_autoReceive = nullptr;
    QCheckBox *m_mustDivert = nullptr;
    QAbstractButton *m_applyButton = nullptr;
};
