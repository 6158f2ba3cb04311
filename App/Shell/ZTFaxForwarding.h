#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class QWidget;
class ZTFaxModel;

// A forward needs the fax's pages on this machine. A fax whose file is here
// is forwarded at once; a received fax whose file is not here (a failed
// download, a fax left for automatic export) is fetched first and forwarded
// once it arrives; otherwise the window says why it cannot be forwarded.
// Nothing reaches the server (the forwarded mark) before the file is here.
class ZTFaxForwarding : public QObject
{
    Q_OBJECT

public:
    using Forward = std::function<void(const std::shared_ptr<ZTFaxModel> &fax)>;

    // `forward` runs once, when the file is here: at once, or after its
    // download; never after `page` is gone, and not at all when the file
    // cannot come (then the page's window explains).
    static void forwardWhenFileIsHere(const std::shared_ptr<ZTFaxModel> &fax, QWidget *page, Forward forward);

private:
    ZTFaxForwarding(const std::shared_ptr<ZTFaxModel> &fax, QWidget *page, Forward forward);
    void downloadChanged();
    static void explain(QWidget *page, const QString &key);

    std::shared_ptr<ZTFaxModel> m_fax;
    QPointer<QWidget> m_page;
    Forward m_forward;
};
