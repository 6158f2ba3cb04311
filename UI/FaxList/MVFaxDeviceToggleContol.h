#pragma once

#include "Base/KKTemplateView.h"
#include "Device/MVDeviceNotifications.h"
#include "Model/Device/ZTDeviceModel.h"

#include <memory>

class MVImageView;
class MVProgressIndicator;
class QGraphicsOpacityEffect;
class QLabel;

// The fax page's server-filter control: a drop-down arrow, what the lists
// show (all servers, one server, or "add a server") and its connection icon
// or spinner. Pressing dims the title and arrow; every release restores
// both, and a release inside the control emits clicked().
class MVFaxDeviceToggleContol : public KKTemplateView
{
    Q_OBJECT
public:
    static constexpr double kPressedAlpha = 0.7;

    explicit MVFaxDeviceToggleContol(QWidget *parent = nullptr);

    ZTDeviceModelPtr selectedDevice() const { return m_selectedDevice.lock(); }
    void reloadData();
    void updateSelectedAllDeviceStatus();
    void updateSelectedSignalDeviceStatus();

    QLabel *titleLabel() const { return m_titleLabel; }
    MVImageView *statusImageView() const { return m_statusImageView; }
    MVProgressIndicator *progressIndicator() const { return m_progressIndicator; }
    QString statusImageName() const { return m_statusImageName; }
    double titleAlpha() const;
    double arrowAlpha() const;

    QSize sizeHint() const override;

    // The icon rule of one server (shared with the drop-down's rows): empty
    // while connecting (a spinner shows instead).
    static QString statusImageNameForDevice(quint64 status);

signals:
    void clicked();

protected:
    void initSubviews() override;
    void initCallbacks() override;
    void updateAppearance() override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void setStatus(const QString &imageName, bool spinning);
    void layoutViews();

    std::weak_ptr<ZTDeviceModel> m_selectedDevice;
    MVImageView *m_toggleImageView = nullptr;
    QLabel *m_titleLabel = nullptr;
    MVImageView *m_statusImageView = nullptr;
    MVProgressIndicator *m_progressIndicator = nullptr;
    QGraphicsOpacityEffect *m_titleOpacity = nullptr;
    QGraphicsOpacityEffect *m_arrowOpacity = nullptr;
    QString m_statusImageName;
};
