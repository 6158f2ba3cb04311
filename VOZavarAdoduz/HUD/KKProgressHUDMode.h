#pragma once

// What a progress HUD's panel shows. Values outside the list behave like the
// custom-view mode.
enum KKProgressHUDMode {
    KKProgressHUDModeIndeterminate = 0, // large spinner; custom view, title, details below
    KKProgressHUDModeLoadingText = 1,   // small spinner left of the title, one row
    KKProgressHUDModeDeterminate = 2,   // round progress; the rest below
    KKProgressHUDModeDeterminateBar = 3, // 200-wide bar; the rest below
    KKProgressHUDModeCustomView = 4,    // custom view, title, details
    KKProgressHUDModeText = 5,          // title and details only
};

enum KKProgressHUDStyle {
    KKProgressHUDStyleBlur = 0,       // translucent panel
    KKProgressHUDStyleSolidColor = 1, // panel in the background colour
};
