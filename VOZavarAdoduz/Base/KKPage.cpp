#include "Base/KKPage.h"

KKPage::KKPage(QWidget *parent)
    : KKTemplateView(parent)
{
}

void KKPage::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    emit titleChanged(title);
}

