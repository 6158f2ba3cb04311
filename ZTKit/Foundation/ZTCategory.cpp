/*
 * Makes a fresh random UUID as upper-case text without braces.
 */
#include "Foundation/ZTCategory.h"

#include <QUuid>

namespace ZTCategory {

QString getUUID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

} // namespace ZTCategory
