#pragma once

#include "Base/KKTemplateView.h"

#include <QColor>
#include <functional>

class ZTDraggingView;
class ZTFaxPageAddItemDelegate;

// The add tile after the pages: a dashed frame around a plus sign that turns
// solid in the accent colour under the pointer. Files dropped on it go to
// its delegate; a click goes to `clicked` (the collection opens the file
// chooser).
class ZTFaxPageAddItem : public KKTemplateView
{
    Q_OBJECT
public:
    explicit ZTFaxPageAddItem(QWidget *parent = nullptr);

    ZTFaxPageAddItemDelegate *delegate() const { return m_delegate; }
    void setDelegate(ZTFaxPageAddItemDelegate *delegate) { m_delegate = delegate; }
    ZTDraggingView *dragView() const { return m_dragView; }
    QColor highlightColor() const { return m_highlightColor; }
    QColor normalColor() const { return m_normalColor; }
    // Sets the two colours for the current appearance.
    void setupAppearance();

    std::function<void(ZTFaxPageAddItem *)> clicked;

protected:
    void initSubviews() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    ZTFaxPageAddItemDelegate *m_delegate = nullptr;
    ZTDraggingView *m_dragView = nullptr;
    QColor m_highlightColor;
    QColor m_normalColor;
    bool m_hovered = false;
};
