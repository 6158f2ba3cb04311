#pragma once

#include <QString>
#include <memory>

class ZTBadgeBackend;

// The program's badge. Main thread only; without a back-end labels are only kept.
class ZTDockTile
{
public:
    static ZTDockTile &shared();

    void setBackend(std::shared_ptr<ZTBadgeBackend> backend);
    std::shared_ptr<ZTBadgeBackend> backend() const;

    QString badgeLabel() const;
    void setBadgeLabel(const QString &label);

    // "" for 0 or less, "1".."999", then "999+".
    static QString badgeLabelFromNumber(qint64 number);

private:
    ZTDockTile() = default;
    QString m_badgeLabel;
    std::shared_ptr<ZTBadgeBackend> m_backend;
};

namespace ZTObject {

void setUpDocTileBadgeLabel(const QString &label);
void setUpDocTileBadgeNumber(qint64 number);

} // namespace ZTObject
