#pragma once

#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

inline const QString NSViewFrameDidChangeNotification = QStringLiteral("NSViewFrameDidChangeNotification");

// A clip view: shows its document view through its own bounds, whose origin is
// the scroll position. A document smaller than the clip view on an axis is
// kept in the middle (a negative bounds origin, rounded down to whole points).
// With postsFrameChangedNotifications on, a change of the document's frame is
// reported as "NSViewFrameDidChangeNotification" with the clip view as object.
class KKClipView : public QWidget
{
    Q_OBJECT
public:
    explicit KKClipView(QWidget *parent = nullptr);

    QWidget *documentView() const { return m_document; }
    // The clip view takes the document as its child.
    void setDocumentView(QWidget *document);

    // The visible part in the document's coordinates.
    QPointF boundsOrigin() const { return m_origin; }
    QRectF bounds() const { return QRectF(m_origin, QSizeF(size())); }
    // Scrolls to the point, as constrained.
    void scrollToPoint(const QPointF &point);

    // The proposed bounds kept inside the document; on an axis where the
    // document is not larger, centred on it.
    QRectF constrainBoundsRect(const QRectF &proposed) const;
    // The rule itself, for a document frame and a proposal.
    static QRectF constrainBoundsRect(const QRectF &proposed, const QRectF &documentFrame);

    bool postsFrameChangedNotifications() const { return m_postsFrameChanged; }
    void setPostsFrameChangedNotifications(bool posts) { m_postsFrameChanged = posts; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void viewFrameChanged();
    void applyOrigin(const QPointF &origin);

    QPointer<QWidget> m_document;
    QPointF m_origin;
    bool m_postsFrameChanged = true;
};
