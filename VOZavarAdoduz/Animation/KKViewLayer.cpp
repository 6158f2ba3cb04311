/*
 * Gives a widget a layer-like object, stored on the widget as a dynamic property and owned by it
 * as a child. It keeps model values apart from the presentation values set while an animation
 * plays. addAnimation turns a KKLayerAnimation into Qt property animations that drive the
 * presentation properties. finished and remove then drop the entry, clear the presentations no
 * other entry still uses, and call the delegate.
 */
#include "Animation/KKViewLayer.h"

#include "Animation/KKAnimations.h"

#include <QGraphicsOpacityEffect>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <cmath>

namespace {

const char *const kLayerProperty = "kkViewLayer";

QByteArray propertyFor(const QString &keyPath)
{
    // Maps a key path to the presentation property its player drives. An unknown path gives an
    // empty name, and such animations are skipped.
    if (keyPath == QLatin1String("position"))
        return "presentationPosition";
    if (keyPath == QLatin1String("opacity"))
        return "presentationOpacity";
    if (keyPath == QLatin1String("transform.scale"))
        return "presentationScale";
    if (keyPath == QLatin1String("transform.rotation"))
        return "presentationRotation";
    return {};
}

// Property values as the presentation setters take them.
QVariant asPropertyValue(const QVariant &value)
{
    // For example, a fade stored as float 0.5f reaches the player as double 0.5; other types pass
    // through unchanged.
    if (value.typeId() == QMetaType::Float)
        return QVariant(static_cast<double>(value.toFloat()));
    return value;
}

int milliseconds(double seconds)
{
    if (!std::isfinite(seconds) || seconds <= 0)
        return 0;
    return static_cast<int>(std::lround(seconds * 1000));
}

int loops(double repeatCount)
{
    // kRepeatForever and any count from 1e9 up become -1, which Qt loops without end. Other counts
    // are rounded with at least one pass, so 0.4 plays once and 2.6 plays three times.
    if (repeatCount >= 1e9)
        return -1;
    return std::max(1, static_cast<int>(std::lround(repeatCount)));
}

} // namespace

KKViewLayer::KKViewLayer(QWidget *view)
    : QObject(view)
    , m_view(view)
{
}

KKViewLayer *KKViewLayer::layerOf(const QWidget *view)
{
    return view ? view->property(kLayerProperty).value<KKViewLayer *>() : nullptr;
}

KKViewLayer *KKViewLayer::ensureLayer(QWidget *view)
{
    if (!view)
        return nullptr;
    if (KKViewLayer *layer = layerOf(view))
        return layer;
    // The layer is a child of the view, so it is deleted with the view.
    auto *layer = new KKViewLayer(view);
    view->setProperty(kLayerProperty, QVariant::fromValue(layer));
    return layer;
}

QPointF KKViewLayer::position() const
{
    // While an animation owns the position, the saved model value is returned. Otherwise the
    // position is derived from the frame: frame (10, 20, 100×50) with anchor 0.5, 0.5 gives (60,
    // 45).
    if (m_modelPosition)
        return *m_modelPosition;
    const QRectF frame = m_view->geometry();
    return frame.topLeft() + QPointF(m_anchorPoint.x() * frame.width(), m_anchorPoint.y() * frame.height());
}

void KKViewLayer::setPosition(QPointF position)
{
    if (m_presentationPosition) {
        m_modelPosition = position; // shown once the animation lets go
        return;
    }
    // With anchor 0.5, 0.5 and size 100×50, position (60, 45) moves the widget to (10, 20).
    const QSizeF size = m_view->size();
    m_view->move((position - QPointF(m_anchorPoint.x() * size.width(), m_anchorPoint.y() * size.height())).toPoint());
}

QPointF KKViewLayer::presentationPosition() const
{
    return m_presentationPosition.value_or(position());
}

void KKViewLayer::setPresentationPosition(QPointF position)
{
    // The first presentation write saves the model position, so clearing the presentation can put
    // the view back there.
    if (!m_presentationPosition && !m_modelPosition)
        m_modelPosition = this->position();
    m_presentationPosition = position;
    const QSizeF size = m_view->size();
    m_view->move((position - QPointF(m_anchorPoint.x() * size.width(), m_anchorPoint.y() * size.height())).toPoint());
}

void KKViewLayer::setOpacity(double opacity)
{
    m_opacity = opacity;
    applyOpacity();
}

void KKViewLayer::setPresentationOpacity(double opacity)
{
    m_presentationOpacity = opacity;
    applyOpacity();
}

void KKViewLayer::applyOpacity()
{
    const double opacity = presentationOpacity();
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(m_view->graphicsEffect());
    // Full opacity removes the effect entirely. Below 1, an effect is created once and reused,
    // with negative values clamped to 0.
    if (opacity >= 1) {
        if (effect)
            m_view->setGraphicsEffect(nullptr);
        return;
    }
    if (!effect) {
        effect = new QGraphicsOpacityEffect(m_view);
        m_view->setGraphicsEffect(effect);
    }
    effect->setOpacity(std::max(opacity, 0.0));
}

void KKViewLayer::setScale(double scale)
{
    m_scale = scale;
    // Scale and rotation do not alter the widget itself; they reach the screen only through
    // transform() and this signal.
    emit presentationChanged();
    m_view->update();
}

void KKViewLayer::setPresentationScale(double scale)
{
    m_presentationScale = scale;
    emit presentationChanged();
    m_view->update();
}

void KKViewLayer::setRotation(double radians)
{
    m_rotation = radians;
    emit presentationChanged();
    m_view->update();
}

void KKViewLayer::setPresentationRotation(double radians)
{
    m_presentationRotation = radians;
    emit presentationChanged();
    m_view->update();
}

QTransform KKViewLayer::transform() const
{
    // Scales and rotates about the anchor point, so with a centred anchor the view's centre stays
    // fixed.
    const QPointF anchor(m_anchorPoint.x() * m_view->width(), m_anchorPoint.y() * m_view->height());
    QTransform transform;
    transform.translate(anchor.x(), anchor.y());
    transform.rotateRadians(presentationRotation());
    transform.scale(presentationScale(), presentationScale());
    transform.translate(-anchor.x(), -anchor.y());
    return transform;
}

QAbstractAnimation *KKViewLayer::makePlayer(const KKLayerAnimation &animation, double groupDuration)
{
    // A child with duration 0 takes the group's seconds, which is how the factory groups time
    // their children.
    const double seconds = animation.duration > 0 ? animation.duration : groupDuration;
    if (animation.kind == KKLayerAnimation::Kind::Group) {
        auto *group = new QParallelAnimationGroup(this);
        for (const KKLayerAnimation &child : animation.animations) {
            // Children without a player (an unknown path or no values) are left out, so the group
            // may end up empty.
            if (QAbstractAnimation *player = makePlayer(child, seconds))
                group->addAnimation(player);
        }
        group->setLoopCount(loops(animation.repeatCount));
        return group;
    }
    const QByteArray property = propertyFor(animation.keyPath);
    if (property.isEmpty())
        return nullptr;
    auto *player = new QPropertyAnimation(this, property, this);
    player->setDuration(milliseconds(seconds));
    player->setEasingCurve(QEasingCurve::Linear);
    if (animation.kind == KKLayerAnimation::Kind::KeyFrame) {
        const auto &values = animation.values;
        if (values.empty()) {
            delete player;
            return nullptr;
        }
        // One value gives a constant animation holding that value. More values are spread evenly,
        // with value i at i/(n-1).
        if (values.size() == 1) {
            player->setStartValue(asPropertyValue(values.front()));
            player->setEndValue(asPropertyValue(values.front()));
        }
        for (size_t i = 0; values.size() > 1 && i < values.size(); ++i)
            player->setKeyValueAt(double(i) / double(values.size() - 1), asPropertyValue(values[i]));
    } else {
        player->setStartValue(asPropertyValue(animation.fromValue));
        player->setEndValue(asPropertyValue(animation.toValue));
    }
    player->setLoopCount(loops(animation.repeatCount));
    return player;
}

void KKViewLayer::applyFinalValues(const KKLayerAnimation &animation)
{
    if (animation.kind == KKLayerAnimation::Kind::Group) {
        for (const KKLayerAnimation &child : animation.animations)
            applyFinalValues(child);
        return;
    }
    const QByteArray property = propertyFor(animation.keyPath);
    if (property.isEmpty())
        return;
    // Used when nothing plays: the last key frame, or else the to-value, is set at once on the
    // presentation property.
    const QVariant last = animation.kind == KKLayerAnimation::Kind::KeyFrame
                              ? (animation.values.empty() ? QVariant() : animation.values.back())
                              : animation.toValue;
    if (last.isValid())
        setProperty(property.constData(), asPropertyValue(last));
}

void KKViewLayer::addAnimation(const KKLayerAnimation &animation, const QString &key)
{
    QString name = key;
    // A keyless animation gets a name generated from a counter, so several can coexist. Adding
    // under a used key first removes the old animation, and its delegate hears finished false if
    // it was still running.
    if (name.isEmpty())
        name = QStringLiteral("\x01unnamed-%1").arg(++m_unnamed); // removable only with the rest
    else if (m_animations.contains(name))
        remove(name, false);

    Entry entry{animation, nullptr};
    const bool endless = animation.repeatCount >= 1e9;
    // With animations off, or a duration that rounds to 0 ms (such as 0.0004 s), the entry is
    // still registered so its key can remove it later.
    if (!KKAnimations::enabled() || milliseconds(animation.duration) == 0) {
        // Nothing to watch: straight to the end (an endless one does not run).
        m_animations.insert(name, entry);
        if (!endless) {
            // Final values go on the presentation properties, and finished() then clears or keeps
            // them according to the animation's settings.
            applyFinalValues(animation);
            finished(name);
        }
        return;
    }
    QAbstractAnimation *player = makePlayer(animation, animation.duration);
    // No player means no usable key path or values, so the animation counts as finished at once
    // with no values applied.
    if (!player) {
        m_animations.insert(name, entry);
        finished(name);
        return;
    }
    entry.player = player;
    m_animations.insert(name, entry);
    connect(player, &QAbstractAnimation::finished, this, [this, name] { finished(name); });
    player->start();
}

void KKViewLayer::finished(const QString &key)
{
    const auto it = m_animations.find(key);
    if (it == m_animations.end())
        return;
    const KKLayerAnimation description = it->description;
    // A removed-on-completion entry is erased before clearing, so its own paths no longer count as
    // animated.
    if (description.removedOnCompletion) {
        if (it->player)
            it->player->deleteLater();
        m_animations.erase(it);
        clearPresentation(description.keyPaths());
    } else if (!description.fillForwards) {
        clearPresentation(description.keyPaths());
    }
    // The delegate hears finished true, and KKCAAnimationDelegate runs its completion only once.
    if (description.delegate)
        description.delegate->animationDidStop(true);
}

void KKViewLayer::remove(const QString &key, bool finishedFlag)
{
    const auto it = m_animations.find(key);
    if (it == m_animations.end())
        return;
    const KKLayerAnimation description = it->description;
    QPointer<QAbstractAnimation> player = it->player;
    // The entry is erased first so clearPresentation does not count it as still animating its
    // paths.
    m_animations.erase(it);
    const bool running = player && player->state() == QAbstractAnimation::Running;
    if (player) {
        player->disconnect(this);
        player->stop();
        player->deleteLater();
    }
    clearPresentation(description.keyPaths());
    // Only a player still running when removed reports the stop, passing the caller's finished
    // flag.
    if (running && description.delegate)
        description.delegate->animationDidStop(finishedFlag);
}

void KKViewLayer::removeAnimationForKey(const QString &key)
{
    if (!key.isEmpty())
        remove(key, false);
}

void KKViewLayer::removeAllAnimations()
{
    const auto keys = m_animations.keys();
    for (const QString &key : keys)
        remove(key, false);
}

void KKViewLayer::clearPresentation(const std::vector<QString> &keyPaths)
{
    // A path another animation still plays keeps its presentation.
    const auto stillAnimated = [this](const QString &path) {
        for (const Entry &entry : std::as_const(m_animations)) {
            const auto paths = entry.description.keyPaths();
            if (std::find(paths.begin(), paths.end(), path) != paths.end())
                return true;
        }
        return false;
    };
    for (const QString &path : keyPaths) {
        if (stillAnimated(path))
            continue;
        // Position goes back to the model value. Both optionals are reset before setPosition, so
        // it moves the widget rather than storing the value.
        if (path == QLatin1String("position") && m_presentationPosition) {
            m_presentationPosition.reset();
            const QPointF model = m_modelPosition.value_or(position());
            m_modelPosition.reset();
            setPosition(model);
        } else if (path == QLatin1String("opacity")) {
            m_presentationOpacity.reset();
            applyOpacity();
        } else if (path == QLatin1String("transform.scale")) {
            m_presentationScale.reset();
            emit presentationChanged();
        } else if (path == QLatin1String("transform.rotation")) {
            m_presentationRotation.reset();
            emit presentationChanged();
        }
    }
    m_view->update();
}
