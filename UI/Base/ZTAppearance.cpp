#include "Base/ZTAppearance.h"

#include "Appearance/KKAppearanceManager.h"
#include "Foundation/ZTDefaultNotificationCenter.h"

ZTAppearance *ZTAppearance::appearance()
{
    static ZTAppearance *shared = new ZTAppearance;
    return shared;
}

ZTAppearance::ZTAppearance()
{
    connect(KKAppearanceManager::shared(), &KKAppearanceManager::appearanceDidChange, this,
            [] { ZTObject::postNotificationName(kZTAppearanceDidChangeNotification); });
}

unsigned ZTAppearance::mode() const
{
    return KKAppearanceManager::shared()->isLight() ? 0 : 1;
}
