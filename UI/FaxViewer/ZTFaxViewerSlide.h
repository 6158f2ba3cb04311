#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QVariantAnimation;
class QWidget;

// Slides a viewer's pane sideways, in over the page it covers or out of it
// (both viewer panels). A slide started while another runs takes over from
// it, and the one stopped never reports; with animations off the pane moves
// at once and `done` runs before `slide` returns.
class ZTFaxViewerSlide : public QObject
{
    Q_OBJECT
public:
    // `pane` is moved; it belongs to `parent`'s view, which outlives this.
    ZTFaxViewerSlide(QWidget *pane, QObject *parent);

    void slide(int fromX, int toX, std::function<void()> done);
    // While it runs, the pane keeps its x when the view lays it out.
    bool isRunning() const { return !m_animation.isNull(); }

private:
    QWidget *m_pane = nullptr;
    QPointer<QVariantAnimation> m_animation;
};
