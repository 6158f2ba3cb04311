#pragma once

#include <QWidget>

// What the home window shows while files are dragged over it: a dim layer, a
// dashed rounded border 30 inside the edges and the drop's picture and title.
class MVHomeDropOverlay : public QWidget
{
    Q_OBJECT
public:
    explicit MVHomeDropOverlay(QWidget *parent = nullptr);

    void showFor(const QString &imageName, const QString &title);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_imageName;
    QString m_title;
};
