/*
 * Runs a view's two-phase build once and then ties its refresh hooks to language and appearance
 * changes.
 */
#include "Base/KKTemplateView.h"

#include "Appearance/KKAppearanceManager.h"
#include "Expand/Language/ZTHelper.h"
#include "Foundation/ZTDefaultNotificationCenter.h"

KKTemplateView::KKTemplateView(QWidget *parent)
    : QWidget(parent)
{
}

void KKTemplateView::build()
{
    // m_built is set before any hook runs, so a hook that calls build() again returns at once.
    if (m_built)
        return;
    m_built = true;
    initSubviews();
    initConstraints();
    initCallbacks();
    updateLocalizableStrings();
    updateAppearance();
    // Observers are bound to this object, so a destroyed view is never called.
    ZTObject::observeNotification(this, kZTLanguageChangeNotification,
                                  [this](const ZTNotification &) { updateLocalizableStrings(); });
    // The view is the connection's context, so the connection ends when the view is destroyed.
    connect(KKAppearanceManager::shared(), &KKAppearanceManager::appearanceDidChange, this,
            [this] { updateAppearance(); });
    didBuild();
}

void KKTemplateView::refresh()
{
    updateLocalizableStrings();
    updateAppearance();
}
