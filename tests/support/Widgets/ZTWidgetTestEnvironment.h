#pragma once

// What every widget test and the screenshot tour set up around a QApplication:
// the fixed scale and font resolution must be in the environment before the
// application is made, the style, font and kit after it.
namespace ZTWidgetTestEnvironment {

// Before QApplication: offscreen platform (unless one is given), scale 1, 96 dpi.
void prepareEnvironment();
// After QApplication: Fusion style, DejaVu Sans, the kit, animations off, the
// session links of the core.
void configureApplication();

} // namespace ZTWidgetTestEnvironment
