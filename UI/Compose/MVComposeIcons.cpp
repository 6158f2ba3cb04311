/*
 * Forwards name, size and tint flag to the fax viewer's icon function.
 */
#include "Compose/MVComposeIcons.h"

#include "FaxViewer/MVFaxViewerIcons.h"

namespace MVComposeIcons {

QIcon icon(const QString &name, QSize size, bool tinted)
{
    return MVFaxViewerIcons::icon(name, size, tinted);
}

} // namespace MVComposeIcons
