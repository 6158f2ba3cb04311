#include "support/Database/ZTTestDAO.h"

#include "support/ZTTestWait.h"

ZTTestDAO::ZTTestDAO(QList<ZTDAO::TableSetUpEntry> setUps, QList<ZTDAO::StartUpLoader> loaders)
    : m_databasePath(m_folder.filePath(QStringLiteral("Zantro.db")))
{
    m_ready = start(std::move(setUps), std::move(loaders));
}

ZTTestDAO::~ZTTestDAO()
{
    ZTDAO::useInstance(nullptr);
}

bool ZTTestDAO::restart(QList<ZTDAO::TableSetUpEntry> setUps, QList<ZTDAO::StartUpLoader> loaders)
{
    m_ready = start(std::move(setUps), std::move(loaders));
    return m_ready;
}

bool ZTTestDAO::start(QList<ZTDAO::TableSetUpEntry> setUps, QList<ZTDAO::StartUpLoader> loaders)
{
    ZTDAO::useInstance(nullptr);
    m_dao.reset();
    m_dao = std::make_unique<ZTDAO>(m_databasePath, std::move(setUps), std::move(loaders));
    // Installed before the start, so loaders and records reach this one.
    ZTDAO::useInstance(m_dao.get());
    m_dao->initialization();
    return ZTWaitUntil([this] { return m_dao->status() == ZTDAO::StatusReady; }, 10000);
}
