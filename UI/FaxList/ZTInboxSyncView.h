#pragma once

#include "Base/ZTView.h"

class MVProgressIndicator;
class ZTImageView;
class ZTLabel;

// The thin strip at the top of the older inbox that reports a running
// synchronisation ("n faxes to fetch", with the server's name when there are
// several) and its result, which goes again 2 seconds later.
class ZTInboxSyncView : public ZTView
{
    Q_OBJECT
public:
    static constexpr int kHeight = 25;

    explicit ZTInboxSyncView(QWidget *parent = nullptr);

    void updateStatus();
    void inboxSynchronizing();
    void completed();

    // The wait before a shown result goes (tests shorten it).
    static void setHideDelayMs(int ms);
    static int hideDelayMs();

    MVProgressIndicator *loadingView() const { return m_loadingView; }
    ZTLabel *detailsLabel() const { return m_detailsLabel; }
    ZTImageView *statusImageView() const { return m_statusImageView; }
    QString statusImageName() const { return m_statusImageName; }

protected:
    void initSubviews() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutParts();

    MVProgressIndicator *m_loadingView = nullptr;
    ZTLabel *m_detailsLabel = nullptr;
    ZTImageView *m_statusImageView = nullptr;
    QString m_statusImageName;
};
