#pragma once

#include "Base/Window/ZTWindowController.h"
#include "Model/Fax/ZTFaxModel.h"

class ZTFaxViewerController;

// A window of its own (800 x 600 at least, centred, no title) holding one
// older fax viewer without close and window buttons. Closing the window
// frees the viewer, so no download or decode outlives it.
class ZTFaxViewerWinCtrl : public ZTWindowController
{
    Q_OBJECT
public:
    static constexpr QSize kContentSize{800, 600};

    explicit ZTFaxViewerWinCtrl(QWidget *parent = nullptr);
    ~ZTFaxViewerWinCtrl() override;

    ZTFaxViewerController *viewer() const { return m_viewer; }
    void viewFax(const ZTFaxModelPtr &fax, int page, unsigned style);

protected:
    void initSubviews() override;
    void didBuild() override;
    void closeEvent(QCloseEvent *event) override;
    void layoutPages() override;

private:
    ZTFaxViewerController *m_viewer = nullptr;
};
