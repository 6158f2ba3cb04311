#pragma once

#include "PageEditor/ZTEditorCollectionView.h"

#include <QList>
#include <QUrl>
#include <functional>

// The seal toolbar's add tile: a dashed plus, lit under the pointer; local
// files dropped on it are handed on.
class MVEditFaxPageSealAddItem : public ZTEditorCollectionItem
{
    Q_OBJECT
public:
    explicit MVEditFaxPageSealAddItem(QWidget *parent = nullptr);

    std::function<void(const QList<QUrl> &files)> dropFiles;
    bool isHighlighted() const { return m_highlighted; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool m_highlighted = false;
};
