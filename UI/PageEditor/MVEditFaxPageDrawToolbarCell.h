#pragma once

#include <QIcon>
#include <QWidget>

// One drawing tool of the draw toolbar: icon and title, 40 high, on a
// rounded plate while selected.
class MVEditFaxPageDrawToolbarCell : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 40;

    explicit MVEditFaxPageDrawToolbarCell(QWidget *parent = nullptr);

    void setIcon(const QIcon &icon);
    QString title() const { return m_title; }
    void setTitle(const QString &title);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QIcon m_icon;
    QString m_title;
    bool m_selected = false;
    bool m_pressed = false;
};
