#include "Device/Monitor/ZTDeviceVoiceVC.h"

#include "Base/MVProgressIndicator.h"
#include "Base/ZTButton.h"
#include "Base/ZTSavePanel.h"
#include "Device/Monitor/ZTAudioPlayer.h"
#include "Device/Monitor/ZTVoiceWaveformView.h"
#include "DisplayLink/KKDisplayLink.h"
#include "DisplayLink/KKFrameSource.h"
#include "Expand/Date/ZTDate.h"
#include "Network/Voice/ZTDeviceVoiceSession.h"

#include <QFontDatabase>
#include <QIcon>
#include <QLabel>
#include <QResizeEvent>
#include <QSaveFile>
#include <cmath>

namespace {

constexpr int kDeviceVoiceButtonSize = 56;

} // namespace

ZTDeviceVoiceVC::ZTDeviceVoiceVC(QWidget *parent)
    : ZTDeviceBaseViewController(parent)
{
}

ZTDeviceVoiceVC::~ZTDeviceVoiceVC()
{
    cleanup();
}

qint64 ZTDeviceVoiceVC::frameEndOffset(qint64 k, double bytesPerFrame)
{
    return ((qint64(std::trunc(double(k) * bytesPerFrame)) - 2) / 2) * 2;
}

void ZTDeviceVoiceVC::setUpUI()
{
    m_content = new QWidget(this);
    m_recordButton = new ZTButton(m_content);
    m_recordButton->setImagePosition(ZTButton::ImageOnly);
    m_recordButton->setImage(QIcon(QStringLiteral(":/images/voice_monitor_start.svg")), ZTButtonStateNormal);
    m_recordButton->setFixedSize(kDeviceVoiceButtonSize, kDeviceVoiceButtonSize);
    m_recordButton->setCursor(Qt::PointingHandCursor);
    m_recordButton->addTarget(this, [this](ZTButton *) { recordButtonClicked(); });

    m_timerLabel = new QLabel(QStringLiteral("00:00.00"), m_content);
    QFont font(QStringLiteral("Helvetica Neue"), 26);
    if (!QFontDatabase::families().contains(font.family())) {
        font = QFont();
        font.setPointSize(18);
    }
    font.setStyleHint(QFont::SansSerif);
    m_timerLabel->setFont(font);

    m_waitView = MVProgressIndicator::defaultProgressIndicator(m_content);
    m_waitView->hide();

    m_recordStatusView = new QWidget(m_content);
    m_recordStatusView->setAutoFillBackground(true);
    m_waveformView = new ZTVoiceWaveformView(m_recordStatusView);
    m_recordStatusView->hide();

    ZTDeviceBaseViewController::setUpUI();
    setIsMonitoring(false);
}

void ZTDeviceVoiceVC::setUpAppearanceLightMode()
{
    ZTDeviceBaseViewController::setUpAppearanceLightMode();
    applyColours();
}

void ZTDeviceVoiceVC::setUpAppearanceDarkMode()
{
    ZTDeviceBaseViewController::setUpAppearanceDarkMode();
    applyColours();
}

void ZTDeviceVoiceVC::applyColours()
{
    // The monitor keeps its own dark panel in both appearances.
    QPalette page = palette();
    page.setColor(QPalette::Window, QColor(0x33, 0x33, 0x33));
    setPalette(page);
    QPalette text = m_timerLabel->palette();
    text.setColor(QPalette::WindowText, QColor(0xF2, 0xF2, 0xF2));
    m_timerLabel->setPalette(text);
    QPalette status = m_recordStatusView->palette();
    status.setColor(QPalette::Window, QColor(0x26, 0x26, 0x26));
    m_recordStatusView->setPalette(status);
}

void ZTDeviceVoiceVC::resizeEvent(QResizeEvent *event)
{
    ZTDeviceBaseViewController::resizeEvent(event);
    layoutContent();
}

void ZTDeviceVoiceVC::layoutContent()
{
    if (!m_content)
        return;
    m_content->setGeometry(rect());
    const int top = (kIdleHeight - kDeviceVoiceButtonSize) / 2;
    m_recordButton->move(24, top);
    m_timerLabel->adjustSize();
    m_timerLabel->move(24 + kDeviceVoiceButtonSize + 20, (kIdleHeight - m_timerLabel->height()) / 2);
    m_waitView->move(m_recordButton->geometry().center() - QPoint(m_waitView->width() / 2, m_waitView->height() / 2));
    m_recordStatusView->setGeometry(0, kIdleHeight, width(), std::max(0, height() - kIdleHeight));
    m_waveformView->setGeometry(m_recordStatusView->rect().adjusted(0, 10, 0, -10));
}

void ZTDeviceVoiceVC::recordButtonClicked()
{
    if (m_isMonitoring)
        stopMonitoring();
    else
        startMonitoring();
}

void ZTDeviceVoiceVC::setWaiting(bool waiting)
{
    m_waitView->setVisible(waiting);
    m_waitView->raise();
    m_recordButton->setEnabled(!waiting);
}

void ZTDeviceVoiceVC::startMonitoring()
{
    if (m_isMonitoring || m_session || !device() || !checkPermission())
        return;
    setWaiting(true);
    m_session = ZTDeviceVoiceSession::monitoringWithDevice(device()->endpoint(), this);
}

void ZTDeviceVoiceVC::stopMonitoring()
{
    if (!m_isMonitoring)
        return;
    setWaiting(true);
    QPointer<ZTDeviceVoiceSession> session = m_session;
    m_session = nullptr;
    if (session)
        session->close();
    else
        deviceVoiceSessionDidStop(nullptr);
}

void ZTDeviceVoiceVC::deviceVoiceSessionDidStart(ZTDeviceVoiceSession *)
{
    m_player = std::make_unique<ZTAudioPlayer>();
    m_player->setDelegate(this);
    m_timerLabel->setText(QStringLiteral("00:00.00"));
    m_allVolumes.clear();
    m_waveformView->setVolumes({});
    m_nextFrameIndex = 0;
    m_beingDataIndex = 0;
    setWaiting(false);
    setIsMonitoring(true);
    m_voiceData.clear();
}

void ZTDeviceVoiceVC::deviceVoiceSession(ZTDeviceVoiceSession *, const QByteArray &data)
{
    if (data.isEmpty())
        return;
    m_voiceData.append(data);
    const qint64 length = m_voiceData.size();
    // 22050 bytes are one second of 16-bit samples at 11025 Hz.
    const double bytesPerFrame = double(22050 / std::max(1, m_framePerSecond));
    const qint64 available = qint64(std::trunc(double(length) / bytesPerFrame));
    for (qint64 k = m_nextFrameIndex + 1; k <= available; ++k) {
        const qint64 end = frameEndOffset(k, bytesPerFrame);
        if (end + 2 > length)
            break;
        m_allVolumes.append(ZTAudioPlayer::volumeWithData(m_voiceData, m_beingDataIndex, end, 2));
        m_beingDataIndex = end;
        m_nextFrameIndex = k;
    }
    if (m_player)
        m_player->playPCM(data);
}

void ZTDeviceVoiceVC::audioPlayerDidStart(ZTAudioPlayer *)
{
    QPointer<ZTDeviceVoiceVC> self(this);
    m_displayLink = KKDisplayLink::displayLinkWithFramesPerSecond(30, this, [self] {
        if (self)
            self->renderWaveform();
    });
    if (m_displayLink)
        m_displayLink->start();
}

void ZTDeviceVoiceVC::renderWaveform()
{
    if (!m_player)
        return;
    const double t = m_player->currentTime();
    m_timerLabel->setText(ZTDate::stringFromTimeInterval(t));
    m_timerLabel->adjustSize();
    const qint64 n = std::min<qint64>(qint64(std::trunc(m_framePerSecond * t)), m_allVolumes.size());
    const qint64 w = std::max(0, width());
    const qint64 k = std::min(n, w);
    m_waveformView->setVolumes(m_allVolumes.mid(n - k, k));
}

void ZTDeviceVoiceVC::deviceVoiceSessionDidStop(ZTDeviceVoiceSession *)
{
    if (m_discardingSession)
        return;
    const QByteArray wav = ZTAudioPlayer::convertPcmToWav(m_voiceData);
    setWaiting(false);
    m_timerLabel->setText(QStringLiteral("00:00.00"));
    m_timerLabel->adjustSize();
    m_waveformView->setVolumes({});
    cleanup();
    QPointer<ZTDeviceVoiceVC> self(this);
    m_savePanel = ZTSavePanel::savePanelAtWindow(window(), QStringLiteral("wav"), QStringLiteral("log"),
                                                 [self, wav](bool ok, const QUrl &url) {
                                                     // Nothing heard, nothing to write.
                                                     if (!ok || !self || wav.isEmpty() || !url.isLocalFile())
                                                         return;
                                                     QSaveFile file(url.toLocalFile());
                                                     if (file.open(QIODevice::WriteOnly) && file.write(wav) == wav.size())
                                                         file.commit();
                                                 });
    setIsMonitoring(false);
}

void ZTDeviceVoiceVC::cleanup()
{
    if (m_session) {
        QPointer<ZTDeviceVoiceSession> session = m_session;
        m_session = nullptr;
        m_discardingSession = true;
        session->close();
        m_discardingSession = false;
    }
    m_player.reset();
    if (m_displayLink)
        m_displayLink->stop();
    m_displayLink.reset();
    m_allVolumes.clear();
    m_voiceData.clear();
}

void ZTDeviceVoiceVC::setIsMonitoring(bool monitoring)
{
    m_isMonitoring = monitoring;
    m_recordStatusView->setVisible(monitoring);
    m_recordButton->setImage(QIcon(monitoring ? QStringLiteral(":/images/voice_monitor_cease.svg")
                                              : QStringLiteral(":/images/voice_monitor_start.svg")),
                             ZTButtonStateNormal);
    m_recordButton->setImage(QIcon(monitoring ? QStringLiteral(":/images/voice_monitor_cease.svg")
                                              : QStringLiteral(":/images/voice_monitor_start.svg")),
                             ZTButtonStateDisabled);
    QWidget *top = window();
    if (!top || top == this || !top->isWindow())
        return;
    // The window grows downwards: its top edge stays where it is.
    const int extra = top->height() - height();
    top->resize(kWidth, (monitoring ? kMonitoringHeight : kIdleHeight) + std::max(0, extra));
}
