#pragma once

#include "Base/Cell/MVTableViewCell.h"
#include "Contacts/MVContactsSectionModel.h"

class QLabel;

// The section header of the contacts list: the index letter over a line.
class MVContactsListHeader : public MVTableViewCell
{
    Q_OBJECT
public:
    explicit MVContactsListHeader(QWidget *parent = nullptr);

    void setSectionModel(const MVContactsSectionModel &section);
    QLabel *titleLabel() const { return m_titleLabel; }
    QWidget *separatorView() const { return m_separatorView; }

protected:
    void initSubviews() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_titleLabel = nullptr;
    QWidget *m_separatorView = nullptr;
};
