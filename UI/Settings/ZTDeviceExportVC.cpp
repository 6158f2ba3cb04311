/*
 * Builds the automatic export window for received and sent faxes: two matching groups, each with
 * an export check box, a read-only output folder with a browse button, a file type pop-up, a
 * subfolder check box with its format, and a file naming format, plus an Apply button. setUpUI
 * builds the groups and the layout, then reloadSettings fills them from the shared configuration
 * held in m_config. The check boxes only change which controls are enabled, and the browse panel
 * only changes the group's folder. Apply passes all twelve values to the configuration in one save
 * call, then either shows the returned error or emits applied and closes the window.
 */
#include "Settings/ZTDeviceExportVC.h"

#include "Base/Alert/ZTAskAlert.h"
#include "Base/Window/ZTWindowController.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTPlainToolTip.h"
#include "Base/ZTSavePanel.h"
#include "Expand/Language/ZTLocalizedString.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// The captions sit this far in from the group's edge, under the check box's text.
constexpr int kLeadingSpace = 42;

// Refills a pop-up with its signals blocked. An out-of-range stored index falls back to the first
// item: a stored 5 with three titles selects item 0. With localise set, each title is used as a
// string key.
void setTitles(QComboBox *button, const QStringList &titles, quint64 selected, bool localise)
{
    const QSignalBlocker blocker(button);
    button->clear();
    for (const QString &title : titles)
        button->addItem(localise ? ZTLocalizedString(title) : title);
    button->setCurrentIndex(selected < quint64(titles.size()) ? int(selected) : 0);
}

quint64 indexOf(const QComboBox *button)
{
    // An empty pop-up's -1 reads as 0, so the save is passed the first choice.
    return button->currentIndex() < 0 ? 0 : quint64(button->currentIndex());
}

} // namespace

ZTDeviceExportVC::Enabling ZTDeviceExportVC::enablingRules(bool exportOn, bool subfolderOn)
{
    // Five of the values follow the export check, the fifth needs the subfolder check as well, and
    // the sixth is always true.
    return {exportOn, exportOn, exportOn, exportOn, exportOn && subfolderOn, true};
}

ZTDeviceExportVC::ZTDeviceExportVC()
{
    setObjectName(QStringLiteral("ZTDeviceExportVC"));
    setAutoFillBackground(true);
}

void ZTDeviceExportVC::setUpUI()
{
    // Both groups must exist before the layout adds their boxes.
    buildGroup(Received);
    buildGroup(Sent);

    m_applyButton = new QPushButton(this);
    m_applyButton->setDefault(true);
    m_applyButton->setMinimumWidth(96);
    connect(m_applyButton, &QPushButton::clicked, this, [this] { applyButtonClicked(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 18);
    layout->setSpacing(14);
    layout->addWidget(m_groups[Received].box);
    layout->addWidget(m_groups[Sent].box);
    layout->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_applyButton);
    layout->addLayout(buttons);

    // Filled last, once every widget exists.
    reloadSettings();
}

void ZTDeviceExportVC::buildGroup(Kind kind)
{
    Group &group = m_groups[kind];
    group.box = new QGroupBox(this);
    group.exportButton = new QCheckBox(group.box);
    group.pathTitleLabel = new QLabel(group.box);
    group.pathControl = new QLineEdit(group.box);
    // Read-only and unfocusable, so the folder changes only through the browse panel.
    group.pathControl->setReadOnly(true);
    group.pathControl->setFocusPolicy(Qt::NoFocus);
    group.pathControl->addAction(QIcon(QStringLiteral(":/images/settings_folder.svg")), QLineEdit::LeadingPosition);
    group.browseButton = new QPushButton(group.box);
    group.fileTypeTitleLabel = new QLabel(group.box);
    group.fileTypeButton = new QComboBox(group.box);
    group.subfolderButton = new QCheckBox(group.box);
    group.subfolderFormatButton = new QComboBox(group.box);
    group.nameFileByFormatTitleLabel = new QLabel(group.box);
    group.nameFileByFormatButton = new QComboBox(group.box);
    for (QComboBox *popUp : {group.fileTypeButton, group.subfolderFormatButton, group.nameFileByFormatButton})
        popUp->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    auto *grid = new QGridLayout(group.box);
    grid->setContentsMargins(16, 14, 16, 14);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    // Column 0 stays empty: its 26 px plus the 16 px margin put the captions 42 px in, under the
    // check box's text.
    grid->setColumnMinimumWidth(0, kLeadingSpace - 16);
    // The export check box spans all four columns.
    grid->addWidget(group.exportButton, 0, 0, 1, 4);
    grid->addWidget(group.pathTitleLabel, 1, 1);
    grid->addWidget(group.pathControl, 1, 2);
    grid->addWidget(group.browseButton, 1, 3);
    grid->addWidget(group.fileTypeTitleLabel, 2, 1);
    grid->addWidget(group.fileTypeButton, 2, 2, Qt::AlignLeft);
    grid->addWidget(group.subfolderButton, 3, 1);
    grid->addWidget(group.subfolderFormatButton, 3, 2, Qt::AlignLeft);
    grid->addWidget(group.nameFileByFormatTitleLabel, 4, 1);
    grid->addWidget(group.nameFileByFormatButton, 4, 2, Qt::AlignLeft);
    grid->setColumnStretch(2, 1);

    // clicked fires only on user clicks, so the setChecked calls in reloadSettings do not come
    // back through here.
    connect(group.exportButton, &QCheckBox::clicked, this, [this, kind] { exportButtonClicked(kind); });
    connect(group.subfolderButton, &QCheckBox::clicked, this, [this, kind] { subfolderButtonClicked(kind); });
    connect(group.browseButton, &QPushButton::clicked, this, [this, kind] { browseButtonClicked(kind); });
}

void ZTDeviceExportVC::reloadSettings()
{
    // The configuration is fetched again on each reload, and later reads and the save use this
    // copy.
    m_config = ZTAutomaticExportConfigure::sharedConfigured();
    const ZTAutomaticExportConfigure &config = *m_config;
    // These arrays are indexed by Kind, just as m_groups is.
    const bool exportOn[2] = {config.exportReceivedFax(), config.exportSentFax()};
    const QString paths[2] = {config.pathForReceived(), config.pathForSent()};
    const quint64 fileTypes[2] = {config.fileTypeForReceived(), config.fileTypeForSent()};
    const bool subfolders[2] = {config.createSubfolderForReceived(), config.createSubfolderForSent()};
    for (const Kind kind : {Received, Sent}) {
        Group &group = m_groups[kind];
        group.exportButton->setChecked(exportOn[kind]);
        // An empty stored path shows the default path; the group's folder then holds that default,
        // so Apply saves it.
        setFolder(kind, paths[kind].isEmpty() ? ZTAutomaticExportConfigure::defaultExportPath() : paths[kind]);
        // File type titles are shown as stored, without localisation.
        setTitles(group.fileTypeButton, ZTAutomaticExportConfigure::fileTypeTitles(), fileTypes[kind], false);
        group.subfolderButton->setChecked(subfolders[kind]);
        fillTitles(kind);
        // Enabling reads the two check boxes, so it must follow their setChecked calls.
        applyEnabling(kind);
    }
}

void ZTDeviceExportVC::fillTitles(Kind kind)
{
    // Refilled with the stored choices: an unapplied choice goes back to the stored one.
    Group &group = m_groups[kind];
    const ZTAutomaticExportConfigure &config = *m_config;
    setTitles(group.subfolderFormatButton, ZTAutomaticExportConfigure::subfolderFormatTitles(),
              kind == Received ? config.formatForReceived() : config.formatForSent(), true);
    setTitles(group.nameFileByFormatButton, ZTAutomaticExportConfigure::nameFileByFormatTitles(),
              kind == Received ? config.nameFileByFormatForReceived() : config.nameFileByFormatForSent(), true);
}

void ZTDeviceExportVC::setFolder(Kind kind, const QString &path)
{
    Group &group = m_groups[kind];
    group.folder = path;
    // The home folder reads as "~", so the telling end of the path stays in view.
    QString shown = QDir::cleanPath(path);
    const QString home = QDir::cleanPath(QDir::homePath());
    if (shown == home || shown.startsWith(home + QLatin1Char('/')))
        shown = QLatin1Char('~') + shown.mid(home.size());
    group.pathControl->setText(QDir::toNativeSeparators(shown));
    // The tooltip keeps the full path, since the field may show it shortened.
    ZTPlainToolTip::set(group.pathControl, QDir::toNativeSeparators(path));
    // Cursor 0 keeps the start of the text in view.
    group.pathControl->setCursorPosition(0);
}

void ZTDeviceExportVC::applyEnabling(Kind kind)
{
    Group &group = m_groups[kind];
    const Enabling rules = enablingRules(group.exportButton->isChecked(), group.subfolderButton->isChecked());
    group.subfolderButton->setEnabled(rules.subfolderButton);
    group.fileTypeButton->setEnabled(rules.fileType);
    group.fileTypeTitleLabel->setEnabled(rules.fileType);
    group.browseButton->setEnabled(rules.browse);
    group.pathControl->setEnabled(rules.path);
    group.pathTitleLabel->setEnabled(rules.path);
    group.subfolderFormatButton->setEnabled(rules.subfolderFormat);
    group.nameFileByFormatButton->setEnabled(rules.nameFormat);
}

void ZTDeviceExportVC::exportButtonClicked(Kind kind)
{
    applyEnabling(kind);
}

void ZTDeviceExportVC::subfolderButtonClicked(Kind kind)
{
    applyEnabling(kind);
}

void ZTDeviceExportVC::browseButtonClicked(Kind kind)
{
    // A second click is ignored while m_browseSheet is set.
    if (m_browseSheet)
        return;
    QPointer<ZTDeviceExportVC> self(this);
    m_browseSheet = ZTOpenPanel::openPanelAtWindow(window(), false, true, false, QString(),
                                                   [self, kind](bool ok, const QList<QUrl> &urls) {
                                                       // A cancelled, empty or non-local choice leaves the
                                                       // folder as it was.
                                                       if (!self || !ok || urls.isEmpty() ||
                                                           !urls.first().isLocalFile())
                                                           return;
                                                       self->setFolder(kind, urls.first().toLocalFile());
                                                   });
}

bool ZTDeviceExportVC::applyButtonClicked()
{
    const Group &r = m_groups[Received];
    const Group &s = m_groups[Sent];
    // Each setting is passed as a received and then sent pair, and the indices are the pop-ups'
    // current rows. A null string means the save succeeded.
    const QString error = m_config->saveExportReceivedFax(
        r.exportButton->isChecked(), s.exportButton->isChecked(), r.folder, s.folder, indexOf(r.fileTypeButton),
        indexOf(s.fileTypeButton), r.subfolderButton->isChecked(), s.subfolderButton->isChecked(),
        indexOf(r.subfolderFormatButton), indexOf(s.subfolderFormatButton), indexOf(r.nameFileByFormatButton),
        indexOf(s.nameFileByFormatButton));
    // isNull rather than isEmpty: an empty but non-null message still counts as a failure.
    if (!error.isNull()) {
        ZTAskAlert::presentToWindowWithTitle(
            window(), QStringLiteral("%1:%2").arg(ZTLocalizedString(QStringLiteral("tips_error")), error));
        return false;
    }
    // Listeners hear of the change before the window closes.
    emit applied();
    ZTCloseViewWindow(this);
    return true;
}

void ZTDeviceExportVC::setUpLocalizableStrings()
{
    m_groups[Received].box->setTitle(ZTLocalizedString(QStringLiteral("text_when_a_fax_is_received")));
    m_groups[Sent].box->setTitle(ZTLocalizedString(QStringLiteral("text_when_a_fax_is_successfully_sent")));
    for (const Kind kind : {Received, Sent}) {
        Group &group = m_groups[kind];
        group.exportButton->setText(ZTLocalizedString(QStringLiteral("action_save_as_general_file_format")));
        group.pathTitleLabel->setText(ZTLocalizedString(QStringLiteral("text_output_path")));
        group.fileTypeTitleLabel->setText(ZTLocalizedString(QStringLiteral("text_file_type")));
        group.subfolderButton->setText(ZTLocalizedString(QStringLiteral("action_create_subfolder")));
        group.nameFileByFormatTitleLabel->setText(ZTLocalizedString(QStringLiteral("text_name_file_by")));
        group.browseButton->setText(ZTLocalizedString(QStringLiteral("action_browse")));
        // Strings can be set before reloadSettings has fetched the configuration; refilling puts
        // each pop-up back to its stored choice.
        if (m_config)
            fillTitles(kind);
    }
    m_applyButton->setText(ZTLocalizedString(QStringLiteral("action_apply")));
}

void ZTDeviceExportVC::setUpAppearanceLightMode()
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
}

void ZTDeviceExportVC::setUpAppearanceDarkMode()
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ZTColorWithHex(0x222222));
    setPalette(palette);
}

void ZTDeviceExportVC::showEvent(QShowEvent *event)
{
    // Spontaneous shows come from the desktop, such as restoring a minimised window; a show from
    // the program reloads, dropping unapplied edits from the last showing.
    ZTViewController::showEvent(event);
    // Shown again by the program (not restored by the desktop): the stored settings, afresh.
    if (!event->spontaneous() && m_config)
        reloadSettings();
}
