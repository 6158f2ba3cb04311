#pragma once

class QLabel;
class QSlider;
class QWidget;

// The look the page editor's sidebar panels share: 13-pt titles in the
// label colour and small sliders whose filled track is the accent colour.
namespace MVEditFaxPageToolbarStyle {

QLabel *makeTitleLabel(QWidget *parent);
void styleTitleLabel(QLabel *label);
QSlider *makeSlider(int minimum, int maximum, QWidget *parent);

} // namespace MVEditFaxPageToolbarStyle
