#include "MerovaMain.h"

#include "Base/KKKit.h"

#include <QApplication>

int merovaMain(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Merova"));
    QCoreApplication::setApplicationName(QStringLiteral("Merova"));
    KKKit::initialize();
    return app.exec();
}
