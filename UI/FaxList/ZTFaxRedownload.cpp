#include "FaxList/ZTFaxRedownload.h"

#include "Base/Alert/ZTAskAlert.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Network/Fax/ZTSyncFaxSession.h"

void ZTFaxRedownload::redownloadOrExplain(const ZTFaxModelPtr &fax, QWidget *window)
{
    if (!fax || fax->fileStatus() == ZTFaxModel::FileStatusDownloading)
        return;
    // Asked for and on its way; one that could not even start is explained
    // as a refusal is.
    if (fax->redownloadFaxFile() && fax->fileStatus() != ZTFaxModel::FileStatusDownloadFailed)
        return;
    const QString key = ZTReceivedFaxExport::current().exportReceivedFax
                            ? QStringLiteral("tips_fax_file_left_to_export")
                            : QStringLiteral("tips_fax_file_not_downloaded");
    ZTAskAlert::presentToWindowWithTitle(window, ZTLocalizedString(key));
}
