// Controls that carry only a placeholder, a tool tip or a title beside them
// are still named for a screen reader, and a name a screen sets is kept.
#include "Accessibility/KKAccessibleNaming.h"
#include "TextField/KKTextField.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Asks Qt's accessibility layer for the widget's interface and reads its Name text. With no
// interface it answers an empty string, so the comparison fails instead of dereferencing null.
QString readName(QWidget *widget)
{
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(widget);
    return reader ? reader->text(QAccessible::Name) : QString();
}

struct NamingCase
{
    // The generator at INSTANTIATE_TEST_SUITE_P turns this into the test's name, so each label
    // must be unique and made only of letters, digits and underscores.
    const char *label;
    // Builds the control on a shown page and answers it.
    std::function<QWidget *(QWidget *page)> make;
    // The name a screen reader should read for the control that make returns.
    QString expected;
};

// Each entry is one way a control can come by its name. The titled-button entry expects the
// mnemonic ampersand of "&Apply" to be dropped, giving "Apply".
const NamingCase kCases[] = {
    {"field_by_placeholder",
     [](QWidget *page) {
         auto *edit = new QLineEdit(page);
         edit->setPlaceholderText(QStringLiteral("Phone or e-mail"));
         return edit;
     },
     QStringLiteral("Phone or e-mail")},
    {"field_by_grid_title_without_colon",
     [](QWidget *page) {
         auto *grid = new QGridLayout(page);
         // The title sits in column 0 of the control's row, and the expected name drops its
         // trailing colon: "Gateway:" becomes "Gateway".
         grid->addWidget(new QLabel(QStringLiteral("Gateway:"), page), 0, 0);
         auto *edit = new QLineEdit(page);
         grid->addWidget(edit, 0, 1);
         return edit;
     },
     QStringLiteral("Gateway")},
    {"framed_field_by_form_title",
     [](QWidget *page) {
         auto *form = new QFormLayout(page);
         auto *field = KKMake<KKTextField>(page);
         form->addRow(QStringLiteral("Extension:"), field);
         // The form row labels the framed control, but the name is read from the inner field
         // returned here, so the title must reach that inner field.
         return static_cast<QWidget *>(field->textField());
     },
     QStringLiteral("Extension")},
    {"pop_up_by_title_in_its_row",
     [](QWidget *page) {
         auto *grid = new QGridLayout(page);
         grid->addWidget(new QLabel(QStringLiteral("Time zone:"), page), 0, 0);
         // The combo box sits inside a nested row with a stretch, so its grid cell holds a layout
         // rather than the control itself.
         auto *row = new QHBoxLayout;
         auto *combo = new QComboBox(page);
         row->addWidget(combo);
         row->addStretch(1);
         grid->addLayout(row, 0, 1);
         return combo;
     },
     QStringLiteral("Time zone")},
    {"icon_button_by_tool_tip",
     [](QWidget *page) {
         auto *button = new QToolButton(page);
         button->setToolTip(QStringLiteral("Send a fax"));
         return button;
     },
     QStringLiteral("Send a fax")},
    {"rich_tool_tip_read_as_plain_text",
     [](QWidget *page) {
         auto *button = new QToolButton(page);
         // The tool tip carries markup and an entity. The expected name keeps only the text, with
         // &amp; read as &.
         button->setToolTip(QStringLiteral("<b>Lindqvist &amp; Co</b>"));
         return button;
     },
     QStringLiteral("Lindqvist & Co")},
    {"titled_button_by_its_title",
     [](QWidget *page) { return new QPushButton(QStringLiteral("&Apply"), page); },
     QStringLiteral("Apply")},
    {"name_set_by_the_screen_kept",
     [](QWidget *page) {
         auto *edit = new QLineEdit(page);
         edit->setPlaceholderText(QStringLiteral("Search"));
         // The explicit accessible name must win over the placeholder.
         edit->setAccessibleName(QStringLiteral("Search contacts"));
         return edit;
     },
     QStringLiteral("Search contacts")},
};

class KKAccessibleNamingTest : public ::testing::TestWithParam<NamingCase>
{
};

} // namespace

TEST_P(KKAccessibleNamingTest, AShownControlIsNamed)
{
    QWidget page;
    // The control is built while the page is still hidden and read only after the page is shown.
    QWidget *control = GetParam().make(&page);
    page.show();
    EXPECT_EQ(readName(control), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, KKAccessibleNamingTest, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.label); });

TEST(KKAccessibleNaming, ANameFollowsItsToolTipAndLeavesAFreshTitleToTheButton)
{
    QWidget page;
    auto *button = new QPushButton(&page);
    button->setToolTip(QStringLiteral("Refresh"));
    page.show();
    EXPECT_EQ(readName(button), QStringLiteral("Refresh"));

    // A new language gives the button another tool tip.
    button->setToolTip(QStringLiteral("Actualizar"));
    EXPECT_EQ(readName(button), QStringLiteral("Actualizar"));

    // Once it has a title, the title is what is read.
    button->setText(QStringLiteral("Reload"));
    // Hiding and showing the button again gives it a fresh show after its title is set. The read
    // that follows expects the title, not the tool tip.
    button->hide();
    button->show();
    EXPECT_EQ(readName(button), QStringLiteral("Reload"));
}
