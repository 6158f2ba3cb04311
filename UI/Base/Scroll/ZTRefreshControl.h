#pragma once

#include "Base/ZTView.h"

#include <functional>

class ZTRefreshSpinner;
class ZTScrollView;

// The pull control a ZTScrollView shows above its document (header: pull
// down to refresh) or below it (footer: pull up to load more). Pulling fills
// its spinner; a pull beyond its height begins a refresh, which spins, holds
// the gap open and runs the block. The owner ends it with endRefreshing.
class ZTRefreshControl : public ZTView
{
    Q_OBJECT
public:
    explicit ZTRefreshControl(QWidget *parent = nullptr);
    // A new control (built) running `block` when a refresh begins.
    static ZTRefreshControl *refreshControlWithBlock(std::function<void()> block);

    bool isRefreshing() const { return m_refreshing; }
    bool isDisable() const { return m_disable; }
    void setDisable(bool disable);

    // The control's height and the pull that begins a refresh (40 by default).
    double height() const { return m_height; }
    void setHeight(double height) { m_height = height; }
    double pullingOffset() const { return m_pullingOffset; }
    double pullingPercent() const { return m_pullingPercent; }
    void setPullingOffset(double offset);

    ZTRefreshSpinner *loadingView() const { return m_loadingView; }
    std::function<void()> block() const { return m_block; }
    void setBlock(std::function<void()> block) { m_block = std::move(block); }

    void beginRefreshing();
    void endRefreshing();

    // The scroll view this control is the header or footer of (or null).
    ZTScrollView *scrollView() const;

protected:
    void initSubviews() override;
    void resizeEvent(QResizeEvent *event) override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;

private:
    void layoutSpinner();

    bool m_refreshing = false;
    bool m_disable = false;
    double m_height = 0;
    double m_pullingOffset = 0;
    double m_pullingPercent = 0;
    ZTRefreshSpinner *m_loadingView = nullptr;
    std::function<void()> m_block;
};
