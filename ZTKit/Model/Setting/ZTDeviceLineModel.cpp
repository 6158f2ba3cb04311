/*
 * Converts a line's state between the word a server sends, the State value and localised text, all
 * through one table, and builds the "Line N" labels from the stored number and state.
 */
#include "Model/Setting/ZTDeviceLineModel.h"

#include "Expand/Language/ZTLocalizedString.h"

namespace {

struct StateEntry
{
    quint64 state;
    const char *word;
    const char *textKey;
};

// Disconnected has no row, so it is the fallback of both lookups and no word ever maps to it.
constexpr StateEntry kStates[] = {
    {ZTDeviceLineModel::Idle, "IDLE", "text_idle"},
    {ZTDeviceLineModel::OffHook, "PICKUP", "text_off_hook"},
    {ZTDeviceLineModel::Sending, "SENDING", "text_sending"},
    {ZTDeviceLineModel::Receiving, "RECVING", "text_receiving"},
    {ZTDeviceLineModel::Ringing, "RINGING", "text_ringing"},
};

} // namespace

quint64 ZTDeviceLineModel::stateFromWord(const QString &word)
{
    for (const StateEntry &entry : kStates) {
        // The match is exact and case-sensitive, so "idle" is not "IDLE" and gives Disconnected.
        if (word == QLatin1String(entry.word))
            return entry.state;
    }
    return Disconnected;
}

QString ZTDeviceLineModel::stringFromState(quint64 state)
{
    for (const StateEntry &entry : kStates) {
        if (entry.state == state)
            return ZTLocalizedString(QLatin1String(entry.textKey));
    }
    return ZTLocalizedString(QStringLiteral("text_disconnect"));
}

QString ZTDeviceLineModel::lineString() const
{
    return ZTLocalizedString(QStringLiteral("text_line")) + QLatin1Char(' ') + m_number;
}

QString ZTDeviceLineModel::lineStateString() const
{
    return lineString() + QLatin1Char(':') + stateString();
}
