/*
 * Gives each test its own ZTDAO on a database file inside a temporary folder. start unregisters
 * and destroys any previous instance, builds a new one on the same path, installs it as the global
 * instance, runs its initialization and waits through ZTWaitUntil, with a limit of 10000, for
 * StatusReady; restart repeats this on the same file.
 */
#include "support/Database/ZTTestDAO.h"

#include "support/ZTTestWait.h"

#include "Model/Contacts/ZTContactsClassifiedModel.h"
#include "Model/Contacts/ZTContactsModel.h"
#include "Model/Contacts/ZTContactsPhoneModel.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Model/User/ZTUserModel.h"
#include "Service/Manager/ZTDeviceManager.h"

QList<ZTDAO::TableSetUpEntry> ZTTestDAO::programTables()
{
    return {{QStringLiteral("User"), &ZTUserModel::initTable},
            {QStringLiteral("Fax"), &ZTFaxModel::initTable},
            {QStringLiteral("Device"), &ZTDeviceModel::initTable},
            {QStringLiteral("DeviceManager"), &ZTDeviceManager::initTable},
            {QStringLiteral("Contacts"), &ZTContactsModel::initTable},
            {QStringLiteral("Phone"), &ZTContactsPhoneModel::initTable},
            {QStringLiteral("Classified"), &ZTContactsClassifiedModel::initTable}};
}

QList<ZTDAO::StartUpLoader> ZTTestDAO::programLoaders()
{
    return {&ZTUserModel::loadUserList};
}

ZTTestDAO::ZTTestDAO(QList<ZTDAO::TableSetUpEntry> setUps, QList<ZTDAO::StartUpLoader> loaders)
    : m_databasePath(m_folder.filePath(QStringLiteral("Zantro.db")))
{
    m_ready = start(std::move(setUps), std::move(loaders));
}

ZTTestDAO::~ZTTestDAO()
{
    // Unregisters the global instance before m_dao is destroyed, so the global pointer does not
    // outlive the object.
    ZTDAO::useInstance(nullptr);
}

bool ZTTestDAO::restart(QList<ZTDAO::TableSetUpEntry> setUps, QList<ZTDAO::StartUpLoader> loaders)
{
    m_ready = start(std::move(setUps), std::move(loaders));
    return m_ready;
}

bool ZTTestDAO::start(QList<ZTDAO::TableSetUpEntry> setUps, QList<ZTDAO::StartUpLoader> loaders)
{
    // The old instance is unregistered before it is reset, so nothing reaches a destroyed ZTDAO
    // through the global.
    ZTDAO::useInstance(nullptr);
    m_dao.reset();
    m_dao = std::make_unique<ZTDAO>(m_databasePath, std::move(setUps), std::move(loaders));
    // Installed before the start, so loaders and records reach this one.
    ZTDAO::useInstance(m_dao.get());
    m_dao->initialization();
    return ZTWaitUntil([this] { return m_dao->status() == ZTDAO::StatusReady; }, 10000);
}
