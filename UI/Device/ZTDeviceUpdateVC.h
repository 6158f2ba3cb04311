#pragma once

#include "Device/ZTDeviceBaseViewController.h"

#include <QPointer>

#include <atomic>
#include <memory>
#include <QUrl>

class MVProgressBar;
class QAbstractButton;
#include <QFileDialog>
class QLabel;
class QLineEdit;
class ZTDeviceBoxView;
class ZTAlertView;
class ZTDeviceUpdateSession;

// The firmware page: the user chooses a firmware package (".img"), starts the
// upgrade and watches its progress; a second button restarts the server after
// a question. The package is checked before anything is sent: a file that is
// no package for the server is refused with a message saying so.
class ZTDeviceUpdateVC : public ZTDeviceBaseViewController
{
    Q_OBJECT
public:
    explicit ZTDeviceUpdateVC(QWidget *parent = nullptr);
    ~ZTDeviceUpdateVC() override;

    void selectFileButtonClicked();
    void selectedFile(const QUrl &url);
    QUrl selectedURL() const { return m_url; }
    void updateButtonClicked();
    void restartButtonClicked();
    void rebootDevice();
    bool isUploading() const { return !m_session.isNull(); }
    // A restart was asked for and its answer is still due.
    bool isRestarting() const { return !m_restartSession.isNull(); }
    // The package is being unpacked on a worker (the step before the upload).
    bool isUnpacking() const { return m_unpacking != nullptr; }
    // Stops an unpacking under way; nothing is sent.
    void cancelUnpacking();
    bool isWorking() const override
    {
        return isUploading() || isUnpacking() || isRestarting() || ZTDeviceBaseViewController::isWorking();
    }
    QString workUnderWay() const override;
    // A short unpacking shows only the wait; a longer one gets an overlay
    // that names it and, a moment later, offers Cancel.
    static constexpr int kUnpackOverlayAfterMs = 400;
    static constexpr double kUnpackCancelAfterSeconds = 1.0;

    QLineEdit *pathControl() const { return m_pathControl; }
    QAbstractButton *selectFileButton() const { return m_selectFileButton; }
    QAbstractButton *updateButton() const { return m_updateButton; }
    QAbstractButton *restartButton() const { return m_restartButton; }
    MVProgressBar *progressView() const { return m_progressView; }
    QFileDialog *openPanel() const { return m_openPanel; }
    ZTDeviceBoxView *box() const { return m_box; }

protected:
    void setUpUI() override;
    void setUpLocalizableStrings() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    QWidget *formView() const override { return m_form; }

private:
    void style(bool light);
    void upload(const QString &imagePath);
    void uploadFailed(int status, const QString &message, bool packageRefused);
    void endUnpacking();

    QWidget *m_form = nullptr;
    ZTDeviceBoxView *m_box = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLineEdit *m_pathControl = nullptr;
    QAbstractButton *m_selectFileButton = nullptr;
    QAbstractButton *m_updateButton = nullptr;
    QAbstractButton *m_restartButton = nullptr;
    MVProgressBar *m_progressView = nullptr;
    QPointer<QFileDialog> m_openPanel;
    QPointer<ZTDeviceUpdateSession> m_session;
    QPointer<ZTDeviceUpdateSession> m_restartSession;
    // Set while a worker unpacks; the worker stops once it reads true.
    std::shared_ptr<std::atomic_bool> m_unpacking;
    QPointer<ZTAlertView> m_unpackOverlay;
    QUrl m_url;
};
