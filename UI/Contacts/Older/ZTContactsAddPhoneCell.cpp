/*
 * Sets up and lays out the add-number row of the older contact editor: an add picture and a
 * localized label at fixed positions, recoloured for light or dark appearance. setIsEdit switches
 * the picture, label, separator and cursor together, then relays out the cell.
 */
#include "Contacts/Older/ZTContactsAddPhoneCell.h"

#include "Base/ZTColorFunctions.h"
#include "Base/ZTDisenableDragImageView.h"
#include "Base/ZTLabel.h"
#include "Expand/Language/ZTLocalizedString.h"

ZTContactsAddPhoneCell::ZTContactsAddPhoneCell(QWidget *parent)
    : ZTTableViewCell(parent)
{
}

void ZTContactsAddPhoneCell::initSubviews()
{
    ZTTableViewCell::initSubviews();
    // The 15-point side margins keep the separator off the cell's edges.
    setSeparatorMargin(QMarginsF(15, 0, 15, 0));
    setIsAutoAppearanceMode(true);
    imageView()->setImage(ZTImageView::imageNamed(QStringLiteral("BorderAddBlue")));
    QFont font = textLabel()->font();
    font.setPixelSize(15);
    textLabel()->setFont(font);
    setCursor(Qt::PointingHandCursor);
    setUpLocalizableStrings();
}

void ZTContactsAddPhoneCell::setIsEdit(bool edit)
{
    m_isEdit = edit;
    imageView()->setVisible(edit);
    textLabel()->setVisible(edit);
    // Separator style 1 in edit mode and 0 otherwise; in view mode both parts are also hidden,
    // leaving an empty strip.
    setSeparatorStyle(edit ? 1 : 0);
    setCursor(edit ? Qt::PointingHandCursor : Qt::ArrowCursor);
    layoutCell();
}

void ZTContactsAddPhoneCell::setUpLocalizableStrings()
{
    textLabel()->setText(ZTLocalizedString(QStringLiteral("action_add_fax_number")));
    // Relaid out because the label's text differs from language to language.
    layoutCell();
}

void ZTContactsAddPhoneCell::layoutContentSubViewsFrame()
{
    // The picture at the numbers' label column, the text beside it.
    imageView()->setGeometry(20, (height() - 20) / 2, 20, 20);
    // The text starts at 50, 10 points past the 20-point picture at x 20, and stops 15 from the
    // right edge. The width is clamped at zero for very narrow cells.
    textLabel()->setGeometry(50, 0, std::max(0, width() - 65), height());
}

void ZTContactsAddPhoneCell::setUpAppearanceLightMode()
{
    // The base colours come first, and this row's own background and text colours override them.
    ZTTableViewCell::setUpAppearanceLightMode();
    setBackgroundColor(Qt::white);
    textLabel()->setTextColor(ZTColorWithHex(0x2F7FE0));
}

void ZTContactsAddPhoneCell::setUpAppearanceDarkMode()
{
    ZTTableViewCell::setUpAppearanceDarkMode();
    setBackgroundColor(ZTDeviceColorWithHex(0x222222));
    textLabel()->setTextColor(ZTColorWithHex(ZTColor::kOlderTint));
}
