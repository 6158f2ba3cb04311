#pragma once

#include "Base/Sheet/MVSheetPanel.h"
#include "Compose/Cover/ZTFaxCoverVC.h"

// The cover-page form as a sheet on a window (350 x 460).
class ZTFaxCoverPanel : public MVSheetPanel
{
    Q_OBJECT
public:
    static constexpr int kWidth = 350;
    static constexpr int kHeight = 460;

    explicit ZTFaxCoverPanel(QWidget *window);

    // The handler hears once: (true, page) after OK, once the page is
    // rendered again; (false, page) after Cancel.
    static ZTFaxCoverPanel *beginSheetModalForWindow(QWidget *window, const ZTFaxPagePtr &page,
                                                     ZTFaxCoverVC::Handler handler);

    ZTFaxCoverVC *viewController() const { return m_controller; }

private:
    ZTFaxCoverVC *m_controller = nullptr;
};
