#pragma once

#include "Base/Cell/ZTTableViewCell.h"

#include <QPointer>
#include <functional>

// The clickable row of the older settings panes: a table cell that colours
// itself for light and dark, follows the pointer (hover colours) and sends
// its action to its target on a press. `flag` is a tag kept for the owner.
class ZTStaticCellView : public ZTTableViewCell
{
    Q_OBJECT
public:
    using Action = std::function<void(ZTStaticCellView *)>;

    explicit ZTStaticCellView(QWidget *parent = nullptr);

    // The action runs only while the target lives.
    void addTarget(QObject *target, Action action);
    void addTarget(QObject *target, Action action, qint64 flag);
    QObject *target() const { return m_target; }
    bool hasAction() const { return static_cast<bool>(m_action); }
    qint64 flag() const { return m_flag; }
    void setFlag(qint64 flag) { m_flag = flag; }

    // Not flipped: the separator lies along the top edge.
    bool isFlipped() const override { return false; }

protected:
    void initSubviews() override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QPointer<QObject> m_target;
    Action m_action;
    qint64 m_flag = 0;
};
