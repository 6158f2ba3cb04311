#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

// The one service every alert, panel, sheet and overlay of the program goes
// through while it is shown: it keeps the open ones in order of showing, and
// it can answer them, which is how tests (of this layer and of the screens)
// reply to a question without clicking. With an automatic answer set, every
// alert that asks a question is answered as soon as it shows.
class ZTAlertCenter : public QObject
{
    Q_OBJECT
public:
    static ZTAlertCenter &shared();

    // Called by the alerts themselves. `answer` replies YES (OK, Retry,
    // confirm) or NO (Cancel); an alert that asks nothing passes none.
    void add(QObject *alert, const QString &text, std::function<void(bool)> answer = {});
    void remove(QObject *alert);
    // The shown text changed (a language change, a wait overlay's new state).
    void setText(QObject *alert, const QString &text);

    int count() const;
    // The most recently shown alert that is still open, or null.
    QObject *top() const;
    QString topText() const;
    QList<QObject *> alerts() const;
    QString textOf(QObject *alert) const;

    // Replies to the most recent open alert that can answer; false when none can.
    bool answerTop(bool yes);
    bool answer(QObject *alert, bool yes);

    // Tests: answer every asking alert as it shows (nullopt: leave them open).
    void setAutomaticAnswer(std::optional<bool> answer) { m_automaticAnswer = answer; }
    std::optional<bool> automaticAnswer() const { return m_automaticAnswer; }

signals:
    void alertShown(QObject *alert);
    void alertClosed(QObject *alert);

private:
    ZTAlertCenter() = default;
    void prune() const;

    struct Entry
    {
        QPointer<QObject> alert;
        QString text;
        std::function<void(bool)> answer;
    };
    mutable QList<Entry> m_entries;
    std::optional<bool> m_automaticAnswer;
};
