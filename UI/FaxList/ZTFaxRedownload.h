#pragma once

#include <memory>

class QWidget;
class ZTFaxModel;
using ZTFaxModelPtr = std::shared_ptr<ZTFaxModel>;

// A click on a received fax whose file is not here: ask for it again, or say
// why it will not come, so the row never waits for a download nobody runs.
class ZTFaxRedownload
{
public:
    // Nothing for a fax already downloading; otherwise the fax manager is
    // asked again, and a refusal is explained in the window.
    static void redownloadOrExplain(const ZTFaxModelPtr &fax, QWidget *window);
};
