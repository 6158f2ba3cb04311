#pragma once

#include <QIcon>
#include <QList>
#include <QStringList>

// Segment pictures of the page editor: the artwork tinted grey for the
// normal look and white for a selected (accent) segment.
namespace MVEditFaxPageSegmentIcons {

QIcon normalIcon(const QString &name);
QIcon selectedIcon(const QString &name);
QList<QIcon> normalIcons(const QStringList &names);
QList<QIcon> selectedIcons(const QStringList &names);

} // namespace MVEditFaxPageSegmentIcons
