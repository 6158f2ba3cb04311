#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// A screen reader's walk through a window: the controls on show (buttons,
// fields, check boxes, pop-ups, and views made pressable) that a reader
// cannot name or place, each described by where it sits.
namespace ZTReaderWalk {

bool isControl(const QWidget *widget);
QStringList unnamedControls(const QString &where, QWidget *window);

} // namespace ZTReaderWalk
