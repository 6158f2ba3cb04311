#pragma once

#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

// One picture of the screenshot tour: the class shown, its state, the size of
// the picture and a maker that returns the top-level widget to grab (built
// with seeded data; it owns whatever servers or records it needs through
// QObject parenting, so they go with it). The tour makes each screen once per
// appearance, after the appearance was forced.
struct ZTScreenshot
{
    QString className;
    QString state;
    QSize size;
    std::function<QWidget *()> make;
};

class ZTScreenshotRegistry
{
public:
    static std::vector<ZTScreenshot> &all();
};

// Registers a picture from a file of the tour (tests/screenshots/<Area>/*Shots.cpp):
//   static ZTScreenshotRegistrar shot{"KKProgressHUD", "over-window", {480, 320}, [] { ... }};
struct ZTScreenshotRegistrar
{
    ZTScreenshotRegistrar(const QString &className, const QString &state, QSize size,
                          std::function<QWidget *()> make)
    {
        ZTScreenshotRegistry::all().push_back({className, state, size, std::move(make)});
    }
};
