#pragma once

#include "Device/ZTDeviceBaseViewController.h"

#include <QPointer>
#include <QUrl>

class MVProgressBar;
class QAbstractButton;
#include <QFileDialog>
class QLabel;
class QLineEdit;
class ZTDeviceBoxView;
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
    QUrl m_url;
};
