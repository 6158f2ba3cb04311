#pragma once

#include "Base/KKTemplateView.h"

#include <QPointer>
#include <functional>

class QGraphicsOpacityEffect;
class QLabel;
class QVariantAnimation;
class ZTImageView;

// The standard row of a stack view: a title from a text key at the left, a
// detail text and a forward arrow at the right, and a press highlight. A row
// with a target and an action highlights while pressed and runs the action
// when the press ends inside it. Subclasses that answer isCustomSubviews()
// build their own parts: the row then adds none of its own and colours none.
class MVStackControlCell : public KKTemplateView
{
    Q_OBJECT
public:
    using Action = std::function<void(MVStackControlCell *)>;

    explicit MVStackControlCell(QWidget *parent = nullptr);

    // A new, built row of class T with a title key, a detail text, and an
    // action run with `target` as its context (no call once it is gone).
    template <class T = MVStackControlCell>
    static T *cellWithTitleKey(const QString &titleKey, const QString &detail, QObject *target, Action action)
    {
        T *cell = KKMake<T>();
        cell->setTitleKey(titleKey);
        cell->setDetailText(detail);
        cell->setTarget(target);
        cell->setAction(std::move(action));
        cell->runUpdateLocalizableStrings();
        return cell;
    }

    double itemHeight() const { return m_itemHeight; }
    void setItemHeight(double height);
    QString titleKey() const { return m_titleKey; }
    void setTitleKey(const QString &key) { m_titleKey = key; }
    void setDetailText(const QString &detail);

    QObject *target() const { return m_target; }
    void setTarget(QObject *target) { m_target = target; }
    const Action &action() const { return m_action; }
    void setAction(Action action) { m_action = std::move(action); }

    virtual bool isCustomSubviews() const { return false; }

    QLabel *titleLabel();
    QLabel *detailLabel();
    ZTImageView *goForwardImageView();
    QWidget *backgroundView();
    // The press highlight's current opacity (0 at rest, 0.2 while pressed).
    double highlightOpacity() const;

    QSize sizeHint() const override;

    void runUpdateLocalizableStrings() { updateLocalizableStrings(); }

signals:
    // After the action ran for a click.
    void clicked(MVStackControlCell *cell);

protected:
    void initSubviews() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

    // Places the title, detail and arrow (the standard parts only).
    virtual void layoutParts();

private:
    void adoptPart(QWidget *part);
    bool handlesClicks() const { return m_target && m_action; }
    void fadeHighlight(double opacity);

    double m_itemHeight = 50;
    QString m_titleKey;
    QPointer<QObject> m_target;
    Action m_action;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_detailLabel = nullptr;
    ZTImageView *m_goForwardImageView = nullptr;
    QWidget *m_backgroundView = nullptr;
    QGraphicsOpacityEffect *m_highlightEffect = nullptr;
    QPointer<QVariantAnimation> m_fade;
    bool m_pressed = false;
};
