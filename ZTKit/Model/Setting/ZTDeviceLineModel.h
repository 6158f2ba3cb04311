#pragma once

#include <QString>
#include <QtGlobal>

// One telephone line of a server as its information reply lists it: the
// number written after "LINE" and the line's state.
class ZTDeviceLineModel
{
public:
    enum State : quint64 {
        Disconnected = 0,
        Idle = 1,
        OffHook = 2,
        Sending = 3,
        Receiving = 4,
        Ringing = 5,
    };

    ZTDeviceLineModel() = default;
    ZTDeviceLineModel(const QString &number, quint64 state) : m_number(number), m_state(state) {}

    // The state of a word of "LINE_STAT"; an unknown word is Disconnected.
    static quint64 stateFromWord(const QString &word);
    // Localised state text; any value outside 1..5 reads as disconnected.
    static QString stringFromState(quint64 state);

    QString stateString() const { return stringFromState(m_state); }
    QString lineString() const;      // "Line 1"
    QString lineStateString() const; // "Line 1:Idle"

    const QString &number() const { return m_number; }
    void setNumber(const QString &number) { m_number = number; }
    quint64 state() const { return m_state; }
    void setState(quint64 state) { m_state = state; }

private:
    QString m_number;
    quint64 m_state = Disconnected;
};
