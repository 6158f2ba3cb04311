#pragma once

// Sets the kit up once the QApplication exists: the "images" search path for
// the shipped artwork, the appearance service and the naming of controls
// for screen readers. The shell, the widget tests
// and the screenshot tour call it.
namespace KKKit {

void initialize();

} // namespace KKKit
