#pragma once

#include <QObject>
#include <QString>

class QColor;
class QPainter;
class QRectF;
class QWidget;

// The count behind a badge, for both generations' badges: the number, the
// cap above which it reads "cap+", and the rule that the badge shows only
// while there is something to count (above 0), also when it joins a view
// after it was numbered. It belongs to its badge.
class ZTBadgeCount : public QObject
{
    Q_OBJECT
public:
    explicit ZTBadgeCount(QWidget *badge);

    qint64 number() const { return m_number; }
    // Stores the number; showIfCounting() then shows or hides the badge.
    void setNumber(qint64 number) { m_number = number; }
    qint64 maxNumber() const { return m_maxNumber; }
    void setMaxNumber(qint64 max) { m_maxNumber = max; }
    // "n", or "cap+" above the cap.
    QString text() const;
    void showIfCounting();

    // A badge's pill: round ends, the text centred in the painter's font.
    static void paintPill(QPainter &painter, const QRectF &bounds, const QColor &background, const QColor &textColor,
                          const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_badge;
    qint64 m_number = 0;
    qint64 m_maxNumber = 999;
};
