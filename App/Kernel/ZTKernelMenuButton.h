#pragma once

#include "Base/ZTView.h"

#include <QColor>
#include <QPixmap>
#include <functional>

class QLabel;
class ZTLabel;

// One entry of the older main window's menu column: an icon over a title,
// a background and colours per selected state, and a count badge at the top
// right (hidden below 1, "99+" above 99). A press sends its action.
class ZTKernelMenuButton : public ZTView
{
    Q_OBJECT
public:
    explicit ZTKernelMenuButton(QWidget *parent = nullptr);

    // The badge's text for a count: empty below 1, the number up to 99, "99+" above.
    static QString badgeText(qint64 number);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    void setNormalImage(const QPixmap &image);
    void setSelectedImage(const QPixmap &image);
    void setNormalTitleColor(const QColor &color);
    void setSelectedTitleColor(const QColor &color);
    void setNormalBGColor(const QColor &color);
    void setSelectedBGColor(const QColor &color);
    QString titleKey() const { return m_titleKey; }
    void setTitleKey(const QString &key);
    qint64 badgeNumber() const { return m_badgeNumber; }
    void setBadgeNumber(qint64 number);
    qint64 flag() const { return m_flag; }
    void setFlag(qint64 flag) { m_flag = flag; }
    void setAction(std::function<void(ZTKernelMenuButton *)> action) { m_action = std::move(action); }

    QLabel *imageView() const { return m_imageView; }
    ZTLabel *titleLabel() const { return m_titleLabel; }
    ZTLabel *badgeNumberLabel() const { return m_badgeNumberLabel; }

protected:
    void initSubviews() override;
    void updateLocalizableStrings() override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void setUpStyle();
    void setupFrame();
    void sendAction();

    bool m_selected = false;
    QPixmap m_normalImage;
    QPixmap m_selectedImage;
    QColor m_normalTitleColor;
    QColor m_selectedTitleColor;
    QColor m_normalBGColor = Qt::transparent;
    QColor m_selectedBGColor = Qt::transparent;
    QString m_titleKey;
    qint64 m_badgeNumber = 0;
    qint64 m_flag = 0;
    std::function<void(ZTKernelMenuButton *)> m_action;
    QLabel *m_imageView = nullptr;
    ZTLabel *m_titleLabel = nullptr;
    ZTLabel *m_badgeNumberLabel = nullptr;
};
