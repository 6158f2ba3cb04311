#pragma once

#include <QColor>

class QLabel;
class QWidget;
class ZTButton;

// The pieces both sheets share: their Cancel and confirm buttons (the
// confirm button can turn a spinner in place of its title) and their red
// error line.
namespace MVSheetParts {

ZTButton *makeCancelButton(QWidget *parent);
ZTButton *makeConfirmButton(QWidget *parent);
void styleCancelButton(ZTButton *button, bool dark);
// The confirm button disabled with a spinner instead of its title, or back.
void setLoading(ZTButton *button, bool loading);
bool isLoading(const ZTButton *button);
QLabel *makeErrorLabel(QWidget *parent);
// The height the error label needs for its text at its width (0 for none).
int errorHeight(const QLabel *label);

} // namespace MVSheetParts
