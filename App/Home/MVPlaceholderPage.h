#pragma once

#include "Base/Controller/MVBaseViewController.h"

// Stands for a home-window page of an area that is not part of this build:
// the page's toolbar and title, and a line that says so.
class MVPlaceholderPage : public MVBaseViewController
{
    Q_OBJECT
public:
    explicit MVPlaceholderPage(const QString &titleKey);

protected:
    void initSubviews() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_titleKey;
    class QLabel *m_message = nullptr;
};
