// The palette both appearances give plain widgets: a check that the tour and
// the forced appearance work before any screen is registered.
#include "ZTScreenshotRegistry.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

static ZTScreenshotRegistrar paletteShot{"KKAppearanceManager", "palette", {360, 200}, [] {
    auto *window = new QWidget;
    auto *layout = new QVBoxLayout(window);
    layout->addWidget(new QLabel(QStringLiteral("Plain widgets in the forced appearance")));
    auto *field = new QLineEdit;
    field->setPlaceholderText(QStringLiteral("Fax number"));
    layout->addWidget(field);
    auto *check = new QCheckBox(QStringLiteral("Send a cover page"));
    check->setChecked(true);
    layout->addWidget(check);
    layout->addWidget(new QPushButton(QStringLiteral("Send")));
    layout->addStretch();
    return window;
}};
