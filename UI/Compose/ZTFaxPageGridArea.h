#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QDropEvent;
class QPoint;
class QScrollArea;
class QWidget;

// The scrolling area of a compose screen's page grid, for both compose
// screens: a document view in a clear scroll area that scrolls only
// downwards, a relayout whenever the viewport changes size, and reordering
// by dragging. An item's drag carries its index under the grid's own type;
// the document view takes only drags started inside this area (another
// window's index means another list), and a drop reorders once the drag
// has ended, when the dragged item may go.
class ZTFaxPageGridArea : public QObject
{
    Q_OBJECT
public:
    ZTFaxPageGridArea(QScrollArea *area, const QString &documentName, const QString &pasteboardType);

    QWidget *documentView() const { return m_documentView; }

    // The viewport changed size: the items are laid out again.
    std::function<void()> viewportResized;
    // The item index a drop at a point of the document view lands on.
    std::function<qsizetype(const QPoint &point)> dropIndexAtPoint;
    // Moves the dragged item `from` to `to` (after the drag has ended).
    std::function<void(qsizetype from, qsizetype to)> reorder;

    // Runs the drag of item `index` with the item's picture.
    void startDrag(QWidget *item, qsizetype index);
    // Whether an event brings a page drag started in this area.
    bool isOwnPageDrag(const QDropEvent &event) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QScrollArea *m_area;
    QWidget *m_viewport = nullptr;
    QWidget *m_documentView;
    QString m_pasteboardType;
};
