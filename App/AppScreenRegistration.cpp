// Every screen of the program plugged into the shell's table by the name the
// shell opens it with. Each screen area adds its lines here as it lands.
#include "AppScreens.h"

#include "Base/KKTemplateView.h"
#include "Device/Add/MVAddDeviceWindowController.h"
#include "Device/MVDeviceRootViewController.h"

namespace AppScreens {

void installDefaults()
{
    // Device administration: the home window's device page.
    setPageMaker(QStringLiteral("MVDeviceRootViewController"), [] { return KKMake<MVDeviceRootViewController>(); });

    // Device administration: the add-device window (found on the LAN, or by ID or address).
    setWindowMaker(QStringLiteral("MVAddDeviceWindowController"), [] { return KKMake<MVAddDeviceWindowController>(); });
}

} // namespace AppScreens
