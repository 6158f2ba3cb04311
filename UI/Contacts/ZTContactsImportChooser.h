#pragma once

#include <QFileDialog>
#include <QPointer>

class QWidget;

// The open sheet of an address-book import on both contacts screens: one at
// a time (asking again raises the open one), several "csv" and "vcf" files
// at once, on the page's window. What is chosen is imported and the result
// reported on that window; nothing happens once the page is gone.
class ZTContactsImportChooser
{
public:
    explicit ZTContactsImportChooser(QWidget *page)
        : m_page(page)
    {
    }

    void open();
    QFileDialog *panel() const { return m_panel; }

private:
    QWidget *m_page;
    QPointer<QFileDialog> m_panel;
};
