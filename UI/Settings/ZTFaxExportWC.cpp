/*
 * Hosts the export settings page as the root of a window without a maximize button. The window
 * opens at 560 by 500 and cannot be shrunk below the larger of the page's own minimum size and 480
 * by 440.
 */
#include "Settings/ZTFaxExportWC.h"

#include "Expand/Language/ZTLocalizedString.h"
#include "Settings/ZTDeviceExportVC.h"

ZTFaxExportWC::ZTFaxExportWC()
{
    setObjectName(QStringLiteral("ZTFaxExportWC"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
}

void ZTFaxExportWC::initSubviews()
{
    m_vc = KKMake<ZTDeviceExportVC>();
    setRootViewController(m_vc);
}

void ZTFaxExportWC::didBuild()
{
    ZTWindowController::didBuild();
    setWindowContentSize(QSize(560, 500), false, false, true);
    setMinimumSize(m_vc->minimumSizeHint().expandedTo(QSize(480, 440)));
}

void ZTFaxExportWC::updateLocalizableStrings()
{
    setWindowTitle(ZTLocalizedString(QStringLiteral("text_automatic_export")));
}
