#pragma once

#include "Base/KKTemplateView.h"

#include <QColor>

class MVSendFaxPageAddCellDelegate;
class ZTDraggingView;

// The last tile of the page strip: a dashed frame around a plus sign. A
// click asks for documents; documents dropped on it are added (every dropped
// file is handed on, whatever its kind: the converter skips what it cannot read).
class MVSendFaxPageAddCell : public KKTemplateView
{
    Q_OBJECT
public:
    explicit MVSendFaxPageAddCell(QWidget *parent = nullptr);

    MVSendFaxPageAddCellDelegate *delegate() const { return m_delegate; }
    void setDelegate(MVSendFaxPageAddCellDelegate *delegate) { m_delegate = delegate; }
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor &color);

    ZTDraggingView *dragView() const { return m_dragView; }
    QWidget *highlightView() const { return m_highlightView; }

protected:
    void initSubviews() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    MVSendFaxPageAddCellDelegate *m_delegate = nullptr;
    ZTDraggingView *m_dragView = nullptr;
    QWidget *m_highlightView = nullptr;
    QColor m_borderColor;
};
