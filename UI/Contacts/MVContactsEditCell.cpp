/*
 * Edits one fax-number row of the contact editor and writes straight into the row's
 * MVContactsEditNumberModel. The label button shows the row's label and opens a menu built from
 * tagTitles: the standard fax label at position 0, then the custom labels the edit model offers.
 * "Custom..." opens a text sheet for a new label. Each label or number change is reported to the
 * optional delegate, and a posted notification makes every row rebuild its label list. The remove
 * button shows only while the number field has text.
 */
#include "Contacts/MVContactsEditCell.h"

#include "Appearance/KKSystemColors.h"
#include "Base/Sheet/MVTextInputPanel.h"
#include "Base/ZTPlainToolTip.h"
#include "Contacts/MVContactsLook.h"
#include "Contacts/MVContactsTextField.h"
#include "Convenience/KKControls.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Expand/Text/ZTString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"

#include <QIcon>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

MVContactsEditCell::MVContactsEditCell(QWidget *parent)
    : MVTableViewCell(parent)
{
}

void MVContactsEditCell::initSubviews()
{
    m_removeButton = KKControls::button(this);
    m_removeButton->setIcon(QIcon(QStringLiteral(":/images/base_remove.svg")));
    m_removeButton->setIconSize(QSize(16, 16));
    m_removeButton->setFixedSize(16, 16);
    m_removeButton->setFocusPolicy(Qt::NoFocus);
    m_tagButton = KKControls::button(this);
    m_tagButton->setFont(MVContactsLook::font(14));
    m_tagButton->setFocusPolicy(Qt::NoFocus);
    m_tagButton->setStyleSheet(QStringLiteral("QPushButton { text-align: right; border: none; padding: 0px; }"));
    m_numberTextField = new MVContactsTextField(this);
    m_numberTextField->setFont(MVContactsLook::font(14));
    m_numberTextField->setPreferredMinimumLayoutWidth(10);
    m_numberTextField->setPreferredMaxLayoutWidth(250);
}

void MVContactsEditCell::initCallbacks()
{
    MVTableViewCell::initCallbacks();
    connect(m_removeButton, &QPushButton::clicked, this, [this] { removeButtonClick(); });
    connect(m_tagButton, &QPushButton::clicked, this, [this] {
        QMenu *menu = makeTagMenu();
        // The menu is made anew for each click, so it deletes itself when closed.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        KKControls::popUpMenu(m_tagButton, menu);
    });
    // textEdited fires only on user typing, not on setText, so filling the field in setNumberModel
    // never writes back to the model.
    connect(m_numberTextField, &QLineEdit::textEdited, this, [this] { numberTextDidChange(); });
    connect(m_numberTextField, &QLineEdit::editingFinished, this, [this] { numberTextDidEndEditing(); });
    QPointer<MVContactsEditCell> self(this);
    ZTObject::observeNotification(this, kMVContactsEditCellUpdateTagNotification, [self](const ZTNotification &) {
        if (self)
            self->updateTagButton();
    });
}

void MVContactsEditCell::updateLocalizableStrings()
{
    m_numberTextField->setPlaceholderText(ZTLocalizedString(QStringLiteral("text_fax_number")));
    updateTagButton();
}

void MVContactsEditCell::updateAppearance()
{
    m_numberTextField->setBorderColor(MVContactsLook::focusRingColor());
    m_numberTextField->setPlaceholderColor(MVContactsLook::placeholderColor());
    m_numberTextField->setTextColor(KKSystemColors::labelColor());
    QColor tag = KKSystemColors::labelColor();
    tag.setAlphaF(0.7);
    MVContactsLook::setTextColor(m_tagButton, tag);
}

void MVContactsEditCell::setNumberModel(const MVContactsEditNumberModelPtr &numberModel,
                                        const MVContactsEditModelPtr &editModel)
{
    m_numberModel = numberModel;
    m_editModel = editModel;
    updateTagButton();
    m_numberTextField->setText(numberModel ? numberModel->number : QString());
    // The field is sized to its text at once instead of waiting for the next resize.
    m_numberTextField->resize(m_numberTextField->fittingWidth(), m_numberTextField->height());
    updateRemoveButton();
}

QStringList MVContactsEditCell::tagTitles() const
{
    QStringList titles{ZTLocalizedString(QStringLiteral("desc_fax"))};
    titles.append(m_allTags);
    return titles;
}

void MVContactsEditCell::updateTagButton()
{
    // The label list is rebuilt on every refresh, so labels added in other rows show up here too.
    m_allTags = m_editModel ? m_editModel->allTags(m_numberModel) : QStringList();
    m_selectedTagIndex = 0;
    if (m_numberModel && m_numberModel->isCustomTag) {
        const qsizetype position = m_allTags.indexOf(m_numberModel->tagName);
        // A custom label's position is shifted by one to make room for the fax entry: with labels
        // Home and Work, Work gives index 2. A custom label that is not found falls back to 0, the
        // fax label.
        m_selectedTagIndex = position < 0 ? 0 : int(position) + 1;
    }
    const QStringList titles = tagTitles();
    // The button shows a plain form of the title followed by a down-pointing triangle, and the
    // full title as its tooltip.
    m_tagButton->setText(KKControls::plainTitle(titles.value(m_selectedTagIndex)) + QStringLiteral(" \u25BE"));
    ZTPlainToolTip::set(m_tagButton, titles.value(m_selectedTagIndex));
    layoutTagButton();
}

QMenu *MVContactsEditCell::makeTagMenu()
{
    auto *menu = new QMenu(this);
    const QStringList titles = tagTitles();
    for (int i = 0; i < titles.size(); ++i) {
        QAction *item =
            KKControls::addItem(menu, KKControls::plainTitle(titles.at(i)), this, [this, i] { selectTagAtIndex(i); });
        item->setCheckable(true);
        item->setChecked(i == m_selectedTagIndex);
    }
    menu->addSeparator();
    KKControls::addItem(menu, ZTLocalizedString(QStringLiteral("desc_custom")) + QStringLiteral("..."), this,
                        [this] { customTagItemClick(); });
    return menu;
}

void MVContactsEditCell::selectTagAtIndex(int index)
{
    // Index 0 and any index outside the list both pick the standard fax label.
    if (index <= 0 || index > m_allTags.size())
        setTagName(QString(), false);
    else
        setTagName(m_allTags.at(index - 1), true);
}

void MVContactsEditCell::setTagName(const QString &tagName, bool isCustomTag)
{
    if (!m_numberModel)
        return;
    m_numberModel->isCustomTag = isCustomTag;
    // The standard label is stored as an empty name, whatever name was passed in.
    m_numberModel->tagName = isCustomTag ? tagName : QString();
    if (m_delegate)
        m_delegate->contactsEditCellDidChangeTag(this, m_numberModel);
    updateTagButton();
}

void MVContactsEditCell::customTagItemClick()
{
    // Resets the button to the model's current label before the sheet opens.
    updateTagButton();
    QPointer<MVContactsEditCell> self(this);
    m_customTagPanel = MVTextInputPanel::beginSheetModalForWindow(
        window(), QStringLiteral("text_custom_tag"), QString(), QString(), false,
        [self](bool confirmed, const QString &text, MVTextInputViewController::Finish finish) {
            // The cell may be gone by the time the sheet answers; a cancelled sheet leaves the
            // label as it was.
            if (confirmed && self) {
                const QString label = text.trimmed();
                if (!label.isEmpty()) {
                    self->setTagName(label, true);
                    // Every row of the editor offers the new label at once.
                    ZTObject::postNotificationName(kMVContactsEditCellUpdateTagNotification);
                } else {
                    // Confirming blank or whitespace-only text returns the row to the standard fax
                    // label.
                    self->setTagName(QString(), false);
                }
            }
            // finish is called whenever it is given, whether the sheet was confirmed or not.
            if (finish)
                finish(true, QString());
        });
}

void MVContactsEditCell::removeButtonClick()
{
    if (m_delegate && m_numberModel)
        m_delegate->contactsEditCellRemoveNumber(this, m_numberModel);
}

void MVContactsEditCell::numberTextDidChange()
{
    if (!m_numberModel)
        return;
    // The model follows each keystroke; cleaning up the text waits until editing ends.
    m_numberModel->number = m_numberTextField->text();
    if (m_delegate)
        m_delegate->contactsEditCellDidChangeNumber(this, m_numberModel);
    updateRemoveButton();
}

void MVContactsEditCell::numberTextDidEndEditing()
{
    if (!m_numberModel)
        return;
    // Only digits and "-" are kept, in their order.
    const QString number = ZTString::getPhoneNumber(m_numberTextField->text());
    // The field is rewritten only when the cleanup changed the text.
    if (number != m_numberTextField->text())
        m_numberTextField->setText(number);
    m_numberModel->number = number;
    if (m_delegate)
        m_delegate->contactsEditCellDidChangeNumber(this, m_numberModel);
    updateRemoveButton();
}

void MVContactsEditCell::updateRemoveButton()
{
    // An empty field, such as the editor's blank row, has no remove button.
    m_removeButton->setVisible(!m_numberTextField->text().isEmpty());
}

void MVContactsEditCell::layoutTagButton()
{
    // The label button starts after the 20-pixel margin, the 16-pixel remove button and a 10-pixel
    // gap, at x 46. It ends at x 140, so it is 94 pixels wide, and the number field starts at 148.
    const int left = 20 + 16 + 10;
    const int buttonHeight = m_tagButton->sizeHint().height();
    m_tagButton->setGeometry(left, (height() - buttonHeight) / 2, std::max(0, 140 - left), buttonHeight);
}

void MVContactsEditCell::resizeEvent(QResizeEvent *event)
{
    MVTableViewCell::resizeEvent(event);
    m_removeButton->move(20, (height() - 16) / 2);
    layoutTagButton();
    const int fieldHeight = m_numberTextField->sizeHint().height();
    m_numberTextField->setGeometry(148, (height() - fieldHeight) / 2, m_numberTextField->fittingWidth(), fieldHeight);
}
