#pragma once

#include "Imaging/ZTImage.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QUrl>
#include <memory>

class ZTSealModel;
using ZTSealModelPtr = std::shared_ptr<ZTSealModel>;

// Posted (no object) whenever a seal is saved or removed.
inline const QString kZTSealListDidChangeNotification = QStringLiteral("kZTSealListDidChangeNotification");

// Where an account keeps its seals: its "Seal" folder and the key its seal
// files are encrypted under. Invalid when either is missing.
struct ZTSealStore
{
    QString directory;
    QString key;

    bool isValid() const { return !directory.isEmpty() && !key.isEmpty(); }
    // The logged-in account's store; invalid while nobody is logged in.
    static ZTSealStore currentUser();
};

// A stamp (or a handwritten signature, an "autograph") placed on fax pages:
// black ink on a transparent ground, kept as encrypted PNG in the account's
// "Seal" folder, one file per seal named "<prefix>_<milliseconds>".
class ZTSealModel
{
public:
    // A stamp lifted off the picture file (text-priority binarisation) and
    // saved for the logged-in account; null when the file is no picture, no
    // stamp could be made or it could not be saved.
    static ZTSealModelPtr sealWithImageFileURL(const QUrl &fileURL);
    static ZTSealModelPtr sealWithImageFileURL(const QUrl &fileURL, const ZTSealStore &store);

    // The seals of the logged-in account, in folder-listing order. Files that
    // do not read, decrypt under the account's key or decode are left out.
    static QList<ZTSealModelPtr> seals();
    static QList<ZTSealModelPtr> seals(const ZTSealStore &store);

    ZTSealModel() = default;
    // A new seal of the image: frame at the origin with its pixel size.
    explicit ZTSealModel(const ZTImage &image);

    // Encrypts and writes the image to a new file in the store (the older file
    // stays), sets `imagePath` and posts kZTSealListDidChangeNotification.
    // False, with nothing posted, without an image, a valid store or when the
    // write fails.
    bool save() { return saveWithSeal(); }
    bool saveWithSeal() { return saveWithPrefix(QStringLiteral("seal")); }
    bool saveWithAutograph() { return saveWithPrefix(QStringLiteral("autograph")); }
    bool saveWithPrefix(const QString &prefix);
    bool saveWithPrefix(const QString &prefix, const ZTSealStore &store);

    // Deletes the file, then posts kZTSealListDidChangeNotification, also when
    // the file was already gone.
    void remove();

    ZTImage image() const { return m_image; }
    void setImage(const ZTImage &image) { m_image = image; }
    QString imagePath() const { return m_imagePath; }
    void setImagePath(const QString &path) { m_imagePath = path; }
    // Set by the page editor; 0 for new and loaded seals.
    double rotation() const { return m_rotation; }
    void setRotation(double rotation) { m_rotation = rotation; }
    QRectF frame() const { return m_frame; }
    void setFrame(const QRectF &frame) { m_frame = frame; }
    // True for autographs.
    bool isResizable() const { return m_isResizable; }
    void setIsResizable(bool resizable) { m_isResizable = resizable; }

private:
    ZTImage m_image;
    QString m_imagePath;
    double m_rotation = 0;
    QRectF m_frame;
    bool m_isResizable = false;
};
