#pragma once

#include <QObject>
#include <QPointer>

// A controller's delegate, held weakly when it is a QObject (null once that
// object is gone); any other delegate is kept alive by the caller for as
// long as the controller lives.
template <class Delegate>
class ZTDelegatePointer
{
public:
    void set(Delegate *delegate)
    {
        m_delegate = delegate;
        m_object = dynamic_cast<QObject *>(delegate);
        m_isObject = !m_object.isNull();
    }

    Delegate *get() const { return m_isObject && m_object.isNull() ? nullptr : m_delegate; }

private:
    Delegate *m_delegate = nullptr;
    QPointer<QObject> m_object;
    bool m_isObject = false;
};
