#pragma once

#include "Imaging/ZTGrayBuffer.h"
#include "Imaging/ZTImage.h"
#include "Imaging/ZTImagingOperation.h"
#include "Imaging/ZTTIFFHandle.h"

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <vector>

// The codec of fax pages: multi-page TIFF, 1 bit per pixel, CCITT Group 3 with
// two-dimensional coding, 204 x 196 dpi. The static operations open TIFF data
// or files, decode pages into 8-bit gray images, measure pages, make
// thumbnails, place pictures on a page and encode images into fax TIFF.
// An instance is one decoded page.
//
// Failures are answered with null images, empty lists, null data, 0 or false;
// a damaged or hostile file never gets further than that.
class ZTTIFFImage : public ZTImage
{
public:
    static constexpr int kFaxPageWidth = 1728;
    static constexpr int kFaxPageHeight = 2200;
    static constexpr double kFaxXResolution = 204.0;
    static constexpr double kFaxYResolution = 196.0;
    static constexpr int kThumbnailWidth = 200;
    static constexpr double kThumbnailJPEGQuality = 0.5;
    static constexpr int kEdgeInset = 8;
    // Gray below this is written black.
    static constexpr int kBlackThreshold = 127;

    // Pages beyond these limits (after the vertical stretch) are refused before
    // anything is allocated for them; files with more pages are refused whole.
    static constexpr std::int64_t kMaxPageWidth = 10000;
    static constexpr std::int64_t kMaxPageHeight = 30000;
    static constexpr std::int64_t kMaxPagePixels = 64'000'000;
    static constexpr int kMaxPageCount = 1000;

    ZTTIFFImage() = default;
    explicit ZTTIFFImage(QImage image);

    // Page width in pixels.
    double width() const { return m_width; }
    void setWidth(double width) { m_width = width; }
    // Page height in pixels, after the vertical stretch of low-resolution fax
    // pages (about 204 x 98 dpi: every row twice).
    double height() const { return m_height; }
    void setHeight(double height) { m_height = height; }
    // Index of the page in its file, from 0.
    qint64 index() const { return m_index; }
    void setIndex(qint64 index) { m_index = index; }
    // Resolutions as read from the file, in dots per inch whatever unit the
    // file uses (0 when absent).
    double xResolution() const { return m_xResolution; }
    void setXResolution(double resolution) { m_xResolution = resolution; }
    double yResolution() const { return m_yResolution; }
    void setYResolution(double resolution) { m_yResolution = resolution; }
    // Some of the page's data could not be read (strips cut short or broken):
    // the image holds what decoded and is white elsewhere.
    bool isDamaged() const { return m_isDamaged; }
    void setDamaged(bool damaged) { m_isDamaged = damaged; }

    // --- Opening

    // Null for empty data or data libtiff cannot open.
    static ZTTIFFHandle TIFFReadHandleWithData(const QByteArray &data);
    // Null when no file exists at the path; otherwise opened for writing when
    // write is true (the file is truncated), else for reading.
    static ZTTIFFHandle TIFFHandleWithFilePath(const QString &path, bool read, bool write);
    // Opens a file for reading; null when it holds no page.
    static ZTTIFFHandle TIFFReadHandleWithFilePath(const QString &path);

    // --- Reading

    // One decoded page, or a null image. The handle stays open.
    static ZTTIFFImage imageWithTIFFHandle(ZTTIFFHandle &handle, qint64 page);
    // Pages 0 .. min(maxCount, pages) - 1 (all when maxCount < 1); pages that do
    // not decode are skipped. Consumes the handle.
    static QList<ZTTIFFImage> imagesWithTIFFHandle(ZTTIFFHandle handle, int maxCount);
    static QList<ZTTIFFImage> imagesWithData(const QByteArray &data, int maxCount = 0);
    static QList<ZTTIFFImage> imagesWithContentsOfFile(const QString &path, int maxCount = 0);
    static QList<ZTTIFFImage> decodeImagesWithTIFFPath(const QString &path);
    static ZTTIFFImage imageFromTIFFData(const QByteArray &data, qint64 pageIndex);
    static ZTTIFFImage imageFromTIFF(const QString &path, qint64 pageIndex);

    // Number of pages; 0 when the data cannot be opened or has too many pages.
    static int pageCountWithTIFFData(const QByteArray &data);
    static int pageCountWithTIFF(const QString &path);
    // One size per page (width, height after the stretch) read from the tags,
    // without decoding; (0, 0) for a page without usable dimensions.
    static QList<QSizeF> pageSizesWithTIFFHandle(ZTTIFFHandle &handle);
    static QList<QSizeF> pageSizesWithTIFFData(const QByteArray &data);
    static QList<QSizeF> pageSizesWithTIFF(const QString &path);
    // The largest page width and, separately, the largest page height.
    static QSizeF mediaBoxSizeWithTIFFHandle(ZTTIFFHandle &handle);
    // True when every page is exactly 204 x 196 dpi (and for no page at all).
    static bool isFaxResoulutionWithTIFFHandle(ZTTIFFHandle &handle);

    // --- Asynchronous decoding on the thread pool; reports on the main thread

    using DecodeProgress = std::function<void(int done, int count, double percent)>;
    using DecodeResult = std::function<void(const QVariant &userInfo, const QList<ZTTIFFImage> &pages)>;

    // Decodes every page and closes the handle. A null handle calls
    // result(userInfo, {}) at once on the calling thread and returns null.
    // Otherwise returns the running operation: cancelling it stops the decode
    // before the next page and drops every report not yet delivered.
    static ZTImagingOperationPtr decodeTIFFHandle(ZTTIFFHandle handle, const QVariant &userInfo,
                                                  DecodeProgress progress, DecodeResult result);
    // The same with the data, or the path, as userInfo.
    static ZTImagingOperationPtr decodeTIFFData(const QByteArray &data, DecodeProgress progress, DecodeResult result);
    static ZTImagingOperationPtr decodeTIFF(const QString &path, DecodeProgress progress, DecodeResult result);
    static void decodeImagesWithTIFFPath(const QString &path,
                                         std::function<void(const QString &path, const QList<ZTTIFFImage> &pages)> result);

    // --- Gray images

    // A page image copied from the gray buffer; width and height are set to
    // the buffer's.
    static ZTTIFFImage imageWithGrayImagePtr(const ZTGrayBuffer &buffer);
    // The same taking the buffer over: the image reads its pixels in place.
    static ZTTIFFImage imageWithGrayImagePtr(ZTGrayBuffer &&buffer);
    // The image drawn at its pixel size as 32-bit pixels whose bytes are
    // B, G, R, A (alpha premultiplied when the image has alpha, else 255);
    // false when no bitmap can be made.
    static bool getImageData(const QImage &image, std::vector<std::uint8_t> &data, int &width, int &height);

    // --- Thumbnails

    // The image scaled to the width, aspect kept.
    static QImage thumbnailWithImage(const QImage &image, int width = kThumbnailWidth);
    // The same thumbnail for a black-and-white page (Format_Mono, white
    // index 0) as thumbnailWithImage gives for its 8-bit gray form; null when
    // the page is not that or smaller than the thumbnail.
    static QImage thumbnailWithBlackAndWhitePage(const QImage &page, int width = kThumbnailWidth);
    // One 200-pixel-wide thumbnail per decoded page (sized by its fields).
    static QList<QImage> createThumbnailsWithImages(const QList<ZTTIFFImage> &pages);
    static QList<QImage> createThumbnailsWithTIFFPath(const QString &path);
    // Thumbnails of the first maxCount pages of a file (all when maxCount < 1).
    static QList<QImage> thumbnailsFromTIFF(const QString &path, int maxCount);
    // The content of a thumbnail file for the first maxCount pages: records of
    // a 4-byte little-endian length followed by a JPEG. Each JPEG is also
    // appended to the list when one is given. Null when the data cannot be
    // opened.
    static QByteArray thumbnailsDataFromTIFFData(const QByteArray &data, int maxCount,
                                                 QList<QByteArray> *list = nullptr);
    // The JPEGs of every complete record of a thumbnail file; empty for a
    // missing file.
    static QList<QByteArray> getThumbnailsDatasWithFile(const QString &path);

    // --- Writing

    // Appends the image as a bilevel page (gray below 127 black) with page
    // number (directoryIndex + 1, totalPage). False for a null or oversized
    // image, a handle not open for writing, or a failed write.
    static bool writeImage(const QImage &image, ZTTIFFHandle &handle, int directoryIndex, int totalPage);
    // One fax TIFF in memory of the image file datas (or images) that load;
    // null when no page was written.
    static QByteArray TIFFRepresentationWithImageDatas(const QList<QByteArray> &datas);
    static QByteArray TIFFRepresentationWithImages(const QList<QImage> &images);
    // The same written to a file. The file is replaced only once the new TIFF
    // is complete; false (and the old file untouched) when no page was written
    // or the file cannot be written.
    static bool createTIFFWithImageDatas(const QList<QByteArray> &datas, const QString &path);
    static bool createTIFFWithImages(const QList<QImage> &images, const QString &path);
    // The two above on the thread pool; result on the main thread.
    static void createTIFFWithImageDatas(const QList<QByteArray> &datas, const QString &path,
                                         std::function<void(bool success)> result);
    static void createTIFFWithImages(const QList<QImage> &images, const QString &path,
                                     std::function<void(bool success)> result);

    // --- Fax page geometry (pixels of a 1728 x 2200 page, origin top left)

    // Where an image of the given size sits on a page: scaled to the page
    // width when fill is set, shrunk to fit inside the insets, centred.
    // Either output may be null.
    static void getFaxContentRect(QRect *rect, QSize *faxSize, double imageWidth, double imageHeight,
                                  bool fill, double top, double left, double bottom, double right);
    // All four insets 8 with hasEdgeInset, else 0.
    static void getFaxContentRect(QRect *rect, QSize *faxSize, double imageWidth, double imageHeight,
                                  bool fill, bool hasEdgeInset);
    // The above with fill.
    static void getFaxContentRect(QRect *rect, QSize *faxSize, double imageWidth, double imageHeight,
                                  bool hasEdgeInset);
    static void getFaxContentRect(QRect *rect, QSize *faxSize, const QImage &image, bool hasEdgeInset);
    // The image placed on a white 1728 x 2200 page.
    static QImage createFaxSizeImage(const QImage &image, bool hasEdgeInset);

private:
    // The thumbnail size of a picture of the given size: the width, the
    // height kept in proportion.
    static QSize thumbnailSize(const QSize &image, int width);

    double m_width = 0;
    double m_height = 0;
    qint64 m_index = 0;
    double m_xResolution = 0;
    double m_yResolution = 0;
    bool m_isDamaged = false;
};
