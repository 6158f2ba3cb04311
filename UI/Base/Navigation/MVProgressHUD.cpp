/*
 * Forces the kit's HUD into a dark panel with white text in every appearance. It also gives lookup
 * and hide helpers limited to this class, plus a success HUD that shows a tick and hides itself.
 */
#include "Base/Navigation/MVProgressHUD.h"

#include "HUD/KKHUDPanelView.h"

#include <QIcon>
#include <QLabel>

MVProgressHUD::MVProgressHUD(QWidget *parent)
    : KKProgressHUD(parent)
{
}

void MVProgressHUD::updateAppearance()
{
    // The base runs first so the fixed dark colours below replace its appearance colours.
    KKProgressHUD::updateAppearance();
    // Always the dark panel with light ink, in both appearances.
    blurView()->setFillColor(QColor(58, 58, 62, 248));
    blurView()->setBorderColor(QColor(255, 255, 255, 28));
    QPalette ink = palette();
    // Active and inactive both get white, so text stays white when the window loses focus.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        ink.setColor(group, QPalette::WindowText, QColor(255, 255, 255));
        ink.setColor(group, QPalette::Text, QColor(255, 255, 255));
    }
    // Disabled text is half-transparent white.
    ink.setColor(QPalette::Disabled, QPalette::WindowText, QColor(255, 255, 255, 128));
    setPalette(ink);
    QColor details(255, 255, 255);
    // The details text is slightly dimmer, at 80 % white.
    details.setAlphaF(0.8);
    QPalette detailsInk = detailsLabel()->palette();
    detailsInk.setColor(QPalette::WindowText, details);
    detailsLabel()->setPalette(detailsInk);
}

MVProgressHUD *MVProgressHUD::showHUDAddedTo(QWidget *host, bool animated)
{
    auto *made = hud<MVProgressHUD>();
    made->setMode(KKProgressHUDModeIndeterminate);
    made->addedTo(host, animated);
    return made;
}

void MVProgressHUD::hideHUDForView(QWidget *host, bool animated)
{
    // Passing this class's meta-object keeps the lookup to HUDs of this class.
    KKProgressHUD::hideHUDForView(host, animated, staticMetaObject);
}

MVProgressHUD *MVProgressHUD::HUDForView(QWidget *host)
{
    // qobject_cast gives null when no HUD is found or the one found is not an MVProgressHUD.
    return qobject_cast<MVProgressHUD *>(KKProgressHUD::HUDForView(host, staticMetaObject));
}

MVProgressHUD *MVProgressHUD::showSuccessHUDAddedTo(QWidget *host, std::function<void()> completion)
{
    // An empty text shows the tick alone.
    return showSuccessHUDAddedTo(host, QString(), std::move(completion));
}

MVProgressHUD *MVProgressHUD::showSuccessHUDAddedTo(QWidget *host, const QString &text,
                                                    std::function<void()> completion)
{
    auto *made = hud<MVProgressHUD>();
    made->setMode(KKProgressHUDModeCustomView);
    // The tick is an image label fixed at 40×40, shown as the HUD's custom view.
    auto *tick = new QLabel;
    tick->setObjectName(QStringLiteral("successImage"));
    tick->setPixmap(QIcon(QStringLiteral(":/images/base_hud_success.svg")).pixmap(QSize(40, 40)));
    tick->setFixedSize(40, 40);
    made->setCustomView(tick);
    made->label()->setText(text);
    made->addedTo(host, true);
    // The HUD is shown animated, then hidden after a 1.5 s delay, and then the completion runs.
    made->hideAnimated(true, 1.5, std::move(completion));
    return made;
}
