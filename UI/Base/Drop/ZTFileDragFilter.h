#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

class QMimeData;
class QWidget;

// Files dragged from outside onto a view, for both generations' drop areas:
// it takes the view's drag events, answers them with a copy, remembers the
// files of a drag from its entry until it leaves or drops, and tells its
// owner, who shows and hides the view's overlay. It belongs to its view.
class ZTFileDragFilter : public QObject
{
    Q_OBJECT
public:
    explicit ZTFileDragFilter(QWidget *view);

    // Whether drags are taken and reported (the view itself stays enabled).
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    // Whether a drag that carries no file is taken too (its overlay shows).
    bool takesDragsWithoutFiles = false;

    // A drag was taken, with its files (empty only when taken without files).
    std::function<void(const QStringList &paths)> entered;
    // The drag left or dropped: the overlay goes.
    std::function<void()> ended;
    // The drag left; the files are those of its entry (a leave carries none).
    std::function<void(const QStringList &paths)> exited;
    std::function<void(const QStringList &paths)> dropped;

    // The local file paths a drag carries, in order; anything else is skipped.
    static QStringList filePaths(const QMimeData *mime);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_view;
    bool m_enabled = true;
    QStringList m_enteredPaths;
};
