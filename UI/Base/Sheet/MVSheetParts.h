#pragma once

#include <QColor>

class QLabel;
class QWidget;
class MVCancelButton;
class MVConfirmButton;

// The pieces both sheets share: the themed Cancel and confirm buttons (the
// confirm button turns its spinner while the caller works) and their red
// error line.
namespace MVSheetParts {

MVCancelButton *makeCancelButton(QWidget *parent);
MVConfirmButton *makeConfirmButton(QWidget *parent);
QLabel *makeErrorLabel(QWidget *parent);
// The height the error label needs for its text at its width (0 for none).
int errorHeight(const QLabel *label);

} // namespace MVSheetParts
