/*
 * Keeps one shared record per stored fax ID in the manager's faxMap. insertFax keeps whichever
 * record got there first and returns it. Holding a fax raises its retain count and registers it,
 * while releasing only lowers the count and never removes the entry.
 */
#include "Model/Manager/ZTFaxManagerInterface.h"

#include "Model/Fax/ZTFaxModel.h"

ZTFaxModelPtr ZTFaxManagerInterface::faxWithDBID(qint64 DBID)
{
    return DBID == 0 ? nullptr : faxMap().value(DBID);
}

ZTFaxModelPtr ZTFaxManagerInterface::insertFax(const ZTFaxModelPtr &fax)
{
    if (!fax || fax->DBID() == 0)
        return nullptr;
    ZTFaxModelPtr &entry = faxMap()[fax->DBID()];
    if (!entry)
        entry = fax;
    return entry;
}

void ZTFaxManagerInterface::holdFax(const ZTFaxModelPtr &fax)
{
    if (!fax)
        return;
    fax->setFaxRetainCount(fax->faxRetainCount() + 1);
    insertFax(fax);
}

void ZTFaxManagerInterface::releaseFax(const ZTFaxModelPtr &fax)
{
    if (fax)
        fax->setFaxRetainCount(fax->faxRetainCount() - 1);
}
