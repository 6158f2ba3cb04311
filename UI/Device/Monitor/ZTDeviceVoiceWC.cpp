#include "Device/Monitor/ZTDeviceVoiceWC.h"

#include "Database/ZTDAO.h"
#include "Device/Monitor/ZTDeviceVoiceVC.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Model/Manager/ZTDeviceManagerInterface.h"

#include <QAction>

ZTDeviceVoiceWC::ZTDeviceVoiceWC()
{
    setObjectName(QStringLiteral("ZTDeviceVoiceWC"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    // A small tool window: Escape closes it, as it closes a sheet.
    auto *close = new QAction(this);
    close->setShortcut(QKeySequence(Qt::Key_Escape));
    close->setShortcutContext(Qt::WindowShortcut);
    connect(close, &QAction::triggered, this, [this] { this->close(); }, Qt::QueuedConnection);
    addAction(close);
}

ZTDeviceVoiceWC::~ZTDeviceVoiceWC()
{
    cleanup();
}

QString ZTDeviceVoiceWC::titleForDevice(const ZTDeviceModel &device, qsizetype deviceCount)
{
    QString title = ZTLocalizedString(QStringLiteral("text_device_voice_log"));
    if (deviceCount >= 2 && !device.hexID().isEmpty())
        title += QStringLiteral(" (%1)").arg(device.hexID());
    return title;
}

void ZTDeviceVoiceWC::initSubviews()
{
    m_vc = KKMake<ZTDeviceVoiceVC>();
    setRootViewController(m_vc);
}

void ZTDeviceVoiceWC::didBuild()
{
    ZTWindowController::didBuild();
    setFixedWidth(ZTDeviceVoiceVC::kWidth);
    setMinimumHeight(ZTDeviceVoiceVC::kIdleHeight);
    setWindowContentSize(QSize(ZTDeviceVoiceVC::kWidth, ZTDeviceVoiceVC::kIdleHeight), false, false, true);
}

void ZTDeviceVoiceWC::setDevice(const ZTDeviceModelPtr &device)
{
    m_device = device;
    if (m_vc)
        m_vc->setDevice(device);
    updateLocalizableStrings();
}

void ZTDeviceVoiceWC::updateLocalizableStrings()
{
    qsizetype count = 0;
    if (const ZTDeviceManagerInterfacePtr manager = ZTDAO::DAO().deviceManager())
        count = manager->devicesList().size();
    setWindowTitle(m_device ? titleForDevice(*m_device, count)
                            : ZTLocalizedString(QStringLiteral("text_device_voice_log")));
}

void ZTDeviceVoiceWC::cleanup()
{
    if (m_vc)
        m_vc->cleanup();
}

bool ZTDeviceVoiceWC::windowShouldClose()
{
    // No save sheet when the window goes: the recording is dropped.
    cleanup();
    return true;
}
