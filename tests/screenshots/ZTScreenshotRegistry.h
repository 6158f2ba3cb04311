#pragma once

#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>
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

// What one picture made for itself (databases, accounts, servers): kept until
// the picture is taken and its window is gone, then destroyed, newest first,
// before the next picture is made. So every picture, in the light pass and
// in the dark pass alike, starts from fresh state of its own.
class ZTScreenshotScope
{
public:
    template <class T>
    static T *keep(T *object)
    {
        items().push_back(std::shared_ptr<T>(object));
        return object;
    }
    // One object per picture under `tag`: made on the first call of the
    // picture, the same one on later calls.
    template <class T>
    static T &shared(const char *tag, const std::function<T *()> &make)
    {
        auto &named = byTag();
        auto found = named.find(tag);
        if (found == named.end())
            found = named.emplace(tag, keep(make())).first;
        return *static_cast<T *>(found->second);
    }
    // Ends the picture's scope.
    static void clear();

private:
    static std::vector<std::shared_ptr<void>> &items();
    static std::map<std::string, void *> &byTag();
};
