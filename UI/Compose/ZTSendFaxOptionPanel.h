#pragma once

#include "Base/Sheet/MVSheetPanel.h"

#include <functional>
#include <memory>

class ZTFaxModel;
class ZTSendFaxOptionViewController;
using ZTFaxModelPtr = std::shared_ptr<ZTFaxModel>;

// The send options as a sheet on a window (460 x 375): it edits the
// caller's record in place; the handler hears once, true after OK.
class ZTSendFaxOptionPanel : public MVSheetPanel
{
    Q_OBJECT
public:
    explicit ZTSendFaxOptionPanel(QWidget *window);

    static ZTSendFaxOptionPanel *beginSheetModalForWindow(QWidget *window, const ZTFaxModelPtr &faxOption,
                                                          std::function<void(bool ok)> completionHandler);

    ZTSendFaxOptionViewController *optionViewController() const { return m_controller; }

private:
    ZTSendFaxOptionViewController *m_controller = nullptr;
    std::function<void(bool)> m_completionHandler;
};
