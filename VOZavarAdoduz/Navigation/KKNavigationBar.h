#pragma once

#include "Base/KKTemplateView.h"
#include "Navigation/KKNavigationBarLayout.h"

#include <QList>
#include <QMarginsF>
#include <QPixmap>
#include <QPointer>

class QLabel;
class KKNavigationBarBackButton;

// The bar a page shows along the top edge on a navigation stack: a background
// (solid, translucent or image), a back button, left and right items, a title
// centred on the whole bar and a one-pixel separator along the bottom edge.
// Subclasses extend initSubviews() and call the base first.
class KKNavigationBar : public KKTemplateView
{
    Q_OBJECT
public:
    enum BarStyle { SolidColor = 0, Blur = 1, Image = 2 };

    explicit KKNavigationBar(QWidget *parent = nullptr);

    int barStyle() const { return m_barStyle; }
    void setBarStyle(int style);
    int barPosition() const { return m_barPosition; }
    void setBarPosition(int position);
    QMarginsF padding() const { return m_padding; }
    void setPadding(const QMarginsF &padding);
    // At the title-bar position the bar is as high as it stands.
    double barHeight() const;
    void setBarHeight(double height);
    double interitemSpacing() const { return m_interitemSpacing; }
    void setInteritemSpacing(double spacing);
    bool isMellowStyleButtons() const { return m_mellowStyleButtons; }
    void setMellowStyleButtons(bool mellow);

    QWidget *blurView() const { return m_blurView; }
    QWidget *solidColorView() const { return m_solidColorView; }
    QLabel *imageView() const { return m_imageView; }
    // The background of the current style; null for other styles.
    QWidget *backgroundView() const;
    QWidget *containerView() const { return m_containerView; }
    QWidget *separator() const { return m_separator; }
    KKNavigationBarBackButton *backButton() const { return m_backButton; }

    QString backButtonTitle() const;
    void setBackButtonTitle(const QString &title);

    // The bar holds its items and title view as children; a replaced one is
    // hidden and left alive (still the bar's child, so it goes with the bar
    // unless its owner takes it), never deleted under its owner.
    QList<QWidget *> leftBarButtonItems() const { return alive(m_leftItems); }
    void setLeftBarButtonItems(const QList<QWidget *> &items);
    QList<QWidget *> rightBarButtonItems() const { return alive(m_rightItems); }
    void setRightBarButtonItems(const QList<QWidget *> &items);
    QWidget *leftBarButtonItem() const { return leftBarButtonItems().value(0); }
    void setLeftBarButtonItem(QWidget *item);
    QWidget *rightBarButtonItem() const { return rightBarButtonItems().value(0); }
    void setRightBarButtonItem(QWidget *item);

    QWidget *titleView() const { return m_titleView; }
    void setTitleView(QWidget *view);
    QLabel *titleLabel() const { return m_titleLabel; }
    // The title label's text.
    void setTitle(const QString &title);

    // Colours of the solid background (clear by default) and the image of style 2.
    void setBackgroundColor(const QColor &color);
    void setBackgroundImage(const QPixmap &image);

    // The bar's size inside a navigation controller's view of that width.
    QSize intrinsicContentSizeForWidth(int width) const;
    QSize sizeHint() const override;

    void layoutBarSubviews();

protected:
    void initSubviews() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Height of the window title strip the bar extends under: none on this
    // desktop, where title bars lie outside the window's content.
    virtual double titleBarHeight() const { return 0; }

private:
    void setNeedsLayout();
    void styleButton(QWidget *item);
    static QSizeF requestedSize(QWidget *item);
    static QList<QWidget *> alive(const QList<QPointer<QWidget>> &items);
    void replaceItems(QList<QPointer<QWidget>> &list, const QList<QWidget *> &items);

    int m_barStyle = SolidColor;
    int m_barPosition = KKNavigationBarLayout::TitleBar;
    QMarginsF m_padding{16, 0, 16, 0};
    double m_barHeight = 37;
    double m_interitemSpacing = 15;
    bool m_mellowStyleButtons = false;
    bool m_layoutPending = false;

    QWidget *m_blurView = nullptr;
    QWidget *m_solidColorView = nullptr;
    QLabel *m_imageView = nullptr;
    QWidget *m_containerView = nullptr;
    QWidget *m_separator = nullptr;
    KKNavigationBarBackButton *m_backButton = nullptr;
    QLabel *m_titleLabel = nullptr;
    QPointer<QWidget> m_titleView;
    QList<QPointer<QWidget>> m_leftItems;
    QList<QPointer<QWidget>> m_rightItems;
};
