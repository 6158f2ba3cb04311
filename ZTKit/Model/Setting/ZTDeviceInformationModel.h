#pragma once

#include <QList>
#include <QString>
#include <span>

#include "Model/Setting/ZTDeviceLineModel.h"

template <class Model>
struct ZTSettingField;

// What a server says about itself in its "GET_SVR_INFO" reply. Every field is
// the text of the reply tag it is named after (null when absent or empty).
class ZTDeviceInformationModel
{
public:
    static ZTDeviceInformationModel infoWithString(const QString &reply);

    // The lines of LINE_STAT in their order, built anew on each call.
    QList<ZTDeviceLineModel> lineList() const;
    // "Line 1:Idle   Line 2:Ringing   " (three spaces after every line).
    QString lineStateString() const;
    // The localised storage sentence filled with SPACE_ALL and SPACE_FREE
    // (a missing one as "not reported"); empty when the server gives neither.
    QString storageSpaceString() const;
    // CID_TYPE with every "LINE" written as the localised "Line ".
    QString callerIDTypeString() const;

    const QString &SVRID() const { return m_SVRID; }
    void setSVRID(const QString &value) { m_SVRID = value; }
    const QString &HWVER() const { return m_HWVER; }
    void setHWVER(const QString &value) { m_HWVER = value; }
    const QString &BIOSVER() const { return m_BIOSVER; }
    void setBIOSVER(const QString &value) { m_BIOSVER = value; }
    const QString &OSVER() const { return m_OSVER; }
    void setOSVER(const QString &value) { m_OSVER = value; }
    const QString &SWVER() const { return m_SWVER; }
    void setSWVER(const QString &value) { m_SWVER = value; }
    const QString &BUILD_TIME() const { return m_BUILD_TIME; }
    void setBUILD_TIME(const QString &value) { m_BUILD_TIME = value; }
    const QString &SPACE_ALL() const { return m_SPACE_ALL; }
    void setSPACE_ALL(const QString &value) { m_SPACE_ALL = value; }
    const QString &SPACE_FREE() const { return m_SPACE_FREE; }
    void setSPACE_FREE(const QString &value) { m_SPACE_FREE = value; }
    const QString &MDM_VER() const { return m_MDM_VER; }
    void setMDM_VER(const QString &value) { m_MDM_VER = value; }
    const QString &CID_TYPE() const { return m_CID_TYPE; }
    void setCID_TYPE(const QString &value) { m_CID_TYPE = value; }
    const QString &LINE_STAT() const { return m_LINE_STAT; }
    void setLINE_STAT(const QString &value) { m_LINE_STAT = value; }

private:
    // The tags of the reply, read as they stand (the record is never written).
    static std::span<const ZTSettingField<ZTDeviceInformationModel>> fields();

    QString m_SVRID;
    QString m_HWVER;
    QString m_BIOSVER;
    QString m_OSVER;
    QString m_SWVER;
    QString m_BUILD_TIME;
    QString m_SPACE_ALL;
    QString m_SPACE_FREE;
    QString m_MDM_VER;
    QString m_CID_TYPE;
    QString m_LINE_STAT;
};
