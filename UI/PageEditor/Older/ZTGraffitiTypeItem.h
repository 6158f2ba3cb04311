#pragma once

#include "PageEditor/ZTEditorCollectionView.h"

// One drawing tool of the older editor's tool strip: the tool's picture on a
// rounded plate, the plate in the accent colour while selected.
class ZTGraffitiTypeItem : public ZTEditorCollectionItem
{
    Q_OBJECT
public:
    explicit ZTGraffitiTypeItem(QWidget *parent = nullptr);

    // 0 brush, 1 straight line, 2 rectangle, 3 circle, 4 eraser; any other
    // value shows the brush.
    int graffitiType() const { return m_graffitiType; }
    void setGraffitiType(int type);
    // The picture a tool shows.
    static QString imageNameForType(int type);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_graffitiType = 0;
};
