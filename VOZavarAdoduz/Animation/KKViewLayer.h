#pragma once

#include "Animation/KKLayerAnimation.h"

#include <QHash>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QTransform>
#include <QWidget>
#include <optional>

class QAbstractAnimation;

// The animatable face of a view ("layer-backed" once made): position (the
// anchor point's place in the parent), anchor point, opacity, scale and
// rotation, each with a model value and, while an animation plays on it, a
// presentation value that is what the screen shows. Position moves the view
// and opacity fades it; scale and rotation are offered to views that paint
// themselves through transform() (spinners, pudding buttons) and announced by
// presentationChanged.
//
// Animations play as the layer's value types say: keyed (a new one under the
// same key replaces the old), removed at the end or held there (fill
// forwards), told to their delegate once with the finished flag (false when
// removed early). With animations switched off they end at once.
class KKViewLayer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QPointF presentationPosition READ presentationPosition WRITE setPresentationPosition)
    Q_PROPERTY(double presentationOpacity READ presentationOpacity WRITE setPresentationOpacity)
    Q_PROPERTY(double presentationScale READ presentationScale WRITE setPresentationScale)
    Q_PROPERTY(double presentationRotation READ presentationRotation WRITE setPresentationRotation)
public:
    // The view's layer, or null when the view was never made layer-backed.
    static KKViewLayer *layerOf(const QWidget *view);
    static KKViewLayer *ensureLayer(QWidget *view);

    QWidget *view() const { return m_view; }

    QPointF position() const;
    void setPosition(QPointF position);
    QPointF anchorPoint() const { return m_anchorPoint; }
    void setAnchorPoint(QPointF anchor) { m_anchorPoint = anchor; }
    double opacity() const { return m_opacity; }
    void setOpacity(double opacity);
    double scale() const { return m_scale; }
    void setScale(double scale);
    double rotation() const { return m_rotation; }
    void setRotation(double radians);

    QPointF presentationPosition() const;
    double presentationOpacity() const { return m_presentationOpacity.value_or(m_opacity); }
    double presentationScale() const { return m_presentationScale.value_or(m_scale); }
    double presentationRotation() const { return m_presentationRotation.value_or(m_rotation); }
    // Scale and rotation about the anchor point, in the view's coordinates.
    QTransform transform() const;

    void addAnimation(const KKLayerAnimation &animation, const QString &key = QString());
    void removeAnimationForKey(const QString &key);
    void removeAllAnimations();
    bool hasAnimationForKey(const QString &key) const { return m_animations.contains(key); }
    int animationCount() const { return static_cast<int>(m_animations.size()); }

signals:
    void presentationChanged();

private:
    explicit KKViewLayer(QWidget *view);

    void setPresentationPosition(QPointF position);
    void setPresentationOpacity(double opacity);
    void setPresentationScale(double scale);
    void setPresentationRotation(double radians);
    void applyOpacity();

    struct Entry
    {
        KKLayerAnimation description;
        QPointer<QAbstractAnimation> player;
    };
    QAbstractAnimation *makePlayer(const KKLayerAnimation &animation, double groupDuration);
    void applyFinalValues(const KKLayerAnimation &animation);
    void finished(const QString &key);
    void remove(const QString &key, bool finishedFlag);
    void clearPresentation(const std::vector<QString> &keyPaths);

    QWidget *m_view;
    QPointF m_anchorPoint{0, 0};
    double m_opacity = 1, m_scale = 1, m_rotation = 0;
    std::optional<QPointF> m_modelPosition; // kept while the view shows an animated one
    std::optional<QPointF> m_presentationPosition;
    std::optional<double> m_presentationOpacity, m_presentationScale, m_presentationRotation;
    QHash<QString, Entry> m_animations;
    quint64 m_unnamed = 0;
};
