/*
 * Registers the images search path, then starts the appearance service and the accessible naming.
 */
#include "Base/KKKit.h"

#include "Accessibility/KKAccessibleNaming.h"
#include "Appearance/KKAppearanceManager.h"

#include <QDir>

namespace KKKit {

void initialize()
{
    // The check stops a second initialize() from adding ":/images" twice.
    if (!QDir::searchPaths(QStringLiteral("images")).contains(QStringLiteral(":/images")))
        QDir::addSearchPath(QStringLiteral("images"), QStringLiteral(":/images"));
    KKAppearanceManager::shared();
    KKAccessibleNaming::install();
}

} // namespace KKKit
