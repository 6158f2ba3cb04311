#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QHash>
#include <QIcon>
#include <QPointer>
#include <functional>

// The five looks of a state-map button; per-state values are stored under the
// state's decimal text ("0" .. "4").
enum ZTButtonState : unsigned {
    ZTButtonStateNormal = 0,
    ZTButtonStateHover = 1,
    ZTButtonStateDisabled = 2,
    ZTButtonStatePressed = 3,
    ZTButtonStateSelected = 4,
};

// The push button of the older screens. For each state it keeps its own
// title, title colour, image, border and background colour; it works the
// state out itself from enabling, selection, the pointer and presses, and
// sends its action itself: on a release inside, to a live target only.
// Disabled wins over everything, selected over hover and pressed.
class ZTButton : public QAbstractButton
{
    Q_OBJECT
public:
    using Action = std::function<void(ZTButton *sender)>;

    // Where the image stands beside the title.
    enum ImagePosition { NoImage = 0, ImageOnly = 1, ImageLeft = 2, ImageRight = 3, ImageBelow = 4,
                         ImageAbove = 5, ImageOverlaps = 6 };
    // How the image fits: proportionally down, each axis to the bounds, or as is.
    enum ImageScaling { ScaleProportionallyDown = 0, ScaleAxesIndependently = 1, ScaleNone = 2,
                        ScaleProportionallyUpOrDown = 3 };

    explicit ZTButton(QWidget *parent = nullptr);

    static QString keyForState(ZTButtonState state);

    void setTitle(const QString &title, ZTButtonState state);
    void setTitleColor(const QColor &color, ZTButtonState state);
    // The disabled title takes the palette's disabled text (4.5:1 on the
    // grounds of either appearance) instead of a colour of its own.
    void setPaletteDisabledTitleColor();
    void setImage(const QIcon &image, ZTButtonState state);
    void setBorderColor(const QColor &color, ZTButtonState state);
    void setBackgroundColor(const QColor &color, ZTButtonState state);

    // The button's own title (what shows when no state has one).
    void setTitle(const QString &title);
    QString title() const { return text(); }

    // The action goes to `target` while it lives; a null target sends nothing.
    void addTarget(QObject *target, Action action);
    template <class T>
    void addTarget(T *target, void (T::*method)(ZTButton *))
    {
        addTarget(target, [target, method](ZTButton *sender) { (target->*method)(sender); });
    }

    bool isSelected() const { return m_selected; }
    // Ignored while disabled.
    void setSelected(bool selected);
    bool canRepeatedSelection() const { return m_canRepeatedSelection; }
    void setCanRepeatedSelection(bool can) { m_canRepeatedSelection = can; }
    bool mouseInside() const { return m_mouseInside; }
    void setMouseInside(bool inside) { m_mouseInside = inside; }
    ZTButtonState currentState() const { return m_state; }

    double borderWidth() const { return m_borderWidth; }
    void setBorderWidth(double width);
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);
    bool masksToBounds() const { return m_masksToBounds; }
    void setMasksToBounds(bool masks);

    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);
    ImagePosition imagePosition() const { return m_imagePosition; }
    void setImagePosition(ImagePosition position);
    ImageScaling imageScaling() const { return m_imageScaling; }
    void setImageScaling(ImageScaling scaling);

    // Re-applies the current state's look.
    void updateView();

    // The current state's values, falling back to Normal's, then to the
    // button's own image and title, black, clear and clear.
    QIcon getImage() const;
    QString getTitle() const;
    QColor getTitleColor() const;
    QColor getBGColor() const;
    QColor getBorderColor() const;

    // The presets of the older screens. Their disabled look comes from the
    // palette (its disabled button fill and text), so a disabled title reads
    // at 4.5:1 in either appearance while the accent is gone.
    void setUpThemeStyle();
    void setUpThemeTitleStyle();
    void setUpDarkTitleStyle();

    QSize sizeHint() const override;

protected:
    // Moves to a state and redraws.
    void setCurrentState(ZTButtonState state);
    // Sends the action when there is one and a live target.
    void sendAction();

    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }

    virtual void pointerEntered();
    virtual void pointerExited();
    virtual void pressed();
    virtual void released(bool inside);

private:
    template <class T>
    T lookup(const QHash<QString, T> &map) const;

    QHash<QString, QString> m_titleMap;
    QHash<QString, QColor> m_titleColorMap;
    QHash<QString, QColor> m_bgColorMap;
    QHash<QString, QColor> m_borderColorMap;
    QHash<QString, QIcon> m_imageMap;

    QPointer<QObject> m_target;
    Action m_action;
    bool m_hasTarget = false;

    bool m_masksToBounds = false;
    bool m_selected = false;
    bool m_canRepeatedSelection = false;
    bool m_mouseInside = false;
    bool m_tracking = false;
    bool m_keyboardFocus = false;
    // The disabled title and fill follow the palette (set by the presets;
    // an explicit disabled colour takes over again).
    bool m_paletteDisabledTitle = false;
    bool m_paletteDisabledFill = false;
    double m_borderWidth = 0;
    double m_cornerRadius = 0;
    ZTButtonState m_state = ZTButtonStateNormal;
    Qt::Alignment m_alignment = Qt::AlignHCenter;
    ImagePosition m_imagePosition = ImageLeft;
    ImageScaling m_imageScaling = ScaleProportionallyDown;
};

// A shipped picture by name (":/images/<name>.svg" or ".png"); a null icon
// for a missing name.
QIcon ZTIconNamed(const QString &name);
