#pragma once

#include "Navigation/KKNavigationController.h"

// The navigation stack of the newer screens: pages get MVNavigationBar bars
// and the stack's background follows the appearance (0xF7F7F7 / 0x111111).
class MVNavigationController : public KKNavigationController
{
    Q_OBJECT
public:
    explicit MVNavigationController(KKPage *root = nullptr, QWidget *parent = nullptr);

    // The background of the current appearance.
    static QColor backgroundColor();

protected:
    void updateAppearance() override;
};
