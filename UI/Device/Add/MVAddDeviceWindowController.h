#pragma once

#include "Base/Window/ZTWindowController.h"

class MVAssignDeviceViewController;
class MVFindDeviceViewController;
class MVToolbarButton;
class ZTSegmentedControl;

// The add-device window: a bar with a buy button, a find / assign switch and
// a refresh button over the two ways of adding a server (found on the LAN,
// or by ID or address). LAN discovery runs while the window is shown and
// stops whenever it is hidden or closed; the close button only hides the
// window and empties the found list.
class MVAddDeviceWindowController : public ZTWindowController
{
    Q_OBJECT
public:
    explicit MVAddDeviceWindowController(QWidget *parent = nullptr);
    ~MVAddDeviceWindowController() override;

    static constexpr int kWidth = 600;
    static constexpr int kHeight = 420;
    static constexpr int kToolbarHeight = 40;

    void segmentedControlClick();
    void useAssignButtonClick();
    void refreshButtonClick();
    void buyButtonClick();
    // The window became the main one: discovery on.
    void windowDidBecomeMain();

    QWidget *toolbar() const { return m_toolbar; }
    MVToolbarButton *buyButton() const { return m_buyButton; }
    ZTSegmentedControl *segmentedControl() const { return m_segmentedControl; }
    MVToolbarButton *refreshButton() const { return m_refreshButton; }
    MVFindDeviceViewController *findDeviceViewController() const { return m_findDeviceViewController; }
    MVAssignDeviceViewController *assingDeviceViewController() const { return m_assignDeviceViewController; }

protected:
    void initSubviews() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;
    bool windowShouldClose() override;
    void layoutPages() override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void stopDiscovery();

    QWidget *m_toolbar = nullptr;
    QWidget *m_separatorView = nullptr;
    MVToolbarButton *m_buyButton = nullptr;
    ZTSegmentedControl *m_segmentedControl = nullptr;
    MVToolbarButton *m_refreshButton = nullptr;
    MVFindDeviceViewController *m_findDeviceViewController = nullptr;
    MVAssignDeviceViewController *m_assignDeviceViewController = nullptr;
};
