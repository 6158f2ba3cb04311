/*
 * Gathers one sentence for each piece of server work running now and asks, over a window, whether
 * quitting or signing out may stop it. worksUnderWay reads the server pages of every top-level
 * window and the core's work registry. ask answers "go" at once when that list is empty; otherwise
 * it opens one alert and keeps a shared list of answers. Askers that come while the alert is open
 * join that list instead of opening another. The alert's callback empties the list, clears the
 * open question and calls each asker with the negation of "stay".
 */
#include "Device/ZTDeviceWorkQuestion.h"

#include "Base/Alert/ZTAlert.h"
#include "Base/Alert/ZTAskAlert.h"
#include "Device/ZTDeviceBaseViewController.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Model/Device/ZTDeviceWorkRegistry.h"

#include <QApplication>
#include <QPushButton>

QStringList ZTDeviceWorkQuestion::worksUnderWay()
{
    QStringList works;
    // Empty sentences and repeats are skipped, so two pages reporting the same work give one line.
    const auto add = [&works](const QString &work) {
        if (!work.isEmpty() && !works.contains(work))
            works << work;
    };
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        for (const ZTDeviceBaseViewController *page : window->findChildren<ZTDeviceBaseViewController *>())
            add(page->workUnderWay());
    }
    // Work of the core that no page shows.
    for (const ZTDeviceWorkRegistry::Work &work : ZTDeviceWorkRegistry::works()) {
        switch (work.kind) {
        case ZTDeviceWorkRegistry::Kind::Rename:
            add(ZTLocalizedStringWithArguments(QStringLiteral("tips_server_work_rename"), {work.serverName}));
            break;
        }
    }
    return works;
}

QString ZTDeviceWorkQuestion::questionText(const QStringList &works, bool signingOut)
{
    const QString stops = ZTLocalizedString(signingOut ? QStringLiteral("tips_signing_out_stops_server_work")
                                                       : QStringLiteral("tips_quitting_stops_server_work"));
    // For works "A" and "B" while signing out, the text is "A", a newline, "B", a blank line, then
    // the sign-out sentence.
    return QStringLiteral("%1\n\n%2").arg(works.join(QLatin1Char('\n')), stops);
}

void ZTDeviceWorkQuestion::ask(QWidget *window, bool signingOut, Answer answer)
{
    if (!answer)
        answer = [](bool) {};
    // A question is already open: this asker joins its list and hears the same answer, and no
    // second alert appears.
    if (m_waiting) {
        m_waiting->append(std::move(answer));
        return;
    }
    const QStringList works = worksUnderWay();
    if (works.isEmpty()) {
        answer(true);
        return;
    }
    const auto waiting = std::make_shared<QList<Answer>>(QList<Answer>{std::move(answer)});
    m_waiting = waiting;
    auto *owner = this;
    ZTAlert *alert = ZTAskAlert::presentSheet(
        window, QString(), questionText(works, signingOut),
        signingOut ? QStringLiteral("action_sign_out_anyway") : QStringLiteral("action_quit_anyway"),
        signingOut ? QStringLiteral("action_stay_signed_in") : QStringLiteral("action_dont_quit"), true, true,
        [owner, waiting, alive = std::weak_ptr<char>(m_alive)](bool stay) {
            // The askers are taken out before any is called, and the open question is cleared
            // first, so an asker that asks again opens a new question rather than joining a
            // finished one.
            const QList<Answer> askers = std::exchange(*waiting, {});
            // The owner is touched only while m_alive still lives, and cleared only if this is
            // still its open question.
            if (!alive.expired() && owner->m_waiting == waiting)
                owner->m_waiting.reset();
            for (const Answer &asker : askers)
                asker(!stay);
        });
    // Escape keeps the work too, as the default button does.
    if (alert && alert->defaultButton())
        alert->setEscapeButton(alert->defaultButton());
}
