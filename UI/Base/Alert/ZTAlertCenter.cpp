/*
 * Tracks open alerts in a list ordered by showing, newest last. Each alert adds itself when shown
 * and removes itself when done. Each entry holds a guarded pointer, so a destroyed alert turns
 * null; prune() then drops it before every query except textOf(). An answer callback lets
 * answerTop() or answer() reply in place of a click. With an automatic answer set, add() schedules
 * that reply on the next event-loop turn.
 */
#include "Base/Alert/ZTAlertCenter.h"

#include <QTimer>

ZTAlertCenter &ZTAlertCenter::shared()
{
    // Created once and never deleted, so it is still there when alerts remove themselves in their
    // destructors.
    static ZTAlertCenter *center = new ZTAlertCenter;
    return *center;
}

void ZTAlertCenter::prune() const
{
    m_entries.removeIf([](const Entry &entry) { return entry.alert.isNull(); });
}

void ZTAlertCenter::add(QObject *alert, const QString &text, std::function<void(bool)> answer)
{
    if (!alert)
        return;
    // Removing first means a repeated add moves the alert to the top with its new text instead of
    // listing it twice.
    remove(alert);
    m_entries.append({alert, text, std::move(answer)});
    // Every alert leaves through remove(); this only forgets one that did not.
    connect(alert, &QObject::destroyed, this, [this] { prune(); });
    emit alertShown(alert);
    // Only alerts that passed an answer are replied to automatically; others stay open.
    if (m_automaticAnswer && m_entries.last().answer) {
        const bool yes = *m_automaticAnswer;
        QPointer<QObject> guard(alert);
        // After the caller's own set-up, as a user's click would come.
        QTimer::singleShot(0, this, [this, guard, yes] {
            // The guard skips the reply if the alert was destroyed before the timer fired.
            if (guard)
                this->answer(guard, yes);
        });
    }
}

void ZTAlertCenter::remove(QObject *alert)
{
    const qsizetype before = m_entries.size();
    // Dead entries are dropped here too, whatever alert is passed.
    m_entries.removeIf([alert](const Entry &entry) { return entry.alert == alert || entry.alert.isNull(); });
    if (alert && m_entries.size() != before)
        emit alertClosed(alert);
}

void ZTAlertCenter::setText(QObject *alert, const QString &text)
{
    for (Entry &entry : m_entries)
        if (entry.alert == alert)
            entry.text = text;
}

int ZTAlertCenter::count() const
{
    prune();
    return int(m_entries.size());
}

QObject *ZTAlertCenter::top() const
{
    prune();
    return m_entries.isEmpty() ? nullptr : m_entries.last().alert.data();
}

QString ZTAlertCenter::topText() const
{
    prune();
    return m_entries.isEmpty() ? QString() : m_entries.last().text;
}

QList<QObject *> ZTAlertCenter::alerts() const
{
    prune();
    QList<QObject *> list;
    for (const Entry &entry : m_entries)
        list.append(entry.alert.data());
    return list;
}

QString ZTAlertCenter::textOf(QObject *alert) const
{
    for (const Entry &entry : m_entries)
        if (entry.alert == alert)
            return entry.text;
    return {};
}

bool ZTAlertCenter::answerTop(bool yes)
{
    prune();
    // Walks from the newest entry back, skipping alerts that passed no answer.
    for (qsizetype i = m_entries.size() - 1; i >= 0; --i)
        if (m_entries[i].answer)
            return answer(m_entries[i].alert, yes);
    return false;
}

bool ZTAlertCenter::answer(QObject *alert, bool yes)
{
    for (const Entry &entry : m_entries) {
        if (entry.alert == alert && entry.answer) {
            // The reply may close the alert and so change the list.
            std::function<void(bool)> reply = entry.answer;
            reply(yes);
            // True once the reply has run, even if that reply closed the alert.
            return true;
        }
    }
    return false;
}
