#pragma once

#include "Base/Window/ZTWindowController.h"
#include "Model/Fax/ZTFaxModel.h"

class MVFaxViewerController;

// A window of its own (800 x 600 at least) with one fax viewer; the viewer
// lets its fax go when the window closes.
class MVFaxViewerWindowController : public ZTWindowController
{
    Q_OBJECT
public:
    static constexpr QSize kContentSize{800, 600};

    explicit MVFaxViewerWindowController(QWidget *parent = nullptr);
    ~MVFaxViewerWindowController() override;

    MVFaxViewerController *faxViewerController();
    void viewFax(const ZTFaxModelPtr &fax, int page, unsigned type);

protected:
    void didBuild() override;
    void closeEvent(QCloseEvent *event) override;

private:
    MVFaxViewerController *m_viewer = nullptr;
};
