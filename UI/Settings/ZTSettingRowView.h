#pragma once

#include "Base/ZTView.h"

#include <functional>

class QLabel;

// One row of the older settings panes: a label at the left, a detail text
// (style 1 puts it at the right), an optional chevron, an optional control at
// the right (a pop-up, a switch) and a separator line under it (0 none,
// 1 full width). A click anywhere outside the control runs its action.
class ZTSettingRowView : public ZTView
{
    Q_OBJECT
public:
    static constexpr int kHeight = 44;

    explicit ZTSettingRowView(QWidget *parent = nullptr);

    QLabel *label() const { return m_label; }
    QLabel *detailLabel() const { return m_detailLabel; }
    void setStyle(unsigned style);
    void setAccessory(unsigned accessory);
    void setSeparator(unsigned separator);
    unsigned separator() const { return m_separator; }
    // A control placed at the right, before the chevron.
    void setControl(QWidget *control);
    // A busy indicator shown left of the detail.
    void setBusyView(QWidget *busy);
    void setAction(std::function<void()> action);
    bool hasAction() const { return bool(m_action); }

protected:
    void initSubviews() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void layoutParts();

    QLabel *m_label = nullptr;
    QLabel *m_detailLabel = nullptr;
    QWidget *m_control = nullptr;
    QWidget *m_busy = nullptr;
    unsigned m_style = 0;
    unsigned m_accessory = 0;
    unsigned m_separator = 0;
    bool m_pressed = false;
    bool m_hover = false;
    std::function<void()> m_action;
};
