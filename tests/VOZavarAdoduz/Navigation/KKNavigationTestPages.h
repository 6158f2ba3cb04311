#pragma once

#include "Base/KKPage.h"

// Pages for the navigation tests: one with a bar, and a subclass to remove by class.
class KKBarPage : public KKPage
{
    Q_OBJECT
public:
    using KKPage::KKPage;
    bool hasNavigationBar() const override { return true; }
    int barLoads = 0;
    QStringList events;

protected:
    void navigationBarDidLoad() override { ++barLoads; }
    void viewWillAppear() override { events << "willAppear"; }
    void viewDidAppear() override { events << "didAppear"; }
    void viewWillDisappear() override { events << "willDisappear"; }
    void viewDidDisappear() override { events << "didDisappear"; }
};

class KKSettingsPage : public KKBarPage
{
    Q_OBJECT
public:
    using KKBarPage::KKBarPage;
};
