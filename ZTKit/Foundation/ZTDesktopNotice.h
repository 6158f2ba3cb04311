#pragma once

#include <QString>
#include <QVariantMap>

// The user-info keys and types of the fax notices; composed by the fax lists,
// handed back to them in kZTClickedNotification.
inline const QString kZTNoticeTypeKey = QStringLiteral("type");
inline const QString kZTNoticeIDKey = QStringLiteral("id");
inline const QString kZTNoticeTypeNewFax = QStringLiteral("new_fax");
inline const QString kZTNoticeTypeSendFaxSuccessfully = QStringLiteral("send_fax_successfully");
inline const QString kZTNoticeTypeSendFaxFailed = QStringLiteral("send_fax_failed");

// How the user answered a notice; only the first two open anything.
enum class ZTNoticeActivationType {
    None = 0,
    ContentsClicked = 1,
    ActionButtonClicked = 2,
    Replied = 3,
    AdditionalActionClicked = 4,
};

// One desktop notice.
struct ZTDesktopNotice
{
    QString title;
    QString subtitle;
    QString informativeText;
    QVariantMap userInfo;
    QString actionButtonTitle; // null: no action button
    QString otherButtonTitle;
};
