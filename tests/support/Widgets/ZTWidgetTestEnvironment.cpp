#include "support/Widgets/ZTWidgetTestEnvironment.h"

#include "Animation/KKAnimations.h"
#include "Base/KKKit.h"
#include "Network/Session/ZTMemorySessionRegistry.h"
#include "Service/User/ZTSessionLinks.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

namespace ZTWidgetTestEnvironment {

void prepareEnvironment()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "1");
    qputenv("QT_FONT_DPI", "96");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
}

void configureApplication()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Merova"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    KKAnimations::setEnabled(false);
    KKKit::initialize();
    // What the records start in the layers above them, as the program has it.
    ZTSessionLinks::installDefaults();
    // Sessions of tests that start no device manager register here.
    ZTSessionRegistry::setCurrent(new ZTMemorySessionRegistry);
}

} // namespace ZTWidgetTestEnvironment
