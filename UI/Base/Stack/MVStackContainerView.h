#pragma once

#include <QWidget>

// The scrolling document of a stack view: holds the items, top-left origin.
class MVStackContainerView : public QWidget
{
    Q_OBJECT
public:
    explicit MVStackContainerView(QWidget *parent = nullptr)
        : QWidget(parent)
    {
    }
};
