#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <initializer_list>

// One element of a stack view's items: a view placed by itself, or a list of
// views forming one rounded section. A null view is skipped.
class MVStackItem
{
public:
    MVStackItem(QWidget *view) : m_view(view) {}
    MVStackItem(const QList<QWidget *> &rows) : m_isSection(true), m_rows(rows) {}
    MVStackItem(std::initializer_list<QWidget *> rows) : m_isSection(true), m_rows(rows) {}

    bool isSection() const { return m_isSection; }
    QWidget *view() const { return m_view; }
    const QList<QWidget *> &rows() const { return m_rows; }

private:
    bool m_isSection = false;
    QPointer<QWidget> m_view;
    QList<QWidget *> m_rows;
};
