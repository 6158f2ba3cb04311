#pragma once

#include <QList>
#include <QString>

#include <memory>

// Work on a server that the core runs outside any server page (a rename's
// parameter-file download and upload), listed while it runs so the screens
// can tell the user what a Quit or sign-out would cut off. Main thread only.
class ZTDeviceWorkRegistry
{
public:
    enum class Kind { Rename };
    struct Work
    {
        Kind kind;
        // The server as the user knows it when the work began: its name, or its ID.
        QString serverName;
    };

    // Lists the work until the handle is ended or gone, whichever comes first.
    class Handle
    {
    public:
        ~Handle() { end(); }
        void end();

    private:
        friend class ZTDeviceWorkRegistry;
        explicit Handle(quint64 id) : m_id(id) {}
        quint64 m_id = 0;
    };

    static std::shared_ptr<Handle> begin(Kind kind, const QString &serverName);
    // The work running now, oldest first.
    static QList<Work> works();
};
