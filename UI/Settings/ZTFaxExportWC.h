#pragma once

#include "Base/Window/ZTWindowController.h"

class ZTDeviceExportVC;

// The automatic-export settings window: the export page in a window without
// a zoom button, titled "text_automatic_export".
class ZTFaxExportWC : public ZTWindowController
{
    Q_OBJECT
public:
    ZTFaxExportWC();

    ZTDeviceExportVC *vc() const { return m_vc; }

protected:
    void initSubviews() override;
    void updateLocalizableStrings() override;
    void didBuild() override;

private:
    ZTDeviceExportVC *m_vc = nullptr;
};
