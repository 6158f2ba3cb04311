#pragma once

#include "Base/Controller/ZTViewController.h"
#include "Model/Export/ZTAutomaticExportConfigure.h"

#include <QPointer>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The automatic-export settings: for received and for sent faxes, whether
// each fax is also written as an ordinary file, into which folder, as TIFF or
// PDF, into which subfolder and under which name. Apply stores everything at
// once through the account's ZTAutomaticExportConfigure and closes the
// window; an error keeps the window. The page reads the stored settings each
// time it is shown, so edits closed without Apply never linger.
class ZTDeviceExportVC : public ZTViewController
{
    Q_OBJECT
public:
    enum Kind { Received = 0, Sent = 1 };

    // One group of controls (received or sent).
    struct Group
    {
        QGroupBox *box = nullptr;
        QCheckBox *exportButton = nullptr;
        QLabel *pathTitleLabel = nullptr;
        QLineEdit *pathControl = nullptr;
        QPushButton *browseButton = nullptr;
        QLabel *fileTypeTitleLabel = nullptr;
        QComboBox *fileTypeButton = nullptr;
        QCheckBox *subfolderButton = nullptr;
        QComboBox *subfolderFormatButton = nullptr;
        QLabel *nameFileByFormatTitleLabel = nullptr;
        QComboBox *nameFileByFormatButton = nullptr;
        QString folder;
    };

    // Which controls of a group are enabled for the two check boxes.
    struct Enabling
    {
        bool subfolderButton;
        bool fileType;
        bool browse;
        bool path;
        bool subfolderFormat;
        bool nameFormat;
    };
    static Enabling enablingRules(bool exportOn, bool subfolderOn);

    ZTDeviceExportVC();

    const Group &group(Kind kind) const { return m_groups[kind]; }
    QPushButton *applyButton() const { return m_applyButton; }
    ZTAutomaticExportConfigurePtr config() const { return m_config; }

    // Reads the account's stored settings into the controls.
    void reloadSettings();
    // The folder shown for a group: what a confirmed Browse sheet hands over.
    void setFolder(Kind kind, const QString &path);
    QString folder(Kind kind) const { return m_groups[kind].folder; }

    void exportButtonClicked(Kind kind);
    void subfolderButtonClicked(Kind kind);
    void browseButtonClicked(Kind kind);
    // Stores the twelve values; true when they were stored (the window then closes).
    bool applyButtonClicked();

signals:
    void applied();

protected:
    void setUpUI() override;
    void setUpLocalizableStrings() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    void showEvent(QShowEvent *event) override;

private:
    void buildGroup(Kind kind);
    void fillTitles(Kind kind);
    void applyEnabling(Kind kind);

    ZTAutomaticExportConfigurePtr m_config;
    Group m_groups[2];
    QPushButton *m_applyButton = nullptr;
    QPointer<QWidget> m_browseSheet;
};
