#pragma once

#include <QList>
#include <QMetaObject>
#include <QMetaType>
#include <QPointer>
#include <memory>

class KKNavigationController;
class KKPage;

inline const QString KKNavigationControllerWillPopViewControllerNotification =
    QStringLiteral("KKNavigationControllerWillPopViewControllerNotification");
inline const QString KKNavigationControllerDidPopViewControllerNotification =
    QStringLiteral("KKNavigationControllerDidPopViewControllerNotification");

// The object of both pop notifications: who pops, and the pages popped,
// bottom to top. The will-pop and the did-pop of one pop carry the same object.
class KKNavigationNotificationObject
{
public:
    KKNavigationNotificationObject(KKNavigationController *navigationController, QList<KKPage *> popped);

    KKNavigationController *navigationController() const { return m_navigationController; }
    // Pages that have been deleted since are left out.
    QList<KKPage *> childViewControllers() const;
    // The first popped page of that class or a subclass of it, or null.
    KKPage *childViewControllerWithClass(const QMetaObject &metaObject) const;
    template<class T>
    T *childViewControllerWithClass() const
    {
        return static_cast<T *>(childViewControllerWithClass(T::staticMetaObject));
    }

private:
    QPointer<KKNavigationController> m_navigationController;
    QList<QPointer<KKPage>> m_childViewControllers;
};

using KKNavigationNotificationObjectPtr = std::shared_ptr<const KKNavigationNotificationObject>;
Q_DECLARE_METATYPE(KKNavigationNotificationObjectPtr)
