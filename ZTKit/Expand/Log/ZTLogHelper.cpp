#include "Expand/Log/ZTLogHelper.h"

// Placeholder until the log file writer lands: entries are dropped.
void ZTLog(const QString &) {}
void ZTLogWithInfo(const QString &, const QString &) {}
