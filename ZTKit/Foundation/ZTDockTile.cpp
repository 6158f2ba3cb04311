/*
 * Holds the program's one badge label and forwards every change to the back-end, if one is set. A
 * back-end installed later receives the kept label at once, and numeric counts go through
 * badgeLabelFromNumber first.
 */
#include "Foundation/ZTDockTile.h"

#include "Foundation/ZTBadgeBackend.h"

ZTDockTile &ZTDockTile::shared()
{
    static ZTDockTile tile;
    return tile;
}

void ZTDockTile::setBackend(std::shared_ptr<ZTBadgeBackend> backend)
{
    m_backend = std::move(backend);
    // An empty kept label is not pushed, so a new back-end gets no call until a badge exists.
    if (m_backend && !m_badgeLabel.isEmpty())
        m_backend->setBadgeLabel(m_badgeLabel);
}

std::shared_ptr<ZTBadgeBackend> ZTDockTile::backend() const
{
    return m_backend;
}

QString ZTDockTile::badgeLabel() const
{
    return m_badgeLabel;
}

void ZTDockTile::setBadgeLabel(const QString &label)
{
    m_badgeLabel = label;
    if (m_backend)
        m_backend->setBadgeLabel(label);
}

QString ZTDockTile::badgeLabelFromNumber(qint64 number)
{
    // For example, 0 or -3 give "", 42 gives "42", and 1000 gives "999+".
    if (number <= 0)
        return QStringLiteral("");
    if (number <= 999)
        return QString::number(number);
    return QStringLiteral("999+");
}

namespace ZTObject {

void setUpDocTileBadgeLabel(const QString &label)
{
    ZTDockTile::shared().setBadgeLabel(label);
}

void setUpDocTileBadgeNumber(qint64 number)
{
    ZTDockTile::shared().setBadgeLabel(ZTDockTile::badgeLabelFromNumber(number));
}

} // namespace ZTObject
