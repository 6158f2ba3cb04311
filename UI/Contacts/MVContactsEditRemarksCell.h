/*
 * Declares the table cell for the contact editor's remarks, made of a label and a one-line text
 * field, which the editor's table builds as its last row and binds to the shared edit model.
 */
#pragma once

#include "Base/Cell/MVTableViewCell.h"
#include "Contacts/MVContactsEditModel.h"

class QLabel;
class QLineEdit;

// The last row of the contact editor: the remarks, one line.
class MVContactsEditRemarksCell : public MVTableViewCell
{
    Q_OBJECT
public:
    explicit MVContactsEditRemarksCell(QWidget *parent = nullptr);

    // The editor's data source calls this each time it builds the row, passing the same edit model
    // whose remarks save stores.
    void setEditModel(const MVContactsEditModelPtr &editModel);
    QLabel *remarksLabel() const { return m_remarksLabel; }
    QLineEdit *remarksTextField() const { return m_remarksTextField; }

protected:
    void initSubviews() override;
    void initCallbacks() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    MVContactsEditModelPtr m_editModel;
    QLabel *m_remarksLabel = nullptr;
    QLineEdit *m_remarksTextField = nullptr;
};
