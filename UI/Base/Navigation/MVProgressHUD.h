#pragma once

#include "HUD/KKProgressHUD.h"

#include <functional>

// The kit's HUD in the dark look whatever the appearance, and the success HUD
// (a tick with an optional text that goes by itself after 1.5 s).
class MVProgressHUD : public KKProgressHUD
{
    Q_OBJECT
public:
    explicit MVProgressHUD(QWidget *parent = nullptr);

    // A turning HUD over the host (one of this class per host).
    static MVProgressHUD *showHUDAddedTo(QWidget *host, bool animated = true);
    static void hideHUDForView(QWidget *host, bool animated = true);
    static MVProgressHUD *HUDForView(QWidget *host);

    static MVProgressHUD *showSuccessHUDAddedTo(QWidget *host, std::function<void()> completion = {});
    // Hidden after 1.5 s, then the completion runs; an empty text shows the tick alone.
    static MVProgressHUD *showSuccessHUDAddedTo(QWidget *host, const QString &text,
                                                std::function<void()> completion = {});

protected:
    void updateAppearance() override;
};
