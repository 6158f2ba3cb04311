#pragma once

#include "Base/Window/ZTWindowController.h"

#include <QImage>
#include <QList>
#include <QPointer>

class QToolButton;
class ZTImageViewer;
class ZTSegmentedControl;

inline const QString kZTPhotoBrowserCloseNotification = QStringLiteral("kZTPhotoBrowserCloseNotification");

// A window of the older screens that shows a list of pictures in the page
// viewer, with zoom, quarter turns and a pin that keeps the window above the
// others. It lives until it is closed; closing posts
// "kZTPhotoBrowserCloseNotification" with the browser as object.
class ZTPhotoBrowser : public ZTWindowController
{
    Q_OBJECT
public:
    static constexpr QSize kContentSize{840, 620};
    // The window levels the pin switches between.
    static constexpr int kNormalWindowLevel = 0;
    static constexpr int kFloatingWindowLevel = 3;

    explicit ZTPhotoBrowser(QWidget *parent = nullptr);

    // A shown browser on the pictures; none (and nothing shown) for an
    // empty list.
    static ZTPhotoBrowser *showWithImages(const QList<QImage> &images);

    QList<QImage> images() const { return m_images; }
    void setImages(const QList<QImage> &images);
    ZTImageViewer *imageViewer() const { return m_imageViewer; }
    bool isPegged() const { return m_isPegged; }
    int windowLevel() const { return m_isPegged ? kFloatingWindowLevel : kNormalWindowLevel; }
    // The picture the pin button shows: "PegGray" or "PeggedGray".
    QString pegImageName() const;

    // --- Actions (the controls and tests)
    void zoomIn();
    void zoomOut();
    // Segment 0 zooms in, 1 zooms out, others do nothing.
    void zoomControlValueChanged(int segment);
    void rotateImageLeft();
    void rotateImageRight();
    void changeWindowLevel();
    // Closes the window and posts kZTPhotoBrowserCloseNotification (what the
    // window's close button leads to).
    void closeBrowser();

    ZTSegmentedControl *zoomControl() const { return m_zoomControl; }
    QToolButton *rotateLeftButton() const { return m_rotateLeftButton; }
    QToolButton *rotateRightButton() const { return m_rotateRightButton; }
    QToolButton *pegButton() const { return m_pegButton; }

protected:
    void initSubviews() override;
    void initConstraints() override;
    void initCallbacks() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;
    void didBuild() override;
    bool windowShouldClose() override;
    void layoutPages() override;

private:
    void updatePegButton();

    QList<QImage> m_images;
    QWidget *m_toolbar = nullptr;
    QWidget *m_separator = nullptr;
    ZTSegmentedControl *m_zoomControl = nullptr;
    QToolButton *m_rotateLeftButton = nullptr;
    QToolButton *m_rotateRightButton = nullptr;
    QToolButton *m_pegButton = nullptr;
    ZTImageViewer *m_imageViewer = nullptr;
    bool m_isPegged = false;
};
