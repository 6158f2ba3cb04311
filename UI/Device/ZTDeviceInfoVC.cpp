/*
 * Shows a server's version and status report as title and value rows in a boxed grid, with a
 * refresh button. setDevice clears the shown record when the server changes and reads again.
 * reloadData asks ZTDeviceInfoSession for the record, and m_isRefreshing refuses overlapping
 * reads. A successful read goes through setDeviceInfo into reloadContent, which fills and
 * recolours the value labels. timeout polls quietly while connected and visible. After a failed
 * shown read, m_stop halts polling until the user dismisses the error, which starts a new shown
 * read.
 */
#include "Device/ZTDeviceInfoVC.h"


#include "Base/Button/MVThemeButton.h"
#include "Device/ZTDeviceBoxForm.h"
#include "Device/ZTDeviceBoxView.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Network/Admin/ZTDeviceInfoSession.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The order of these keys must match the order of the values built by valuesOf.
const char *const kTitleKeys[ZTDeviceInfoVC::kRowCount] = {
    "text_hardware_version", "text_bios_version", "text_fax_firmware",  "text_system_version", "text_build_time",
    "text_software_version", "text_line_status",  "text_caller_id",     "text_storage_space",
};

} // namespace

ZTDeviceInfoVC::ZTDeviceInfoVC(QWidget *parent)
    : ZTDeviceBaseViewController(parent)
{
}

void ZTDeviceInfoVC::setUpUI()
{
    const ZTDeviceBoxForm frame = ZTDeviceBoxForm::makeOnPage(this);
    m_form = frame.form;
    m_box = frame.box;
    QVBoxLayout *formLayout = frame.column;

    // A grid, not a form: its rows grow with values that wrap.
    QGridLayout *grid = frame.makeGrid(25, 20);
    QFont font;
    font.setPixelSize(14);
    for (int row = 0; row < kRowCount; ++row) {
        auto *title = new QLabel(m_box->contentView());
        title->setFont(font);
        title->setAlignment(Qt::AlignRight | Qt::AlignTop);
        // Long titles (the long-text languages) wrap rather than being cut.
        title->setWordWrap(true);
        auto *value = new QLabel(m_box->contentView());
        value->setFont(font);
        value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        value->setWordWrap(true);
        // The values are the server's own text.
        value->setTextFormat(Qt::PlainText);
        value->setTextInteractionFlags(Qt::NoTextInteraction);
        // The title key becomes the value label's object name, so each value can be found by its
        // key.
        value->setObjectName(QString::fromLatin1(kTitleKeys[row]));
        grid->addWidget(title, row, 0);
        grid->addWidget(value, row, 1);
        m_titleLabels << title;
        m_valueLabels << value;
    }
    // The value column takes all spare width; titles keep their natural width.
    grid->setColumnStretch(1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *refresh = new MVThemeButton(m_form);
    refresh->setPadding(QMarginsF(16, 4, 16, 4));
    refresh->setFixedHeight(30);
    refresh->setMinimumWidth(100);
    connect(refresh, &QAbstractButton::clicked, this, [this] { this->refresh(); });
    m_refreshButton = refresh;
    buttons->addWidget(refresh);
    formLayout->addLayout(buttons);

    // The base setup runs once the page is built, then reloadContent fills the values. Before any
    // read, every value is blank.
    ZTDeviceBaseViewController::setUpUI();
    reloadContent();
}

void ZTDeviceInfoVC::setUpLocalizableStrings()
{
    ZTDeviceBaseViewController::setUpLocalizableStrings();
    m_box->setTitle(ZTLocalizedString(QStringLiteral("text_version_and_status")));
    for (int row = 0; row < kRowCount; ++row)
        m_titleLabels[row]->setText(ZTLocalizedStringWithColon(QString::fromLatin1(kTitleKeys[row])));
    m_refreshButton->setText(ZTLocalizedString(QStringLiteral("action_refresh")));
    // The line and storage texts are localised too.
    reloadContent();
}

void ZTDeviceInfoVC::setUpAppearanceLightMode()
{
    ZTDeviceBaseViewController::setUpAppearanceLightMode();
    colourLabels(true);
}

void ZTDeviceInfoVC::setUpAppearanceDarkMode()
{
    ZTDeviceBaseViewController::setUpAppearanceDarkMode();
    colourLabels(false);
}

void ZTDeviceInfoVC::colourLabels(bool light)
{
    m_light = light;
    for (QLabel *label : std::as_const(m_titleLabels)) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, light ? QColor(0x66, 0x66, 0x66) : QColor(0xAA, 0xAA, 0xAA));
        label->setPalette(palette);
    }
    const QString missing = notReportedText();
    for (QLabel *label : std::as_const(m_valueLabels)) {
        // "Not reported" reads as the page's word, not the server's value.
        const bool reported = label->text() != missing;
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, !reported ? (light ? QColor(0x66, 0x66, 0x66) : QColor(0xAA, 0xAA, 0xAA))
                                                         : (light ? QColor(0x22, 0x22, 0x22) : QColor(0xEE, 0xEE, 0xEE)));
        label->setPalette(palette);
        QFont font = label->font();
        font.setItalic(!reported);
        label->setFont(font);
    }
}

void ZTDeviceInfoVC::setDevice(const ZTDeviceModelPtr &device)
{
    // The device is compared before the base call replaces it.
    const bool otherServer = device != this->device();
    ZTDeviceBaseViewController::setDevice(device);
    // A read of the former hand-over no longer counts.
    m_isRefreshing = false;
    // For the same server the old values stay shown while the new read runs.
    if (otherServer)
        setDeviceInfo(std::nullopt);
    reloadData(true);
}

void ZTDeviceInfoVC::setDeviceInfo(const std::optional<ZTDeviceInformationModel> &info)
{
    m_deviceInfo = info;
    reloadContent();
}

QStringList ZTDeviceInfoVC::valuesOf(const std::optional<ZTDeviceInformationModel> &info)
{
    // Without a record every value is blank, not "not reported".
    if (!info)
        return QStringList(kRowCount, QString());
    return {info->HWVER(),         info->BIOSVER(),           info->MDM_VER(),
            info->OSVER(),         info->BUILD_TIME(),        info->SWVER(),
            info->lineStateString(), info->callerIDTypeString(), info->storageSpaceString()};
}

QStringList ZTDeviceInfoVC::shownValuesOf(const std::optional<ZTDeviceInformationModel> &info)
{
    QStringList values = valuesOf(info);
    // A value the server left out says so, rather than leaving a blank.
    if (info) {
        for (QString &value : values) {
            // A value of only whitespace also counts as not reported.
            if (value.trimmed().isEmpty())
                value = notReportedText();
        }
    }
    return values;
}

QString ZTDeviceInfoVC::notReportedText()
{
    return ZTLocalizedString(QStringLiteral("text_not_reported"));
}

void ZTDeviceInfoVC::reloadContent()
{
    const QStringList values = shownValuesOf(m_deviceInfo);
    for (int row = 0; row < kRowCount && row < m_valueLabels.size(); ++row)
        m_valueLabels[row]->setText(values.value(row));
    // The colours depend on the texts, so they are set again after every fill.
    colourLabels(m_light);
}

void ZTDeviceInfoVC::reloadData(bool show)
{
    // A read is refused while one is running, when there is no device, or when the permission
    // check fails.
    if (m_isRefreshing || !device() || !checkPermission())
        return;
    m_isRefreshing = true;
    // Only a shown read puts up the wait indicator; timeout polls with show false.
    if (show)
        startWait();
    auto alive = replyGuard();
    QPointer<ZTDeviceInfoVC> self(this);
    ZTDeviceInfoSession::getInformationFromDevice(
        device(),
        [self, alive](const ZTDeviceInformationModel &information) {
            if (!alive())
                return;
            self->stopWait();
            self->m_isRefreshing = false;
            self->setDeviceInfo(information);
        },
        [self, alive, show](int, const QString &message) {
            if (!alive())
                return;
            self->stopWait();
            self->m_isRefreshing = false;
            // A failed quiet poll is dropped without a message, and the next timeout tries again.
            if (!show)
                return;
            // Polling stays halted while the error is up. Dismissing it clears the halt and
            // retries with the wait indicator shown.
            self->m_stop = true;
            self->showError(message, [self] {
                if (!self)
                    return;
                self->m_stop = false;
                self->reloadData(true);
            });
        });
}

void ZTDeviceInfoVC::timeout()
{
    // A quiet poll runs only when the server is connected, the page is showing and no error is
    // waiting for the user.
    if (device() && device()->isConnected() && isViewDidAppear() && !m_stop)
        reloadData(false);
}
