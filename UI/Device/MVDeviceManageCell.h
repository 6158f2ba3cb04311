#pragma once

#include "Device/MVDeviceManageCellModel.h"
#include "Table/KKSimpleTableViewCell.h"

class QLabel;

// A row of the management menu: icon, title with an optional detail line
// and accessory icon, or a centred red action text; an arrow for pages.
// Disabled rows are drawn at half opacity. A detail too long for one line
// (the server account's, in a narrow sidebar) wraps onto a second one in a
// taller row rather than losing its end.
class MVDeviceManageCell : public KKSimpleTableViewCell
{
    Q_OBJECT
public:
    explicit MVDeviceManageCell(QWidget *parent = nullptr);

    static constexpr int kRowHeight = 45;
    // The least room above the title and below the detail of a taller row.
    static constexpr int kTextMargin = 10;
    // The height of the model's row in a cell of the given width.
    static int heightForModel(const MVDeviceManageCellModel &model, int width);
    // A detail set on two lines: broken at its widest gap (the account's
    // name and role, then its extension), else left to wrap at word gaps.
    static QString detailOnTwoLines(const QString &detail);

    const MVDeviceManageCellModel &model() const { return m_model; }
    void setModel(const MVDeviceManageCellModel &model);
    double contentOpacity() const { return m_model.enabled ? 1.0 : 0.5; }

    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *detailLabel() const { return m_detailLabel; }
    QLabel *centerTextLabel() const { return m_centerTextLabel; }
    QLabel *iconView() const { return m_iconView; }
    QLabel *accessoryIconView() const { return m_accessoryIconView; }
    QLabel *goForwardImageView() const { return m_goForwardImageView; }

protected:
    void initSubviews() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutParts();
    void applyOpacity();

    MVDeviceManageCellModel m_model;
    QLabel *m_iconView = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_centerTextLabel = nullptr;
    QLabel *m_detailLabel = nullptr;
    QLabel *m_accessoryIconView = nullptr;
    QLabel *m_goForwardImageView = nullptr;
};
