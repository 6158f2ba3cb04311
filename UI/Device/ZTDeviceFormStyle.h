#pragma once

#include <QList>

class MVThemeButton;
class QFormLayout;
class QLabel;
class QLayout;
class QWidget;
class ZTTextField;

// The looks the server settings pages share: their field titles, text
// fields and page buttons in the light or dark appearance.
class ZTDeviceFormStyle
{
public:
    // A field title: dark grey on light, light grey on dark.
    static void styleLabel(QLabel *label, bool light);
    static void styleLabels(const QList<QLabel *> &labels, bool light);
    // A text field with the page's border colour.
    static void styleTextField(ZTTextField *field, bool light);
    // Titled rows over `content`, inside its margins: titles right-aligned
    // before their fields, wrapped above them when the page is too narrow
    // for both side by side.
    static QFormLayout *makeFormLayout(QWidget *content, int horizontalSpacing, int verticalSpacing);
    // A row without a title whose controls stand in the field column, on
    // the fields' left edge (not in the titles' column).
    static void addUntitledRow(QFormLayout *form, QWidget *field);
    static void addUntitledRow(QFormLayout *form, QLayout *field);
    // A themed page button, 30 high, at least minimumWidth wide.
    static MVThemeButton *makeButton(QWidget *parent, int minimumWidth = 90);
};
