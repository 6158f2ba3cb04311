#pragma once

#include "Base/Alert/ZTAlertPanel.h"
#include "Model/Device/ZTDeviceModel.h"

#include <QStringList>
#include <functional>

class QListWidget;
class ZTButton;
class ZTLabel;

// The older screens' chooser of the server that sends a fax: every active
// server with the state of its lines, the one best suited to the recipients'
// numbers marked as recommended. A click on a server reports it (the alert
// stays; its caller ends it); Cancel or a click outside the box reports none
// and dismisses it. Every server is asked to read its information again, and
// the mark follows as the answers come in.
class ZTDeviceSelectorAlert : public ZTAlertPanel
{
    Q_OBJECT
public:
    using Handler = std::function<void(bool chosen, const ZTDeviceModelPtr &device)>;

    static constexpr int kWidth = 330;
    static constexpr int kRowHeight = 55;
    static constexpr int kMaxVisibleRows = 6;

    explicit ZTDeviceSelectorAlert(QWidget *parent = nullptr);
    ~ZTDeviceSelectorAlert() override;

    static ZTDeviceSelectorAlert *showAtWindow(QWidget *window, const QStringList &faxNumbers, Handler handler);

    // The index of the first device with the highest score above 0, or -1.
    static int bestDeviceIndex(const QList<qint64> &scores);
    // Height of the title area for a title text and font: the text wrapped
    // at 240 points plus 10, at least 45.
    static int titleHeight(const QString &title, const QFont &font);
    // Height of the box: the title and up to six rows.
    static int boxHeight(int titleHeight, qsizetype deviceCount);

    const QList<ZTDeviceModelPtr> &deviceList() const { return m_deviceList; }
    int bestDeviceIndex() const { return m_bestDeviceIndex; }
    const QStringList &faxNumbers() const { return m_faxNumbers; }

    void setupIsBestDeviceIndex();
    void selectRow(int row);
    void cancelButtonClicked();

    QListWidget *tableView() const { return m_tableView; }
    ZTLabel *titleLabel() const { return m_titleLabel; }
    ZTButton *cancelButton() const { return m_cancelButton; }

protected:
    void layoutBox() override;
    void dimmedAreaClicked() override;
    void setUpLocalizableStrings() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;

private:
    void setupSubViews();
    void loadDeviceList();
    void reloadRows();
    void styleForMode(bool dark);

    QStringList m_faxNumbers;
    Handler m_handler;
    QList<ZTDeviceModelPtr> m_deviceList;
    int m_bestDeviceIndex = -1;
    ZTLabel *m_titleLabel = nullptr;
    QWidget *m_separatorView = nullptr;
    QListWidget *m_tableView = nullptr;
    ZTButton *m_cancelButton = nullptr;
    bool m_dark = false;
};
