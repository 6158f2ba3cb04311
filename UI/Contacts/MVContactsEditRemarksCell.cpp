/*
 * Edits the contact's remarks as one row of the editor: a right-aligned label and a frameless text
 * field whose typing is written straight into the edit model's remarks.
 */
#include "Contacts/MVContactsEditRemarksCell.h"

#include "Appearance/KKSystemColors.h"
#include "Contacts/MVContactsLook.h"
#include "Convenience/KKControls.h"
#include "Expand/Language/ZTLocalizedString.h"

#include <QLabel>
#include <QLineEdit>

MVContactsEditRemarksCell::MVContactsEditRemarksCell(QWidget *parent)
    : MVTableViewCell(parent)
{
}

void MVContactsEditRemarksCell::initSubviews()
{
    m_remarksLabel = KKControls::label(this);
    m_remarksLabel->setFont(MVContactsLook::font(14));
    m_remarksLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_remarksTextField = new QLineEdit(this);
    m_remarksTextField->setFont(MVContactsLook::font(14));
    m_remarksTextField->setFrame(false);
    m_remarksTextField->setAttribute(Qt::WA_MacShowFocusRect, false);
}

void MVContactsEditRemarksCell::initCallbacks()
{
    MVTableViewCell::initCallbacks();
    // Only user typing reaches the model; setText in setEditModel does not emit textEdited, so
    // loading the field writes nothing back.
    connect(m_remarksTextField, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_editModel)
            m_editModel->remarks = text;
    });
}

void MVContactsEditRemarksCell::updateLocalizableStrings()
{
    m_remarksLabel->setText(ZTLocalizedString(QStringLiteral("text_remarks")));
}

void MVContactsEditRemarksCell::updateAppearance()
{
    MVContactsLook::setTextColor(m_remarksLabel, 0.7);
    // The field is transparent and borderless, with the label colour inserted as a hex ARGB
    // string.
    m_remarksTextField->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; color: %1; }")
                                          .arg(KKSystemColors::labelColor().name(QColor::HexArgb)));
}

void MVContactsEditRemarksCell::setEditModel(const MVContactsEditModelPtr &editModel)
{
    m_editModel = editModel;
    m_remarksTextField->setText(editModel ? editModel->remarks : QString());
}

void MVContactsEditRemarksCell::resizeEvent(QResizeEvent *event)
{
    MVTableViewCell::resizeEvent(event);
    const int labelHeight = m_remarksLabel->sizeHint().height();
    m_remarksLabel->setGeometry(20, (height() - labelHeight) / 2, 120, labelHeight);
    const int fieldHeight = m_remarksTextField->sizeHint().height();
    // The label spans x 20 to 140 and the field runs from 150 to 20 pixels short of the right
    // edge, both centred vertically.
    m_remarksTextField->setGeometry(150, (height() - fieldHeight) / 2, std::max(0, width() - 150 - 20), fieldHeight);
}
