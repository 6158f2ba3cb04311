#pragma once

#include "Base/ZTView.h"
#include "Model/Device/ZTDeviceModel.h"

#include <QPointer>

class MVProgressIndicator;
class ZTDeviceSelectorVC;
class ZTImageView;
class ZTLabel;

// The server filter in the older fax page's top bar: what the fax lists
// show (all servers, the one chosen server, or "add a server") with a state
// icon or a spinner. A click opens the list of servers to choose from, or
// asks for the add-server window while there is none.
class ZTDeviceSelector : public ZTView
{
    Q_OBJECT
public:
    static constexpr int kHeight = 30;
    static constexpr int kMaxNameWidth = 300;

    explicit ZTDeviceSelector(QWidget *parent = nullptr);

    void reloadData();
    ZTDeviceModelPtr device() const { return m_device.lock(); }
    bool isNoDevices() const { return m_isNoDevices; }

    // The state icon of one server; empty while it connects (a spinner shows).
    static QString statusImageNameForDevice(quint64 status);
    // Where the parts stand for a name `nameWidth` wide (already capped) in a control `height` high.
    struct Frames
    {
        QRect arrow, name, status;
        int width = 0;
    };
    static Frames layoutFrames(int nameWidth, int nameHeight, int height);

    ZTLabel *deviceNameLabel() const { return m_deviceNameLabel; }
    ZTImageView *statusImageView() const { return m_statusImageView; }
    MVProgressIndicator *loadingView() const { return m_loadingView; }
    QString statusImageName() const { return m_statusImageName; }
    ZTDeviceSelectorVC *seletorVC() const;
    QColor normalTitleColor() const { return m_normalTitleColor; }

    QSize sizeHint() const override;

protected:
    void initSubviews() override;
    void initCallbacks() override;
    void setUpLocalizableStrings() override { reloadData(); }
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    void mousePressEvent(QMouseEvent *event) override;
    // A click, Space or a reader's press: the server choice, or the
    // add-server window when there is no server.
    void pressed();
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutSubviewsFrame();
    void setUpSelectedAllDevicesStyle();
    void setUpSelectedSingleDeviceStyle();
    void setStatus(const QString &imageName, bool spinning);
    void applyTitleColor(bool focused);

    std::weak_ptr<ZTDeviceModel> m_device;
    bool m_isNoDevices = false;
    bool m_dark = false;
    QColor m_normalTitleColor = Qt::black;
    QColor m_focusedTitleColor;
    ZTImageView *m_arrowImageView = nullptr;
    ZTLabel *m_deviceNameLabel = nullptr;
    ZTImageView *m_statusImageView = nullptr;
    MVProgressIndicator *m_loadingView = nullptr;
    QString m_statusImageName;
    QPointer<ZTDeviceSelectorVC> m_seletorVC;
};
