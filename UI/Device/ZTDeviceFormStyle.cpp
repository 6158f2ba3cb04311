/*
 * Static helpers that give the server settings pages a shared look. They colour field titles and
 * text fields for the light or dark appearance, make fixed-height themed buttons, and build form
 * layouts whose rows wrap their titles above the fields when the page is narrow. Untitled rows get
 * an empty label, so their fields line up in the field column.
 */
#include "Device/ZTDeviceFormStyle.h"

#include "Base/Button/MVThemeButton.h"
#include "Base/TextField/ZTTextField.h"

#include <QFormLayout>
#include <QLabel>

void ZTDeviceFormStyle::styleLabel(QLabel *label, bool light)
{
    // The palette is copied, changed and set back, so the label's other colour roles stay as they
    // were.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, light ? QColor(0x55, 0x55, 0x55) : QColor(0xAA, 0xAA, 0xAA));
    label->setPalette(palette);
}

void ZTDeviceFormStyle::styleLabels(const QList<QLabel *> &labels, bool light)
{
    for (QLabel *label : labels)
        styleLabel(label, light);
}

void ZTDeviceFormStyle::styleTextField(ZTTextField *field, bool light)
{
    if (light)
        field->setUpDefaultStyle();
    else
        field->setUpDarkStyle();
    // The border colour is set after the style call, on top of the light or dark style.
    field->setNormalBorderColor(light ? QColor(0xD0, 0xD0, 0xD0) : QColor(0x44, 0x44, 0x44));
}

MVThemeButton *ZTDeviceFormStyle::makeButton(QWidget *parent, int minimumWidth)
{
    auto *button = new MVThemeButton(parent);
    button->setPadding(QMarginsF(16, 4, 16, 4));
    button->setFixedHeight(30);
    button->setMinimumWidth(minimumWidth);
    return button;
}

QFormLayout *ZTDeviceFormStyle::makeFormLayout(QWidget *content, int horizontalSpacing, int verticalSpacing)
{
    auto *form = new QFormLayout(content);
    // The layout takes the content widget's own margins, so its rows stay inside them.
    form->setContentsMargins(content->contentsMargins());
    form->setHorizontalSpacing(horizontalSpacing);
    form->setVerticalSpacing(verticalSpacing);
    // With WrapLongRows, a title moves above its field when both do not fit side by side.
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFormAlignment(Qt::AlignLeft | Qt::AlignTop);
    return form;
}

namespace {

// An empty title keeps the row a titled one: the form then lays its field
// out (and measures its wrapped height) as it does every other field.
QLabel *untitled(QFormLayout *form)
{
    auto *title = new QLabel(form->parentWidget());
    title->setAccessibleName(QString());
    return title;
}

} // namespace

void ZTDeviceFormStyle::addUntitledRow(QFormLayout *form, QWidget *field)
{
    form->addRow(untitled(form), field);
}

void ZTDeviceFormStyle::addUntitledRow(QFormLayout *form, QLayout *field)
{
    form->addRow(untitled(form), field);
}
