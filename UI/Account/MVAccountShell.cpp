/*
 * One instance, made on first call and returned to every caller.
 */
#include "Account/MVAccountShell.h"

MVAccountShell &MVAccountShell::shared()
{
    static MVAccountShell shell;
    return shell;
}
