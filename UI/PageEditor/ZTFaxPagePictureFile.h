#pragma once

#include <QByteArray>
#include <QUrl>
#include <functional>
#include <optional>

class QWidget;

// A picture the user puts on a fax page from a file, for both page editors.
class ZTFaxPagePictureFile
{
public:
    // Larger files are not read into memory.
    static constexpr qint64 kMostBytes = 200LL * 1024 * 1024;

    // An open sheet on the window for one picture file; `chosen` hears of it
    // only when the user picked one.
    static void choose(QWidget *window, std::function<void(const QUrl &)> chosen);
    // The file's bytes: only a regular local file up to kMostBytes that can
    // be read; nullopt otherwise.
    static std::optional<QByteArray> read(const QUrl &url);
};
